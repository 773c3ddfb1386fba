/*
 * Implements the published-property registry. Each class owns its TPropInfo objects and keeps a
 * combined list that begins as a copy of its parent's, in which a redeclaration replaces the
 * inherited entry. Name lookups walk that list, or for methods the class chain upward, without
 * regard to case. The typed accessors check for the matching getter and setter before calling
 * them, and the by-name forms first resolve the name, raising EPropertyError when it is unknown.
 * Enumeration and set values convert to and from identifiers through the type's name list.
 */
#include "toolkit/core/typinfo.h"

#include "toolkit/core/exceptions.h"
#include "toolkit/core/textutils.h"

namespace kv {

// Any one setter makes the property writable, whatever its kind.
bool TPropInfo::IsWritable() const {
  return SetOrd || SetFloat || SetStr || SetObj || SetMeth;
}

// A false StoredFlag wins over StoredFn; with the flag set and no function the property is stored.
bool TPropInfo::IsStored(const TObject* instance) const {
  if (!StoredFlag) return false;
  return StoredFn ? StoredFn(instance) : true;
}

// Starts at the class itself, so a class counts as inheriting from itself.
bool TClassInfo::InheritsFrom(TClass ancestor) const {
  for (TClass c = this; c; c = c->Parent)
    if (c == ancestor) return true;
  return false;
}

// Overwrites the whole combined list, so it has to run before this class's AddProperty calls or
// their entries are lost.
void TClassInfo::InheritProperties() {
  if (Parent) FAllProps = Parent->Properties();
}

// The reference is taken before prop is moved into FOwnProps; the move passes ownership only, so
// the object stays where the reference points.
TPropInfo& TClassInfo::AddProperty(std::unique_ptr<TPropInfo> prop) {
  TPropInfo& ref = *prop;
  // A redeclared property keeps its ancestor's place in the order.
  bool replaced = false;
  for (auto& existing : FAllProps) {
    if (SameText(existing->Name, prop->Name)) {
      // The inherited entry is swapped in place; the ancestor's TPropInfo stays owned by the
      // ancestor.
      existing = prop.get();
      replaced = true;
      break;
    }
  }
  // A new name goes after all inherited and earlier own properties.
  if (!replaced) FAllProps.push_back(prop.get());
  FOwnProps.push_back(std::move(prop));
  return ref;
}

void TClassInfo::AddMethod(std::unique_ptr<TPublishedMethod> method) { FMethods.push_back(std::move(method)); }

// Linear scan of the combined list; a null class gives nullptr.
const TPropInfo* GetPropInfo(TClass cls, std::string_view name) {
  if (!cls) return nullptr;
  for (const TPropInfo* p : cls->Properties())
    if (SameText(p->Name, name)) return p;
  return nullptr;
}

const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name) {
  return instance ? GetPropInfo(instance->ClassType(), name) : nullptr;
}

// Keeps the combined list's order, filtered to the requested kinds.
std::vector<const TPropInfo*> GetPropList(TClass cls, TTypeKinds kinds) {
  std::vector<const TPropInfo*> list;
  if (!cls) return list;
  for (const TPropInfo* p : cls->Properties())
    if (kinds.Contains(p->Kind())) list.push_back(p);
  return list;
}

bool IsPublishedProp(const TObject* instance, std::string_view name) {
  return GetPropInfo(instance, name) != nullptr;
}

// Own methods are searched before each ancestor's, so a method redeclared below hides the
// ancestor's one of the same name.
const TPublishedMethod* FindPublishedMethod(TClass cls, std::string_view name) {
  for (TClass c = cls; c; c = c->Parent)
    for (const auto& m : c->OwnMethods())
      if (SameText(m->Name, name)) return m.get();
  return nullptr;
}

// Code and signature must both match; an invalid code gives "" without searching.
std::string MethodName(TClass cls, const TMethod& method) {
  if (!method.Code.Valid) return "";
  for (TClass c = cls; c; c = c->Parent)
    for (const auto& m : c->OwnMethods())
      if (m->Code == method.Code && m->Signature == method.Signature) return m->Name;
  return "";
}

