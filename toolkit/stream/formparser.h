#pragma once
// The tokenizer and parser of the text form. It knows the grammar but no
// classes: the component reader drives it object by object and applies each
// property value as it comes; ParseFormDocument builds a whole tree.
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/core/exceptions.h"
#include "toolkit/stream/formvalue.h"

namespace kv {

// An error in the text, with the line it was found on ("Line 12: ...").
class ETextFormError : public EReadError {
public:
  ETextFormError(int line, const std::string& message);
  int Line() const { return FLine; }
  const std::string& Detail() const { return FDetail; }  // the message without the line

private:
  int FLine;
  std::string FDetail;
};

enum class TTokenKind { Eof, Symbol, String, Integer, Float, Char };

class TFormParser {
public:
  // Objects and values nested deeper than this are refused, so that hostile
  // input cannot exhaust the stack.
  static constexpr int MaxDepth = 200;
  // Strings (joined pieces included) longer than this are refused, so that
  // a hostile file cannot take memory many times its size.
  static constexpr size_t MaxStringLength = size_t{1} << 22;

  explicit TFormParser(std::string_view text);

  TTokenKind Kind() const { return FKind; }
  int Line() const { return FTokenLine; }
  std::string_view Text() const { return FText; }  // symbol or number spelling
  bool IsChar(char c) const { return FKind == TTokenKind::Char && FText[0] == c; }
  bool IsSymbol(std::string_view keyword) const;  // without regard to case
  bool AtObjectHeader() const;                     // "object", "inherited" or "inline"
  void Next();

  [[noreturn]] void Error(const std::string& message) const;
  [[noreturn]] void Expected(const std::string& what) const;
  std::string ExpectSymbol(const char* what);
  void ExpectChar(char c);

  // Reads "object|inherited|inline [Name:] Class [n]" into obj.
  void ParseHeader(TFormObject& obj);
  // Reads "Path = value".
  void ParseProperty(TFormProperty& prop, int depth = 0);
  TFormValue ParseValue(int depth = 0);
  // Reads a whole object with its children, up to and including its "end".
  std::unique_ptr<TFormObject> ParseObject(int depth = 0);

private:
  void ScanString();
  [[noreturn]] void TooLong() const;
  void ScanNumber(const char* start);
  std::string ScanBinary();
  void NewLine(const char*& p);
  std::string Describe() const;

  const char* FBegin;
  const char* FPos;
  const char* FEnd;
  int FLine = 1;
  bool FUtf8;  // raw bytes in quotes are UTF-8 (else Windows-1252)

  TTokenKind FKind = TTokenKind::Eof;
  int FTokenLine = 1;
  std::string_view FText;
  std::u32string FChars;  // the current string token
};

// Parses a text-form file holding exactly one top-level object.
std::unique_ptr<TFormObject> ParseFormDocument(std::string_view text);

}  // namespace kv
