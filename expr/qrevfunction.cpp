/*
 * Evaluates a function element. It first pulls and evaluates its argument elements up to the end
 * marker, then accumulates when the list is aggregating, then computes the result and releases the
 * collected arguments.
 */
#include "expr/qrevfunction.h"

#include "expr/qrfifo.h"

namespace kv {

EvalResult TQREvElementFunction::Evaluate(TQRFiFo& list) {
  CollectArguments(list);
  if (list.Aggregating) Accumulate();
  EvalResult result = ComputeResult();
  ReleaseArguments();
  return result;
}

void TQREvElementFunction::CollectArguments(TQRFiFo& list) {
  FArgumentCount = 0;
  // Next also consumes the end marker, so evaluation carries on after it; an exhausted list ends
  // the loop as well.
  for (TQREvElement* element = list.Next(); element && !element->EndsArguments(); element = list.Next()) {
    EvalResult value = element->Evaluate(list);
    if (FArgumentCount == Arguments.size()) Arguments.push_back(std::make_unique<TQREvResultClass>());
    Arguments[FArgumentCount++]->Value = std::move(value);
  }
}

bool TQREvElementFunction::ArgumentsAre(std::initializer_list<TEvalResultKind> kinds) const {
  if (kinds.size() != FArgumentCount) return false;
  int i = 0;
  for (TEvalResultKind kind : kinds)
    if (Argument(i++).Kind != kind) return false;
  return true;
}

}  // namespace kv
