#pragma once
// TKVReportPageAccess: a report's pages seen as strings: the captions, with
// the pages as objects. Adding, inserting, deleting and renaming strings
// makes, frees and renames report pages.
#include "report/pagesowner.h"
#include "toolkit/core/strings.h"

namespace kv {

class TKVReportPageAccess : public TStrings {
  KV_CLASS(TKVReportPageAccess, TStrings)
public:
  // list is the report's own; neither is owned.
  TKVReportPageAccess(TReportPageList& list, TPagesOwner* report);

  std::string Get(int index) const override;
  int GetCount() const override { return static_cast<int>(FList.size()); }
  // Renames the page.
  void Put(int index, const std::string& s) override;
  TObject* GetObject(int index) const override;
  // Makes a page at index and makes it the active one.
  void Insert(int index, const std::string& s) override;
  // Frees the page at index; the first page becomes the active one.
  void Delete(int index) override;
  // Frees every page.
  void Clear() override;
  // Swaps the two pages; those between stay where they are.
  void Move(int curIndex, int newIndex) override;
  void Exchange(int index1, int index2) override;

protected:
  void SetUpdateState(bool updating) override {}

private:
  TComponent* Page(int index) const;

  TReportPageList& FList;
  TPagesOwner* FReport;
};

}  // namespace kv
