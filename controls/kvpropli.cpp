/*
 * Holds the published-property descriptors of an object's class whose kind is in the given set; a
 * null object leaves the list empty, and reading or deleting outside the list raises a list-index
 * error.
 */
#include "controls/kvpropli.h"

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/exceptions.h"

namespace kv {

KV_IMPLEMENT_CLASS(TKVPropInfoList)
void TKVPropInfoList::RegisterMembers(TClassBuilder<TKVPropInfoList>&) {}

TKVPropInfoList::TKVPropInfoList(const TObject* object, TTypeKinds kinds) {
  if (object) FList = GetPropList(object->ClassType(), kinds);
}

const TPropInfo* TKVPropInfoList::Get(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FList[static_cast<size_t>(index)];
}

void TKVPropInfoList::Delete(int index) {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  FList.erase(FList.begin() + index);
}

}  // namespace kv
