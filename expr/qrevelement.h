#pragma once
// TQREvElement and the leaf elements of a prepared expression.
#include <string>

#include "expr/evalresult.h"

namespace kv {

class TQRFiFo;

class TQREvElement {
public:
  TQREvElement() = default;
  TQREvElement(const TQREvElement&) = delete;
  TQREvElement& operator=(const TQREvElement&) = delete;
  virtual ~TQREvElement() = default;

  // Computes the value; pulls the elements that belong to this one from list.
  virtual EvalResult Evaluate(TQRFiFo& list) = 0;
  virtual void ResetAggregate() {}
  // True only for the marker that closes a function's arguments.
  virtual bool EndsArguments() const { return false; }

  bool IsAggregate = false;
  // PAGE and PAGECOUNT: known only while a page is drawn.
  bool ReadsPageNumbers = false;
};

class TQREvElementConstant : public TQREvElement {
public:
  explicit TQREvElementConstant(EvalResult constant) : Constant(std::move(constant)) {}
  EvalResult Evaluate(TQRFiFo&) override { return Constant; }

  EvalResult Constant;  // rkInteger or rkFloat
};

class TQREvElementString : public TQREvElement {
public:
  explicit TQREvElementString(std::string text) : Text(EvalResult::String(std::move(text)).StrValue) {}
  EvalResult Evaluate(TQRFiFo&) override;

  std::string Text;
};

class TQREvElementError : public TQREvElement {
public:
  EvalResult Evaluate(TQRFiFo&) override { return EvalResult::Error(); }
};

class TQREvElementArgumentEnd : public TQREvElement {
public:
  // Never evaluated: the function element before it stops at it.
  EvalResult Evaluate(TQRFiFo&) override { return EvalResult::Error(); }
  bool EndsArguments() const override { return true; }
};

// Evaluates the next element of the list; rkError when the list is exhausted.
EvalResult EvaluateNext(TQRFiFo& list);

}  // namespace kv
