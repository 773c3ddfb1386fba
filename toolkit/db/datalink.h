#pragma once
// TDataLink: what a data-aware object (a control, a detail dataset) attaches to a
// data source to learn about its dataset's changes.
#include <string>

#include "toolkit/core/event.h"

namespace kv {

class TDataSet;
class TDataSource;
class TField;

enum class TDataEvent { deActiveChange, deDataSetChange, deDataSetScroll };

class TDataLink {
public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* dataSource);
  TDataSet* DataSet() const;
  // The data source is enabled and its dataset open.
  bool Active() const;

  // Sent by the data source.
  void DataEvent(TDataEvent event);

protected:
  virtual void ActiveChanged() {}
  // The dataset's records changed as a whole (opened, re-run).
  virtual void DataSetChanged() {}
  // The dataset moved to another record.
  virtual void DataSetScrolled() { DataSetChanged(); }

private:
  friend class TDataSource;
  TDataSource* FDataSource = nullptr;
};

// A link to one field by name, for controls that show a field's value.
class TFieldDataLink : public TDataLink {
public:
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& name);
  // The field of the current field objects, or nullptr (looked up on each call:
  // field objects are recreated at every opening).
  TField* Field() const;

  // The record or the field changed: show Field() again.
  TEvent<> OnDataChange;
  TEvent<> OnActiveChange;

protected:
  void ActiveChanged() override;
  void DataSetChanged() override;

private:
  std::string FFieldName;
};

}  // namespace kv
