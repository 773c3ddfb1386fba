#pragma once
// The current date and time as text, in the masks of the format settings.
#include <ctime>
#include <string>
#include <string_view>

namespace kv {

// Mask letters: d dd (day), m mm (month), yy yyyy (year), h hh (hour),
// n nn (minute), s ss (second); "/" and ":" become the date and time
// separators; text in quotes is copied; anything else is copied as it is.
std::string FormatDateTimeMask(std::string_view mask, const std::tm& time);

// Today in the short date format; now in the long time format.
std::string CurrentDateText();
std::string CurrentTimeText();

}  // namespace kv
