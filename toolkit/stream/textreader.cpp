/*
 * Turns text-form input into live components. ReadRootComponent reads the root header, finds or
 * creates the root and hands the reader to its ReadState; ReadData reads one object's properties,
 * then its children through ReadComponent, and ApplyProperty with SetPropValue sets each value on
 * the published property its path names. References to components and methods are kept as fix-ups
 * and set only after the whole text is read, while a watcher component is told of each watched
 * component that is freed, so the reader drops it from its lists. Properties a class defines
 * itself are served by DefineProperty and the Read functions, which walk one parsed value.
 */
#include "toolkit/stream/textreader.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "toolkit/core/classregistry.h"
#include "toolkit/core/collection.h"
#include "toolkit/core/component.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/formatsettings.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/textutils.h"
#include "toolkit/core/typinfo.h"

namespace kv {

namespace {

// Function-local statics, so one finder and one default resolution are shared by every reader.
TFindGlobalComponent& GlobalFinder() {
  static TFindGlobalComponent find;
  return find;
}

// Each reader copies this value when constructed, so a change reaches only readers made
// afterwards.
int& DefaultPpi() {
  static int ppi = 96;
  return ppi;
}

[[noreturn]] void Fail(int line, const std::string& message) { throw ETextFormError(line, message); }

// "-12", "$FF8844", "-$10" to a 64-bit integer; false when out of range.
bool ParseInteger(std::string_view text, int64_t& value) {
  // E.g. "-$10": the sign comes off, then the '$', from_chars reads 16 in base 16, and the result
  // is -16. An empty remainder, a second sign or any trailing character fails.
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  int base = 10;
  if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (negative) {
    // A negative magnitude may reach 2^63, which is INT64_MIN.
    if (magnitude > uint64_t(1) << 63) return false;
    value = static_cast<int64_t>(0 - magnitude);
  } else if (base == 16) {
    // E.g. "$FFFFFFFFFFFFFFFF" gives -1 rather than failing.
    value = static_cast<int64_t>(magnitude);  // hexadecimal spells the bits
  } else {
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    value = static_cast<int64_t>(magnitude);
  }
  return true;
}

// A float spelling without its type letter ("1.5s" is a single).
bool ParseFloat(std::string_view text, long double& value) {
  // A trailing s, c, d or f in either case is the type letter and is dropped, except after a '$',
  // whose digits may end in C, D or F.
  if (!text.empty() && ((text.back() | 0x20) == 's' || (text.back() | 0x20) == 'c' ||
                        (text.back() | 0x20) == 'd' || (text.back() | 0x20) == 'f') &&
      text[0] != '$')
    text.remove_suffix(1);
  // A hexadecimal spelling is read as an integer.
  if (!text.empty() && text[0] == '$') {
    int64_t i;
    if (!ParseInteger(text, i)) return false;
    value = static_cast<long double>(i);
    return true;
  }
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  return ec == std::errc() && end == text.data() + text.size();
}

// Whether value fits the integer type (by its registered name); 32-bit types
// also take unsigned spellings up to 2^32 - 1, as hexadecimal colours are.
bool FitsIntegerType(const TTypeInfo* type, int64_t value) {
  const std::string& n = type->Name;
  if (n == "Int64") return true;
  if (n == "Byte") return value >= 0 && value <= 255;
  if (n == "SmallInt") return value >= -32768 && value <= 32767;
  if (n == "Word") return value >= 0 && value <= 65535;
  // Any other name counts as 32-bit, from -2^31 up to 0xFFFFFFFF, so "$FF8844" (16746564) and
  // "$FFFFFFFF" both fit.
  return value >= std::numeric_limits<int32_t>::min() && value <= 0xFFFFFFFFLL;
}

const char* KindName(TFormValueKind kind) {
  switch (kind) {
    case TFormValueKind::Integer: return "integer";
    case TFormValueKind::Float: return "float";
    case TFormValueKind::String: return "string";
    case TFormValueKind::Ident: return "identifier";
    case TFormValueKind::Set: return "set";
    case TFormValueKind::List: return "list";
    case TFormValueKind::Collection: return "collection";
    case TFormValueKind::Binary: return "binary data";
  }
  return "value";
}

bool IsIdent(const TFormValue& v, std::string_view ident) {
  return v.Kind == TFormValueKind::Ident && SameText(v.Text, ident);
}

// Runs f, turning a toolkit error into a read error at line.
template <typename F>
void AtLine(int line, const std::string& what, F&& f) {
  // A text error or a missing class passes through as is, keeping its own line and type; any other
  // toolkit error is rethrown as a text error at line, with what put before its message.
  try {
    f();
  } catch (const ETextFormError&) {
    throw;
  } catch (const EClassNotFound&) {
    throw;
  } catch (const Exception& e) {
    Fail(line, what + e.Message());
  }
}

// A second window read from the same file gets "Name_1", "Name_2", ... as its
// owner cannot hold two components of one name.
std::string UniqueRootName(const TComponent* root, const std::string& name) {
  // E.g. with the owner already holding another "Form1", the root gets "Form1_1", or "Form1_2"
  // when that is taken too; each try appends to the base name. Without an owner, or when the name
  // found is the root itself, the name stays.
  const TComponent* owner = root->Owner();
  std::string candidate = name;
  for (int i = 1; owner; ++i) {
    const TComponent* found = owner->FindComponent(candidate);
    if (!found || found == root) break;
    candidate = name + "_" + std::to_string(i);
  }
  return candidate;
}

}  // namespace

void SetFindGlobalComponent(TFindGlobalComponent find) { GlobalFinder() = std::move(find); }
int DefaultPixelsPerInch() { return DefaultPpi(); }
void SetDefaultPixelsPerInch(int pixelsPerInch) { DefaultPpi() = pixelsPerInch; }

// Tells the reader when a component it has read is freed before reading ends,
// so that no fix-up or Loaded call reaches a freed object.
class TReadWatcher : public TComponent {
public:
  // Made with no owner; the reader's destructor frees it.
  explicit TReadWatcher(TTextReader* reader) : TComponent(nullptr), FReader(reader) {}
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove) FReader->Forget(component);
  }

