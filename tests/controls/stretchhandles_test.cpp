/*
 * Tests the stretch handles, a box that is laid over the controls selected in one container and
 * lets the user move and resize them with the mouse or arrow keys. Select and Deselect keep the
 * selection within one container, reparent the box there and size it to cover the selection; a
 * drag draws an inverting frame on the host screen and applies the move or resize only on release,
 * optionally snapped to a grid. The Scene fixture builds a form whose coordinates the tests work
 * in, and TScreenHost records the screen, the cursor and window styles. Mouse sends input at Box
 * coordinates, and Drag is a press, one move and a release.
 */
#include "controls/stretchhandles.h"

#include <gtest/gtest.h>

#include "screenhost.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/input.h"
#include "toolkit/graphics/bitmap.h"

using namespace kv;
using kv::testing::TScreenHost;

namespace {

// A form at (100, 50) holding two containers. Box, at (20, 30), holds A, B and
// D (D lies inside the handle box of A and B but outside both); Other holds C.
struct Scene {
  // The host is constructed before any control and so registers as the platform host first;
  // members are destroyed in reverse order, so it outlives the form freed in the destructor.
  TScreenHost Host;
  TForm* Form = TForm::Create(nullptr);
  TWinControl* Box = TWinControl::Create(Form);
  TWinControl* Other = TWinControl::Create(Form);
  TWinControl* A = TWinControl::Create(Form);
  TWinControl* B = TWinControl::Create(Form);
  TWinControl* C = TWinControl::Create(Form);
  TWinControl* D = TWinControl::Create(Form);
  // The handles have no owner, so the destructor frees them itself, and does so before the form.
  TStretchHandles* H = TStretchHandles::Create(nullptr);

