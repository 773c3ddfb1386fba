/*
 * Checks the expression evaluator end to end. Eval prepares a text and describes its value, while
 * Shape lists the classes of the prepared element list to show how Prepare ordered it. The list is
 * prefix: an operator comes before its two operands, and a function call runs from its function
 * element to an argument-end element. The tests cover precedence and operator flips, results for
 * each pair of operand kinds, 32-bit wraparound, the 255-character string limit, and malformed
 * input, which becomes error elements or an EConvertError from Prepare. They also cover how
 * Prepare, UnPrepare and StringValue relate.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "evalhelpers.h"
#include "expr/qrevaggregates.h"
#include "expr/qrevdatafield.h"
#include "expr/qrevfunctions.h"
#include "expr/qrevoperator.h"
#include "expr/qrfifo.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/formatsettings.h"

using namespace kv;
using kv::test::Describe;
using kv::test::Eval;

namespace {
struct Case {
  const char* expression;
  const char* expected;
};

// Each failure names the expression that gave the wrong description.
void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

// The classes of the prepared elements, in list order, by a short tag.
std::string Shape(const std::string& expression) {
  // Uses the base TQREvaluator, since only the element list's shape is read here.
  TQREvaluator evaluator;
  evaluator.Prepare(expression);
  std::string shape;
  // Constants print their value, strings print quoted, and "?" marks any element class not listed.
  for (const auto& element : evaluator.Elements()->Items) {
    const TQREvElement* e = element.get();
    if (!shape.empty()) shape += ' ';
    if (auto* op = dynamic_cast<const TQREvElementOperator*>(e)) shape += "op" + std::to_string(int(op->OpCode));
    else if (dynamic_cast<const TQREvElementNegation*>(e)) shape += "neg";
    else if (auto* c = dynamic_cast<const TQREvElementConstant*>(e)) shape += EvalResultText(c->Constant);
    else if (auto* s = dynamic_cast<const TQREvElementString*>(e)) shape += "'" + s->Text + "'";
    else if (dynamic_cast<const TQREvElementError*>(e)) shape += "error";
    else if (dynamic_cast<const TQREvElementArgumentEnd*>(e)) shape += "end";
    else if (dynamic_cast<const TQREvElementFunction*>(e)) shape += "fn";
    else shape += "?";
  }
  return shape;
}
}  // namespace

// By Describe's format, the empty expression yields a one-blank string. "1,5" fails because a
// comma never separates decimals.
TEST(Evaluator, EdgeCasesOfTheLanguage) {
  ExpectAll({
      {"10 - 2 + 3", "INTEGER 11"},
      {"8 / 2 * 4", "FLOAT 16"},
      {"2 + 3 * 4", "INTEGER 14"},
      {"1 + 2 = 3", "BOOLEAN True"},
      {"7 / 2", "FLOAT 3.5"},
      {"DIV(7, 2)", "INTEGER 3"},
      {"7 / 0", "ERROR ERROR"},
      {"'abc' + 'def'", "STRING abcdef"},
      {"'a' < 'b'", "BOOLEAN True"},
      {"'a' = 'A'", "BOOLEAN False"},
      {"1 + 'a'", "ERROR ERROR"},
      {"TYPEOF(1 + 'a')", "STRING ERROR"},
      {"TYPEOF(1.5)", "STRING FLOAT"},
      {"-5", "INTEGER -5"},
      {"not TRUE", "BOOLEAN False"},
      {"not 5", "INTEGER -5"},
      {"STR('x')", "ERROR ERROR"},
      {"STR(TRUE)", "STRING True"},
      {"COPY('abcdef', 2, 3)", "STRING bcd"},
      {"COPY('abc', 2, 1.0)", "ERROR ERROR"},
      {"", "STRING  "},
      {"Notes", "ERROR ERROR"},
      {"1,5", "ERROR ERROR"},
      {"1E5", "FLOAT 100000"},
      {"SUM (1)", "ERROR ERROR"},
  });
  // Notes is "not" before the factor es; [Unit-Price] is split at its minus sign;
  // a blank before "(" leaves a single error element.
  EXPECT_EQ(Shape("Notes"), "neg error");
  // The minus splits the bracketed name into an operator with two error operands.
  EXPECT_EQ(Shape("[Unit-Price]"), "op7 error error");
  // The blank before the parenthesis leaves no function call, only a single error element.
  EXPECT_EQ(Shape("SUM (1)"), "error");
}

// "1 < 2 = TRUE" fails because only one comparison is taken as an operator.
TEST(Evaluator, PrecedenceAndLeftToRightSwaps) {
  ExpectAll({
      {"10 - 2 - 3", "INTEGER 5"},
      {"10 - 2 + 3 - 4", "INTEGER 7"},
      {"100 / 10 / 2", "FLOAT 5"},
      {"2 * 3 + 4 * 5", "INTEGER 26"},
      {"2 * (3 + 4)", "INTEGER 14"},
      {"(1 + 2) * 3", "INTEGER 9"},
      {"(10 - 2) + 3", "INTEGER 11"},
      {"10 - (2 + 3)", "INTEGER 5"},
      {"-2 * 3", "INTEGER -6"},
      {"TRUE or FALSE and FALSE", "BOOLEAN True"},
      {"FALSE and TRUE or TRUE", "BOOLEAN True"},
      {"5 OR 2", "INTEGER 7"},
      {"6 And 3", "INTEGER 2"},
      {"1 < 2 = TRUE", "ERROR ERROR"},  // a second comparison is not an operator
      // A sign where no operand stands before it is not an operator, and the
      // flips after "-" leave it alone.
      {"2 * -3", "INTEGER -6"},
      {"2 * -3 + 1", "INTEGER -5"},
      {"DIV(7, -2)", "INTEGER -3"},
      {"DIV(7,-2)", "INTEGER -3"},
      {"10 --5", "INTEGER 15"},
      {"10 - -5 + 1", "INTEGER 16"},
      {"8 / -2 * 2", "FLOAT -8"},
      {"1 = -1", "BOOLEAN False"},
      {"-2 - -3", "INTEGER 1"},
      {"1 or -2", "INTEGER -1"},
      {"2 - 3 + 4", "INTEGER 3"},
      {"'a-b' + 'c'", "STRING a-bc"},   // quotes protect operators
      {"COPY('a+b', 1, 2) + 'x'", "STRING a+x"},
      {"'it''s'", "STRING it''s"},      // doubled quotes stay doubled
      {"  ( 1 + 2 )  ", "INTEGER 3"},
      {"1 <> 2", "BOOLEAN True"},
      {"2 <= 2", "BOOLEAN True"},
      {"3 >= 4", "BOOLEAN False"},
      {"3 > 4", "BOOLEAN False"},
  });
  // The same operator code appears twice here: the plus after a minus is flipped, so the list
  // holds 10 - (2 - 3), which still gives 11. In "1 + 2 * 3" the product is nested as the second
  // operand of the sum.
  EXPECT_EQ(Shape("10 - 2 + 3"), "op7 10 op7 2 3");
  EXPECT_EQ(Shape("1 + 2 * 3"), "op6 1 op9 2 3");
  EXPECT_EQ(Shape("COPY('a', 1, 2) = 'a'"), "op4 fn 'a' 1 2 end 'a'");
  // TRUE is held as a function with no arguments, closed by its argument-end element.
  EXPECT_EQ(Shape("TRUE"), "fn end");
}

TEST(Evaluator, EveryOperatorForEveryPairOfKinds) {
  struct Row {
    const char* op;
    const char* integers;  // 7 op 2
    const char* floats;    // 7.5 op 2.5
    const char* mixed;     // 7 op 2.5
    const char* strings;   // 'b' op 'a'
    const char* booleans;  // TRUE op FALSE
  };
  const Row rows[] = {
      {"<", "BOOLEAN False", "BOOLEAN False", "BOOLEAN False", "BOOLEAN False", "ERROR ERROR"},
      {"<=", "BOOLEAN False", "BOOLEAN False", "BOOLEAN False", "BOOLEAN False", "ERROR ERROR"},
      {">", "BOOLEAN True", "BOOLEAN True", "BOOLEAN True", "BOOLEAN True", "ERROR ERROR"},
      {">=", "BOOLEAN True", "BOOLEAN True", "BOOLEAN True", "BOOLEAN True", "ERROR ERROR"},
      {"=", "BOOLEAN False", "BOOLEAN False", "BOOLEAN False", "BOOLEAN False", "BOOLEAN False"},
      {"<>", "BOOLEAN True", "BOOLEAN True", "BOOLEAN True", "BOOLEAN True", "BOOLEAN True"},
      {"+", "INTEGER 9", "FLOAT 10", "FLOAT 9.5", "STRING ba", "ERROR ERROR"},
      {"-", "INTEGER 5", "FLOAT 5", "FLOAT 4.5", "ERROR ERROR", "ERROR ERROR"},
      {"or", "INTEGER 7", "ERROR ERROR", "ERROR ERROR", "ERROR ERROR", "BOOLEAN True"},
      {"*", "INTEGER 14", "FLOAT 18.75", "FLOAT 17.5", "ERROR ERROR", "ERROR ERROR"},
      {"/", "FLOAT 3.5", "FLOAT 3", "FLOAT 2.8", "ERROR ERROR", "ERROR ERROR"},
      {"and", "INTEGER 2", "ERROR ERROR", "ERROR ERROR", "ERROR ERROR", "BOOLEAN False"},
  };
  for (const Row& r : rows) {
    // Blanks around each operator let word operators such as "or" and "and" stand apart from their
    // operands.
    std::string op = std::string(" ") + r.op + " ";
    // Five operand pairs per row, for example 7 / 2 gives FLOAT 3.5 and 7 / 2.5 gives FLOAT 2.8.
    EXPECT_EQ(Eval("7" + op + "2"), r.integers) << r.op;
    EXPECT_EQ(Eval("7.5" + op + "2.5"), r.floats) << r.op;
    EXPECT_EQ(Eval("7" + op + "2.5"), r.mixed) << r.op;
    EXPECT_EQ(Eval("'b'" + op + "'a'"), r.strings) << r.op;
    EXPECT_EQ(Eval("TRUE" + op + "FALSE"), r.booleans) << r.op;
    // Other pairs of kinds and errors give errors with every operator.
    EXPECT_EQ(Eval("1" + op + "'a'"), "ERROR ERROR") << r.op;
    EXPECT_EQ(Eval("TRUE" + op + "1"), "ERROR ERROR") << r.op;
    EXPECT_EQ(Eval("'a'" + op + "1.5"), "ERROR ERROR") << r.op;
    // Division by zero on both sides gives error operands, and errors propagate through every
    // operator.
    EXPECT_EQ(Eval("(1 / 0)" + op + "(1 / 0)"), "ERROR ERROR") << r.op;
  }
}

// Byte order means 'B' (0x42) sorts before 'a' (0x61), and the UTF-8 lead byte of 'é' sorts above
// 'z'.
TEST(Evaluator, ComparesStringsByteWiseAndNumbersAcrossKinds) {
  ExpectAll({
      {"'ab' < 'abc'", "BOOLEAN True"},
      {"'abc' = 'abc'", "BOOLEAN True"},
      {"'abc' = 'abc '", "BOOLEAN False"},
      {"'B' < 'a'", "BOOLEAN True"},
      {"'é' > 'z'", "BOOLEAN True"},
      {"2 = 2.0", "BOOLEAN True"},
      {"7.5 / 0.0", "ERROR ERROR"},
      {"7 / 0.0", "ERROR ERROR"},
  });
}

// 65536 * 65536 is 2^32, which wraps to 0. Negating or dividing the smallest 32-bit value gives it
// back unchanged.
TEST(Evaluator, IntegersWrapAt32Bits) {
  ExpectAll({
      {"2147483647 + 1", "INTEGER -2147483648"},
      {"65536 * 65536", "INTEGER 0"},
      {"-2147483647 - 2", "INTEGER 2147483647"},
      {"-(-2147483647 - 1)", "INTEGER -2147483648"},
      {"DIV(-2147483647 - 1,-1)", "INTEGER -2147483648"},
  });
}

// 150 + 150 characters are cut to 255: all 150 'a' and the first 105 'b'.
TEST(Evaluator, StringsAreCutAt255Characters) {
  std::string a(150, 'a'), b(150, 'b');
  EXPECT_EQ(Eval("'" + a + "' + '" + b + "'"), "STRING " + a + std::string(105, 'b'));
  // Characters, not bytes: a two-byte letter is never split.
  std::string e150, e255;
  for (int i = 0; i < 150; ++i) e150 += "é";
  for (int i = 0; i < 255; ++i) e255 += "é";
  // Both sides have 150 'é' (300 bytes each). The result keeps 255 whole letters, which is 510
  // bytes.
  EXPECT_EQ(Eval("'" + e150 + "' + '" + e150 + "'"), "STRING " + e255);
  // A constant is cut as well.
  EXPECT_EQ(Eval("'" + std::string(300, 'x') + "'"), "STRING " + std::string(255, 'x'));
}

// An empty IF argument is an error only when its branch is taken. Commas and parentheses inside
// quotes or nested calls do not end an argument.
TEST(Evaluator, MalformedFactorsBecomeErrorElements) {
  ExpectAll({
      {"'abc", "ERROR ERROR"},
      {"'", "ERROR ERROR"},
      {"(1 + 2", "ERROR ERROR"},
      {"[abc", "ERROR ERROR"},
      {"[abc]", "ERROR ERROR"},  // no datasets
      {"12abc", "ERROR ERROR"},
      {".5", "ERROR ERROR"},
      {"#", "ERROR ERROR"},
      {"1 +", "ERROR ERROR"},
      {"not", "ERROR ERROR"},
      {"FOO(1)", "ERROR ERROR"},
      {"COPY('abc', 1, 2", "ERROR ERROR"},
      {"IF(TRUE, , 2)", "ERROR ERROR"},
      {"IF(FALSE, , 2)", "INTEGER 2"},
      {"COPY('a,b,c', 1, 3)", "STRING a,b"},
      {"IF((1 < 2), 'y', 'n')", "STRING y"},
      {"copy(copy('abcdef', 2, 4), 2, 2)", "STRING cd"},
  });
}

TEST(Evaluator, MalformedNumbersRaiseFromPrepareAndLeaveItUnprepared) {
  // Prepare("1") first makes the evaluator prepared. A failing Prepare must then leave it
  // unprepared rather than keep the old list, and the message must quote the bad text.
  for (const char* text : {"1E-5", "1e", "(1+)", "1.2.3", "99999999999", "1E999"}) {
    TQREvaluator evaluator;
    evaluator.Prepare("1");
    try {
      evaluator.Prepare(text);
      ADD_FAILURE() << text << " did not raise";
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find(std::string("'") + text + "'"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(evaluator.Prepared()) << text;
    EXPECT_EQ(Describe(evaluator.Value()), "ERROR ERROR") << text;
  }
}

TEST(Evaluator, PrepareReplacesTheListAndUnPrepareFreesIt) {
  TKVEvaluator evaluator;
  EXPECT_FALSE(evaluator.Prepared());
  EXPECT_EQ(evaluator.StringValue(), "ERROR");
  evaluator.Prepare("1 + 1");
  EXPECT_TRUE(evaluator.Prepared());
  EXPECT_EQ(evaluator.StringValue(), "2");
  // Evaluating again starts from the first element, so repeated calls give the same value.
  EXPECT_EQ(evaluator.StringValue(), "2");  // evaluating again rewinds the list
  evaluator.Prepare("'x'");
  EXPECT_EQ(evaluator.StringValue(), "x");
  evaluator.UnPrepare();
  EXPECT_FALSE(evaluator.Prepared());
  EXPECT_EQ(evaluator.Elements(), nullptr);
  EXPECT_EQ(evaluator.StringValue(), "ERROR");
}

// The list is built by hand so the operator lacks its second operand. After the constant is used
// up, Next returns nullptr.
TEST(Evaluator, AnOperandMissingAtTheEndOfTheListIsAnError) {
  TQRFiFo list;
  list.Add(std::make_unique<TQREvElementOperator>(EvalOperator::opPlus));
  list.Add(std::make_unique<TQREvElementConstant>(EvalResult::Integer(1)));
  list.Start();
  EXPECT_EQ(Describe(list.Next()->Evaluate(list)), "ERROR ERROR");
  EXPECT_EQ(list.Next(), nullptr);
}

// Nesting, chaining and signs 5000 deep each give an error, while a chain of 300 additions still
// evaluates to 301.
TEST(Evaluator, DeepNestingBecomesAnErrorInsteadOfExhaustingTheStack) {
  std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
  EXPECT_EQ(Eval(deep), "ERROR ERROR");
  std::string chain = "1";
  for (int i = 0; i < 5000; ++i) chain += "+1";
  EXPECT_EQ(Eval(chain), "ERROR ERROR");
  EXPECT_EQ(Eval(std::string(5000, '-') + "1"), "ERROR ERROR");
  // A long but sensible chain still works.
  std::string sum = "1";
  for (int i = 0; i < 300; ++i) sum += " + 1";
  EXPECT_EQ(Eval(sum), "INTEGER 301");
}

// 1 / 3 prints 15 significant digits, and 1E20 stays in exponent form.
TEST(KVEvaluator, StringValueGivesTheResultAsText) {
  const Case cases[] = {{"2 + 3", "5"}, {"-7", "-7"}, {"1 / 4", "0.25"}, {"1E20", "1E20"}, {"1 / 3", "0.333333333333333"},
                        {"'abc'", "abc"}, {"TRUE", "True"}, {"1 = 2", "False"}, {"1 / 0", "ERROR"}};
  for (const Case& c : cases) {
    TKVEvaluator evaluator;
    evaluator.Prepare(c.expression);
    EXPECT_EQ(evaluator.StringValue(), c.expected) << c.expression;
  }
}

TEST(Evaluator, NumbersAlwaysUseADotWhateverTheLocale) {
  // The guard sets the locale's decimal separator to a comma for this scope. Parsing and STR still
  // use a dot, and a comma still fails.
  TDecimalSeparatorGuard comma(',');
  EXPECT_EQ(Eval("1.5 * 2"), "FLOAT 3");
  EXPECT_EQ(Eval("STR(2.5)"), "STRING 2.5");
  EXPECT_EQ(Eval("1,5"), "ERROR ERROR");
}
