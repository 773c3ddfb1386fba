/*
 * Checks how a container places aligned children. Top and bottom children take the full width,
 * left and right children fill the height between them, a client child takes what is left, and
 * children of one kind stack in the order of their positions. TShadowBox shrinks the rect it
 * aligns into by Shadow on the right and bottom before the base alignment runs. Fixture gives each
 * test a fresh 200 × 100 box on a form and frees them together.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/core/classbuilder.h"

using namespace kv;

namespace {

// A container that keeps a strip at the right and bottom free of aligned
// children, as a control with a drop shadow does.
class TShadowBox : public TWinControl {
  KV_CLASS(TShadowBox, TWinControl)
public:
  using TWinControl::TWinControl;
  int Shadow = 0;
  // The rect is shrunk before the base alignment runs, so every kind of child stops Shadow pixels
  // short of the right and bottom edges.
  void AlignControls(TControl* control, TRect& rect) override {
    rect.Right -= Shadow;
    rect.Bottom -= Shadow;
    TWinControl::AlignControls(control, rect);
  }
};
KV_IMPLEMENT_CLASS(TShadowBox)
void TShadowBox::RegisterMembers(TClassBuilder<TShadowBox>&) {}

struct Fixture {
  TForm* Form = TForm::Create(nullptr);
  TShadowBox* Box = TShadowBox::Create(Form);
  Fixture(int shadow) {
    Box->Shadow = shadow;
    Box->SetParent(Form);
    Box->SetBounds(0, 0, 200, 100);
  }
  ~Fixture() { Form->Free(); }
  // Bounds and alignment are set before the parent, so alignment happens when the child joins the
  // box.
  TControl* Add(TAlign align, TRect bounds) {
    TControl* c = TControl::Create(Form);
    c->SetBoundsRect(bounds);
    c->SetAlign(align);
    c->SetParent(Box);
    return c;
  }
};

}  // namespace

TEST(Alignment, EachKindTakesItsEdgeInOrder) {
  struct Case {
    const char* name;
    int shadow;
    TAlign align;
    TRect start;
    TRect expected;
  };
  // With shadow 4 the rect is 196 × 96: bottom gives top 96 - 20 = 76, right gives left 196 - 15 =
  // 181 and height 96. Alignment none keeps the start bounds.
  const Case cases[] = {
      {"top", 0, TAlign::alTop, Bounds(30, 40, 10, 20), Bounds(0, 0, 200, 20)},
      {"bottom", 0, TAlign::alBottom, Bounds(30, 40, 10, 20), Bounds(0, 80, 200, 20)},
      {"left", 0, TAlign::alLeft, Bounds(30, 40, 15, 20), Bounds(0, 0, 15, 100)},
      {"right", 0, TAlign::alRight, Bounds(30, 40, 15, 20), Bounds(185, 0, 15, 100)},
      {"client", 0, TAlign::alClient, Bounds(30, 40, 15, 20), Bounds(0, 0, 200, 100)},
      {"none", 0, TAlign::alNone, Bounds(30, 40, 15, 20), Bounds(30, 40, 15, 20)},
      {"top, shrunk rect", 4, TAlign::alTop, Bounds(30, 40, 10, 20), Bounds(0, 0, 196, 20)},
      {"bottom, shrunk rect", 4, TAlign::alBottom, Bounds(30, 40, 10, 20), Bounds(0, 76, 196, 20)},
      {"right, shrunk rect", 4, TAlign::alRight, Bounds(30, 40, 15, 20), Bounds(181, 0, 15, 96)},
      {"client, shrunk rect", 4, TAlign::alClient, Bounds(30, 40, 15, 20), Bounds(0, 0, 196, 96)},
  };
  for (const Case& c : cases) {
    Fixture f(c.shadow);
    TControl* child = f.Add(c.align, c.start);
    EXPECT_EQ(child->BoundsRect(), c.expected) << c.name;
  }
}

// Top takes 10 and bottom 15, which leaves 75 of height. Left takes 20 and right takes 30 at 200 -
// 30 = 170, so the client is 200 - 50 = 150 wide starting at x 20. At 300 × 200 the client becomes
// 250 × 175.
TEST(Alignment, TopBottomLeftRightThenClientShareTheRest) {
  Fixture f(0);
  TControl* client = f.Add(TAlign::alClient, Bounds(0, 0, 1, 1));
  TControl* right = f.Add(TAlign::alRight, Bounds(0, 0, 30, 1));
  TControl* top = f.Add(TAlign::alTop, Bounds(0, 0, 1, 10));
  TControl* left = f.Add(TAlign::alLeft, Bounds(0, 0, 20, 1));
  TControl* bottom = f.Add(TAlign::alBottom, Bounds(0, 0, 1, 15));
  EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 200, 10));
  EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 85, 200, 15));
  EXPECT_EQ(left->BoundsRect(), Bounds(0, 10, 20, 75));
  EXPECT_EQ(right->BoundsRect(), Bounds(170, 10, 30, 75));
  EXPECT_EQ(client->BoundsRect(), Bounds(20, 10, 150, 75));
  // The container grows: everything follows.
  f.Box->SetBounds(0, 0, 300, 200);
  EXPECT_EQ(client->BoundsRect(), Bounds(20, 10, 250, 175));
  EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 185, 300, 15));
}

TEST(Alignment, ChildrenOfOneKindStackInTheOrderOfTheirPositions) {
  Fixture f(0);
  // While alignment is disabled both children keep their own tops, 50 and 5, and the order is set
  // by those tops when alignment resumes.
  f.Box->DisableAlign();
  TControl* second = f.Add(TAlign::alTop, Bounds(0, 50, 1, 10));
  TControl* first = f.Add(TAlign::alTop, Bounds(0, 5, 1, 20));
  f.Box->EnableAlign();
  EXPECT_EQ(first->BoundsRect(), Bounds(0, 0, 200, 20));
  EXPECT_EQ(second->BoundsRect(), Bounds(0, 20, 200, 10));
  // Moving the second onto the first's place puts it first.
  second->SetTop(0);
  EXPECT_EQ(second->BoundsRect(), Bounds(0, 0, 200, 10));
  EXPECT_EQ(first->BoundsRect(), Bounds(0, 10, 200, 20));
}

TEST(Alignment, HiddenChildrenGiveTheirRoomBack) {
  Fixture f(0);
  TControl* top = f.Add(TAlign::alTop, Bounds(0, 0, 1, 30));
  TControl* client = f.Add(TAlign::alClient, Bounds(0, 0, 1, 1));
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 30, 200, 70));
  // Hidden children and removed children both give their room back to the client.
  top->SetVisible(false);
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 200, 100));
  top->SetVisible(true);
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 30, 200, 70));
  top->SetParent(nullptr);
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 200, 100));
}

TEST(Alignment, WaitsWhileDisabledAndRunsOnceEnabled) {
  Fixture f(0);
  TControl* client = f.Add(TAlign::alClient, Bounds(0, 0, 1, 1));
  f.Box->DisableAlign();
  // The resize is held back while alignment is disabled and applied in one pass on enable.
  f.Box->SetBounds(0, 0, 300, 150);
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 200, 100));
  f.Box->EnableAlign();
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 300, 150));
}

TEST(Alignment, ALargerChildThanTheRoomGetsNoNegativeSize) {
  Fixture f(0);
  // The top child is 150 high in a box 100 high, so the client's height stops at 0 instead of
  // going negative.
  f.Add(TAlign::alTop, Bounds(0, 0, 1, 150));
  TControl* client = f.Add(TAlign::alClient, Bounds(0, 0, 1, 1));
  EXPECT_EQ(client->Height(), 0);
}
