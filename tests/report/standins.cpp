/*
 * Publishes the paper item as ReportPageItem and answers each owner callback by appending a label
 * to Calls, so tests compare the exact order of requests.
 */
#include "standins.h"

#include "toolkit/core/classbuilder.h"

namespace kvtest {

KV_IMPLEMENT_CLASS(TStandInReport)
void TStandInReport::RegisterMembers(TClassBuilder<TStandInReport>& c) {
  c.Prop("ReportPageItem", &TStandInReport::ReportPageItem, nullptr);
}

TStandInReport::TStandInReport(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFont>()) {
  // As the report container does: the item already reports while it is made.
  FItem = std::make_unique<TReportPageItem>(this);
}

TStandInReport::~TStandInReport() = default;

void TStandInReport::UpdatePaperValue() {
  // FItem is tested because the item calls back from its constructor, before FItem is assigned.
  Calls.push_back(FItem && FItem->Updating() ? "update(updating)" : "update");
}

void TStandInReport::SetRulerVisible(bool horizontal, bool visible) {
  Calls.push_back(std::string(horizontal ? "horz" : "vert") + (visible ? " on" : " off"));
}

}  // namespace kvtest
