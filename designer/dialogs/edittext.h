#pragma once
// TFMEditText: the text editor of a static text on a report page: its fixed
// caption, or an expression that one of the page's bands evaluates for it.
#include "toolkit/controls/form.h"

namespace kv {

class TButton;
class TCheckBox;
class TComboBox;
class TCustomReportPage;
class TEdit;
class TLabel;
class TStaticText;

class TFMEditText : public TForm {
  KV_CLASS(TFMEditText, TForm)
public:
  explicit TFMEditText(TComponent* owner);

  TLabel* Label1 = nullptr;
  TEdit* EdText = nullptr;
  TLabel* Label2 = nullptr;
  TEdit* EdDynText = nullptr;
  TButton* EvalBtn = nullptr;
  TLabel* Label3 = nullptr;
  TComboBox* CbBand = nullptr;
  TCheckBox* cbAggreg = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;

  TStaticText* TextControl = nullptr;

  void Fill();
  void Apply();
  void EvalBtnClick(TObject* sender);

private:
  // The report page the text lies on, directly or inside a band.
  TCustomReportPage* Page() const;
};

// The text editor for a static text, shown modally; applied on OK.
void EditStaticText(TStaticText* text);

}  // namespace kv
