/*
 * Gives each form a Qt window that holds its client widget and keeps the two in step in both
 * directions. The window is either a top-level window or a QMdiSubWindow in the MDI frame's area.
 * Changes in the model (bounds, visibility, caption, window state, menu) are written to the
 * window. The user's moves, resizes, state changes, activation and close requests come back
 * through TWindowFilter, which is installed on both the window and the client. FSyncing, set by
 * TSyncScope for one push in either direction, makes each direction ignore the echo of the other.
 * An MDI frame form also has a QMdiArea over its client, sized to the space its aligned controls
 * leave free.
 */
#include "toolkit/qt/qtform.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>

#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/screen.h"
#include "toolkit/qt/controlwidget.h"
#include "toolkit/qt/qtguard.h"
#include "toolkit/qt/qtmenus.h"

namespace kv {

namespace {
// What the user does to the window and its client area, for the peer.
class TWindowFilter : public QObject {
public:
  TWindowFilter(TFormPeer* peer, QObject* parent) : QObject(parent), FPeer(peer) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter receives events from both the outer window and the client widget, and each case
    // below picks which of the two it acts on.
    bool onWindow = watched == FPeer->Window();
    switch (event->type()) {
      case QEvent::Close:
        if (!onWindow) break;
        // The form decides: OnCloseQuery, OnClose, hide or free.
        event->ignore();
        Guarded([this] { FPeer->Form()->Close(); });
        return true;
      case QEvent::Move:
        if (onWindow) Guarded([this] { FPeer->WindowGeometryChanged(); });
        break;
      case QEvent::Resize:
        // Resize is taken from the client, whose size is the form's Width and Height; the window's
        // own size also includes a menu bar or sub-window frame.
        if (!onWindow) Guarded([this] { FPeer->WindowGeometryChanged(); });
        break;
      case QEvent::WindowStateChange:
        if (onWindow) Guarded([this] { FPeer->WindowStateChangedByUser(); });
        break;
      case QEvent::ActivationChange:
        // isWindow is false for a sub-window, whose activation comes through the MDI area's
        // subWindowActivated instead.
        if (onWindow && FPeer->Window()->isActiveWindow() && FPeer->Window()->isWindow())
          Guarded([this] { FPeer->Activated(); });
        break;
      default: break;
    }
    // Apart from Close, every event goes on to Qt after the peer has seen it.
    return false;
  }

private:
  TFormPeer* FPeer;
};

Qt::WindowFlags FlagsOf(const TCustomForm* form) {
  Qt::WindowFlags flags = Qt::Window;
  switch (form->BorderStyle()) {
    case TFormBorderStyle::bsNone: flags |= Qt::FramelessWindowHint; break;
    // Dialog and tool borders replace Qt::Window instead of adding to it, because each is a window
    // type of its own.
    case TFormBorderStyle::bsDialog: flags = Qt::Dialog; break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin: flags = Qt::Tool; break;
    default: break;
  }
  // Tool windows that stay above the main window.
  if (form->FormStyle() == TFormStyle::fsStayOnTop) flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
  return flags;
}

QWidget* MainWindow() {
  TCustomForm* main = Application().MainForm();
  TFormPeer* peer = main ? FormPeerOf(main) : nullptr;
  // Null when there is no main form or it has no form peer.
  return peer ? peer->Window() : nullptr;
}

// The sub-window's frame and title bar around the client.
QSize SubWindowExtras(QMdiSubWindow* sub) {
  int frame = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
  int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
  // The size added around the client: a frame width on each side, plus the title bar height and
  // one more frame width.
  return {2 * frame, title + frame};
}

// The peer whose client widget this is (not an ancestor's, as PeerOf would find).
TFormPeer* FormPeerOfClient(QWidget* client) {
  auto* peer = dynamic_cast<TFormPeer*>(PeerOf(client));
  return peer && peer->ClientWidget() == client ? peer : nullptr;
}

// Sets the flag for its own lifetime and clears it on exit, to false rather than to its earlier
// value, even when an exception leaves the scope.
struct TSyncScope {
  bool& Flag;
  explicit TSyncScope(bool& flag) : Flag(flag) { Flag = true; }
  ~TSyncScope() { Flag = false; }
};
}  // namespace

