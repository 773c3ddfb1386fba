// Fuzz target: any text must prepare (or raise EConvertError) and evaluate
// without crashing or hanging; any text must also be usable as a number mask.
#include <cstddef>
#include <cstdint>
#include <string>

#include "expr/formatnumeric.h"
#include "expr/kvevaluator.h"
#include "toolkit/core/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  kv::TKVEvaluator evaluator;
  try {
    evaluator.Prepare(text);
  } catch (const kv::EConvertError&) {
    return 0;
  }
  evaluator.SetAggregate(true);
  evaluator.StringValue();
  evaluator.StringValue();
  evaluator.SetAggregate(false);
  evaluator.Reset();
  evaluator.StringValue();
  for (double value : {0.0, 1234.5, -0.004, 1e300, -7.0})
    kv::FormatNumeric(text, value);
  return 0;
}
