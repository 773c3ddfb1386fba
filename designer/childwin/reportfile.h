#pragma once
// Reading report files (the text form of a report child window) headless.
#include <string>
#include <string_view>

namespace kv {

class TComponent;
class TMDIChild;

// Reads text into child: the components the window owns are replaced by the
// file's. Every class the text names must be registered; an unknown class or
// a syntax error raises ETextFormError with its line.
void ReadReportText(TMDIChild* child, std::string_view text);

// A new window (owned by owner) holding the file's report; its caption is the
// file name. Raises EFOpenError when the file cannot be read and
// ETextFormError for bad content; nothing is left behind then.
TMDIChild* ReadReportFile(const std::string& path, TComponent* owner = nullptr);

}  // namespace kv
