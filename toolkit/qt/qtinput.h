#pragma once
// Qt's input events as the platform's messages: mouse events become
// WM_xBUTTONDOWN/UP/DBLCLK and WM_MOUSEMOVE with MK_ key flags and client
// coordinates, key events WM_KEYDOWN/WM_CHAR/WM_KEYUP with virtual-key codes.
// Everything goes in through the toolkit's input entry points, which hit-test
// with WM_NCHITTEST, honour the capture and deliver through WindowProc.
#include <cstdint>

#include <qnamespace.h>

#include "toolkit/controls/controltypes.h"

class QWidget;
class QMouseEvent;
class QKeyEvent;

namespace kv {

class TWinControl;

uint32_t MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers);
// The virtual-key code of a Qt key (0 for keys without one).
uint16_t VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// The mouse message of an event (0 for buttons the platform has no message for).
uint32_t MouseMessage(const QMouseEvent* event);

// The top-level control (a form) whose window holds widget, and the widget
// whose coordinates are that control's client coordinates.
TWinControl* TopControlOf(const QWidget* widget);
QWidget* TopClientWidget(const QWidget* widget);

// Sends a mouse event that reached widget to the toolkit.
void DeliverMouse(QWidget* widget, QMouseEvent* event);
// Sends a key event that reached widget to the focused control of its form.
void DeliverKey(QWidget* widget, QKeyEvent* event);

// The client widget of the window the mouse was last seen over.
QWidget* MouseWindow();

}  // namespace kv
