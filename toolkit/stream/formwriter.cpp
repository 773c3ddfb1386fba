/*
 * Writes the text form into a caller's string. WriteObject walks a TFormObject tree, writing each
 * object as its header, its property lines one level deeper, its children, then "end" at its own
 * level. WriteValue picks the layout by value kind and recurses for lists and collections, taking
 * the property's level so nested lines indent beneath it; strings and binary data break onto lines
 * one level deeper still.
 */
#include "toolkit/stream/formwriter.h"

namespace kv {

namespace {
constexpr size_t LineLength = 64;      // characters of a string per line
constexpr size_t BytesPerLine = 32;    // bytes of binary data per line
}  // namespace

// Level 3 gives six blanks.
void TFormTextWriter::Indent(int level) { FOut.append(static_cast<size_t>(level) * 2, ' '); }

void TFormTextWriter::NewLine(int level) {
  FOut += "\r\n";
  Indent(level);
}

void TFormTextWriter::WriteHeader(TFormObjectKind kind, std::string_view name, std::string_view className,
                                  std::string_view childPos, int level) {
  Indent(level);
  FOut += kind == TFormObjectKind::Inherited ? "inherited " : kind == TFormObjectKind::Inline ? "inline " : "object ";
  if (!name.empty()) {
    FOut += name;
    FOut += ": ";
  }
  FOut += className;
  if (!childPos.empty()) {
    FOut += " [";
    FOut += childPos;
    FOut += ']';
  }
  FOut += "\r\n";
}

void TFormTextWriter::WriteEnd(int level) {
  Indent(level);
  FOut += "end\r\n";
}

void TFormTextWriter::WriteProperty(std::string_view path, const TFormValue& value, int level) {
  Indent(level);
  FOut += path;
  FOut += " = ";
  WriteValue(value, level);
  FOut += "\r\n";
}

// Numbers and identifiers go out in the spelling the parser kept, so "$FF8844" stays hexadecimal
// when read and written again.
void TFormTextWriter::WriteValue(const TFormValue& value, int level) {
  switch (value.Kind) {
    case TFormValueKind::Integer:
    case TFormValueKind::Float:
    case TFormValueKind::Ident:
      FOut += value.Text;
      break;
    case TFormValueKind::String:
      WriteString(value.Chars, level + 1);
      break;
    case TFormValueKind::Set:
      FOut += '[';
      for (size_t i = 0; i < value.Elements.size(); ++i) {
        if (i > 0) FOut += ", ";
        FOut += value.Elements[i];
      }
      FOut += ']';
      break;
    // Each item goes on its own line one level deeper; ')' follows the last item directly, and an
    // empty list is "()".
    case TFormValueKind::List:
      FOut += '(';
      for (const TFormValue& item : value.Items) {
        NewLine(level + 1);
        WriteValue(item, level + 1);
      }
      FOut += ')';
      break;
    // Each item is "item" with an optional "[n]", its properties two levels deeper, and "end" back
    // at item level; '>' follows the last "end", and an empty collection is "<>".
    case TFormValueKind::Collection:
      FOut += '<';
      for (const TFormItem& item : value.CollectionItems) {
        NewLine(level + 1);
        FOut += "item";
        if (!item.Index.empty()) {
          FOut += " [";
          FOut += item.Index;
          FOut += ']';
        }
        FOut += "\r\n";
        for (const TFormProperty& prop : item.Properties) WriteProperty(prop.Path, prop.Value, level + 2);
        Indent(level + 1);
        FOut += "end";
      }
      FOut += '>';
      break;
    case TFormValueKind::Binary:
      WriteBinary(value.Text, level + 1);
      break;
  }
}

// Printable ASCII goes in quoted runs, every other character and the quote as
// "#code"; after each 64 characters " +" continues the string on a new line.
void TFormTextWriter::WriteString(const std::u32string& chars, int level) {
  size_t length = chars.size();
  if (length == 0) {
    FOut += "''";
    return;
  }
  // A string longer than one line starts on its own line beneath the property.
  if (length > LineLength) NewLine(level);
  size_t i = 0, lineStart = 0;
  // The quote and any character outside 32..127 are written as #code.
  auto printable = [](char32_t c) { return c >= U' ' && c != U'\'' && c <= 127; };
  while (i < length) {
    bool lineBreak = false;
    if (printable(chars[i])) {
      FOut += '\'';
      do {
        FOut += static_cast<char>(chars[i]);
        ++i;
      } while (i < length && printable(chars[i]) && i - lineStart < LineLength);
      FOut += '\'';
    } else {
      FOut += '#';
      FOut += std::to_string(static_cast<uint32_t>(chars[i]));
      ++i;
    }
    // A #code counts as one character toward the 64. E.g. 100 printable characters: a line break,
    // a run of 64, " +", a new line, then a run of 36; no " +" follows the last piece because i
    // has reached length.
    if (i - lineStart >= LineLength) lineBreak = true;
    if (lineBreak && i < length) {
      FOut += " +";
      NewLine(level);
      lineStart = i;
    }
  }
}

void TFormTextWriter::WriteBinary(const std::string& hex, int level) {
  FOut += '{';
  // Data of 32 bytes or more puts every 64-digit chunk on its own line; shorter data stays on the
  // property line, and empty data is "{}".
  bool multiLine = hex.size() >= BytesPerLine * 2;
  for (size_t pos = 0; pos < hex.size(); pos += BytesPerLine * 2) {
    if (multiLine) NewLine(level);
    // append clamps the count, so the last chunk may be shorter.
    FOut.append(hex, pos, BytesPerLine * 2);
  }
  FOut += '}';
}

namespace {
void WriteObject(TFormTextWriter& writer, const TFormObject& obj, int level) {
  writer.WriteHeader(obj.Kind, obj.Name, obj.ClassName, obj.ChildPos, level);
  for (const TFormProperty& prop : obj.Properties) writer.WriteProperty(prop.Path, prop.Value, level + 1);
  for (const auto& child : obj.Children) WriteObject(writer, *child, level + 1);
  writer.WriteEnd(level);
}
}  // namespace

std::string WriteFormDocument(const TFormObject& root) {
  std::string out;
  TFormTextWriter writer(out);
  WriteObject(writer, root, 0);
  return out;
}

}  // namespace kv
