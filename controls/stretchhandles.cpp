/*
 * Keeps a list of selected controls that share one container and lays a transparent box over them,
 * 2 pixels beyond their union on the left and top and 3 on the right and bottom. Select, Deselect
 * and ClearSelection maintain the list and size the box through the base SetBounds, so the
 * controls stay where they are. The box's own SetBounds instead passes any change of the box on to
 * every selected control. A left press on the selection starts a drag: mouse moves draw an
 * inverted frame computed by DragBounds, and MouseUp applies those bounds once through SetBounds.
 * Presses and releases elsewhere go on to the sibling or container under the mouse.
 */
#include "controls/stretchhandles.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/publish.h"
#include "toolkit/core/textutils.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"

namespace kv {

KV_IMPLEMENT_CLASS(TStretchHandles)
void TStretchHandles::RegisterMembers(TClassBuilder<TStretchHandles>& c) {
  // Published with the same defaults the constructor and field initialisers set: black handles,
  // gray handles for a group, unlocked, and a grid step of 1, which means no snapping.
  c.Prop("Color", &TControl::Color, &TControl::SetColor).Type(ColorTypeInfo()).Default(clBlack);
  c.Prop("SecondaryColor", &TStretchHandles::SecondaryColor, &TStretchHandles::SetSecondaryColor)
      .Type(ColorTypeInfo())
      .Default(clGray);
  c.Prop("Locked", &TStretchHandles::Locked, &TStretchHandles::SetLocked).Default(false);
  c.Prop("GridX", &TStretchHandles::GridX, &TStretchHandles::SetGridX).Default(1);
  c.Prop("GridY", &TStretchHandles::GridY, &TStretchHandles::SetGridY).Default(1);
  // Derived from the grid steps, so never stored.
  c.Prop("SnapToGrid", &TStretchHandles::SnapToGrid, &TStretchHandles::SetSnapToGrid).Stored(false);
  PublishProps(c, {TPub::DragCursor, TPub::Enabled, TPub::ParentShowHint, TPub::PopupMenu, TPub::ShowHint,
                   TPub::Visible, TPub::OnClick, TPub::OnDblClick, TPub::OnMouseDown, TPub::OnMouseMove,
                   TPub::OnMouseUp, TPub::OnKeyDown, TPub::OnKeyUp, TPub::OnKeyPress});
}

namespace {
// Side of each painted handle square. HandleAt also uses it as the distance from a box edge within
// which a handle counts as hit, and DragBounds uses it as the smallest width or height a resize
// leaves.
constexpr int kHandleSize = 5;
constexpr int kIdleSize = 24;  // the box while nothing is selected, and in the IDE

// True when handle is one of handles; DragBounds uses it to ask which edges a handle drags.
bool Moves(int handle, std::initializer_list<int> handles) {
  return std::find(handles.begin(), handles.end(), handle) != handles.end();
}
}  // namespace

// Starts idle: a 24-pixel box, disabled and hidden, with no parent until Select gives it the
// container of the first control.
TStretchHandles::TStretchHandles(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csDoubleClicks});
  SetColor(clBlack);
  TCustomControl::SetBounds(0, 0, kIdleSize, kIdleSize);
  SetEnabled(false);
  SetVisible(false);
}

TStretchHandles::~TStretchHandles() = default;

// WS_EX_TRANSPARENT makes Windows paint the sibling controls below the box first, so only the
// painted squares cover them.
void TStretchHandles::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.ExStyle |= WS_EX_TRANSPARENT;
}

// Selection ----------------------------------------------------------------

