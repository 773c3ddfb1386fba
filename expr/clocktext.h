#pragma once
// The current date and time as text, with the format settings' masks.
#include <string>

namespace kv {

// Today in the short date format.
std::string CurrentDateText();
// Now in the long time format.
std::string CurrentTimeText();

}  // namespace kv
