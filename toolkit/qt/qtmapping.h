#pragma once
// What the toolkit's numbers and coordinates are in Qt: cursor shapes,
// shortcuts, and the model's screen points as Qt's global points.
#include <QCursor>
#include <QKeySequence>
#include <QPoint>

#include "toolkit/controls/controltypes.h"
#include "toolkit/controls/geometry.h"
#include "toolkit/controls/menus.h"

namespace kv {

class TControl;
class TCustomForm;

Qt::CursorShape CursorShape(TCursor cursor);
QKeySequence ToQKeySequence(TShortCut shortCut);
// The Qt key of a virtual-key code (0 for codes without one).
int QtKey(uint16_t virtualKey);

// The model places forms by their own Left and Top; the window system adds
// frames and menu bars. A screen point of the model, taken through the form
// of control (or of the window the mouse was last over), as Qt's global point.
QPoint ModelToGlobal(const TControl* control, const TPoint& screenPoint);

// Brings a form's window to the front and activates it.
void ActivateWindowOf(TCustomForm* form);

}  // namespace kv
