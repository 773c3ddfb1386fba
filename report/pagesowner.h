#pragma once
// What the views on a report's pages ask of the report. The report container
// implements it.
#include <string>
#include <vector>

namespace kv {

class TComponent;
class TStrings;

// The report's pages in order; each page publishes its Caption.
using TReportPageList = std::vector<TComponent*>;

class TPagesOwner {
public:
  // A new report page owned by and placed on the report, sized to the paper,
  // captioned, stretching at the report's zoom, with the scroll range set. It
  // is not yet in the page list.
  virtual TComponent* NewReportPage(const std::string& caption) = 0;
  virtual void SetReportPageIndex(int index) = 0;
  // Tells the IDE's form designer that the form changed, when it designs the report.
  virtual void PagesModified() = 0;
  // The page access, through which pages are made, renamed and deleted.
  virtual TStrings* StrPages() = 0;

protected:
  ~TPagesOwner() = default;
};

}  // namespace kv
