#pragma once
// Published-property information: per class, the properties in declaration order
// (ancestors first) with their types, accessors, stream defaults and stored flags,
// and the published methods. The stream reader and writer, the stretcher and the
// form designer's property editors all work from this one registry.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "toolkit/core/event.h"
#include "toolkit/core/object.h"
#include "toolkit/core/set.h"

namespace kv {

class TComponent;
class TPersistent;
class TCollection;
class TCollectionItem;

enum class TTypeKind { tkInteger, tkEnumeration, tkSet, tkFloat, tkString, tkClass, tkComponent, tkMethod };
using TTypeKinds = TSet<TTypeKind>;
inline constexpr TTypeKinds tkAny{TTypeKind::tkInteger, TTypeKind::tkEnumeration, TTypeKind::tkSet,
                                  TTypeKind::tkFloat,   TTypeKind::tkString,      TTypeKind::tkClass,
                                  TTypeKind::tkComponent, TTypeKind::tkMethod};
inline constexpr TTypeKinds tkOrdinal{TTypeKind::tkInteger, TTypeKind::tkEnumeration, TTypeKind::tkSet};

// Integers that stream as identifiers where one exists (colours, cursors).
struct TIdentMap {
  std::function<bool(int64_t value, std::string& ident)> IntToIdent;
  std::function<bool(std::string_view ident, int64_t& value)> IdentToInt;
};

struct TTypeInfo {
  TTypeKind Kind = TTypeKind::tkInteger;
  std::string Name;
  std::vector<std::string> EnumNames;    // enumeration: identifier of each ordinal from 0
  const TTypeInfo* CompType = nullptr;   // set: the element enumeration
  const TIdentMap* IdentMap = nullptr;   // integer: optional identifiers
  TClass (*ClassFn)() = nullptr;         // class and component: the declared class
  std::type_index Signature = typeid(void);  // method: the event's signature

  TClass ClassType() const { return ClassFn ? ClassFn() : nullptr; }
};

struct TPropInfo {
  std::string Name;
  const TTypeInfo* PropType = nullptr;
  TClass OwnerClass = nullptr;  // the class that declared (or last redeclared) it

  std::function<int64_t(const TObject*)> GetOrd;
  std::function<void(TObject*, int64_t)> SetOrd;
  std::function<long double(const TObject*)> GetFloat;
  std::function<void(TObject*, long double)> SetFloat;
  std::function<std::string(const TObject*)> GetStr;
  std::function<void(TObject*, const std::string&)> SetStr;
  std::function<TObject*(const TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  std::function<TMethod(const TObject*)> GetMeth;
  std::function<void(TObject*, const TMethod&)> SetMeth;

  // Ordinal and float properties: the value that is not written. Strings, methods
  // and references are not written when empty; classes are written through their
  // own properties.
  bool HasDefault = false;
  int64_t Default = 0;
  long double FloatDefault = 0;
  std::function<bool(const TObject*)> StoredFn;  // empty: always stored
  bool StoredFlag = true;

  TTypeKind Kind() const { return PropType->Kind; }
  bool IsWritable() const;
  bool IsStored(const TObject* instance) const;
};

struct TPublishedMethod {
  std::string Name;
  std::type_index Signature = typeid(void);
  TMethodCode Code;
  std::function<TMethod(TObject*)> Bind;  // the method bound to an instance
};

class TClassInfo {
public:
  std::string Name;
  TClass Parent = nullptr;
  bool IsComponent = false;
  bool WantsNotification = false;  // overrides TComponent::Notification somewhere below TComponent
  std::function<TComponent*(TComponent* owner)> CreateComponent;        // concrete components
  std::function<TCollectionItem*(TCollection* collection)> CreateItem;  // concrete collection items
  std::function<TPersistent*()> CreatePersistent;                        // default-constructible persistents

  // Every published property, ancestors first, in declaration order.
  const std::vector<const TPropInfo*>& Properties() const { return FAllProps; }
  const std::vector<std::unique_ptr<TPublishedMethod>>& OwnMethods() const { return FMethods; }
  bool InheritsFrom(TClass ancestor) const;

