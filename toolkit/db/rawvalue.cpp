/*
 * Converts values from a driver into the record cache's three storage forms (integer, float or
 * length-prefixed bytes) chosen by the column's field type, and formats raw values as text for
 * messages. StoreRawValue accepts the raw kinds that convert without loss or guesswork. For any
 * other kind it returns false and sets nothing, so the column keeps the null state it had. Text is
 * parsed by the helpers in the unnamed namespace, and date columns take only date-time values or
 * ISO text.
 */
#include "toolkit/db/rawvalue.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "toolkit/core/numbers.h"
#include "toolkit/core/textutils.h"
#include "toolkit/db/field.h"
#include "toolkit/db/recordcache.h"

namespace kv {

std::string TRawValue::ToString() const {
  switch (Kind) {
    case rkNull: return "NULL";
    case rkInt: return IntToStr(Int);
    case rkFloat: return FloatToStr(Float);
    // Copies the text out of the driver's buffer.
    case rkText: return std::string(Bytes);
    case rkBlob: return "(" + std::to_string(Bytes.size()) + " bytes)";
    case rkDateTime: return FormatDateTime("yyyy-mm-dd hh:nn:ss", DateTime);
  }
  // Reached only for a Kind outside the enumerators.
  return {};
}

namespace {
// Strips only spaces, not tabs or line breaks.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool TextToInt(std::string_view text, TFieldType type, int64_t& out) {
  text = Trimmed(text);
  if (type == TFieldType::ftBoolean) {
    // Boolean text accepts "true", "t", "false" and "f" in any case, then falls through, so "1"
    // and "0" also parse as numbers.
    for (const char* t : {"true", "t"})
      if (SameText(text, t)) return out = 1, true;
    for (const char* f : {"false", "f"})
      if (SameText(text, f)) return out = 0, true;
  }
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be consumed, so "12x", "" and out-of-range numbers all fail.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool TextToFloat(std::string_view text, TFieldType type, double& out) {
  std::string digits;
  if (type == TFieldType::ftCurrency) {  // PostgreSQL's money text: "$1,234.50", "-$3.00"
    for (char c : text)
      if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
    text = digits;
  }
  long double v;
  if (!TryStrToFloat(text, v)) return false;
  out = static_cast<double>(v);
  return true;
}

bool IsDateType(TFieldType type) {
  return type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime;
}
}  // namespace

bool StoreRawValue(TRecordCache& cache, int column, TFieldType type, int scale, const TRawValue& value) {
  // The bit AppendRow set already marks the column null.
  if (value.Kind == TRawValue::rkNull) return true;  // rows start all null
  switch (StorageOf(type)) {
    case TStorage::stInt: {
      int64_t n;
      if (value.Kind == TRawValue::rkInt) {
        n = value.Int;
      } else if (value.Kind == TRawValue::rkFloat) {
        // 2.0 stores 2 but 2.5 is refused; the magnitude bound keeps the cast inside the int64
        // range.
        if (value.Float != std::floor(value.Float) || std::fabs(value.Float) > 9.0e18) return false;
        n = static_cast<int64_t>(value.Float);
      } else if (value.Kind == TRawValue::rkText) {
        if (!TextToInt(value.Bytes, type, n)) return false;
      } else {
        // Blob and date-time values are refused for integer columns.
        return false;
      }
      cache.SetInt(column, n);
      return true;
    }
    case TStorage::stFloat: {
      double d;
      if (IsDateType(type)) {
        // A number in a date column has no agreed meaning (Julian day? Unix time?).
        if (value.Kind == TRawValue::rkDateTime) d = value.DateTime;
        else if (value.Kind != TRawValue::rkText || !TryIsoToDateTime(Trimmed(value.Bytes), d)) return false;
      } else if (value.Kind == TRawValue::rkInt) {
        d = static_cast<double>(value.Int);
      } else if (value.Kind == TRawValue::rkFloat) {
        d = value.Float;
      } else if (value.Kind == TRawValue::rkText) {
        if (!TextToFloat(value.Bytes, type, d)) return false;
      } else {
        return false;
      }
      cache.SetFloat(column, d);
      return true;
    }
    case TStorage::stBytes: {
      if (value.Kind == TRawValue::rkText || value.Kind == TRawValue::rkBlob) {
        cache.SetBytes(column, value.Bytes);
      } else if (value.Kind == TRawValue::rkFloat && type == TFieldType::ftBCD && scale > 0) {
        // SQLite keeps decimals as numbers: give them the column's scale again.
        char text[64];
        // A float of 3.5 with scale 2 becomes "3.50".
        int n = std::snprintf(text, sizeof text, "%.*f", scale, value.Float);
        cache.SetBytes(column, std::string_view(text, static_cast<size_t>(n)));
      } else if (value.Kind == TRawValue::rkInt && type == TFieldType::ftBCD && scale > 0) {
        // The integer 7 with scale 2 becomes "7.00".
        cache.SetBytes(column, IntToStr(value.Int) + "." + std::string(static_cast<size_t>(scale), '0'));
      } else {
        // Other kinds are kept as their ToString text, so a date-time arrives as "yyyy-mm-dd
        // hh:nn:ss".
        cache.SetBytes(column, value.ToString());
      }
      return true;
    }
  }
  return false;
}

}  // namespace kv
