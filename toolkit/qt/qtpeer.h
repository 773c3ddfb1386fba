#pragma once
// Window peers over Qt widgets. The model stays authoritative: a peer moves,
// shows, enables and repaints its widget when the control tells it to, and
// hands what the user does back to the control as the platform's messages.
//
// Extension point for native peers. By default a windowed control gets a
// TControlWidget: a plain QWidget that paints by sending WM_PAINT and turns
// mouse and key events into messages. A control class that wants a native Qt
// widget instead registers a factory once (say, at program start):
//
//   RegisterPeerFactory(TButton::StaticClass(), [](TWinControl* c, QWidget* parent) {
//     auto* button = new QPushButton(parent);
//     auto peer = std::make_unique<TQtWindowPeer>(c, button);
//     QObject::connect(button, &QPushButton::clicked, [c] { Guarded([c] { c->Click(); }); });
//     return peer;
//   });
//
// The factory creates the widget as a child of `parent` (nullptr for a form)
// and returns a peer that owns it; TQtWindowPeer already follows the model's
// geometry, visibility, enabled state and focus, and forwards the widget's
// mouse events to WindowProc as well (so hooks and automatic dragging see
// them) while the widget keeps its own behaviour. Override TextChanged (and
// the other TWindowPeer calls) to carry more of the model into the widget;
// connect the widget's signals to the model inside Guarded, so that an
// exception goes to Application.HandleException. A factory applies to the
// class and its descendants, the nearest registration winning; returning
// nullptr leaves a control to the next ancestor's factory or the default
// (data-aware controls on report bands keep the toolkit's own painting so).
#include <functional>
#include <memory>

#include <QPointer>
#include <QRegion>
#include <QWidget>

#include "toolkit/controls/host.h"
#include "toolkit/core/object.h"

namespace kv {

class TWinControl;

class TQtWindowPeer : public TWindowPeer {
public:
  // Takes ownership of widget, which belongs to control from now on.
  TQtWindowPeer(TWinControl* control, QWidget* widget);
  ~TQtWindowPeer() override;

  TWinControl* Control() const { return FControl; }
  QWidget* Widget() const { return FWidget.data(); }
  // Where the peers of child controls live; the widget itself by default.
  virtual QWidget* ClientWidget() const { return FWidget.data(); }

  void BoundsChanged() override;
  void ShowingChanged(bool showing) override;
  void Invalidate(const TRect& rect, bool erase) override;
  void Update() override;
  void ZOrderChanged() override;
  void TextChanged() override {}
  void SetFocus() override;
  void EnabledChanged() override;

  // A paint of the widget is under way: what Update still has to repaint is done.
  void Painted() { FPending = QRegion(); }
  // The widget no longer leads to this peer (it is being taken down).
  void DetachWidget();

protected:
  // Stacks the peers of the parent's windowed children in the model's z-order.
  void RestackSiblings();

private:
  TWinControl* FControl;
  QPointer<QWidget> FWidget;  // Qt may delete it with a parent that goes first
  QRegion FPending;  // invalidated since the last paint
};

// The peer of the control that owns widget (or its nearest ancestor peer widget).
TQtWindowPeer* PeerOf(const QWidget* widget);
// The peer of a control, if it has one made by this host.
TQtWindowPeer* PeerOf(const TWinControl* control);

using TPeerFactory = std::function<std::unique_ptr<TQtWindowPeer>(TWinControl* control, QWidget* parent)>;
void RegisterPeerFactory(TClass controlClass, TPeerFactory factory);
// The peer for a control: the nearest registered factory that gives one, else a TControlWidget.
std::unique_ptr<TQtWindowPeer> MakePeer(TWinControl* control, QWidget* parent);

}  // namespace kv
