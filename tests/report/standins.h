#pragma once
// Stand-ins for the report container: a component that owns a paper item,
// publishes it as ReportPageItem and records what the item asks of it.
#include <memory>
#include <string>
#include <vector>

#include "report/paperowner.h"
#include "report/reportpageitem.h"
#include "toolkit/core/component.h"
#include "toolkit/graphics/font.h"

namespace kvtest {

using namespace kv;

class TStandInReport : public TComponent, public TPaperOwner {
  KV_CLASS(TStandInReport, TComponent)
public:
  explicit TStandInReport(TComponent* owner);
  ~TStandInReport() override;

  TReportPageItem* ReportPageItem() const { return FItem.get(); }
  TFont* Font() const { return FFont.get(); }

  // What the item asked for, in order: "update(updating)", "pages", "invalidate",
  // "horz on", "vert off".
  std::vector<std::string> Calls;
  bool HasFont = true;

  void UpdatePaperValue() override;
  void MakePagesNew() override { Calls.push_back("pages"); }
  void InvalidatePaper() override { Calls.push_back("invalidate"); }
  void SetRulerVisible(bool horizontal, bool visible) override;
  const TFont* UnitFont() const override { return HasFont ? FFont.get() : nullptr; }

private:
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TReportPageItem> FItem;
};

}  // namespace kvtest
