#pragma once
// Number fields: integers of each width, floats, currency and exact decimals.
#include "toolkit/db/field.h"

namespace kv {

class TIntegerField : public TField {
  KV_CLASS(TIntegerField, TField)
public:
  using TField::TField;
  std::string AsString() const override;
  int64_t AsLargeInt() const override;
  double AsFloat() const override;
  bool AsBoolean() const override;
};

class TSmallintField : public TIntegerField {
  KV_CLASS(TSmallintField, TIntegerField)
public:
  using TIntegerField::TIntegerField;
};

class TWordField : public TIntegerField {
  KV_CLASS(TWordField, TIntegerField)
public:
  using TIntegerField::TIntegerField;
};

class TFloatField : public TField {
  KV_CLASS(TFloatField, TField)
public:
  using TField::TField;
  std::string AsString() const override;
  int64_t AsLargeInt() const override;
  double AsFloat() const override;
  bool AsBoolean() const override;
};

// Money: shown with two decimals.
class TCurrencyField : public TFloatField {
  KV_CLASS(TCurrencyField, TFloatField)
public:
  using TFloatField::TFloatField;
  std::string DisplayText() const override;
};

// Exact decimals (NUMERIC, DECIMAL): kept as the database's text, so that no
// digit is lost; AsFloat rounds to a double.
class TBCDField : public TField {
  KV_CLASS(TBCDField, TField)
public:
  using TField::TField;
  std::string AsString() const override;
  int64_t AsLargeInt() const override;
  double AsFloat() const override;
  bool AsBoolean() const override;
};

}  // namespace kv
