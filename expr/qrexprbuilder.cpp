/*
 * Builds and runs a modal dialog that composes expression text piece by piece. Constants,
 * qualified data fields, operators and library functions are appended to the caption of the
 * Element label. Each append first saves the previous caption on a stack that Undo pops.
 * Parentheses and function arguments open a nested builder through GetExpression, whose accepted
 * text is spliced into this one. The dataset list is filled from the source form and every data
 * module when FormActivate is called.
 */
#include "expr/qrexprbuilder.h"

#include "expr/qrlibrary.h"
#include "toolkit/controls/addcontrol.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/groupbox.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/screen.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/strings.h"
#include "toolkit/db/dataset.h"
#include "toolkit/db/field.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_IMPLEMENT_CLASS(TQRExprBuilder)
void TQRExprBuilder::RegisterMembers(TClassBuilder<TQRExprBuilder>&) {}

namespace {

TButton* AddButton(TForm* form, const char* name, TWinControl* parent, TRect bounds, const char* caption) {
  auto* button = AddControl<TButton>(form, name, parent, bounds);
  button->SetCaption(caption);
  return button;
}

TLabel* AddLabel(TForm* form, const char* name, TWinControl* parent, TRect bounds, const char* caption) {
  auto* label = AddControl<TLabel>(form, name, parent, bounds);
  label->SetCaption(caption);
  return label;
}

// One operator button: its component name, caption, and the text appended when it is pressed.
struct TOperator {
  const char* Name;
  const char* Caption;
  const char* Text;
};
// The spaces around each text keep appended pieces apart in the expression.
constexpr TOperator Operators[] = {
    {"PlusBtn", "+", " + "},   {"MinusBtn", "-", " - "},    {"MulBtn", "*", " * "},     {"DivBtn", "/", " / "},
    {"EqBtn", "=", " = "},     {"LessBtn", "<", " < "},     {"GreaterBtn", ">", " > "}, {"GeBtn", ">=", " >= "},
    {"LeBtn", "<=", " <= "},   {"NeBtn", "<>", " <> "},     {"NotBtn", "Not", " NOT "}, {"AndBtn", "And", " AND "},
    {"OrBtn", "Or", " OR "},
};

}  // namespace

