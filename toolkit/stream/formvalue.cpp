/*
 * Converts between the character arrays of string values, UTF-8 and Windows-1252 bytes, and
 * between binary data and its hexadecimal spelling. DecodeUtf8 is the one check of a UTF-8
 * sequence: Utf8ToChars falls back to Windows-1252 for any byte it rejects, and IsValidUtf8 fails
 * on the first such byte.
 */
#include "toolkit/stream/formvalue.h"

#include <cstdint>

namespace kv {

namespace {
// Writes one code point as 1 to 4 bytes; e.g. U+00E9: 0xE9 >> 6 is 3, giving 0xC3, then 0x80 |
// 0x29 gives 0xA9. CharsToUtf8 replaces codes above 0x10FFFF before they get here.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at p (and its code point), or 0.
size_t DecodeUtf8(const unsigned char* p, size_t avail, char32_t& c) {
  unsigned char b = p[0];
  size_t n;
  char32_t min;
  if (b < 0x80) { c = b; return 1; }
  // The lead byte fixes the length and the smallest code that length may carry; a continuation
  // byte (10xxxxxx) or 0xF8 and above matches no branch.
  if ((b & 0xE0) == 0xC0) { n = 2; c = b & 0x1F; min = 0x80; }
  else if ((b & 0xF0) == 0xE0) { n = 3; c = b & 0x0F; min = 0x800; }
  else if ((b & 0xF8) == 0xF0) { n = 4; c = b & 0x07; min = 0x10000; }
  else return 0;
  if (avail < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (p[i] & 0x3F);
  }
  // Rejects overlong forms (0xC0 0x80 gives 0, below 0x80), codes past Unicode and UTF-16
  // surrogates.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

std::string CharsToUtf8(const std::u32string& chars) {
  std::string out;
  out.reserve(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    // A high surrogate followed by a low one is one character, e.g. 0xD83D 0xDE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < chars.size() && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
      ++i;
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u32string Utf8ToChars(std::string_view text) {
  std::u32string out;
  // One entry per byte is the most there can be.
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0, n = text.size();
  while (i < n) {
    char32_t c;
    size_t len = DecodeUtf8(p + i, n - i, c);
    if (len == 0) {
      // Each rejected byte becomes one character and the scan resumes at the next byte, so a bad
      // lead byte does not swallow the bytes after it.
      out += Windows1252ToChar(p[i]);
      ++i;
    } else {
      out += c;
      i += len;
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0, n = text.size();
  while (i < n) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    char32_t c;
    size_t len = DecodeUtf8(p + i, n - i, c);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

char32_t Windows1252ToChar(unsigned char byte) {
  // 0x80..0x9F differ from Latin-1; the five unassigned codes keep their value.
  static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Only the 32 codes from 0x80 go through the table; every other byte is already its own code
  // point.
  if (byte >= 0x80 && byte <= 0x9F) return high[byte - 0x80];
  return byte;
}

std::vector<uint8_t> HexToBytes(std::string_view hex) {
  // A character that is not a hexadecimal digit counts as 0.
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
  };
  // Two digits per byte; with an odd count the last digit is dropped.
  std::vector<uint8_t> bytes(hex.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
  return bytes;
}

std::string BytesToHex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out(bytes.size() * 2, '0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    // High nibble first, e.g. 0x3C gives "3C".
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 15];
  }
  return out;
}

}  // namespace kv
