// Mouse and key input on the real windows: Qt events arrive at WindowProc as
// the platform's messages, hit-tested with WM_NCHITTEST, held by the capture.
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "tests/toolkit/qt/qthost_test.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/screen.h"
#include "toolkit/core/exceptions.h"

using namespace kv;
using namespace kv::testing;

using Log = std::vector<std::string>;

// The panel sits at (20,30) inside Outer, yet each logged point equals the point given to QTest,
// so positions arrive in the panel's own client coordinates. Message numbers are the Win32 ones:
// 0x201/0x202 are left button down/up and 0x204/0x205 right button down/up. keys holds MK_ flags:
// 5 is left button plus Shift, 4 is Shift alone after the release, 10 is right button plus
// Control, and 8 is Control alone.
TEST_F(QtHostTest, AClickArrivesAtWindowProcWithClientPointAndKeyState) {
  TPanel* outer = AddPanel(Form, "Outer", 10, 10, 200, 150);
  TPanel* panel = AddPanel(outer, "Panel", 20, 30, 100, 80);
  ShowForm(Form);
  TRecorder recorder;
  recorder.Watch(panel);
  QTest::mouseClick(WidgetOf(panel), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 15));
  QTest::mouseClick(WidgetOf(panel), Qt::RightButton, Qt::ControlModifier, QPoint(99, 79));
  EXPECT_EQ(MouseLog(recorder), (Log{"Panel 0x201 keys=5 (10,15)", "Panel 0x202 keys=4 (10,15)",
                                     "Panel 0x204 keys=10 (99,79)", "Panel 0x205 keys=8 (99,79)"}));
}

TEST_F(QtHostTest, ADoubleClickArrivesAsDoubleClickMessage) {
  TPanel* panel = AddPanel(Form, "Panel", 20, 30, 100, 80);
  // With csDoubleClicks in the style, the second click of the pair arrives as WM_LBUTTONDBLCLK,
  // which raises OnDblClick once.
  panel->SetControlStyle(panel->ControlStyle() + TControlStyle{TControlStyleItem::csDoubleClicks});
  int doubleClicks = 0;
  panel->OnDblClick = [&](TObject*) { ++doubleClicks; };
  ShowForm(Form);
  TRecorder recorder;
  recorder.Watch(panel);
  QTest::mouseDClick(WidgetOf(panel), Qt::LeftButton, {}, QPoint(5, 6));
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(recorder.Numbers({WM_LBUTTONDBLCLK}).size(), 1u);
}

// Page was added after Below and covers it wholly, so every click lands on Page's widget and the
// hit test alone picks the receiver. Page (30,30) is form (40,40), which is Below (20,20). Page
// (150,150) is form (160,160), beyond Below's 20..120, so the form gets that click.
TEST_F(QtHostTest, AClickWhereAControlIsTransparentGoesToWhatLiesBeneath) {
  TPanel* below = AddPanel(Form, "Below", 20, 20, 100, 100);
  TPanel* page = AddPanel(Form, "Page", 10, 10, 200, 200);  // above Below
  // The page lets clicks through except in its band at the top, as a report
  // page does beside its band instances.
  TWndMethod saved = page->WindowProc;
  // WM_NCHITTEST's LParam holds a screen point, so it is turned into page client coordinates
  // before the band test. HTTRANSPARENT passes the click on to what lies beneath, HTCLIENT keeps
  // it, and every other message goes to the saved handler.
  page->WindowProc = [page, saved](TMessage& m) {
    if (m.Msg == WM_NCHITTEST) {
      TPoint p = page->ScreenToClient(LParamToPoint(m.LParam));
      m.Result = p.Y < 5 ? HTCLIENT : HTTRANSPARENT;
      return;
    }
    saved(m);
  };
  ShowForm(Form);
  TRecorder recorder;
  for (TControl* c : {static_cast<TControl*>(Form), static_cast<TControl*>(below), static_cast<TControl*>(page)})
    recorder.Watch(c);
  QWidget* pageWidget = WidgetOf(page);
  QTest::mouseClick(pageWidget, Qt::LeftButton, {}, QPoint(30, 30));    // over Below
  QTest::mouseClick(pageWidget, Qt::LeftButton, {}, QPoint(150, 150));  // over the form only
  QTest::mouseClick(pageWidget, Qt::LeftButton, {}, QPoint(30, 2));     // the page answers itself
  EXPECT_EQ(MouseLog(recorder), (Log{"Below 0x201 keys=1 (20,20)", "Below 0x202 keys=0 (20,20)",
                                     "Form 0x201 keys=1 (160,160)", "Form 0x202 keys=0 (160,160)",
                                     "Page 0x201 keys=1 (30,2)", "Page 0x202 keys=0 (30,2)"}));
  // Puts the original handler back, so later messages, teardown's included, skip the test's hit
  // test.
  page->WindowProc = saved;
}

