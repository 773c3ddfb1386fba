/*
 * Adds an optional one-pixel-pair sunken border to a scrolling container. The border is requested
 * from the window through CreateParams and also drawn in PaintWindow after the scroll bars.
 */
#include "toolkit/controls/scrollbox.h"

#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"

namespace kv {

KV_IMPLEMENT_CLASS(TScrollBox)
void TScrollBox::RegisterMembers(TClassBuilder<TScrollBox>& c) {
  c.Prop("HorzScrollBar", &TScrollingWinControl::HorzScrollBar, &TScrollingWinControl::SetHorzScrollBar);
  c.Prop("VertScrollBar", &TScrollingWinControl::VertScrollBar, &TScrollingWinControl::SetVertScrollBar);
  PublishProps(c, {TPub::Align});
  c.Prop("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll).Default(true);
  c.Prop("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle).Default(TBorderStyle::bsSingle);
  PublishProps(c, {TPub::Color, TPub::Ctl3D, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font});
  // A scroll box takes its parent's colour until it is given one of its own.
  c.Prop("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  PublishProps(c, {TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu, TPub::ShowHint,
                   TPub::TabOrder, TPub::TabStop});
  PublishProps(c, {TPub::Visible, TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver,
                   TPub::OnEndDrag, TPub::OnEnter, TPub::OnExit, TPub::OnMouseDown, TPub::OnMouseMove,
                   TPub::OnMouseUp, TPub::OnResize, TPub::OnStartDrag});
}

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {
  // Unlike a radio group, csAcceptsControls makes this a container for children.
  SetControlStyle({TControlStyleItem::csAcceptsControls, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csClickEvents, TControlStyleItem::csSetCaption,
                   TControlStyleItem::csDoubleClicks});
  SetBounds(0, 0, 185, 41);
  // Matches the published ParentColor default of true, so a fresh box writes no ParentColor value.
  SetParentColor(true);
}

void TScrollBox::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  Invalidate();
}

void TScrollBox::CreateParams(TCreateParams& params) {
  TScrollingWinControl::CreateParams(params);
  // A client edge is requested only for the single border style.
  if (FBorderStyle == TBorderStyle::bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TScrollBox::PaintWindow(TCanvas* canvas) {
  TScrollingWinControl::PaintWindow(canvas);
  if (FBorderStyle == TBorderStyle::bsSingle) {
    // Frame3D returns the rectangle inside the frame it drew. The inner dark pair is drawn there,
    // giving a two-pixel sunken edge.
    TRect r = Frame3D(canvas, Bounds(0, 0, Width(), Height()), clBtnShadow, clBtnHighlight, 1);
    Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
  }
}

}  // namespace kv
