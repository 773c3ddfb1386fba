#pragma once
// Number rules shared by the whole system: rounding, scaling and float text.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// Rounds to the nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t Round(long double value);

// a * b / c with a 64-bit product, rounded to nearest with halves away from zero.
// Gives -1 when c is 0 or the result does not fit, as the platform's MulDiv does.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// General format with up to 15 significant digits and "." whatever the locale:
// 2970, 0.1, 1E20, 1E-5, -1.5E-7. Scientific form when the exponent passes 15 or
// the value is below 1E-4.
std::string FloatToStr(long double value);

// Reads a float written with "." (optional sign, digits, fraction, exponent).
// Surrounding blanks are ignored; anything else raises EConvertError naming the text.
long double StrToFloat(std::string_view text);
bool TryStrToFloat(std::string_view text, long double& value);

// Reads a decimal (or "$" hexadecimal) 32-bit integer; raises EConvertError otherwise.
int32_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int32_t& value);

}  // namespace kv
