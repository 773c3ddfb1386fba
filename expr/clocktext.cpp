#include "expr/clocktext.h"

#include "toolkit/core/formatsettings.h"

namespace kv {

namespace {
std::string Digits(int value, size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
}  // namespace

std::string FormatDateTimeMask(std::string_view mask, const std::tm& time) {
  const TFormatSettings& settings = FormatSettings();
  std::string out;
  for (size_t i = 0; i < mask.size();) {
    char c = Lower(mask[i]);
    if (mask[i] == '"' || mask[i] == '\'') {
      size_t end = mask.find(mask[i], i + 1);
      if (end == std::string_view::npos) end = mask.size();
      out += mask.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    size_t run = 1;
    while (i + run < mask.size() && Lower(mask[i + run]) == c) ++run;
    switch (c) {
      case 'd': out += Digits(time.tm_mday, run >= 2 ? 2 : 1); break;
      case 'm': out += Digits(time.tm_mon + 1, run >= 2 ? 2 : 1); break;
      case 'y': out += run >= 4 ? Digits(time.tm_year + 1900, 4) : Digits((time.tm_year + 1900) % 100, 2); break;
      case 'h': out += Digits(time.tm_hour, run >= 2 ? 2 : 1); break;
      case 'n': out += Digits(time.tm_min, run >= 2 ? 2 : 1); break;
      case 's': out += Digits(time.tm_sec, run >= 2 ? 2 : 1); break;
      case '/': out.append(run, settings.DateSeparator); break;
      case ':': out.append(run, settings.TimeSeparator); break;
      default: out.append(mask.substr(i, run)); break;
    }
    i += run;
  }
  return out;
}

std::string CurrentDateText() { return FormatDateTimeMask(FormatSettings().ShortDateFormat, LocalNow()); }
std::string CurrentTimeText() { return FormatDateTimeMask(FormatSettings().LongTimeFormat, LocalNow()); }

}  // namespace kv
