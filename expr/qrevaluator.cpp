/*
 * Turns an expression text into a flat list of elements in prefix order and evaluates that list.
 * Prepare parses top-down through the comparison, addition, multiplication and factor levels. Each
 * level finds the leftmost top-level operator and adds its element before parsing the left and
 * right texts, so operators precede their operands. A function call adds the function, its
 * arguments and an end marker. Value gives an error before Prepare, or after Prepare failed with a
 * conversion error.
 */
#include "expr/qrevaluator.h"

#include <cmath>

#include "expr/exprlexer.h"
#include "expr/exprtext.h"
#include "expr/qrevdatafield.h"
#include "expr/qrevelement.h"
#include "expr/qrevoperator.h"
#include "expr/qrfifo.h"
#include "expr/qrlibrary.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/numbers.h"

namespace kv {

namespace {
using enum EvalOperator;

// Parse levels, loop rounds and element nesting together; far beyond any real
// expression, and low enough that neither parsing nor evaluating (both
// recursive) can run out of stack.
constexpr int MaxNesting = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Counts the levels one call entered and takes them all back off the shared counter on return, so
// the looping levels add one per round yet leave FNesting as they found it.
class TNestingGuard {
public:
  explicit TNestingGuard(int& nesting) : FNesting(nesting) {}
  ~TNestingGuard() { FNesting -= FCount; }
  void Enter() { ++FNesting; ++FCount; }

private:
  int& FNesting;
  int FCount = 0;
};

// The leftmost top-level operator among the candidates that match at a position;
// the first and the last character are never operators.
template <typename Match>
TOperatorMatch FindOperator(std::string_view text, Match match) {
  TTopLevelScanner scanner(text);
  while (scanner.Next()) {
    size_t pos = scanner.Position();
    if (pos == 0 || pos + 1 >= text.size() || !scanner.AtTopLevel()) continue;
    // match gives the operator's length at pos, or 0 when none starts there.
    if (size_t length = match(text, pos)) return {pos, length};
  }
  return {};
}

size_t ComparisonAt(std::string_view text, size_t pos) {
  char c = text[pos];
  if (c == '=') return 1;
  if (c != '<' && c != '>') return 0;
  char next = text[pos + 1];
  // In "a <> b" the "<" sees ">" next and spans 2; a lone "<" spans 1. Reading pos + 1 works
  // because the last index is never passed.
  return (next == '=' || (c == '<' && next == '>')) ? 2 : 1;
}

EvalOperator ComparisonOperator(std::string_view op) {
  if (op == "<>") return opUnequal;
  if (op == "<=") return opLessOrEqual;
  if (op == ">=") return opGreaterOrEqual;
  if (op == "<") return opLess;
  if (op == ">") return opGreater;
  return opEqual;
}

size_t AdditionAt(std::string_view text, size_t pos) {
  char c = text[pos];
  // A sign is not an operator here and is left for ParseFactor.
  if (c == '+' || c == '-') return IsSignAt(text, pos) ? 0 : 1;
  return WordOperatorAt(text, pos, "or") ? 2 : 0;
}

size_t MultiplicationAt(std::string_view text, size_t pos) {
  char c = text[pos];
  if (c == '*' || c == '/') return 1;
  return WordOperatorAt(text, pos, "and") ? 3 : 0;
}

EvalOperator WordOrSymbol(std::string_view op) {
  switch (op[0]) {
    case '+': return opPlus;
    case '-': return opMinus;
    case '*': return opMul;
    case '/': return opDiv;
    case 'o': case 'O': return opOr;
    // Only "and" reaches the default, because MultiplicationAt matches no other word.
    default: return opAnd;
  }
}
}  // namespace

TQREvaluator::TQREvaluator() = default;

TQREvaluator::~TQREvaluator() {
  if (FPrepared) UnPrepare();
}

void TQREvaluator::Prepare(const std::string& expression) {
  if (FPrepared) UnPrepare();
  FElements = std::make_unique<TQRFiFo>();
  FNesting = 0;
  try {
    // An empty expression parses as the quoted one-blank string.
    ParseComparison(expression.empty() ? std::string_view("' '") : std::string_view(expression));
  } catch (EConvertError& e) {
    // The partial list is dropped so Value gives an error, and the message is given the expression
    // text before it is rethrown.
    UnPrepare();
    e.SetMessage(e.Message() + " in expression '" + expression + "'");
    throw;
  }
  FPrepared = true;
}

void TQREvaluator::UnPrepare() {
  FElements.reset();
  FPrepared = false;
}

EvalResult TQREvaluator::Value() {
  if (!FElements) return EvalResult::Error();
  FElements->Start();
  return EvaluateNext(*FElements);
}

void TQREvaluator::Reset() {
  if (!FElements) return;
  for (auto& element : FElements->Items) element->ResetAggregate();
}

void TQREvaluator::SetAggregate(bool value) {
  // The flag lives in the list, so the new list made by a later Prepare does not keep it.
  if (FElements) FElements->Aggregating = value;
}

bool TQREvaluator::HasAggregates() const {
  if (!FElements) return false;
  for (const auto& element : FElements->Items)
    if (element->IsAggregate) return true;
  return false;
}

bool TQREvaluator::ReadsPageNumbers() const {
  if (!FElements) return false;
  for (const auto& element : FElements->Items)
    if (element->ReadsPageNumbers) return true;
  return false;
}

void TQREvaluator::AddElement(std::unique_ptr<TQREvElement> element) { FElements->Add(std::move(element)); }

void TQREvaluator::AddError() { AddElement(std::make_unique<TQREvElementError>()); }

bool TQREvaluator::EnterNesting() {
  // Callers enter before checking, so the count includes the current level. Past the cap an error
  // element replaces the rest of the parse, rather than throwing.
  if (FNesting < MaxNesting) return true;
  AddError();
  return false;
}

void TQREvaluator::ParseComparison(std::string_view text) {
  TNestingGuard guard(FNesting);
  guard.Enter();
  if (!EnterNesting()) return;
  TOperatorMatch op = FindOperator(text, ComparisonAt);
  if (!op.Found()) return ParseAddition(text);
  // The operator goes in before both operands, so "a = b" lists =, a, b.
  AddElement(std::make_unique<TQREvElementOperator>(ComparisonOperator(text.substr(op.Position, op.Length))));
  ParseAddition(text.substr(0, op.Position));
  ParseAddition(text.substr(op.Position + op.Length));
}

// The right operand is parsed at the same level again, so this loops: each round
// places an operator and its left operand, and goes on with the right text.
void TQREvaluator::ParseAddition(std::string_view text) {
  TNestingGuard guard(FNesting);
  std::string rest;
  for (;;) {
    // Each round counts one level, so a long chain such as a+b+c... reaches the cap without any
    // parentheses.
    guard.Enter();
    if (!EnterNesting()) return;
    TOperatorMatch op = FindOperator(text, AdditionAt);
    if (!op.Found()) return ParseMultiplication(text);
    EvalOperator code = WordOrSymbol(text.substr(op.Position, op.Length));
    AddElement(std::make_unique<TQREvElementOperator>(code));
    ParseMultiplication(text.substr(0, op.Position));
    // After "-" the signs to the right flip, so that a - b + c is (a - b) + c.
    rest = code == opMinus ? SwapTopLevel(text.substr(op.Position + 1), '+', '-')
                           : std::string(text.substr(op.Position + op.Length));
    // Worked: "a - b + c" lists -, a, then the swapped rest " b - c" lists -, b, c. That gives a -
    // (b - c), which equals a - b + c.
    text = rest;
  }
}

void TQREvaluator::ParseMultiplication(std::string_view text) {
  TNestingGuard guard(FNesting);
  std::string rest;
  for (;;) {
    guard.Enter();
    if (!EnterNesting()) return;
    TOperatorMatch op = FindOperator(text, MultiplicationAt);
    if (!op.Found()) return ParseFactor(text);
    EvalOperator code = WordOrSymbol(text.substr(op.Position, op.Length));
    AddElement(std::make_unique<TQREvElementOperator>(code));
    ParseFactor(text.substr(0, op.Position));
    // After "/" the operators to the right flip, so that a / b * c is (a / b) * c.
    rest = code == opDiv ? SwapTopLevel(text.substr(op.Position + 1), '*', '/')
                         : std::string(text.substr(op.Position + op.Length));
    // Likewise "a / b * c" lists /, a, /, b, c, which is a / (b / c).
    text = rest;
  }
}

void TQREvaluator::ParseFactor(std::string_view text) {
  TNestingGuard guard(FNesting);
  guard.Enter();
  if (!EnterNesting()) return;
  text = TrimBlanks(text);
  // An empty operand, as inside "()", becomes an error element.
  if (text.empty()) return AddError();
  if (text.size() >= 3 && (text[0] | 0x20) == 'n' && (text[1] | 0x20) == 'o' && (text[2] | 0x20) == 't') {
    AddElement(std::make_unique<TQREvElementNegation>());
    return ParseFactor(text.substr(3));
  }
  char first = text[0];
  char last = text.back();
  // A lone "'" or "(" is too short to be closed, so it becomes an error.
  bool closed = text.size() >= 2;
  if (first == '\'') {
    if (closed && last == '\'') return AddElement(std::make_unique<TQREvElementString>(std::string(text.substr(1, text.size() - 2))));
    return AddError();
  }
  if (first == '(') {
    // Parenthesised text is parsed again from the comparison level, one level deeper.
    if (closed && last == ')') return ParseComparison(text.substr(1, text.size() - 2));
    return AddError();
  }
  if (first == '+') return ParseFactor(text.substr(1));
  if (first == '-') {
    AddElement(std::make_unique<TQREvElementNegation>());
    return ParseFactor(text.substr(1));
  }
  if (IsDigit(first)) return ParseNumber(text);
  if (IsLetter(first)) return ParseCall(text);
  if (first == '[') {
    if (closed && last == ']') return EvalVariable(std::string(text.substr(1, text.size() - 2)));
    return AddError();
  }
  AddError();
}

void TQREvaluator::ParseNumber(std::string_view text) {
  size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  if (digits == text.size()) {
    AddElement(std::make_unique<TQREvElementConstant>(EvalResult::Integer(StrToInt(text))));
    return;
  }
  // "12.5e-3" passes this check; "12abc" becomes an error.
  for (char c : text.substr(digits))
    if (!IsDigit(c) && c != '+' && c != '-' && c != '.' && c != 'E' && c != 'e') return AddError();
  // Expressions always write "." as the decimal point, whatever the locale.
  double value = static_cast<double>(StrToFloat(text));
  // A value such as "1e999" throws, and Prepare adds the expression to the message.
  if (!std::isfinite(value)) throw EConvertError("'" + std::string(text) + "' is out of the floating point range");
  AddElement(std::make_unique<TQREvElementConstant>(EvalResult::Float(value)));
}

void TQREvaluator::ParseCall(std::string_view text) {
  size_t open = text.find('(');
  if (open == std::string_view::npos) return EvalFunction(std::string(text), std::string());
  if (text.back() != ')') return AddError();
  // "LEFT('ab',1)" gives the name LEFT and the arguments "'ab',1".
  EvalFunction(std::string(text.substr(0, open)), std::string(text.substr(open + 1, text.size() - open - 2)));
}

void TQREvaluator::EvalFunction(const std::string& name, const std::string& arguments) {
  // The upper-case name makes function lookup ignore case, and variables are looked up by it too.
  std::string upperName = LocaleUpperCase(name);
  std::unique_ptr<TQREvElement> function = QRFunctionLibrary().CreateFunction(upperName);
  // An unknown name with arguments stays an error; without arguments it is tried as a data field.
  if (dynamic_cast<TQREvElementError*>(function.get())) {
    if (!arguments.empty()) return AddElement(std::move(function));
    return EvalVariable(upperName);
  }
  AddElement(std::move(function));
  std::string_view text = arguments;
  TTopLevelScanner scanner(text);
  size_t start = 0;
  // Only top-level commas split, so "a,(b,c),'x,y'" is three arguments.
  while (scanner.Next()) {
    if (scanner.AtTopLevel() && scanner.Char() == ',') {
      ParseComparison(text.substr(start, scanner.Position() - start));
      start = scanner.Position() + 1;
    }
  }
  // Text after the last comma is parsed only if non-empty, so "f(a,)" has one argument and "f()"
  // has none.
  if (start < text.size()) ParseComparison(text.substr(start));
  AddElement(std::make_unique<TQREvElementArgumentEnd>());
}

void TQREvaluator::EvalVariable(const std::string& name) {
  // No data sets, or no field by that name, gives an error element.
  std::unique_ptr<TQREvElement> field = FDataSets ? TQREvElementDataField::Find(*FDataSets, name) : nullptr;
  if (field) return AddElement(std::move(field));
  AddError();
}

}  // namespace kv
