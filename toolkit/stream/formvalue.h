#pragma once
// The text form as a tree without classes: objects with their headers,
// properties with their values, and children. The component reader parses each
// property value into a TFormValue before applying it; the component writer
// builds one before laying it out; tools read and write whole documents.
#include <memory>
#include <string>
#include <vector>

namespace kv {

enum class TFormValueKind { Integer, Float, String, Ident, Set, List, Collection, Binary };

struct TFormProperty;

// One "item ... end" of a collection value.
struct TFormItem {
  int Line = 0;
  std::string Index;  // the spelling of "item [n]", empty when absent
  std::vector<TFormProperty> Properties;
};

struct TFormValue {
  TFormValueKind Kind = TFormValueKind::Integer;
  int Line = 0;
  // Integer and Float: the number as spelled ("-12", "$FF8844", "0.40000000596");
  // Ident: the identifier ("alClient", "True", "nil", "Form1.Button1");
  // Binary: the data as upper-case hexadecimal digits.
  std::string Text;
  std::u32string Chars;                  // String: one entry per character (#code or printable)
  std::vector<std::string> Elements;     // Set
  std::vector<TFormValue> Items;         // List
  std::vector<TFormItem> CollectionItems;  // Collection
};

struct TFormProperty {
  int Line = 0;
  std::string Path;  // "Caption", "Font.Name", "ReportPageItem.Values"
  TFormValue Value;
};

enum class TFormObjectKind { Object, Inherited, Inline };

struct TFormObject {
  int Line = 0;
  TFormObjectKind Kind = TFormObjectKind::Object;
  std::string Name;  // empty for an unnamed object
  std::string ClassName;
  std::string ChildPos;  // the spelling of "[n]" after the class name, empty when absent
  std::vector<TFormProperty> Properties;
  std::vector<std::unique_ptr<TFormObject>> Children;
};

// Characters of a string value to UTF-8: surrogate pairs written as two codes
// are joined; a lone surrogate or a code beyond Unicode becomes U+FFFD.
std::string CharsToUtf8(const std::u32string& chars);
// UTF-8 to one character per code point; a byte that is not valid UTF-8 is
// taken as Windows-1252, so that nothing is dropped.
std::u32string Utf8ToChars(std::string_view text);
// The Unicode character of a Windows-1252 byte.
char32_t Windows1252ToChar(unsigned char byte);
// True when every byte sequence of text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Hexadecimal digits to bytes and back (two upper-case digits per byte).
std::vector<uint8_t> HexToBytes(std::string_view hex);
std::string BytesToHex(const std::vector<uint8_t>& bytes);

}  // namespace kv