TQRExprBuilder::TQRExprBuilder(TComponent* owner) : TForm(owner) {
  SetCaption("Expression builder");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetPosition(TPosition::poScreenCenter);
  Font()->SetName("MS Sans Serif");
  Font()->SetHeight(-11);
  SetClientWidth(433);
  SetClientHeight(403);

  // The label shows the title that GetExpression passes in.
  CurrentExpr = AddLabel(this, "CurrentExpr", this, Bounds(8, 8, 417, 14), "Expression");
  CurrentExpr->Font()->SetStyle(TFontStyles{TFontStyle::fsBold});
  // Element's caption is the expression being built; everything the dialog does reads or changes
  // it.
  Element = AddLabel(this, "Element", this, Bounds(8, 26, 417, 44), "");
  Element->SetAutoSize(false);
  Element->SetWordWrap(true);
  Element->SetTransparent(false);
  Element->SetColor(clWhite);

  ConstantGB = AddControl<TGroupBox>(this, "ConstantGB", this, Bounds(8, 76, 417, 50));
  ConstantGB->SetCaption("Constant");
  aConstant = AddControl<TEdit>(this, "aConstant", ConstantGB, Bounds(8, 18, 200, 22));
  aConstant->SetText("");
  // Pressing Enter in the constant box adds the constant, as the Add button does.
  aConstant->OnKeyPress = TKeyPressEvent(this, &TQRExprBuilder::NumericConstantKeyPress);
  ConstantType = AddControl<TComboBox>(this, "ConstantType", ConstantGB, Bounds(216, 18, 110, 22));
  ConstantType->SetStyle(TComboBoxStyle::csDropDownList);
  ConstantType->Items()->Add("Numeric");
  ConstantType->Items()->Add("String");
  AddNumeric = AddButton(this, "AddNumeric", ConstantGB, Bounds(336, 17, 72, 24), "Add");
  AddNumeric->OnClick = TNotifyEvent(this, &TQRExprBuilder::AddNumericClick);

  DataFieldGB = AddControl<TGroupBox>(this, "DataFieldGB", this, Bounds(8, 132, 140, 230));
  DataFieldGB->SetCaption("Data field");
  AddLabel(this, "DataSetLabel", DataFieldGB, Bounds(8, 16, 100, 14), "Dataset");
  DataSet = AddControl<TComboBox>(this, "DataSet", DataFieldGB, Bounds(8, 32, 124, 22));
  DataSet->SetStyle(TComboBoxStyle::csDropDownList);
  // Because the list is sorted, index 0 after filling is the alphabetically first dataset, not the
  // first one found.
  DataSet->SetSorted(true);
  DataSet->OnChange = TNotifyEvent(this, &TQRExprBuilder::DataSetChange);
  AddLabel(this, "DataFieldLabel", DataFieldGB, Bounds(8, 58, 100, 14), "Field");
  DataField = AddControl<TListBox>(this, "DataField", DataFieldGB, Bounds(8, 74, 124, 118));
  DataField->OnDblClick = TNotifyEvent(this, &TQRExprBuilder::AddDatafieldClick);
  AddDatafield = AddButton(this, "AddDatafield", DataFieldGB, Bounds(8, 198, 72, 24), "Add");
  AddDatafield->OnClick = TNotifyEvent(this, &TQRExprBuilder::AddDatafieldClick);

  FunctionGB = AddControl<TGroupBox>(this, "FunctionGB", this, Bounds(154, 132, 271, 230));
  FunctionGB->SetCaption("Function");
  AddLabel(this, "CategoryLabel", FunctionGB, Bounds(8, 16, 100, 14), "Category");
  FunctionType = AddControl<TComboBox>(this, "FunctionType", FunctionGB, Bounds(8, 32, 120, 22));
  FunctionType->SetStyle(TComboBoxStyle::csDropDownList);
  // A category's position here is its number, which ListFunctions matches against the first
  // character of each library entry's argument spec.
  for (const char* c : {"All", "Date & time", "Math & trig", "Statistical", "Database", "Logical", "Information",
                        "Other"})
    FunctionType->Items()->Add(c);
  FunctionType->OnChange = TNotifyEvent(this, &TQRExprBuilder::FunctionTypeClick);
  AddLabel(this, "AvailableLabel", FunctionGB, Bounds(136, 16, 130, 14), "Available functions");
  AvailableFunc = AddControl<TListBox>(this, "AvailableFunc", FunctionGB, Bounds(136, 32, 127, 110));
  AvailableFunc->OnClick = TNotifyEvent(this, &TQRExprBuilder::AvailableFuncClick);
  AvailableFunc->OnDblClick = TNotifyEvent(this, &TQRExprBuilder::AddFunctionClick);
  FunctionName = AddLabel(this, "FunctionName", FunctionGB, Bounds(8, 146, 255, 28), "FunctionName");
  FunctionName->SetAutoSize(false);
  FunctionName->SetWordWrap(true);
  FunctionDescript = AddLabel(this, "FunctionDescript", FunctionGB, Bounds(8, 174, 180, 48), "Function description");
  FunctionDescript->SetAutoSize(false);
  FunctionDescript->SetWordWrap(true);
  AddFunction = AddButton(this, "AddFunction", FunctionGB, Bounds(192, 198, 72, 24), "Add");
  AddFunction->OnClick = TNotifyEvent(this, &TQRExprBuilder::AddFunctionClick);

  OperatorsGB = AddControl<TGroupBox>(this, "OperatorsGB", this, Bounds(8, 366, 330, 32));
  OperatorsGB->SetCaption("Operators");
  int left = 4;
  // Each button is placed 23 pixels right of the previous one; the parentheses button follows the
  // last.
  for (const TOperator& op : Operators) {
    TButton* button = AddButton(this, op.Name, OperatorsGB, Bounds(left, 12, 22, 18), op.Caption);
    // All operator buttons share one handler, which finds the pressed button's text by its
    // component name.
    button->OnClick = TNotifyEvent(this, &TQRExprBuilder::OperatorClick);
    left += 23;
  }
  TButton* parentheses = AddButton(this, "ParenBtn", OperatorsGB, Bounds(left, 12, 24, 18), "(  )");
  parentheses->OnClick = TNotifyEvent(this, &TQRExprBuilder::ParenthesesClick);

  OK = AddButton(this, "OK", this, Bounds(346, 340, 80, 24), "OK");
  OK->SetModalResult(mrOk);
  Cancel = AddButton(this, "Cancel", this, Bounds(346, 370, 80, 24), "Cancel");
  Cancel->SetModalResult(mrCancel);
  Cancel->SetCancel(true);
  // Undo starts disabled, because the stack is empty until the first append.
  Undo = AddButton(this, "Undo", this, Bounds(346, 280, 80, 24), "Undo");
  Clear = AddButton(this, "Clear", this, Bounds(346, 310, 80, 24), "Clear");
  Undo->SetEnabled(false);
  Undo->OnClick = TNotifyEvent(this, &TQRExprBuilder::UndoClick);
  Clear->OnClick = TNotifyEvent(this, &TQRExprBuilder::ClearClick);

  // FormCreate's steps.
  ListFunctions(0);
  FunctionType->SetItemIndex(0);
  ConstantType->SetItemIndex(0);
}