namespace {
// Marked noreturn so the accessors below need no value after calling these.
[[noreturn]] void KindError(const TPropInfo* prop, const char* what) {
  throw EPropertyError("Property " + prop->Name + " is not " + what);
}
[[noreturn]] void ReadOnlyError(const TPropInfo* prop) {
  throw EPropertyError("Property " + prop->Name + " is read-only");
}
// Turns an unknown name into EPropertyError, so the by-name accessors never pass on a null
// property.
const TPropInfo* Need(const TObject* instance, std::string_view name) {
  const TPropInfo* prop = GetPropInfo(instance, name);
  if (!prop) throw EPropertyError("Property " + std::string(name) + " does not exist");
  return prop;
}
}  // namespace

// The kind is judged by which getter is filled, not by Kind().
int64_t GetOrdProp(const TObject* instance, const TPropInfo* prop) {
  if (!prop->GetOrd) KindError(prop, "an ordinal property");
  return prop->GetOrd(instance);
}
// The getter is checked first, so a string property given to SetOrdProp reports the kind and a
// read-only ordinal reports read-only.
void SetOrdProp(TObject* instance, const TPropInfo* prop, int64_t value) {
  if (!prop->GetOrd) KindError(prop, "an ordinal property");
  if (!prop->SetOrd) ReadOnlyError(prop);
  prop->SetOrd(instance, value);
}
long double GetFloatProp(const TObject* instance, const TPropInfo* prop) {
  if (!prop->GetFloat) KindError(prop, "a float property");
  return prop->GetFloat(instance);
}
void SetFloatProp(TObject* instance, const TPropInfo* prop, long double value) {
  if (!prop->GetFloat) KindError(prop, "a float property");
  if (!prop->SetFloat) ReadOnlyError(prop);
  prop->SetFloat(instance, value);
}
std::string GetStrProp(const TObject* instance, const TPropInfo* prop) {
  if (!prop->GetStr) KindError(prop, "a string property");
  return prop->GetStr(instance);
}
void SetStrProp(TObject* instance, const TPropInfo* prop, const std::string& value) {
  if (!prop->GetStr) KindError(prop, "a string property");
  if (!prop->SetStr) ReadOnlyError(prop);
  prop->SetStr(instance, value);
}
TObject* GetObjectProp(const TObject* instance, const TPropInfo* prop) {
  if (!prop->GetObj) KindError(prop, "a class property");
  return prop->GetObj(instance);
}
void SetObjectProp(TObject* instance, const TPropInfo* prop, TObject* value) {
  if (!prop->GetObj) KindError(prop, "a class property");
  if (!prop->SetObj) ReadOnlyError(prop);
  prop->SetObj(instance, value);
}
TMethod GetMethodProp(const TObject* instance, const TPropInfo* prop) {
  if (!prop->GetMeth) KindError(prop, "a method property");
  return prop->GetMeth(instance);
}
void SetMethodProp(TObject* instance, const TPropInfo* prop, const TMethod& value) {
  if (!prop->GetMeth) KindError(prop, "a method property");
  if (!prop->SetMeth) ReadOnlyError(prop);
  prop->SetMeth(instance, value);
}