void TStretchHandles::Select(TControl* control) {
  // Runs before the null test; a null control is no form and falls through to the early return
  // below.
  if (dynamic_cast<TCustomForm*>(control)) throw EBadChild("Handles can not be attached to a Form!");
  if (!control || IndexOfSelected(control) >= 0) return;
  // A control from another container replaces the whole selection, because the box lies on one
  // container only.
  if (HasSelection() && control->Parent() != Parent()) ClearSelection();
  if (!HasSelection()) {
    SetParent(control->Parent());
    FLastFrame = {};
    SetEnabled(true);
    SetVisible(true);
    // Example: a control at (10, 20) of 50 x 30 gives the box (8, 18) of 55 x 35. The base
    // SetBounds is used so that the override does not move the control.
    TCustomControl::SetBounds(control->Left() - 2, control->Top() - 2, control->Width() + 5,
                              control->Height() + 5);
  } else {
    // Grows the box to the union. Its right and bottom, less the 3-pixel margin, are the far edges
    // of the enclosed controls, so the margins survive the merge.
    int left = std::min(Left(), control->Left() - 2);
    int top = std::min(Top(), control->Top() - 2);
    int right = std::max(Left() + Width() - 3, control->Left() + control->Width());
    int bottom = std::max(Top() + Height() - 3, control->Top() + control->Height());
    TCustomControl::SetBounds(left, top, right - left + 3, bottom - top + 3);
  }
  FSelectionList.push_back(control);
  // Asks for opRemove on the control, so a freed control leaves the list through Notification.
  control->FreeNotification(this);
  // A new selection starts as a move, not as a resize by a handle left over from earlier hovering.
  FHandleHit = 0;
  if (Designing()) return;
  BringToFront();
  // The press that selected the control may go on into a drag of the handles.
  SetMouseCapture(true);
  if (CanFocus()) SetFocus();
}

void TStretchHandles::Deselect(TControl* control) {
  auto it = std::find(FSelectionList.begin(), FSelectionList.end(), control);
  if (!control || it == FSelectionList.end()) return;
  // Drops the removal notification the selection asked for, then either hides the box or shrinks
  // it around the controls that are left.
  FSelectionList.erase(it);
  RemoveFreeNotification(control);
  if (FSelectionList.empty())
    BecomeEmpty();
  else
    EncloseSelection();
}

void TStretchHandles::ClearSelection() {
  for (TControl* c : FSelectionList) RemoveFreeNotification(c);
  FSelectionList.clear();
  // Shrinks to the idle size in place; BecomeEmpty then hides the box and takes it off its
  // container.
  TCustomControl::SetBounds(Left(), Top(), kIdleSize, kIdleSize);
  BecomeEmpty();
}

void TStretchHandles::BecomeEmpty() {
  // Also unlocks, so a new selection starts unlocked whatever Locked was before.
  FLocked = false;
  FDragging = false;
  SetEnabled(false);
  SetVisible(false);
  SetMouseCapture(false);
  SetParent(nullptr);
  FLastFrame = {};
}

void TStretchHandles::EncloseSelection() {
  TControl* first = FSelectionList.front();
  int left = first->Left(), top = first->Top();
  int right = first->Left() + first->Width(), bottom = first->Top() + first->Height();
  for (TControl* c : FSelectionList) {
    left = std::min(left, c->Left());
    top = std::min(top, c->Top());
    right = std::max(right, c->Left() + c->Width());
    bottom = std::max(bottom, c->Top() + c->Height());
  }
  // Same margins as Select: 2 before and 3 after the union of the remaining controls.
  TCustomControl::SetBounds(left - 2, top - 2, right - left + 5, bottom - top + 5);
}

void TStretchHandles::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  // Components that are not controls cast to nullptr, which Deselect ignores.
  if (operation == TOperation::opRemove) Deselect(dynamic_cast<TControl*>(component));
}

int TStretchHandles::IndexOfSelected(const TControl* control) const {
  auto it = std::find(FSelectionList.begin(), FSelectionList.end(), control);
  return it == FSelectionList.end() ? -1 : static_cast<int>(it - FSelectionList.begin());
}

TControl* TStretchHandles::Selected(int index) const {
  if (index < 0 || index >= SelectedCount()) return nullptr;
  return FSelectionList[static_cast<size_t>(index)];
}

bool TStretchHandles::HitsSelection(TPoint point) const {
  for (TControl* c : FSelectionList) {
    TRect r = c->BoundsRect();
    // The point is in container coordinates; each control's rectangle is widened by 2 on every
    // side, the margin the handles sit in.
    if (TRect{r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2}.Contains(point)) return true;
  }
  return false;
}

// Properties ---------------------------------------------------------------

void TStretchHandles::SetSecondaryColor(TColor value) {
  FSecondaryColor = value;
  Invalidate();
}

void TStretchHandles::SetGridX(int value) {
  // A step outside 1 to 32 throws and leaves the old step in place.
  if (value < 1 || value > 32)
    throw EInvalidOperation(Format("GridX %s is outside 1 to 32", {IntToStr(value)}));
  FGridX = value;
}

