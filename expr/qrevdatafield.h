#pragma once
// TQREvElementDataField: reads the current value of a dataset's field.
#include <memory>
#include <string>
#include <vector>

#include "expr/qrevelement.h"

namespace kv {

class TClassInfo;
class TDataSet;
class TField;

class TQREvElementDataField : public TQREvElement {
public:
  TQREvElementDataField(TDataSet* dataSet, TField* field);
  // Never raises: a closed dataset or a value that cannot be read gives rkError.
  EvalResult Evaluate(TQRFiFo& list) override;

  // The element for name ("field" or "dataset.field", without regard to case)
  // in the first of dataSets that has it; null when none has.
  static std::unique_ptr<TQREvElementDataField> Find(const std::vector<TDataSet*>& dataSets, const std::string& name);

  TDataSet* DataSet;
  int FieldNo;  // from 1, as the dataset numbers its fields
  TField* Field;

private:
  const TClassInfo* FFieldClass = nullptr;  // the class FKind was found for
  TEvalResultKind FKind = TEvalResultKind::rkError;
};

}  // namespace kv
