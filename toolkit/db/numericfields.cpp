/*
 * Implements the number fields' readers. Each reader returns "", 0 or false for a null value
 * before it touches the cache. Integer fields read the cache's integer, float and currency fields
 * its double, and decimal fields its text, which is converted on demand. Reading a float or
 * decimal as a 64-bit integer rounds it and raises EConvertError with the value when no 64-bit
 * integer can hold it.
 */
#include "toolkit/db/numericfields.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/formatsettings.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/textutils.h"

namespace kv {

KV_IMPLEMENT_CLASS(TIntegerField)
void TIntegerField::RegisterMembers(TClassBuilder<TIntegerField>&) {}
KV_IMPLEMENT_CLASS(TSmallintField)
void TSmallintField::RegisterMembers(TClassBuilder<TSmallintField>&) {}
KV_IMPLEMENT_CLASS(TWordField)
void TWordField::RegisterMembers(TClassBuilder<TWordField>&) {}
KV_IMPLEMENT_CLASS(TFloatField)
void TFloatField::RegisterMembers(TClassBuilder<TFloatField>&) {}
KV_IMPLEMENT_CLASS(TCurrencyField)
void TCurrencyField::RegisterMembers(TClassBuilder<TCurrencyField>&) {}
KV_IMPLEMENT_CLASS(TBCDField)
void TBCDField::RegisterMembers(TClassBuilder<TBCDField>&) {}

std::string TIntegerField::AsString() const { return IsNull() ? std::string() : IntToStr(RawInt()); }
int64_t TIntegerField::AsLargeInt() const { return IsNull() ? 0 : RawInt(); }
double TIntegerField::AsFloat() const { return IsNull() ? 0 : static_cast<double>(RawInt()); }
bool TIntegerField::AsBoolean() const { return !IsNull() && RawInt() != 0; }

namespace {
// Rounds to the nearest integer; a value beyond 64 bits (or not a number) has none.
bool FloatToLargeInt(double v, int64_t& out) {
  // 9.2233720368547758e18 is 2^63. The upper test uses >= because 2^63 does not fit in int64_t,
  // while -2^63 does.
  if (!std::isfinite(v) || v >= 9.2233720368547758e18 || v < -9.2233720368547758e18) return false;
  out = Round(v);
  return true;
}
}  // namespace

std::string TFloatField::AsString() const { return IsNull() ? std::string() : FloatToStr(RawFloat()); }
double TFloatField::AsFloat() const { return IsNull() ? 0 : RawFloat(); }
bool TFloatField::AsBoolean() const { return !IsNull() && RawFloat() != 0; }
int64_t TFloatField::AsLargeInt() const {
  if (IsNull()) return 0;
  int64_t v;
  if (!FloatToLargeInt(RawFloat(), v)) ValueError(AsString(), "integer");
  return v;
}

// Formats to two decimals and then swaps only the '.' for the locale's separator; for example,
// 12.5 becomes "12.50", or "12,50" with a comma separator.
std::string TCurrencyField::DisplayText() const {
  if (IsNull()) return {};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", RawFloat());
  std::string text = buffer;
  for (char& c : text)
    if (c == '.') c = FormatSettings().DecimalSeparator;
  return text;
}

std::string TBCDField::AsString() const { return IsNull() ? std::string() : std::string(RawBytes()); }
// Parses the stored text on each call. Text that does not parse raises with that text, and a valid
// value with more digits than a double holds is rounded.
double TBCDField::AsFloat() const {
  if (IsNull()) return 0;
  long double v;
  std::string text = AsString();
  if (!TryStrToFloat(text, v)) ValueError(text, "decimal");
  return static_cast<double>(v);
}
// Goes through AsFloat, so unparsable text raises here as well.
bool TBCDField::AsBoolean() const { return !IsNull() && AsFloat() != 0; }
int64_t TBCDField::AsLargeInt() const {
  if (IsNull()) return 0;
  int64_t v;
  if (!FloatToLargeInt(AsFloat(), v)) ValueError(AsString(), "integer");
  return v;
}

}  // namespace kv
