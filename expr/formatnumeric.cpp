#include "expr/formatnumeric.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "toolkit/core/formatsettings.h"
#include "toolkit/core/numbers.h"

namespace kv {

namespace {

// One section of a mask, split into what the number needs to know.
struct TMaskSection {
  std::string_view Text;
  int IntPlaces = 0;       // "#" and "0" before the decimal point
  int MinIntDigits = 0;    // from the first "0" before the point to the point
  int DecPlaces = 0;       // "#" and "0" after the decimal point
  int MinDecDigits = 0;    // up to the last "0" after the point
  bool Thousands = false;
  bool Scientific = false;
  int ExpDigits = 0;
};

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Index after the quoted text starting at i (the closing quote may be missing).
size_t SkipQuoted(std::string_view s, size_t i) {
  size_t end = s.find(s[i], i + 1);
  return end == std::string_view::npos ? s.size() : end + 1;
}

bool StartsExponent(std::string_view s, size_t i) {
  return (s[i] == 'E' || s[i] == 'e') && i + 2 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') && s[i + 2] == '0';
}

std::vector<std::string_view> SplitSections(std::string_view mask) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  for (size_t i = 0; i < mask.size();) {
    if (IsQuote(mask[i])) {
      i = SkipQuoted(mask, i);
    } else if (mask[i] == ';') {
      sections.push_back(mask.substr(start, i - start));
      start = ++i;
    } else {
      ++i;
    }
  }
  sections.push_back(mask.substr(start));
  return sections;
}

TMaskSection Analyse(std::string_view text) {
  TMaskSection m;
  m.Text = text;
  bool afterPoint = false;
  int firstZero = -1;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (IsQuote(c)) { i = SkipQuoted(text, i); continue; }
    if (StartsExponent(text, i)) {
      m.Scientific = true;
      for (i += 2; i < text.size() && text[i] == '0'; ++i) ++m.ExpDigits;
      break;  // what follows the exponent is literal text
    }
    if (c == '0' || c == '#') {
      if (afterPoint) {
        ++m.DecPlaces;
        if (c == '0') m.MinDecDigits = m.DecPlaces;
      } else {
        if (c == '0' && firstZero < 0) firstZero = m.IntPlaces;
        ++m.IntPlaces;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      m.Thousands = true;
    }
    ++i;
  }
  if (firstZero >= 0) m.MinIntDigits = m.IntPlaces - firstZero;
  return m;
}

// The decimal digits of |value|: Digits with the point after Point digits
// (Point may be negative or beyond the digits). 15 significant digits, as the
// value is known to that precision.
struct TDecimal {
  std::string Digits;
  int Point = 0;
};

TDecimal Decompose(double value) {
  TDecimal d;
  if (value == 0) { d.Digits = "0"; d.Point = 1; return d; }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  for (const char* p = buffer; *p && *p != 'e'; ++p)
    if (*p != '.') d.Digits += *p;
  d.Point = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
  return d;
}

// Rounds to keep `keep` digits (halves away from zero); keep may be <= 0.
void RoundDigits(TDecimal& d, int keep) {
  if (keep >= static_cast<int>(d.Digits.size())) return;
  if (keep < 0) { d.Digits = "0"; d.Point = 1; return; }
  bool up = d.Digits[static_cast<size_t>(keep)] >= '5';
  d.Digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.Digits[static_cast<size_t>(i)] == '9') d.Digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) ++d.Digits[static_cast<size_t>(i)];
    else { d.Digits.insert(0, "1"); ++d.Point; }
  }
  if (d.Digits.empty()) { d.Digits = "0"; d.Point = 1; }
}

bool IsZero(const TDecimal& d) { return d.Digits.find_first_not_of('0') == std::string::npos; }

// Integer and fraction digit texts of a fixed-point number with the section's places.
void FixedParts(TDecimal d, const TMaskSection& m, std::string& intText, std::string& fracText) {
  RoundDigits(d, d.Point + m.DecPlaces);
  intText.clear();
  fracText.clear();
  for (int i = 0; i < d.Point; ++i) intText += i < static_cast<int>(d.Digits.size()) ? d.Digits[size_t(i)] : '0';
  for (int i = d.Point; i < d.Point + m.DecPlaces; ++i)
    fracText += (i >= 0 && i < static_cast<int>(d.Digits.size())) ? d.Digits[size_t(i)] : '0';
  size_t firstNonZero = intText.find_first_not_of('0');
  intText.erase(0, firstNonZero == std::string::npos ? intText.size() : firstNonZero);
  if (static_cast<int>(intText.size()) < m.MinIntDigits)
    intText.insert(0, static_cast<size_t>(m.MinIntDigits) - intText.size(), '0');
  while (static_cast<int>(fracText.size()) > m.MinDecDigits && fracText.back() == '0') fracText.pop_back();
}

