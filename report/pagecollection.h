#pragma once
// TPageCollection: a report's pages as a collection, one item per page, for the
// IDE's collection editor. It is a transient mirror, rebuilt from the pages
// each time the report hands it out; edits act on the pages at once.
#include <string>

#include "toolkit/core/collection.h"

namespace kv {

class TComponent;
class TPageCollection;
class TPagesOwner;
class TStrings;

class TPageCollectionItem : public TCollectionItem {
  KV_CLASS(TPageCollectionItem, TCollectionItem)
public:
  // Unless the collection is rebuilding, makes a page "ReportPage<index>".
  explicit TPageCollectionItem(TCollection* collection);
  // While the collection synchronises, deletes its page (never the first).
  ~TPageCollectionItem() override;

  void Assign(const TPersistent* source) override;

  // The caption of the item's page.
  const std::string& Page() const { return FPage; }
  // Renames the page at the item's index.
  void SetPage(const std::string& value);
  std::string GetDisplayName() const override;

private:
  TPageCollection* Pages() const;
  // The report's page access, or nullptr.
  TStrings* Access() const;

  std::string FPage;
};

class TPageCollection : public TCollection {
  KV_CLASS(TPageCollection, TCollection)
public:
  // report owns the collection and implements TPagesOwner.
  explicit TPageCollection(TComponent* report);
  // Freeing the mirror deletes no pages.
  ~TPageCollection() override;

  TPageCollectionItem* Add();
  TPageCollectionItem* Items(int index) const;
  void SetItem(int index, TPageCollectionItem* value);
  // Adds an item together with a new report page.
  TPageCollectionItem* AddPage();
  // Mirrors the report's pages again, creating and deleting none.
  void Rebuild();

  TComponent* Report() const { return FReport; }
  TPagesOwner* PagesOwner() const;
  bool Synchronise() const { return FSynchronise; }
  bool Rebuilding() const { return FRebuilding; }

private:
  TComponent* FReport;
  bool FSynchronise = false;
  bool FRebuilding = false;
};

}  // namespace kv
