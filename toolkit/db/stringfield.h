#pragma once
// TStringField: text columns (CHAR, VARCHAR, TEXT).
#include "toolkit/db/field.h"

namespace kv {

class TStringField : public TField {
  KV_CLASS(TStringField, TField)
public:
  using TField::TField;
  std::string AsString() const override;
  int64_t AsLargeInt() const override;
  double AsFloat() const override;
  bool AsBoolean() const override;
  TDateTime AsDateTime() const override;
};

}  // namespace kv
