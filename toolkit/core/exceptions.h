#pragma once
// The toolkit's exception classes. Every error the system raises is one of these.
#include <exception>
#include <string>

namespace kv {

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const char* what() const noexcept override { return FMessage.c_str(); }
  const std::string& Message() const { return FMessage; }
  void SetMessage(std::string message) { FMessage = std::move(message); }

private:
  std::string FMessage;
};

#define KV_EXCEPTION(Name, Parent)          \
  class Name : public Parent {              \
  public:                                   \
    using Parent::Parent;                   \
  };

KV_EXCEPTION(EConvertError, Exception)
KV_EXCEPTION(EListError, Exception)
KV_EXCEPTION(EStringListError, Exception)
KV_EXCEPTION(EComponentError, Exception)
KV_EXCEPTION(EClassNotFound, Exception)
KV_EXCEPTION(EFilerError, Exception)
KV_EXCEPTION(EReadError, EFilerError)
KV_EXCEPTION(EWriteError, EFilerError)
KV_EXCEPTION(EPropertyError, Exception)
KV_EXCEPTION(EInvalidOperation, Exception)

// "List index out of bounds (5)": the message every list gives for a bad index.
[[noreturn]] void RaiseListIndexError(int index);

}  // namespace kv