// Panel starts at (20,20), so form points (150,60) and (400,300) arrive as (130,40) and (380,280).
// While the left button holds the capture, every move goes to Panel with keys=1, even over Other
// or outside the window, and Other logs nothing.
TEST_F(QtHostTest, CaptureKeepsTheMouseThroughADragThatLeavesTheControl) {
  TPanel* panel = AddPanel(Form, "Panel", 20, 20, 50, 50);
  TPanel* other = AddPanel(Form, "Other", 100, 20, 100, 100);
  ShowForm(Form);
  TRecorder recorder;
  recorder.Watch(panel);
  recorder.Watch(other);
  QWidget* client = WidgetOf(Form);
  QTest::mousePress(WidgetOf(panel), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(GetCaptureControl(), panel);
  QTest::mouseMove(client, QPoint(150, 60));  // over Other
  QTest::mouseMove(client, QPoint(400, 300));  // outside the window
  QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(150, 60));
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_EQ(MouseLog(recorder), (Log{"Panel 0x201 keys=1 (10,10)", "Panel 0x200 keys=1 (130,40)",
                                     "Panel 0x200 keys=1 (380,280)", "Panel 0x202 keys=0 (130,40)"}));
  recorder.Records.clear();
  // With the capture gone, moves go by position: (150,61) lies in Other, which starts at (100,20),
  // so Other logs it as (50,41) with no buttons.
  QTest::mouseMove(client, QPoint(150, 61));  // no capture: the control under the mouse
  EXPECT_EQ(MouseLog(recorder), (Log{"Other 0x200 keys=0 (50,41)"}));
}

// The logged keys are Win32 virtual keys: 16 Shift, 65 A, 116 F5, 46 Delete, 37 Left.
TEST_F(QtHostTest, KeysArriveAtTheFocusedControlAsVirtualKeysAndCharacters) {
  TPanel* first = AddPanel(Form, "First", 10, 10, 50, 50);
  TPanel* second = AddPanel(Form, "Second", 70, 10, 50, 50);
  first->SetTabStop(true);
  second->SetTabStop(true);
  ShowForm(Form);
  first->SetFocus();
  TRecorder recorder;
  recorder.Watch(first);
  recorder.Watch(second);
  std::vector<std::string> keys;
  auto log = [&](const char* who) {
    return [&keys, who](TObject*, uint16_t& key, TShiftState shift) {
      keys.push_back(std::string(who) + " " + std::to_string(key) + (shift.Contains(TShiftStateItem::ssShift) ? "+shift" : ""));
    };
  };
  first->OnKeyDown = log("first");
  second->OnKeyDown = log("second");
  std::string typed;
  first->OnKeyPress = [&](TObject*, char& ch) { typed += ch; };
  QWidget* client = WidgetOf(Form);
  // Shift's own key down arrives first, then A, both with Shift in the state; only A gives
  // OnKeyPress a character.
  QTest::keyClick(client, 'A', Qt::ShiftModifier);  // the character overload types "A"
  QTest::keyClick(client, Qt::Key_F5);
  QTest::keyClick(client, Qt::Key_Delete);
  // Tab is used for focus navigation and never reaches first's OnKeyDown, so the log has no entry
  // for it; the following Left goes to second.
  QTest::keyClick(client, Qt::Key_Tab);  // moves the focus in tab order
  EXPECT_EQ(Form->ActiveControl(), second);
  QTest::keyClick(client, Qt::Key_Left);
  EXPECT_EQ(keys, (Log{"first 16+shift", "first 65+shift", "first 116", "first 46", "second 37"}));
  EXPECT_EQ(typed, "A");  // Delete types nothing
  EXPECT_FALSE(recorder.Numbers({WM_KEYUP}).empty());
}

