/*
 * Presents a report's page list, held by reference, as a TStrings whose strings are the pages'
 * Caption properties and whose objects are the pages. Insert asks the owner to make a page, and
 * Delete frees one; both then set the active page and call PagesModified. Clear frees every page
 * without either call.
 */
#include "report/reportpageaccess.h"

#include <utility>

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TKVReportPageAccess)
void TKVReportPageAccess::RegisterMembers(TClassBuilder<TKVReportPageAccess>&) {}

TKVReportPageAccess::TKVReportPageAccess(TReportPageList& list, TPagesOwner* report)
    : FList(list), FReport(report) {}

TComponent* TKVReportPageAccess::Page(int index) const {
  // Every access path goes through this range check, which raises a list index error.
  if (index < 0 || index >= GetCount()) RaiseListIndexError(index);
  return FList[index];
}

std::string TKVReportPageAccess::Get(int index) const { return GetStrProp(Page(index), "Caption"); }

void TKVReportPageAccess::Put(int index, const std::string& s) { SetStrProp(Page(index), "Caption", s); }

TObject* TKVReportPageAccess::GetObject(int index) const { return Page(index); }

void TKVReportPageAccess::Insert(int index, const std::string& s) {
  // index may equal the count, which appends.
  if (index < 0 || index > GetCount()) RaiseListIndexError(index);
  TComponent* page = FReport->NewReportPage(s);
  FList.insert(FList.begin() + index, page);
  FReport->SetReportPageIndex(index);
  FReport->PagesModified();
}

void TKVReportPageAccess::Delete(int index) {
  TComponent* page = Page(index);
  // Out of the list first, so nothing finds the page while it goes.
  FList.erase(FList.begin() + index);
  page->Free();
  FReport->SetReportPageIndex(0);
  FReport->PagesModified();
}

void TKVReportPageAccess::Clear() {
  TReportPageList pages;
  // FList is already empty while the pages are freed, so nothing finds a page that is being freed.
  std::swap(pages, FList);
  for (TComponent* page : pages) page->Free();
}

void TKVReportPageAccess::Move(int curIndex, int newIndex) {
  // The two pages trade places: Move(0, 2) on A B C gives C B A.
  if (curIndex != newIndex) Exchange(curIndex, newIndex);
}

void TKVReportPageAccess::Exchange(int index1, int index2) {
  // These calls only check both indices before the swap.
  Page(index1);
  Page(index2);
  std::swap(FList[index1], FList[index2]);
}

}  // namespace kv