TFormPeer::TFormPeer(TCustomForm* form, TControlWidget* client) : TQtWindowPeer(form, client) {
  // The client takes focus by click and by Tab, unlike the NoFocus that TControlWidget sets.
  client->setFocusPolicy(Qt::StrongFocus);
  if (form->FormStyle() == TFormStyle::fsMDIChild) {
    // With no MDI frame available, an MDI child falls back to an ordinary top-level window below.
    if (QMdiArea* area = MdiAreaFor(form)) {
      FSubWindow = new QMdiSubWindow;
      FSubWindow->setWidget(client);
      area->addSubWindow(FSubWindow);
      FWindow = FSubWindow;
    }
  }
  if (!FWindow) {
    Qt::WindowFlags flags = FlagsOf(form);
    // A stay-on-top form is owned by the main window so it stays above it; with no main window, it
    // gets the system-wide stay-on-top hint instead.
    QWidget* owner = form->FormStyle() == TFormStyle::fsStayOnTop ? MainWindow() : nullptr;
    if (form->FormStyle() == TFormStyle::fsStayOnTop && !owner) flags |= Qt::WindowStaysOnTopHint;
    FWindow = new QWidget(owner, flags);
    // A zero-margin layout fills the window with the client; MenuChanged later puts the menu bar
    // into this layout.
    auto* layout = new QVBoxLayout(FWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client);
  }
  if (form->FormStyle() == TFormStyle::fsMDIForm) {
    // The area is a child of the client widget and is placed by LayoutMdiArea once the bounds are
    // applied.
    FMdiArea = new QMdiArea(client);
    QObject::connect(FMdiArea, &QMdiArea::subWindowActivated, FMdiArea, [](QMdiSubWindow* sub) {
      if (!sub) return;
      Guarded([sub] {
        // Only a visible child form becomes the active form.
        if (TFormPeer* peer = FormPeerOfClient(sub->widget()); peer && peer->Form()->Visible())
          Screen().SetActiveForm(peer->Form());
      });
    });
  }
  FFilter = new TWindowFilter(this, FWindow);
  FWindow->installEventFilter(FFilter);
  client->installEventFilter(FFilter);
  // Caption and size are pushed once now, while the window is still hidden.
  TextChanged();
  BoundsChanged();
}

TFormPeer::~TFormPeer() {
  // The form is being taken down: what Qt does to the windows from now on is not the user's.
  delete FFilter;
  FSyncing = true;
  DetachWidget();
  if (FSubWindow && FSubWindow->mdiArea()) FSubWindow->mdiArea()->removeSubWindow(FSubWindow);
  delete FWindow.data();  // the client with it
}

TCustomForm* TFormPeer::Form() const { return static_cast<TCustomForm*>(Control()); }

void TFormPeer::BoundsChanged() {
  if (FSyncing || !FWindow) return;
  // The flag stays set for the whole push, so the Resize and Move events Qt raises do not write
  // the window's geometry back to the form partway through.
  TSyncScope sync(FSyncing);
  TCustomForm* form = Form();
  QSize client(form->Width(), form->Height());
  if (FSubWindow) {
    // A sub-window grows by its frame and title bar, so the client inside keeps the form's size.
    // Example: a 400 by 300 form with frame 4 and title 22 gives a sub-window of 408 by 326.
    FSubWindow->resize(client + SubWindowExtras(FSubWindow));
  } else {
    // The menu bar sits above the client in the layout, so the window is taller by its height.
    QSize size(client.width(), client.height() + (FMenuBar ? FMenuBar->sizeHint().height() : 0));
    // Dialogs get a fixed size, so the user cannot resize them.
    if (form->BorderStyle() == TFormBorderStyle::bsDialog)
      FWindow->setFixedSize(size);
    else
      FWindow->resize(size);
    Widget()->resize(client);
  }
  // Before the form is first shown, a form positioned poDefault or poDefaultPosOnly is not moved,
  // which leaves its placement to the window system; once FPlaced is set, Left and Top are always
  // applied.
  bool placedByWindowSystem = !FPlaced && (form->Position() == TPosition::poDefault ||
                                           form->Position() == TPosition::poDefaultPosOnly);
  if (!placedByWindowSystem) FWindow->move(form->Left(), form->Top());
  if (FMdiArea) LayoutMdiArea();
}

void TFormPeer::ShowingChanged(bool showing) {
  if (!FWindow) return;
  if (!showing) {
    FWindow->hide();
    return;
  }
  TCustomForm* form = Form();
  // Modality applies only to top-level windows, and Qt reads it when the window is shown, so it is
  // set before show().
  if (!FSubWindow) FWindow->setWindowModality(form->Modal() ? Qt::ApplicationModal : Qt::NonModal);
  // Menu, caption, bounds and state are all pushed before show(), so the window first appears as
  // the model describes it.
  MenuChanged();
  TextChanged();
  BoundsChanged();
  WindowStateChanged();
  FWindow->show();
  // From now on, BoundsChanged moves the window to the form's Left and Top, even for
  // default-positioned forms.
  FPlaced = true;
  if (FSubWindow && FSubWindow->mdiArea()) FSubWindow->mdiArea()->setActiveSubWindow(FSubWindow);
  if (!FSubWindow) {
    FWindow->raise();
    FWindow->activateWindow();
  }
}

void TFormPeer::TextChanged() {
  if (FWindow) FWindow->setWindowTitle(QString::fromStdString(Form()->Caption()));
}

