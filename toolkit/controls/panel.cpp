/*
 * Registers TPanel's streamed properties and implements the panel frame. The frame setters check
 * and store their value, then FrameChanged realigns the children and repaints. AdjustClientRect
 * and Paint count the same layers, from the outside in: single border, outer bevel, BorderWidth
 * ring, inner bevel. Aligned children therefore sit exactly inside what Paint draws.
 */
#include "toolkit/controls/panel.h"

#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/textutils.h"

namespace kv {

// Names listed in the order of TBevelCut's values.
KV_ENUM_IMPL(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace")

KV_IMPLEMENT_CLASS(TCustomPanel)
void TCustomPanel::RegisterMembers(TClassBuilder<TCustomPanel>&) {}

KV_IMPLEMENT_CLASS(TPanel)
void TPanel::RegisterMembers(TClassBuilder<TPanel>& c) {
  // Properties are registered in the order of these calls, so the panel's own properties sit
  // between groups of common ones.
  PublishProps(c, {TPub::Align});
  // Each Default here equals the field's initial value in panel.h.
  c.Prop("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).Default(TAlignment::taCenter);
  c.Prop("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).Default(TBevelCut::bvNone);
  c.Prop("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).Default(TBevelCut::bvRaised);
  c.Prop("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
  c.Prop("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).Default(0);
  c.Prop("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle).Default(TBorderStyle::bsNone);
  PublishProps(c, {TPub::DragCursor, TPub::DragMode, TPub::Enabled});
  c.Prop("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).Default(true);
  PublishProps(c, {TPub::Caption, TPub::Color, TPub::Ctl3D, TPub::Font, TPub::ParentColor, TPub::ParentCtl3D,
                   TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu, TPub::ShowHint, TPub::TabOrder,
                   TPub::TabStop, TPub::Visible, TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop,
                   TPub::OnDragOver, TPub::OnEndDrag, TPub::OnEnter, TPub::OnExit, TPub::OnMouseDown,
                   TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnResize, TPub::OnStartDrag});
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle({TControlStyleItem::csAcceptsControls, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csClickEvents, TControlStyleItem::csSetCaption, TControlStyleItem::csOpaque,
                   TControlStyleItem::csDoubleClicks, TControlStyleItem::csReplicatable});
  // Initial size: 185 by 41 pixels at the origin.
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::FrameChanged() {
  // The client area for aligned children depends on the frame, so it is realigned before the
  // redraw.
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  // Alignment only moves the caption, so a repaint is enough and no realign is needed.
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
  if (FBevelInner == value) return;
  FBevelInner = value;
  FrameChanged();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
  if (FBevelOuter == value) return;
  FBevelOuter = value;
  FrameChanged();
}

void TCustomPanel::SetBevelWidth(int value) {
  // The check comes before the comparison, so an invalid value is never stored; for example, 0 is
  // rejected.
  if (value < 1) throw EInvalidOperation(Format("Panel '%s': BevelWidth %s is below 1", {Name(), IntToStr(value)}));
  if (FBevelWidth == value) return;
  FBevelWidth = value;
  FrameChanged();
}

void TCustomPanel::SetBorderWidth(int value) {
  // Zero is allowed and means no ring is drawn.
  if (value < 0) throw EInvalidOperation(Format("Panel '%s': BorderWidth %s is negative", {Name(), IntToStr(value)}));
  if (FBorderWidth == value) return;
  FBorderWidth = value;
  FrameChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  FrameChanged();
}

void TCustomPanel::AdjustClientRect(TRect& rect) const {
  // Example: BorderWidth 2, both bevels set, BevelWidth 1 and bsSingle give an inset of 5. A rect
  // of {0,0,185,41} becomes {5,5,180,36}.
  int inset = FBorderWidth;
  if (FBevelOuter != TBevelCut::bvNone) inset += FBevelWidth;
  if (FBevelInner != TBevelCut::bvNone) inset += FBevelWidth;
  if (FBorderStyle == TBorderStyle::bsSingle) inset += 1;
  rect = {rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
}

void TCustomPanel::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (FBorderStyle == TBorderStyle::bsSingle) params.Style |= WS_BORDER;
}

// Each Frame3D call returns the inner rect, which becomes the input for the next layer. bvSpace
// and the BorderWidth ring are drawn in the panel's own colour, so they take up space without a
// visible edge. What remains is filled, and the caption is drawn inside it.
void TCustomPanel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  if (FBorderStyle == TBorderStyle::bsSingle) r = Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
  auto bevel = [&](TBevelCut cut) {
    if (cut == TBevelCut::bvNone) return;
    bool raised = cut == TBevelCut::bvRaised;
    TColor light = cut == TBevelCut::bvSpace ? Color() : clBtnHighlight;
    TColor dark = cut == TBevelCut::bvSpace ? Color() : clBtnShadow;
    r = Frame3D(canvas, r, raised ? light : dark, raised ? dark : light, FBevelWidth);
  };
  bevel(FBevelOuter);
  r = Frame3D(canvas, r, Color(), Color(), FBorderWidth);
  bevel(FBevelInner);
  FillSolid(canvas, r, Color());
  DrawCaption(canvas, r, Caption(), FAlignment);
}

}  // namespace kv
