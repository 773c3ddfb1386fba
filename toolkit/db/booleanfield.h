#pragma once
// TBooleanField: BOOLEAN columns; reads as "True" or "False".
#include "toolkit/db/field.h"

namespace kv {

class TBooleanField : public TField {
  KV_CLASS(TBooleanField, TField)
public:
  using TField::TField;
  std::string AsString() const override;
  int64_t AsLargeInt() const override;
  double AsFloat() const override;
  bool AsBoolean() const override;
};

}  // namespace kv
