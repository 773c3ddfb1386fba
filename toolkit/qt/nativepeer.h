#pragma once
// TNativePeer: the peer of a standard control over a native Qt widget. The
// widget draws the control and interprets the user's input itself; what the
// user does comes back to the model through the control's own methods (which
// raise its events), and the model's state goes to the widget in Sync, which
// runs whenever the control invalidates itself or changes its text (every
// change of a standard control does one of them).
#include <utility>

#include "toolkit/controls/nativepeer.h"
#include "toolkit/qt/qtguard.h"
#include "toolkit/qt/qtpeer.h"

namespace kv {

class TNativePeer : public TQtWindowPeer, public TNativeWidgetPeer {
public:
  TNativePeer(TWinControl* control, QWidget* widget);

  void Invalidate(const TRect&, bool) override { SyncNow(); }
  void Update() override {}
  void TextChanged() override { SyncNow(); }
  void EnabledChanged() override;

  // Brings the widget up to the model, with its signals quiet.
  void SyncNow();

protected:
  virtual void Sync() = 0;
  // Runs what the user did on the model; nothing while the widget is being
  // synced, since its signals are then not the user's. Afterwards the widget
  // shows the model's state again (a refused change is undone so).
  template <typename F>
  void FromUser(F&& action) {
    if (FSyncing) return;
    Guarded(std::forward<F>(action));
    SyncNow();
  }
  // Sends the widget's keys to the control first (OnKeyDown, OnKeyPress, Tab
  // and the dialog keys); a key the control swallows does not reach the widget.
  void ForwardKeys(QWidget* widget);
  // Sends the mouse input of a scroll area's viewport to the toolkit too, as
  // the widget's own input is (hooks, automatic dragging, popup menus).
  // eatRightPress: the widget does not see right button presses.
  void ForwardMouse(QWidget* viewport, const std::function<bool()>& eatRightPress = nullptr);

private:
  bool FSyncing = false;
};

}  // namespace kv
