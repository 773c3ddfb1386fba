/*
 * Implements a caption control that can size itself to its text and draw a border one or two
 * pixels wide. Changes to the text, font, border style, accelerator display or AutoSize go through
 * AdjustBounds, which measures DisplayText in the font and resizes. Paint draws the border, then
 * the background and caption inside it. FocusControl is tracked by free notification, so the
 * pointer is dropped when that control goes away.
 */
#include "toolkit/controls/statictext.h"

#include "toolkit/controls/menus.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_ENUM_IMPL(TStaticBorderStyle, "sbsNone", "sbsSingle", "sbsSunken")

KV_IMPLEMENT_CLASS(TCustomStaticText)
void TCustomStaticText::RegisterMembers(TClassBuilder<TCustomStaticText>&) {}

KV_IMPLEMENT_CLASS(TStaticText)
void TStaticText::RegisterMembers(TClassBuilder<TStaticText>& c) {
  PublishProps(c, {TPub::Align});
  c.Prop("Alignment", &TCustomStaticText::Alignment, &TCustomStaticText::SetAlignment)
      .Default(TAlignment::taLeftJustify);
  c.Prop("AutoSize", &TCustomStaticText::AutoSize, &TCustomStaticText::SetAutoSize).Default(true);
  c.Prop("BorderStyle", &TCustomStaticText::BorderStyle, &TCustomStaticText::SetBorderStyle)
      .Default(TStaticBorderStyle::sbsNone);
  PublishProps(c, {TPub::Caption, TPub::Color, TPub::DragCursor, TPub::DragMode, TPub::Enabled});
  c.Prop("FocusControl", &TCustomStaticText::FocusControl, &TCustomStaticText::SetFocusControl);
  PublishProps(c, {TPub::Font, TPub::ParentColor, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu});
  c.Prop("ShowAccelChar", &TCustomStaticText::ShowAccelChar, &TCustomStaticText::SetShowAccelChar).Default(true);
  PublishProps(c, {TPub::ShowHint, TPub::TabOrder, TPub::TabStop, TPub::Visible, TPub::OnClick, TPub::OnDblClick,
                   TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag, TPub::OnEnter, TPub::OnExit,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TCustomStaticText::TCustomStaticText(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csSetCaption, TControlStyleItem::csOpaque,
                   TControlStyleItem::csReplicatable, TControlStyleItem::csDoubleClicks});
  SetBounds(0, 0, 65, 17);
}

void TCustomStaticText::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TCustomStaticText::SetAutoSize(bool value) {
  if (FAutoSize == value) return;
  FAutoSize = value;
  AdjustBounds();
}

void TCustomStaticText::SetBorderStyle(TStaticBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  AdjustBounds();
  Invalidate();
}

// Unregisters from the old control and registers with the new one, so Notification can clear the
// pointer when the control is freed.
void TCustomStaticText::SetFocusControl(TWinControl* value) {
  if (FFocusControl == value) return;
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = value;
  if (value) value->FreeNotification(this);
}

void TCustomStaticText::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomStaticText::SetShowAccelChar(bool value) {
  if (FShowAccelChar == value) return;
  FShowAccelChar = value;
  AdjustBounds();
  Invalidate();
}

// With ShowAccelChar set, hotkey markers are removed from the shown text; otherwise the caption is
// shown as is.
std::string TCustomStaticText::DisplayText() const { return FShowAccelChar ? StripHotkey(Caption()) : Caption(); }

// Matches what Paint draws: one frame for single, two nested frames for sunken.
int TCustomStaticText::BorderSize() const {
  switch (FBorderStyle) {
    case TStaticBorderStyle::sbsSingle: return 1;
    case TStaticBorderStyle::sbsSunken: return 2;
    default: return 0;
  }
}

void TCustomStaticText::CMFontChanged(TMessage& message) {
  // AdjustBounds runs before the base handler passes the change on.
  AdjustBounds();
  TCustomControl::CMFontChanged(message);
}

void TCustomStaticText::CMTextChanged(TMessage& message) {
  AdjustBounds();
  TCustomControl::CMTextChanged(message);
}

void TCustomStaticText::AdjustBounds() {
  // Skipped while loading and when AutoSize is off. An empty caption is measured as a space to get
  // the line height and is then given zero width. Example: text 13 pixels high with a sunken
  // border gives a height of 13 + 4 = 17.
  if (!FAutoSize || Loading()) return;
  std::string text = DisplayText();
  TSize size = TextExtentOf(Font(), text.empty() ? " " : text);
  if (text.empty()) size.cx = 0;
  int border = 2 * BorderSize();
  SetBounds(Left(), Top(), size.cx + border, size.cy + border);
}

void TCustomStaticText::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  // Each frame returns a rect one pixel smaller, so the fill and the caption go inside the border.
  if (FBorderStyle == TStaticBorderStyle::sbsSingle) r = Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
  if (FBorderStyle == TStaticBorderStyle::sbsSunken) {
    r = Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    r = Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
  }
  FillSolid(canvas, r, Color());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  DrawCaption(canvas, r, DisplayText(), FAlignment, false);
}

}  // namespace kv
