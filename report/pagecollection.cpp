/*
 * Mirrors the page names of the owner's StrPages list as collection items and writes edits of the
 * items back into that list. Rebuild refills the collection from the list with FRebuilding set, so
 * new items take their names from the list instead of inserting their own. An item created outside
 * a rebuild inserts a new name at its index. FSynchronise decides whether destroying an item
 * deletes its entry; it is off while Rebuild and the destructor clear the collection.
 */
#include "report/pagecollection.h"

#include <algorithm>

#include "report/pagesowner.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/strings.h"

namespace kv {

KV_IMPLEMENT_CLASS(TPageCollectionItem)
void TPageCollectionItem::RegisterMembers(TClassBuilder<TPageCollectionItem>& c) {
  c.Prop("Page", &TPageCollectionItem::Page, &TPageCollectionItem::SetPage);
}

TPageCollectionItem::TPageCollectionItem(TCollection* collection) : TCollectionItem(collection) {
  TPageCollection* pages = Pages();
  TStrings* access = Access();
  // Without an owner list, or while rebuilding, the item stays unnamed until SetPage gives it a
  // name.
  if (!access || pages->Rebuilding()) return;
  // The default name follows the index: the item at index 2 is named ReportPage2 and is inserted
  // at 2, or at 1 if the list has one entry.
  FPage = "ReportPage" + std::to_string(Index());
  // A page cannot be inserted beyond the last one; the item then gets one at the end.
  access->Insert(std::min(Index(), access->Count()), FPage);
}

TPageCollectionItem::~TPageCollectionItem() {
  TPageCollection* pages = Pages();
  TStrings* access = Access();
  int index = Index();
  // An entry is deleted only while synchronising, and never at index 0, so the first page name is
  // always kept.
  if (access && pages->Synchronise() && index > 0 && index < access->Count()) access->Delete(index);
}

void TPageCollectionItem::Assign(const TPersistent* source) {
  auto* item = dynamic_cast<const TPageCollectionItem*>(source);
  if (!item) return TCollectionItem::Assign(source);
  SetPage(item->FPage);
}

TPageCollection* TPageCollectionItem::Pages() const { return dynamic_cast<TPageCollection*>(Collection()); }

TStrings* TPageCollectionItem::Access() const {
  TPageCollection* pages = Pages();
  TPagesOwner* owner = pages ? pages->PagesOwner() : nullptr;
  return owner ? owner->StrPages() : nullptr;
}

void TPageCollectionItem::SetPage(const std::string& value) {
  if (value == FPage) return;
  FPage = value;
  TStrings* access = Access();
  // The list is written only when it has an entry at the item's index; otherwise only the item
  // keeps the name.
  if (access && Index() < access->Count()) access->Put(Index(), value);
}

std::string TPageCollectionItem::GetDisplayName() const {
  // An unnamed item shows the base class display name.
  return FPage.empty() ? TCollectionItem::GetDisplayName() : FPage;
}

KV_IMPLEMENT_CLASS(TPageCollection)
void TPageCollection::RegisterMembers(TClassBuilder<TPageCollection>&) {}

TPageCollection::TPageCollection(TComponent* report)
    : TCollection(TPageCollectionItem::StaticClass(), report, "ReportPageColl"), FReport(report) {}

TPageCollection::~TPageCollection() {
  // Synchronising is turned off, so clearing the items on destruction leaves the owner's page list
  // untouched.
  FSynchronise = false;
  Clear();
}

TPagesOwner* TPageCollection::PagesOwner() const { return dynamic_cast<TPagesOwner*>(FReport); }

TPageCollectionItem* TPageCollection::Add() { return static_cast<TPageCollectionItem*>(TCollection::Add()); }

TPageCollectionItem* TPageCollection::Items(int index) const {
  return static_cast<TPageCollectionItem*>(TCollection::Items(index));
}

void TPageCollection::SetItem(int index, TPageCollectionItem* value) { Items(index)->Assign(value); }

TPageCollectionItem* TPageCollection::AddPage() {
  // FRebuilding is forced off for this add and restored afterwards, so the new item inserts its
  // own page name even during a rebuild.
  TRestore rebuilding(FRebuilding, false);
  return Add();
}

void TPageCollection::Rebuild() {
  FSynchronise = false;
  Clear();
  FSynchronise = true;
  FRebuilding = true;
  TPagesOwner* owner = PagesOwner();
  TStrings* access = owner ? owner->StrPages() : nullptr;
  // Each added item gets the list string at its own index through SetPage, which writes that same
  // value back into that entry.
  for (int i = 0; access && i < access->Count(); ++i) Add()->SetPage(access->Strings(i));
  FRebuilding = false;
  FSynchronise = true;
}

}  // namespace kv
