/*
 * Drives the evaluator's aggregate functions through scripted sequences of steps and checks the
 * described result after each step. Play binds the variable X before preparing, sets it before
 * each Accumulate step, and turns aggregation on only around that step's Value call, so Read steps
 * evaluate without adding anything. Reset steps clear the running state of every aggregate in the
 * expression. The second test checks HasAggregates and that Prepare restarts both the state and
 * the aggregation mode.
 */
#include <gtest/gtest.h>


#include "evalhelpers.h"

using namespace kv;
using kv::test::Describe;
using kv::test::TVariableEvaluator;

namespace {
// One step of a run: accumulate a value of X, only read, or reset.
struct Step {
  // x is used only by Accumulate steps.
  enum Action { Accumulate, Read, Reset } action;
  EvalResult x;
  const char* expected;  // the result after the step (none for Reset)
};

Step Add(EvalResult x, const char* expected) { return {Step::Accumulate, std::move(x), expected}; }
Step Read(const char* expected) { return {Step::Read, EvalResult(), expected}; }
Step ResetAll() { return {Step::Reset, EvalResult(), nullptr}; }

EvalResult I(int32_t v) { return EvalResult::Integer(v); }
EvalResult F(double v) { return EvalResult::Float(v); }
EvalResult S(const char* v) { return EvalResult::String(v); }
EvalResult B(bool v) { return EvalResult::Boolean(v); }

struct TRun {
  const char* expression;
  std::vector<Step> steps;
};

void Play(const TRun& run) {
  TVariableEvaluator evaluator;
  // X has to be in the map before Prepare, so EvalVariable binds the name to this map entry rather
  // than to a field. Later assignments change the same entry, and std::map keeps the bound pointer
  // valid.
  evaluator.Variables["X"] = EvalResult();
  evaluator.Prepare(run.expression);
  int n = 0;
  for (const Step& step : run.steps) {
    ++n;
    if (step.action == Step::Reset) {
      evaluator.Reset();
      continue;
    }
    bool accumulate = step.action == Step::Accumulate;
    if (accumulate) evaluator.Variables["X"] = step.x;
    // Aggregation is on only during this Value call. Switching it off again keeps the next Read
    // step from accumulating.
    evaluator.SetAggregate(accumulate);
    EvalResult value = evaluator.Value();
    evaluator.SetAggregate(false);
    EXPECT_EQ(Describe(value), step.expected) << run.expression << ", step " << n;
  }
}
}  // namespace

