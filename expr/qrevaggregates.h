/*
 * Declares the sum, average, maximum, minimum and count aggregates, whose public fields hold the
 * running state that Accumulate advances and ResetAggregate clears. The average extends the sum
 * and divides its Total. Maximum and minimum share one class that a sign tells apart.
 */
#pragma once
// Aggregate functions: they keep a running state between evaluations, advanced
// by Accumulate only while the list is in aggregation mode.
#include "expr/qrevfunction.h"

namespace kv {

class TQREvSumFunction : public TQREvElementFunction {
public:
  TQREvSumFunction() { IsAggregate = true; }
  void Accumulate() override;
  EvalResult ComputeResult() override;
  // Only the flag is cleared; the next Accumulate replaces the stale Total with the first
  // argument.
  void ResetAggregate() override { HasValue = false; }

  bool HasValue = false;
  EvalResult Total;
};

class TQREvAverageFunction : public TQREvSumFunction {
public:
  void Accumulate() override;
  EvalResult ComputeResult() override { return Mean; }
  void ResetAggregate() override;

  int32_t Count = 0;
  // After arguments 2 and 4, Total is 6 and Count is 2, so Mean is the float 3.
  EvalResult Mean;
};

// The running maximum (Sign 1) or minimum (Sign -1).
class TQREvExtremeFunction : public TQREvElementFunction {
public:
  explicit TQREvExtremeFunction(int sign) : FSign(sign) { IsAggregate = true; }
  void Accumulate() override;
  EvalResult ComputeResult() override { return HasValue ? Extreme : EvalResult::Error(); }
  void ResetAggregate() override { HasValue = false; }

  bool HasValue = false;
  EvalResult Extreme;

private:
  int FSign;
};

class TQREvMaxFunction : public TQREvExtremeFunction {
public:
  TQREvMaxFunction() : TQREvExtremeFunction(1) {}
};

class TQREvMinFunction : public TQREvExtremeFunction {
public:
  TQREvMinFunction() : TQREvExtremeFunction(-1) {}
};

class TQREvCountFunction : public TQREvElementFunction {
public:
  TQREvCountFunction() { IsAggregate = true; }
  void Accumulate() override { ++Counter; }
  EvalResult ComputeResult() override;
  void ResetAggregate() override { Counter = 0; }

  int32_t Counter = 0;
};

}  // namespace kv