private:
  TTextReader* FReader;
};

TTextReader::TTextReader(std::string_view text)
    : FParser(text), FPixelsPerInch(DefaultPpi()), FWatcher(new TReadWatcher(this)) {}

TTextReader::~TTextReader() {
  // Unwatch comes first so no component keeps a free notification to the watcher once it is gone.
  Unwatch();
  FWatcher->Free();
}

void TTextReader::Watch(TComponent* component) {
  // Already in the list: an inherited object named twice.
  if (component->ComponentState().Contains(TComponentStateItem::csLoading) && component != FRoot) {
    for (TComponent* c : FLoaded)
      if (c == component) return;
  }
  // Kept at the same index as FLoaded so that Unwatch can restore the component's own
  // csFreeNotification state.
  FHadFreeNotification.push_back(component->ComponentState().Contains(TComponentStateItem::csFreeNotification));
  FLoaded.push_back(component);
  component->FreeNotification(FWatcher);
}

void TTextReader::Forget(TComponent* component) {
  // Entries become nullptr instead of being erased, so FLoaded and FHadFreeNotification stay
  // paired by index and the Loaded loop keeps its place.
  for (TComponent*& c : FLoaded)
    if (c == component) c = nullptr;
  // Fix-ups recorded while the freed component was the current one are dropped.
  std::erase_if(FFixups, [component](const TFixup& f) { return f.Component == component; });
  if (FCurrentComponent == component) FCurrentComponent = nullptr;
  // Freeing the owner or parent children are read into, or any object on the reading stack, stops
  // the read at the next check.
  if (component == FOwner || component == FParent) FReadingFreed = true;
  if (component == FRoot) FRootFreed = true;
  for (TComponent*& c : FReading)
    if (c == component) {
      c = nullptr;
      FReadingFreed = true;
    }
}

