#pragma once
// The selected item of a list control (list box, combo box), taken before its
// list changes, so that the selection follows the item when the list is
// sorted or items are inserted or deleted in front of it.
#include <string>

namespace kv {

class TObject;
class TStrings;

struct TSelectedItem {
  int Index = -1;
  std::string Text;
  const TObject* Object = nullptr;
};

// The item at index of items; Index -1 when index is not a valid item.
TSelectedItem SelectedItemOf(const TStrings* items, int index);
// Where that item is now: its old index when it is still there, else the first
// item with the same text and object, else -1.
int FindSelectedItem(const TStrings* items, const TSelectedItem& item);

}  // namespace kv
