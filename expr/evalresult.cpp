/*
 * Factory functions build an EvalResult with Kind set and only the matching member filled.
 * EvalResultText turns any result into display text.
 */
#include "expr/evalresult.h"

#include "expr/exprtext.h"
#include "toolkit/core/numbers.h"

namespace kv {

// Other members keep their defaults, so Kind alone decides which value is read.
EvalResult EvalResult::Integer(int32_t value) {
  EvalResult r;
  r.Kind = TEvalResultKind::rkInteger;
  r.IntValue = value;
  return r;
}

EvalResult EvalResult::Float(double value) {
  EvalResult r;
  r.Kind = TEvalResultKind::rkFloat;
  r.FloatValue = value;
  return r;
}

EvalResult EvalResult::String(std::string value) {
  EvalResult r;
  r.Kind = TEvalResultKind::rkString;
  // A text of at most MaxStrChars bytes cannot hold more characters: skip the count.
  if (value.size() > MaxStrChars && CharCount(value) > MaxStrChars) value = CharCopy(value, 0, MaxStrChars);
  // A 300-character text arrives here as its first 255 characters, cut by CharCopy at a character
  // boundary.
  r.StrValue = std::move(value);
  return r;
}

EvalResult EvalResult::Boolean(bool value) {
  EvalResult r;
  r.Kind = TEvalResultKind::rkBoolean;
  r.BoolValue = value;
  return r;
}

std::string EvalResultText(const EvalResult& result) {
  switch (result.Kind) {
    case TEvalResultKind::rkInteger: return std::to_string(result.IntValue);
    case TEvalResultKind::rkFloat: return FloatToStr(result.FloatValue);
    case TEvalResultKind::rkString: return result.StrValue;
    case TEvalResultKind::rkBoolean: return result.BoolValue ? "True" : "False";
    // rkError, and any value outside the enum, gives "ERROR".
    default: return "ERROR";
  }
}

}  // namespace kv
