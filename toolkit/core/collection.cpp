/*
 * Keeps an ordered list of items that the collection owns and deletes; each item links back to its
 * collection and gets an ID from a counter that only increases. Items join and leave only through
 * SetCollection, which the item constructor and destructor both call and which goes to the
 * collection's InsertItem and RemoveItem. Each change reports through Changed, which calls the
 * overridable Update only while no BeginUpdate/EndUpdate bracket is open. Batch work such as Clear
 * and Assign therefore ends in a single whole-collection update.
 */
#include "toolkit/core/collection.h"

#include <algorithm>

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TCollectionItem)
void TCollectionItem::RegisterMembers(TClassBuilder<TCollectionItem>&) {}

KV_IMPLEMENT_CLASS(TCollection)
void TCollection::RegisterMembers(TClassBuilder<TCollection>&) {}

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* collection) {
  if (FCollection == collection) return;
  // Moving to another collection in one call: the old one drops the item before the new one
  // appends it and sets FCollection.
  if (FCollection) FCollection->RemoveItem(this);
  if (collection) collection->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& items = FCollection->FItems;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TCollectionItem::SetIndex(int index) {
  int current = Index();
  if (current < 0 || index < 0 || index == current) return;
  auto& items = FCollection->FItems;
  // An index past the end moves the item to the last place; a negative one leaves it where it is.
  index = std::min(index, static_cast<int>(items.size()) - 1);
  items.erase(items.begin() + current);
  items.insert(items.begin() + index, this);
  Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

std::string TCollectionItem::GetNamePath() const {
  if (!FCollection) return ClassName();
  // For example, the item at position 2 of a collection whose path is Form1.Columns yields
  // Form1.Columns[2].
  return FCollection->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

void TCollectionItem::Changed(bool allItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(allItems ? nullptr : this);
}

TCollection::TCollection(TClass itemClass, TPersistent* owner, std::string propName)
    : FItemClass(itemClass), FOwner(owner), FPropName(std::move(propName)) {}

TCollection::~TCollection() {
  FUpdateCount = 1;  // no update calls into a collection being destroyed
  while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Add() {
  if (!FItemClass || !FItemClass->CreateItem)
    throw EInvalidOperation("Cannot create items of " + (FItemClass ? FItemClass->Name : std::string("nil")));
  TCollectionItem* item = FItemClass->CreateItem(this);
  item->AfterConstruction();
  return item;
}

TCollectionItem* TCollection::Insert(int index) {
  TCollectionItem* item = Add();
  // Add appends at the end, so a negative index leaves the new item last.
  item->SetIndex(index);
  return item;
}

void TCollection::Delete(int index) { delete Items(index); }

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  while (!FItems.empty()) delete FItems.back();
  EndUpdate();
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

TCollectionItem* TCollection::FindItemID(int id) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == id) return item;
  return nullptr;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored instead of driving the count below
  // zero.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TCollection*>(source)) {
    BeginUpdate();
    Clear();
    // Clear's own bracket nests inside this one, so neither it nor the Adds report; one
    // Update(nullptr) follows the final EndUpdate.
    for (TCollectionItem* item : other->FItems) Add()->Assign(item);
    EndUpdate();
    return;
  }
  TPersistent::Assign(source);
}

std::string TCollection::GetNamePath() const {
  if (!FOwner || FPropName.empty()) return ClassName();
  std::string ownerPath = FOwner->GetNamePath();
  // With owner path Form1 and property Columns the result is Form1.Columns.
  return ownerPath.empty() ? FPropName : ownerPath + "." + FPropName;
}

void TCollection::InsertItem(TCollectionItem* item) {
  FItems.push_back(item);
  item->FCollection = this;
  item->FID = FNextID++;
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  if (it != FItems.end()) FItems.erase(it);
  item->FCollection = nullptr;
  Changed();
}

}  // namespace kv
