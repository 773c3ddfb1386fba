#pragma once
// Lays out the text form: headers, "Path = value" lines, "end", two blanks of
// indentation per level, CR LF line ends, strings cut every 64 characters.
// Both the component writer and the document writer go through it, so the
// layout rules live in one place.
#include <string>
#include <string_view>

#include "toolkit/stream/formvalue.h"

namespace kv {

class TFormTextWriter {
public:
  explicit TFormTextWriter(std::string& out) : FOut(out) {}

  void WriteHeader(TFormObjectKind kind, std::string_view name, std::string_view className,
                   std::string_view childPos, int level);
  void WriteProperty(std::string_view path, const TFormValue& value, int level);
  void WriteEnd(int level);
  // A value at the nesting level of its property line.
  void WriteValue(const TFormValue& value, int level);

private:
  void NewLine(int level);
  void Indent(int level);
  void WriteString(const std::u32string& chars, int level);
  void WriteBinary(const std::string& hex, int level);

  std::string& FOut;
};

// Writes a document in the writer's layout; each value keeps its spelling.
std::string WriteFormDocument(const TFormObject& root);

}  // namespace kv
