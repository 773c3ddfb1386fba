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

// A new window (owned by owner) holding the file's report; its caption and
// FileName are the file name. Raises EFOpenError when the file cannot be read
// and ETextFormError (naming the file and the line) for bad content; the
// window is freed then, so nothing half-read is left behind.
TMDIChild* ReadReportFile(const std::string& path, TComponent* owner = nullptr);

// Writes the window's text form to path through a temporary file and a rename,
// so that a failure leaves the old file whole; then the window's caption and
// FileName become path. Raises EFCreateError and changes nothing on failure.
void WriteReportFile(TMDIChild* child, const std::string& path);

}  // namespace kv
