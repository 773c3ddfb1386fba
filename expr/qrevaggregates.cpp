#include "expr/qrevaggregates.h"

#include "expr/qrevoperator.h"

namespace kv {

namespace {
using enum TEvalResultKind;
}  // namespace

void TQREvSumFunction::Accumulate() {
  if (ArgumentCount() != 1) {
    Total = EvalResult::Error();
  } else {
    const EvalResult& x = Argument(0);
    if (!HasValue) {
      Total = x.IsNumber() ? x : EvalResult::Error();
    } else if (x.Kind == rkBoolean) {
      // Booleans do not count.
    } else if (x.IsNumber() && Total.IsNumber()) {
      // Integer plus integer stays integer (wrapping); any float makes it float.
      Total = ApplyOperator(EvalOperator::opPlus, Total, x);
    } else {
      Total = EvalResult::Error();  // a string or error argument, or an error total
    }
  }
  HasValue = true;
}

EvalResult TQREvSumFunction::ComputeResult() { return HasValue ? Total : EvalResult::Error(); }

void TQREvAverageFunction::Accumulate() {
  TQREvSumFunction::Accumulate();
  ++Count;
  Mean = Total.IsNumber() ? EvalResult::Float(Total.AsDouble() / Count) : EvalResult::Error();
}

void TQREvAverageFunction::ResetAggregate() {
  TQREvSumFunction::ResetAggregate();
  Mean = EvalResult::Error();
  Count = 0;
}

void TQREvExtremeFunction::Accumulate() {
  if (ArgumentCount() != 1) {
    Extreme = EvalResult::Error();
  } else {
    const EvalResult& x = Argument(0);
    if (!HasValue) {
      Extreme = x;
    } else if (!Extreme.IsError()) {
      // Numbers compare numerically whatever their kind; other kinds only with
      // their own kind: a value that cannot be compared spreads as an error.
      EvalResult beyond = ApplyOperator(FSign > 0 ? EvalOperator::opGreater : EvalOperator::opLess, x, Extreme);
      if (beyond.Kind == rkBoolean) {
        if (beyond.BoolValue) Extreme = x;
      } else if (x.Kind == rkBoolean && Extreme.Kind == rkBoolean) {
        // false sorts below true
        if (FSign > 0 ? (x.BoolValue && !Extreme.BoolValue) : (!x.BoolValue && Extreme.BoolValue)) Extreme = x;
      } else {
        Extreme = EvalResult::Error();
      }
    }
  }
  HasValue = true;
}

EvalResult TQREvCountFunction::ComputeResult() {
  return ArgumentCount() == 0 ? EvalResult::Integer(Counter) : EvalResult::Error();
}

}  // namespace kv
