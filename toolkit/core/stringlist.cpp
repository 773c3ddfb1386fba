/*
 * A list of strings, each paired with an optional object pointer and kept in a vector of items.
 * When sorted, additions go to their binary-search position, and Put and Insert are refused. Each
 * change is wrapped in Changing and Changed, which fire OnChanging and OnChange only while
 * UpdateCount is zero. With FOwnsObjects set, objects leaving the list are freed: components
 * through Free, so their removal notices go out, and others with delete.
 */
#include "toolkit/core/stringlist.h"

#include <algorithm>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/textutils.h"

namespace kv {

KV_IMPLEMENT_CLASS(TStringList)
void TStringList::RegisterMembers(TClassBuilder<TStringList>&) {}

// The handlers are dropped first, and the owned objects are then freed without any Changing or
// Changed notice.
TStringList::~TStringList() {
  OnChange.Clear();
  OnChanging.Clear();
  if (FOwnsObjects)
    for (Item& item : FItems) FreeObject(item.Object);
}

// A null object is ignored.
void TStringList::FreeObject(TObject* object) {
  if (!object) return;
  if (auto* component = dynamic_cast<TComponent*>(object))
    component->Free();
  else
    delete object;
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= GetCount())
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

std::string TStringList::Get(int index) const {
  CheckIndex(index);
  return FItems[static_cast<size_t>(index)].Text;
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return FItems[static_cast<size_t>(index)].Object;
}

// On a sorted list this throws before the index is checked.
void TStringList::Put(int index, const std::string& s) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(index);
  Changing();
  FItems[static_cast<size_t>(index)].Text = s;
  Changed();
}

void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index);
  Changing();
  FItems[static_cast<size_t>(index)].Object = object;
  Changed();
}

void TStringList::Insert(int index, const std::string& s) { InsertObject(index, s, nullptr); }

// An index equal to the count is allowed and appends the item.
void TStringList::InsertObject(int index, const std::string& s, TObject* object) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  if (index < 0 || index > GetCount())
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  InsertItem(index, s, object);
}

void TStringList::InsertItem(int index, const std::string& s, TObject* object) {
  Changing();
  FItems.insert(FItems.begin() + index, Item{s, object});
  Changed();
}

int TStringList::Add(const std::string& s) { return AddObject(s, nullptr); }

// When sorted, Find gives the insertion point, which is before the first equal entry. dupIgnore
// returns the existing index without adding, dupError throws, and any other setting inserts the
// duplicate. An unsorted list always appends.
int TStringList::AddObject(const std::string& s, TObject* object) {
  int index = GetCount();
  if (FSorted) {
    if (Find(s, index)) {
      if (FDuplicates == TDuplicates::dupIgnore) return index;
      if (FDuplicates == TDuplicates::dupError) throw EStringListError("String list does not allow duplicates");
    }
  }
  InsertItem(index, s, object);
  return index;
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  // The object pointer is read before the item is erased, so it is freed with the list already
  // shortened and before Changed fires.
  TObject* object = FItems[static_cast<size_t>(index)].Object;
  FItems.erase(FItems.begin() + index);
  if (FOwnsObjects) FreeObject(object);
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  Changing();
  // Swapping the items out first leaves the list empty while the owned objects are being freed.
  std::vector<Item> old;
  old.swap(FItems);
  if (FOwnsObjects)
    for (Item& item : old) FreeObject(item.Object);
  Changed();
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(FItems[static_cast<size_t>(index1)], FItems[static_cast<size_t>(index2)]);
  Changed();
}

// Case-sensitive comparison is byte-wise and reduced to -1, 0 or 1.
int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  if (FCaseSensitive) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  return CompareText(a, b);
}

int TStringList::IndexOf(std::string_view s) const {
  if (FSorted) {
    int index = 0;
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < GetCount(); ++i)
    if (CompareStrings(FItems[static_cast<size_t>(i)].Text, s) == 0) return i;
  return -1;
}

// Example: with "a","b","b","c" and a search for "b", mid 1 matches and sets high to 0, then mid 0
// is less and sets low to 1, so index is 1. A missing string gives the position where it would be
// inserted.
bool TStringList::Find(std::string_view s, int& index) const {
  // The first of equal entries, so that duplicates are found from their start.
  int low = 0, high = GetCount() - 1;
  bool found = false;
  while (low <= high) {
    int mid = (low + high) / 2;
    int c = CompareStrings(FItems[static_cast<size_t>(mid)].Text, s);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0) found = true;
    }
  }
  index = low;
  return found;
}

void TStringList::Sort() {
  CustomSort([](const TStringList* list, int a, int b) {
    return list->CompareStrings(list->FItems[static_cast<size_t>(a)].Text, list->FItems[static_cast<size_t>(b)].Text);
  });
}

// The comparison receives indices into FItems, which stays untouched until the moves after
// sorting. stable_sort keeps equal items in their existing order, and the whole sort sends a
// single Changing and Changed pair.
void TStringList::CustomSort(const std::function<int(const TStringList*, int, int)>& compare) {
  if (GetCount() < 2) return;
  Changing();
  // Sort positions with the caller's comparison of indices, then apply.
  std::vector<int> order(FItems.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(FItems.size());
  for (int i : order) sorted.push_back(std::move(FItems[static_cast<size_t>(i)]));
  FItems.swap(sorted);
  Changed();
}

// Sort runs while FSorted is still false; switching sorting off keeps the current order.
void TStringList::SetSorted(bool sorted) {
  if (FSorted == sorted) return;
  if (sorted) Sort();
  FSorted = sorted;
}

// The order may differ under the new comparison, so a sorted list is sorted again.
void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (FCaseSensitive == caseSensitive) return;
  FCaseSensitive = caseSensitive;
  if (FSorted) Sort();
}

// Entering an update fires OnChanging and leaving one fires OnChange, each only if UpdateCount is
// zero at that moment.
void TStringList::SetUpdateState(bool updating) {
  if (updating)
    Changing();
  else
    Changed();
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

}  // namespace kv
