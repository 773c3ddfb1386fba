#include "expr/exprtext.h"

#include <QString>

namespace kv {

namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of character index n, or s.size() when s is shorter.
size_t ByteOffset(std::string_view s, size_t n) {
  size_t i = 0;
  while (i < s.size()) {
    if (n == 0) return i;
    --n;
    ++i;
    while (i < s.size() && IsContinuation(s[i])) ++i;
  }
  return s.size();
}

QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string FromQString(const QString& s) { return s.toUtf8().toStdString(); }
}  // namespace

size_t CharCount(std::string_view s) {
  size_t count = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++count;
  // Stray continuation bytes at the start form one character, as in ByteOffset.
  if (!s.empty() && IsContinuation(s[0])) ++count;
  return count;
}

std::string CharCopy(std::string_view s, size_t start, size_t count) {
  size_t from = ByteOffset(s, start);
  std::string_view rest = s.substr(from);
  return std::string(rest.substr(0, ByteOffset(rest, count)));
}

std::string LocaleUpperCase(std::string_view s) { return FromQString(ToQString(s).toUpper()); }
std::string LocaleLowerCase(std::string_view s) { return FromQString(ToQString(s).toLower()); }

}  // namespace kv
