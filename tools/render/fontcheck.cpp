#include "tools/render/fontcheck.h"

#include <QFontDatabase>
#include <QFontInfo>

#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/core/textutils.h"
#include "toolkit/graphics/font.h"

namespace kv {

namespace {

bool MetricStandIn(const std::string& named, const std::string& used) {
  static const char* const windowsFonts[] = {"Arial", "Helvetica", "Times New Roman", "Times", "Courier New",
                                             "Courier"};
  if (used.rfind("Liberation", 0) != 0) return false;
  for (const char* font : windowsFonts)
    if (SameText(named, font)) return true;
  return false;
}

void Collect(const TControl* control, std::vector<std::string>& seen, std::vector<TFontSubstitute>& result) {
  const TFont* font = control->Font();
  const std::string& name = font->Name();
  bool known = name.empty();
  for (const std::string& s : seen) known = known || SameText(s, name);
  if (!known) {
    seen.push_back(name);
    const std::string used = QFontInfo(font->Handle()).family().toStdString();
    if (!QFontDatabase::hasFamily(QString::fromStdString(name)) && !MetricStandIn(name, used))
      result.push_back({name, used});
  }
  if (auto* parent = dynamic_cast<const TWinControl*>(control))
    for (int i = 0; i < parent->ControlCount(); ++i) Collect(parent->Controls(i), seen, result);
}

}  // namespace

std::vector<TFontSubstitute> FontSubstitutes(TKVReport* report) {
  std::vector<std::string> seen;
  std::vector<TFontSubstitute> result;
  for (int r = 0; report && r < report->ReportPageCount(); ++r)
    for (TKVBand* band : report->GetReportPages(r)->Bands()) Collect(band, seen, result);
  return result;
}

std::string FontWarning(const TFontSubstitute& substitute) {
  return "warning: font '" + substitute.Named + "' is not installed; using '" + substitute.Used + "'";
}

}  // namespace kv
