#include "expr/qrevdatafield.h"

#include "toolkit/core/exceptions.h"
#include "toolkit/core/object.h"
#include "toolkit/core/textutils.h"
#include "toolkit/db/blobfields.h"
#include "toolkit/db/booleanfield.h"
#include "toolkit/db/dataset.h"
#include "toolkit/db/datetimefields.h"
#include "toolkit/db/numericfields.h"
#include "toolkit/db/stringfield.h"

namespace kv {

namespace {
using enum TEvalResultKind;

// The result kind that a field class reads as; rkError for memos, blobs and
// every class the language has no value for.
TEvalResultKind KindOf(const TField* field) {
  if (field->InheritsFrom(TStringField::StaticClass())) return rkString;
  if (field->InheritsFrom(TIntegerField::StaticClass())) return rkInteger;  // also smallint and word
  if (field->InheritsFrom(TFloatField::StaticClass())) return rkFloat;      // also currency
  if (field->InheritsFrom(TBCDField::StaticClass())) return rkFloat;
  if (field->InheritsFrom(TBooleanField::StaticClass())) return rkBoolean;
  if (field->InheritsFrom(TDateTimeField::StaticClass())) return rkString;  // also date and time, as text
  return rkError;
}

TDataSet* FindDataSet(const std::vector<TDataSet*>& dataSets, const std::string& name) {
  for (TDataSet* dataSet : dataSets)
    if (dataSet && SameText(dataSet->Name(), name)) return dataSet;
  return nullptr;
}
}  // namespace

TQREvElementDataField::TQREvElementDataField(TDataSet* dataSet, TField* field)
    : DataSet(dataSet), FieldNo(field->FieldNo()), Field(field) {}

std::unique_ptr<TQREvElementDataField> TQREvElementDataField::Find(const std::vector<TDataSet*>& dataSets,
                                                                   const std::string& name) {
  size_t dot = name.find('.');
  std::string dataSetName = dot == std::string::npos ? std::string() : name.substr(0, dot);
  std::string fieldName = dot == std::string::npos ? name : name.substr(dot + 1);
  if (!dataSetName.empty()) {
    TDataSet* dataSet = FindDataSet(dataSets, dataSetName);
    TField* field = dataSet ? dataSet->FindField(fieldName) : nullptr;
    return field ? std::make_unique<TQREvElementDataField>(dataSet, field) : nullptr;
  }
  for (TDataSet* dataSet : dataSets)
    if (TField* field = dataSet ? dataSet->FindField(fieldName) : nullptr)
      return std::make_unique<TQREvElementDataField>(dataSet, field);
  return nullptr;
}

EvalResult TQREvElementDataField::Evaluate(TQRFiFo&) {
  try {
    // A closed dataset has no current record, and its own fields are gone.
    if (!DataSet->Active()) return EvalResult::Error();
    // Fields the dataset made itself are made anew at each opening: take the
    // one at the same position rather than the object found when preparing.
    if (DataSet->DefaultFields()) {
      if (FieldNo < 1 || FieldNo > DataSet->FieldCount()) return EvalResult::Error();
      Field = DataSet->Fields(FieldNo - 1);
    }
    // The kind depends on the class alone: classify again only when it changes.
    TClass fieldClass = Field->ClassType();
    if (fieldClass != FFieldClass) {
      FFieldClass = fieldClass;
      FKind = KindOf(Field);
    }
    switch (FKind) {
      case rkString: return EvalResult::String(Field->AsString());
      case rkInteger: return EvalResult::Integer(Field->AsInteger());
      case rkFloat: return EvalResult::Float(Field->AsFloat());
      case rkBoolean: return EvalResult::Boolean(Field->AsBoolean());
      default: return EvalResult::Error();
    }
  } catch (const Exception&) {
    // A value that does not fit, or a dataset that fails to read: evaluating never raises.
    return EvalResult::Error();
  }
}

}  // namespace kv
