#pragma once
// TQREvElementFunction: the base of every library function. Its elements are
// followed by those of its arguments and an argument-end element.
#include <memory>
#include <vector>

#include "expr/qrevelement.h"

namespace kv {

class TQREvElementFunction : public TQREvElement {
public:
  // Collects the arguments, accumulates in aggregation mode, computes the result.
  EvalResult Evaluate(TQRFiFo& list) override;
  virtual void Accumulate() {}
  virtual EvalResult ComputeResult() { return EvalResult::Error(); }

  // Evaluates one argument per element up to the argument-end element.
  void CollectArguments(TQRFiFo& list);
  void ReleaseArguments() { FArgumentCount = 0; }
  int ArgumentCount() const { return static_cast<int>(FArgumentCount); }
  // The i-th collected argument (from 0); valid until ReleaseArguments.
  const EvalResult& Argument(int i) const { return Arguments[static_cast<size_t>(i)]->Value; }

protected:
  // True when exactly the given kinds were collected.
  bool ArgumentsAre(std::initializer_list<TEvalResultKind> kinds) const;
  bool ArgumentIsNumber(int i) const { return Argument(i).IsNumber(); }

private:
  // Only the first FArgumentCount entries are arguments: the rest are kept for
  // the next evaluation so that evaluating allocates nothing.
  std::vector<std::unique_ptr<TQREvResultClass>> Arguments;
  size_t FArgumentCount = 0;
};

}  // namespace kv
