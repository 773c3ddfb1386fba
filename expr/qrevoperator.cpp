/*
 * Evaluates the binary operators and negation of a prepared expression. An operator element pulls
 * its two operands from the element list in order and hands them to ApplyOperator. ApplyOperator
 * rejects errors, widens a mixed integer and float pair to float, and otherwise dispatches on the
 * shared kind to a per-kind table. Arithmetic and comparison operators go through the tables, with
 * comparisons reduced to a -1/0/1 order first.
 */
#include "expr/qrevoperator.h"

namespace kv {

namespace {
using enum TEvalResultKind;
using enum EvalOperator;

// 32-bit arithmetic that wraps on overflow instead of being undefined.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// Turns an order into the boolean for a comparison operator; an arithmetic or logical operator
// reaching here yields rkError.
EvalResult Compare(EvalOperator op, int order) {
  switch (op) {
    case opLess: return EvalResult::Boolean(order < 0);
    case opLessOrEqual: return EvalResult::Boolean(order <= 0);
    case opGreater: return EvalResult::Boolean(order > 0);
    case opGreaterOrEqual: return EvalResult::Boolean(order >= 0);
    case opEqual: return EvalResult::Boolean(order == 0);
    case opUnequal: return EvalResult::Boolean(order != 0);
    default: return EvalResult::Error();
  }
}

// Uses only operator<, so any type with a strict ordering can be compared.
template <typename T>
int Order(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

EvalResult ApplyInteger(EvalOperator op, int32_t a, int32_t b) {
  switch (op) {
    case opPlus: return EvalResult::Integer(Wrap(int64_t(a) + b));
    case opMinus: return EvalResult::Integer(Wrap(int64_t(a) - b));
    case opMul: return EvalResult::Integer(Wrap(int64_t(a) * b));
    // Integer division gives a float, so 7 / 2 gives 3.5 rather than 3; DIV is the integer form.
    case opDiv: return b == 0 ? EvalResult::Error() : EvalResult::Float(double(a) / b);
    // On integers OR and AND work bit by bit: 6 AND 3 gives 2.
    case opOr: return EvalResult::Integer(a | b);
    case opAnd: return EvalResult::Integer(a & b);
    default: return Compare(op, Order(a, b));
  }
}

EvalResult ApplyFloat(EvalOperator op, double a, double b) {
  switch (op) {
    case opPlus: return EvalResult::Float(a + b);
    case opMinus: return EvalResult::Float(a - b);
    case opMul: return EvalResult::Float(a * b);
    case opDiv: return b == 0 ? EvalResult::Error() : EvalResult::Float(a / b);
    // There is no bitwise meaning for floats, so a mixed integer/float AND also ends here as
    // rkError.
    case opOr:
    case opAnd: return EvalResult::Error();
    default: return Compare(op, Order(a, b));
  }
}

EvalResult ApplyString(EvalOperator op, const std::string& a, const std::string& b) {
  switch (op) {
    case opPlus: return EvalResult::String(a + b);
    case opMinus:
    case opMul:
    case opDiv:
    case opOr:
    case opAnd: return EvalResult::Error();
    // std::string compares bytes as unsigned, and a proper prefix first.
    default: return Compare(op, a.compare(b));
  }
}

// Booleans have no order: less or greater comparisons and arithmetic yield rkError.
EvalResult ApplyBoolean(EvalOperator op, bool a, bool b) {
  switch (op) {
    case opEqual: return EvalResult::Boolean(a == b);
    case opUnequal: return EvalResult::Boolean(a != b);
    case opOr: return EvalResult::Boolean(a || b);
    case opAnd: return EvalResult::Boolean(a && b);
    default: return EvalResult::Error();
  }
}
}  // namespace

// An rkError on either side wins over any kind mismatch, so errors carry through whole
// expressions.
EvalResult ApplyOperator(EvalOperator op, const EvalResult& left, const EvalResult& right) {
  if (left.Kind == rkError || right.Kind == rkError) return EvalResult::Error();
  if (left.Kind != right.Kind) {
    // Mixed kinds are allowed only between numbers: 1 + 2.5 gives the float 3.5, while 1 + 'a'
    // gives rkError.
    if (left.IsNumber() && right.IsNumber()) return ApplyFloat(op, left.AsDouble(), right.AsDouble());
    return EvalResult::Error();
  }
  switch (left.Kind) {
    case rkInteger: return ApplyInteger(op, left.IntValue, right.IntValue);
    case rkFloat: return ApplyFloat(op, left.FloatValue, right.FloatValue);
    case rkString: return ApplyString(op, left.StrValue, right.StrValue);
    case rkBoolean: return ApplyBoolean(op, left.BoolValue, right.BoolValue);
    default: return EvalResult::Error();
  }
}

EvalResult TQREvElementOperator::Evaluate(TQRFiFo& list) {
  // The prepared list holds the operator before its operands, so the left operand's elements must
  // be fully consumed before the right one is pulled.
  EvalResult left = EvaluateNext(list);
  EvalResult right = EvaluateNext(list);
  return ApplyOperator(OpCode, left, right);
}

EvalResult TQREvElementNegation::Evaluate(TQRFiFo& list) {
  EvalResult value = EvaluateNext(list);
  switch (value.Kind) {
    // Negating -2147483648 gives 2147483648 in 64 bits, which wraps back to -2147483648.
    case rkInteger: return EvalResult::Integer(Wrap(-int64_t(value.IntValue)));
    case rkFloat: return EvalResult::Float(-value.FloatValue);
    case rkBoolean: return EvalResult::Boolean(!value.BoolValue);
    default: return EvalResult::Error();
  }
}

}  // namespace kv
