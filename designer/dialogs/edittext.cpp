/*
 * Builds the static text editor and moves values between it and the text control. Fill reads the
 * caption, lists the page's bands by name and, when the text already has an evaluation item, shows
 * that item's expression, band and aggregate flag instead. Apply writes back either a fixed
 * caption or an evaluation in the band named in the combo box, moving the item to the new band's
 * collection when the band changed. EditStaticText runs Fill, the modal dialog and Apply in that
 * order, freeing the dialog on every way out.
 */
#include "designer/dialogs/edittext.h"

#include "designer/dialogs/dialogparts.h"
#include "expr/qrexprbuilder.h"
#include "report/evalcollection.h"
#include "report/kvband.h"
#include "report/reportpage.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/checkbox.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/strings.h"

namespace kv {

KV_IMPLEMENT_CLASS(TFMEditText)
void TFMEditText::RegisterMembers(TClassBuilder<TFMEditText>&) {}

namespace {

// The band is reached through the collection holding the item; an item without a collection, or a
// band that is no TKVBand, gives nullptr.
TKVBand* BandOf(const TEvalCollectionItem* item) {
  auto* evaluations = static_cast<TEvalCollection*>(item->Collection());
  return evaluations ? dynamic_cast<TKVBand*>(evaluations->Band()) : nullptr;
}

}  // namespace

TFMEditText::TFMEditText(TComponent* owner) : TForm(owner) {
  SetName("FMEditText");
  SetDialogLook(this, "Edit Text", 775, 233);
  Label1 = AddControl<TLabel>(this, "Label1", this, Bounds(16, 20, 120, 16));
  Label1->SetCaption("Static Text");
  EdText = AddControl<TEdit>(this, "EdText", this, Bounds(140, 16, 620, 24));
  Label2 = AddControl<TLabel>(this, "Label2", this, Bounds(16, 64, 120, 16));
  Label2->SetCaption("Dynamic Text");
  EdDynText = AddControl<TEdit>(this, "EdDynText", this, Bounds(140, 60, 580, 24));
  EdDynText->SetEnabled(false);
  EdDynText->SetText("");
  EvalBtn = AddControl<TButton>(this, "EvalBtn", this, Bounds(728, 60, 32, 24));
  EvalBtn->SetCaption("...");
  EvalBtn->OnClick = TNotifyEvent(this, &TFMEditText::EvalBtnClick);
  Label3 = AddControl<TLabel>(this, "Label3", this, Bounds(16, 108, 120, 16));
  Label3->SetCaption("Band");
  CbBand = AddControl<TComboBox>(this, "CbBand", this, Bounds(140, 104, 240, 24));
  CbBand->SetText("");
  cbAggreg = AddControl<TCheckBox>(this, "cbAggreg", this, Bounds(400, 106, 120, 20));
  cbAggreg->SetCaption("Aggreg");
  Button2 = AddControl<TButton>(this, "Button2", this, Bounds(584, 192, 84, 28));
  Button2->SetCaption("OK");
  Button2->SetDefault(true);
  Button2->SetModalResult(mrOk);
  Button3 = AddControl<TButton>(this, "Button3", this, Bounds(676, 192, 84, 28));
  Button3->SetCaption("Cancel");
  Button3->SetCancel(true);
  Button3->SetModalResult(mrCancel);
}

TCustomReportPage* TFMEditText::Page() const {
  // Two levels are tried: a text placed straight on a page, or on a band lying on the page; any
  // deeper nesting gives nullptr.
  TWinControl* parent = TextControl->Parent();
  if (auto* page = dynamic_cast<TCustomReportPage*>(parent)) return page;
  return parent ? dynamic_cast<TCustomReportPage*>(parent->Parent()) : nullptr;
}

void TFMEditText::Fill() {
  EdText->SetText(TextControl->Caption());
  CbBand->Items()->Clear();
  if (TCustomReportPage* page = Page())
    for (int i = 0; i < page->GetBandCount(); ++i) CbBand->Items()->Add(page->GetBand(i)->Name());
  // An existing evaluation wins over the caption: the static field is emptied, so Apply, which
  // prefers non-blank static text, keeps the expression unless a caption is typed.
  if (TEvalCollectionItem* item = GetEvaluationItem(TextControl)) {
    EdText->SetText("");
    EdDynText->SetText(item->Expression());
    if (TKVBand* band = BandOf(item)) CbBand->SetText(band->Name());
    cbAggreg->SetChecked(item->Aggreg());
  }
}

void TFMEditText::Apply() {
  // Any non-blank character makes the text fixed; the expression fields are then ignored and an
  // existing evaluation item stays as it was.
  if (!Trim(EdText->Text()).empty()) {
    TextControl->SetCaption(EdText->Text());
    return;
  }
  TKVBand* target = nullptr;
  if (TCustomReportPage* page = Page())
    for (int i = 0; i < page->GetBandCount() && !target; ++i)
      if (page->GetBand(i)->Name() == CbBand->Text()) target = page->GetBand(i);
  // With no band of that name nothing changes, so a blank caption with an unknown or empty band
  // leaves the text untouched.
  if (!target) return;
  TEvalCollectionItem* item = GetEvaluationItem(TextControl);
  // The same band keeps its item and edits it in place.
  if (item && BandOf(item) == target) {
    item->SetExpression(EdDynText->Text());
    item->SetAggreg(cbAggreg->Checked());
    return;
  }
  // For another band the new item is made in that band's collection before the old item is
  // destroyed.
  TEvalCollectionItem* added = target->Evaluations()->Add();
  added->SetExpression(EdDynText->Text());
  added->SetControl(TextControl);
  added->SetAggreg(cbAggreg->Checked());
  delete item;  // an item leaves its collection when destroyed
}

void TFMEditText::EvalBtnClick(TObject*) {
  std::string expression = EdDynText->Text();
  // The expression builder works on a copy, resolving names through the text's owner; the field
  // changes only when the builder reports acceptance.
  if (GetExpression("Edit Groupbyexpression", expression, TextControl->Owner())) EdDynText->SetText(expression);
}

void EditStaticText(TStaticText* text) {
  // No owner: TOwnedForm frees the dialog when the function ends, also when Fill or Apply raises.
  TOwnedForm<TFMEditText> dialog(TFMEditText::Create(nullptr));
  dialog->TextControl = text;
  dialog->Fill();
  if (dialog->ShowModal() == mrOk) dialog->Apply();
}

}  // namespace kv
