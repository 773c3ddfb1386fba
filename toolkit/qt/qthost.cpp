/*
 * Implements the platform host over Qt. It registers the peer factories once, sizes Screen to the
 * primary screen's available area, and turns the model's requests for windows, capture, cursors,
 * boxes, dialogs and modal loops into Qt calls. Message boxes, common dialogs and modal forms
 * first consume answers queued by ScriptAnswer, so a session can run without a user. ShowModal and
 * Run both wait for Qt events and then run Application().ProcessMessages under Guarded after each
 * batch, until their exit condition holds.
 */
#include "toolkit/qt/qthost.h"
#include "toolkit/qt/standardpeers.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "toolkit/controls/application.h"
#include "toolkit/controls/dialogs.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/screen.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/qt/controlwidget.h"
#include "toolkit/qt/qtdialogs.h"
#include "toolkit/qt/qtform.h"
#include "toolkit/qt/qtguard.h"
#include "toolkit/qt/qtinput.h"
#include "toolkit/qt/qtmapping.h"
#include "toolkit/qt/qtmenus.h"
#include "toolkit/qt/qtscreencanvas.h"
#include "toolkit/qt/qtscrollbox.h"

namespace kv {

namespace {
// The host that set itself up last, cleared again by its destructor; QtHost returns it.
TQtHost* gHost = nullptr;

struct TBoxButton {
  QMessageBox::StandardButton Button;
  int Result;
};

// Maps the button that QMessageBox::exec reports back to a modal result; a value matching no entry
// falls back to the headless answer in ShowBox.
constexpr TBoxButton BoxButtons[] = {
    {QMessageBox::Ok, mrOk}, {QMessageBox::Cancel, mrCancel}, {QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}};

// mbOK and any choice not listed get a single Ok button.
QMessageBox::StandardButtons ButtonsOf(TMsgButtons buttons) {
  switch (buttons) {
    case TMsgButtons::mbOKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case TMsgButtons::mbYesNo: return QMessageBox::Yes | QMessageBox::No;
    case TMsgButtons::mbYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
  }
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

// The parent for message boxes is the window of the model's active form when it has a peer with a
// window, else whichever widget Qt reports as active.
QWidget* ActiveWindow() {
  TCustomForm* form = Screen().ActiveForm();
  TFormPeer* peer = form ? FormPeerOf(form) : nullptr;
  return peer ? peer->Window() : QApplication::activeWindow();
}
}  // namespace

TQtHost* QtHost() { return gHost; }

TQtHost::TQtHost() {
  // Factories are registered by the first host only, so a host made after an earlier one was
  // destroyed does not register them twice.
  static bool registered = false;
  if (!registered) {
    registered = true;
    // Every form gets a TFormPeer around a fresh TControlWidget as its client; the parent widget
    // passed to the factory is not used.
    RegisterPeerFactory(TCustomForm::StaticClass(), [](TWinControl* control, QWidget*) {
      auto* form = static_cast<TCustomForm*>(control);
      return std::make_unique<TFormPeer>(form, new TControlWidget(form, nullptr));
    });
    RegisterScrollBoxPeer();
    RegisterStandardPeers();
  }
  // Without a primary screen, Screen keeps the size it had.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r = screen->availableGeometry();
    Screen().SetSize(r.width(), r.height());
  }
  gHost = this;
  SetPlatformHost(this);
}

TQtHost::~TQtHost() {
  // An override cursor still pushed by CursorChanged is popped before the host goes away.
  if (FOverrideCursor) QGuiApplication::restoreOverrideCursor();
  ReleaseScreenCanvas();
  SetPlatformHost(nullptr);
  gHost = nullptr;
}

std::unique_ptr<TWindowPeer> TQtHost::CreatePeer(TWinControl* control, const TCreateParams& params) {
  // A control whose parent has no Qt peer gets none either, so a whole subtree stays headless; a
  // control without a parent gets a peer with no parent widget.
  TQtWindowPeer* parentPeer = PeerOf(control->Parent());
  if (control->Parent() && !parentPeer) return nullptr;  // inside a control kept headless
  auto peer = MakePeer(control, parentPeer ? parentPeer->ClientWidget() : nullptr);
  // WS_EX_TRANSPARENT marks the widget transparent only when the peer's widget is a
  // TControlWidget.
  if (params.ExStyle & WS_EX_TRANSPARENT)
    if (auto* widget = dynamic_cast<TControlWidget*>(peer->Widget())) widget->SetTransparent();
  return peer;
}

void TQtHost::CaptureChanged(TControl* control) {
  // While a button is held Qt keeps the mouse on the pressed window already;
  // a capture taken without one routes the mouse through the control's window.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  // With control null the capture is only released; while a button is held the grab is left to Qt.
  if (!control || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  const TControl* top = control;
  while (top->Parent()) top = top->Parent();
  // The grab goes to the client widget of the control's top-level ancestor, and only when that
  // ancestor is windowed and its client widget is visible.
  if (TQtWindowPeer* peer = PeerOf(dynamic_cast<const TWinControl*>(top)); peer && peer->ClientWidget()->isVisible())
    peer->ClientWidget()->grabMouse();
}

void TQtHost::CursorChanged(int16_t cursor) {
  // Screen.Cursor overrides every window's cursor while it is not crDefault.
  if (Screen().Cursor() != crDefault) {
    // The shape comes from Screen().Cursor, not from cursor; a second non-default value replaces
    // the pushed override instead of stacking another one.
    QCursor shape(CursorShape(Screen().Cursor()));
    if (FOverrideCursor)
      QGuiApplication::changeOverrideCursor(shape);
    else
      QGuiApplication::setOverrideCursor(shape);
    FOverrideCursor = true;
    return;
  }
  if (FOverrideCursor) {
    QGuiApplication::restoreOverrideCursor();
    FOverrideCursor = false;
  }
  // Otherwise the requested cursor goes to the client widget the mouse was last over; before the
  // mouse has been seen nothing changes.
  if (QWidget* window = MouseWindow()) window->setCursor(CursorShape(cursor));
}

bool TQtHost::ScriptedAnswer(int& modalResult) {
  // Answers are consumed first in, first out, one for each box, dialog or modal form.
  if (FAnswers.empty()) return false;
  modalResult = FAnswers.front();
  FAnswers.pop_front();
  return true;
}

int TQtHost::MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons) {
  return ShowBox(text, caption, QMessageBox::NoIcon, buttons);
}

int TQtHost::MessageDlg(const std::string& text, TMsgDlgType type, TMsgButtons buttons) {
  return ShowBox(text, MsgDlgCaption(type), IconOf(type), buttons);
}

bool TQtHost::ExecuteDialog(TCommonDialog* dialog) {
  int answer;
  // A scripted common dialog skips Qt entirely: mrOk accepts it and any other answer cancels it.
  if (ScriptedAnswer(answer)) return answer == mrOk;
  return ExecuteQtDialog(dialog);
}

int TQtHost::ShowBox(const std::string& text, const std::string& caption, int icon, TMsgButtons buttons) {
  int answer;
  // Scripted boxes record their text in ShownMessages; the answer is not checked against the box's
  // buttons.
  if (ScriptedAnswer(answer)) {
    ShownMessages.push_back(text);
    return answer;
  }
  QMessageBox box(static_cast<QMessageBox::Icon>(icon), QString::fromStdString(caption), QString::fromStdString(text),
                  ButtonsOf(buttons), ActiveWindow());
  // A result that matches no entry of BoxButtons falls through to the headless answer below.
  auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const TBoxButton& b : BoxButtons)
    if (b.Button == clicked) return b.Result;
  return TPlatformHost::MessageBox(text, caption, buttons);  // closed without a button: as headless
}

