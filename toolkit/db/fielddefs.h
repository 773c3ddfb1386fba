#pragma once
// Field definitions: the columns of a dataset's result, as the database describes
// them, available before field objects exist.
#include <string>
#include <vector>

#include "toolkit/db/fieldtype.h"

namespace kv {

class TDataSet;

struct TFieldDef {
  std::string Name;
  TFieldType DataType = TFieldType::ftUnknown;
  int Size = 0;
  int FieldNo = 0;  // from 1
};

class TFieldDefs {
public:
  explicit TFieldDefs(TDataSet* dataSet) : FDataSet(dataSet) {}
  int Count() const { return static_cast<int>(FItems.size()); }
  const TFieldDef& Items(int index) const;
  // Without regard to case; -1 when absent.
  int IndexOf(const std::string& name) const;
  const TFieldDef* Find(const std::string& name) const;
  // Reads the definitions from the database (runs the dataset's query when closed).
  void Update();
  void Assign(std::vector<TFieldDef> items) { FItems = std::move(items); }
  void Clear() { FItems.clear(); }

private:
  TDataSet* FDataSet;
  std::vector<TFieldDef> FItems;
};

}  // namespace kv
