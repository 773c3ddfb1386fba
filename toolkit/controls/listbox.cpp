/*
 * TCustomListBox draws and scrolls a list held in a TStringList that it owns. That list's
 * OnChanging and OnChange handlers record the selected item before each change and find it again
 * afterwards, so the selection stays with its item. ItemIndex is range-checked only after loading,
 * and Loaded drops a stored index that is out of range. TopIndex is the first row shown. Mouse and
 * arrow-key selection go through SelectItem, which also raises OnClick, unless a native peer
 * handles the input.
 */
#include "toolkit/controls/listbox.h"

#include <algorithm>

#include "toolkit/controls/nativepeer.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_IMPLEMENT_CLASS(TCustomListBox)
void TCustomListBox::RegisterMembers(TClassBuilder<TCustomListBox>&) {}

KV_IMPLEMENT_CLASS(TListBox)
void TListBox::RegisterMembers(TClassBuilder<TListBox>& c) {
  PublishProps(c, {TPub::Align});
  c.Prop("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle)
      .Default(TBorderStyle::bsSingle);
  // clWindow is also what the constructor sets, so an unchanged colour matches the default.
  c.Prop("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Default(clWindow)
      .Stored(&TControl::IsColorStored);
  PublishProps(c, {TPub::Ctl3D, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font});
  // The raw field is stored, so a height derived from the font is never written out.
  c.Prop("ItemHeight", &TCustomListBox::StoredItemHeight, &TCustomListBox::SetItemHeight).Default(0);
  // Items come before ItemIndex, so that a stored index finds its item.
  c.Prop("Items", &TCustomListBox::Items, &TCustomListBox::SetItems);
  c.Prop("ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex).Default(-1);
  PublishProps(c, {TPub::ParentColor, TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu,
                   TPub::ShowHint});
  c.Prop("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(false);
  PublishProps(c, {TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  PublishProps(c, {TPub::Visible, TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver,
                   TPub::OnEndDrag, TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress,
                   TPub::OnKeyUp, TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomControl(owner), FItems(std::make_unique<TStringList>()) {
  // No csClickEvents: OnClick follows the user's selection, not the mouse.
  SetControlStyle({TControlStyleItem::csSetCaption, TControlStyleItem::csDoubleClicks,
                   TControlStyleItem::csCaptureMouse, TControlStyleItem::csOpaque});
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  // These handlers keep the selection on the same item across sorting, inserting and deleting.
  FItems->OnChanging = TNotifyEvent(this, &TCustomListBox::ItemsChanging);
  FItems->OnChange = TNotifyEvent(this, &TCustomListBox::ItemsChanged);
}

TCustomListBox::~TCustomListBox() {
  // FItems is destroyed after this body runs, so the handlers are cleared first and cannot call
  // back into a list box that is being torn down.
  FItems->OnChanging = nullptr;
  FItems->OnChange = nullptr;
}

TStrings* TCustomListBox::Items() const { return FItems.get(); }

void TCustomListBox::SetItems(TStrings* value) { FItems->Assign(value); }

bool TCustomListBox::Sorted() const { return FItems->Sorted(); }

void TCustomListBox::SetSorted(bool value) { FItems->SetSorted(value); }

void TCustomListBox::ItemsChanging(TObject*) { FBeforeChange = SelectedItemOf(FItems.get(), FItemIndex); }

void TCustomListBox::ItemsChanged(TObject*) {
  // While loading, the stored index stays as read; Loaded checks it later.
  if (!Loading()) FItemIndex = FindSelectedItem(FItems.get(), FBeforeChange);
  // Passing the current TopIndex clamps it again to the new item count.
  SetTopIndex(FTopIndex);
  Invalidate();
}

void TCustomListBox::SetItemIndex(int value) {
  if (Loading()) {
    FItemIndex = value;  // checked once the items are all read
    return;
  }
  // Out-of-range and unchanged values return without effect, and no OnClick is raised here.
  if (value < -1 || value >= FItems->Count() || value == FItemIndex) return;
  FItemIndex = value;
  MakeVisible(value);
  Invalidate();
}

void TCustomListBox::SelectItem(int index) {
  // A press below the last item (index -1) selects nothing. OnClick runs even when the index is
  // already selected.
  if (index < 0 || index >= FItems->Count()) return;
  SetItemIndex(index);
  Click();
}

void TCustomListBox::Loaded() {
  TCustomControl::Loaded();
  if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
}

int TCustomListBox::ItemHeight() const {
  // With no height set, a row is the height of "Wy" in the font plus one pixel.
  return FItemHeight > 0 ? FItemHeight : TextExtentOf(Font(), "Wy").cy + 1;
}

void TCustomListBox::SetItemHeight(int value) {
  // Negative values are ignored; 0 returns to the font-derived height.
  if (value < 0 || value == FItemHeight) return;
  FItemHeight = value;
  Invalidate();
}

void TCustomListBox::SetTopIndex(int value) {
  // The range is 0 to Count - 1, or just 0 for an empty list: with 5 items, 9 becomes 4.
  value = std::clamp(value, 0, std::max(0, FItems->Count() - 1));
  if (value == FTopIndex) return;
  FTopIndex = value;
  Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  Invalidate();
}

int TCustomListBox::VisibleRows() const {
  // For example, Height 97, border 2 and rows 16 high give (97 - 4) / 16 = 5 rows; the result is
  // never below 1.
  return std::max(1, (Height() - 2 * BorderSize()) / ItemHeight());
}

void TCustomListBox::MakeVisible(int index) {
  if (index < 0) return;
  if (index < FTopIndex) SetTopIndex(index);
  else if (index >= FTopIndex + VisibleRows()) SetTopIndex(index - VisibleRows() + 1);
}

TRect TCustomListBox::ItemRect(int index) const {
  int b = BorderSize();
  // Rows are placed relative to TopIndex, so an item above it gets a rectangle above the client
  // area.
  return {b, b + (index - FTopIndex) * ItemHeight(), Width() - b, b + (index - FTopIndex + 1) * ItemHeight()};
}

int TCustomListBox::ItemAtPos(TPoint p) const {
  int b = BorderSize();
  if (p.X < b || p.X >= Width() - b || p.Y < b) return -1;
  // Rows are counted down from TopIndex; an index past the last item gives -1.
  int index = FTopIndex + (p.Y - b) / ItemHeight();
  return index < FItems->Count() ? index : -1;
}

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !HasNativePeer(this)) {
    if (CanFocus() && !Focused()) SetFocus();
    // csDoubleClicks is set, so the second press of a double click arrives with ssDouble and does
    // not select again.
    if (!shift.Contains(TShiftStateItem::ssDouble)) SelectItem(ItemAtPos({x, y}));
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomListBox::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (HasNativePeer(this)) return;
  int step = key == VK_DOWN ? 1 : key == VK_UP ? -1 : 0;
  if (step == 0 || FItems->Count() == 0) return;
  // With nothing selected, either arrow selects item 0; otherwise the index stops at the ends.
  // Setting key to 0 marks the key as handled.
  SelectItem(FItemIndex < 0 ? 0 : std::clamp(FItemIndex + step, 0, FItems->Count() - 1));
  key = 0;
}

void TCustomListBox::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  if (FBorderStyle == TBorderStyle::bsSingle) {
    // Two one-pixel frames give the 2-pixel border that BorderSize reports.
    r = Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    r = Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
  }
  FillSolid(canvas, r, Color());
  // The font colour is saved once, so unselected rows get it back after a highlighted row.
  TColor text = canvas->Font()->Color();
  for (int i = FTopIndex; i < FItems->Count(); ++i) {
    TRect row = ItemRect(i);
    // Painting stops at the first row that starts below the frame, and the last row shown is cut
    // at the frame.
    if (row.Top >= r.Bottom) break;
    row.Bottom = std::min(row.Bottom, r.Bottom);
    bool selected = i == FItemIndex;
    if (selected) FillSolid(canvas, row, clHighlight);
    canvas->Font()->SetColor(!Enabled() ? clGrayText : selected ? clHighlightText : text);
    // Text is indented 2 pixels inside the row.
    DrawCaption(canvas, {row.Left + 2, row.Top, row.Right, row.Bottom}, FItems->Strings(i),
                TAlignment::taLeftJustify);
  }
}

}  // namespace kv
