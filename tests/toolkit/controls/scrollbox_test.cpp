/*
 * Tests a scrolling container whose ranges are set by hand. The fixture puts a free child at (20,
 * 30) and a top-aligned strip into a 200 by 100 box. Each test then sets ranges and positions and
 * checks the child's bounds, the client size and the clamped positions. A TRecorder watches the
 * child's messages to show that scrolling moves it through ordinary window-position messages.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/scrollingwincontrol.h"

using namespace kv;
using kv::testing::TRecorder;

namespace {
struct Fixture {
  TForm* Form = TForm::Create(nullptr);
  TScrollingWinControl* Box = TScrollingWinControl::Create(Form);
  TControl* Child = TControl::Create(Form);
  TControl* Top = TControl::Create(Form);
  Fixture() {
    Box->SetParent(Form);
    // Auto scroll is off, so the ranges stay exactly as each test sets them.
    Box->SetAutoScroll(false);
    Box->SetBounds(0, 0, 200, 100);
    Child->SetBounds(20, 30, 50, 40);
    Child->SetParent(Box);
    Top->SetAlign(TAlign::alTop);
    Top->SetHeight(10);
    Top->SetParent(Box);
  }
  // Only the form is freed; the box and both controls were created with it as their owner.
  ~Fixture() { Form->Free(); }
};
}  // namespace

TEST(ScrollBox, ScrollingMovesTheChildrenButNotTheAlignedOnes) {
  Fixture f;
  f.Box->HorzScrollBar()->SetRange(1000);
  f.Box->VertScrollBar()->SetRange(500);
  // Shown bars take their room from the client area.
  EXPECT_EQ(f.Box->ClientRect(), Bounds(0, 0, 200 - ScrollBarSize, 100 - ScrollBarSize));
  // Declared after the fixture, so it is destroyed first and restores the child's WindowProc while
  // the child still exists.
  TRecorder rec;
  rec.Watch(f.Child);
  f.Box->HorzScrollBar()->SetPosition(15);
  f.Box->VertScrollBar()->SetPosition(5);
  // Scrolling by (15, 5) shifts the child from (20, 30) to (5, 25); its size stays 50 by 40.
  EXPECT_EQ(f.Child->BoundsRect(), Bounds(5, 25, 50, 40));
  // One window-position message per SetPosition call, which is two in all.
  EXPECT_EQ(rec.Numbers({WM_WINDOWPOSCHANGED}).size(), 2u);  // hooks see the moves
  // The aligned strip does not scroll; it keeps the top and spans the client width left beside the
  // vertical bar.
  EXPECT_EQ(f.Top->BoundsRect(), Bounds(0, 0, 200 - ScrollBarSize, 10));
  f.Box->HorzScrollBar()->SetPosition(0);
  EXPECT_EQ(f.Child->Left(), 20);
}

TEST(ScrollBox, PositionsStayWithinTheRange) {
  Fixture f;
  f.Box->HorzScrollBar()->SetRange(300);  // 100 more than the view
  f.Box->HorzScrollBar()->SetPosition(500);
  // The position 500 is clamped to the last position that still fills the view, which is the range
  // minus the client width.
  EXPECT_EQ(f.Box->HorzScrollBar()->Position(), 300 - f.Box->ClientWidth());
  f.Box->HorzScrollBar()->SetPosition(-4);
  EXPECT_EQ(f.Box->HorzScrollBar()->Position(), 0);
  // Shrinking the range scrolls back.
  f.Box->HorzScrollBar()->SetPosition(50);
  f.Box->HorzScrollBar()->SetRange(0);
  EXPECT_EQ(f.Box->HorzScrollBar()->Position(), 0);
  EXPECT_EQ(f.Child->Left(), 20);
  EXPECT_EQ(f.Box->ClientRect(), Bounds(0, 0, 200, 100));
}

TEST(ScrollBox, HiddenBarsTakeNoRoom) {
  Fixture f;
  f.Box->HorzScrollBar()->SetRange(1000);
  f.Box->HorzScrollBar()->SetVisible(false);
  // The range alone does not take room once the bar is hidden.
  EXPECT_EQ(f.Box->ClientHeight(), 100);
}

TEST(ScrollBox, AutoScrollCoversTheChildren) {
  Fixture f;
  f.Box->SetAutoScroll(true);
  f.Child->SetBounds(150, 80, 100, 50);
  // The child's right edge 150 + 100 = 250 and its bottom edge 80 + 50 = 130 become the ranges.
  EXPECT_EQ(f.Box->HorzScrollBar()->Range(), 250);
  EXPECT_EQ(f.Box->VertScrollBar()->Range(), 130);
}
