/*
 * Holds a dataset's column definitions in a vector.
 */
#include "toolkit/db/fielddefs.h"

#include "toolkit/core/exceptions.h"
#include "toolkit/core/textutils.h"
#include "toolkit/db/dataset.h"

namespace kv {

const TFieldDef& TFieldDefs::Items(int index) const {
  // An index outside 0..Count()-1 goes to RaiseListIndexError.
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

// A linear, case-insensitive search; with duplicate names, the first wins.
int TFieldDefs::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (SameText(FItems[i].Name, name)) return static_cast<int>(i);
  return -1;
}

const TFieldDef* TFieldDefs::Find(const std::string& name) const {
  int i = IndexOf(name);
  // The pointer points into FItems, so Assign or Clear invalidates it.
  return i < 0 ? nullptr : &FItems[static_cast<size_t>(i)];
}

void TFieldDefs::Update() { FDataSet->UpdateFieldDefs(); }

}  // namespace kv