void TTextReader::Unwatch() {
  // Latest first; entries freed during the read are skipped.
  for (size_t i = FLoaded.size(); i-- > 0;) {
    TComponent* c = FLoaded[i];
    if (!c) continue;
    c->RemoveFreeNotification(FWatcher);
    // Only a component that had no free notifications of its own loses the state again.
    if (!FHadFreeNotification[i]) c->ExcludeState(TComponentStateItem::csFreeNotification);
  }
  FLoaded.clear();
  FHadFreeNotification.clear();
}

TComponent* TTextReader::ReadRootComponent(TComponent* root) {
  TDecimalSeparatorGuard guard('.');
  TFormObject header;
  FParser.ParseHeader(header);
  bool created = false;
  // Without a root, one is made from the header's class, with no owner.
  if (!root) {
    TClass cls = GetClass(header.ClassName);
    if (!cls) throw EClassNotFound(Format("Line %s: Class %s not found", {std::to_string(header.Line), header.ClassName}));
    AtLine(header.Line, "", [&] { root = CreateComponent(cls, nullptr); });
    created = true;
  }
  FRoot = FLookupRoot = root;
  FOwner = root;
  {
    // Runs however the block is left, so no component stays watched.
    TScopeExit unwatch([this] { Unwatch(); });
    {
      // Undo for a read that throws: the reading and loading states are taken back from every
      // component still alive, and the root is freed only when this call made it and it is not
      // already gone.
      TScopeFail undo([&] {
        for (TComponent* c : FLoaded) {
          if (!c) continue;
          c->ExcludeState(TComponentStateItem::csReading);
          c->ExcludeState(TComponentStateItem::csLoading);
        }
        Unwatch();
        if (created && !FRootFreed) root->Free();
      });
      // Watched before any state is set so that the undo reaches the root too.
      Watch(root);
      root->IncludeState(TComponentStateItem::csLoading);
      root->IncludeState(TComponentStateItem::csReading);
      if (!header.Name.empty()) AtLine(header.Line, "", [&] { root->SetName(UniqueRootName(root, header.Name)); });
      FCurrentObject = root->Name();
      root->ReadState(this);
      root->ExcludeState(TComponentStateItem::csReading);
      // Nothing may follow the root's "end".
      if (FParser.Kind() != TTokenKind::Eof) FParser.Expected("End of file");
      // Fix-ups are resolved inside the undo scope, so an unknown reference fails the whole read.
      ResolveFixups();
    }
    // Loaded may free components (a container rebuilding its parts): the
    // watcher clears their entries, so walk by index.
    for (size_t i = 0; i < FLoaded.size(); ++i)
      if (TComponent* c = FLoaded[i]) c->Loaded();
  }
  // Checked after Loaded, which may also free the root.
  if (FRootFreed) throw EReadError("The object read was freed while it was loaded");
  return root;
}

void TTextReader::ReadData(TComponent* instance) {
  // Saved and restored around the read so that warnings after a child's "end" name the parent
  // again.
  std::string savedObject = std::move(FCurrentObject);
  // Warnings name the object; one without a name by its class.
  FCurrentObject = instance->Name().empty() ? instance->ClassName() : instance->Name();
  FReading.push_back(instance);
  // A setter may free the object being read, or its owner: reading stops there.
  auto checkAlive = [this](int line) {
    if (FReadingFreed) Fail(line, "The object being read was freed by one of its properties");
  };
  // Properties come first; once an object header appears, a property name is an error.
  while (!FParser.AtObjectHeader() && !FParser.IsSymbol("end")) {
    if (FParser.Kind() != TTokenKind::Symbol) FParser.Expected("Property name, 'object' or 'end'");
    int line = FParser.Line();
    ReadProperty(instance);
    checkAlive(line);
  }
  TComponent* savedParent = FParent;
  TComponent* savedOwner = FOwner;
  // Children are read with the instance's child parent and owner; with no child owner the root
  // owns them.
  FParent = instance->GetChildParent();
  FOwner = instance->GetChildOwner();
  if (!FOwner) FOwner = FRoot;
  while (!FParser.IsSymbol("end")) {
    if (!FParser.AtObjectHeader()) FParser.Expected("'object' or 'end'");
    int line = FParser.Line();
    ReadComponent();
    checkAlive(line);
  }
  // Consumes the object's "end".
  FParser.Next();
  FReading.pop_back();
  FParent = savedParent;
  FOwner = savedOwner;
  FCurrentObject = std::move(savedObject);
}

