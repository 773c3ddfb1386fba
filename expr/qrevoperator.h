#pragma once
// Operator and negation elements.
#include "expr/qrevelement.h"

namespace kv {

// Pulls its left operand, then its right one, and combines their values.
class TQREvElementOperator : public TQREvElement {
public:
  explicit TQREvElementOperator(EvalOperator opCode) : OpCode(opCode) {}
  EvalResult Evaluate(TQRFiFo& list) override;

  EvalOperator OpCode;
};

// Combines two values by the operator table; rkError when the kinds do not fit.
EvalResult ApplyOperator(EvalOperator op, const EvalResult& left, const EvalResult& right);

// Placed before its operand by "not" and by a leading "-": arithmetic negation
// of a number, logical not of a boolean, rkError otherwise.
class TQREvElementNegation : public TQREvElement {
public:
  EvalResult Evaluate(TQRFiFo& list) override;
};

}  // namespace kv