int64_t GetOrdProp(const TObject* instance, std::string_view name) { return GetOrdProp(instance, Need(instance, name)); }
void SetOrdProp(TObject* instance, std::string_view name, int64_t value) {
  SetOrdProp(instance, Need(instance, name), value);
}
// A value without an identifier comes back as its number: 5 of a three-identifier enumeration
// gives "5".
std::string GetEnumProp(const TObject* instance, std::string_view name) {
  const TPropInfo* prop = Need(instance, name);
  return GetEnumName(prop->PropType, GetOrdProp(instance, prop));
}
// An unknown identifier is rejected before the setter runs.
void SetEnumProp(TObject* instance, std::string_view name, std::string_view ident) {
  const TPropInfo* prop = Need(instance, name);
  int64_t value = GetEnumValue(prop->PropType, ident);
  if (value < 0) throw EPropertyError("Invalid property value " + std::string(ident) + " for " + prop->Name);
  SetOrdProp(instance, prop, value);
}
std::string GetSetProp(const TObject* instance, std::string_view name, bool brackets) {
  const TPropInfo* prop = Need(instance, name);
  return SetToString(prop->PropType, GetOrdProp(instance, prop), brackets);
}
// Element errors come from StringToSet; the bits then pass SetOrdProp's kind and read-only checks.
void SetSetProp(TObject* instance, std::string_view name, std::string_view text) {
  const TPropInfo* prop = Need(instance, name);
  SetOrdProp(instance, prop, StringToSet(prop->PropType, text));
}
long double GetFloatProp(const TObject* instance, std::string_view name) {
  return GetFloatProp(instance, Need(instance, name));
}
void SetFloatProp(TObject* instance, std::string_view name, long double value) {
  SetFloatProp(instance, Need(instance, name), value);
}
std::string GetStrProp(const TObject* instance, std::string_view name) {
  return GetStrProp(instance, Need(instance, name));
}
void SetStrProp(TObject* instance, std::string_view name, const std::string& value) {
  SetStrProp(instance, Need(instance, name), value);
}
TObject* GetObjectProp(const TObject* instance, std::string_view name) {
  return GetObjectProp(instance, Need(instance, name));
}
void SetObjectProp(TObject* instance, std::string_view name, TObject* value) {
  SetObjectProp(instance, Need(instance, name), value);
}
TMethod GetMethodProp(const TObject* instance, std::string_view name) {
  return GetMethodProp(instance, Need(instance, name));
}
void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value) {
  SetMethodProp(instance, Need(instance, name), value);
}

// Ordinal and float properties are default only when they declare a default and hold it; strings,
// components and methods when empty, null or unassigned; tkClass never.
bool IsDefaultPropValue(const TObject* instance, const TPropInfo* prop) {
  switch (prop->Kind()) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
      return prop->HasDefault && prop->GetOrd(instance) == prop->Default;
    case TTypeKind::tkFloat:
      return prop->HasDefault && prop->GetFloat(instance) == prop->FloatDefault;
    case TTypeKind::tkString:
      return prop->GetStr(instance).empty();
    case TTypeKind::tkComponent:
      return prop->GetObj(instance) == nullptr;
    case TTypeKind::tkMethod:
      return !prop->GetMeth(instance).Assigned();
    case TTypeKind::tkClass:
      return false;
  }
  return false;
}

// Non-enumeration types and out-of-range values fall back to the number's text.
std::string GetEnumName(const TTypeInfo* type, int64_t value) {
  if (type->Kind == TTypeKind::tkEnumeration && value >= 0 && value < static_cast<int64_t>(type->EnumNames.size()))
    return type->EnumNames[static_cast<size_t>(value)];
  return IntToStr(value);
}

// The first name matching without regard to case gives its position; a type with no names gives
// -1.
int64_t GetEnumValue(const TTypeInfo* type, std::string_view name) {
  for (size_t i = 0; i < type->EnumNames.size(); ++i)
    if (SameText(type->EnumNames[i], name)) return static_cast<int64_t>(i);
  return -1;
}

// Bit i stands for identifier i, up to 64: value 5 (bits 0 and 2) with fsBold, fsItalic,
// fsUnderline gives "fsBold,fsUnderline" or "[fsBold, fsUnderline]". Bits past the identifiers are
// dropped; no element type gives "" or "[]".
std::string SetToString(const TTypeInfo* setType, int64_t value, bool brackets) {
  const TTypeInfo* element = setType->CompType;
  std::string out;
  for (size_t i = 0; element && i < element->EnumNames.size() && i < 64; ++i) {
    if (static_cast<uint64_t>(value) & (uint64_t(1) << i)) {
      if (!out.empty()) out += brackets ? ", " : ",";
      out += element->EnumNames[i];
    }
  }
  return brackets ? "[" + out + "]" : out;
}