void TTextReader::ReadComponent() {
  TFormObject header;
  FParser.ParseHeader(header);
  int line = header.Line;
  // The depth counts objects nested through ReadComponent; the header is read first so the error
  // carries its line.
  if (FDepth >= TFormParser::MaxDepth) Fail(line, "Objects nested too deeply");
  TComponent* component = nullptr;
  // An inherited or inline object names a component its ancestor already made.
  if (header.Kind != TFormObjectKind::Object && !header.Name.empty()) component = FOwner->FindComponent(header.Name);
  if (!component) {
    // The count grows only for created components, not for ones found from an ancestor.
    if (++FCreated > MaxComponents)
      Fail(line, "More than " + std::to_string(MaxComponents) + " components in one text");
    if (header.Kind == TFormObjectKind::Inherited)
      Fail(line, "Cannot find the ancestor component " + header.Name + " of the inherited object");
    TClass cls = GetClass(header.ClassName);
    // Thrown as EClassNotFound rather than a text error; AtLine lets it pass unchanged.
    if (!cls) throw EClassNotFound(Format("Line %s: Class %s not found", {std::to_string(line), header.ClassName}));
    if (!cls->IsComponent || !cls->CreateComponent) Fail(line, "Class " + header.ClassName + " is not a component class");
    AtLine(line, "", [&] { component = CreateComponent(cls, FOwner); });
    try {
      // A name the owner refuses frees the new component before failing, so it does not stay in
      // the owner.
      component->SetName(header.Name);
    } catch (const Exception& e) {
      component->Free();
      Fail(line, e.Message());
    }
  }
  Watch(component);
  component->IncludeState(TComponentStateItem::csLoading);
  component->IncludeState(TComponentStateItem::csReading);
  AtLine(line, "", [&] {
    if (FParent) component->SetParentComponent(FParent);
    if (!header.ChildPos.empty()) {
      int64_t pos = 0;
      // A position that is not a whole number in 0..2^31-1 is ignored; a valid one orders the
      // component among the parent's children, or the root's when there is no parent.
      if (ParseInteger(header.ChildPos, pos) && pos >= 0 && pos <= std::numeric_limits<int32_t>::max())
        (FParent ? FParent : FRoot)->SetChildOrder(component, static_cast<int>(pos));
    }
  });
  ++FDepth;
  component->ReadState(this);
  --FDepth;
  if (FReadingFreed) Fail(line, "The object being read was freed by one of its properties");
  component->ExcludeState(TComponentStateItem::csReading);
}

void TTextReader::ReadProperty(TComponent* instance) {
  // The item prefix and chain describe collection nesting within one property, so each property
  // starts without them.
  FItemPrefix.clear();
  FItemChain.clear();
  FCurrentComponent = instance;
  TFormProperty prop;
  FParser.ParseProperty(prop);
  ApplyProperty(instance, prop.Path, prop.Value, prop.Line);
}

void TTextReader::Warn(int line, TPersistent* instance, const std::string& path, const std::string& message) {
  // E.g. an unknown "Width" in item 0 of Grid1's "Columns" is reported at
  // "Grid1.Columns[0].Width".
  std::string where = FItemPrefix + path;
  if (!FCurrentObject.empty()) where = FCurrentObject + "." + where;
  FWarnings.push_back({line, where, message});
}