void TQRExprBuilder::Append(const std::string& text) {
  // The caption before the change goes to the front, so the front is always the most recent state.
  UndoStack.insert(UndoStack.begin(), Element->Caption());
  Element->SetCaption(Element->Caption() + text);
  Undo->SetEnabled(true);
}

// Pops one state at a time and disables the button once no earlier state is left.
void TQRExprBuilder::UndoClick(TObject*) {
  if (UndoStack.empty()) return;
  Element->SetCaption(UndoStack.front());
  UndoStack.erase(UndoStack.begin());
  Undo->SetEnabled(!UndoStack.empty());
}

// Only the caption is emptied; the undo stack is left as it is.
void TQRExprBuilder::ClearClick(TObject*) { Element->SetCaption(""); }

void TQRExprBuilder::AddNumericClick(TObject*) {
  const std::string text = aConstant->Text();
  // A string constant is wrapped in single quotes, so abc becomes 'abc'; a numeric one is appended
  // as typed.
  Append(ConstantType->Text() == "String" ? "'" + text + "'" : text);
  aConstant->SetText("");
}

void TQRExprBuilder::NumericConstantKeyPress(TObject* sender, char& key) {
  // Only Enter (13) is handled; setting key to 0 swallows it so the edit box does not process it
  // further.
  if (key != 13) return;
  key = 0;
  AddNumericClick(sender);
}

void TQRExprBuilder::OperatorClick(TObject* sender) {
  for (const TOperator& op : Operators)
    if (auto* button = dynamic_cast<TComponent*>(sender); button && button->Name() == op.Name) Append(op.Text);
}

void TQRExprBuilder::ParenthesesClick(TObject*) {
  std::string nested;
  // The nested builder starts empty and shows the current expression plus the placeholder as its
  // title; its text is set directly here rather than through Append, so no undo state is saved.
  if (GetExpression(Element->Caption() + "(<Expression>)", nested, SourceForm))
    Element->SetCaption(Element->Caption() + "(" + nested + ")");
}

void TQRExprBuilder::FormActivate(TObject*) {
  // Without a source form the dataset list is left as it was.
  if (!SourceForm) return;
  DataSet->Items()->Clear();
  auto addDatasets = [this](TComponent* owner) {
    for (int i = 0; i < owner->ComponentCount(); ++i)
      if (auto* dataset = dynamic_cast<TDataSet*>(owner->Components(i)))
        DataSet->Items()->AddObject(dataset->Name(), dataset);
  };
  addDatasets(SourceForm);
  for (int i = 0; i < Screen().DataModuleCount(); ++i) addDatasets(Screen().DataModules(i));
  if (DataSet->Items()->Count() > 0) DataSet->SetItemIndex(0);
  // Called directly, so that the field list matches the selection, or is emptied when no dataset
  // was found.
  DataSetChange(DataSet);
}

void TQRExprBuilder::DataSetChange(TObject*) {
  DataField->Items()->Clear();
  const int index = DataSet->ItemIndex();
  // A row without a dataset object, or no selection at all, leaves the field list empty.
  auto* dataset = index < 0 ? nullptr : dynamic_cast<TDataSet*>(DataSet->Items()->Objects(index));
  if (!dataset) return;
  for (int i = 0; i < dataset->FieldCount(); ++i) DataField->Items()->Add(dataset->Fields(i)->FieldName());
}

