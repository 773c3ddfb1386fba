#pragma once
// TComboBox: an edit with a drop-down list of items, each with an associated
// object. csDropDown lets the user type any text; csDropDownList only offers
// the items. Every change of Text or ItemIndex, by the user or from code,
// raises OnChange once (not while the form is read); a choice from the list
// raises OnClick first.
#include <cstdint>
#include <memory>

#include "toolkit/controls/edit.h"
#include "toolkit/controls/selecteditem.h"

namespace kv {

class TStrings;
class TStringList;

enum class TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
KV_ENUM_DECL(TComboBoxStyle)

class TCustomComboBox : public TCustomEdit {
  KV_CLASS(TCustomComboBox, TCustomEdit)
public:
  explicit TCustomComboBox(TComponent* owner);
  ~TCustomComboBox() override;

  TStrings* Items() const;
  void SetItems(TStrings* value);
  // Values outside -1 .. Items.Count - 1 are ignored; -1 clears the selection
  // (and the text).
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);
  // A sorted list keeps each item's object with its text.
  bool Sorted() const;
  void SetSorted(bool value);
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle value);
  bool IsListOnly() const { return FStyle != TComboBoxStyle::csDropDown && FStyle != TComboBoxStyle::csSimple; }
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int value);
  bool DroppedDown() const { return FDroppedDown; }
  void SetDroppedDown(bool value);

  // The user chose an item from the list: it is selected, then OnClick and
  // OnChange run.
  void SelectItem(int index);

  TNotifyEvent OnDropDown;

  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void Loaded() override;

protected:
  void WMSetText(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  void Paint() override;
  int ButtonWidth() const;

private:
  void ItemsChanging(TObject* sender);
  void ItemsChanged(TObject* sender);
  // Shows the selected item's text without taking it for a typed text;
  // true when the text changed.
  bool ShowItemText();

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;
  int FDropDownCount = 8;
  bool FDroppedDown = false;
  bool FShowingItem = false;
  TSelectedItem FBeforeChange;
};

class TComboBox : public TCustomComboBox {
  KV_CLASS(TComboBox, TCustomComboBox)
public:
  using TCustomComboBox::TCustomComboBox;
};

}  // namespace kv
