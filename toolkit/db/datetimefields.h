#pragma once
// Date and time fields; the value is a TDateTime, its text follows the format settings.
#include "toolkit/db/field.h"

namespace kv {

class TDateTimeField : public TField {
  KV_CLASS(TDateTimeField, TField)
public:
  using TField::TField;
  std::string AsString() const override;
  double AsFloat() const override;
  TDateTime AsDateTime() const override;
};

class TDateField : public TDateTimeField {
  KV_CLASS(TDateField, TDateTimeField)
public:
  using TDateTimeField::TDateTimeField;
  std::string AsString() const override;
};

class TTimeField : public TDateTimeField {
  KV_CLASS(TTimeField, TDateTimeField)
public:
  using TDateTimeField::TDateTimeField;
  std::string AsString() const override;
};

}  // namespace kv
