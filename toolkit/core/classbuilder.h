#pragma once
// Building a class's run-time information: included only by the .cpp files that
// implement classes (KV_IMPLEMENT_CLASS) and publish their members.
#include <type_traits>

#include "toolkit/core/collection.h"
#include "toolkit/core/component.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/typinfo.h"

namespace kv {

namespace detail {

template <typename T>
struct IsEvent : std::false_type {};
template <typename... A>
struct IsEvent<TEvent<A...>> : std::true_type {};

template <typename T>
struct IsSet : std::false_type {};
template <typename E>
struct IsSet<TSet<E>> : std::true_type {};

template <typename... A>
const TTypeInfo* EventTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = TTypeKind::tkMethod;
    t.Name = "TMethod";
    t.Signature = TEvent<A...>::Signature();
    return t;
  }();
  return &info;
}
template <typename... A>
const TTypeInfo* EventTypeInfoOf(TEvent<A...>*) {
  return EventTypeInfo<A...>();
}

template <typename C>
const TTypeInfo* ClassTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = std::is_base_of_v<TComponent, C> ? TTypeKind::tkComponent : TTypeKind::tkClass;
    t.ClassFn = &C::StaticClass;
    return t;
  }();
  return &info;
}

// The type information of a property's value type.
template <typename T>
const TTypeInfo* PropTypeInfo() {
  if constexpr (std::is_pointer_v<T>)
    return ClassTypeInfo<std::remove_cv_t<std::remove_pointer_t<T>>>();
  else if constexpr (IsEvent<T>::value)
    return EventTypeInfoOf(static_cast<T*>(nullptr));
  else
    return KVTypeInfo(static_cast<T*>(nullptr));
}

template <typename T>
int64_t ToOrd(const T& v) {
  if constexpr (IsSet<T>::value) return static_cast<int64_t>(v.Bits());
  else return static_cast<int64_t>(v);
}
template <typename T>
T FromOrd(int64_t v) {
  if constexpr (IsSet<T>::value) return T::FromBits(static_cast<uint64_t>(v));
  else if constexpr (std::is_same_v<T, bool>) return v != 0;
  else return static_cast<T>(v);
}

// The value type a getter (member function or data member) yields.
template <typename C, typename G>
using GetterValue = std::remove_cv_t<std::remove_reference_t<std::invoke_result_t<G, const C*>>>;

}  // namespace detail

// A handle on a property just added, to give it its default and stored flag.
class TPropBuilder {
public:
  explicit TPropBuilder(TPropInfo& prop) : FProp(prop) {}
  template <typename V>
  TPropBuilder& Default(V value) {
    FProp.HasDefault = true;
    if constexpr (std::is_floating_point_v<V>) FProp.FloatDefault = value;
    else FProp.Default = detail::ToOrd(value);
    return *this;
  }
  TPropBuilder& NoDefault() { FProp.HasDefault = false; return *this; }
  TPropBuilder& Stored(bool stored) { FProp.StoredFlag = stored; return *this; }
  template <typename C>
  TPropBuilder& Stored(bool (C::*isStored)() const) {
    FProp.StoredFn = [isStored](const TObject* o) { return (static_cast<const C*>(o)->*isStored)(); };
    return *this;
  }
  // Overrides the deduced type, for integers that stream as identifiers.
  TPropBuilder& Type(const TTypeInfo* type) { FProp.PropType = type; return *this; }

private:
  TPropInfo& FProp;
};

template <typename C>
class TClassBuilder {
public:
  explicit TClassBuilder(TClassInfo& info) : FInfo(info) {}