// The throw in the first click reaches OnException instead of ending the event loop, and the
// second click is still handled. TearDown clears OnException, because its lambda refers to the
// local errors.
TEST_F(QtHostTest, AnExceptionInAClickHandlerReachesOnExceptionAndTheProgramGoesOn) {
  TPanel* panel = AddPanel(Form, "Panel", 20, 20, 50, 50);
  int clicks = 0;
  panel->OnClick = [&](TObject*) {
    if (++clicks == 1) throw EInvalidOperation("First click fails");
  };
  std::vector<std::string> errors;
  Application().OnException = [&](TObject*, const std::exception& e) { errors.push_back(e.what()); };
  ShowForm(Form);
  QTest::mouseClick(WidgetOf(panel), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(WidgetOf(panel), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(errors, (Log{"First click fails"}));
  EXPECT_EQ(clicks, 2);
}

// With no OnException, the message goes to a message box. The host records the box's text in
// ShownMessages, and ScriptAnswer queues mrOk so the box closes without a user.
TEST_F(QtHostTest, WithoutOnExceptionTheExceptionBoxShowsTheMessage) {
  TPanel* panel = AddPanel(Form, "Panel", 20, 20, 50, 50);
  panel->OnClick = [](TObject*) { throw EInvalidOperation("Cannot do that"); };
  ShowForm(Form);
  Host.ScriptAnswer(mrOk);
  QTest::mouseClick(WidgetOf(panel), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(Host.ShownMessages.size(), 1u);
  EXPECT_EQ(Host.ShownMessages.front(), "Cannot do that");
}

// The cursor follows the control under the mouse, so at (200,200), outside the panel, the form's
// arrow shows. Screen().SetCursor sets an application override cursor that stands above all
// control cursors, and crDefault removes it.
TEST_F(QtHostTest, CursorsFollowTheControlUnderTheMouseAndScreenCursorOverridesThem) {
  TPanel* panel = AddPanel(Form, "Panel", 20, 20, 50, 50);
  panel->SetCursor(crSizeNWSE);
  ShowForm(Form);
  QWidget* client = WidgetOf(Form);
  QTest::mouseMove(client, QPoint(30, 30));
  EXPECT_EQ(client->cursor().shape(), Qt::SizeFDiagCursor);
  QTest::mouseMove(client, QPoint(200, 200));
  EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
  Screen().SetCursor(crHourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen().SetCursor(crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The hint splits at '|'. The long part after it becomes Application().Hint on hover and raises
// OnHint; the short part before it shows in the tool tip. The ToolTip help event is sent straight
// to the panel's widget.
TEST_F(QtHostTest, HoverSetsTheLongHintAndTheToolTipShowsTheShortOne) {
  TPanel* panel = AddPanel(Form, "Panel", 20, 20, 50, 50);
  panel->SetHint("Band|Drag to move the band");
  panel->SetShowHint(true);
  int hints = 0;
  Application().OnHint = [&](TObject*) { ++hints; };
  ShowForm(Form);
  QTest::mouseMove(WidgetOf(Form), QPoint(30, 30));
  EXPECT_EQ(Application().Hint(), "Drag to move the band");
  EXPECT_GE(hints, 1);
  QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), WidgetOf(panel)->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(WidgetOf(panel), &help);
  EXPECT_EQ(QToolTip::text(), "Band");
  // OnHint's lambda refers to a local, and Application outlives the test, so the handler is
  // cleared here. The tool tip is hidden so it does not carry into the next test.
  Application().OnHint = nullptr;
  QToolTip::hideText();
}
