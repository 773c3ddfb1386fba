/*
 * Holds the character-level scanning helpers that the parse levels use to find operators, tell
 * signs from operators, swap operators and trim operands. TTopLevelScanner walks a text one
 * character at a time, tracking quotes and parenthesis depth. FindOperator and SwapTopLevel in the
 * parser consult it so that quoted or parenthesised text is left alone.
 */
#include "expr/exprlexer.h"

namespace kv {

bool TTopLevelScanner::Next() {
  // The first call moves from npos to index 0.
  FPosition = FPosition == std::string_view::npos ? 0 : FPosition + 1;
  if (FPosition >= FText.size()) return false;
  char c = FText[FPosition];
  // Quote characters themselves never count as top level, so an operator can never be taken from
  // one.
  if (c == '\'') FQuoted = !FQuoted;
  else if (!FQuoted && c == '(') ++FDepth;
  // A ")" is at the depth it closes; a "(" at the depth it opens, which is not top level.
  FTopLevel = !FQuoted && c != '\'' && FDepth == 0;
  if (!FQuoted && c == ')') --FDepth;
  return true;
}

bool WordOperatorAt(std::string_view text, size_t pos, std::string_view word) {
  // The word needs a character on each side, so it cannot start at 0 or end on the last character;
  // "a or b" matches "or" at 2.
  if (pos == 0 || pos + word.size() >= text.size()) return false;
  if (text[pos - 1] != ' ' || text[pos + word.size()] != ' ') return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = text[pos + i];
    // Only ASCII letters are folded, and word must be given in lower case.
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
    if (c != word[i]) return false;
  }
  return true;
}

bool IsSignAt(std::string_view text, size_t pos) {
  std::string_view before = text.substr(0, pos);
  size_t last = before.find_last_not_of(' ');
  // Only blanks before pos, as in "-3" or "  +x", mean a leading sign.
  if (last == std::string_view::npos) return true;
  char c = before[last];
  if (c == '+' || c == '-' || c == '*' || c == '/' || c == '<' || c == '>' || c == '=') return true;
  before = before.substr(0, last + 1);
  for (std::string_view word : {"and", "or", "not"}) {
    if (before.size() < word.size()) continue;
    size_t start = before.size() - word.size();
    // In "band -b" the "and" is part of a name, so the "-" stays an operator; in "a and -b" it is
    // a sign.
    bool standsAlone = start == 0 || before[start - 1] == ' ';
    bool same = true;
    for (size_t i = 0; i < word.size(); ++i) {
      char w = before[start + i];
      if (w >= 'A' && w <= 'Z') w = char(w + 32);
      same = same && w == word[i];
    }
    if (standsAlone && same) return true;
  }
  return false;
}

std::string SwapTopLevel(std::string_view text, char a, char b) {
  std::string out(text);
  TTopLevelScanner scanner(text);
  bool signs = a == '+' || a == '-';
  while (scanner.Next()) {
    if (!scanner.AtTopLevel()) continue;
    // Signs are tested on the original text: in " b + -c" the "+" becomes "-" but the sign before
    // c stays, giving " b - -c".
    if (signs && IsSignAt(text, scanner.Position())) continue;
    if (scanner.Char() == a) out[scanner.Position()] = b;
    else if (scanner.Char() == b) out[scanner.Position()] = a;
  }
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  // An empty text stays empty.
  if (first == std::string_view::npos) return text.substr(0, text.empty() ? 0 : 1);
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace kv
