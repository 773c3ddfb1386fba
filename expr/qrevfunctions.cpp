/*
 * Computes the results of the library's stateless functions from arguments that
 * TQREvElementFunction has already collected. Each checks the argument count and kinds first and
 * returns rkError on any mismatch, so a wrong call never raises. Numeric results stay in 32-bit
 * integers where the function promises an integer, with FitsInteger guarding each conversion from
 * float.
 */
#include "expr/qrevfunctions.h"

#include <cmath>
#include <limits>

#include "expr/clocktext.h"
#include "expr/exprtext.h"
#include "expr/formatnumeric.h"
#include "expr/pagenumbers.h"
#include "toolkit/core/numbers.h"

namespace kv {

namespace {
using enum TEvalResultKind;

// A float as a 32-bit integer, or false when it does not fit (or is not a number).
bool FitsInteger(double value) {
  // NaN fails both comparisons, so it never fits. For example, 3e9 is above the upper bound and
  // also fails.
  return value >= double(std::numeric_limits<int32_t>::min()) && value <= double(std::numeric_limits<int32_t>::max());
}
}  // namespace

EvalResult TQREvIfFunction::ComputeResult() {
  if (ArgumentCount() != 3 || Argument(0).Kind != rkBoolean) return EvalResult::Error();
  // Both branches were already evaluated while the arguments were collected; an rkError in the
  // branch not chosen does not affect the result.
  return Argument(0).BoolValue ? Argument(1) : Argument(2);
}

EvalResult TQREvStrFunction::ComputeResult() {
  if (ArgumentCount() != 1) return EvalResult::Error();
  const EvalResult& x = Argument(0);
  // Only integers, floats and booleans are turned into text; a string argument is refused rather
  // than passed through.
  if (x.Kind == rkString || x.Kind == rkError) return EvalResult::Error();
  return EvalResult::String(EvalResultText(x));
}

EvalResult TQREvUpperFunction::ComputeResult() {
  if (!ArgumentsAre({rkString})) return EvalResult::Error();
  return EvalResult::String(LocaleUpperCase(Argument(0).StrValue));
}

EvalResult TQREvLowerFunction::ComputeResult() {
  if (!ArgumentsAre({rkString})) return EvalResult::Error();
  return EvalResult::String(LocaleLowerCase(Argument(0).StrValue));
}

EvalResult TQREvPrettyFunction::ComputeResult() {
  if (!ArgumentsAre({rkString})) return EvalResult::Error();
  const std::string& s = Argument(0).StrValue;
  std::string first = CharCopy(s, 0, 1);
  // The rest of the string starts after as many bytes as the first piece took, so the two pieces
  // always cover the whole string.
  return EvalResult::String(LocaleUpperCase(first) + LocaleLowerCase(std::string_view(s).substr(first.size())));
}

EvalResult TQREvTimeFunction::ComputeResult() {
  if (ArgumentCount() != 0) return EvalResult::Error();
  return EvalResult::String(CurrentTimeText());
}

EvalResult TQREvDateFunction::ComputeResult() {
  if (ArgumentCount() != 0) return EvalResult::Error();
  return EvalResult::String(CurrentDateText());
}

EvalResult TQREvPageFunction::ComputeResult() {
  if (ArgumentCount() != 0) return EvalResult::Error();
  return EvalResult::Integer(CurrentPageNumbers().Page);
}

EvalResult TQREvPageCountFunction::ComputeResult() {
  if (ArgumentCount() != 0) return EvalResult::Error();
  return EvalResult::Integer(CurrentPageNumbers().PageCount);
}

EvalResult TQREvCopyFunction::ComputeResult() {
  if (!ArgumentsAre({rkString, rkInteger, rkInteger})) return EvalResult::Error();
  int32_t start = Argument(1).IntValue;
  int32_t length = Argument(2).IntValue;
  // A start below 1 is clamped to the first position. For example, COPY(s, 0, 3) and COPY(s, 1, 3)
  // both pass from 0 and length 3 to CharCopy.
  if (length <= 0) return EvalResult::String("");
  size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
  return EvalResult::String(CharCopy(Argument(0).StrValue, from, static_cast<size_t>(length)));
}

EvalResult TQREvTrue::ComputeResult() {
  return ArgumentCount() == 0 ? EvalResult::Boolean(true) : EvalResult::Error();
}

EvalResult TQREvFalse::ComputeResult() {
  return ArgumentCount() == 0 ? EvalResult::Boolean(false) : EvalResult::Error();
}

EvalResult TQREvIntFunction::ComputeResult() {
  if (ArgumentCount() != 1 || !ArgumentIsNumber(0)) return EvalResult::Error();
  const EvalResult& x = Argument(0);
  if (x.Kind == rkInteger) return x;
  // trunc rounds toward zero, so INT(-2.7) gives -2, and a value beyond the 32-bit range gives
  // rkError.
  double truncated = std::trunc(x.FloatValue);
  return FitsInteger(truncated) ? EvalResult::Integer(static_cast<int32_t>(truncated)) : EvalResult::Error();
}

EvalResult TQREvFracFunction::ComputeResult() {
  if (ArgumentCount() != 1 || !ArgumentIsNumber(0)) return EvalResult::Error();
  const EvalResult& x = Argument(0);
  if (x.Kind == rkInteger) return EvalResult::Float(0.0);
  // The fraction keeps the sign of its argument: FRAC(-2.75) gives -0.75, because trunc(-2.75) is
  // -2.
  return EvalResult::Float(x.FloatValue - std::trunc(x.FloatValue));
}

EvalResult TQREvSQRTFunction::ComputeResult() {
  if (ArgumentCount() != 1 || !ArgumentIsNumber(0)) return EvalResult::Error();
  double x = Argument(0).AsDouble();
  // A negative number has no real root.
  return x < 0 ? EvalResult::Error() : EvalResult::Float(std::sqrt(x));
}

EvalResult TQREvDivFunction::ComputeResult() {
  if (ArgumentCount() != 2 || !ArgumentIsNumber(0) || !ArgumentIsNumber(1)) return EvalResult::Error();
  double a = Argument(0).AsDouble();
  double b = Argument(1).AsDouble();
  if (!FitsInteger(a) || !FitsInteger(b)) return EvalResult::Error();
  // Both operands are first checked to fit 32 bits, so the 64-bit division below cannot overflow.
  // Integer division truncates toward zero, so DIV(-7, 2) gives -3.
  int64_t dividend = Round(a);
  int64_t divisor = Round(b);
  if (divisor == 0) return EvalResult::Error();
  // -2147483648 div -1 wraps like every other 32-bit result.
  return EvalResult::Integer(static_cast<int32_t>(static_cast<uint32_t>(dividend / divisor)));
}

EvalResult TQREvTypeOfFunction::ComputeResult() {
  if (ArgumentCount() != 1) return EvalResult::Error();
  static const char* const names[] = {"INTEGER", "FLOAT", "STRING", "BOOLEAN", "ERROR"};
  // The name is taken by using the argument's kind as an index into this table, so its order must
  // follow the enum's order.
  return EvalResult::String(names[static_cast<int>(Argument(0).Kind)]);
}

EvalResult TQREvFormatNumericFunction::ComputeResult() {
  if (ArgumentCount() != 2 || Argument(0).Kind != rkString || !ArgumentIsNumber(1)) return EvalResult::Error();
  // The format string comes first and the number second; an integer argument is widened to double
  // first.
  return EvalResult::String(FormatNumeric(Argument(0).StrValue, Argument(1).AsDouble()));
}

}  // namespace kv
