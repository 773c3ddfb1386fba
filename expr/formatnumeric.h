#pragma once
// Number formatting by mask, as FORMATNUMERIC and number displays use it.
//
// Mask characters: "0" a digit shown also when zero, "#" a digit shown only when
// significant, "." the decimal separator's place, "," thousands separators on,
// "E+00" / "e-0" an exponent with as many digits as zeros ("+" always signs it,
// "-" only when negative), text in single or double quotes copied unchanged, and
// ";" starts the next section: up to three for positive, negative and zero values.
// An empty negative or zero section falls back to the first; the minus sign is
// written only by the first section. Halves round away from zero. The output
// uses the format settings' decimal and thousands separators.
#include <string>
#include <string_view>

namespace kv {

std::string FormatNumeric(std::string_view mask, double value);

}  // namespace kv