// Walks a dotted path: for "Font.Name", Font must be a class or component property holding an
// object, and Name is then set on that object. Only the last name may be a defined property, and a
// name found nowhere is a warning, not an error.
void TTextReader::ApplyProperty(TPersistent* instance, const std::string& path, const TFormValue& value, int line) {
  TPersistent* target = instance;
  size_t start = 0;
  for (;;) {
    size_t dot = path.find('.', start);
    std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    const TPropInfo* prop = GetPropInfo(target, name);
    if (dot == std::string::npos) {
      if (prop) {
        // Setter errors are reported as "Error reading Font.Name: ..." at the property's line.
        AtLine(line, "Error reading " + path + ": ", [&] { SetPropValue(target, prop, value, path); });
        return;
      }
      bool found = false;
      AtLine(line, "Error reading " + path + ": ", [&] { found = ReadDefined(target, name, value); });
      if (!found) Warn(line, instance, path, "Property " + path + " does not exist");
      return;
    }
    if (!prop || (prop->Kind() != TTypeKind::tkClass && prop->Kind() != TTypeKind::tkComponent)) {
      Warn(line, instance, path, "Property " + path.substr(0, dot) + " does not exist");
      return;
    }
    auto* sub = dynamic_cast<TPersistent*>(GetObjectProp(target, prop));
    if (!sub) {
      Warn(line, instance, path, "Property " + path.substr(0, dot) + " has no object to set " + path.substr(dot + 1) + " on");
      return;
    }
    target = sub;
    start = dot + 1;
  }
}

void TTextReader::SetPropValue(TPersistent* instance, const TPropInfo* prop, const TFormValue& value,
                               const std::string& path) {
  TTypeKind kind = prop->Kind();
  auto invalid = [&]() {
    throw EReadError("Invalid property value: " + std::string(KindName(value.Kind)) + " " +
                     (value.Text.empty() ? std::string() : value.Text + " ") + "for a property of type " +
                     (prop->PropType->Name.empty() ? std::string("class") : prop->PropType->Name));
  };
  // A class property is not assigned but filled in place, so it needs no setter.
  if (kind != TTypeKind::tkClass && !prop->IsWritable()) {
    Warn(value.Line, instance, path, "Property " + path + " is read-only");
    return;
  }
  switch (kind) {
    case TTypeKind::tkInteger: {
      int64_t v = 0;
      // An integer property takes a number within its type's range, or an identifier that
      // IdentToInt maps for that type.
      if (value.Kind == TFormValueKind::Integer) {
        if (!ParseInteger(value.Text, v) || !FitsIntegerType(prop->PropType, v))
          throw EReadError("Integer " + value.Text + " out of range for " + prop->PropType->Name);
      } else if (value.Kind != TFormValueKind::Ident || !IdentToInt(prop->PropType, value.Text, v)) {
        invalid();
      }
      SetOrdProp(instance, prop, v);
      return;
    }
    case TTypeKind::tkEnumeration: {
      if (value.Kind != TFormValueKind::Ident) invalid();
      int64_t v = GetEnumValue(prop->PropType, value.Text);
      // GetEnumValue gives a negative value for a name the type lacks.
      if (v < 0) throw EReadError("Invalid property value " + value.Text);
      SetOrdProp(instance, prop, v);
      return;
    }
    case TTypeKind::tkSet: {
      if (value.Kind != TFormValueKind::Set) invalid();
      uint64_t bits = 0;
      for (const std::string& e : value.Elements) {
        // Each element sets the bit of its ordinal: ordinals 0 and 2 give 5. Ordinals from 64 up
        // do not fit and fail.
        int64_t v = prop->PropType->CompType ? GetEnumValue(prop->PropType->CompType, e) : -1;
        if (v < 0 || v >= 64) throw EReadError("Invalid set element " + e);
        bits |= uint64_t(1) << v;
      }
      SetOrdProp(instance, prop, static_cast<int64_t>(bits));
      return;
    }
    case TTypeKind::tkFloat: {
      long double v = 0;
      // An integer spelling is accepted for a float property.
      if (value.Kind == TFormValueKind::Integer) {
        int64_t i;
        if (!ParseInteger(value.Text, i)) throw EReadError("Number " + value.Text + " out of range");
        v = static_cast<long double>(i);
      } else if (value.Kind != TFormValueKind::Float || !ParseFloat(value.Text, v)) {
        invalid();
      }
      SetFloatProp(instance, prop, v);
      return;
    }
    case TTypeKind::tkString:
      if (value.Kind != TFormValueKind::String) invalid();
      SetStrProp(instance, prop, CharsToUtf8(value.Chars));
      return;
    case TTypeKind::tkComponent:
    case TTypeKind::tkMethod:
      if (value.Kind != TFormValueKind::Ident) invalid();
      // nil clears the reference at once; a name becomes a fix-up, since the component may come
      // later in the text and methods bind to the root after reading.
      if (SameText(value.Text, "nil")) {
        if (kind == TTypeKind::tkComponent)
          SetObjectProp(instance, prop, nullptr);
        else
          SetMethodProp(instance, prop, TMethod());
        return;
      }
      // FItemChain records the collection items the property sits in, so clearing a collection can
      // drop the fix-up.
      FFixups.push_back({instance, prop, value.Text, value.Line, FCurrentComponent, FItemChain});
      return;
    case TTypeKind::tkClass: {
      TObject* object = GetObjectProp(instance, prop);
      auto* collection = dynamic_cast<TCollection*>(object);
      // Only a collection takes a value here; "nil" is accepted and leaves any class property as
      // it is.
      if (value.Kind != TFormValueKind::Collection || !collection) {
        if (IsIdent(value, "nil")) return;
        invalid();
      }
      // Fix-ups on the items about to be freed go with them.
      if (!FFixups.empty() && collection->Count() > 0) {
        std::vector<TPersistent*> items;
        for (int i = 0; i < collection->Count(); ++i) items.push_back(collection->Items(i));
        std::sort(items.begin(), items.end());
        std::erase_if(FFixups, [&items](const TFixup& f) {
          for (TPersistent* item : f.Items)
            if (std::binary_search(items.begin(), items.end(), item)) return true;
          return false;
        });
      }
      collection->BeginUpdate();
      // EndUpdate runs even when an item's property throws.
      TScopeExit endUpdate([collection] { collection->EndUpdate(); });
      collection->Clear();
      std::string savedPrefix = FItemPrefix;
      for (size_t i = 0; i < value.CollectionItems.size(); ++i) {
        TCollectionItem* target = collection->Add();
        // E.g. item 1 of "Columns" gives the prefix "Columns[1]."; a nested collection extends the
        // saved prefix.
        FItemPrefix = savedPrefix + path + "[" + std::to_string(i) + "].";
        FItemChain.push_back(target);
        for (const TFormProperty& p : value.CollectionItems[i].Properties)
          ApplyProperty(target, p.Path, p.Value, p.Line);
        FItemChain.pop_back();
      }
      FItemPrefix = savedPrefix;
      return;
    }
  }
}

