#pragma once
// Process-wide number and date formatting settings (separators, date and time masks).
#include <string>

namespace kv {

struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  // Masks use d, dd, m, mm, yy, yyyy for dates and h, hh, n, nn, s, ss for times.
  std::string ShortDateFormat = "mm/dd/yyyy";
  std::string LongDateFormat = "dddd, mmmm d, yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
};

// The settings in force; starts with the C locale's values above.
TFormatSettings& FormatSettings();

// Replaces the settings with those of the system locale (LC_ALL / LANG).
void LoadSystemFormatSettings();

// Sets the decimal separator for the lifetime of the guard and restores it after.
class TDecimalSeparatorGuard {
public:
  explicit TDecimalSeparatorGuard(char separator);
  ~TDecimalSeparatorGuard();
  TDecimalSeparatorGuard(const TDecimalSeparatorGuard&) = delete;
  TDecimalSeparatorGuard& operator=(const TDecimalSeparatorGuard&) = delete;

private:
  char FSaved;
};

}  // namespace kv
