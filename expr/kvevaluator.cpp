/*
 * Gives the evaluator's result as text through EvalResultText.
 */
#include "expr/kvevaluator.h"

namespace kv {

std::string TKVEvaluator::StringValue() { return EvalResultText(Value()); }

}  // namespace kv
