/*
 * Drives mouse and keyboard input into a form through MouseInput and KeyInput and checks where
 * each message lands. A recording host notes capture changes, the cursor and popup requests. Scene
 * builds a form at screen (100, 50) with two overlapping windowed controls and a graphic control
 * inside the upper one. Points passed to MouseInput are the form's client coordinates. The tests
 * cover hit testing, transparency, capture, clicks, double clicks, popup menus, cursors, hints,
 * drag and drop and keyboard focus.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/dragging.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/screen.h"
#include "toolkit/controls/wincontrol.h"

using namespace kv;
using kv::testing::TRecorder;

namespace {

// A host that remembers what the toolkit asked of it.
class TTestHost : public TPlatformHost {
public:
  TTestHost() { SetPlatformHost(this); }
  ~TTestHost() override { SetPlatformHost(nullptr); }
  // Each capture change is appended, including nullptr when the capture is released.
  void CaptureChanged(TControl* control) override { Captures.push_back(control); }
  void CursorChanged(int16_t cursor) override { Cursor = cursor; }
  void Popup(TPopupMenu* menu, TPoint p) override {
    PoppedUp = menu;
    PopupAt = p;
  }
  std::vector<TControl*> Captures;
  int16_t Cursor = crDefault;
  TPopupMenu* PoppedUp = nullptr;
  TPoint PopupAt;
};

// A form at (100, 50) with two overlapping windowed controls: Below, and Above
// on top of it, and a graphic control inside Above.
struct Scene {
  // Declared first, so the host is registered before the form exists and destroyed last, after
  // ~Scene has freed the form.
  TTestHost Host;
  TForm* Form = TForm::Create(nullptr);
  TWinControl* Below = TWinControl::Create(Form);
  // Above is parented after Below, which puts it on top where the two overlap, from 50 to 150 on
  // both axes of the form.
  TWinControl* Above = TWinControl::Create(Form);
  TControl* Inner = TControl::Create(Form);
  Scene() {
    Form->SetBounds(100, 50, 400, 300);
    Below->SetBounds(10, 10, 200, 200);
    Above->SetBounds(50, 50, 100, 100);
    Inner->SetBounds(10, 10, 20, 20);
    Below->SetParent(Form);
    Above->SetParent(Form);
    Inner->SetParent(Above);
    Form->Show();
  }
  ~Scene() {
    // Releases any capture a test left behind before the form and its controls are freed.
    SetCaptureControl(nullptr);
    Form->Free();
  }
  // Makes a control answer the hit test with HTTRANSPARENT.
  void MakeTransparent(TControl* c) {
    // The old handler is kept by value and still runs first, so only the hit-test result changes.
    TWndMethod saved = c->WindowProc;
    c->WindowProc = [saved](TMessage& m) {
      saved(m);
      if (m.Msg == WM_NCHITTEST) m.Result = HTTRANSPARENT;
    };
  }
};

struct Click {
  TObject* Sender;
  TMouseButton Button;
  int X, Y;
};

}  // namespace

TEST(MouseInput, GoesToTheTopMostControlInItsClientCoordinates) {
  Scene s;
  std::vector<Click> downs;
  // The same handler goes on all four controls, so the order of downs is the order of presses.
  auto record = [&](TObject* sender, TMouseButton b, TShiftState, int x, int y) { downs.push_back({sender, b, x, y}); };
  for (TControl* c : {static_cast<TControl*>(s.Below), static_cast<TControl*>(s.Above), s.Inner, static_cast<TControl*>(s.Form)})
    c->OnMouseDown = record;
  // Each press captures the mouse until its release.
  auto press = [&](uint32_t down, uint32_t up, TPoint p) {
    TControl* target = MouseInput(s.Form, down, p);
    MouseInput(s.Form, up, p);
    return target;
  };
  // (70, 70) lies in Above (50 to 150) and, at (20, 20) there, in Inner (10 to 30). (55, 90) is
  // (5, 40) in Above, outside Inner. (20, 30) is left of Above and inside Below. (300, 250) is
  // past Below's right edge at 210 and hits the form.
  EXPECT_EQ(press(WM_LBUTTONDOWN, WM_LBUTTONUP, {70, 70}), s.Inner);
  EXPECT_EQ(press(WM_RBUTTONDOWN, WM_RBUTTONUP, {55, 90}), s.Above);
  EXPECT_EQ(press(WM_LBUTTONDOWN, WM_LBUTTONUP, {20, 30}), s.Below);
  EXPECT_EQ(press(WM_LBUTTONDOWN, WM_LBUTTONUP, {300, 250}), s.Form);
  ASSERT_EQ(downs.size(), 4u);
  EXPECT_EQ(downs[0].X, 10);  // (70, 70) on the form is (10, 10) in Inner
  EXPECT_EQ(downs[0].Y, 10);
  EXPECT_EQ(downs[1].Button, TMouseButton::mbRight);
  // (55, 90) minus Above's origin (50, 50) gives (5, 40).
  EXPECT_EQ(downs[1].X, 5);
  EXPECT_EQ(downs[1].Y, 40);
  // (20, 30) minus Below's origin (10, 10) gives (10, 20).
  EXPECT_EQ(downs[2].X, 10);
  EXPECT_EQ(downs[3].X, 300);
}

TEST(MouseInput, ATransparentHitTestLetsTheClickThroughToTheControlBelow) {
  Scene s;
  TRecorder rec;
  rec.Watch(s.Below);
  s.MakeTransparent(s.Above);
  int clicks = 0;
  s.Below->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, s.Below);
    ++clicks;
  };
  // Above answers HTTRANSPARENT, so the point (80, 120), which is inside Above, goes on to Below
  // at (70, 110).
  EXPECT_EQ(MouseInput(s.Form, WM_LBUTTONDOWN, {80, 120}), s.Below);
  // The release also goes to Below because the press captured the mouse there.
  EXPECT_EQ(MouseInput(s.Form, WM_LBUTTONUP, {80, 120}), s.Below);
  EXPECT_EQ(clicks, 1);
  // The hit test asked for the screen point, and the press carries Below's client point.
  for (const auto& r : rec.Records) {
    if (r.Msg == WM_NCHITTEST) {
      // The form's screen origin (100, 50) plus the client point (80, 120).
      EXPECT_EQ(LParamToPoint(r.LParam), (TPoint{180, 170}));
    }
    if (r.Msg == WM_LBUTTONDOWN) {
      EXPECT_EQ(LParamToPoint(r.LParam), (TPoint{70, 110}));
    }
  }
  // Graphic children of a transparent control are passed over with it.
  EXPECT_EQ(MouseInput(s.Form, WM_MOUSEMOVE, {70, 70}), s.Below);
}

TEST(MouseInput, TransparentEverywhereReachesTheForm) {
  Scene s;
  s.MakeTransparent(s.Above);
  s.MakeTransparent(s.Below);
  EXPECT_EQ(MouseInput(s.Form, WM_MOUSEMOVE, {80, 120}), s.Form);
}

TEST(MouseInput, HiddenAndDisabledControlsAreSkipped) {
  Scene s;
  s.Above->SetVisible(false);
  // The hidden Above is passed over, so the point falls through to Below.
  EXPECT_EQ(FindMouseTarget(s.Form, {70, 70}), s.Below);
  s.Above->SetVisible(true);
  s.Inner->SetEnabled(false);
  // A disabled Inner does not pass the point down to Below; its parent Above takes it instead.
  EXPECT_EQ(FindMouseTarget(s.Form, {70, 70}), s.Above);
}

TEST(MouseInput, CaptureKeepsTheMouseOnTheCapturingControl) {
  Scene s;
  std::vector<TPoint> moves;
  s.Inner->OnMouseMove = [&](TObject*, TShiftState, int x, int y) { moves.push_back({x, y}); };
  int belowMoves = 0;
  s.Below->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++belowMoves; };
  // A press captures the mouse (csCaptureMouse) until the release.
  MouseInput(s.Form, WM_LBUTTONDOWN, {65, 65});
  EXPECT_EQ(GetCaptureControl(), s.Inner);
  // While the capture is held, a move over Below and a move outside the form both go to Inner, in
  // Inner's own coordinates even when they are negative.
  EXPECT_EQ(MouseInput(s.Form, WM_MOUSEMOVE, {20, 20}), s.Inner);  // over Below
  EXPECT_EQ(MouseInput(s.Form, WM_MOUSEMOVE, {-30, 5}), s.Inner);  // outside the form
  EXPECT_EQ(belowMoves, 0);
  // Inner's origin on the form is (60, 60), so (20, 20) arrives as (-40, -40) and (-30, 5) as
  // (-90, -55).
  EXPECT_EQ(moves, (std::vector<TPoint>{{-40, -40}, {-90, -55}}));
  EXPECT_EQ(MouseInput(s.Form, WM_LBUTTONUP, {20, 20}), s.Inner);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  // The host heard the capture taken at the press and released at the release.
  EXPECT_EQ(s.Host.Captures, (std::vector<TControl*>{s.Inner, nullptr}));
  MouseInput(s.Form, WM_MOUSEMOVE, {20, 20});
  // Without the capture, the next move goes to the control under the mouse again.
  EXPECT_EQ(belowMoves, 1);
}

TEST(MouseInput, ReleasingOutsideTheControlIsNoClick) {
  Scene s;
  int clicks = 0;
  s.Inner->OnClick = [&](TObject*) { ++clicks; };
  MouseInput(s.Form, WM_LBUTTONDOWN, {65, 65});
  // The press captures, so the release still goes to Inner, but (300, 250) lies outside it and
  // raises no click. (66, 66) is (6, 6) inside Inner.
  MouseInput(s.Form, WM_LBUTTONUP, {300, 250});
  EXPECT_EQ(clicks, 0);
  MouseInput(s.Form, WM_LBUTTONDOWN, {65, 65});
  MouseInput(s.Form, WM_LBUTTONUP, {66, 66});
  EXPECT_EQ(clicks, 1);
}

TEST(MouseInput, ExplicitCaptureAndItsLossAreAnnounced) {
  Scene s;
  TRecorder rec;
  rec.Watch(s.Below);
  s.Below->SetMouseCapture(true);
  // Below holds the capture, so a move over Inner still reaches Below.
  EXPECT_EQ(MouseInput(s.Form, WM_MOUSEMOVE, {70, 70}), s.Below);
  s.Above->SetMouseCapture(true);
  // Giving the capture to Above takes it from Below, which receives one WM_CAPTURECHANGED.
  EXPECT_EQ(rec.Numbers({WM_CAPTURECHANGED}).size(), 1u);
  // A captured control that leaves the tree loses the capture.
  s.Above->SetParent(nullptr);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  s.Above->SetParent(s.Form);
}

TEST(MouseInput, DoubleClicksReachOnlyControlsThatAskForThem) {
  Scene s;
  TRecorder rec;
  rec.Watch(s.Below);
  int dbl = 0;
  s.Below->OnDblClick = [&](TObject*) { ++dbl; };
  MouseInput(s.Form, WM_LBUTTONDBLCLK, {20, 20});
  MouseInput(s.Form, WM_LBUTTONUP, {20, 20});
  // Below takes double clicks without any change to its style, so WM_LBUTTONDBLCLK raises
  // OnDblClick.
  EXPECT_EQ(dbl, 1);
  s.Below->SetControlStyle(s.Below->ControlStyle() - TControlStyle{TControlStyleItem::csDoubleClicks});
  rec.Records.clear();
  MouseInput(s.Form, WM_LBUTTONDBLCLK, {20, 20});
  MouseInput(s.Form, WM_LBUTTONUP, {20, 20});
  EXPECT_EQ(dbl, 1);
  // Without csDoubleClicks, the double click reaches Below as a plain WM_LBUTTONDOWN and
  // OnDblClick is not raised.
  EXPECT_EQ(rec.Numbers({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), (std::vector<uint32_t>{WM_LBUTTONDOWN}));
}

TEST(MouseInput, ARightClickPopsUpTheNearestPopupMenuThroughTheHost) {
  Scene s;
  TPopupMenu* menu = TPopupMenu::Create(s.Form);
  int popups = 0;
  menu->OnPopup = [&](TObject* sender) {
    EXPECT_EQ(sender, menu);
    ++popups;
  };
  s.Above->SetPopupMenu(menu);
  // The press lands on Inner, which has no menu, so the menu of its parent Above is used.
  MouseInput(s.Form, WM_RBUTTONDOWN, {70, 70});
  MouseInput(s.Form, WM_RBUTTONUP, {70, 70});
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(s.Host.PoppedUp, menu);
  // The host is given a screen point: the form's origin (100, 50) plus (70, 70).
  EXPECT_EQ(s.Host.PopupAt, (TPoint{170, 120}));
  EXPECT_EQ(menu->PopupComponent(), s.Above);  // the control that owns the menu
  // A freed menu leaves no dangling reference behind.
  menu->Free();
  EXPECT_EQ(s.Above->PopupMenu(), nullptr);
  // A lone release with the menu gone pops nothing up.
  MouseInput(s.Form, WM_RBUTTONUP, {70, 70});
  EXPECT_EQ(popups, 1);
}

TEST(MouseInput, TheCursorShownIsTheScreensOrTheNearestControlsOwn) {
  Scene s;
  s.Above->SetCursor(crHandPoint);
  MouseInput(s.Form, WM_MOUSEMOVE, {70, 70});  // over Inner, inside Above
  // Inner sets no cursor of its own, so its parent Above's crHandPoint is shown.
  EXPECT_EQ(s.Host.Cursor, crHandPoint);
  MouseInput(s.Form, WM_MOUSEMOVE, {20, 20});
  // Below and its form set no cursor, so the default comes back.
  EXPECT_EQ(s.Host.Cursor, crDefault);
  Screen().SetCursor(crHourGlass);
  // A non-default screen cursor is sent to the host at once and wins over Above's cursor until it
  // is reset.
  EXPECT_EQ(s.Host.Cursor, crHourGlass);
  MouseInput(s.Form, WM_MOUSEMOVE, {70, 70});
  EXPECT_EQ(s.Host.Cursor, crHourGlass);
  // The screen is shared between tests, so its cursor is put back.
  Screen().SetCursor(crDefault);
}

TEST(MouseInput, TheHintFollowsTheControlUnderTheMouse) {
  Scene s;
  s.Below->SetHint("Below it");
  int hints = 0;
  Application().OnHint = [&](TObject*) { ++hints; };
  MouseInput(s.Form, WM_MOUSEMOVE, {20, 20});
  EXPECT_EQ(Application().Hint(), "Below it");
  MouseInput(s.Form, WM_MOUSEMOVE, {21, 20});
  // The move inside Below leaves the hint unchanged, and moving onto the form clears it.
  MouseInput(s.Form, WM_MOUSEMOVE, {300, 250});
  EXPECT_EQ(Application().Hint(), "");
  // OnHint fires only when the hint changes: once on entering Below and once on leaving it.
  EXPECT_EQ(hints, 2);
  // Removed because Application is shared and the handler refers to a local.
  Application().OnHint = nullptr;
}

TEST(DragAndDrop, AnAutomaticDragStartsAfterTheThresholdAndDropsOnAnAcceptingTarget) {
  Scene s;
  s.Inner->SetDragMode(TDragMode::dmAutomatic);
  std::vector<TDragState> states;
  s.Below->OnDragOver = [&](TObject*, TObject* source, int, int, TDragState state, bool& accept) {
    EXPECT_EQ(source, s.Inner);
    states.push_back(state);
    accept = true;
  };
  TPoint dropped{-1, -1};
  s.Below->OnDragDrop = [&](TObject* sender, TObject* source, int x, int y) {
    EXPECT_EQ(sender, s.Below);
    EXPECT_EQ(source, s.Inner);
    dropped = {x, y};
  };
  TObject* endTarget = nullptr;
  s.Inner->OnEndDrag = [&](TObject*, TObject* target, int, int) { endTarget = target; };
  int clicks = 0;
  s.Inner->OnClick = [&](TObject*) { ++clicks; };
  MouseInput(s.Form, WM_LBUTTONDOWN, {65, 65});
  MouseInput(s.Form, WM_MOUSEMOVE, {66, 66});  // below the threshold: no drag yet
  EXPECT_FALSE(DragActive());
  // (30, 30) is 35 pixels from the press on each axis, enough to start the drag. The point lies in
  // Below, left of Above's edge at 50.
  MouseInput(s.Form, WM_MOUSEMOVE, {30, 30});
  EXPECT_TRUE(DragActive());
  MouseInput(s.Form, WM_MOUSEMOVE, {31, 30});
  MouseInput(s.Form, WM_LBUTTONUP, {31, 30});
  // The first move over Below enters it and the next one moves within it; the drop adds no further
  // OnDragOver state.
  EXPECT_EQ(states, (std::vector<TDragState>{TDragState::dsDragEnter, TDragState::dsDragMove}));
  // Dropped at (31, 30) on the form, which is (21, 20) in Below.
  EXPECT_EQ(dropped, (TPoint{21, 20}));
  EXPECT_EQ(endTarget, s.Below);
  // A press that became a drag raises no click, and both the drag source and the capture are
  // cleared.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(DragSource(), nullptr);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  // A press and release without moving is an ordinary click.
  MouseInput(s.Form, WM_LBUTTONDOWN, {65, 65});
  MouseInput(s.Form, WM_LBUTTONUP, {65, 65});
  EXPECT_EQ(clicks, 1);
}

TEST(DragAndDrop, ATargetWithoutOnDragOverRefusesTheDrop) {
  Scene s;
  s.Inner->SetDragMode(TDragMode::dmAutomatic);
  bool ended = false;
  // Starts out non-null, so a nullptr afterwards shows that OnEndDrag reported no target.
  TObject* endTarget = s.Form;
  s.Inner->OnEndDrag = [&](TObject*, TObject* target, int, int) {
    ended = true;
    endTarget = target;
  };
  MouseInput(s.Form, WM_LBUTTONDOWN, {65, 65});
  MouseInput(s.Form, WM_MOUSEMOVE, {20, 20});
  // Below has no OnDragOver, so it refuses the drag and the host shows crNoDrop.
  EXPECT_EQ(s.Host.Cursor, crNoDrop);
  MouseInput(s.Form, WM_LBUTTONUP, {20, 20});
  EXPECT_TRUE(ended);
  EXPECT_EQ(endTarget, nullptr);
}

TEST(Keys, GoToTheFocusedControlAndTabMovesTheFocus) {
  Scene s;
  // Parented last, so second follows Below and Above in tab order.
  TWinControl* second = TWinControl::Create(s.Form);
  second->SetParent(s.Form);
  s.Below->SetTabStop(true);
  second->SetTabStop(true);
  std::vector<std::string> events;
  s.Below->OnEnter = [&](TObject*) { events.push_back("enter below"); };
  s.Below->OnExit = [&](TObject*) { events.push_back("exit below"); };
  second->OnEnter = [&](TObject*) { events.push_back("enter second"); };
  uint16_t lastKey = 0;
  s.Below->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState shift) {
    lastKey = key;
    EXPECT_TRUE(shift.Contains(TShiftStateItem::ssShift));
  };
  s.Below->SetFocus();
  EXPECT_TRUE(s.Below->Focused());
  // KeyInput returns the control that received the key, here the focused Below, and passes the
  // shift state along.
  EXPECT_EQ(KeyInput(s.Form, WM_KEYDOWN, 'A', {TShiftStateItem::ssShift}), s.Below);
  EXPECT_EQ(lastKey, 'A');
  KeyInput(s.Form, WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(s.Form->ActiveControl(), second);  // Above has no tab stop
  // SetFocus raised Below's OnEnter; Tab then raises Below's OnExit before second's OnEnter.
  EXPECT_EQ(events, (std::vector<std::string>{"enter below", "exit below", "enter second"}));
  KeyInput(s.Form, WM_KEYDOWN, VK_TAB);
  EXPECT_EQ(s.Form->ActiveControl(), s.Below);  // wraps around
  KeyInput(s.Form, WM_KEYDOWN, VK_TAB, {TShiftStateItem::ssShift});
  // Shift+Tab goes backwards, wrapping from Below to the last tab stop.
  EXPECT_EQ(s.Form->ActiveControl(), second);
}

TEST(Keys, TheFocusLeavesAControlThatGoesAwayOrCannotHoldIt) {
  Scene s;
  s.Above->SetFocus();
  s.Above->SetVisible(false);
  // Hiding the focused control clears the form's active control.
  EXPECT_EQ(s.Form->ActiveControl(), nullptr);
  s.Above->SetVisible(true);
  s.Above->SetFocus();
  s.Above->Free();
  EXPECT_EQ(s.Form->ActiveControl(), nullptr);
  // With no active control, keys go to the form itself.
  EXPECT_EQ(KeyInput(s.Form, WM_KEYDOWN, 'A'), s.Form);
  s.Below->SetEnabled(false);
  // A disabled control refuses the focus with an exception.
  EXPECT_THROW(s.Below->SetFocus(), EInvalidOperation);
}

TEST(MouseInput, TheLeftButtonIsMarkedHeldWhileDown) {
  Scene s;
  MouseInput(s.Form, WM_LBUTTONDOWN, {20, 20});
  // The flag is set on the control under the press, here Below at (20, 20), and cleared again on
  // release.
  EXPECT_TRUE(s.Below->ControlState().Contains(TControlStateItem::csLButtonDown));
  MouseInput(s.Form, WM_LBUTTONUP, {20, 20});
  EXPECT_FALSE(s.Below->ControlState().Contains(TControlStateItem::csLButtonDown));
}

TEST(Keys, SelectFirstFocusesTheFirstTabStopInside) {
  Scene s;
  TWinControl* a = TWinControl::Create(s.Form);
  TWinControl* b = TWinControl::Create(s.Form);
  a->SetParent(s.Below);
  b->SetParent(s.Below);
  b->SetTabStop(true);
  s.Below->SelectFirst();
  // a is inside Below but has no tab stop, so the first tab stop in it, b, gets the focus.
  EXPECT_EQ(s.Form->ActiveControl(), b);
}
