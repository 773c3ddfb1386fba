#pragma once
// Text rules of the expression language. Strings are UTF-8; lengths and
// positions count characters, so a cut never splits a multi-byte character.
#include <string>
#include <string_view>

namespace kv {

// Number of characters (code points; stray bytes count one each).
size_t CharCount(std::string_view s);
// At most count characters of s starting at character index start (0-based).
std::string CharCopy(std::string_view s, size_t start, size_t count);

// Letter case by the locale's rules (Unicode case mapping, not just ASCII).
std::string LocaleUpperCase(std::string_view s);
std::string LocaleLowerCase(std::string_view s);

}  // namespace kv
