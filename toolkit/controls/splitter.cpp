/*
 * Implements a drag bar that resizes the aligned control beside it. MouseDown finds that control,
 * records the screen start point and its size, and derives a maximum. MouseMove turns the
 * pointer's travel into a clamped new size, and MouseUp ends the drag and fires OnMoved. The axis
 * and the cursor follow Align, and FResizing is set only during a drag.
 */
#include "toolkit/controls/splitter.h"

#include <algorithm>

#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/controls/wincontrol.h"

namespace kv {

KV_IMPLEMENT_CLASS(TSplitter)
void TSplitter::RegisterMembers(TClassBuilder<TSplitter>& c) {
  c.Prop("Align", &TControl::Align, &TControl::SetAlign).Default(TAlign::alLeft);
  c.Prop("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(false);
  PublishProps(c, {TPub::Color});
  c.Prop("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
  PublishProps(c, {TPub::ParentColor, TPub::Visible});
  c.Prop("OnMoved", &TSplitter::OnMoved, &TSplitter::OnMoved);
}

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle({TControlStyleItem::csCaptureMouse});
  SetBounds(0, 0, 3, 100);
  SetAlign(TAlign::alLeft);
  UpdateCursor();
}

void TSplitter::SetMinSize(int value) {
  if (value >= 1) FMinSize = value;
}

void TSplitter::SetBeveled(bool value) {
  if (FBeveled == value) return;
  FBeveled = value;
  Invalidate();
}

bool TSplitter::Horizontal() const { return Align() == TAlign::alTop || Align() == TAlign::alBottom; }

int TSplitter::SizeOf(const TControl* control) const { return Horizontal() ? control->Height() : control->Width(); }

void TSplitter::BoundsChanged() {
  TGraphicControl::BoundsChanged();
  UpdateCursor();
}

void TSplitter::UpdateCursor() { SetCursor(Horizontal() ? crVSplit : crHSplit); }

// A neighbour must be visible, share the splitter's Align, and touch it on the side facing away
// from the alignment edge; for alLeft, its right edge must equal the splitter's Left. The first
// match in child order wins.
TControl* TSplitter::ResizedControl() const {
  if (!Parent()) return nullptr;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (c == this || !c->Visible() || c->Align() != Align()) continue;
    bool beside = false;
    switch (Align()) {
      case TAlign::alLeft: beside = c->Left() + c->Width() == Left(); break;
      case TAlign::alRight: beside = c->Left() == Left() + Width(); break;
      case TAlign::alTop: beside = c->Top() + c->Height() == Top(); break;
      case TAlign::alBottom: beside = c->Top() == Top() + Height(); break;
      default: break;
    }
    if (beside) return c;
  }
  return nullptr;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  // The assignment inside the condition starts the drag. It leaves FResizing null when there is no
  // neighbour, so later moves are ignored.
  if (button != TMouseButton::mbLeft || !(FResizing = ResizedControl())) return;
  FStart = ClientToScreen({x, y});
  FStartSize = SizeOf(FResizing);
  // The space beyond the splitter: the client-aligned control, or up to the
  // parent's edge; it keeps MinSize too.
  int rest = 0;
  TRect client = Parent()->ClientRect();
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (TControl* c = Parent()->Controls(i); c->Visible() && c->Align() == TAlign::alClient) rest = SizeOf(c);
  // Without one, the room runs from the splitter's far edge to the parent's client edge on that
  // side.
  if (rest == 0) {
    switch (Align()) {
      case TAlign::alLeft: rest = client.Right - (Left() + Width()); break;
      case TAlign::alRight: rest = Left() - client.Left; break;
      case TAlign::alTop: rest = client.Bottom - (Top() + Height()); break;
      default: rest = Top() - client.Top; break;
    }
  }
  // Keeps at least MinSize free beyond the splitter, and never falls below MinSize itself.
  // Example: start 100, rest 200 and MinSize 30 give 270.
  FMaxSize = std::max(FStartSize + rest - FMinSize, FMinSize);
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FResizing) return;
  TPoint p = ClientToScreen({x, y});
  // Travel is measured in screen coordinates from the press point, so it does not depend on where
  // the splitter has moved to. For right or bottom alignment it is negated, because dragging
  // towards that edge shrinks the control.
  int delta = Horizontal() ? p.Y - FStart.Y : p.X - FStart.X;
  if (Align() == TAlign::alRight || Align() == TAlign::alBottom) delta = -delta;
  // The new size stays between MinSize and FMaxSize; an unchanged size skips the resize.
  int size = std::clamp(FStartSize + delta, std::min(FMinSize, FMaxSize), FMaxSize);
  if (size == SizeOf(FResizing)) return;
  if (Horizontal()) FResizing->SetHeight(size);
  else FResizing->SetWidth(size);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  // OnMoved fires only when a left-button drag ends.
  if (!FResizing || button != TMouseButton::mbLeft) return;
  FResizing = nullptr;
  OnMoved(this);
}

void TSplitter::Paint() {
  FillSolid(Canvas(), ClientRect(), Color());
  if (FBeveled) Frame3D(Canvas(), ClientRect(), clBtnHighlight, clBtnShadow, 1);
}

}  // namespace kv
