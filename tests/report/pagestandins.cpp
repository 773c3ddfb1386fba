#include "pagestandins.h"

#include "toolkit/core/classbuilder.h"

namespace kvtest {

KV_IMPLEMENT_CLASS(TStandInReportPage)
void TStandInReportPage::RegisterMembers(TClassBuilder<TStandInReportPage>& c) {
  // Caption is registered as a readable and writable property.
  c.Prop("Caption", &TStandInReportPage::Caption, &TStandInReportPage::Caption);
}

KV_IMPLEMENT_CLASS(TStandInPagesReport)
void TStandInPagesReport::RegisterMembers(TClassBuilder<TStandInPagesReport>&) {}

TStandInPagesReport::TStandInPagesReport(TComponent* owner)
    : TComponent(owner),
      FAccess(std::make_unique<TKVReportPageAccess>(Pages, this)),
      FCollection(std::make_unique<TPageCollection>(this)) {}

// The collection is released first. Clearing through the access then frees all remaining pages.
TStandInPagesReport::~TStandInPagesReport() {
  FCollection.reset();
  FAccess->Clear();
}

std::string TStandInPagesReport::Captions() const {
  std::string out;
  for (size_t i = 0; i < Pages.size(); ++i)
    out += (i ? "," : "") + static_cast<TStandInReportPage*>(Pages[i])->Caption;
  return out;
}

TPageCollection* TStandInPagesReport::ReportPageColl() {
  FCollection->Rebuild();
  return FCollection.get();
}

TComponent* TStandInPagesReport::NewReportPage(const std::string& caption) {
  // The report owns each new page, so ComponentCount counts the pages.
  auto* page = TStandInReportPage::Create(this);
  page->Caption = caption;
  return page;
}

}  // namespace kvtest
