#pragma once
// Shared helpers of the expression tests: evaluate a text, describe a result.
#include <string>

#include "expr/kvevaluator.h"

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

}  // namespace kv::test
