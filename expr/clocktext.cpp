/*
 * Each call reads the system clock and formats the local date or time part of it.
 */
#include "expr/clocktext.h"

#include <ctime>

#include "toolkit/db/datetime.h"

namespace kv {

namespace {
TDateTime LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // struct tm counts years from 1900 and months from 0.
  return EncodeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) + EncodeTime(t.tm_hour, t.tm_min, t.tm_sec, 0);
}
}  // namespace

std::string CurrentDateText() { return DateToStr(LocalNow()); }
std::string CurrentTimeText() { return TimeToStr(LocalNow()); }

}  // namespace kv
