#include "expr/qrevdatafield.h"

namespace kv {

// Data fields need the database layer, which is not linked in yet: no name is found.
TQREvElementDataField::TQREvElementDataField(TDataSet* dataSet, TField* field)
    : DataSet(dataSet), FieldNo(0), Field(field) {}

EvalResult TQREvElementDataField::Evaluate(TQRFiFo&) { return EvalResult::Error(); }

std::unique_ptr<TQREvElementDataField> TQREvElementDataField::Find(const std::vector<TDataSet*>&, const std::string&) {
  return nullptr;
}

}  // namespace kv
