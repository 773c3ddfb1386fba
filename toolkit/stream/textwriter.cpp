/*
 * Writes a component tree into the text form, appending through FLayout to the caller's string.
 * WriteRootComponent fixes the decimal separator and records the root, then WriteComponent writes
 * a header, hands the component to its own WriteState with this writer, and closes the block.
 * WriteData writes an instance's properties and then its children. Nested objects are flattened
 * into dotted property paths, and collection items are gathered through FItemSink into one
 * collection value. A defined property's Write* calls collect into FDefinedValues, or into the
 * open list on FListStack, until DefineProperty emits the single value they built.
 */
#include "toolkit/stream/textwriter.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/collection.h"
#include "toolkit/core/component.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/formatsettings.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/typinfo.h"

namespace kv {

namespace {
TFormValue Scalar(TFormValueKind kind, std::string text) {
  TFormValue v;
  v.Kind = kind;
  v.Text = std::move(text);
  return v;
}
// Strings keep their characters in Chars, converted from UTF-8, not in Text.
TFormValue StringValue(const std::string& text) {
  TFormValue v;
  v.Kind = TFormValueKind::String;
  v.Chars = Utf8ToChars(text);
  return v;
}
}  // namespace

TTextWriter::TTextWriter(std::string& out) : FLayout(out) {}

void TTextWriter::WriteRootComponent(TComponent* root) {
  // The guard holds '.' as the separator for the whole write, so floats from FloatToStr keep one
  // spelling whatever the format settings are.
  TDecimalSeparatorGuard guard('.');
  // FRoot is passed to GetChildren, while FLookupRoot decides how references and event bindings
  // are named.
  FRoot = FLookupRoot = root;
  WriteComponent(root);
}

void TTextWriter::WriteComponent(TComponent* component) {
  // csWriting stays set while WriteState runs and is cleared by the scope exit, even if writing
  // throws.
  component->IncludeState(TComponentStateItem::csWriting);
  TScopeExit written([component] { component->ExcludeState(TComponentStateItem::csWriting); });
  FLayout.WriteHeader(TFormObjectKind::Object, component->Name(), component->ClassName(), {}, FLevel);
  // Properties and children indent one level deeper than the header, and the end is written at the
  // header's level.
  ++FLevel;
  component->WriteState(this);
  --FLevel;
  FLayout.WriteEnd(FLevel);
}

void TTextWriter::WriteData(TComponent* instance) {
  WriteProperties(instance, "");
  // Children follow all of this instance's properties, including the defined ones.
  instance->GetChildren([this](TComponent* child) { WriteComponent(child); }, FRoot);
}

void TTextWriter::WriteProperties(TPersistent* instance, const std::string& prefix) {
  // Sub-objects that lead back to their holder would otherwise never end.
  if (std::count(prefix.begin(), prefix.end(), '.') > 32)
    throw EWriteError("Property path " + prefix + "... nested too deeply");
  for (const TPropInfo* prop : instance->ClassType()->Properties()) WriteProperty(instance, prop, prefix);
  // DefineProperty prefixes names with FPrefix, so it is set for this instance and restored for
  // the enclosing object afterwards.
  std::string saved = std::move(FPrefix);
  FPrefix = prefix;
  instance->DefineProperties(this);
  FPrefix = std::move(saved);
}

void TTextWriter::WriteProperty(TPersistent* instance, const TPropInfo* prop, const std::string& prefix) {
  // A property that is not stored is skipped whatever its kind, sub-objects included.
  if (!prop->IsStored(instance)) return;
  TTypeKind kind = prop->Kind();
  std::string path = prefix + prop->Name;
  if (kind == TTypeKind::tkClass) {
    TObject* object = GetObjectProp(instance, prop);
    if (auto* collection = dynamic_cast<TCollection*>(object)) {
      TFormValue value;
      value.Kind = TFormValueKind::Collection;
      // Each item's properties land in its own list with an empty prefix. The outer sink is
      // restored so that a collection inside an item goes back into the enclosing item.
      auto* savedSink = FItemSink;
      for (int i = 0; i < collection->Count(); ++i) {
        TFormItem& item = value.CollectionItems.emplace_back();
        FItemSink = &item.Properties;
        WriteProperties(collection->Items(i), "");
      }
      FItemSink = savedSink;
      Emit(path, std::move(value));
    } else if (auto* persistent = dynamic_cast<TPersistent*>(object)) {
      // Other sub-objects are flattened, e.g. Size of Font is written as "Font.Size".
      WriteProperties(persistent, path + ".");
    }
    return;
  }
  if (kind == TTypeKind::tkComponent) {
    auto* component = dynamic_cast<TComponent*>(GetObjectProp(instance, prop));
    if (!component) return;
    // A sub-component of this object is written in place, like a class property.
    if (component->ComponentStyle().Contains(TComponentStyleItem::csSubComponent) &&
        component->Owner() == instance) {
      WriteProperties(component, path + ".");
      return;
    }
    // Writability is checked only after the sub-component case, so a read-only sub-component is
    // still written in place; only references need a setter.
    if (!prop->IsWritable()) return;
    std::string name = ReferenceName(component);
    if (!name.empty()) Emit(path, Scalar(TFormValueKind::Ident, std::move(name)));
    return;
  }
  // Everything past this point writes only values that differ from the property's default.
  if (!prop->IsWritable() || IsDefaultPropValue(instance, prop)) return;
  switch (kind) {
    case TTypeKind::tkInteger: {
      int64_t v = GetOrdProp(instance, prop);
      std::string ident;
      // When IntToIdent gives a name for the value, the name is written; otherwise the decimal
      // number is.
      if (IntToIdent(prop->PropType, v, ident))
        Emit(path, Scalar(TFormValueKind::Ident, std::move(ident)));
      else
        Emit(path, Scalar(TFormValueKind::Integer, std::to_string(v)));
      break;
    }
    case TTypeKind::tkEnumeration:
      Emit(path, Scalar(TFormValueKind::Ident, GetEnumName(prop->PropType, GetOrdProp(instance, prop))));
      break;
    case TTypeKind::tkSet: {
      TFormValue v;
      v.Kind = TFormValueKind::Set;
      auto bits = static_cast<uint64_t>(GetOrdProp(instance, prop));
      const TTypeInfo* element = prop->PropType->CompType;
      // Bit i stands for EnumNames[i], e.g. bits 0b101 with names a, b, c write a and c. Bits
      // beyond the names or beyond 64 are dropped.
      for (size_t i = 0; element && i < element->EnumNames.size() && i < 64; ++i)
        if (bits & (uint64_t(1) << i)) v.Elements.push_back(element->EnumNames[i]);
      Emit(path, std::move(v));
      break;
    }
    case TTypeKind::tkFloat: {
      long double v = GetFloatProp(instance, prop);
      // The grammar has no spelling for these: refuse rather than write a file
      // that cannot be read back.
      if (!std::isfinite(v)) throw EWriteError("Property " + path + " holds no finite number (" + FloatToStr(v) + ")");
      Emit(path, Scalar(TFormValueKind::Float, FloatToStr(v)));
      break;
    }
    case TTypeKind::tkString:
      Emit(path, StringValue(GetStrProp(instance, prop)));
      break;
    case TTypeKind::tkMethod: {
      // Only events bound to a published method of the root can be named.
      TMethod method = GetMethodProp(instance, prop);
      // A handler whose Data is any object but the root writes nothing.
      if (!FLookupRoot || method.Data != FLookupRoot) break;
      std::string name = MethodName(FLookupRoot->ClassType(), method);
      if (!name.empty()) Emit(path, Scalar(TFormValueKind::Ident, std::move(name)));
      break;
    }
    case TTypeKind::tkClass:
    case TTypeKind::tkComponent:
      break;
  }
}

std::string TTextWriter::ReferenceName(const TComponent* component) const {
  if (component == FLookupRoot) return component->Name();
  // Components owned below the root are named by their path from it; those of
  // another root ("Form2.Query1") by that root's name first.
  std::string path;
  // Walks up the owners until the root. For Query1 owned by Form2 with no owner, the loop gives
  // "Form2.Query1"; owned by the root, it gives "Query1". An unnamed owner above ends the path at
  // what was built.
  for (const TComponent* c = component; c && c != FLookupRoot; c = c->Owner()) {
    if (c->Name().empty()) {
      if (c == component) return "";
      break;
    }
    path = path.empty() ? c->Name() : c->Name() + "." + path;
  }
  return path;
}

void TTextWriter::Emit(const std::string& path, TFormValue&& value) {
  // While a collection item is written, properties go into its list instead of the layout.
  if (FItemSink) {
    TFormProperty& prop = FItemSink->emplace_back();
    prop.Path = path;
    prop.Value = std::move(value);
  } else {
    FLayout.WriteProperty(path, value, FLevel);
  }
}

void TTextWriter::DefineProperty(const std::string& name, TReaderProc, TWriterProc writeData, bool hasData) {
  if (!hasData || !writeData) return;
  FDefinedValues.clear();
  FListStack.clear();
  writeData(this);
  // A list left open, or any count of top-level values but one (e.g. two WriteInteger calls),
  // throws.
  if (!FListStack.empty()) throw EWriteError("Property " + FPrefix + name + ": list not ended");
  if (FDefinedValues.size() != 1)
    throw EWriteError("Property " + FPrefix + name + " must write exactly one value");
  TFormValue value = std::move(FDefinedValues.front());
  FDefinedValues.clear();
  Emit(FPrefix + name, std::move(value));
}

void TTextWriter::DefineBinaryProperty(const std::string& name, TBinaryReadProc, TBinaryWriteProc writeData,
                                       bool hasData) {
  if (!hasData || !writeData) return;
  // Binary data is written as a hex string of the bytes writeData returns.
  Emit(FPrefix + name, Scalar(TFormValueKind::Binary, BytesToHex(writeData())));
}

void TTextWriter::AddValue(TFormValue&& value) {
  // Values join the innermost open list, or are top-level when no list is open.
  if (!FListStack.empty())
    FListStack.back().Items.push_back(std::move(value));
  else
    FDefinedValues.push_back(std::move(value));
}

void TTextWriter::WriteInteger(int64_t value) { AddValue(Scalar(TFormValueKind::Integer, std::to_string(value))); }
void TTextWriter::WriteFloat(long double value) {
  if (!std::isfinite(value)) throw EWriteError("Cannot write " + FloatToStr(value) + ": no finite number");
  AddValue(Scalar(TFormValueKind::Float, FloatToStr(value)));
}
void TTextWriter::WriteString(const std::string& value) { AddValue(StringValue(value)); }
void TTextWriter::WriteBoolean(bool value) { AddValue(Scalar(TFormValueKind::Ident, value ? "True" : "False")); }
void TTextWriter::WriteIdent(const std::string& ident) { AddValue(Scalar(TFormValueKind::Ident, ident)); }

void TTextWriter::WriteListBegin() {
  TFormValue list;
  list.Kind = TFormValueKind::List;
  FListStack.push_back(std::move(list));
}

void TTextWriter::WriteListEnd() {
  if (FListStack.empty()) throw EWriteError("List end without list begin");
  TFormValue list = std::move(FListStack.back());
  FListStack.pop_back();
  // A closed list becomes one value of its enclosing list or of the top level, so lists can nest.
  AddValue(std::move(list));
}

std::string ComponentToText(TComponent* root) {
  std::string out;
  TTextWriter writer(out);
  writer.WriteRootComponent(root);
  return out;
}

}  // namespace kv
