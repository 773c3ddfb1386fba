#pragma once
// TDBMemo: a box that shows its field's text on the current record of its data
// source, over several lines, wrapped at the box's width when WordWrap is set.
#include <memory>
#include <string>

#include "toolkit/controls/customcontrol.h"

namespace kv {

class TDataSource;
class TField;
class TFieldDataLink;

class TDBMemo : public TCustomControl {
  KV_CLASS(TDBMemo, TCustomControl)
public:
  explicit TDBMemo(TComponent* owner);
  ~TDBMemo() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* value);
  const std::string& DataField() const;
  void SetDataField(const std::string& value);
  TField* Field() const;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);

protected:
  void Paint() override;

private:
  void DataChange();

  std::unique_ptr<TFieldDataLink> FDataLink;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  bool FReadOnly = false;
  bool FWordWrap = true;
};

}  // namespace kv
