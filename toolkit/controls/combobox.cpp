/*
 * Implements a combo box as an edit field with an item list and a drop-down button it paints
 * itself. The list's OnChanging and OnChange handlers remember the selected item and find it
 * again, so FItemIndex follows that item through sorts, inserts and deletes. A selection reaches
 * the text through ShowItemText, guarded by FShowingItem. Text that is set or typed goes the other
 * way, through WMSetText and CMTextChanged. Arrow keys, letters and clicks select through
 * SelectItem unless a native peer handles input.
 */
#include "toolkit/controls/combobox.h"

#include <algorithm>

#include "toolkit/controls/nativepeer.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/core/textutils.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"

namespace kv {

KV_ENUM_IMPL(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable")

KV_IMPLEMENT_CLASS(TCustomComboBox)
void TCustomComboBox::RegisterMembers(TClassBuilder<TCustomComboBox>&) {}

KV_IMPLEMENT_CLASS(TComboBox)
void TComboBox::RegisterMembers(TClassBuilder<TComboBox>& c) {
  c.Prop("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(TComboBoxStyle::csDropDown);
  c.Prop("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Default(clWindow)
      .Stored(&TControl::IsColorStored);
  PublishProps(c, {TPub::Ctl3D, TPub::DragCursor, TPub::DragMode});
  c.Prop("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount).Default(8);
  PublishProps(c, {TPub::Enabled, TPub::Font});
  // Items come before ItemIndex, so that a stored index finds its item.
  c.Prop("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems);
  c.Prop("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex).Default(-1);
  c.Prop("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  PublishProps(c, {TPub::ParentColor, TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu,
                   TPub::ShowHint});
  c.Prop("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(false);
  PublishProps(c, {TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  c.Prop("Text", &TControl::Text, &TControl::SetText);
  PublishProps(c, {TPub::Visible});
  c.Prop("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
  PublishProps(c, {TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver});
  c.Prop("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::OnDropDown);
  PublishProps(c, {TPub::OnEndDrag, TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress,
                   TPub::OnKeyUp, TPub::OnStartDrag});
}

TCustomComboBox::TCustomComboBox(TComponent* owner) : TCustomEdit(owner), FItems(std::make_unique<TStringList>()) {
  SetBounds(Left(), Top(), 145, Height());
  FItems->OnChanging = TNotifyEvent(this, &TCustomComboBox::ItemsChanging);
  FItems->OnChange = TNotifyEvent(this, &TCustomComboBox::ItemsChanged);
}

TCustomComboBox::~TCustomComboBox() {
  // The handlers point back at this object and are cleared before FItems, a member, is destroyed
  // after this body.
  FItems->OnChanging = nullptr;
  FItems->OnChange = nullptr;
}

TStrings* TCustomComboBox::Items() const { return FItems.get(); }

void TCustomComboBox::SetItems(TStrings* value) { FItems->Assign(value); }

bool TCustomComboBox::Sorted() const { return FItems->Sorted(); }

void TCustomComboBox::SetSorted(bool value) { FItems->SetSorted(value); }

void TCustomComboBox::ItemsChanging(TObject*) { FBeforeChange = SelectedItemOf(FItems.get(), FItemIndex); }

void TCustomComboBox::ItemsChanged(TObject*) {
  if (Loading()) return;
  int index = FindSelectedItem(FItems.get(), FBeforeChange);
  if (index == FItemIndex) return;
  // The selected item moved with a sort or an insertion, or left the list.
  FItemIndex = index;
  // A lost selection changes the shown text only in a list-only box, and OnChange runs only if
  // that text really differed.
  if (index < 0 && IsListOnly() && ShowItemText()) Change();
  Invalidate();
}

bool TCustomComboBox::ShowItemText() {
  std::string before = Text();
  FShowingItem = true;
  // FShowingItem is reset even when SetText throws; otherwise later text would be taken for an
  // item being shown.
  try {
    SetText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string());
  } catch (...) {
    FShowingItem = false;
    throw;
  }
  FShowingItem = false;
  return Text() != before;
}

void TCustomComboBox::SetItemIndex(int value) {
  if (Loading()) {
    FItemIndex = value;  // checked once the items are all read
    return;
  }
  // Out-of-range indexes are ignored, not clamped: with 3 items, 3 or -2 leave the selection
  // unchanged, while -1 clears it.
  if (value < -1 || value >= FItems->Count() || value == FItemIndex) return;
  FItemIndex = value;
  ShowItemText();
  Invalidate();
  Change();  // a new selection is a change even when its text equals the old one
}

void TCustomComboBox::SelectItem(int index) {
  if (index < 0 || index >= FItems->Count()) return;
  bool changed = index != FItemIndex;
  FItemIndex = index;
  ShowItemText();
  Invalidate();
  // Unlike SetItemIndex, a user selection always raises OnClick, even when it is the current item;
  // OnChange runs only when the index moved.
  Click();
  if (changed) Change();
}

void TCustomComboBox::Loaded() {
  TCustomEdit::Loaded();
  // A stored index that the loaded items cannot match becomes -1: ItemIndex 5 with 3 items reads
  // as no selection.
  if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
}

void TCustomComboBox::WMSetText(TMessage& message) {
  auto* text = reinterpret_cast<std::string*>(message.LParam);
  if (text && IsListOnly() && !FShowingItem && !Loading()) {
    // Only an item's text (or none) can be shown; it selects that item.
    int index = text->empty() ? -1 : FItems->IndexOf(*text);
    if (index < 0 && !text->empty()) return;
    FItemIndex = index;
    if (index >= 0) *text = FItems->Strings(index);
  }
  TCustomEdit::WMSetText(message);
}

void TCustomComboBox::CMTextChanged(TMessage& message) {
  if (FShowingItem) {
    TCustomControl::CMTextChanged(message);  // shown, the caller raises OnChange
    return;
  }
  // Typed or set text selects the item it names exactly, if any.
  if (!IsListOnly() && !Loading()) {
    FItemIndex = -1;
    // The first exact match wins, so among duplicate items the lowest index is chosen.
    for (int i = 0; i < FItems->Count() && FItemIndex < 0; ++i)
      if (FItems->Strings(i) == Text()) FItemIndex = i;
  }
  TCustomEdit::CMTextChanged(message);
}

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
  if (FStyle == value) return;
  FStyle = value;
  Invalidate();
}

void TCustomComboBox::SetDropDownCount(int value) {
  // Counts below 1 are ignored and keep the previous value.
  if (value >= 1) FDropDownCount = value;
}

void TCustomComboBox::SetDroppedDown(bool value) {
  if (FDroppedDown == value) return;
  FDroppedDown = value;
  if (value) OnDropDown(this);
  Invalidate();
}

void TCustomComboBox::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomEdit::KeyDown(key, shift);
  if (HasNativePeer(this)) return;
  int step = key == VK_DOWN ? 1 : key == VK_UP ? -1 : 0;
  if (step == 0 || FItems->Count() == 0) return;
  // With nothing selected, either arrow picks item 0. Otherwise the index moves by one and stops
  // at the ends: Up on item 0 stays on 0, yet still raises OnClick.
  SelectItem(FItemIndex < 0 ? 0 : std::clamp(FItemIndex + step, 0, FItems->Count() - 1));
  key = 0;
}

void TCustomComboBox::KeyPress(char& key) {
  if (!IsListOnly()) {
    TCustomEdit::KeyPress(key);
    return;
  }
  TCustomControl::KeyPress(key);  // OnKeyPress, without the edit's typing
  if (static_cast<unsigned char>(key) < 0x20 || HasNativePeer(this)) return;
  // A letter selects the next item that starts with it.
  int count = FItems->Count();
  for (int step = 1; step <= count; ++step) {
    // The search starts just after the selection and wraps: with 4 items and item 2 selected it
    // tries 3, 0, 1, then 2. With -1 it starts at 0, and an empty list never enters the loop, so %
    // count never divides by zero.
    int i = (std::max(FItemIndex, -1) + step) % count;
    const std::string item = FItems->Strings(i);
    // Only the first character is compared, with both sides put through UpperCase.
    if (!item.empty() && UpperCase(item.substr(0, 1)) == UpperCase(std::string(1, key))) {
      SelectItem(i);
      break;
    }
  }
  key = 0;
}

void TCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A list-only box opens or closes from anywhere on it; an editable one only from the button
  // strip at the right edge.
  if (button == TMouseButton::mbLeft && !HasNativePeer(this) && (IsListOnly() || x >= Width() - ButtonWidth()))
    SetDroppedDown(!FDroppedDown);
  TCustomEdit::MouseDown(button, shift, x, y);
}

// The button is 17 wide, or half the width on a box narrower than 34: a 20-wide box gets 10.
int TCustomComboBox::ButtonWidth() const { return std::min(17, Width() / 2); }

void TCustomComboBox::Paint() {
  TCustomEdit::Paint();
  TCanvas* canvas = Canvas();
  int border = BorderSize();
  TRect button{Width() - border - ButtonWidth(), border, Width() - border, Height() - border};
  TRect face = Frame3D(canvas, button, clBtnHighlight, cl3DDkShadow, 1);
  FillSolid(canvas, face, clBtnFace);
  // The arrow: a small triangle pointing down.
  canvas->Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
  // The four rows span 7, 5, 3 and 1 units and begin one row above the face centre.
  int cx = (face.Left + face.Right) / 2, cy = (face.Top + face.Bottom) / 2 - 1;
  for (int d = 0; d < 4; ++d) {
    canvas->MoveTo(cx - 3 + d, cy + d);
    canvas->LineTo(cx + 4 - d, cy + d);
  }
}

}  // namespace kv
