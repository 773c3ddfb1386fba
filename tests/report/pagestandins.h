#pragma once
// Stand-ins for the report container and its report pages, as far as the page
// access and the page collection need them.
#include <memory>
#include <string>
#include <vector>

#include "report/pagecollection.h"
#include "report/pagesowner.h"
#include "report/reportpageaccess.h"
#include "toolkit/core/component.h"

namespace kvtest {

using namespace kv;

class TStandInReportPage : public TComponent {
  KV_CLASS(TStandInReportPage, TComponent)
public:
  explicit TStandInReportPage(TComponent* owner) : TComponent(owner) {}
  std::string Caption;
};

class TStandInPagesReport : public TComponent, public TPagesOwner {
  KV_CLASS(TStandInPagesReport, TComponent)
public:
  explicit TStandInPagesReport(TComponent* owner);
  ~TStandInPagesReport() override;

  TReportPageList Pages;
  int ReportPageIndex = -1;
  int Modified = 0;
  // "A,B,C": the captions of the pages in list order.
  std::string Captions() const;
  // The collection as the report hands it out: mirrored afresh.
  TPageCollection* ReportPageColl();

  TComponent* NewReportPage(const std::string& caption) override;
  void SetReportPageIndex(int index) override { ReportPageIndex = index; }
  void PagesModified() override { ++Modified; }
  TStrings* StrPages() override { return FAccess.get(); }

private:
  std::unique_ptr<TKVReportPageAccess> FAccess;
  std::unique_ptr<TPageCollection> FCollection;
};

}  // namespace kvtest