void TStretchHandles::SetGridY(int value) {
  if (value < 1 || value > 32)
    throw EInvalidOperation(Format("GridY %s is outside 1 to 32", {IntToStr(value)}));
  FGridY = value;
}

void TStretchHandles::SetSnapToGrid(bool value) {
  // Turning snapping on sets both steps to 8, and turning it off sets both to 1. SnapToGrid reads
  // true as soon as either step exceeds 1.
  FGridX = FGridY = value ? 8 : 1;
}

// Bounds -------------------------------------------------------------------

void TStretchHandles::SetBounds(int left, int top, int width, int height) {
  bool wasVisible = Visible();
  // At design time the box stays idle-sized at the new position and no control moves.
  if (Designing()) {
    SetVisible(false);
    TCustomControl::SetBounds(left, top, kIdleSize, kIdleSize);
  } else if (!FLocked) {
    SetVisible(false);
    // Example: moving the box from left 8 to 16 moves every selected control right by 8, and
    // widening it by 10 widens each one by 10. A locked selection skips this branch, so nothing
    // changes.
    int dx = left - Left(), dy = top - Top(), dw = width - Width(), dh = height - Height();
    for (TControl* c : FSelectionList)
      c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width() + dw, c->Height() + dh);
    TCustomControl::SetBounds(left, top, width, height);
  }
  // Shows the box again only if it was visible on entry.
  if (!Visible()) SetVisible(wasVisible);
}

TRect TStretchHandles::DragBounds(int x, int y) const {
  int dx = x - FDragStart.X, dy = y - FDragStart.Y;
  int l = Left(), t = Top(), w = Width(), h = Height();
  // The dragged edges of the control itself follow the mouse and snap to the
  // grid; the box keeps its margins of 2 (left, top) and 3 (right, bottom).
  if (FHandleHit == 0) return Bounds(SnapX(l + 2 + dx) - 2, SnapY(t + 2 + dy) - 2, w, h);
  int left = l, top = t, right = l + w, bottom = t + h;
  // Edges per handle: left 1, 3, 6; top 1, 2, 5; right 2, 4, 8; bottom 3, 4, 7. This is the
  // numbering HandleAt returns.
  if (Moves(FHandleHit, {1, 3, 6})) left = SnapX(l + 2 + dx) - 2;
  if (Moves(FHandleHit, {1, 2, 5})) top = SnapY(t + 2 + dy) - 2;
  if (Moves(FHandleHit, {2, 4, 8})) right = SnapX(l + w - 3 + dx) + 3;
  if (Moves(FHandleHit, {3, 4, 7})) bottom = SnapY(t + h - 3 + dy) + 3;
  // Width and height never fall below kHandleSize. An edge dragged past its opposite edge leaves a
  // box 5 pixels wide or tall, starting at the new left or top.
  return Bounds(left, top, std::max(right - left, kHandleSize), std::max(bottom - top, kHandleSize));
}

// Painting -----------------------------------------------------------------

void TStretchHandles::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
  auto square = [canvas](int x, int y) { canvas->FillRect(Bounds(x, y, kHandleSize, kHandleSize)); };
  // At design time only the four corners of the idle box are drawn, in Color.
  if (Designing()) {
    canvas->Brush()->SetColor(Color());
    square(0, 0);
    square(kIdleSize - kHandleSize, 0);
    square(kIdleSize - kHandleSize, kIdleSize - kHandleSize);
    square(0, kIdleSize - kHandleSize);
    return;
  }
  bool single = SelectedCount() == 1;
  // A single selected control is drawn in Color; a group draws every control's handles in
  // SecondaryColor.
  canvas->Brush()->SetColor(single ? Color() : FSecondaryColor);
  for (TControl* c : FSelectionList) {
    // The control's rectangle in box client coordinates, widened by 2. For a lone control it
    // starts at (0, 0), because the box is 2 pixels left of and above the control.
    TRect r{c->Left() - Left() - 2, c->Top() - Top() - 2, c->Left() - Left() + c->Width() + 2,
            c->Top() - Top() + c->Height() + 2};
    square(r.Left, r.Top);
    square(r.Right - kHandleSize, r.Top);
    square(r.Right - kHandleSize, r.Bottom - kHandleSize);
    square(r.Left, r.Bottom - kHandleSize);
    if (!single) continue;
    // Middle squares start 2 pixels before the midpoint so that the 5-pixel square is centred on
    // it.
    int mx = r.Left + (r.Right - r.Left) / 2;
    int my = r.Top + (r.Bottom - r.Top) / 2;
    square(mx - 2, r.Top);
    square(mx - 2, r.Bottom - kHandleSize);
    square(r.Left, my - 2);
    square(r.Right - kHandleSize, my - 2);
  }
}

