#pragma once
// Where mouse and key input enter the toolkit. A host (a test, a Qt peer)
// calls these with a point in the top-level control's client coordinates.
#include <cstdint>

#include "toolkit/controls/controltypes.h"
#include "toolkit/controls/geometry.h"

namespace kv {

class TControl;
class TWinControl;

// The control a mouse message at point goes to: asks WM_NCHITTEST from the
// top-most visible, enabled child down; a transparent answer passes the point
// on to what lies below. The top-level control itself when nothing answers.
TControl* FindMouseTarget(TWinControl* top, TPoint point);

// Sends a mouse message (WM_MOUSEMOVE, WM_xBUTTONDOWN/UP/DBLCLK) at point:
// to the capturing control if there is one, else to the control under the
// point, with the point in that control's client coordinates. Keys are the
// MK_ flags. Returns the control that received it, or nullptr.
TControl* MouseInput(TWinControl* top, uint32_t msg, TPoint point, uint32_t keys = 0);

// Sends a key message (WM_KEYDOWN, WM_KEYUP, WM_CHAR) to the focused control
// of the form at the top of `top` (or to it). A Tab that the control does not
// want moves the focus to the next control in tab order; Enter and Escape
// are first offered to the form's controls as CM_DIALOGKEY (nullptr is
// returned when one took it).
TControl* KeyInput(TWinControl* top, uint32_t msg, uint16_t key, TShiftState shift = {});

// The last mouse position, in screen coordinates.
TPoint LastMousePos();
// Shows a cursor through the host when it differs from the one shown.
void SetShownCursor(TCursor cursor);
// Forgets a control that goes away.
void ControlDestroying(TControl* control);

}  // namespace kv
