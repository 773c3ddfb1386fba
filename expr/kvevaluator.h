#pragma once
// TKVEvaluator: the evaluator as the report engine uses it, with results as text.
#include <string>

#include "expr/qrevaluator.h"

namespace kv {

class TKVEvaluator : public TQREvaluator {
public:
  // Value as text: integers in decimal, floats in general format, strings as
  // they are, booleans "True" or "False", errors "ERROR".
  std::string StringValue();
};

}  // namespace kv