void TFormPeer::WindowStateChanged() {
  if (!FWindow || FSyncing) return;
  {
    TSyncScope sync(FSyncing);
    // Other state bits, such as full screen, are kept; only minimized and maximized follow the
    // model.
    Qt::WindowStates state = FWindow->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (Form()->WindowState()) {
      case TWindowState::wsMinimized: state |= Qt::WindowMinimized; break;
      case TWindowState::wsMaximized: state |= Qt::WindowMaximized; break;
      default: break;
    }
    FWindow->setWindowState(state);
  }
  // Maximising or restoring gave the window another size: the model follows.
  WindowGeometryChanged();
}

void TFormPeer::WindowStateChangedByUser() {
  if (FSyncing) return;
  TSyncScope sync(FSyncing);
  Qt::WindowStates state = FWindow->windowState();
  // Minimized is tested first, because a window minimized from the maximized state has both bits
  // set.
  Form()->SetWindowState(state & Qt::WindowMinimized   ? TWindowState::wsMinimized
                         : state & Qt::WindowMaximized ? TWindowState::wsMaximized
                                                       : TWindowState::wsNormal);
}

void TFormPeer::MenuChanged() {
  // An MDI child has no menu bar of its own; when the form loses its menu, an existing bar is
  // deleted.
  if (FSubWindow || !FWindow) return;
  TCustomForm* form = Form();
  if (!form->Menu()) {
    delete FMenuBar;
    FMenuBar = nullptr;
    return;
  }
  if (!FMenuBar) {
    FMenuBar = new QMenuBar(FWindow);
    // The constructor gave a QVBoxLayout to every window that is not a sub-window, and sub-windows
    // returned above, so the cast holds.
    static_cast<QVBoxLayout*>(FWindow->layout())->setMenuBar(FMenuBar);
  }
  FillMenuBar(FMenuBar, form);
}

void TFormPeer::LayoutMdiArea() {
  // The area takes what the aligned controls leave, as the client of an MDI frame does.
  TCustomForm* form = Form();
  TRect rect = form->ClientRect();
  // Example: a client from 0,0 to 800,600 with a 30-pixel-high top toolbar and a 20-pixel-high
  // bottom status bar leaves the area from 0,30 to 800,580.
  for (int i = 0; i < form->ControlCount(); ++i) {
    TControl* c = form->Controls(i);
    if (!c->Visible()) continue;
    TRect b = c->BoundsRect();
    switch (c->Align()) {
      case TAlign::alTop: rect.Top = std::max(rect.Top, b.Bottom); break;
      case TAlign::alBottom: rect.Bottom = std::min(rect.Bottom, b.Top); break;
      case TAlign::alLeft: rect.Left = std::max(rect.Left, b.Right); break;
      case TAlign::alRight: rect.Right = std::min(rect.Right, b.Left); break;
      default: break;
    }
  }
  // Width and height are clamped at zero when aligned controls overlap past each other.
  FMdiArea->setGeometry(rect.Left, rect.Top, std::max(0, rect.Width()), std::max(0, rect.Height()));
  // The area is lowered below its sibling widgets in the client.
  FMdiArea->lower();
}

void TFormPeer::WindowGeometryChanged() {
  // Nothing happens while the window is hidden, so geometry Qt reports for a window not yet shown
  // does not overwrite the form's bounds.
  if (FSyncing || !FWindow || !FWindow->isVisible()) return;
  TSyncScope sync(FSyncing);
  QSize client = Widget()->size();
  // The position comes from the outer window and the size from the client, the reverse of what
  // BoundsChanged adds.
  Form()->SetBounds(FWindow->x(), FWindow->y(), client.width(), client.height());
  if (FMdiArea) LayoutMdiArea();
}

void TFormPeer::Activated() {
  TCustomForm* form = Form();
  if (!form->Visible()) return;
  // In an MDI frame, the active child, when it has a form peer, becomes the active form instead of
  // the frame.
  if (FMdiArea && FMdiArea->activeSubWindow())
    if (TFormPeer* child = FormPeerOfClient(FMdiArea->activeSubWindow()->widget())) {
      Screen().SetActiveForm(child->Form());
      return;
    }
  Screen().SetActiveForm(form);
}

TFormPeer* FormPeerOf(const TCustomForm* form) { return dynamic_cast<TFormPeer*>(PeerOf(form)); }

// The form argument is not used: the frame is the main form if it is an MDI frame, otherwise the
// first MDI frame among the screen's forms.
QMdiArea* MdiAreaFor(const TCustomForm*) {
  TCustomForm* frame = Application().MainForm();
  if (!frame || frame->FormStyle() != TFormStyle::fsMDIForm)
    for (int i = 0; i < Screen().FormCount() && (!frame || frame->FormStyle() != TFormStyle::fsMDIForm); ++i)
      frame = Screen().Forms(i);
  if (!frame || frame->FormStyle() != TFormStyle::fsMDIForm) return nullptr;
  // The frame's handle is made first so FormPeerOf can find its peer; without a peer the result is
  // null.
  frame->HandleNeeded();
  TFormPeer* peer = FormPeerOf(frame);
  return peer ? peer->MdiArea() : nullptr;
}

}  // namespace kv
