#pragma once
// TObject: the root of every toolkit class, with run-time class information.
//
// Every class that streams, registers published properties or overrides
// Notification declares itself with KV_CLASS(Class, Parent) in its body and
// KV_IMPLEMENT_CLASS(Class) in its .cpp file, where it also defines
// RegisterMembers to publish its properties and methods in declaration order.
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

namespace kv {

class TClassInfo;
using TClass = const TClassInfo*;
template <typename C>
class TClassBuilder;

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  const std::string& ClassName() const;
  bool InheritsFrom(TClass ancestor) const;
  static void RegisterMembers(TClassBuilder<TObject>&) {}
  // Runs after the most derived constructor when made through T::Create.
  virtual void AfterConstruction() {}
};

}  // namespace kv

#define KV_CLASS(Class, Parent)                                  \
public:                                                          \
  using inherited = Parent;                                      \
  static ::kv::TClass StaticClass();                             \
  ::kv::TClass ClassType() const override { return StaticClass(); } \
  static void RegisterMembers(::kv::TClassBuilder<Class>& c);     \
  /* Self depends on A, so that abstract classes compile with clang too. */ \
  template <typename... A>                                        \
  static Class* Create(A&&... args) {                             \
    using Self = std::conditional_t<sizeof...(A) != ~size_t(0), Class, void>; \
    auto* object = new Self(std::forward<A>(args)...);            \
    object->AfterConstruction();                                  \
    return object;                                                \
  }

// The class information is built on first use, after the parent's.
#define KV_IMPLEMENT_CLASS(Class)                                          \
  ::kv::TClass Class::StaticClass() {                                      \
    static const ::kv::TClassInfo* info = ::kv::MakeClassInfo<Class>(#Class); \
    return info;                                                           \
  }
