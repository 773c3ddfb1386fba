/*
 * Connects data-aware objects to a data source and turns its events into virtual calls. A link
 * registers with its source in SetDataSource and deregisters when destroyed. TFieldDataLink
 * narrows this to one named field and raises OnDataChange whenever the record, the dataset or the
 * field name changes.
 */
#include "toolkit/db/datalink.h"

#include "toolkit/db/dataset.h"
#include "toolkit/db/datasource.h"

namespace kv {

TDataLink::~TDataLink() { SetDataSource(nullptr); }

void TDataLink::SetDataSource(TDataSource* dataSource) {
  if (dataSource == FDataSource) return;
  // Leaves the old source before joining the new one, then reports the change because Active may
  // now differ.
  if (FDataSource) FDataSource->RemoveDataLink(this);
  FDataSource = dataSource;
  if (FDataSource) FDataSource->AddDataLink(this);
  ActiveChanged();
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

bool TDataLink::Active() const {
  return FDataSource && FDataSource->Enabled() && FDataSource->DataSet() && FDataSource->DataSet()->Active();
}

void TDataLink::DataEvent(TDataEvent event) {
  switch (event) {
    case TDataEvent::deActiveChange: ActiveChanged(); break;
    case TDataEvent::deDataSetChange: DataSetChanged(); break;
    case TDataEvent::deDataSetScroll: DataSetScrolled(); break;
  }
}

void TFieldDataLink::SetFieldName(const std::string& name) {
  if (name == FFieldName) return;
  FFieldName = name;
  OnDataChange();
}

TField* TFieldDataLink::Field() const {
  TDataSet* dataSet = DataSet();
  // Looked up by name on every call, so it is nullptr while the link is inactive or the name is
  // empty.
  return Active() && !FFieldName.empty() ? dataSet->FindField(FFieldName) : nullptr;
}

void TFieldDataLink::ActiveChanged() {
  OnActiveChange();
  OnDataChange();
}

void TFieldDataLink::DataSetChanged() { OnDataChange(); }

}  // namespace kv