  TPropInfo& AddProperty(std::unique_ptr<TPropInfo> prop);
  void AddMethod(std::unique_ptr<TPublishedMethod> method);
  void InheritProperties();

private:
  std::vector<std::unique_ptr<TPropInfo>> FOwnProps;
  std::vector<const TPropInfo*> FAllProps;
  std::vector<std::unique_ptr<TPublishedMethod>> FMethods;
};

// Lookups (names without regard to case).
const TPropInfo* GetPropInfo(TClass cls, std::string_view name);
const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name);
std::vector<const TPropInfo*> GetPropList(TClass cls, TTypeKinds kinds = tkAny);
bool IsPublishedProp(const TObject* instance, std::string_view name);
const TPublishedMethod* FindPublishedMethod(TClass cls, std::string_view name);
// The name of the published method of cls that the method is bound to, or "".
std::string MethodName(TClass cls, const TMethod& method);

// Property access by property; each raises EPropertyError on a kind mismatch or a
// read-only property.
int64_t GetOrdProp(const TObject* instance, const TPropInfo* prop);
void SetOrdProp(TObject* instance, const TPropInfo* prop, int64_t value);
long double GetFloatProp(const TObject* instance, const TPropInfo* prop);
void SetFloatProp(TObject* instance, const TPropInfo* prop, long double value);
std::string GetStrProp(const TObject* instance, const TPropInfo* prop);
void SetStrProp(TObject* instance, const TPropInfo* prop, const std::string& value);
TObject* GetObjectProp(const TObject* instance, const TPropInfo* prop);
void SetObjectProp(TObject* instance, const TPropInfo* prop, TObject* value);
TMethod GetMethodProp(const TObject* instance, const TPropInfo* prop);
void SetMethodProp(TObject* instance, const TPropInfo* prop, const TMethod& value);

// Property access by name; an unknown name raises EPropertyError naming it.
int64_t GetOrdProp(const TObject* instance, std::string_view name);
void SetOrdProp(TObject* instance, std::string_view name, int64_t value);
std::string GetEnumProp(const TObject* instance, std::string_view name);
void SetEnumProp(TObject* instance, std::string_view name, std::string_view ident);
std::string GetSetProp(const TObject* instance, std::string_view name, bool brackets = false);
void SetSetProp(TObject* instance, std::string_view name, std::string_view text);
long double GetFloatProp(const TObject* instance, std::string_view name);
void SetFloatProp(TObject* instance, std::string_view name, long double value);
std::string GetStrProp(const TObject* instance, std::string_view name);
void SetStrProp(TObject* instance, std::string_view name, const std::string& value);
TObject* GetObjectProp(const TObject* instance, std::string_view name);
void SetObjectProp(TObject* instance, std::string_view name, TObject* value);
TMethod GetMethodProp(const TObject* instance, std::string_view name);
void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value);

// True when the property holds its stream default and so is not written.
bool IsDefaultPropValue(const TObject* instance, const TPropInfo* prop);

// Enumeration and set identifiers both ways (GetEnumValue gives -1 when unknown).
std::string GetEnumName(const TTypeInfo* type, int64_t value);
int64_t GetEnumValue(const TTypeInfo* type, std::string_view name);
// "fsBold,fsItalic", or "[fsBold, fsItalic]" with brackets; StringToSet takes either.
std::string SetToString(const TTypeInfo* setType, int64_t value, bool brackets = false);
int64_t StringToSet(const TTypeInfo* setType, std::string_view text);
// Integer identifiers through the type's map; false when it has none for the value.
bool IntToIdent(const TTypeInfo* type, int64_t value, std::string& ident);
bool IdentToInt(const TTypeInfo* type, std::string_view ident, int64_t& value);

// Type information of the basic types, found by overload on a null pointer of the type.
const TTypeInfo* KVTypeInfo(int32_t*);
const TTypeInfo* KVTypeInfo(int64_t*);
const TTypeInfo* KVTypeInfo(uint8_t*);
const TTypeInfo* KVTypeInfo(int16_t*);
const TTypeInfo* KVTypeInfo(uint16_t*);
const TTypeInfo* KVTypeInfo(bool*);
const TTypeInfo* KVTypeInfo(long double*);
const TTypeInfo* KVTypeInfo(double*);
const TTypeInfo* KVTypeInfo(std::string*);

const TTypeInfo* MakeEnumTypeInfo(const char* name, std::initializer_list<const char*> identifiers);
const TTypeInfo* MakeSetTypeInfo(const TTypeInfo* element);
const TTypeInfo* MakeIntegerTypeInfo(const char* name, const TIdentMap* identMap);

template <typename E>
const TTypeInfo* KVTypeInfo(TSet<E>*) {
  static const TTypeInfo* info = MakeSetTypeInfo(KVTypeInfo(static_cast<E*>(nullptr)));
  return info;
}

template <typename T>
const TTypeInfo* TypeInfoOf() {
  return KVTypeInfo(static_cast<T*>(nullptr));
}

}  // namespace kv

// Declares the type information of an enumeration (in the enumeration's namespace).
#define KV_ENUM_DECL(Enum) const ::kv::TTypeInfo* KVTypeInfo(Enum*);
// Defines it with the identifiers of its values, in order from 0.
#define KV_ENUM_IMPL(Enum, ...)                                                 \
  const ::kv::TTypeInfo* KVTypeInfo(Enum*) {                                    \
    static const ::kv::TTypeInfo* info = ::kv::MakeEnumTypeInfo(#Enum, {__VA_ARGS__}); \
    return info;                                                                \
  }
