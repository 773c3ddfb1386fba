/*
 * Builds the band options dialog in code and moves settings between it and one band. The caller
 * sets Band, calls Fill to load the band's values and the names of the datasets and other bands on
 * the band's form, shows the dialog, and calls WriteBack after OK. The colour edits are read-only
 * and change only through a colour dialog opened by a double click. The group memo is likewise
 * read-only and changes only through its popup menu's expression builder. Dataset and parent band
 * are chosen by component name and looked up again on the band's owner when written back.
 */
#include "designer/dialogs/bandopt.h"

#include "designer/dialogs/dialogparts.h"
#include "expr/qrexprbuilder.h"
#include "report/kvband.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/checkbox.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/dialogs.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/groupbox.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/radiogroup.h"
#include "toolkit/controls/spinedit.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/strings.h"
#include "toolkit/db/dataset.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/pen.h"

namespace kv {

KV_IMPLEMENT_CLASS(TFmBandOpt)
void TFmBandOpt::RegisterMembers(TClassBuilder<TFmBandOpt>&) {}

namespace {

// A single space as a list item: it names no component, so choosing it clears the band's dataset
// or parent band in WriteBack. An empty text leaves them untouched.
constexpr const char* NoChoice = " ";

// A labelled control in a group box: the label above, the control below it.
template <typename T>
T* AddLabelled(TForm* form, const char* name, TWinControl* parent, const char* label, TRect bounds) {
  // The label is named after the control plus "Label" and sits 18 pixels above it, 16 high.
  // Bounds(10, 40, 70, 24) puts the label at top 22.
  auto* caption = AddControl<TLabel>(form, (std::string(name) + "Label").c_str(), parent,
                                     Bounds(bounds.Left, bounds.Top - 18, bounds.Width(), 16));
  caption->SetCaption(label);
  return AddControl<T>(form, name, parent, bounds);
}

TSpinEdit* AddSpin(TForm* form, const char* name, TWinControl* parent, const char* label, TRect bounds, int min,
                   int max) {
  // The range is set after creation; the spin edit's own value is left to Fill.
  auto* spin = AddLabelled<TSpinEdit>(form, name, parent, label, bounds);
  spin->SetMinValue(min);
  spin->SetMaxValue(max);
  return spin;
}

// The component of the band's form with the text's name when it is a T; the
// text " " (or any other name) gives none.
template <typename T>
T* NamedComponent(TComponent* form, const std::string& name) {
  // Returns null when the form is null, when no component has the name, or when the named
  // component is not a T. The lookup of " " therefore gives null.
  return form ? dynamic_cast<T*>(form->FindComponent(name)) : nullptr;
}

}  // namespace

TFmBandOpt::TFmBandOpt(TComponent* owner) : TForm(owner) {
  SetName("FmBandOpt");
  SetDialogLook(this, "Band Options", 698, 315);
  rgBandType = AddControl<TRadioGroup>(this, "rgBandType", this, Bounds(8, 8, 150, 250));
  rgBandType->SetCaption("Bandtype");
  for (const char* s : {"Default", "Detail", "ReportHeader", "ReportFooter", "GroupHeader", "GroupFooter"})
    rgBandType->Items()->Add(s);

  GroupBox1 = AddControl<TGroupBox>(this, "GroupBox1", this, Bounds(166, 8, 170, 300));
  GroupBox1->SetCaption("Align");
  SpCol = AddSpin(this, "SpCol", GroupBox1, "Columns", Bounds(10, 40, 70, 24), 1, 100);
  SpColsp = AddSpin(this, "SpColsp", GroupBox1, "Columnspace", Bounds(90, 40, 70, 24), -1, 10000);
  SpRows = AddSpin(this, "SpRows", GroupBox1, "Rows", Bounds(10, 90, 70, 24), 1, 100);
  // The rows count has no band property: it stays hidden.
  SpRows->SetVisible(false);
  if (auto* rowsLabel = dynamic_cast<TLabel*>(FindComponent("SpRowsLabel"))) rowsLabel->SetVisible(false);
  SpRowsp = AddSpin(this, "SpRowsp", GroupBox1, "Rowspace", Bounds(90, 90, 70, 24), -1, 10000);
  SpShadow = AddSpin(this, "SpShadow", GroupBox1, "ShadowWidth", Bounds(10, 140, 70, 24), 0, 10000);
  SpCurve = AddSpin(this, "SpCurve", GroupBox1, "Curve", Bounds(90, 140, 70, 24), 0, 10000);
  rbRounded = AddControl<TCheckBox>(this, "rbRounded", GroupBox1, Bounds(10, 180, 150, 20));
  rbRounded->SetCaption("Rounded");
  rbJump = AddControl<TCheckBox>(this, "rbJump", GroupBox1, Bounds(10, 206, 150, 20));
  rbJump->SetCaption("Jump");
  rbAfter = AddControl<TCheckBox>(this, "rbAfter", GroupBox1, Bounds(10, 232, 150, 20));
  rbAfter->SetCaption("NewPageAfter");
  rbBefore = AddControl<TCheckBox>(this, "rbBefore", GroupBox1, Bounds(10, 258, 150, 20));
  rbBefore->SetCaption("NewPageBefore");

  GroupBox2 = AddControl<TGroupBox>(this, "GroupBox2", this, Bounds(344, 8, 346, 74));
  GroupBox2->SetCaption("Datasource");
  CbDataset = AddLabelled<TComboBox>(this, "CbDataset", GroupBox2, "Dataset", Bounds(10, 40, 220, 24));
  CbDataset->SetStyle(TComboBoxStyle::csDropDownList);
  SpCopies = AddSpin(this, "SpCopies", GroupBox2, "Copies", Bounds(240, 40, 96, 24), 0, 10000);

  GroupBox3 = AddControl<TGroupBox>(this, "GroupBox3", this, Bounds(344, 88, 346, 180));
  GroupBox3->SetCaption("Evalualtions");
  CBParent = AddLabelled<TComboBox>(this, "CBParent", GroupBox3, "ParentBand", Bounds(10, 40, 160, 24));
  CBParent->SetStyle(TComboBoxStyle::csDropDownList);
  cbPenColor = AddLabelled<TEdit>(this, "cbPenColor", GroupBox3, "PenColor", Bounds(180, 40, 156, 24));
  MGroup = AddLabelled<TMemo>(this, "MGroup", GroupBox3, "GroupbyExpression", Bounds(10, 90, 160, 80));
  MGroup->SetReadOnly(true);
  cbShColor = AddLabelled<TEdit>(this, "cbShColor", GroupBox3, "ShadowColor", Bounds(180, 90, 156, 24));
  // Both edits share one double-click handler, which uses the sender to know which edit to fill.
  for (TEdit* colour : {cbPenColor, cbShColor}) {
    colour->SetReadOnly(true);
    colour->OnDblClick = TNotifyEvent(this, &TFmBandOpt::cbPenColorDblClick);
  }
  PopupMenu1 = TPopupMenu::Create(this);
  PopupMenu1->SetName("PopupMenu1");
  Edit1 = TMenuItem::Create(this);
  Edit1->SetName("Edit1");
  Edit1->SetCaption("&Edit...");
  Edit1->OnClick = TNotifyEvent(this, &TFmBandOpt::Edit1Click);
  PopupMenu1->Items()->Add(Edit1);
  // The memo is read-only, so this popup's Edit item is the only way to change the group
  // expression.
  MGroup->SetPopupMenu(PopupMenu1);
  ColorDialog = TColorDialog::Create(this);
  ColorDialog->SetName("ColorDialog");

  Button1 = AddControl<TButton>(this, "Button1", this, Bounds(514, 280, 84, 28));
  Button1->SetCaption("OK");
  Button1->SetDefault(true);
  Button1->SetModalResult(mrOk);
  Button2 = AddControl<TButton>(this, "Button2", this, Bounds(606, 280, 84, 28));
  Button2->SetCaption("Cancel");
  Button2->SetCancel(true);
  Button2->SetModalResult(mrCancel);
}

void TFmBandOpt::Fill() {
  // The lists and texts are cleared first, so a second Fill neither adds duplicates nor keeps an
  // old choice.
  CbDataset->Items()->Clear();
  CBParent->Items()->Clear();
  CbDataset->SetText("");
  CBParent->SetText("");
  // Band must be set before Fill; the lists come from the components owned by the band's owner.
  TComponent* form = Band->Owner();
  if (form) {
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (auto* dataset = dynamic_cast<TDataSet*>(form->Components(i))) CbDataset->Items()->Add(dataset->Name());
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (auto* band = dynamic_cast<TKVBand*>(form->Components(i)); band && band != Band)
        CBParent->Items()->Add(band->Name());
  }
  // The no-choice item is added after the names, so it comes last in both lists.
  CbDataset->Items()->Add(NoChoice);
  CBParent->Items()->Add(NoChoice);
  SpCol->SetValue(Band->Columns());
  SpColsp->SetValue(Band->ColumnSpace());
  SpRowsp->SetValue(Band->RowSpace());
  SpShadow->SetValue(Band->ShadowWidth());
  SpCurve->SetValue(Band->Curve());
  // With no dataset, no item is selected and the text stays empty, so WriteBack leaves the link as
  // it is.
  if (Band->Dataset()) CbDataset->SetItemIndex(CbDataset->Items()->IndexOf(Band->Dataset()->Name()));
  SpCopies->SetValue(Band->Copies());
  if (Band->ParentBand()) CBParent->SetItemIndex(CBParent->Items()->IndexOf(Band->ParentBand()->Name()));
  MGroup->SetText(Band->GroupByExpr());
  // The colours are shown as text so that WriteBack can turn that same text back into colours.
  cbShColor->SetText(ColorToString(Band->ShadowBrush()->Color()));
  cbPenColor->SetText(ColorToString(Band->Pen()->Color()));
  // The radio items' order is taken as the TBandType order: item i stands for the value i.
  rgBandType->SetItemIndex(static_cast<int>(Band->BandType()));
  rbRounded->SetChecked(Band->Rounded());
  rbJump->SetChecked(Band->Jump());
  rbAfter->SetChecked(Band->NewPageAfter());
  rbBefore->SetChecked(Band->NewPageBefore());
}

void TFmBandOpt::WriteBack() {
  Band->SetColumns(SpCol->Value());
  Band->SetColumnSpace(SpColsp->Value());
  Band->SetRowSpace(SpRowsp->Value());
  Band->SetShadowWidth(SpShadow->Value());
  Band->SetCurve(SpCurve->Value());
  Band->SetCopies(SpCopies->Value());
  Band->SetGroupByExpr(MGroup->Text());
  Band->ShadowBrush()->SetColor(StringToColor(cbShColor->Text()));
  Band->Pen()->SetColor(StringToColor(cbPenColor->Text()));
  // With no item selected, ItemIndex is -1 and the band type stays as it was.
  if (rgBandType->ItemIndex() >= 0) Band->SetBandType(static_cast<TBandType>(rgBandType->ItemIndex()));
  Band->SetRounded(rbRounded->Checked());
  Band->SetJump(rbJump->Checked());
  Band->SetNewPageAfter(rbAfter->Checked());
  Band->SetNewPageBefore(rbBefore->Checked());
  // Empty text means nothing was chosen, so the link is kept. The no-choice item or an unknown
  // name looks up null and unlinks the band.
  if (!CbDataset->Text().empty()) Band->SetDataset(NamedComponent<TDataSet>(Band->Owner(), CbDataset->Text()));
  if (!CBParent->Text().empty()) Band->SetParentBand(NamedComponent<TKVBand>(Band->Owner(), CBParent->Text()));
}

void TFmBandOpt::Edit1Click(TObject*) {
  // The builder works on a copy; the memo changes only when GetExpression returns true, so
  // cancelling keeps the old expression.
  std::string expression = MGroup->Text();
  // The band's owner is passed to the builder.
  if (GetExpression("Edit Groupbyexpression", expression, Band->Owner())) MGroup->SetText(expression);
}

void TFmBandOpt::cbPenColorDblClick(TObject* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  // A cancelled colour dialog leaves the edit as it was.
  if (edit && ColorDialog->Execute()) edit->SetText(ColorToString(ColorDialog->Color()));
}

void ShowBandOptions(TKVBand* band) {
  // The dialog has no owner component and lives only for this call in TOwnedForm.
  TOwnedForm<TFmBandOpt> dialog(TFmBandOpt::Create(nullptr));
  dialog->Band = band;
  // Band is set before Fill because Fill reads it.
  dialog->Fill();
  // Any result other than mrOk leaves the band unchanged.
  if (dialog->ShowModal() == mrOk) dialog->WriteBack();
}

}  // namespace kv
