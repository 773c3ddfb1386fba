/*
 * Gives string elements their value, and lets an element pull and evaluate the next element,
 * yielding rkError once the list runs out.
 */
#include "expr/qrevelement.h"

#include "expr/qrfifo.h"

namespace kv {

EvalResult TQREvElementString::Evaluate(TQRFiFo&) {
  EvalResult r;
  r.Kind = TEvalResultKind::rkString;
  r.StrValue = Text;
  return r;
}

EvalResult EvaluateNext(TQRFiFo& list) {
  TQREvElement* element = list.Next();
  return element ? element->Evaluate(list) : EvalResult::Error();
}

}  // namespace kv
