/*
 * Draws a group box with one radio button per string in an owned list and keeps one checked index.
 * ButtonRect lays the items out column by column, and both Paint and mouse hit-testing use it, so
 * drawing and clicking share one layout. Mouse and arrow-key input both go through SetItemIndex,
 * which checks the value, repaints and raises Click. While a form is read, the index is stored
 * unchecked and Loaded brings it into range.
 */
#include "toolkit/controls/radiogroup.h"

#include <algorithm>

#include "toolkit/controls/checkbox.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/nativepeer.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_IMPLEMENT_CLASS(TRadioGroup)
void TRadioGroup::RegisterMembers(TClassBuilder<TRadioGroup>& c) {
  PublishProps(c, {TPub::Align, TPub::Caption, TPub::Color});
  c.Prop("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns).Default(1);
  PublishProps(c, {TPub::Ctl3D, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font});
  // Items come before ItemIndex, so that a stored index finds its item.
  c.Prop("Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
  c.Prop("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex).Default(-1);
  PublishProps(c, {TPub::ParentColor, TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu,
                   TPub::ShowHint, TPub::TabOrder, TPub::TabStop, TPub::Visible, TPub::OnClick, TPub::OnDragDrop,
                   TPub::OnDragOver, TPub::OnEndDrag, TPub::OnEnter, TPub::OnExit, TPub::OnStartDrag});
}

// The group owns the list for its whole life. Wiring OnChange here makes every edit to Items
// repaint the group and recheck the index.
TRadioGroup::TRadioGroup(TComponent* owner) : TCustomGroupBox(owner), FItems(std::make_unique<TStringList>()) {
  // Not a container, and OnClick follows ItemIndex, not the mouse.
  SetControlStyle({TControlStyleItem::csSetCaption, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csDoubleClicks, TControlStyleItem::csReplicatable});
  FItems->OnChange = TNotifyEvent(this, &TRadioGroup::ItemsChanged);
}

// Unhooked before the owned list is destroyed after this body, so nothing the list reports from
// then on reaches ItemsChanged.
TRadioGroup::~TRadioGroup() { FItems->OnChange = nullptr; }

TStrings* TRadioGroup::Items() const { return FItems.get(); }

void TRadioGroup::SetItems(TStrings* value) { FItems->Assign(value); }

void TRadioGroup::ItemsChanged(TObject*) {
  // Example: three items with index 2; deleting one leaves a count of 2, so the index becomes -1.
  // No Click is raised for this. While loading, the index is left for Loaded to check.
  if (!Loading() && FItemIndex >= FItems->Count()) FItemIndex = -1;
  Invalidate();
}

void TRadioGroup::SetItemIndex(int value) {
  if (Loading()) {
    FItemIndex = value;  // checked once the items are all read
    return;
  }
  // Out-of-range values and the current index are rejected, so Click fires only on a real change.
  if (value < -1 || value >= FItems->Count() || value == FItemIndex) return;
  FItemIndex = value;
  Invalidate();
  Click();
}

void TRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
}

void TRadioGroup::SetColumns(int value) {
  value = std::clamp(value, 1, 16);
  if (FColumns == value) return;
  FColumns = value;
  Invalidate();
}

TRect TRadioGroup::ButtonRect(int index) const {
  int count = FItems->Count();
  if (index < 0 || index >= count) return {};
  TRect area = ClientRect();
  AdjustClientRect(area);
  area = {area.Left + 6, area.Top, area.Right - 4, area.Bottom - 2};
  // Items fill each column top to bottom. For example, 5 items in 2 columns give 3 rows, so index
  // 4 lands in column 1, row 1.
  int rows = (count + FColumns - 1) / FColumns;
  int column = index / rows, row = index % rows;
  int width = area.Width() / FColumns, height = area.Height() / rows;
  return Bounds(area.Left + column * width, area.Top + row * height, width, height);
}

int TRadioGroup::IndexOfButtonAt(TPoint p) const {
  for (int i = 0; i < FItems->Count(); ++i)
    if (ButtonRect(i).Contains(p)) return i;
  return -1;
}

void TRadioGroup::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !HasNativePeer(this)) {
    int index = IndexOfButtonAt({x, y});
    if (index >= 0) {
      if (CanFocus() && !Focused()) SetFocus();
      SetItemIndex(index);
    }
  }
  TCustomGroupBox::MouseDown(button, shift, x, y);
}

void TRadioGroup::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomGroupBox::KeyDown(key, shift);
  if (HasNativePeer(this)) return;
  int step = key == VK_DOWN || key == VK_RIGHT ? 1 : key == VK_UP || key == VK_LEFT ? -1 : 0;
  if (step == 0 || FItems->Count() == 0) return;
  // With nothing checked, any arrow checks the first item. At either end the clamp yields the
  // current index, which SetItemIndex ignores, but the key is still consumed.
  SetItemIndex(FItemIndex < 0 ? 0 : std::clamp(FItemIndex + step, 0, FItems->Count() - 1));
  key = 0;
}

void TRadioGroup::Paint() {
  TCustomGroupBox::Paint();
  TCanvas* canvas = Canvas();
  TFont normal;
  normal.Assign(canvas->Font());
  for (int i = 0; i < FItems->Count(); ++i) {
    // Each item starts from the font saved before the loop, so font changes made while drawing one
    // item do not carry over to the next.
    canvas->Font()->Assign(&normal);
    TCheckBoxState state = i == FItemIndex ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
    TRect text = DrawCheckMark(canvas, ButtonRect(i), true, state, Enabled(), TAlignment::taRightJustify);
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    DrawCaption(canvas, text, StripHotkey(FItems->Strings(i)), TAlignment::taLeftJustify);
  }
}

}  // namespace kv