  Scene() {
    Form->SetBounds(100, 50, 500, 400);
    Box->SetBounds(20, 30, 300, 200);
    Other->SetBounds(330, 30, 100, 100);
    A->SetBounds(10, 10, 50, 40);
    B->SetBounds(100, 60, 30, 20);
    D->SetBounds(70, 55, 20, 20);
    C->SetBounds(5, 5, 20, 20);
    for (TControl* c : {Box, Other}) c->SetParent(Form);
    for (TControl* c : {A, B, D}) c->SetParent(Box);
    C->SetParent(Other);
    Form->Show();
  }
  ~Scene() {
    H->Free();
    // Capture is released before the controls are freed.
    SetCaptureControl(nullptr);
    Form->Free();
  }
  // Mouse input at a point of Box.
  void Mouse(uint32_t msg, int x, int y, uint32_t keys) { MouseInput(Form, msg, {x + 20, y + 30}, keys); }
  void Hover(int x, int y) { Mouse(WM_MOUSEMOVE, x, y, 0); }
  void Drag(int x0, int y0, int x1, int y1) {
    Mouse(WM_LBUTTONDOWN, x0, y0, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, x1, y1, 0);
  }
  // True when some pixel of a screen row between x0 and x1 is not white.
  bool RowDrawn(int y, int x0, int x1) {
    // Scans the half-open range [x0, x1) of the screen row.
    for (int x = x0; x < x1; ++x)
      if (Host.At(x, y) != clWhite) return true;
    return false;
  }
};

// Unselected handles are 24 wide, hidden, disabled and unparented; selecting A (10, 10, 50, 40)
// moves them into Box, grown by 2 on the left and top and 3 on the right and bottom, giving (8, 8,
// 55, 45), last among Box's children and holding the capture.
TEST(StretchHandles, SelectingOneControlLaysTheBoxOverItAndCapturesTheMouse) {
  Scene s;
  EXPECT_EQ(s.H->Width(), 24);
  EXPECT_FALSE(s.H->Visible());
  EXPECT_FALSE(s.H->Enabled());
  EXPECT_EQ(s.H->Parent(), nullptr);
  s.H->Select(s.A);
  EXPECT_EQ(s.H->Parent(), s.Box);
  EXPECT_EQ(s.H->BoundsRect(), Bounds(8, 8, 55, 45));
  EXPECT_TRUE(s.H->Visible());
  EXPECT_TRUE(s.H->Enabled());
  EXPECT_EQ(GetCaptureControl(), s.H);
  EXPECT_EQ(s.Box->Controls(s.Box->ControlCount() - 1), s.H);  // on top
  EXPECT_EQ(s.H->SelectedCount(), 1);
  EXPECT_EQ(s.H->Selected(0), s.A);
  // Indices outside the selection return nullptr.
  EXPECT_EQ(s.H->Selected(-1), nullptr);
  EXPECT_EQ(s.H->Selected(1), nullptr);
  // Selecting it again or selecting nil changes nothing.
  s.H->Select(s.A);
  s.H->Select(nullptr);
  EXPECT_EQ(s.H->SelectedCount(), 1);
}

// The exception carries this message, and the selection and parent stay as they were.
TEST(StretchHandles, SelectingAFormRaisesEBadChildAndKeepsTheSelection) {
  Scene s;
  s.H->Select(s.A);
  try {
    s.H->Select(s.Form);
    FAIL() << "no exception";
  } catch (const EBadChild& e) {
    EXPECT_STREQ(e.what(), "Handles can not be attached to a Form!");
  }
  EXPECT_EQ(s.H->SelectedCount(), 1);
  EXPECT_EQ(s.H->Selected(0), s.A);
  EXPECT_EQ(s.H->Parent(), s.Box);
}

// HitsSelection is false at (80, 30), which is inside the box but over neither control; selecting
// C in Other replaces the selection, and C (5, 5, 20, 20) gets the box (3, 3, 25, 25).
TEST(StretchHandles, MultiSelectionEnclosesAllAndAnotherContainerReplacesIt) {
  Scene s;
  s.H->Select(s.A);
  s.H->Select(s.B);
  // (10,10)-(60,50) and (100,60)-(130,80): margins 2 left and top, 3 right and bottom.
  EXPECT_EQ(s.H->BoundsRect(), (TRect{8, 8, 133, 83}));
  EXPECT_EQ(s.H->IndexOfSelected(s.B), 1);
  EXPECT_TRUE(s.H->HitsSelection({8, 8}));
  EXPECT_TRUE(s.H->HitsSelection({131, 81}));
  EXPECT_FALSE(s.H->HitsSelection({80, 30}));
  s.H->Select(s.C);
  EXPECT_EQ(s.H->SelectedCount(), 1);
  EXPECT_EQ(s.H->Selected(0), s.C);
  EXPECT_EQ(s.H->Parent(), s.Other);
  EXPECT_EQ(s.H->BoundsRect(), Bounds(3, 3, 25, 25));
}

// Deselecting nullptr or an unselected control changes nothing; deselecting A shrinks the box to
// B's alone without moving B, and deselecting the last control hides, disables and unparents the
// box and clears the lock but keeps width 35, whereas ClearSelection resets the width to 24 and
// releases the capture.
TEST(StretchHandles, DeselectShrinksTheBoxAndTheLastOneEmptiesIt) {
  Scene s;
  s.H->Select(s.A);
  s.H->Select(s.B);
  s.H->SetLocked(true);
  s.H->Deselect(nullptr);
  s.H->Deselect(s.C);  // not selected
  EXPECT_EQ(s.H->SelectedCount(), 2);
  s.H->Deselect(s.A);
  EXPECT_EQ(s.H->BoundsRect(), Bounds(98, 58, 35, 25));
  EXPECT_EQ(s.B->BoundsRect(), Bounds(100, 60, 30, 20));  // nothing moved
  s.H->Deselect(s.B);
  EXPECT_FALSE(s.H->HasSelection());
  EXPECT_FALSE(s.H->Locked());
  EXPECT_FALSE(s.H->Visible());
  EXPECT_FALSE(s.H->Enabled());
  EXPECT_EQ(s.H->Parent(), nullptr);
  EXPECT_EQ(s.H->Width(), 35);  // the size is kept
  s.H->Select(s.A);
  s.H->SetLocked(true);
  s.H->ClearSelection();
  EXPECT_FALSE(s.H->Locked());
  EXPECT_EQ(s.H->Width(), 24);
  EXPECT_EQ(s.H->Parent(), nullptr);
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

// A freed control leaves the selection as if deselected, and the box shrinks to B's.
TEST(StretchHandles, ASelectedControlThatIsFreedLeavesTheSelection) {
  Scene s;
  s.H->Select(s.A);
  s.H->Select(s.B);
  s.A->Free();
  EXPECT_EQ(s.H->SelectedCount(), 1);
  EXPECT_EQ(s.H->BoundsRect(), Bounds(98, 58, 35, 25));
  // Box point (110, 70) lies on B, so this one-pixel drag moves it.
  s.Drag(110, 70, 111, 71);  // the remaining control still moves
  EXPECT_EQ(s.B->BoundsRect(), Bounds(101, 61, 30, 20));
  s.B->Free();
  EXPECT_FALSE(s.H->HasSelection());
  EXPECT_EQ(s.H->Parent(), nullptr);
}

// While designing, selecting takes no capture, SetBounds keeps 24 by 24 and moves nothing, and the
// box paints a marker with black corners and white between them.
TEST(StretchHandles, InTheIdeTheBoxIsASmallMarkerAndDoesNotMoveControls) {
  Scene s;
  s.H->SetDesigning(true);
  s.H->Select(s.A);
  EXPECT_EQ(GetCaptureControl(), nullptr);  // no capture while designing
  s.H->SetBounds(40, 50, 100, 100);
  EXPECT_EQ(s.H->BoundsRect(), Bounds(40, 50, 24, 24));
  EXPECT_EQ(s.A->BoundsRect(), Bounds(10, 10, 50, 40));
  EXPECT_TRUE(s.H->Visible());
  TBitmap bmp;
  bmp.SetSize(24, 24);
  bmp.Canvas()->Brush()->SetColor(clWhite);
  bmp.Canvas()->FillRect({0, 0, 24, 24});
  s.H->PaintTo(bmp.Canvas(), 0, 0);
  struct Px { int X, Y; TColor Want; };
  for (Px p : {Px{0, 0, clBlack}, {23, 0, clBlack}, {19, 19, clBlack}, {4, 23, clBlack}, {5, 5, clWhite},
               {12, 0, clWhite}})
    EXPECT_EQ(bmp.Canvas()->Pixels(p.X, p.Y), p.Want) << p.X << "," << p.Y;
}

// For one control, eight red 5 by 5 handles sit on its box grown by 2, spanning 0 to 4 at each
// corner and edge middle; for several, each control gets gray corner handles only, so B at (100,
// 60) shows handles from (90, 50), and the edge middles stay white.
TEST(StretchHandles, PaintsEightHandlesForOneControlAndCornersOnlyForMany) {
  Scene s;
  s.H->Select(s.A);
  s.H->SetColor(clRed);
  TBitmap bmp;
  bmp.SetSize(60, 50);
  bmp.Canvas()->Brush()->SetColor(clWhite);
  bmp.Canvas()->FillRect({0, 0, 60, 50});
  s.H->PaintTo(bmp.Canvas(), 0, 0);
  // The control lies at (2, 2, 52, 42) in the box; handles sit on it grown by 2.
  struct Px { int X, Y; TColor Want; };
  for (Px p : {Px{0, 0, clRed}, {4, 4, clRed}, {5, 5, clWhite}, {49, 0, clRed}, {53, 4, clRed},
               {54, 4, clWhite}, {53, 43, clRed}, {0, 43, clRed}, {25, 0, clRed}, {29, 4, clRed},
               {30, 4, clWhite}, {27, 43, clRed}, {0, 20, clRed}, {4, 24, clRed}, {53, 22, clRed},
               {27, 22, clWhite}, {0, 19, clWhite}})
    EXPECT_EQ(bmp.Canvas()->Pixels(p.X, p.Y), p.Want) << p.X << "," << p.Y;

  s.H->Select(s.B);
  bmp.SetSize(130, 80);
  bmp.Canvas()->FillRect({0, 0, 130, 80});
  s.H->PaintTo(bmp.Canvas(), 0, 0);
  for (Px p : {Px{0, 0, clGray}, {53, 43, clGray}, {27, 0, clWhite}, {0, 22, clWhite}, {90, 50, clGray},
               {123, 73, clGray}, {110, 50, clWhite}})
    EXPECT_EQ(bmp.Canvas()->Pixels(p.X, p.Y), p.Want) << p.X << "," << p.Y;
}

// Handle numbers are 1 to 4 for the corners, 5 to 8 for the top, left, bottom and right middles,
// and 0 for no handle; (6, 1) lies between the corner and middle handles and so hits nothing.
TEST(StretchHandles, HoveringFindsTheHandleAndItsCursor) {
  struct Case { int X, Y, Handle; TCursor Cursor; };
  // Box points of A's box (55 x 45), relative to Box at (8, 8).
  const Case cases[] = {
      {1, 1, 1, crSizeNWSE}, {53, 1, 2, crSizeNESW}, {1, 43, 3, crSizeNESW}, {53, 43, 4, crSizeNWSE},
      {27, 1, 5, crSizeNS}, {1, 22, 6, crSizeWE}, {27, 43, 7, crSizeNS}, {53, 22, 8, crSizeWE},
      {20, 20, 0, crDefault}, {6, 1, 0, crDefault},
  };
  for (const Case& c : cases) {
    Scene s;
    s.H->Select(s.A);
    // A point in the handles box is sent at the box's origin (8, 8) plus that point.
    s.Hover(8 + c.X, 8 + c.Y);
    EXPECT_EQ(s.H->HandleHit(), c.Handle) << c.X << "," << c.Y;
    EXPECT_EQ(s.H->Cursor(), c.Cursor) << c.X << "," << c.Y;
  }
  Scene s;
  s.H->Select(s.A);
  s.H->Select(s.B);
  s.Hover(9, 9);
  // With several controls selected, even a corner point hits no handle.
  EXPECT_EQ(s.H->HandleHit(), 0);  // several controls only move
}

TEST(StretchHandles, DragMovesTheSelectionAndShowsTheFrameUntilRelease) {
  Scene s;
  s.H->Select(s.A);
  s.Mouse(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
  EXPECT_TRUE(s.H->IsDragging());
  // A move of (10, 3) from the press only moves the frame.
  s.Mouse(WM_MOUSEMOVE, 40, 33, MK_LBUTTON);
  // The frame outlines A moved by (10, 3): on the screen at Box (120, 80) + (20, 13).
  EXPECT_EQ(s.H->LastFrame(), Bounds(18, 11, 55, 45));
  // Row 93 is the form's 50 plus Box's 30 plus the frame's top 13.
  EXPECT_TRUE(s.RowDrawn(93, 140, 190));
  EXPECT_FALSE(s.RowDrawn(92, 140, 190));
  EXPECT_EQ(s.A->BoundsRect(), Bounds(10, 10, 50, 40));  // nothing moves before release
  EXPECT_EQ(s.H->Cursor(), crDrag);
  EXPECT_EQ(s.Host.Cursor, crDrag);
  s.Mouse(WM_MOUSEMOVE, 37, 36, MK_LBUTTON);
  // The frame is inverting, so drawing the previous one again erases it.
  EXPECT_FALSE(s.RowDrawn(93, 140, 190));  // the earlier frame is gone
  EXPECT_TRUE(s.RowDrawn(96, 137, 187));
  s.Mouse(WM_LBUTTONUP, 37, 36, 0);
  // A moves by the release's (7, 6) and the box follows, while the frame is erased and the capture
  // released.
  EXPECT_EQ(s.A->BoundsRect(), Bounds(17, 16, 50, 40));
  EXPECT_EQ(s.H->BoundsRect(), Bounds(15, 14, 55, 45));
  EXPECT_FALSE(s.RowDrawn(96, 137, 187));
  EXPECT_EQ(s.H->LastFrame(), TRect{});
  EXPECT_FALSE(s.H->IsDragging());
  EXPECT_EQ(s.H->Cursor(), crDefault);
  EXPECT_TRUE(s.H->Visible());
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST(StretchHandles, DragOfSeveralControlsMovesThemAllAndSnapsToTheGrid) {
  Scene s;
  s.H->Select(s.A);
  s.H->Select(s.B);
  s.H->SetSnapToGrid(true);
  EXPECT_EQ(s.H->GridX(), 8);
  s.Drag(30, 30, 37, 36);
  // A's left edge 10 + 7 snaps to 16, its top 10 + 6 to 16; B moves alike.
  EXPECT_EQ(s.A->BoundsRect(), Bounds(16, 16, 50, 40));
  // B moves by A's snapped offset (6, 6) to (106, 66) rather than snapping on its own, which would
  // put its left at 104.
  EXPECT_EQ(s.B->BoundsRect(), Bounds(106, 66, 30, 20));
}

TEST(StretchHandles, EachHandleResizesItsEdgesWithAndWithoutGrid) {
  // In the grid column, a moved edge lands on a multiple of 8: handle 2 takes A's right edge from
  // 60 to 67, which snaps to 64, giving width 54.
  struct Case { int Handle, HX, HY; TRect Free, Grid; };
  // A is (10, 10, 50, 40); each drag goes 7 right and 6 down from the handle.
  const Case cases[] = {
      {1, 1, 1, Bounds(17, 16, 43, 34), Bounds(16, 16, 44, 34)},
      {2, 53, 1, Bounds(10, 16, 57, 34), Bounds(10, 16, 54, 34)},
      {3, 1, 43, Bounds(17, 10, 43, 46), Bounds(16, 10, 44, 46)},
      {4, 53, 43, Bounds(10, 10, 57, 46), Bounds(10, 10, 54, 46)},
      {5, 27, 1, Bounds(10, 16, 50, 34), Bounds(10, 16, 50, 34)},
      {6, 1, 22, Bounds(17, 10, 43, 40), Bounds(16, 10, 44, 40)},
      {7, 27, 43, Bounds(10, 10, 50, 46), Bounds(10, 10, 50, 46)},
      {8, 53, 22, Bounds(10, 10, 57, 40), Bounds(10, 10, 54, 40)},
  };
  for (bool grid : {false, true}) {
    for (const Case& c : cases) {
      Scene s;
      s.H->Select(s.A);
      s.H->SetSnapToGrid(grid);
      s.Hover(8 + c.HX, 8 + c.HY);
      ASSERT_EQ(s.H->HandleHit(), c.Handle);
      s.Mouse(WM_LBUTTONDOWN, 8 + c.HX, 8 + c.HY, MK_LBUTTON);
      s.Mouse(WM_MOUSEMOVE, 15 + c.HX, 14 + c.HY, MK_LBUTTON);
      TRect frame = s.H->LastFrame();
      s.Mouse(WM_LBUTTONUP, 15 + c.HX, 14 + c.HY, 0);
      TRect want = grid ? c.Grid : c.Free;
      EXPECT_EQ(s.A->BoundsRect(), want) << "handle " << c.Handle << " grid " << grid;
      // The frame showed exactly what the release applied.
      EXPECT_EQ(frame, s.H->BoundsRect()) << "handle " << c.Handle;
    }
  }
}

TEST(StretchHandles, ResizingKeepsAtLeastTheSmallestBox) {
  Scene s;
  s.H->Select(s.A);
  s.Hover(8 + 53, 8 + 43);
  // Box point (61, 51) is the bottom-right handle, and the release lies far beyond the container.
  s.Drag(61, 51, -90, -90);  // clamped to the container's corner
  // The box clamps to 5 by 5, its margins alone, leaving A 0 by 0.
  EXPECT_EQ(s.H->BoundsRect(), Bounds(8, 8, 5, 5));
  EXPECT_EQ(s.A->BoundsRect(), Bounds(10, 10, 0, 0));
}

TEST(StretchHandles, ReleasingWhereTheDragBeganChangesNothing) {
  Scene s;
  s.H->Select(s.A);
  int moves = 0;
  // Wraps A's procedure to count position changes; saved is captured by value, so the wrapper
  // calls the procedure A had before.
  s.A->WindowProc = [&, saved = s.A->WindowProc](TMessage& m) {
    if (m.Msg == WM_WINDOWPOSCHANGED) ++moves;
    saved(m);
  };
  s.Drag(30, 30, 30, 30);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(s.A->BoundsRect(), Bounds(10, 10, 50, 40));
  EXPECT_FALSE(s.H->IsDragging());
}

// A locked selection shows crNoDrop over itself, and neither a drag nor an arrow key moves it.
TEST(StretchHandles, LockedSelectionStaysForDragsAndKeys) {
  Scene s;
  s.H->Select(s.A);
  s.H->SetLocked(true);
  s.Hover(30, 30);
  EXPECT_EQ(s.H->Cursor(), crNoDrop);
  s.Drag(30, 30, 50, 50);
  s.H->Perform(WM_KEYDOWN, VK_RIGHT);
  EXPECT_EQ(s.A->BoundsRect(), Bounds(10, 10, 50, 40));
  EXPECT_EQ(s.H->BoundsRect(), Bounds(8, 8, 55, 45));
}

// Arrow keys move by one pixel even with snapping on, a non-arrow key moves nothing, and all five
// keys reach OnKeyDown; WM_GETDLGCODE asks for arrow keys.
TEST(StretchHandles, ArrowKeysMoveOnePixelWithoutSnappingAndEveryKeyRaisesOnKeyDown) {
  Scene s;
  s.H->Select(s.A);
  s.H->SetSnapToGrid(true);
  std::vector<uint16_t> keys;
  s.H->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { keys.push_back(key); };
  struct Case { uint16_t Key; int Left, Top; };
  for (Case c : {Case{VK_RIGHT, 11, 10}, {VK_DOWN, 11, 11}, {VK_LEFT, 10, 11}, {VK_UP, 10, 10}, {'A', 10, 10}}) {
    s.H->Perform(WM_KEYDOWN, c.Key);
    EXPECT_EQ(s.A->Left(), c.Left);
    EXPECT_EQ(s.A->Top(), c.Top);
  }
  EXPECT_EQ(keys.size(), 5u);
  EXPECT_EQ(s.H->Perform(WM_GETDLGCODE), DLGC_WANTARROWS);
}

// A press inside the box but on D goes to D at D's own coordinates (75 - 70, 60 - 55 = 5, 5), one
// on no control goes to Box, and one on A goes to the handles at box coordinates (20 - 8 = 12).
TEST(StretchHandles, ClicksOutsideTheSelectionGoToTheControlBelow) {
  Scene s;
  s.H->Select(s.A);
  s.H->Select(s.B);
  std::vector<std::string> got;
  auto record = [&](const char* who) {
    return [&got, who](TObject*, TMouseButton b, TShiftState, int x, int y) {
      got.push_back(std::string(who) + (b == TMouseButton::mbRight ? " right " : " left ") +
                    std::to_string(x) + "," + std::to_string(y));
    };
  };
  s.H->OnMouseDown = record("handles");
  s.D->OnMouseDown = record("D");
  s.D->OnMouseUp = record("D up");
  s.Box->OnMouseDown = record("Box");
  s.Mouse(WM_LBUTTONDOWN, 75, 60, MK_LBUTTON);  // on D, inside the box
  s.Mouse(WM_LBUTTONUP, 75, 60, 0);
  s.Mouse(WM_RBUTTONDOWN, 90, 20, MK_RBUTTON);  // on nothing: the container
  s.Mouse(WM_RBUTTONUP, 90, 20, 0);
  s.Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);  // on A: the handles themselves
  EXPECT_EQ(got, (std::vector<std::string>{"D left 5,5", "D up left 5,5", "Box right 90,20",
                                           "handles left 12,12"}));
}

// Setting a grid step above 1 turns snapping on; with step 1 SnapX is unchanged, and SnapY
// truncates towards zero, so -7 with step 2 gives -6. Steps outside 1 to 32 throw with the
// property's name and keep the earlier value, and turning snapping off resets the step to 1.
TEST(StretchHandles, GridStepsOutsideOneTo32AreRefusedByName) {
  Scene s;
  EXPECT_FALSE(s.H->SnapToGrid());
  s.H->SetGridY(2);
  EXPECT_TRUE(s.H->SnapToGrid());
  EXPECT_EQ(s.H->SnapX(-7), -7);
  EXPECT_EQ(s.H->SnapY(-7), -6);  // truncated towards zero
  EXPECT_EQ(s.H->SnapY(7), 6);
  try {
    s.H->SetGridX(0);
    FAIL() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.what()).find("GridX"), std::string::npos);
  }
  EXPECT_THROW(s.H->SetGridY(33), EInvalidOperation);
  EXPECT_EQ(s.H->GridX(), 1);
  EXPECT_EQ(s.H->GridY(), 2);
  s.H->SetSnapToGrid(false);
  EXPECT_EQ(s.H->GridY(), 1);
}

// The host records each window's extended style when it is created, and WS_EX_TRANSPARENT is set
// for the handles; WM_ERASEBKGND returns 1, so the background is left as it is.
TEST(StretchHandles, WindowIsTransparentAndDoesNotEraseItsBackground) {
  Scene s;
  s.H->Select(s.A);
  s.H->HandleNeeded();
  EXPECT_TRUE(s.Host.ExStyles[s.H] & WS_EX_TRANSPARENT);
  EXPECT_EQ(s.H->Perform(WM_ERASEBKGND), 1);
}

}  // namespace
