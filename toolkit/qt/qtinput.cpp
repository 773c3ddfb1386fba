/*
 * Converts Qt mouse and key events into the toolkit's message numbers, key flags, shift states and
 * virtual-key codes, and hands them to the top-level form's input entry points. DeliverMouse and
 * DeliverKey resolve the widget to its form through the peer. DeliverMouse also maps coordinates
 * into the form's client widget and records that widget as the mouse window, which cursor setting
 * and point mapping read later.
 */
#include "toolkit/qt/qtinput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "toolkit/controls/input.h"
#include "toolkit/controls/messages.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/qt/qtmapping.h"
#include "toolkit/qt/qtpeer.h"

namespace kv {

namespace {
// A QPointer, so MouseWindow returns null once that client widget is destroyed.
QPointer<QWidget> gMouseWindow;

struct TKeyCode {
  int QtKey;
  uint16_t VK;
};

// Keys whose codes differ between Qt and the platform. Letters and digits share theirs.
constexpr TKeyCode KeyCodes[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},  {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},    {Qt::Key_Shift, 0x10},    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},       {Qt::Key_Pause, 0x13},    {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},      {Qt::Key_Print, 0x2C},    {Qt::Key_Insert, 0x2D},   {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},      {Qt::Key_Menu, 0x5D},     {Qt::Key_NumLock, 0x90},  {Qt::Key_ScrollLock, 0x91},
    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Equal, 0xBB},    {Qt::Key_Comma, 0xBC},    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Period, 0xBE},    {Qt::Key_Slash, 0xBF},    {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC}, {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};

// The number pad's own codes.
constexpr TKeyCode KeypadCodes[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Slash, 0x6F},
};
}  // namespace

// Alt has no MK_ flag and is dropped; buttons other than left, right and middle are ignored.
uint32_t MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  uint32_t keys = 0;
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
  TShiftState shift;
  if (modifiers & Qt::ShiftModifier) shift.Include(TShiftStateItem::ssShift);
  if (modifiers & Qt::ControlModifier) shift.Include(TShiftStateItem::ssCtrl);
  if (modifiers & Qt::AltModifier) shift.Include(TShiftStateItem::ssAlt);
  return shift;
}

// For example, Key_5 with KeypadModifier gives 0x60 + 5 = 0x65, and Key_Minus gives 0x6D on the
// pad but 0xBD from KeyCodes off it. Pad keys not in KeypadCodes, such as Enter, fall through to
// the ordinary mapping.
uint16_t VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<uint16_t>(0x60 + qtKey - Qt::Key_0);
    for (const TKeyCode& code : KeypadCodes)
      if (code.QtKey == qtKey) return code.VK;
  }
  // Qt's codes for digits and capital letters equal their character codes, so they pass through
  // unchanged.
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
    return static_cast<uint16_t>(qtKey);
  // For example, Key_F3 is two past Key_F1, so it gives 0x72.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<uint16_t>(0x70 + qtKey - Qt::Key_F1);
  // A linear search in which the first matching entry wins; keys that match no rule give 0.
  for (const TKeyCode& code : KeyCodes)
    if (code.QtKey == qtKey) return code.VK;
  return 0;
}

// This reverses VirtualKey without the number pad, so pad codes give 0. Where two Qt keys share a
// code the first entry wins, so 0x09 gives Key_Tab and 0x0D gives Key_Return.
int QtKey(uint16_t virtualKey) {
  if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) return virtualKey;
  // For example, 0x72 gives Key_F1 + 2, which is Key_F3.
  if (virtualKey >= 0x70 && virtualKey < 0x70 + 24) return Qt::Key_F1 + (virtualKey - 0x70);
  for (const TKeyCode& code : KeyCodes)
    if (code.VK == virtualKey) return code.QtKey;
  return 0;
}

uint32_t MouseMessage(const QMouseEvent* event) {
  // Moves need no button; press, release and double click are told apart by the button that
  // changed, and events of any other button give 0.
  if (event->type() == QEvent::MouseMove) return WM_MOUSEMOVE;
  int column;
  switch (event->button()) {
    case Qt::LeftButton: column = 0; break;
    case Qt::RightButton: column = 1; break;
    case Qt::MiddleButton: column = 2; break;
    default: return 0;
  }
  // Down, up and double click of the left, right and middle buttons.
  static constexpr uint32_t messages[3][3] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
                                              {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
                                              {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}};
  switch (event->type()) {
    case QEvent::MouseButtonPress: return messages[column][0];
    case QEvent::MouseButtonRelease: return messages[column][1];
    case QEvent::MouseButtonDblClick: return messages[column][2];
    default: return 0;
  }
}

// Climbs the model's parent chain from the widget's peer; a widget without a peer gives null.
TWinControl* TopControlOf(const QWidget* widget) {
  TQtWindowPeer* peer = PeerOf(widget);
  if (!peer) return nullptr;
  TWinControl* top = peer->Control();
  while (top->Parent()) top = top->Parent();
  return top;
}

QWidget* TopClientWidget(const QWidget* widget) {
  TQtWindowPeer* peer = PeerOf(TopControlOf(widget));
  return peer ? peer->ClientWidget() : nullptr;
}

// The position is taken from the global point, so a click on a nested widget lands in the form's
// client coordinates; MouseInput then hit-tests from the form down.
void DeliverMouse(QWidget* widget, QMouseEvent* event) {
  uint32_t msg = MouseMessage(event);
  TWinControl* top = TopControlOf(widget);
  QWidget* client = TopClientWidget(widget);
  if (!msg || !top || !client) return;
  // Recorded before delivery, for every message including moves.
  gMouseWindow = client;
  QPoint p = client->mapFromGlobal(event->globalPosition().toPoint());
  MouseInput(top, msg, {p.x(), p.y()}, MouseKeys(event->buttons(), event->modifiers()));
}

void DeliverKey(QWidget* widget, QKeyEvent* event) {
  TWinControl* top = TopControlOf(widget);
  if (!top) return;
  TShiftState shift = ShiftOf(event->modifiers());
  uint16_t vk = VirtualKey(event->key(), event->modifiers());
  // A release sends only WM_KEYUP, and sends nothing for keys without a virtual-key code.
  if (event->type() == QEvent::KeyRelease) {
    if (vk) KeyInput(top, WM_KEYUP, vk, shift);
    return;
  }
  // A key without a code still sends its characters.
  if (vk) KeyInput(top, WM_KEYDOWN, vk, shift);
  // Characters travel as single bytes: those of Latin-1. The Delete key types none.
  if (event->key() == Qt::Key_Delete) return;
  // Each character of the event's text is sent on its own; those at 256 and above are dropped, so
  // a composed text may arrive only in part.
  for (QChar ch : event->text())
    if (ch.unicode() < 256) KeyInput(top, WM_CHAR, ch.unicode(), shift);
}

QWidget* MouseWindow() { return gMouseWindow; }

}  // namespace kv
