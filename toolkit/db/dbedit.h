#pragma once
// TDBEdit: an edit that shows its field's value on the current record of its
// data source, again after every move. Numbers are right-aligned, as in a
// column of figures.
#include <memory>
#include <string>

#include "toolkit/controls/edit.h"

namespace kv {

class TDataSource;
class TField;
class TFieldDataLink;

class TDBEdit : public TCustomEdit {
  KV_CLASS(TDBEdit, TCustomEdit)
public:
  explicit TDBEdit(TComponent* owner);
  ~TDBEdit() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* value);
  const std::string& DataField() const;
  void SetDataField(const std::string& value);
  // The field shown, or nullptr (no data source, closed dataset, unknown name).
  TField* Field() const;
  TAlignment Alignment() const { return FAlignment; }

  // The datasets are read only, so a typed change could never be stored: typing
  // is refused rather than showing a text that is not the field's.
  void KeyPress(char& key) override;

protected:
  void Paint() override;
  int BorderSize() const override;

private:
  void DataChange();

  std::unique_ptr<TFieldDataLink> FDataLink;
  TAlignment FAlignment = TAlignment::taLeftJustify;
};

}  // namespace kv
