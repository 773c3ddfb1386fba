/*
 * A group box sets its styles, size and colour, and reserves the caption line above its client
 * area. It paints an etched frame whose top edge runs through the caption, unless a native peer
 * paints instead.
 */
#include "toolkit/controls/groupbox.h"

#include "toolkit/controls/nativepeer.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_IMPLEMENT_CLASS(TCustomGroupBox)
void TCustomGroupBox::RegisterMembers(TClassBuilder<TCustomGroupBox>&) {}

KV_IMPLEMENT_CLASS(TGroupBox)
void TGroupBox::RegisterMembers(TClassBuilder<TGroupBox>& c) {
  PublishProps(c, {TPub::Align, TPub::Caption, TPub::Color, TPub::Ctl3D, TPub::DragCursor, TPub::DragMode,
                   TPub::Enabled, TPub::Font, TPub::ParentColor, TPub::ParentCtl3D, TPub::ParentFont,
                   TPub::ParentShowHint, TPub::PopupMenu, TPub::ShowHint, TPub::TabOrder, TPub::TabStop,
                   TPub::Visible, TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver,
                   TPub::OnEndDrag, TPub::OnEnter, TPub::OnExit, TPub::OnMouseDown, TPub::OnMouseMove,
                   TPub::OnMouseUp, TPub::OnStartDrag});
}

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle({TControlStyleItem::csAcceptsControls, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csClickEvents, TControlStyleItem::csSetCaption,
                   TControlStyleItem::csDoubleClicks, TControlStyleItem::csReplicatable});
  SetBounds(0, 0, 185, 105);
  SetColor(clBtnFace);
}

// A capital and a descender are measured so the height covers a full text line.
int TCustomGroupBox::CaptionHeight() const { return TextExtentOf(Font(), "Wy").cy; }

void TCustomGroupBox::AdjustClientRect(TRect& rect) const {
  // A 185 by 105 box with a 13-pixel caption gets the client rectangle 2, 15, 183, 103. A box too
  // short for that gets an empty rectangle rather than an inverted one.
  rect = {rect.Left + 2, rect.Top + CaptionHeight() + 2, rect.Right - 2, rect.Bottom - 2};
  if (rect.Bottom < rect.Top) rect.Bottom = rect.Top;
}

void TCustomGroupBox::CMFontChanged(TMessage& message) {
  TCustomControl::CMFontChanged(message);
  // The caption height, and with it the client rectangle, depends on the font.
  Realign();
}

void TCustomGroupBox::Paint() {
  if (HasNativePeer(this)) return;  // the native box draws itself; only the children are the toolkit's
  TCanvas* canvas = Canvas();
  FillSolid(canvas, ClientRect(), Color());
  int h = CaptionHeight();
  TRect frame{0, h / 2, Width(), Height()};
  // The second frame is drawn in the rectangle the first call returns, with the colours swapped,
  // giving an etched line.
  Frame3D(canvas, Frame3D(canvas, frame, clBtnShadow, clBtnHighlight, 1), clBtnHighlight, clBtnShadow, 1);
  std::string caption = StripHotkey(Caption());
  if (caption.empty()) return;
  TSize extent = TextExtentOf(canvas->Font(), caption);
  // The caption box starts 8 pixels in and is filled with the background, cutting the frame line
  // behind the text.
  TRect text = Bounds(8, 0, extent.cx + 4, h);
  FillSolid(canvas, text, Color());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  DrawCaption(canvas, text, caption, TAlignment::taCenter);
}

}  // namespace kv