// Blanks and brackets are stripped from the whole text and each comma-separated element, and empty
// elements are skipped: "[fsBold, fsItalic]" gives bits 0 and 1, value 3; "" gives 0.
int64_t StringToSet(const TTypeInfo* setType, std::string_view text) {
  uint64_t bits = 0;
  std::string_view rest = text;
  auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '[')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == ']')) s.remove_suffix(1);
    return s;
  };
  rest = trim(rest);
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view name = trim(rest.substr(0, comma));
    if (!name.empty()) {
      int64_t v = setType->CompType ? GetEnumValue(setType->CompType, name) : -1;
      // Any element raises EPropertyError when it is unknown or the set has no element type.
      if (v < 0) throw EPropertyError("Invalid property element: " + std::string(name));
      bits |= uint64_t(1) << v;
    }
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return static_cast<int64_t>(bits);
}

// False when the type has no map, the map lacks this direction, or its function declines the
// value.
bool IntToIdent(const TTypeInfo* type, int64_t value, std::string& ident) {
  return type->IdentMap && type->IdentMap->IntToIdent && type->IdentMap->IntToIdent(value, ident);
}

bool IdentToInt(const TTypeInfo* type, std::string_view ident, int64_t& value) {
  return type->IdentMap && type->IdentMap->IdentToInt && type->IdentMap->IdentToInt(ident, value);
}

namespace {
const TTypeInfo* MakeSimple(TTypeKind kind, const char* name) {
  auto* t = new TTypeInfo();  // type information lives for the whole process
  t->Kind = kind;
  t->Name = name;
  return t;
}
}  // namespace

// Each call allocates a new TTypeInfo; identifiers get ordinals 0, 1, ... in the order given.
const TTypeInfo* MakeEnumTypeInfo(const char* name, std::initializer_list<const char*> identifiers) {
  auto* t = new TTypeInfo();
  t->Kind = TTypeKind::tkEnumeration;
  t->Name = name;
  for (const char* id : identifiers) t->EnumNames.emplace_back(id);
  return t;
}

// The name follows the element's: an element named TFontStyle gives "set of TFontStyle".
const TTypeInfo* MakeSetTypeInfo(const TTypeInfo* element) {
  auto* t = new TTypeInfo();
  t->Kind = TTypeKind::tkSet;
  t->Name = "set of " + element->Name;
  t->CompType = element;
  return t;
}

const TTypeInfo* MakeIntegerTypeInfo(const char* name, const TIdentMap* identMap) {
  auto* t = new TTypeInfo();
  t->Kind = TTypeKind::tkInteger;
  t->Name = name;
  t->IdentMap = identMap;
  return t;
}

// The function-local static makes each overload create its TTypeInfo once and return the same
// pointer on every call; C++ initializes such a static once even when first calls overlap.
const TTypeInfo* KVTypeInfo(int32_t*) {
  static const TTypeInfo* t = MakeSimple(TTypeKind::tkInteger, "Integer");
  return t;
}
const TTypeInfo* KVTypeInfo(int64_t*) {
  static const TTypeInfo* t = MakeSimple(TTypeKind::tkInteger, "Int64");
  return t;
}
const TTypeInfo* KVTypeInfo(uint8_t*) {
  static const TTypeInfo* t = MakeSimple(TTypeKind::tkInteger, "Byte");
  return t;
}
const TTypeInfo* KVTypeInfo(int16_t*) {
  static const TTypeInfo* t = MakeSimple(TTypeKind::tkInteger, "SmallInt");
  return t;
}
const TTypeInfo* KVTypeInfo(uint16_t*) {
  static const TTypeInfo* t = MakeSimple(TTypeKind::tkInteger, "Word");
  return t;
}
// bool is an enumeration with False at 0 and True at 1, so GetEnumName gives those identifiers for
// bool properties.
const TTypeInfo* KVTypeInfo(bool*) {
  static const TTypeInfo* t = MakeEnumTypeInfo("Boolean", {"False", "True"});
  return t;
}
const TTypeInfo* KVTypeInfo(long double*) {
  static const TTypeInfo* t = MakeSimple(TTypeKind::tkFloat, "Extended");
  return t;
}
const TTypeInfo* KVTypeInfo(double*) {
  static const TTypeInfo* t = MakeSimple(TTypeKind::tkFloat, "Double");
  return t;
}
const TTypeInfo* KVTypeInfo(std::string*) {
  static const TTypeInfo* t = MakeSimple(TTypeKind::tkString, "string");
  return t;
}

}  // namespace kv
