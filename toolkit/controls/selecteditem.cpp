/*
 * Captures a list entry as its index, text and object, and finds it again later: the old index is
 * tried first, then a scan for the first entry with the same text and object.
 */
#include "toolkit/controls/selecteditem.h"

#include "toolkit/core/strings.h"

namespace kv {

TSelectedItem SelectedItemOf(const TStrings* items, int index) {
  if (index < 0 || index >= items->Count()) return {};
  return {index, items->Strings(index), items->Objects(index)};
}

int FindSelectedItem(const TStrings* items, const TSelectedItem& item) {
  if (item.Index < 0) return -1;
  auto same = [&](int i) { return items->Strings(i) == item.Text && items->Objects(i) == item.Object; };
  if (item.Index < items->Count() && same(item.Index)) return item.Index;
  for (int i = 0; i < items->Count(); ++i)
    if (same(i)) return i;
  return -1;
}

}  // namespace kv
