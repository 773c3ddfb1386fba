#pragma once
// Events are method references: a callable plus, when bound to an object's member
// function, that object and the member's identity, so that an event bound to a
// published method of a form can be written and read by the method's name.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

namespace kv {

class TObject;

// The identity of a member function pointer, comparable without knowing its type.
struct TMethodCode {
  std::array<unsigned char, 2 * sizeof(void*)> Bytes{};
  bool Valid = false;

  TMethodCode() = default;
  template <typename M>
  explicit TMethodCode(M member) {
    static_assert(sizeof(M) <= sizeof(Bytes), "member function pointer too large");
    std::memcpy(Bytes.data(), &member, sizeof(M));
    Valid = true;
  }
  bool operator==(const TMethodCode&) const = default;
};

// A type-erased event value, as published-property access reads and writes it.
struct TMethod {
  TObject* Data = nullptr;              // the object whose method this is, if any
  TMethodCode Code;                     // which member function, if bound to one
  std::shared_ptr<const void> Func;     // the std::function<void(Args...)> to call
  std::type_index Signature = typeid(void);

  bool Assigned() const { return Func != nullptr; }
};

template <typename... Args>
class TEvent {
public:
  using Function = std::function<void(Args...)>;

  TEvent() = default;
  TEvent(std::nullptr_t) {}

  // Bound to a member function of an object.
  template <typename C, typename B>
  TEvent(C* object, void (B::*member)(Args...))
      : FFunc(std::make_shared<const Function>(
            [object, member](Args... args) { (object->*member)(std::forward<Args>(args)...); })),
        FData(object),
        FCode(member) {}

  // Bound to any callable (a lambda, a free function).
  template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                    !std::is_same_v<std::decay_t<F>, TEvent>>>
  TEvent(F&& callable) : FFunc(std::make_shared<const Function>(std::forward<F>(callable))) {}

  bool Assigned() const { return FFunc != nullptr; }
  explicit operator bool() const { return Assigned(); }
  void Clear() { *this = TEvent(); }

  // The call holds its own reference, so a handler may reassign or clear the
  // event it was called through.
  void operator()(Args... args) const {
    if (auto func = FFunc) (*func)(std::forward<Args>(args)...);
  }

  TObject* Data() const { return FData; }
  const TMethodCode& Code() const { return FCode; }

  static std::type_index Signature() { return typeid(void(Args...)); }

  TMethod ToMethod() const {
    TMethod m;
    m.Data = FData;
    m.Code = FCode;
    m.Func = FFunc;
    m.Signature = Signature();
    return m;
  }

  // An empty method or one of another signature gives an unassigned event.
  static TEvent FromMethod(const TMethod& m) {
    TEvent e;
    if (!m.Func || m.Signature != Signature()) return e;
    e.FFunc = std::static_pointer_cast<const Function>(m.Func);
    e.FData = m.Data;
    e.FCode = m.Code;
    return e;
  }

  // Same member of the same object, or the very same callable.
  bool operator==(const TEvent& o) const {
    if (FCode.Valid || o.FCode.Valid) return FData == o.FData && FCode == o.FCode;
    return FFunc == o.FFunc;
  }

private:
  std::shared_ptr<const Function> FFunc;
  TObject* FData = nullptr;
  TMethodCode FCode;
};

template <typename... Args>
bool Assigned(const TEvent<Args...>& e) {
  return e.Assigned();
}

using TNotifyEvent = TEvent<TObject*>;

}  // namespace kv
