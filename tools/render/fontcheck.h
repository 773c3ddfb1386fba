#pragma once
// The fonts a report names that are not installed: the text is drawn in
// another family then, and the user is to hear of it once per font.
#include <string>
#include <vector>

namespace kv {

class TKVReport;

struct TFontSubstitute {
  std::string Named;  // as the report names it
  std::string Used;   // the family drawn in its place
};

// Every font that the bands of report's pages and the controls on them
// name, once per name, that is not installed. The metric-compatible stand-ins of the common Windows
// fonts (Liberation for Arial, Times New Roman and Courier New) count as
// installed: text keeps its size and place with them.
std::vector<TFontSubstitute> FontSubstitutes(TKVReport* report);

// "warning: font 'Tahoma' is not installed; using 'DejaVu Sans'"
std::string FontWarning(const TFontSubstitute& substitute);

}  // namespace kv