void TQRExprBuilder::AddDatafieldClick(TObject*) {
  if (DataField->ItemIndex() < 0 || DataSet->Text().empty()) return;
  // Inserts the qualified "dataset.field" form, so the name stays unambiguous when several
  // datasets have the field.
  Append(DataSet->Text() + "." + DataField->Items()->Get(DataField->ItemIndex()));
}

// Rebuilds the visible function list for one category and records in FListed the library index
// behind each row.
void TQRExprBuilder::ListFunctions(int category) {
  AvailableFunc->Items()->Clear();
  FListed.clear();
  const TQRLibrary& library = QRFunctionLibrary();
  for (int i = 0; i < library.EntryCount(); ++i) {
    const TQRLibraryEntry& entry = library.GetEntry(i);
    // An entry with an empty spec gets group -1, so it is listed only under category 0, All.
    const int group = entry.ArgumentSpec.empty() ? -1 : entry.ArgumentSpec[0] - '0';
    if (category == 0 || category == group) {
      AvailableFunc->Items()->Add(entry.Name);
      FListed.push_back(i);
    }
  }
  // Selects the description of the first row, or blanks both labels when the list is empty.
  ShowDescription(0);
}

// The entry's description is split at its first '|': the text before it is the heading, and the
// text after it is the explanation.
void TQRExprBuilder::ShowDescription(int index) {
  FunctionName->SetCaption("");
  FunctionDescript->SetCaption("");
  if (index < 0 || index >= AvailableFunc->Items()->Count()) return;
  const std::string& description = QRFunctionLibrary().GetEntry(FListed[index]).Description;
  const size_t bar = description.find('|');
  FunctionName->SetCaption(description.substr(0, bar));
  // Without a '|' the whole description becomes the heading and the explanation stays empty.
  FunctionDescript->SetCaption(bar == std::string::npos ? std::string() : description.substr(bar + 1));
}

void TQRExprBuilder::FunctionTypeClick(TObject*) { ListFunctions(FunctionType->ItemIndex()); }

void TQRExprBuilder::AvailableFuncClick(TObject*) { ShowDescription(AvailableFunc->ItemIndex()); }

void TQRExprBuilder::AddFunctionClick(TObject*) {
  const int index = AvailableFunc->ItemIndex();
  if (index < 0 || index >= AvailableFunc->Items()->Count()) return;
  const TQRLibraryEntry& entry = QRFunctionLibrary().GetEntry(FListed[index]);
  const std::string& name = entry.Name;
  const std::string& spec = entry.ArgumentSpec;
  // A spec of fewer than two characters has no argument characters, so only the bare name is
  // appended, without parentheses.
  if (spec.size() < 2) {
    Append(name);
    return;
  }
  std::string arguments;
  // One nested dialog is opened per spec character after the first; for a three-character spec the
  // result is name(a, b).
  for (size_t i = 1; i < spec.size(); ++i) {
    std::string argument;
    // Cancelling any argument dialog abandons the whole function and appends nothing.
    if (!GetExpression(name + "(" + arguments + "<Expr>", argument, SourceForm)) return;
    arguments += argument;
    if (i + 1 < spec.size()) arguments += ", ";
  }
  Append(name + "(" + arguments + ")");
}

// Runs a builder seeded with expression and titled title, and looks up datasets through form.
// expression always receives the final text, even on Cancel; the return value tells whether OK was
// pressed.
bool GetExpression(const std::string& title, std::string& expression, TComponent* form) {
  TQRExprBuilder* builder = TQRExprBuilder::Create(&Application());
  // The builder is freed on every exit, including when ShowModal raises.
  TScopeExit freeBuilder([builder] { builder->Free(); });
  builder->SourceForm = form;
  builder->Element->SetCaption(expression);
  builder->CurrentExpr->SetCaption(title);
  builder->SetWindowState(TWindowState::wsMaximized);
  // The datasets are listed once: a nested builder closing must not reset the choice.
  builder->FormActivate(builder);
  const bool accepted = builder->ShowModal() == mrOk;
  // The text is read before the scope guard frees the builder.
  expression = builder->Element->Caption();
  return accepted;
}

}  // namespace kv
