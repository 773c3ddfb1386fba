#pragma once
// TListBox: a scrolling list of items, each with an associated object.
// ItemIndex is the selected item (-1: none); a click or an arrow key selects
// and raises OnClick, while setting ItemIndex from code raises nothing. A
// sorted list keeps each item's object with its text, and the selection
// follows its item when the list changes.
#include <memory>

#include "toolkit/controls/customcontrol.h"
#include "toolkit/controls/selecteditem.h"

namespace kv {

class TStrings;
class TStringList;

class TCustomListBox : public TCustomControl {
  KV_CLASS(TCustomListBox, TCustomControl)
public:
  explicit TCustomListBox(TComponent* owner);
  ~TCustomListBox() override;

  TStrings* Items() const;
  void SetItems(TStrings* value);
  // Values outside -1 .. Items.Count - 1 are ignored.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);
  bool Sorted() const;
  void SetSorted(bool value);
  // The height of a row; 0 takes it from the font.
  int ItemHeight() const;
  int StoredItemHeight() const { return FItemHeight; }
  void SetItemHeight(int value);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);

  // The item at a client point; -1 below the last one.
  int ItemAtPos(TPoint p) const;
  TRect ItemRect(int index) const;
  // The user chose an item: it is selected and OnClick runs.
  void SelectItem(int index);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void Loaded() override;

protected:
  void Paint() override;
  void WMGetDlgCode(TMessage& message) override { message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }
  int BorderSize() const { return FBorderStyle == TBorderStyle::bsSingle ? 2 : 0; }
  int VisibleRows() const;
  void MakeVisible(int index);

private:
  void ItemsChanging(TObject* sender);
  void ItemsChanged(TObject* sender);

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FItemHeight = 0;
  int FTopIndex = 0;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  TSelectedItem FBeforeChange;
};

class TListBox : public TCustomListBox {
  KV_CLASS(TListBox, TCustomListBox)
public:
  using TCustomListBox::TCustomListBox;
};

}  // namespace kv
