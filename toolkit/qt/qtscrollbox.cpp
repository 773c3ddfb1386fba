/*
 * Gives a scrolling control two QScrollBars over its widget and keeps them in step with the
 * model's scroll bars in both directions. When the user moves a Qt bar, the model's position is
 * set. Geometry or invalidation changes queue one Sync, which copies visibility, range, page,
 * step, tracking, position and placement from the model. FSyncing stops the bars' own valueChanged
 * signals during Sync from going back to the model. RegisterScrollBoxPeer installs the factory for
 * TScrollingWinControl and its descendants.
 */
#include "toolkit/qt/qtscrollbox.h"

#include <algorithm>

#include <QMetaObject>
#include <QScrollBar>
#include <QWheelEvent>

#include "toolkit/controls/scrollingwincontrol.h"
#include "toolkit/qt/controlwidget.h"
#include "toolkit/qt/qtguard.h"
#include "toolkit/qt/qtpeer.h"

namespace kv {

namespace {
class TScrollBoxPeer;

// The box's widget also scrolls with the mouse wheel.
class TScrollBoxWidget : public TControlWidget {
public:
  using TControlWidget::TControlWidget;

protected:
  void wheelEvent(QWheelEvent* event) override {
    // The cast relies on TScrollBoxPeer creating this widget only for a TScrollingWinControl.
    auto* box = static_cast<TScrollingWinControl*>(Control());
    Guarded([&] {
      TControlScrollBar* bar = event->modifiers() & Qt::ShiftModifier ? box->HorzScrollBar() : box->VertScrollBar();
      // A wheel notch is 120; integer division drops smaller deltas, so such a turn scrolls
      // nothing. One notch up (+120) with Increment 8 moves the position back by 3*1*8 = 24.
      int steps = event->angleDelta().y() / 120;
      if (bar->IsScrollBarVisible() && steps) bar->SetPosition(bar->Position() - 3 * steps * bar->Increment());
    });
    // The event is accepted even when nothing scrolled, so the wheel never reaches the parent
    // widgets.
    event->accept();
  }
};

class TScrollBoxPeer : public TQtWindowPeer {
public:
  TScrollBoxPeer(TScrollingWinControl* box, QWidget* parent) : TQtWindowPeer(box, new TScrollBoxWidget(box, parent)) {
    // As children of the widget, the bars are deleted with it, and RestackSiblings sees them as
    // untagged widgets and keeps them above the child peers.
    FBars[0] = new QScrollBar(Qt::Horizontal, Widget());
    FBars[1] = new QScrollBar(Qt::Vertical, Widget());
    for (int i = 0; i < 2; ++i)
      QObject::connect(FBars[i], &QScrollBar::valueChanged, Widget(), [this, i](int value) {
        // Only changes made by the user reach the model; values set by Sync arrive while FSyncing
        // is true.
        if (!FSyncing) Guarded([&] { ModelBar(i)->SetPosition(value); });
      });
    SyncLater();
  }

  void BoundsChanged() override {
    TQtWindowPeer::BoundsChanged();
    SyncLater();
  }
  void Invalidate(const TRect& rect, bool erase) override {
    TQtWindowPeer::Invalidate(rect, erase);
    SyncLater();
  }

private:
  TScrollingWinControl* Box() const { return static_cast<TScrollingWinControl*>(Control()); }
  TControlScrollBar* ModelBar(int i) const { return i == 0 ? Box()->HorzScrollBar() : Box()->VertScrollBar(); }

  // Ranges follow the children, which move in bulk: one update after them.
  void SyncLater() {
    if (FSyncPosted) return;
    FSyncPosted = true;
    // Queued with the widget as context, so Qt drops the call if the widget is deleted before it
    // runs.
    QMetaObject::invokeMethod(Widget(), [this] {
      FSyncPosted = false;
      Sync();
    }, Qt::QueuedConnection);
  }

  void Sync() {
    FSyncing = true;
    TRect client = Box()->ClientRect();
    for (int i = 0; i < 2; ++i) {
      TControlScrollBar* model = ModelBar(i);
      QScrollBar* bar = FBars[i];
      bool shown = model->IsScrollBarVisible();
      bar->setVisible(shown);
      if (!shown) continue;
      // Clamping at 0 keeps the range valid when MaxPosition is negative.
      bar->setRange(0, std::max(0, model->MaxPosition()));
      // The page step is the visible client extent along the bar.
      bar->setPageStep(i == 0 ? client.Width() : client.Height());
      bar->setSingleStep(std::max(1, model->Increment()));
      bar->setTracking(model->Tracking());
      bar->setValue(model->Position());
      // Each bar sits just outside the client rectangle, in the strip the model keeps. For
      // example, with a client 300 wide and Bottom 200, the horizontal bar goes to
      // (0,200,300,ScrollBarSize).
      if (i == 0)
        bar->setGeometry(0, client.Bottom, client.Width(), ScrollBarSize);
      else
        bar->setGeometry(client.Right, 0, ScrollBarSize, client.Height());
      bar->raise();
    }
    FSyncing = false;
  }

  QScrollBar* FBars[2];
  bool FSyncing = false;
  bool FSyncPosted = false;
};
}  // namespace

void RegisterScrollBoxPeer() {
  RegisterPeerFactory(TScrollingWinControl::StaticClass(), [](TWinControl* control, QWidget* parent) {
    return std::make_unique<TScrollBoxPeer>(static_cast<TScrollingWinControl*>(control), parent);
  });
}

}  // namespace kv
