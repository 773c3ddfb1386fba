/*
 * Converts between calendar dates and TDateTime day counts, and formats and parses them. Dates go
 * through day numbers of the proleptic Gregorian calendar, shifted so that day 0 is 1899-12-30.
 * Decoding first rounds to whole milliseconds and floors by days, so values before the epoch still
 * give a time of day from 00:00 to 23:59:59.999. FormatDateTime reads its mask in runs of one
 * letter. TryIsoToDateTime reads fixed-width ISO fields and checks a date by encoding and then
 * decoding it.
 */
#include "toolkit/db/datetime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "toolkit/core/formatsettings.h"

namespace kv {

namespace {
constexpr int64_t kMsecPerDay = 86400000;

// Days from 1899-12-30 to a civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // The year is made to start in March so that the leap day falls last: 2000-01-15 is counted as
  // month index 10 of 1999.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0 before the
  // shift to the 1899-12-30 epoch.
  return era * 146097 + doe - 719468 + 25569;  // 1970-01-01 is day 25569
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  // Reverses DaysFromCivil: it undoes the epoch shift, then splits the count into 400-year eras,
  // so 25569 gives back 1970-01-01.
  int64_t z = days - 25569 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Whole milliseconds since 1899-12-30, so that 0.1 days does not print as 02:23:59.
int64_t ToMsec(TDateTime value) { return std::llround(static_cast<long double>(value) * kMsecPerDay); }

// Integer division rounded toward minus infinity. FloorDiv(-1, 86400000) is -1 where plain
// division gives 0, so a moment before the epoch lands on the previous day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string Pad(int value, int width) {
  char buffer[16];
  // The width comes from the argument list, so Pad(5, 2) gives 05; values wider than the width are
  // not cut.
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}
}  // namespace

TDateTime EncodeDate(int year, int month, int day) { return static_cast<double>(DaysFromCivil(year, month, day)); }

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  // For example, 12:00:00.000 is 43200000 ms, which is 0.5 days.
  return static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / kMsecPerDay;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  CivilFromDays(FloorDiv(ToMsec(value), kMsecPerDay), year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
  int64_t ms = ToMsec(value);
  // Keeps a time of day for negative values. For -0.25 days, -21600000 ms floors to day -1, which
  // leaves 64800000 ms, or 18:00.
  ms -= FloorDiv(ms, kMsecPerDay) * kMsecPerDay;
  msec = static_cast<int>(ms % 1000);
  second = static_cast<int>(ms / 1000 % 60);
  minute = static_cast<int>(ms / 60000 % 60);
  hour = static_cast<int>(ms / 3600000);
}

std::string FormatDateTime(const std::string& mask, TDateTime value) {
  int y, mo, d, h, mi, s, ms;
  DecodeDate(value, y, mo, d);
  DecodeTime(value, h, mi, s, ms);
  std::string out;
  for (size_t i = 0; i < mask.size();) {
    // OR with 0x20 lowercases ASCII letters, so a mask matches in either case. A run of the same
    // letter is measured as one piece, so yyyy has run 4. The letter m is always the month;
    // minutes use n.
    char c = static_cast<char>(mask[i] | 0x20);
    size_t run = 1;
    while (i + run < mask.size() && static_cast<char>(mask[i + run] | 0x20) == c) ++run;
    switch (c) {
      // Fewer than four y characters print the last two digits: 2024 with yy prints 24.
      case 'y': out += run >= 4 ? Pad(y, 4) : Pad(y % 100, 2); break;
      case 'm': out += Pad(mo, run >= 2 ? 2 : 1); break;
      case 'd': out += Pad(d, run >= 2 ? 2 : 1); break;
      case 'h': out += Pad(h, run >= 2 ? 2 : 1); break;
      case 'n': out += Pad(mi, run >= 2 ? 2 : 1); break;
      case 's': out += Pad(s, run >= 2 ? 2 : 1); break;
      default: out.append(mask, i, run); break;
    }
    i += run;
  }
  return out;
}

std::string DateToStr(TDateTime value) { return FormatDateTime(FormatSettings().ShortDateFormat, value); }

std::string TimeToStr(TDateTime value) { return FormatDateTime(FormatSettings().LongTimeFormat, value); }

std::string DateTimeToStr(TDateTime value) {
  // The test uses rounded milliseconds, so a value a fraction of a millisecond off midnight still
  // prints as a date alone.
  if (ToMsec(value) % kMsecPerDay == 0) return DateToStr(value);
  return DateToStr(value) + " " + TimeToStr(value);
}

namespace {
bool ReadNumber(std::string_view t, size_t& pos, size_t digits, int& value) {
  // Exactly the given number of digits must follow, and pos advances only when all of them are
  // read.
  if (pos + digits > t.size()) return false;
  value = 0;
  for (size_t i = 0; i < digits; ++i) {
    char c = t[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += digits;
  return true;
}

bool ReadDate(std::string_view t, size_t& pos, TDateTime& value) {
  int y, m, d;
  // Every field has a fixed width, so a five-digit year or a one-digit month fails.
  if (!ReadNumber(t, pos, 4, y) || pos >= t.size() || t[pos++] != '-' || !ReadNumber(t, pos, 2, m) ||
      pos >= t.size() || t[pos++] != '-' || !ReadNumber(t, pos, 2, d))
    return false;
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  int cy, cm, cd;
  value = EncodeDate(y, m, d);
  DecodeDate(value, cy, cm, cd);
  // 2023-02-30 encodes as 2023-03-02, so the decoded month differs and the date is refused.
  return cm == m;  // rejects 2023-02-30
}

bool ReadTime(std::string_view t, size_t& pos, TDateTime& value) {
  int h, mi, s = 0, ms = 0;
  if (!ReadNumber(t, pos, 2, h) || pos >= t.size() || t[pos++] != ':' || !ReadNumber(t, pos, 2, mi)) return false;
  if (pos < t.size() && t[pos] == ':') {
    ++pos;
    if (!ReadNumber(t, pos, 2, s)) return false;
    if (pos < t.size() && t[pos] == '.') {
      ++pos;
      // Fraction digits weigh 100, 10 and 1 ms: .5 gives 500 and .123 gives 123. From the fourth
      // digit on, the scale is 0, so those digits are consumed but add nothing.
      int scale = 100;
      size_t start = pos;
      while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9') {
        ms += (t[pos] - '0') * scale;
        scale /= 10;
        ++pos;
      }
      if (pos == start) return false;
    }
  }
  if (h > 23 || mi > 59 || s > 59) return false;
  value = EncodeTime(h, mi, s, ms);
  return true;
}
}  // namespace

bool TryIsoToDateTime(std::string_view text, TDateTime& value) {
  size_t pos = 0;
  TDateTime date = 0, time = 0;
  // A date is read only when the text has at least 10 characters with a dash at index 4; otherwise
  // the whole text must be a time. For example, 12:30 gives a date part of 0 plus about 0.5208
  // days.
  bool hasDate = text.size() >= 10 && text[4] == '-';
  if (hasDate) {
    if (!ReadDate(text, pos, date)) return false;
    if (pos < text.size()) {
      if (text[pos] != ' ' && text[pos] != 'T') return false;
      ++pos;
    } else {
      value = date;
      return true;
    }
  }
  if (!ReadTime(text, pos, time)) return false;
  // A trailing zone ("Z", "+02:00") is accepted and ignored: values are local.
  if (pos < text.size() && text[pos] != 'Z' && text[pos] != '+' && text[pos] != '-') return false;
  // Text with only a time yields a value below 1, which falls on day 0, 1899-12-30.
  value = date + time;
  return true;
}

}  // namespace kv