// Mouse --------------------------------------------------------------------

void TStretchHandles::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Converts to container coordinates. A press on the selection starts a drag unless the selection
  // is locked, and it still reaches OnMouseDown through the base call.
  if (HitsSelection({x + Left(), y + Top()})) {
    if (button == TMouseButton::mbLeft && !FLocked) {
      FDragStart = {x, y};
      FDragging = true;
    }
    TCustomControl::MouseDown(button, shift, x, y);
    return;
  }
  // A press beside the selection is handed to the control under it.
  SetCursor(crDefault);
  ForwardMouse(TMouseAction::Press, button, x + Left(), y + Top());
}

void TStretchHandles::ForwardMouse(TMouseAction action, TMouseButton button, int x, int y) {
  static constexpr uint32_t kPress[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static constexpr uint32_t kRelease[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  // The button's enum value indexes the tables, which list left, right and middle in that order.
  uint32_t msg = (action == TMouseAction::Press ? kPress : kRelease)[static_cast<int>(button)];
  TWinControl* container = Parent();
  if (!container) return;
  // Takes the first visible windowed sibling, in child order, whose bounds hold the point, and
  // moves the point into its coordinates. Non-windowed controls are never chosen; when nothing is
  // hit, the container gets the message itself.
  for (int i = 0; i < container->ControlCount(); ++i) {
    auto* win = dynamic_cast<TWinControl*>(container->Controls(i));
    // A hidden control cannot be what the user clicked.
    if (!win || !win->Visible() || dynamic_cast<TStretchHandles*>(win)) continue;
    if (!win->BoundsRect().Contains({x, y})) continue;
    win->Perform(msg, 0, PointToLParam({x - win->Left(), y - win->Top()}));
    return;
  }
  container->Perform(msg, 0, PointToLParam({x, y}));
}

int TStretchHandles::HandleAt(int x, int y, TCursor& cursor) const {
  int w = Width(), h = Height();
  // near means within 4 pixels of an edge.
  auto near = [](int a, int b) { return std::abs(a - b) < kHandleSize; };
  // |v - size / 2| < 3, kept in integers.
  auto nearMiddle = [](int v, int size) { return std::abs(2 * v - size) < 6; };
  int handle = 0;
  cursor = crDefault;
  // Later tests override earlier ones. On an 8-pixel-wide box, x 4 and y 0 is near both side edges
  // and also at the middle, so it ends as handle 5, the top middle.
  if (near(x, 0) && near(y, 0)) handle = 1, cursor = crSizeNWSE;
  if (near(x, w) && near(y, h)) handle = 4, cursor = crSizeNWSE;
  if (near(x, w) && near(y, 0)) handle = 2, cursor = crSizeNESW;
  if (near(x, 0) && near(y, h)) handle = 3, cursor = crSizeNESW;
  if (nearMiddle(x, w) && near(y, 0)) handle = 5, cursor = crSizeNS;
  if (nearMiddle(x, w) && near(y, h)) handle = 7, cursor = crSizeNS;
  if (nearMiddle(y, h) && near(x, 0)) handle = 6, cursor = crSizeWE;
  if (nearMiddle(y, h) && near(x, w)) handle = 8, cursor = crSizeWE;
  return handle;
}

TPoint TStretchHandles::ClampToContainer(int x, int y) const {
  if (!Parent()) return {x, y};
  // Keeps the point, given in box coordinates, inside the container's client area. Example: with
  // the box at left 100, x -150 becomes -100, which is the container's left edge.
  return {std::clamp(x, -Left(), Parent()->ClientWidth() - Left()),
          std::clamp(y, -Top(), Parent()->ClientHeight() - Top())};
}

void TStretchHandles::MouseMove(TShiftState shift, int x, int y) {
  bool left = shift.Contains(TShiftStateItem::ssLeft);
  // Because Select captured the mouse, a held left button can start a drag here without a press on
  // the box.
  if (left && !FDragging && !FLocked) {
    FDragStart = {x, y};
    FDragging = true;
  } else {
    if (!left) SetMouseCapture(false);
    TCursor cursor = crDefault;
    // Resize handles exist only for a single selection; a group can only be moved.
    int handle = SelectedCount() == 1 ? HandleAt(x, y, cursor) : 0;
    if (FLocked) cursor = crNoDrop;
    if (FDragging) {
      TPoint p = ClampToContainer(x, y);
      // A move drag shows DragCursor; a resize keeps the handle's cursor.
      if (FHandleHit == 0) cursor = DragCursor();
      SetCursor(cursor);
      SetShownCursor(cursor);
      DrawDragFrame(p.X, p.Y, true);
    } else {
      SetCursor(cursor);
      // FHandleHit changes only while no drag runs, so the handle under the mouse just before the
      // press is the one the drag uses.
      FHandleHit = handle;
    }
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TStretchHandles::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Releases of other buttons, and releases without a drag, go on to the control under the mouse.
  if (!FDragging || button != TMouseButton::mbLeft) {
    ForwardMouse(TMouseAction::Release, button, x + Left(), y + Top());
    return;
  }
  TPoint p = ClampToContainer(x, y);
  // A release at the point where the drag began changes nothing.
  if (p != FDragStart) {
    TRect target = DragBounds(p.X, p.Y);
    SetVisible(false);
    // The override moves and resizes the selected controls by the difference between the old and
    // new box.
    SetBounds(target.Left, target.Top, target.Width(), target.Height());
    if (TWinControl* container = Parent()) {
      // Repainted while the box is hidden, so the controls' old position is cleared.
      container->Repaint();
      if (container->Parent()) container->Parent()->Repaint();
    }
    Repaint();
    SetVisible(true);
  }
  // Erases the frame left on the screen and repaints.
  DrawDragFrame(p.X, p.Y, false);
  if (Visible() && Enabled() && CanFocus()) SetFocus();
  FDragging = false;
  SetCursor(crDefault);
  SetMouseCapture(false);
  TCustomControl::MouseUp(button, shift, x, y);
}

// The frame outlines where the control itself will be: the box less its margins.
void TStretchHandles::DrawFrame(const TRect& box) {
  TCanvas* screen = PlatformHost().ScreenCanvas();
  if (!screen || !Parent()) return;
  TPoint origin = Parent()->ClientOrigin();
  // DrawFocusRect inverts, so drawing the same rectangle twice erases it. The box is in container
  // coordinates; the parent's client origin turns it into screen coordinates.
  screen->DrawFocusRect(OffsetRect(TRect{box.Left + 2, box.Top + 2, box.Right - 3, box.Bottom - 3}, origin.X, origin.Y));
}

void TStretchHandles::DrawDragFrame(int x, int y, bool show) {
  // An empty FLastFrame means no frame is on the screen. A stored frame is drawn again to erase it
  // before the next one is drawn.
  if (FLastFrame != TRect{}) {
    DrawFrame(FLastFrame);
    FLastFrame = {};
  }
  if (show) {
    FLastFrame = DragBounds(x, y);
    DrawFrame(FLastFrame);
  } else {
    if (Parent()) Parent()->Repaint();
    Repaint();
  }
}

// Keys ---------------------------------------------------------------------

void TStretchHandles::KeyDown(uint16_t& key, TShiftState shift) {
  int dx = 0, dy = 0;
  switch (key) {
    case VK_LEFT: dx = -1; break;
    case VK_RIGHT: dx = 1; break;
    case VK_UP: dy = -1; break;
    case VK_DOWN: dy = 1; break;
    default: break;
  }
  // Each arrow key moves the box, and through SetBounds every selected control, by 1 pixel
  // whatever the grid. A locked selection stays put.
  if (dx || dy) {
    Invalidate();
    SetBounds(Left() + dx, Top() + dy, Width(), Height());
  }
  // The base call hands the key, unchanged here, to the OnKeyDown handlers.
  TCustomControl::KeyDown(key, shift);
}

}  // namespace kv
