/*
 * Implements a windowed control whose children move as two scroll bars change position. Each bar
 * keeps a back-pointer to its control and reads the control's size and the other bar to decide
 * whether it takes room. With AutoScroll on, UpdateScrollBars sizes the ranges from the unaligned
 * children after each alignment. The FUpdatingScrollBars flag stops those SetRange calls from
 * turning AutoScroll off or realigning again. A position change moves the children through
 * ScrollBy.
 */
#include "toolkit/controls/scrollingwincontrol.h"

#include <algorithm>

#include "toolkit/controls/paintutils.h"
#include "toolkit/core/classbuilder.h"

namespace kv {

KV_ENUM_IMPL(TScrollBarKind, "sbHorizontal", "sbVertical")

KV_IMPLEMENT_CLASS(TControlScrollBar)
void TControlScrollBar::RegisterMembers(TClassBuilder<TControlScrollBar>& c) {
  c.Prop("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).Default(8);
  c.Prop("Margin", &TControlScrollBar::Margin, &TControlScrollBar::SetMargin).Default(0);
  c.Prop("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).Default(0);
  c.Prop("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).Default(0);
  c.Prop("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking).Default(false);
  c.Prop("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).Default(true);
}

TControlScrollBar::TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind)
    : FControl(control), FKind(kind) {}

TPersistent* TControlScrollBar::GetOwner() const { return FControl; }

void TControlScrollBar::Assign(const TPersistent* source) {
  // Range is set before position so the copied position is clamped to the new range. Going through
  // SetRange turns the target control's AutoScroll off, as any hand-set range does.
  if (const auto* other = dynamic_cast<const TControlScrollBar*>(source)) {
    SetVisible(other->FVisible);
    SetRange(other->FRange);
    SetPosition(other->FPosition);
    FTracking = other->FTracking;
    FIncrement = other->FIncrement;
    SetMargin(other->FMargin);
    return;
  }
  TPersistent::Assign(source);
}

bool TControlScrollBar::IsScrollBarVisible() const {
  if (!FVisible) return false;
  bool horizontal = FKind == TScrollBarKind::sbHorizontal;
  // Whole control size is used rather than GetClientRect, because GetClientRect calls this method
  // and would recurse.
  int extent = horizontal ? FControl->Width() : FControl->Height();
  if (FRange > extent) return true;
  // The other bar, when it shows, narrows this bar's view.
  const TControlScrollBar* other = horizontal ? FControl->FVertScrollBar.get() : FControl->FHorzScrollBar.get();
  if (!other || !other->FVisible) return false;
  int otherExtent = horizontal ? FControl->Height() : FControl->Width();
  // Example: width 200, height 100, horizontal range 190, vertical range 150. The vertical bar
  // shows, and 190 > 184, so the horizontal bar shows too.
  return other->FRange > otherExtent && FRange > extent - ScrollBarSize;
}

int TControlScrollBar::ViewExtent() const {
  TRect client = FControl->GetClientRect();
  return FKind == TScrollBarKind::sbHorizontal ? client.Width() : client.Height();
}

// Example: range 500 with a 184-pixel view gives 316; a range smaller than the view gives 0.
int TControlScrollBar::MaxPosition() const { return std::max(0, FRange - ViewExtent()); }

void TControlScrollBar::SetRange(int value) {
  // A range given by hand ends automatic scrolling: the control keeps it.
  if (!FControl->FUpdatingScrollBars) FControl->FAutoScroll = false;
  value = std::max(0, value);
  if (FRange == value) return;
  FRange = value;
  // Skipped during UpdateScrollBars, which reclamps the positions itself once both ranges are set.
  if (!FControl->FUpdatingScrollBars) {
    SetPosition(FPosition);
    FControl->Realign();
    FControl->Invalidate();
  }
}

void TControlScrollBar::SetPosition(int value) {
  // Left unclamped while loading, because the range and size may not be final yet.
  if (!FControl->Loading()) value = std::clamp(value, 0, MaxPosition());
  if (FPosition == value) return;
  int delta = value - FPosition;
  FPosition = value;
  if (FKind == TScrollBarKind::sbHorizontal)
    FControl->ScrollBy(-delta, 0);
  else
    FControl->ScrollBy(0, -delta);
}

void TControlScrollBar::SetMargin(int value) {
  if (FMargin == value) return;
  FMargin = value;
  FControl->UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool value) {
  if (FVisible == value) return;
  FVisible = value;
  // Hiding a bar first scrolls the children back to their unscrolled place.
  if (!value) SetPosition(0);
  FControl->Realign();
  FControl->Invalidate();
}

// ---------------------------------------------------------------------------

KV_IMPLEMENT_CLASS(TScrollingWinControl)
void TScrollingWinControl::RegisterMembers(TClassBuilder<TScrollingWinControl>&) {}

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(this, TScrollBarKind::sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, TScrollBarKind::sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool value) {
  if (FAutoScroll == value) return;
  FAutoScroll = value;
  if (value) {
    UpdateScrollBars();
  } else {
    // Without automatic scrolling the ranges are the user's again: none.
    FHorzScrollBar->SetRange(0);
    FVertScrollBar->SetRange(0);
  }
}

TRect TScrollingWinControl::GetClientRect() const {
  TRect r = TWinControl::GetClientRect();
  if (FVertScrollBar && FVertScrollBar->IsScrollBarVisible()) r.Right = std::max(r.Left, r.Right - ScrollBarSize);
  if (FHorzScrollBar && FHorzScrollBar->IsScrollBarVisible()) r.Bottom = std::max(r.Top, r.Bottom - ScrollBarSize);
  return r;
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  // Alignment is suspended while the children move, then run once with Realign. Through
  // AlignControls, that recomputes the ranges.
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    // Aligned children keep their place at the edges; the rest scroll.
    if (c->Align() != TAlign::alNone) continue;
    c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
  }
  EnableAlign();
  Realign();
  Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* control) {
  if (!control || control->Parent() != this) return;
  TRect client = GetClientRect();
  TRect r = control->BoundsRect();
  if (r.Left < client.Left)
    FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + r.Left - client.Left);
  else if (r.Right > client.Right)
    FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + std::min(r.Right - client.Right, r.Left - client.Left));
  if (r.Top < client.Top)
    FVertScrollBar->SetPosition(FVertScrollBar->Position() + r.Top - client.Top);
  else if (r.Bottom > client.Bottom)
    FVertScrollBar->SetPosition(FVertScrollBar->Position() + std::min(r.Bottom - client.Bottom, r.Top - client.Top));
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
  TWinControl::AlignControls(control, rect);
  UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars() {
  // Also skipped while loading and when the method is already running.
  if (!FAutoScroll || FUpdatingScrollBars || Loading()) return;
  int right = 0, bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Align() != TAlign::alNone || !(c->Visible() || c->Designing())) continue;
    // Adding the position turns scrolled coordinates back into content coordinates. For example,
    // Left 50, Width 100 at position 30 gives 180 plus the margin.
    right = std::max(right, c->Left() + c->Width() + FHorzScrollBar->FPosition + FHorzScrollBar->FMargin);
    bottom = std::max(bottom, c->Top() + c->Height() + FVertScrollBar->FPosition + FVertScrollBar->FMargin);
  }
  // The flag makes SetRange only store the range, leaving AutoScroll on and skipping realignment.
  FUpdatingScrollBars = true;
  FHorzScrollBar->SetRange(right);
  FVertScrollBar->SetRange(bottom);
  FUpdatingScrollBars = false;
  FHorzScrollBar->SetPosition(FHorzScrollBar->FPosition);
  FVertScrollBar->SetPosition(FVertScrollBar->FPosition);
}

void TScrollingWinControl::PaintWindow(TCanvas* canvas) { PaintScrollBars(canvas); }

void TScrollingWinControl::PaintScrollBars(TCanvas* canvas) {
  TRect client = GetClientRect();
  auto bar = [&](const TControlScrollBar* scrollBar, TRect strip, bool horizontal) {
    FillSolid(canvas, strip, clScrollBar);
    int length = horizontal ? strip.Width() : strip.Height();
    int view = horizontal ? client.Width() : client.Height();
    int range = std::max(scrollBar->Range(), 1);
    // The thumb shows the visible part of the range, at its position.
    int thumb = std::max(8, std::min(length, length * view / range));
    int offset = scrollBar->MaxPosition() > 0
                     ? (length - thumb) * scrollBar->Position() / scrollBar->MaxPosition()
                     : 0;
    TRect t = horizontal ? Bounds(strip.Left + offset, strip.Top, thumb, strip.Height())
                         : Bounds(strip.Left, strip.Top + offset, strip.Width(), thumb);
    FillSolid(canvas, t, clBtnFace);
    Frame3D(canvas, t, clBtnHighlight, clBtnShadow, 1);
  };
  bool horz = FHorzScrollBar->IsScrollBarVisible(), vert = FVertScrollBar->IsScrollBarVisible();
  if (horz) bar(FHorzScrollBar.get(), {0, client.Bottom, client.Right, Height()}, true);
  if (vert) bar(FVertScrollBar.get(), {client.Right, 0, Width(), client.Bottom}, false);
  // Fills the corner square where both bars meet.
  if (horz && vert) FillSolid(canvas, {client.Right, client.Bottom, Width(), Height()}, clBtnFace);
}

}  // namespace kv
