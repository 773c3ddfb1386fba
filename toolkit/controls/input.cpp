#include "toolkit/controls/input.h"

#include "toolkit/controls/application.h"
#include "toolkit/controls/dragging.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"
#include "toolkit/controls/screen.h"
#include "toolkit/controls/wincontrol.h"

namespace kv {

namespace {
TPoint gMousePos;
TControl* gMouseControl = nullptr;  // the control the mouse is over
TCursor gShownCursor = crDefault;

// The control under a point of container. The deepest window under the point
// is asked first, as the window system does: a window that lets the mouse
// through still has child windows that take it, while its graphic children
// are passed over with it. windowedOnly looks at windowed children only.
TControl* HitTest(TWinControl* container, TPoint point, TPoint screenPoint, bool windowedOnly = false) {
  for (int i = container->ControlCount() - 1; i >= 0; --i) {
    TControl* c = container->Controls(i);
    if (!c->Visible() || !c->Enabled() || !c->BoundsRect().Contains(point)) continue;
    auto* win = dynamic_cast<TWinControl*>(c);
    if (windowedOnly && !win) continue;
    const TPoint local = point - c->BoundsRect().TopLeft();
    if (win)
      if (TControl* inner = HitTest(win, local, screenPoint, true)) return inner;
    if (c->Perform(WM_NCHITTEST, 0, PointToLParam(screenPoint)) == HTTRANSPARENT) continue;
    if (win) {
      TControl* inner = HitTest(win, local, screenPoint);
      return inner ? inner : c;
    }
    return c;
  }
  return nullptr;
}

// Offers a dialog key to every control of the tree until one takes it.
bool DialogKey(TWinControl* container, TMessage& message) {
  for (int i = 0; i < container->ControlCount(); ++i) {
    TControl* c = container->Controls(i);
    if (!c->Visible() || !c->Enabled()) continue;
    c->WindowProc(message);
    if (message.Result) return true;
    if (auto* win = dynamic_cast<TWinControl*>(c); win && DialogKey(win, message)) return true;
  }
  return false;
}

bool IsButtonDown(uint32_t msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
}

// Controls that do not ask for double clicks get a second press instead.
uint32_t PlainPress(uint32_t msg) {
  switch (msg) {
    case WM_LBUTTONDBLCLK: return WM_LBUTTONDOWN;
    case WM_RBUTTONDBLCLK: return WM_RBUTTONDOWN;
    case WM_MBUTTONDBLCLK: return WM_MBUTTONDOWN;
    default: return msg;
  }
}

TCursor CursorOver(const TControl* control) {
  if (Screen().Cursor() != crDefault) return Screen().Cursor();
  for (const TControl* c = control; c; c = c->Parent())
    if (c->Cursor() != crDefault) return c->Cursor();
  return crDefault;
}

void SetMouseControl(TControl* control) {
  if (control == gMouseControl) return;
  TControl* old = gMouseControl;
  gMouseControl = control;
  if (old) old->Perform(CM_MOUSELEAVE);
  if (control && gMouseControl == control) control->Perform(CM_MOUSEENTER);
  Application().SetHint(control ? GetLongHint(control->Hint()) : std::string());
}
}  // namespace

TPoint LastMousePos() { return gMousePos; }

void SetShownCursor(TCursor cursor) {
  if (cursor == gShownCursor) return;
  gShownCursor = cursor;
  PlatformHost().CursorChanged(cursor);
}

void ControlDestroying(TControl* control) {
  if (gMouseControl == control) gMouseControl = nullptr;
  EndDragOf(control);
}

TControl* FindMouseTarget(TWinControl* top, TPoint point) {
  if (!top) return nullptr;
  TControl* target = HitTest(top, point, top->ClientToScreen(point));
  return target ? target : top;
}

TControl* MouseInput(TWinControl* top, uint32_t msg, TPoint point, uint32_t keys) {
  if (!top) return nullptr;
  TPoint screenPoint = top->ClientToScreen(point);
  gMousePos = screenPoint;
  if (DragSource()) {
    TControl* over = FindMouseTarget(top, point);
    if (msg == WM_MOUSEMOVE && DragMove(over, screenPoint)) return over;
    if (msg == WM_LBUTTONUP && DragFinish(over, screenPoint, true)) {
      SetCaptureControl(nullptr);
      return over;
    }
  }
  TControl* target = GetCaptureControl();
  if (!target) target = FindMouseTarget(top, point);
  if (!target) return nullptr;
  if (msg == WM_MOUSEMOVE) {
    SetMouseControl(target);
    SetShownCursor(CursorOver(target));
  }
  if (!target->ControlStyle().Contains(TControlStyleItem::csDoubleClicks)) msg = PlainPress(msg);
  if (IsButtonDown(msg) && DragSource() && !DragActive()) DragFinish(nullptr, screenPoint, false);
  target->Perform(msg, static_cast<intptr_t>(keys), PointToLParam(target->ScreenToClient(screenPoint)));
  return target;
}

TControl* KeyInput(TWinControl* top, uint32_t msg, uint16_t key, TShiftState shift) {
  if (!top) return nullptr;
  while (top->Parent()) top = top->Parent();
  auto* form = dynamic_cast<TCustomForm*>(top);
  TWinControl* target = form && form->ActiveControl() ? form->ActiveControl() : top;
  if (msg == WM_KEYDOWN && key == VK_TAB && form && !shift.Contains(TShiftStateItem::ssCtrl)) {
    intptr_t code = target->Perform(WM_GETDLGCODE);
    if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
      form->SelectNext(form->ActiveControl(), !shift.Contains(TShiftStateItem::ssShift), true);
      return form->ActiveControl();
    }
  }
  // Enter and Escape press the form's default and cancel buttons, unless the control wants them.
  if (msg == WM_KEYDOWN && (key == VK_RETURN || key == VK_ESCAPE) && form && shift.Bits() == 0 &&
      !(target->Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS)) {
    TMessage message{CM_DIALOGKEY, key, 0, 0};
    if (DialogKey(form, message)) return nullptr;
  }
  target->Perform(msg, key, static_cast<intptr_t>(shift.Bits()));
  return target;
}

}  // namespace kv