// Writes the section with the digits filled in.
std::string Render(const TMaskSection& m, const std::string& intText, const std::string& fracText, int exponent) {
  const TFormatSettings& settings = FormatSettings();
  std::string out;
  const int n = static_cast<int>(intText.size());
  int intPlace = 0, decPlace = 0;
  bool afterPoint = false;
  bool afterExponent = false;
  auto putIntDigits = [&](int from, int to) {  // digits [from, to) of intText
    for (int j = std::max(from, 0); j < std::min(to, n); ++j) {
      out += intText[size_t(j)];
      if (m.Thousands && j < n - 1 && (n - 1 - j) % 3 == 0) out += settings.ThousandSeparator;
    }
  };
  for (size_t i = 0; i < m.Text.size();) {
    char c = m.Text[i];
    if (IsQuote(c)) {
      size_t end = SkipQuoted(m.Text, i);
      bool closed = end - 1 > i && m.Text[end - 1] == c;
      out += m.Text.substr(i + 1, (closed ? end - 1 : end) - i - 1);
      i = end;
      continue;
    }
    if (afterExponent) {
      out += c;  // the rest of the section is text
      ++i;
      continue;
    }
    if (m.Scientific && StartsExponent(m.Text, i)) {
      out += c;
      if (exponent < 0) out += '-';
      else if (m.Text[i + 1] == '+') out += '+';
      std::string digits = std::to_string(std::abs(exponent));
      if (static_cast<int>(digits.size()) < m.ExpDigits) digits.insert(0, size_t(m.ExpDigits) - digits.size(), '0');
      out += digits;
      for (i += 2; i < m.Text.size() && m.Text[i] == '0'; ++i) {}
      afterExponent = true;
      continue;
    }
    if (c == '0' || c == '#') {
      if (afterPoint) {
        if (decPlace < static_cast<int>(fracText.size())) out += fracText[size_t(decPlace)];
        ++decPlace;
      } else {
        // Digits align right on the places; surplus digits go at the first place.
        int first = n - (m.IntPlaces - intPlace);
        if (intPlace == 0) putIntDigits(0, std::max(first + 1, 0));
        else if (first >= 0) putIntDigits(first, first + 1);
        ++intPlace;
      }
    } else if (c == '.') {
      // A mask without integer places still shows the integer digits.
      if (!afterPoint && m.IntPlaces == 0) putIntDigits(0, n);
      if (!afterPoint && !fracText.empty()) out += settings.DecimalSeparator;
      afterPoint = true;
    } else if (c != ',') {
      out += c;
    }
    ++i;
  }
  return out;
}

std::string FormatSection(const TMaskSection& m, double magnitude) {
  std::string intText, fracText;
  TDecimal d = Decompose(magnitude);
  int exponent = 0;
  if (m.Scientific && !IsZero(d)) {
    // The mantissa has as many integer digits as the mask has places (at least one).
    int intDigits = std::max(m.IntPlaces, 1);
    RoundDigits(d, intDigits + m.DecPlaces);
    exponent = d.Point - intDigits;
    d.Point = intDigits;
  }
  FixedParts(d, m, intText, fracText);
  return Render(m, intText, fracText, exponent);
}

// Whether value shows as zero in the section (it rounds to zero there).
bool RoundsToZero(const TMaskSection& m, double value) {
  if (value == 0) return true;
  if (m.Scientific) return false;
  TDecimal d = Decompose(value);
  RoundDigits(d, d.Point + m.DecPlaces);
  return IsZero(d);
}

}  // namespace

std::string FormatNumeric(std::string_view mask, double value) {
  if (mask.empty() || !std::isfinite(value)) return FloatToStr(value);
  std::vector<std::string_view> sections = SplitSections(mask);
  TMaskSection first = Analyse(sections[0]);
  if (RoundsToZero(first, value)) {
    if (sections.size() >= 3 && !sections[2].empty()) return FormatSection(Analyse(sections[2]), 0);
    return FormatSection(first, 0);
  }
  if (value < 0) {
    if (sections.size() >= 2 && !sections[1].empty()) return FormatSection(Analyse(sections[1]), -value);
    return "-" + FormatSection(first, -value);
  }
  return FormatSection(first, value);
}

}  // namespace kv
