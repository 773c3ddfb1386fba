/*
 * Binds model windowed controls to Qt widgets. Each peer tags its widget with a pointer back to
 * itself in a dynamic property, and PeerOf walks up the widget parents to find that tag. A widget
 * that is not a TControlWidget gets an event filter that passes its mouse input and focus changes
 * to the model. Calls from the model push geometry, visibility, enabled state, stacking and
 * repaints into the widget. MakePeer picks a factory from a registry, searching from the control's
 * class up through its ancestors.
 */
#include "toolkit/qt/qtpeer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/core/typinfo.h"
#include "toolkit/graphics/qtconvert.h"
#include "toolkit/qt/controlwidget.h"
#include "toolkit/qt/qtguard.h"
#include "toolkit/qt/qtinput.h"

namespace kv {

namespace {
// Name of the dynamic property that holds a void* to the widget's peer; an unset (invalid) value
// means the widget has no peer of its own.
constexpr const char* PeerProperty = "kvPeer";

// Native widgets keep their own behaviour; the toolkit sees their mouse input
// too, and learns when they take the focus.
class TNativeFilter : public QObject {
public:
  TNativeFilter(TQtWindowPeer* peer, QWidget* widget) : QObject(widget), FPeer(peer) {}
  // Returns false in every case, so the native widget still handles each event after the toolkit
  // has seen it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        // The event goes to the peer's widget through DeliverMouse, inside Guarded like every
        // model call made from Qt.
        Guarded([&] { DeliverMouse(FPeer->Widget(), static_cast<QMouseEvent*>(event)); });
        break;
      case QEvent::FocusIn:
        Guarded([&] {
          TWinControl* control = FPeer->Control();
          // The form's focused control follows native focus; nothing happens for a control with no
          // parent form or for the form itself.
          if (TCustomForm* form = control->ParentForm(); form && form != control) form->SetFocusedControl(control);
        });
        break;
      default: break;
    }
    return false;
  }

private:
  TQtWindowPeer* FPeer;
};

// One registry entry; entries for the same class are tried newest first, because MakePeer scans in
// reverse.
struct TRegistration {
  TClass Class;
  TPeerFactory Factory;
};

// As a function-local static, the vector is built on first use, so it is ready even for
// registrations made from other static initializers.
std::vector<TRegistration>& Registry() {
  static std::vector<TRegistration> registry;
  return registry;
}
}  // namespace

TQtWindowPeer::TQtWindowPeer(TWinControl* control, QWidget* widget) : FControl(control), FWidget(widget) {
  // This is the tag PeerOf reads and DetachWidget clears.
  widget->setProperty(PeerProperty, QVariant::fromValue(static_cast<void*>(this)));
  // TControlWidget turns its own events into messages, so only other widgets get the filter; the
  // filter's parent is the widget, so Qt deletes it with the widget.
  if (!dynamic_cast<TControlWidget*>(widget)) widget->installEventFilter(new TNativeFilter(this, widget));
  widget->setEnabled(control->Enabled());
  // A control with no parent (a form) does not get its geometry set here.
  if (control->Parent()) widget->setGeometry(ToQRect(control->BoundsRect()));
}

TQtWindowPeer::~TQtWindowPeer() {
  // The tag is cleared before deletion, so PeerOf on this widget or its children cannot return the
  // dying peer while Qt tears the widget down.
  DetachWidget();
  // If Qt has already deleted the widget with its parent, the QPointer gives null and this delete
  // does nothing.
  delete FWidget.data();
}

void TQtWindowPeer::DetachWidget() {
  if (FWidget) FWidget->setProperty(PeerProperty, QVariant());
}

void TQtWindowPeer::BoundsChanged() {
  if (FWidget) FWidget->setGeometry(ToQRect(FControl->BoundsRect()));
}

void TQtWindowPeer::ShowingChanged(bool showing) {
  if (FWidget) FWidget->setVisible(showing);
}

void TQtWindowPeer::Invalidate(const TRect& rect, bool) {
  if (!FWidget) return;
  QRect r = ToQRect(rect);
  // FPending collects what is still invalid, so Update can repaint exactly that at once; Painted
  // empties it when a paint happens first.
  FPending += r;
  FWidget->update(r);
}

void TQtWindowPeer::Update() {
  // A hidden widget is not repainted, and its pending region is kept.
  if (FPending.isEmpty() || !FWidget || !FWidget->isVisible()) return;
  // FPending is emptied before the repaint, so a Painted call made during that paint finds nothing
  // left.
  QRegion pending = std::exchange(FPending, QRegion());
  FWidget->repaint(pending);
}

void TQtWindowPeer::ZOrderChanged() { RestackSiblings(); }

void TQtWindowPeer::RestackSiblings() {
  TWinControl* parent = FControl->Parent();
  if (!parent) return;
  // Raising each windowed child in Controls order leaves the last one on top. Non-windowed
  // controls give a null cast and are skipped.
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (TQtWindowPeer* peer = PeerOf(dynamic_cast<TWinControl*>(parent->Controls(i))); peer && peer->Widget())
      peer->Widget()->raise();
  // Widgets of the parent's own (scroll bars) stay above the children.
  if (TQtWindowPeer* parentPeer = PeerOf(parent); parentPeer && parentPeer->ClientWidget())
    for (QObject* child : parentPeer->ClientWidget()->children())
      if (auto* w = qobject_cast<QWidget*>(child); w && !w->property(PeerProperty).isValid()) w->raise();
}

void TQtWindowPeer::SetFocus() {
  if (FWidget) FWidget->setFocus(Qt::OtherFocusReason);
}

void TQtWindowPeer::EnabledChanged() {
  if (FWidget) FWidget->setEnabled(FControl->Enabled());
}

// The first tagged widget found while walking up wins, so an inner widget of a native peer maps to
// that peer; a null widget gives nullptr.
TQtWindowPeer* PeerOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    QVariant value = w->property(PeerProperty);
    if (value.isValid()) return static_cast<TQtWindowPeer*>(value.value<void*>());
  }
  return nullptr;
}

TQtWindowPeer* PeerOf(const TWinControl* control) {
  // The dynamic_cast yields nullptr for a peer that is not a TQtWindowPeer.
  return control ? dynamic_cast<TQtWindowPeer*>(control->Peer()) : nullptr;
}

void RegisterPeerFactory(TClass controlClass, TPeerFactory factory) {
  Registry().push_back({controlClass, std::move(factory)});
}

std::unique_ptr<TQtWindowPeer> MakePeer(TWinControl* control, QWidget* parent) {
  const auto& registry = Registry();
  // The control's own class is tried first, then each ancestor; within one class the newest
  // factory comes first, and a factory that returns nullptr passes to the next. For example, with
  // two factories for an ancestor B, a control of class C derived from B tries the second, then
  // the first, then the default.
  for (TClass c = control->ClassType(); c; c = c->Parent)
    for (auto it = registry.rbegin(); it != registry.rend(); ++it)
      if (it->Class == c)
        if (auto peer = it->Factory(control, parent)) return peer;
  // If no factory gives a peer, the control gets a plain TControlWidget.
  return std::make_unique<TQtWindowPeer>(control, new TControlWidget(control, parent));
}

}  // namespace kv
