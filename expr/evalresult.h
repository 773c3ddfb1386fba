#pragma once
// The value of an expression: a kind and the value that belongs to it.
#include <cstdint>
#include <string>

namespace kv {

enum class TEvalResultKind : uint8_t { rkInteger, rkFloat, rkString, rkBoolean, rkError };

// Operators in code order 0 to 11.
enum class EvalOperator : uint8_t {
  opLess, opLessOrEqual, opGreater, opGreaterOrEqual, opEqual, opUnequal,
  opPlus, opMinus, opOr, opMul, opDiv, opAnd
};

// Only the member that belongs to Kind is meaningful.
struct EvalResult {
  TEvalResultKind Kind = TEvalResultKind::rkError;
  int32_t IntValue = 0;
  double FloatValue = 0;
  std::string StrValue;  // at most MaxStrChars characters, see String()
  bool BoolValue = false;

  static constexpr int MaxStrChars = 255;

  static EvalResult Integer(int32_t value);
  static EvalResult Float(double value);
  // Cuts the text to MaxStrChars characters.
  static EvalResult String(std::string value);
  static EvalResult Boolean(bool value);
  static EvalResult Error() { return EvalResult(); }

  bool IsError() const { return Kind == TEvalResultKind::rkError; }
  bool IsNumber() const { return Kind == TEvalResultKind::rkInteger || Kind == TEvalResultKind::rkFloat; }
  // The numeric value of an rkInteger or rkFloat result.
  double AsDouble() const { return Kind == TEvalResultKind::rkInteger ? IntValue : FloatValue; }
};

// The result as text: integers in decimal, floats in general format with up to
// 15 digits, strings as they are, booleans "True" or "False", errors "ERROR".
std::string EvalResultText(const EvalResult& result);

// Holds one result on the heap, as function elements keep their arguments.
class TQREvResultClass {
public:
  EvalResult Value;
};

}  // namespace kv