bool TTextReader::ReadDefined(TPersistent* instance, const std::string& name, const TFormValue& value) {
  FDefinedName = name;
  FDefinedValue = &value;
  FDefinedFound = false;
  {
    // The value is cleared afterwards, so Take outside this call raises a read error.
    TScopeExit done([this] {
      FDefinedValue = nullptr;
      FFrames.clear();
    });
    // DefineProperties calls DefineProperty or DefineBinaryProperty for each property the class
    // defines; only the one matching name reads the value.
    instance->DefineProperties(this);
  }
  return FDefinedFound;
}

void TTextReader::DefineProperty(const std::string& name, TReaderProc readData, TWriterProc, bool) {
  // Only the first definition matching the name, in any case, reads; a definition without a reader
  // is skipped.
  if (!FDefinedValue || FDefinedFound || !readData || !SameText(name, FDefinedName)) return;
  FDefinedFound = true;
  FTopTaken = false;
  FFrames.clear();
  readData(this);
  // readData must take exactly the value: for "(1 2)", ReadListBegin, two ReadInteger calls and
  // ReadListEnd. Leaving the value untaken or a list open fails.
  if (!FTopTaken || !FFrames.empty()) Fail(FDefinedValue->Line, "Property " + name + " was not read completely");
}

void TTextReader::DefineBinaryProperty(const std::string& name, TBinaryReadProc readData, TBinaryWriteProc, bool) {
  if (!FDefinedValue || FDefinedFound || !readData || !SameText(name, FDefinedName)) return;
  FDefinedFound = true;
  if (FDefinedValue->Kind != TFormValueKind::Binary) Fail(FDefinedValue->Line, "Binary data expected");
  // The hexadecimal text is turned back into bytes for the reader.
  readData(HexToBytes(FDefinedValue->Text));
}

