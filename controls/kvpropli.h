#pragma once
// TKVPropInfoList: the published-property descriptors of one object's class
// whose kind is in a given set, in the registry's order.
#include <vector>

#include "toolkit/core/object.h"
#include "toolkit/core/typinfo.h"

namespace kv {

class TKVPropInfoList : public TObject {
  KV_CLASS(TKVPropInfoList, TObject)
public:
  TKVPropInfoList(const TObject* object, TTypeKinds kinds);

  int Count() const { return static_cast<int>(FList.size()); }
  // Raises EListError for an index outside the list.
  const TPropInfo* Get(int index) const;
  const TPropInfo* Items(int index) const { return Get(index); }
  void Delete(int index);

private:
  std::vector<const TPropInfo*> FList;
};

}  // namespace kv
