/*
 * Implements the shared number rules without regard to locale: rounding half to even, a 64-bit
 * MulDiv, and float and integer text conversion. FloatToStr formats through printf's scientific
 * form and rebuilds the text from its digits and exponent. The parsers trim blanks and take the
 * sign themselves, then require from_chars to consume the whole remaining text.
 */
#include "toolkit/core/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "toolkit/core/exceptions.h"

namespace kv {

// Example: 2.5 has floor 2 and diff 0.5, and 2 is even, so the result is 2. -2.5 has floor -3 and
// diff 0.5, and -3 is odd, so the result is -2.
int64_t Round(long double value) {
  long double floorValue = std::floor(value);
  long double diff = value - floorValue;
  int64_t result = static_cast<int64_t>(floorValue);
  if (diff > 0.5L) return result + 1;
  if (diff < 0.5L) return result;
  return (result % 2 == 0) ? result : result + 1;
}

// Half the divisor is added to the magnitude before dividing, so halves round away from zero.
// Example: 5*1/2 gives (5+1)/2 = 3, and -5*1/2 gives -3.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t product = static_cast<int64_t>(a) * b;
  int64_t absProduct = product < 0 ? -product : product;
  int64_t absDivisor = c < 0 ? -static_cast<int64_t>(c) : c;
  int64_t quotient = (absProduct + absDivisor / 2) / absDivisor;
  if ((product < 0) != (c < 0)) quotient = -quotient;
  // Two 32-bit values always multiply within 64 bits, so only the quotient needs this range check.
  if (quotient > std::numeric_limits<int32_t>::max() || quotient < std::numeric_limits<int32_t>::min())
    return -1;
  return static_cast<int32_t>(quotient);
}

std::string FloatToStr(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  // d.dddddddddddddde+X: 15 significant digits, correctly rounded from the binary value.
  char buffer[64];
  // One digit before the point and 14 after it gives 15 significant digits.
  std::snprintf(buffer, sizeof buffer, "%.14Le", value);
  std::string text(buffer);
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t ePos = text.find('e');
  // Example: 2970 prints as 2.97000000000000e+03, so exponent is 4 and digits trim to "297".
  // Because 4 >= 3, the output is "297" followed by one zero, "2970".
  int exponent = std::atoi(text.c_str() + ePos + 1) + 1;  // position of the decimal point
  std::string digits;
  for (size_t i = 0; i < ePos; ++i)
    if (text[i] != '.') digits += text[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Example: 1E20 gives exponent 21, which exceeds 15, so it prints "1E20". 1E-5 gives exponent
  // -4, which is below -3, so it prints "1E-5". 0.0001 has exponent -3, so it takes the "0.0001"
  // branch instead.
  if (exponent > 15 || exponent < -3) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent - 1);
  } else if (exponent <= 0) {
    out += "0." + std::string(static_cast<size_t>(-exponent), '0') + digits;
  } else if (static_cast<size_t>(exponent) >= digits.size()) {
    out += digits + std::string(exponent - digits.size(), '0');
  } else {
    // Example: 1.5 has exponent 1 and digits "15", which gives "1.5".
    out += digits.substr(0, exponent) + "." + digits.substr(exponent);
  }
  return out;
}

namespace {
// Only spaces and tabs count as blanks here.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

bool TryStrToFloat(std::string_view text, long double& value) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Only digits, one ".", and an exponent: no hexadecimal, INF or NAN forms.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return false;
  long double parsed = 0;
  // Any trailing character left unparsed fails the whole conversion.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = negative ? -parsed : parsed;
  return true;
}

long double StrToFloat(std::string_view text) {
  long double value = 0;
  if (!TryStrToFloat(text, value))
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  return value;
}

bool TryStrToInt(std::string_view text, int32_t& value) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // Both "$" and "0x" mark hexadecimal; "0x" is recognised only when at least one character
  // follows it.
  if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  int64_t parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, base);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (negative) parsed = -parsed;
  // Hexadecimal text may spell a negative 32-bit value ($FFFFFFFF is -1).
  if (base == 16 && parsed > std::numeric_limits<int32_t>::max() && parsed <= 0xFFFFFFFFLL)
    parsed = static_cast<int32_t>(static_cast<uint32_t>(parsed));
  if (parsed > std::numeric_limits<int32_t>::max() || parsed < std::numeric_limits<int32_t>::min()) return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

}  // namespace kv