// The next value of the defined property being read, which the caller consumes.
const TFormValue& TTextReader::Take(const char* expected) {
  const TFormValue* v = nullptr;
  if (!FDefinedValue) throw EReadError(std::string("No value to read: ") + expected + " expected");
  // With no list open the cursor is the defined value itself, which can be taken once; inside a
  // list it is the next unread item of the innermost list.
  if (FFrames.empty()) {
    if (!FTopTaken) v = FDefinedValue;
  } else if (FFrames.back().Index < FFrames.back().List->Items.size()) {
    v = &FFrames.back().List->Items[FFrames.back().Index];
  }
  if (!v) Fail(FDefinedValue->Line, std::string(expected) + " expected but end of list found");
  if (FFrames.empty())
    FTopTaken = true;
  else
    ++FFrames.back().Index;
  return *v;
}

TValueType TTextReader::NextValue() {
  const TFormValue* v = nullptr;
  // The same cursor as Take, without moving it; vaNull also means nothing is left.
  if (FDefinedValue) {
    if (FFrames.empty()) {
      if (!FTopTaken) v = FDefinedValue;
    } else if (FFrames.back().Index < FFrames.back().List->Items.size()) {
      v = &FFrames.back().List->Items[FFrames.back().Index];
    }
  }
  if (!v) return TValueType::vaNull;
  switch (v->Kind) {
    case TFormValueKind::Integer: return TValueType::vaInteger;
    case TFormValueKind::Float: return TValueType::vaExtended;
    case TFormValueKind::String: return TValueType::vaString;
    case TFormValueKind::Ident:
      // Four identifiers, in any case, have value types of their own.
      if (SameText(v->Text, "True")) return TValueType::vaTrue;
      if (SameText(v->Text, "False")) return TValueType::vaFalse;
      if (SameText(v->Text, "nil")) return TValueType::vaNil;
      if (SameText(v->Text, "Null")) return TValueType::vaNull;
      return TValueType::vaIdent;
    case TFormValueKind::Set: return TValueType::vaSet;
    case TFormValueKind::List: return TValueType::vaList;
    case TFormValueKind::Collection: return TValueType::vaCollection;
    case TFormValueKind::Binary: return TValueType::vaBinary;
  }
  return TValueType::vaNull;
}

int32_t TTextReader::ReadInteger() {
  const TFormValue& v = Take("Integer");
  int64_t i = 0;
  if (v.Kind != TFormValueKind::Integer) Fail(v.Line, std::string("Integer expected but ") + KindName(v.Kind) + " found");
  // Accepts up to 0xFFFFFFFF and wraps through uint32_t, so "$FFFFFFFF" reads as -1.
  if (!ParseInteger(v.Text, i) || i < std::numeric_limits<int32_t>::min() || i > 0xFFFFFFFFLL)
    Fail(v.Line, "Integer " + v.Text + " out of range");
  return static_cast<int32_t>(static_cast<uint32_t>(i));
}

long double TTextReader::ReadFloat() {
  const TFormValue& v = Take("Number");
  long double f = 0;
  if (v.Kind == TFormValueKind::Integer) {
    int64_t i;
    if (!ParseInteger(v.Text, i)) Fail(v.Line, "Number " + v.Text + " out of range");
    return static_cast<long double>(i);
  }
  if (v.Kind != TFormValueKind::Float || !ParseFloat(v.Text, f))
    Fail(v.Line, std::string("Number expected but ") + KindName(v.Kind) + " found");
  return f;
}

std::string TTextReader::ReadString() {
  const TFormValue& v = Take("String");
  if (v.Kind != TFormValueKind::String) Fail(v.Line, std::string("String expected but ") + KindName(v.Kind) + " found");
  return CharsToUtf8(v.Chars);
}

