#pragma once
// TRadioGroup: a group box with one radio button per item, laid out in
// Columns columns. ItemIndex is the checked button (-1: none); a click on a
// button checks it, and every change of ItemIndex, by the user or from code,
// raises OnClick (not while the form is read).
#include <memory>

#include "toolkit/controls/groupbox.h"

namespace kv {

class TStrings;
class TStringList;

class TRadioGroup : public TCustomGroupBox {
  KV_CLASS(TRadioGroup, TCustomGroupBox)
public:
  explicit TRadioGroup(TComponent* owner);
  ~TRadioGroup() override;

  TStrings* Items() const;
  void SetItems(TStrings* value);
  // Values outside -1 .. Items.Count - 1 are ignored.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);
  // 1 to 16; other values are brought into that range.
  int Columns() const { return FColumns; }
  void SetColumns(int value);

  // The rectangle of an item's button and caption, in client coordinates.
  TRect ButtonRect(int index) const;
  int IndexOfButtonAt(TPoint p) const;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void Loaded() override;

protected:
  void Paint() override;
  void WMGetDlgCode(TMessage& message) override { message.Result = DLGC_WANTARROWS; }

private:
  void ItemsChanged(TObject* sender);

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FColumns = 1;
};

}  // namespace kv
