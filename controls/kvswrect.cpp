/*
 * Paints a custom windowed control as a drop shadow offset by ShadowWidth, with a face rectangle
 * over it. The face uses either rounded corners or a square frame whose edges are chosen one by
 * one. The owned brush, pen and shadow brush report every change to StyleChanged, which repaints.
 * Most property setters also repaint. AlignControls shrinks the area given to aligned children by
 * the shadow strip, and position changes raise Resize except while loading.
 */
#include "controls/kvswrect.h"

#include "toolkit/controls/publish.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/pen.h"

namespace kv {

// The names follow the declaration order of TFrameOption.
KV_ENUM_IMPL(TFrameOption, "foDrawLeft", "foDrawTop", "foDrawRight", "foDrawBottom")

KV_IMPLEMENT_CLASS(TShadowBrush)
void TShadowBrush::RegisterMembers(TClassBuilder<TShadowBrush>& c) {
  // The default matches the gray set by the constructor, so only another colour is written.
  c.Prop("Color", &TBrush::Color, &TBrush::SetColor).Type(ColorTypeInfo()).Default(clGray);
}

TShadowBrush::TShadowBrush() { SetColor(clGray); }

KV_IMPLEMENT_CLASS(TKVShadowRect)
void TKVShadowRect::RegisterMembers(TClassBuilder<TKVShadowRect>& c) {
  PublishProps(c, {TPub::Align, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font, TPub::ParentShowHint,
                   TPub::PopupMenu, TPub::ShowHint, TPub::TabOrder, TPub::TabStop, TPub::Visible, TPub::OnClick,
                   TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag, TPub::OnEnter,
                   TPub::OnExit, TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnResize,
                   TPub::OnStartDrag});
  c.Prop("Brush", &TKVShadowRect::Brush, &TKVShadowRect::SetBrush);
  c.Prop("Pen", &TKVShadowRect::Pen, &TKVShadowRect::SetPen);
  c.Prop("Curve", &TKVShadowRect::Curve, &TKVShadowRect::SetCurve);
  c.Prop("ShadowBrush", &TKVShadowRect::ShadowBrush, &TKVShadowRect::SetShadowBrush);
  c.Prop("ShadowWidth", &TKVShadowRect::ShadowWidth, &TKVShadowRect::SetShadowWidth);
  c.Prop("Rounded", &TKVShadowRect::Rounded, &TKVShadowRect::SetRounded);
  c.Prop("FrameOptions", &TKVShadowRect::FrameOptions, &TKVShadowRect::SetFrameOptions).Default(foAllEdges);
}

TKVShadowRect::TKVShadowRect(TComponent* owner)
    : TCustomControl(owner),
      FBrush(std::make_unique<TBrush>()),
      FPen(std::make_unique<TPen>()),
      FShadowBrush(std::make_unique<TShadowBrush>()) {
  // A change to any of the three drawing objects repaints the control.
  FBrush->OnChange = TNotifyEvent(this, &TKVShadowRect::StyleChanged);
  FPen->OnChange = TNotifyEvent(this, &TKVShadowRect::StyleChanged);
  FShadowBrush->OnChange = TNotifyEvent(this, &TKVShadowRect::StyleChanged);
  SetRounded(true);
  // The default size is 100 x 50.
  SetBounds(Left(), Top(), 100, 50);
}

TKVShadowRect::~TKVShadowRect() {
  // Unplugged before the owned objects are destroyed, so that a change during destruction cannot
  // reach back into this control.
  FPen->OnChange = nullptr;
  FBrush->OnChange = nullptr;
  FShadowBrush->OnChange = nullptr;
}

void TKVShadowRect::SetBrush(TBrush* value) { FBrush->Assign(value); }

void TKVShadowRect::SetPen(TPen* value) { FPen->Assign(value); }

void TKVShadowRect::SetShadowBrush(TBrush* value) { FShadowBrush->Assign(value); }

void TKVShadowRect::SetCurve(int value) {
  if (value == FCurve) return;
  FCurve = value;
  Invalidate();
}

void TKVShadowRect::SetShadowWidth(int value) {
  // Unlike Curve, these setters repaint even when the value is unchanged.
  FShadowWidth = value;
  Invalidate();
}

void TKVShadowRect::SetRounded(bool value) {
  FRounded = value;
  Invalidate();
}

void TKVShadowRect::SetFrameOptions(TFrameOptions value) {
  if (value == FFrameOptions) return;
  FFrameOptions = value;
  Invalidate();
}

void TKVShadowRect::StyleChanged(TObject*) { Invalidate(); }

void TKVShadowRect::AlignControls(TControl* control, TRect& rect) {
  // For example, with a width of 100 and ShadowWidth 4, aligned children reach only to x = 96.
  rect.Right -= FShadowWidth;
  rect.Bottom -= FShadowWidth;
  TCustomControl::AlignControls(control, rect);
}

void TKVShadowRect::WMWindowPosChanged(TMessage& message) {
  // Invalidate comes before the base handling and Resize after it, so the handler sees the new
  // bounds.
  Invalidate();
  TCustomControl::WMWindowPosChanged(message);
  if (!Loading()) Resize();
}

void TKVShadowRect::WMSize(TMessage&) { Realign(); }

// With w = 100, h = 50 and s = 4, the shadow fills (4,4)-(100,50) and the face fills
// (1,1)-(96,46), leaving a 4-pixel shadow strip at the right and bottom.
void TKVShadowRect::Paint() {
  TCustomControl::Paint();
  TCanvas* canvas = Canvas();
  const int w = Width();
  const int h = Height();
  const int s = FShadowWidth;
  // The shadow's outline takes the shadow's colour with the pen's width and style.
  canvas->Pen()->Assign(FPen.get());
  canvas->Brush()->Assign(FShadowBrush.get());
  canvas->Pen()->SetColor(canvas->Brush()->Color());
  if (FRounded)
    canvas->RoundRect(s, s, w, h, FCurve, FCurve);
  else
    canvas->Rectangle(s, s, w, h);
  canvas->Pen()->Assign(FPen.get());
  canvas->Brush()->Assign(FBrush.get());
  // Frame options apply only to square corners: a rounded face returns before any edge is drawn.
  if (FRounded) {
    canvas->RoundRect(1, 1, w - s, h - s, FCurve, FCurve);
    return;
  }
  canvas->Rectangle(1, 1, w - s, h - s);
  static constexpr TFrameOption order[] = {TFrameOption::foDrawLeft, TFrameOption::foDrawRight,
                                           TFrameOption::foDrawTop, TFrameOption::foDrawBottom};
  for (TFrameOption edge : order)
    if (FFrameOptions.Contains(edge)) DrawEdge(edge);
  // Edges switched off are drawn over in the face colour, after the framed ones.
  for (TFrameOption edge : order) {
    if (FFrameOptions.Contains(edge)) continue;
    // The pen keeps this colour for the remaining edges; the framed edges were all drawn first, so
    // they are unaffected.
    canvas->Pen()->SetColor(canvas->Brush()->Color());
    DrawEdge(edge);
  }
}

// The edges lie on the face rectangle's outline. For example, with a width of 100 and a
// ShadowWidth of 4, right is 96 and the right edge lies at x = 94. The left and top edges lie at
// 0.
void TKVShadowRect::DrawEdge(TFrameOption edge) {
  TCanvas* canvas = Canvas();
  const int right = Width() - FShadowWidth;
  const int bottom = Height() - FShadowWidth;
  switch (edge) {
    case TFrameOption::foDrawLeft:
      canvas->MoveTo(0, 0);
      canvas->LineTo(0, bottom);
      break;
    case TFrameOption::foDrawRight:
      canvas->MoveTo(right - 2, 0);
      canvas->LineTo(right - 2, bottom);
      break;
    case TFrameOption::foDrawTop:
      canvas->MoveTo(0, 0);
      canvas->LineTo(right, 0);
      break;
    case TFrameOption::foDrawBottom:
      canvas->MoveTo(0, bottom - 2);
      canvas->LineTo(right, bottom - 2);
      break;
  }
}

}  // namespace kv