TEST(Aggregates, RunningStateOverASequenceWithResets) {
  // Traced from the runs: integer sums wrap at 32 bits, and a boolean after an integer adds
  // nothing, while a boolean or a string first gives an error. A string poisons SUM until a reset.
  // COUNT counts steps whatever X is. In the combined run, X=4 gives 4-4+1=1, X=2 gives 6-2+2=6,
  // and X=6 gives 12-2+3=13. In the IF run, SUM still accumulated on the first step, whose branch
  // was not taken, so the second step shows 5+5=10.
  const TRun runs[] = {
      {"SUM(X)", {Read("ERROR ERROR"), Add(I(1), "INTEGER 1"), Add(I(2), "INTEGER 3"), Add(I(3), "INTEGER 6"),
                  Read("INTEGER 6"), ResetAll(), Read("ERROR ERROR"), Add(I(4), "INTEGER 4")}},
      {"SUM(X)", {Add(F(1.5), "FLOAT 1.5"), Add(F(2.5), "FLOAT 4")}},
      {"SUM(X)", {Add(I(1), "INTEGER 1"), Add(F(2.5), "FLOAT 3.5")}},
      {"SUM(X)", {Add(I(2147483647), "INTEGER 2147483647"), Add(I(1), "INTEGER -2147483648")}},
      {"SUM(X)", {Add(I(1), "INTEGER 1"), Add(B(true), "INTEGER 1"), Add(I(2), "INTEGER 3")}},
      {"SUM(X)", {Add(I(1), "INTEGER 1"), Add(S("a"), "ERROR ERROR"), Add(I(2), "ERROR ERROR"), ResetAll(),
                  Add(I(5), "INTEGER 5")}},
      {"SUM(X)", {Add(S("a"), "ERROR ERROR")}},
      {"SUM(X)", {Add(B(true), "ERROR ERROR")}},
      {"SUM(X, X)", {Add(I(1), "ERROR ERROR")}},
      {"SUM()", {Add(I(1), "ERROR ERROR")}},
      {"AVERAGE(X)", {Read("ERROR ERROR"), Add(I(1), "FLOAT 1"), Add(I(2), "FLOAT 1.5"), Add(I(3), "FLOAT 2"),
                      Read("FLOAT 2"), ResetAll(), Read("ERROR ERROR"), Add(I(10), "FLOAT 10")}},
      {"AVERAGE(X)", {Add(S("a"), "ERROR ERROR")}},
      {"MAX(X)", {Read("ERROR ERROR"), Add(I(3), "INTEGER 3"), Add(I(7), "INTEGER 7"), Add(I(5), "INTEGER 7"),
                  ResetAll(), Add(I(1), "INTEGER 1")}},
      {"MAX(X)", {Add(F(1.5), "FLOAT 1.5"), Add(F(-2), "FLOAT 1.5"), Add(F(2.5), "FLOAT 2.5")}},
      {"MAX(X)", {Add(S("b"), "STRING b"), Add(S("c"), "STRING c"), Add(S("a"), "STRING c")}},
      {"MAX(X)", {Add(B(false), "BOOLEAN False"), Add(B(true), "BOOLEAN True"), Add(B(false), "BOOLEAN True")}},
      {"MAX(X)", {Add(EvalResult::Error(), "ERROR ERROR"), Add(I(9), "ERROR ERROR")}},
      {"MAX(X)", {Add(I(1), "INTEGER 1"), Add(S("a"), "ERROR ERROR"), Add(I(3), "ERROR ERROR")}},
      {"MIN(X)", {Add(I(3), "INTEGER 3"), Add(I(1), "INTEGER 1"), Add(I(2), "INTEGER 1")}},
      {"MIN(X)", {Add(S("b"), "STRING b"), Add(S("ab"), "STRING ab"), Add(S("abc"), "STRING ab")}},
      {"MIN(X)", {Add(B(true), "BOOLEAN True"), Add(B(false), "BOOLEAN False"), Add(B(true), "BOOLEAN False")}},
      {"MIN(X, 1)", {Add(I(1), "ERROR ERROR")}},
      {"COUNT", {Read("INTEGER 0"), Add(I(0), "INTEGER 1"), Add(I(0), "INTEGER 2"), Read("INTEGER 2"), ResetAll(),
                 Read("INTEGER 0"), Add(I(0), "INTEGER 1")}},
      {"COUNT(X)", {Add(I(1), "ERROR ERROR")}},
      // Several aggregates in one expression keep their own state; Reset restarts all.
      {"SUM(X) - MIN(X) + COUNT", {Add(I(4), "INTEGER 1"), Add(I(2), "INTEGER 6"), Add(I(6), "INTEGER 13"),
                                   ResetAll(), Add(I(1), "INTEGER 1")}},
      {"IF(COUNT > 1, SUM(X), 0)", {Add(I(5), "INTEGER 0"), Add(I(5), "INTEGER 10")}},
  };
  for (const TRun& run : runs) Play(run);
}

TEST(Aggregates, HasAggregatesAndPrepareRestarts) {
  TVariableEvaluator evaluator;
  evaluator.Variables["X"] = EvalResult::Integer(2);
  EXPECT_FALSE(evaluator.HasAggregates());
  evaluator.Prepare("X + 1");
  EXPECT_FALSE(evaluator.HasAggregates());
  // HasAggregates is true even when the aggregate stands only in a branch that is never taken.
  evaluator.Prepare("IF(TRUE, 0, COUNT)");
  EXPECT_TRUE(evaluator.HasAggregates());
  evaluator.Prepare("SUM(X)");
  // In aggregate mode each Value call adds X again, so with X=2 the sum reads 2 and then 4.
  evaluator.SetAggregate(true);
  EXPECT_EQ(Describe(evaluator.Value()), "INTEGER 2");
  EXPECT_EQ(Describe(evaluator.Value()), "INTEGER 4");
  // Aggregation mode is off after Prepare, and the state starts anew.
  evaluator.Prepare("SUM(X)");
  EXPECT_EQ(Describe(evaluator.Value()), "ERROR ERROR");
}
