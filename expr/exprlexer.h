#pragma once
// Scanning rules shared by the parse levels of the expression language.
//
// A "'" toggles the quoted state; outside quotes "(" raises and ")" lowers the
// nesting depth. A character is at top level when it is unquoted at depth 0.
// Square brackets protect nothing.
#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

class TTopLevelScanner {
public:
  explicit TTopLevelScanner(std::string_view text) : FText(text) {}
  // Moves to the next character; false at the end. Call before reading the first.
  bool Next();
  size_t Position() const { return FPosition; }
  char Char() const { return FText[FPosition]; }
  bool AtTopLevel() const { return FTopLevel; }

private:
  std::string_view FText;
  size_t FPosition = std::string_view::npos;
  bool FQuoted = false;
  int FDepth = 0;
  bool FTopLevel = false;
};

// An operator found in a text: where it starts and how many characters it spans.
struct TOperatorMatch {
  size_t Position = std::string_view::npos;
  size_t Length = 0;
  bool Found() const { return Position != std::string_view::npos; }
};

// Whether text holds the word (any letter case) at pos, with a blank on each side.
bool WordOperatorAt(std::string_view text, size_t pos, std::string_view word);

// Exchanges the characters a and b wherever they stand at top level.
std::string SwapTopLevel(std::string_view text, char a, char b);

// A "+" or "-" at pos is a sign, not an operator, when no operand stands before
// it: only blanks, another operator, or a word operator ("and", "or", "not").
bool IsSignAt(std::string_view text, size_t pos);

// Blanks (spaces only) off both ends; a text of blanks only keeps one.
std::string_view TrimBlanks(std::string_view text);

}  // namespace kv