int TQtHost::ShowModal(TCustomForm* form) {
  int answer;
  if (ScriptedAnswer(answer)) return answer;
  TFormPeer* peer = FormPeerOf(form);
  // A form without a peer window runs the headless modal loop instead.
  if (!peer || !peer->Window()) return TPlatformHost::ShowModal(form);
  // The QPointer lets the loop notice when a handler destroys the window.
  QPointer<QWidget> window = peer->Window();
  // Handlers set ModalResult (a button, Close); every handler is an event, so
  // the condition is looked at again after each.
  while (form->ModalResult() == mrNone && window && !Application().Terminated()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    Guarded([] { Application().ProcessMessages(); });
  }
  // If the loop ended without a result, because the window went away or the application
  // terminated, the answer is mrCancel.
  return form->ModalResult() != mrNone ? form->ModalResult() : mrCancel;
}

void TQtHost::ArrangeMDIChildren(TCustomForm* frame, TMDIArrangement how) {
  TFormPeer* peer = FormPeerOf(frame);
  QMdiArea* area = peer ? peer->MdiArea() : nullptr;
  if (!area) return;
  switch (how) {
    case TMDIArrangement::maCascade: area->cascadeSubWindows(); break;
    case TMDIArrangement::maTile: area->tileSubWindows(); break;
    case TMDIArrangement::maArrangeIcons: {
      // Minimised children in a row along the bottom of the area.
      int x = 0;
      // For example, two minimised children 160 wide go to x 0 and x 160, with their bottoms on
      // the viewport's bottom edge; children that are not minimised are not moved.
      for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isMinimized()) {
          sub->move(x, area->viewport()->height() - sub->height());
          x += sub->width();
        }
      break;
    }
  }
}

void TQtHost::Popup(TPopupMenu* menu, TPoint screenPoint) { ShowPopupMenu(menu, screenPoint); }

void TQtHost::ShowException(const std::string& message) {
  // Exceptions use the application title as caption and a Critical icon, and they also consume a
  // scripted answer if one is queued.
  ShowBox(message, Application().Title(), QMessageBox::Critical, TMsgButtons::mbOK);
}

void TQtHost::Beep() { QApplication::beep(); }

TCanvas* TQtHost::ScreenCanvas() { return QtScreenCanvas(); }

void TQtHost::Run() {
  TCustomForm* main = Application().MainForm();
  // A hidden main form is shown first so the loop has a window to wait on.
  if (main && !main->Visible()) main->Show();
  while (!Application().Terminated()) {
    // The main form is read again on each pass because handlers may replace or hide it; hiding it
    // or having none ends Run just as Terminated does.
    main = Application().MainForm();
    if (!main || !main->Visible()) break;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    Guarded([] { Application().ProcessMessages(); });
  }
}

}  // namespace kv
