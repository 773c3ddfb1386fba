#pragma once
// TQREvaluator: prepares an expression once into a list of elements and
// evaluates it again and again, once per record.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expr/evalresult.h"

namespace kv {

class TDataSet;
class TQREvElement;
class TQRFiFo;

using TQRDataSetList = std::vector<TDataSet*>;

class TQREvaluator {
public:
  TQREvaluator();
  virtual ~TQREvaluator();
  TQREvaluator(const TQREvaluator&) = delete;
  TQREvaluator& operator=(const TQREvaluator&) = delete;

  // Parses expression into a new element list. Malformed parts become error
  // elements; a malformed number raises EConvertError and leaves the evaluator
  // unprepared.
  void Prepare(const std::string& expression);
  void UnPrepare();
  // Evaluates the prepared list; never raises: errors come back as rkError.
  EvalResult Value();
  // Restarts every aggregate of the expression.
  void Reset();
  void SetAggregate(bool value);
  bool HasAggregates() const;
  // Whether the expression names PAGE or PAGECOUNT.
  bool ReadsPageNumbers() const;

  bool Prepared() const { return FPrepared; }
  TQRFiFo* Elements() const { return FElements.get(); }
  // The datasets that data fields are looked up in; not owned, may be null.
  const TQRDataSetList* DataSets() const { return FDataSets; }
  void SetDataSets(const TQRDataSetList* dataSets) { FDataSets = dataSets; }

protected:
  // Places a call of the library function name with its argument text, or
  // (when name is unknown and there are no arguments) the data field name.
  virtual void EvalFunction(const std::string& name, const std::string& arguments);
  // Places the data field name ("field" or "dataset.field"), or an error element.
  virtual void EvalVariable(const std::string& name);

  void AddElement(std::unique_ptr<TQREvElement> element);
  void AddError();
  // The parse levels: comparison, addition, multiplication, factor.
  void ParseComparison(std::string_view text);
  void ParseAddition(std::string_view text);
  void ParseMultiplication(std::string_view text);
  void ParseFactor(std::string_view text);

private:
  void ParseNumber(std::string_view text);
  void ParseCall(std::string_view text);
  // Counts the nesting of the parse; false (and an error element placed) when
  // it runs so deep that evaluating it could exhaust the stack.
  bool EnterNesting();

  std::unique_ptr<TQRFiFo> FElements;
  const TQRDataSetList* FDataSets = nullptr;
  bool FPrepared = false;
  int FNesting = 0;
};

}  // namespace kv
