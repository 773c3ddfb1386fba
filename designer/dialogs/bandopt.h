#pragma once
// TFmBandOpt: the band options dialog: layout, data and grouping settings of
// one band, filled from the band and written back on OK.
#include "toolkit/controls/form.h"

namespace kv {

class TButton;
class TCheckBox;
class TColorDialog;
class TComboBox;
class TEdit;
class TGroupBox;
class TKVBand;
class TLabel;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TRadioGroup;
class TSpinEdit;

class TFmBandOpt : public TForm {
  KV_CLASS(TFmBandOpt, TForm)
public:
  explicit TFmBandOpt(TComponent* owner);

  TRadioGroup* rgBandType = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TGroupBox* GroupBox3 = nullptr;
  TSpinEdit* SpCol = nullptr;
  TSpinEdit* SpColsp = nullptr;
  TSpinEdit* SpRows = nullptr;
  TSpinEdit* SpRowsp = nullptr;
  TSpinEdit* SpShadow = nullptr;
  TSpinEdit* SpCurve = nullptr;
  TComboBox* CbDataset = nullptr;
  TSpinEdit* SpCopies = nullptr;
  TComboBox* CBParent = nullptr;
  TMemo* MGroup = nullptr;
  TEdit* cbPenColor = nullptr;
  TEdit* cbShColor = nullptr;
  TCheckBox* rbJump = nullptr;
  TCheckBox* rbAfter = nullptr;
  TCheckBox* rbBefore = nullptr;
  TCheckBox* rbRounded = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Edit1 = nullptr;
  TColorDialog* ColorDialog = nullptr;

  TKVBand* Band = nullptr;

  // Shows the band's settings; WriteBack stores them into the band.
  void Fill();
  void WriteBack();

  void Edit1Click(TObject* sender);
  void cbPenColorDblClick(TObject* sender);
};

// The band options of band, shown modally; applied on OK.
void ShowBandOptions(TKVBand* band);

}  // namespace kv
