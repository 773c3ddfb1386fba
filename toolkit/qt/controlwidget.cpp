/*
 * Connects a Qt widget to a windowed control of the toolkit. The constructor makes the widget
 * opaque and turns on mouse tracking. paintEvent gives the control a canvas on a QPainter and
 * sends WM_ERASEBKGND and then WM_PAINT, clipped to the rectangle Qt asks to repaint. Mouse
 * events, key events and tooltip requests go to DeliverMouse, DeliverKey and ShowHintAt, each
 * called inside Guarded.
 */
#include "toolkit/qt/controlwidget.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "toolkit/controls/input.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/qtconvert.h"
#include "toolkit/qt/qtguard.h"
#include "toolkit/qt/qthints.h"
#include "toolkit/qt/qtinput.h"
#include "toolkit/qt/qtpeer.h"

namespace kv {

TControlWidget::TControlWidget(TWinControl* control, QWidget* parent) : QWidget(parent), FControl(control) {
  // The control paints every pixel itself, through the backing store, so
  // moving controls do not flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Mouse tracking makes Qt send move events with no button held, so the control sees hovering as
  // well as drags.
  setMouseTracking(true);
  // With NoFocus, Qt gives this widget focus neither by click nor by Tab; a form's client
  // overrides this with StrongFocus in TFormPeer.
  setFocusPolicy(Qt::NoFocus);
}

// Undoes the two attributes set in the constructor, so Qt no longer assumes every pixel is painted
// and the parent shows through what the control leaves unpainted.
void TControlWidget::SetTransparent() {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAttribute(Qt::WA_NoSystemBackground, false);
  setAutoFillBackground(false);
}

bool TControlWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Tab and Backtab go to the toolkit, which moves the focus in tab order.
      auto* key = static_cast<QKeyEvent*>(event);
      // QWidget::event would use Tab and Backtab to move Qt's own focus before keyPressEvent saw
      // them; catching them here sends them on like any other key.
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        keyPressEvent(key);
        return true;
      }
      break;
    }
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      Guarded([&] { ShowHintAt(this, help->pos(), help->globalPos()); });
      // Returning true marks the tooltip event as handled, so Qt shows no tooltip of its own.
      return true;
    }
    default: break;
  }
  return QWidget::event(event);
}

void TControlWidget::paintEvent(QPaintEvent* event) {
  // PeerOf can give null, and painting then goes on without notifying a peer.
  if (TQtWindowPeer* peer = PeerOf(FControl)) peer->Painted();
  QPainter painter(this);
  Guarded([&] {
    TCanvas canvas;
    canvas.SetHandle(&painter);
    // The control's drawing is limited to the area Qt asked to repaint.
    canvas.IntersectClipRect(FromQRect(event->rect()));
    FControl->Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(&canvas));
    FControl->Perform(WM_PAINT, reinterpret_cast<intptr_t>(&canvas));
    canvas.SetHandle(nullptr);
  });
}

void TControlWidget::mousePressEvent(QMouseEvent* event) {
  Guarded([&] { DeliverMouse(this, event); });
}

void TControlWidget::mouseReleaseEvent(QMouseEvent* event) {
  Guarded([&] { DeliverMouse(this, event); });
}

void TControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  Guarded([&] { DeliverMouse(this, event); });
}

void TControlWidget::mouseMoveEvent(QMouseEvent* event) {
  Guarded([&] { DeliverMouse(this, event); });
}

void TControlWidget::keyPressEvent(QKeyEvent* event) {
  Guarded([&] { DeliverKey(this, event); });
}

void TControlWidget::keyReleaseEvent(QKeyEvent* event) {
  Guarded([&] { DeliverKey(this, event); });
}

}  // namespace kv