bool TTextReader::ReadBoolean() {
  const TFormValue& v = Take("Boolean");
  if (IsIdent(v, "True")) return true;
  if (IsIdent(v, "False")) return false;
  // Fail does not return, so no value is needed after it.
  Fail(v.Line, std::string("True or False expected but ") + KindName(v.Kind) + " found");
}

std::string TTextReader::ReadIdent() {
  const TFormValue& v = Take("Identifier");
  if (v.Kind != TFormValueKind::Ident) Fail(v.Line, std::string("Identifier expected but ") + KindName(v.Kind) + " found");
  return v.Text;
}

void TTextReader::ReadListBegin() {
  const TFormValue& v = Take("List");
  if (v.Kind != TFormValueKind::List) Fail(v.Line, std::string("List expected but ") + KindName(v.Kind) + " found");
  FFrames.push_back({&v, 0});
}

bool TTextReader::EndOfList() {
  // With no list open this is true.
  return FFrames.empty() || FFrames.back().Index >= FFrames.back().List->Items.size();
}

void TTextReader::ReadListEnd() {
  if (FFrames.empty()) throw EReadError("List end without list begin");
  // The error carries the line of the first unread item.
  if (!EndOfList()) Fail(FFrames.back().List->Items[FFrames.back().Index].Line, "End of list expected");
  FFrames.pop_back();
}

TComponent* TTextReader::FindReference(std::string_view name) const {
  // E.g. "Form2.Button1": Form2 is sought among the root's components, then as the root's own
  // name, then, only for a dotted name, through the global finder; Button1 is then found among
  // Form2's components. Each further segment steps one level down, and any miss gives nullptr.
  size_t dot = name.find('.');
  std::string_view first = name.substr(0, dot);
  TComponent* c = FRoot->FindComponent(first);
  if (!c && SameText(first, FRoot->Name())) c = FRoot;
  if (!c && dot != std::string_view::npos && GlobalFinder()) c = GlobalFinder()(first);
  while (c && dot != std::string_view::npos) {
    size_t next = name.find('.', dot + 1);
    c = c->FindComponent(name.substr(dot + 1, next == std::string_view::npos ? std::string_view::npos : next - dot - 1));
    dot = next;
  }
  return c;
}

void TTextReader::ResolveFixups() {
  // Moved into a local first, so Forget erasing from FFixups during a setter does not disturb this
  // loop.
  std::vector<TFixup> fixups = std::move(FFixups);
  for (const TFixup& f : fixups) {
    if (f.Prop->Kind() == TTypeKind::tkMethod) {
      // Methods are looked up in the root's class, must match the event's signature, and are bound
      // to the root.
      const TPublishedMethod* method = FindPublishedMethod(FRoot->ClassType(), f.Name);
      if (!method) Fail(f.Line, "Method " + f.Name + " not found in " + FRoot->ClassName());
      if (method->Signature != f.Prop->PropType->Signature)
        Fail(f.Line, "Method " + f.Name + " does not match the event " + f.Prop->Name);
      AtLine(f.Line, "Error reading " + f.Prop->Name + ": ",
             [&] { SetMethodProp(f.Instance, f.Prop, method->Bind(FRoot)); });
    } else {
      TComponent* c = FindReference(f.Name);
      if (!c) Fail(f.Line, "Component " + f.Name + " not found (" + f.Prop->Name + ")");
      AtLine(f.Line, "Error reading " + f.Prop->Name + ": ", [&] { SetObjectProp(f.Instance, f.Prop, c); });
    }
  }
}

TComponent* TextToComponent(std::string_view text, TComponent* root, std::vector<TReadWarning>* warnings) {
  TTextReader reader(text);
  // Runs on every exit, so warnings gathered before an error still reach the caller.
  TScopeExit keepWarnings([&] {
    if (warnings) *warnings = reader.Warnings();
  });
  return reader.ReadRootComponent(root);
}

}  // namespace kv
