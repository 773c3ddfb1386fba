#pragma once
// Small text helpers used across the toolkit: ASCII case rules, identifiers, formatting.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// Case-insensitive comparison in ASCII (identifiers, property and component names).
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// A letter or "_" followed by letters, digits or "_".
bool IsValidIdent(std::string_view s);

std::string IntToStr(int64_t value);
// Replaces each "%s" and "%d" of the pattern, in order, by the next argument's text.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace kv
