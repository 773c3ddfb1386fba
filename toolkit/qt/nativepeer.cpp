#include "toolkit/qt/nativepeer.h"

#include <functional>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWidget>

#include "toolkit/controls/form.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/graphics/font.h"
#include "toolkit/qt/qtinput.h"

namespace kv {

namespace {

// Keys of a native widget go to the control first.
class TKeyForwarder : public QObject {
public:
  TKeyForwarder(TWinControl* control, QObject* parent) : QObject(parent), FControl(control) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    bool swallowed = false;
    Guarded([&] { swallowed = Send(static_cast<QKeyEvent*>(event)); });
    if (swallowed) {
      event->accept();
      return true;
    }
    // The toolkit has seen the key, the form's buttons included. The widget
    // still does its own part (a spin box takes its typed value on Enter), but
    // a key it ignores must not come up to the form a second time.
    watched->event(event);
    event->accept();  // Qt passes on an ignored key even when a filter took it
    return true;
  }

private:
  // True when the control took the key for itself.
  bool Send(QKeyEvent* event) {
    TShiftState shift = ShiftOf(event->modifiers());
    uint16_t vk = VirtualKey(event->key(), event->modifiers());
    auto perform = [&](uint32_t msg, uint16_t key) {
      TMessage message{msg, key, static_cast<intptr_t>(shift.Bits()), 0};
      FControl->WindowProc(message);
      return message.WParam == 0;
    };
    if (event->type() == QEvent::KeyRelease) return vk && perform(WM_KEYUP, vk);
    intptr_t code = FControl->Perform(WM_GETDLGCODE);
    if (vk == VK_TAB && !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
      KeyInput(FControl, WM_KEYDOWN, VK_TAB, shift);  // the toolkit's tab order
      return true;
    }
    // Enter and Escape through the toolkit's entry: the control's OnKeyDown,
    // or the form's default or cancel button (then nothing comes back).
    if ((vk == VK_RETURN || vk == VK_ESCAPE) && !(code & DLGC_WANTALLKEYS))
      return KeyInput(FControl, WM_KEYDOWN, vk, shift) == nullptr;
    if (vk && perform(WM_KEYDOWN, vk)) return true;
    for (QChar ch : event->text())
      if (ch.unicode() >= 0x20 && ch.unicode() < 256 && perform(WM_CHAR, ch.unicode())) return true;
    return false;
  }

  TWinControl* FControl;
};

class TMouseForwarder : public QObject {
public:
  TMouseForwarder(QWidget* viewport, std::function<bool()> eatRightPress)
      : QObject(viewport), FViewport(viewport), FEatRightPress(std::move(eatRightPress)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        Guarded([&] { DeliverMouse(FViewport, mouse); });
        return mouse->button() == Qt::RightButton && event->type() != QEvent::MouseButtonRelease && FEatRightPress &&
               FEatRightPress();
      }
      default: return false;
    }
  }

private:
  QWidget* FViewport;
  std::function<bool()> FEatRightPress;
};

}  // namespace

TNativePeer::TNativePeer(TWinControl* control, QWidget* widget) : TQtWindowPeer(control, widget) {}

void TNativePeer::EnabledChanged() {
  TQtWindowPeer::EnabledChanged();
  SyncNow();
}

void TNativePeer::SyncNow() {
  if (FSyncing || !Widget()) return;
  FSyncing = true;
  QSignalBlocker blocker(Widget());
  Guarded([&] {
    // The native widget takes the control's font, as the painted labels beside it do.
    if (const QFont& font = Control()->Font()->Handle(); Widget()->font() != font) Widget()->setFont(font);
    Sync();
  });
  FSyncing = false;
}

void TNativePeer::ForwardKeys(QWidget* widget) { widget->installEventFilter(new TKeyForwarder(Control(), widget)); }

void TNativePeer::ForwardMouse(QWidget* viewport, const std::function<bool()>& eatRightPress) {
  viewport->installEventFilter(new TMouseForwarder(viewport, eatRightPress));
}

}  // namespace kv
