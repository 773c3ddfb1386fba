#pragma once
// TQRExprBuilder: the expression builder. The user composes an expression by
// clicking constants, operators, parentheses, data fields of a form's
// datasets and functions of the library (asking for each argument in a
// builder of its own); every addition can be undone. GetExpression is the
// one way in.
#include <string>
#include <vector>

#include "toolkit/controls/form.h"

namespace kv {

class TButton;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TListBox;

class TQRExprBuilder : public TForm {
  KV_CLASS(TQRExprBuilder, TForm)
public:
  explicit TQRExprBuilder(TComponent* owner);

  TLabel* CurrentExpr = nullptr;
  TLabel* Element = nullptr;
  TButton* OK = nullptr;
  TButton* Cancel = nullptr;
  TButton* Undo = nullptr;
  TButton* Clear = nullptr;
  TGroupBox* ConstantGB = nullptr;
  TEdit* aConstant = nullptr;
  TComboBox* ConstantType = nullptr;
  TButton* AddNumeric = nullptr;
  TGroupBox* DataFieldGB = nullptr;
  TComboBox* DataSet = nullptr;
  TListBox* DataField = nullptr;
  TButton* AddDatafield = nullptr;
  TGroupBox* FunctionGB = nullptr;
  TComboBox* FunctionType = nullptr;
  TListBox* AvailableFunc = nullptr;
  TLabel* FunctionName = nullptr;
  TLabel* FunctionDescript = nullptr;
  TButton* AddFunction = nullptr;
  TGroupBox* OperatorsGB = nullptr;

  // The form whose datasets are offered; may be none.
  TComponent* SourceForm = nullptr;
  // Earlier texts of the expression, newest first.
  std::vector<std::string> UndoStack;

  void Append(const std::string& text);
  void UndoClick(TObject* sender);
  void ClearClick(TObject* sender);
  void AddNumericClick(TObject* sender);
  void NumericConstantKeyPress(TObject* sender, char& key);
  void OperatorClick(TObject* sender);
  void ParenthesesClick(TObject* sender);
  void FormActivate(TObject* sender);
  void DataSetChange(TObject* sender);
  void AddDatafieldClick(TObject* sender);
  void FunctionTypeClick(TObject* sender);
  void AvailableFuncClick(TObject* sender);
  void AddFunctionClick(TObject* sender);

private:
  void ListFunctions(int category);
  void ShowDescription(int index);

  std::vector<int> FListed;  // the library index of each listed function
};

// Lets the user edit expression under title, offering form's datasets. The
// expression takes the builder's text; true when closed with OK.
bool GetExpression(const std::string& title, std::string& expression, TComponent* form);

}  // namespace kv
