/*
 * Tokenizes and parses the text form format into a tree of TFormObject. Next scans one token ahead
 * into FKind and FText (or FChars for strings) and records its line in FTokenLine; each parse
 * method looks at the current token and then calls Next. ParseFormDocument parses one root object
 * and requires end of file after it. Every error throws ETextFormError carrying the line of the
 * current token. Objects and values are nested at most MaxDepth deep, and strings hold at most
 * MaxStringLength characters.
 */
#include "toolkit/stream/formparser.h"

#include "toolkit/core/textutils.h"

namespace kv {

ETextFormError::ETextFormError(int line, const std::string& message)
    : EReadError("Line " + std::to_string(line) + ": " + message), FLine(line), FDetail(message) {}

namespace {
// Bytes from 0x80 up count as identifier letters, so non-ASCII letters in names are taken whole.
bool IsIdentStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool IsIdentChar(unsigned char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
}  // namespace

TFormParser::TFormParser(std::string_view text)
    : FBegin(text.data()), FPos(text.data()), FEnd(text.data() + text.size()), FUtf8(IsValidUtf8(text)) {
  // Loads the first token, so the parse methods find a current token.
  Next();
}

void TFormParser::NewLine(const char*& p) {
  // CR LF counts as one line break; a lone CR or LF counts as one too.
  if (*p == '\r' && p + 1 < FEnd && p[1] == '\n') ++p;
  ++p;
  ++FLine;
}

bool TFormParser::IsSymbol(std::string_view keyword) const {
  // The comparison ignores case, so "OBJECT" and "End" match.
  return FKind == TTokenKind::Symbol && SameText(FText, keyword);
}

bool TFormParser::AtObjectHeader() const {
  return IsSymbol("object") || IsSymbol("inherited") || IsSymbol("inline");
}

void TFormParser::Next() {
  const char* p = FPos;
  // Blanks and line breaks are skipped before each token; NUL bytes count as blanks.
  for (;;) {
    if (p >= FEnd) break;
    char c = *p;
    if (c == '\n' || c == '\r')
      NewLine(p);
    else if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\0')
      ++p;
    else
      break;
  }
  // The line is taken after blanks are skipped, so errors point at the token's own line.
  FTokenLine = FLine;
  if (p >= FEnd) {
    FPos = p;
    FKind = TTokenKind::Eof;
    FText = {};
    return;
  }
  const char* start = p;
  auto c = static_cast<unsigned char>(*p);
  if (IsIdentStart(c)) {
    ++p;
    // A dot joins the symbol only when a letter follows it; in "A.1" or "A." the dot ends the
    // symbol and becomes a Char token.
    for (;;) {
      while (p < FEnd && IsIdentChar(static_cast<unsigned char>(*p))) ++p;
      // A dotted path or qualified name is one symbol: "Font.Name", "Form1.Query1".
      if (p + 1 < FEnd && *p == '.' && IsIdentStart(static_cast<unsigned char>(p[1])))
        p += 2;
      else
        break;
    }
    FPos = p;
    FKind = TTokenKind::Symbol;
    FText = std::string_view(start, static_cast<size_t>(p - start));
  } else if (c == '\'' || c == '#') {
    FPos = p;
    ScanString();
  } else if (IsDigit(static_cast<char>(c)) || c == '$' ||
             (c == '-' && p + 1 < FEnd && (IsDigit(p[1]) || p[1] == '$'))) {
    // A minus starts a number only when a digit or '$' follows it; otherwise it is a '-' Char
    // token.
    ScanNumber(start);
  } else {
    // Any other byte, such as '=', ':' or a bracket, is a one-character Char token.
    FPos = p + 1;
    FKind = TTokenKind::Char;
    FText = std::string_view(start, 1);
  }
}

// Examples: "$1F" and "-3" are Integer; "1.5", "1e3" and "2.5s" are Float.
void TFormParser::ScanNumber(const char* start) {
  const char* p = start;
  if (*p == '-') ++p;
  if (*p == '$') {
    ++p;
    const char* digits = p;
    while (p < FEnd && IsHex(*p)) ++p;
    if (p == digits) {
      FPos = p;
      Error("Hexadecimal digits expected after '$'");
    }
    FKind = TTokenKind::Integer;
  } else {
    while (p < FEnd && IsDigit(*p)) ++p;
    FKind = TTokenKind::Integer;
    // A decimal point needs a digit after it; in "1." the number ends before the dot.
    if (p + 1 < FEnd && *p == '.' && IsDigit(p[1])) {
      p += 2;
      while (p < FEnd && IsDigit(*p)) ++p;
      FKind = TTokenKind::Float;
    }
    if (p < FEnd && (*p == 'e' || *p == 'E')) {
      // The exponent is taken only when digits follow. In "1e" the 'e' is left, and the check
      // below reports "Invalid number 1e".
      const char* q = p + 1;
      if (q < FEnd && (*q == '+' || *q == '-')) ++q;
      if (q < FEnd && IsDigit(*q)) {
        while (q < FEnd && IsDigit(*q)) ++q;
        p = q;
        FKind = TTokenKind::Float;
      }
    }
    // Single, currency and date values carry a type letter.
    if (p < FEnd && (*p == 's' || *p == 'S' || *p == 'c' || *p == 'C' || *p == 'd' || *p == 'D' || *p == 'f' ||
                     *p == 'F') &&
        !(p + 1 < FEnd && IsIdentChar(static_cast<unsigned char>(p[1])))) {
      // The type letter counts only when no identifier character follows it. "5s" is Float, but
      // "5sx" leaves 's' and fails below as "Invalid number 5s".
      ++p;
      FKind = TTokenKind::Float;
    }
  }
  if (p < FEnd && IsIdentChar(static_cast<unsigned char>(*p))) {
    FPos = p;
    // The quoted text runs up to and includes the first bad character, e.g. "$1fz" for hex digits
    // followed by 'z'.
    Error("Invalid number " + std::string(start, static_cast<size_t>(p - start + 1)));
  }
  FPos = p;
  // FText covers the sign, any '$' and any type letter, e.g. "-$FF" or "2.5s".
  FText = std::string_view(start, static_cast<size_t>(p - start));
}

void TFormParser::TooLong() const {
  Error("String longer than " + std::to_string(MaxStringLength) + " characters");
}

// A string token is a run of quoted pieces and #codes with no blanks between them, so 'a'#13#10'b'
// is one token. The decoded characters go into FChars.
void TFormParser::ScanString() {
  const char* p = FPos;
  FChars.clear();
  for (;;) {
    if (p < FEnd && *p == '\'') {
      ++p;
      for (;;) {
        // A quoted piece may not cross a line break.
        if (p >= FEnd || *p == '\n' || *p == '\r') {
          FPos = p;
          Error("Unterminated string");
        }
        // Checked before each character, so a string reaching MaxStringLength characters fails on
        // the next one.
        if (FChars.size() >= MaxStringLength) {
          FPos = p;
          TooLong();
        }
        auto c = static_cast<unsigned char>(*p);
        if (c == '\'') {
          // A doubled quote gives one quote: 'it''s' gives it's.
          if (p + 1 < FEnd && p[1] == '\'') {  // a doubled quote inside a run
            FChars += U'\'';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        if (c < 0x80) {
          FChars += static_cast<char32_t>(c);
          ++p;
        } else if (FUtf8) {
          // The lead byte and all continuation bytes after it are decoded together as one
          // sequence.
          const char* q = p + 1;
          while (q < FEnd && (static_cast<unsigned char>(*q) & 0xC0) == 0x80) ++q;
          FChars += Utf8ToChars(std::string_view(p, static_cast<size_t>(q - p)));
          p = q;
        } else {
          FChars += Windows1252ToChar(c);
          ++p;
        }
      }
    } else if (p < FEnd && *p == '#') {
      ++p;
      uint64_t code = 0;
      const char* digits;
      if (p < FEnd && *p == '$') {
        ++p;
        digits = p;
        while (p < FEnd && IsHex(*p)) {
          char d = *p;
          // OR-ing with 0x20 lowercases 'A' to 'F', so both cases map to 10 to 15.
          int v = IsDigit(d) ? d - '0' : (d | 0x20) - 'a' + 10;
          code = code * 16 + static_cast<uint64_t>(v);
          // The loop stops as soon as the value passes 0x10FFFF, so the uint64 cannot wrap. For
          // example, #1114112 gives "Invalid character code".
          if (code > 0x10FFFF) break;
          ++p;
        }
      } else {
        digits = p;
        while (p < FEnd && IsDigit(*p)) {
          code = code * 10 + static_cast<uint64_t>(*p - '0');
          if (code > 0x10FFFF) break;
          ++p;
        }
      }
      if (p == digits) {
        FPos = p;
        Error("Character code expected after '#'");
      }
      if (code > 0x10FFFF) {
        FPos = p;
        Error("Invalid character code");
      }
      if (FChars.size() >= MaxStringLength) {
        FPos = p;
        TooLong();
      }
      FChars += static_cast<char32_t>(code);
    } else {
      break;
    }
  }
  FPos = p;
  FKind = TTokenKind::String;
  // Strings carry their value in FChars; FText stays empty.
  FText = {};
}

// Called when the current token is the '{' Char, whose scan left FPos just after it. Blanks and
// line breaks are dropped and hex letters upper-cased, so "{0a 1B ff}" gives "0A1BFF".
std::string TFormParser::ScanBinary() {
  // FPos is just after "{": hexadecimal digits and blanks up to "}".
  const char* p = FPos;
  std::string hex;
  for (;;) {
    if (p >= FEnd) {
      FPos = p;
      // The line is moved to where scanning stopped, so the error names that line rather than the
      // line of '{'.
      FTokenLine = FLine;
      Error("Unterminated binary value: '}' expected");
    }
    char c = *p;
    if (IsHex(c)) {
      hex += static_cast<char>(c >= 'a' ? c - 32 : c);
      ++p;
    } else if (c == '\n' || c == '\r') {
      NewLine(p);
    } else if (c == ' ' || c == '\t') {
      ++p;
    } else if (c == '}') {
      ++p;
      break;
    } else {
      FPos = p;
      FTokenLine = FLine;
      Error("Invalid binary value: hexadecimal digit expected");
    }
  }
  FPos = p;
  // Each byte takes two digits, so an odd count is rejected.
  if (hex.size() % 2 != 0) {
    FTokenLine = FLine;
    Error("Invalid binary value: odd number of hexadecimal digits");
  }
  return hex;
}

std::string TFormParser::Describe() const {
  switch (FKind) {
    case TTokenKind::Eof: return "end of file";
    case TTokenKind::String: return "string";
    case TTokenKind::Symbol: return "'" + std::string(FText) + "'";
    case TTokenKind::Integer:
    case TTokenKind::Float: return "number " + std::string(FText);
    case TTokenKind::Char: {
      auto c = static_cast<unsigned char>(FText[0]);
      // Control and non-ASCII bytes are shown by code, e.g. a tab gives "character #9".
      if (c < 32 || c >= 127) return "character #" + std::to_string(c);
      return "'" + std::string(FText) + "'";
    }
  }
  return "token";
}

// Always throws, so no code after a call to Error or Expected runs; ParseValue ends on Expected
// for that reason.
void TFormParser::Error(const std::string& message) const { throw ETextFormError(FTokenLine, message); }

// For example, "'=' expected but end of file found".
void TFormParser::Expected(const std::string& what) const { Error(what + " expected but " + Describe() + " found"); }

std::string TFormParser::ExpectSymbol(const char* what) {
  if (FKind != TTokenKind::Symbol) Expected(what);
  std::string s(FText);
  Next();
  return s;
}

void TFormParser::ExpectChar(char c) {
  if (!IsChar(c)) Expected(std::string("'") + c + "'");
  Next();
}

// Accepts "object Name: TClass", "object TClass" with Name left empty, and an optional child
// position, as in "inherited Panel1: TPanel [2]".
void TFormParser::ParseHeader(TFormObject& obj) {
  obj.Line = FTokenLine;
  if (IsSymbol("object"))
    obj.Kind = TFormObjectKind::Object;
  else if (IsSymbol("inherited"))
    obj.Kind = TFormObjectKind::Inherited;
  else if (IsSymbol("inline"))
    obj.Kind = TFormObjectKind::Inline;
  else
    Expected("'object'");
  Next();
  std::string first = ExpectSymbol("Object name or class name");
  // A colon after the first symbol makes that symbol the name.
  if (IsChar(':')) {
    Next();
    obj.Name = std::move(first);
    obj.ClassName = ExpectSymbol("Class name");
  } else {
    obj.ClassName = std::move(first);
  }
  if (IsChar('[')) {
    Next();
    if (FKind != TTokenKind::Integer) Expected("Child position");
    // The child position is kept as its integer text.
    obj.ChildPos = std::string(FText);
    Next();
    ExpectChar(']');
  }
}

void TFormParser::ParseProperty(TFormProperty& prop, int depth) {
  prop.Line = FTokenLine;
  prop.Path = ExpectSymbol("Property name");
  ExpectChar('=');
  prop.Value = ParseValue(depth);
}

TFormValue TFormParser::ParseValue(int depth) {
  // The depth check comes first, so deep lists and collections fail before anything is read.
  if (depth > MaxDepth) Error("Values nested too deeply");
  TFormValue v;
  v.Line = FTokenLine;
  switch (FKind) {
    case TTokenKind::Integer:
    case TTokenKind::Float:
      v.Kind = FKind == TTokenKind::Integer ? TFormValueKind::Integer : TFormValueKind::Float;
      // Numbers keep their source text; nothing is converted here.
      v.Text = std::string(FText);
      Next();
      return v;
    case TTokenKind::Symbol:
      v.Kind = TFormValueKind::Ident;
      v.Text = std::string(FText);
      Next();
      return v;
    case TTokenKind::String:
      v.Kind = TFormValueKind::String;
      // FChars is copied before Next overwrites it with the next token.
      v.Chars = FChars;
      Next();
      // Pieces joined by "+" make one string.
      while (IsChar('+')) {
        Next();
        if (FKind != TTokenKind::String) Expected("String");
        // The length cap covers the joined total, so 'ab' + 'cd' gives "abcd" only while the sum
        // stays within MaxStringLength.
        if (v.Chars.size() + FChars.size() > MaxStringLength) TooLong();
        v.Chars += FChars;
        Next();
      }
      return v;
    case TTokenKind::Char:
      break;
    case TTokenKind::Eof:
      // Expected throws, so end of file never reaches the switch on FText below.
      Expected("Property value");
  }
  switch (FText[0]) {
    case '[':
      v.Kind = TFormValueKind::Set;
      Next();
      // An empty set "[]" is allowed; "[a,]" fails with "Set element expected but ']' found".
      if (!IsChar(']')) {
        for (;;) {
          if (FKind != TTokenKind::Symbol && FKind != TTokenKind::Integer) Expected("Set element");
          v.Elements.emplace_back(FText);
          Next();
          if (IsChar(']')) break;
          ExpectChar(',');
        }
      }
      Next();
      return v;
    case '(':
      v.Kind = TFormValueKind::List;
      Next();
      // List items have no separators; each one is a full value parsed one level deeper.
      while (!IsChar(')')) {
        if (FKind == TTokenKind::Eof) Expected("')'");
        v.Items.push_back(ParseValue(depth + 1));
      }
      Next();
      return v;
    case '<':
      v.Kind = TFormValueKind::Collection;
      Next();
      while (!IsChar('>')) {
        // Each collection item is "item", an optional "[index]", then properties up to "end".
        if (!IsSymbol("item")) Expected("'item' or '>'");
        TFormItem& item = v.CollectionItems.emplace_back();
        item.Line = FTokenLine;
        Next();
        if (IsChar('[')) {
          Next();
          if (FKind != TTokenKind::Integer) Expected("Item index");
          item.Index = std::string(FText);
          Next();
          ExpectChar(']');
        }
        while (!IsSymbol("end")) {
          if (FKind != TTokenKind::Symbol) Expected("Property name or 'end'");
          ParseProperty(item.Properties.emplace_back(), depth + 1);
        }
        Next();
      }
      Next();
      return v;
    case '{':
      v.Kind = TFormValueKind::Binary;
      // The binary text is scanned raw from just after '{', and Next then reads the token after
      // '}'.
      v.Text = ScanBinary();
      Next();
      return v;
    default:
      break;
  }
  // Any other character, such as ')' or '=', cannot start a value.
  Expected("Property value");
}

std::unique_ptr<TFormObject> TFormParser::ParseObject(int depth) {
  if (depth > MaxDepth) Error("Objects nested too deeply");
  auto obj = std::make_unique<TFormObject>();
  ParseHeader(*obj);
  // All properties come before the first child object; a property after a child fails with
  // "'object' or 'end' expected".
  while (!AtObjectHeader() && !IsSymbol("end")) {
    if (FKind != TTokenKind::Symbol) Expected("Property name, 'object' or 'end'");
    ParseProperty(obj->Properties.emplace_back());
  }
  while (!IsSymbol("end")) {
    if (!AtObjectHeader()) Expected("'object' or 'end'");
    obj->Children.push_back(ParseObject(depth + 1));
  }
  // Consumes the object's "end".
  Next();
  return obj;
}

std::unique_ptr<TFormObject> ParseFormDocument(std::string_view text) {
  TFormParser parser(text);
  auto root = parser.ParseObject();
  // Anything after the root object, such as a second object, fails with "End of file expected but
  // 'object' found".
  if (parser.Kind() != TTokenKind::Eof) parser.Expected("End of file");
  return root;
}

}  // namespace kv
