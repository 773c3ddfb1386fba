#pragma once
// Date and time values as the database layer hands them out: days since
// 1899-12-30 with the time of day as the fraction, so that arithmetic on them
// gives days.
#include <string>
#include <string_view>

namespace kv {

using TDateTime = double;

TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

// Text with the masks of the format settings (d, dd, m, mm, yy, yyyy, h, hh, n,
// nn, s, ss; any other character is copied).
std::string FormatDateTime(const std::string& mask, TDateTime value);
std::string DateToStr(TDateTime value);
std::string TimeToStr(TDateTime value);
// The date alone when there is no time of day, else date and time.
std::string DateTimeToStr(TDateTime value);

// Reads "yyyy-mm-dd", "hh:nn[:ss[.zzz]]" or both separated by a blank or "T"
// (the forms SQL databases store); false for anything else.
bool TryIsoToDateTime(std::string_view text, TDateTime& value);

}  // namespace kv