  // A published property read by a getter (a const member function or a data
  // member) and written by a setter (a member function taking the value, a data
  // member, or nullptr for a read-only property).
  template <typename G, typename S>
  TPropBuilder Prop(const char* name, G getter, S setter) {
    using V = detail::GetterValue<C, G>;
    auto prop = std::make_unique<TPropInfo>();
    prop->Name = name;
    prop->PropType = detail::PropTypeInfo<V>();
    prop->OwnerClass = &FInfo;
    auto get = [getter](const TObject* o) -> V { return std::invoke(getter, static_cast<const C*>(o)); };
    std::function<void(TObject*, V)> set;
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      if constexpr (std::is_member_object_pointer_v<S>)
        set = [setter](TObject* o, V v) { static_cast<C*>(o)->*setter = std::move(v); };
      else
        set = [setter](TObject* o, V v) { std::invoke(setter, static_cast<C*>(o), std::move(v)); };
    }
    Bind<V>(*prop, get, set);
    return TPropBuilder(FInfo.AddProperty(std::move(prop)));
  }

  // A published method of the class, so that events can be bound to it by name.
  template <typename B, typename... A>
  void Method(const char* name, void (B::*member)(A...)) {
    auto m = std::make_unique<TPublishedMethod>();
    m->Name = name;
    m->Signature = TEvent<A...>::Signature();
    m->Code = TMethodCode(member);
    m->Bind = [member](TObject* instance) {
      return TEvent<A...>(static_cast<C*>(instance), member).ToMethod();
    };
    FInfo.AddMethod(std::move(m));
  }

private:
  template <typename V, typename Get, typename Set>
  void Bind(TPropInfo& p, Get get, Set set) {
    auto has = [set] { return static_cast<bool>(set); };
    if constexpr (std::is_pointer_v<V>) {
      using Pointee = std::remove_cv_t<std::remove_pointer_t<V>>;
      p.GetObj = [get](const TObject* o) -> TObject* { return const_cast<Pointee*>(get(o)); };
      if (has())
        p.SetObj = [set](TObject* o, TObject* v) {
          auto* typed = dynamic_cast<Pointee*>(v);
          if (v && !typed) throw EPropertyError("Invalid property value: wrong class");
          set(o, typed);
        };
    } else if constexpr (detail::IsEvent<V>::value) {
      p.GetMeth = [get](const TObject* o) { return get(o).ToMethod(); };
      if (has()) p.SetMeth = [set](TObject* o, const TMethod& m) { set(o, V::FromMethod(m)); };
    } else if constexpr (std::is_same_v<V, std::string>) {
      p.GetStr = get;
      if (has()) p.SetStr = [set](TObject* o, const std::string& v) { set(o, v); };
    } else if constexpr (std::is_floating_point_v<V>) {
      p.HasDefault = true;  // floats equal to 0 are not written unless NoDefault()
      p.GetFloat = [get](const TObject* o) { return static_cast<long double>(get(o)); };
      if (has()) p.SetFloat = [set](TObject* o, long double v) { set(o, static_cast<V>(v)); };
    } else {
      p.GetOrd = [get](const TObject* o) { return detail::ToOrd<V>(get(o)); };
      if (has()) p.SetOrd = [set](TObject* o, int64_t v) { set(o, detail::FromOrd<V>(v)); };
    }
  }

  TClassInfo& FInfo;
};

namespace detail {
template <typename C>
struct DeclaresNotification {
  static constexpr bool value =
      !std::is_same_v<decltype(&C::Notification), void (TComponent::*)(TComponent*, TOperation)>;
};
}  // namespace detail

// Builds the information of class C: its parent's properties, then its own.
template <typename C>
const TClassInfo* MakeClassInfo(const char* name) {
  auto* info = new TClassInfo();  // lives for the whole process, like the class itself
  info->Name = name;
  if constexpr (!std::is_same_v<C, TObject>) info->Parent = C::inherited::StaticClass();
  info->InheritProperties();
  if constexpr (std::is_base_of_v<TComponent, C>) {
    info->IsComponent = true;
    info->WantsNotification = detail::DeclaresNotification<C>::value;
    if constexpr (!std::is_abstract_v<C> && std::is_constructible_v<C, TComponent*>)
      info->CreateComponent = [](TComponent* owner) -> TComponent* { return new C(owner); };
  } else if constexpr (std::is_base_of_v<TCollectionItem, C>) {
    if constexpr (!std::is_abstract_v<C> && std::is_constructible_v<C, TCollection*>)
      info->CreateItem = [](TCollection* collection) -> TCollectionItem* { return new C(collection); };
  } else if constexpr (std::is_base_of_v<TPersistent, C>) {
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
      info->CreatePersistent = []() -> TPersistent* { return new C(); };
  }
  TClassBuilder<C> builder(*info);
  C::RegisterMembers(builder);
  return info;
}

}  // namespace kv
