/*
 * Converts a text column's raw bytes into integers, floats, Booleans and date-times. A null value
 * gives an empty string, zero or false. Text that does not parse goes to ValueError with the name
 * of the wanted kind.
 */
#include "toolkit/db/stringfield.h"

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/textutils.h"

namespace kv {

KV_IMPLEMENT_CLASS(TStringField)
void TStringField::RegisterMembers(TClassBuilder<TStringField>&) {}

std::string TStringField::AsString() const { return IsNull() ? std::string() : std::string(RawBytes()); }

int64_t TStringField::AsLargeInt() const {
  if (IsNull()) return 0;
  std::string text = AsString();
  size_t pos = 0;
  try {
    // stoll skips leading blanks and throws on text with no digits or out of range, and the catch
    // sends that to ValueError too; after the number only spaces may follow, so "42  " gives 42
    // and "42x" is refused.
    int64_t v = std::stoll(text, &pos);
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos == text.size()) return v;
  } catch (const std::exception&) {
  }
  ValueError(text, "integer");
}

double TStringField::AsFloat() const {
  if (IsNull()) return 0;
  long double v;
  std::string text = AsString();
  if (!TryStrToFloat(text, v)) ValueError(text, "floating point");
  return static_cast<double>(v);
}

bool TStringField::AsBoolean() const {
  if (IsNull()) return false;
  std::string text = AsString();
  // Text is compared with SameText against each word; empty text counts as false, and anything in
  // neither list is refused.
  for (const char* t : {"True", "T", "Yes", "Y", "1"})
    if (SameText(text, t)) return true;
  for (const char* f : {"False", "F", "No", "N", "0", ""})
    if (SameText(text, f)) return false;
  ValueError(text, "Boolean");
}

TDateTime TStringField::AsDateTime() const {
  if (IsNull()) return 0;
  TDateTime v;
  std::string text = AsString();
  if (!TryIsoToDateTime(text, v)) ValueError(text, "date and time");
  return v;
}

}  // namespace kv
