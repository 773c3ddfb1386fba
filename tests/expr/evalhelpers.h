#pragma once
// Shared helpers of the expression tests: evaluate a text, describe a result,
// and an evaluator whose names read values the test sets.
#include <map>
#include <memory>
#include <string>

#include "expr/kvevaluator.h"
#include "expr/qrevelement.h"

namespace kv::test {

// "INTEGER 14", "FLOAT 16", "STRING abc", "BOOLEAN True", "ERROR ERROR".
inline std::string Describe(const EvalResult& r) {
  static const char* const kinds[] = {"INTEGER", "FLOAT", "STRING", "BOOLEAN", "ERROR"};
  return std::string(kinds[static_cast<int>(r.Kind)]) + " " + EvalResultText(r);
}

inline std::string Eval(const std::string& expression) {
  TKVEvaluator evaluator;
  evaluator.Prepare(expression);
  return Describe(evaluator.Value());
}

// Reads the current value of a variable that the test changes between evaluations.
class TVariableElement : public TQREvElement {
public:
  explicit TVariableElement(const EvalResult* value) : FValue(value) {}
  EvalResult Evaluate(TQRFiFo&) override { return *FValue; }

private:
  const EvalResult* FValue;
};

// An evaluator whose names (such as X) are variables of the test instead of fields.
class TVariableEvaluator : public TKVEvaluator {
public:
  std::map<std::string, EvalResult> Variables;

protected:
  void EvalVariable(const std::string& name) override {
    auto it = Variables.find(name);
    if (it == Variables.end()) return TKVEvaluator::EvalVariable(name);
    AddElement(std::make_unique<TVariableElement>(&it->second));
  }
};

}  // namespace kv::test
