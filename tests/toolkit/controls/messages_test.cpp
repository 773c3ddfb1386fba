/*
 * Tests for the messages windowed controls send when their children, bounds, properties, text,
 * parent, z-order or handle change. Many tests put a lambda in front of WindowProc, keep the old
 * handler in saved, forward each message to it and restore it before scope ends. That lets the
 * test watch or edit messages while the normal handling still runs. Other tests use TRecorder to
 * log the messages of watched controls. The Tree fixture gives every test a fresh form holding one
 * 200 by 100 box.
 */
#include <gtest/gtest.h>

#include <functional>

#include "recorder.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/core/exceptions.h"

using namespace kv;
using kv::testing::TRecorder;

namespace {

// A form with one windowed container, freed at the end of each test.
struct Tree {
  // Members initialize in declaration order, so Form exists before Box is created with it as
  // owner.
  TForm* Form = TForm::Create(nullptr);
  TWinControl* Box = TWinControl::Create(Form);
  Tree() {
    Box->SetParent(Form);
    Box->SetBounds(0, 0, 200, 100);
  }
  // Freeing the form also frees the box and every other component a test created with the form as
  // owner.
  ~Tree() { Form->Free(); }
};

}  // namespace

TEST(ControlChange, InsertIsAnnouncedAfterAndRemoveBeforeTheChange) {
  Tree t;
  TControl* child = TControl::Create(t.Form);
  std::vector<std::string> seen;
  TWndMethod saved = t.Box->WindowProc;
  // LParam 1 marks an insert and 0 a removal. The expected "inside=1" in both cases means an
  // insert is announced once the child is in the list, and a removal while it is still there.
  t.Box->WindowProc = [&](TMessage& m) {
    if (m.Msg == CM_CONTROLCHANGE) {
      EXPECT_EQ(reinterpret_cast<TControl*>(m.WParam), child);
      bool inside = child->Parent() == t.Box && t.Box->ContainsControl(child);
      seen.push_back((m.LParam == 1 ? "insert, inside=" : "remove, inside=") + std::to_string(inside));
    }
    saved(m);
  };
  child->SetParent(t.Box);
  child->SetParent(nullptr);
  child->SetParent(t.Box);
  child->Free();  // a destroyed child leaves with the same notice
  // The hook captures seen and saved by reference, and t is destroyed after them, so the hook must
  // be removed before the form frees the box.
  t.Box->WindowProc = saved;
  EXPECT_EQ(seen, (std::vector<std::string>{"insert, inside=1", "remove, inside=1", "insert, inside=1",
                                            "remove, inside=1"}));
  EXPECT_EQ(t.Box->ControlCount(), 0);
}

TEST(ControlChange, MovingAChildTellsTheOldParentFirst) {
  Tree t;
  TWinControl* other = TWinControl::Create(t.Form);
  other->SetParent(t.Form);
  TControl* child = TControl::Create(t.Form);
  child->SetParent(t.Box);
  TRecorder rec;
  rec.Watch(t.Box);
  rec.Watch(other);
  // The box, which is the old parent, gets the removal (0) before other gets the insert (1).
  child->SetParent(other);
  std::vector<std::pair<TControl*, intptr_t>> changes;
  for (const auto& r : rec.Records)
    if (r.Msg == CM_CONTROLCHANGE) changes.emplace_back(r.Control, r.LParam);
  EXPECT_EQ(changes, (std::vector<std::pair<TControl*, intptr_t>>{{t.Box, 0}, {other, 1}}));
}

TEST(ControlChange, FreeingAContainerRemovesItsChildrenWithNotices) {
  Tree t;
  // The form owns inner, but the box is its parent.
  TWinControl* inner = TWinControl::Create(t.Form);  // owned by the form, parented by the box
  inner->SetParent(t.Box);
  TControl* leaf = TControl::Create(t.Form);
  leaf->SetParent(inner);
  int removals = 0;
  TWndMethod saved = t.Form->WindowProc;
  t.Form->WindowProc = [&](TMessage& m) {
    // Only the form's own children announce themselves to the form. The removals of inner and leaf
    // go to their parents, which is why the count below is 1.
    if (m.Msg == CM_CONTROLCHANGE && m.LParam == 0) ++removals;
    saved(m);
  };
  t.Box->Free();
  t.Form->WindowProc = saved;
  EXPECT_EQ(removals, 1);                 // the box left the form
  EXPECT_EQ(t.Form->ComponentCount(), 0);  // and took its children with it
  // The box is already freed, so the fixture's pointer is cleared.
  t.Box = nullptr;
}

TEST(SetBounds, SendsWindowPosChangedThenMoveAndSize) {
  struct Case {
    const char* name;
    TRect bounds;
    std::vector<uint32_t> expected;
  };
  // Every case starts from a fresh box at (0,0) sized 200 by 100. Bounds takes left, top, width
  // and height. So (5,6,200,100) only moves the box, (0,0,150,100) only resizes it, and the last
  // case changes nothing, which must send no message at all.
  const Case cases[] = {
      {"move only", Bounds(5, 6, 200, 100), {WM_WINDOWPOSCHANGED, WM_MOVE}},
      {"size only", Bounds(0, 0, 150, 100), {WM_WINDOWPOSCHANGED, WM_SIZE}},
      {"both", Bounds(5, 6, 150, 90), {WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
      {"unchanged", Bounds(0, 0, 200, 100), {}},
  };
  for (const Case& c : cases) {
    Tree t;
    TRecorder rec;
    rec.Watch(t.Box);
    TRect posRecord;
    TWndMethod saved = t.Box->WindowProc;
    t.Box->WindowProc = [&](TMessage& m) {
      if (m.Msg == WM_WINDOWPOSCHANGED) {
        // LParam points at the new position and size. The box must already report them while the
        // notice is being handled.
        const auto* pos = reinterpret_cast<const TWindowPos*>(m.LParam);
        posRecord = Bounds(pos->X, pos->Y, pos->CX, pos->CY);
        EXPECT_EQ(t.Box->BoundsRect(), posRecord) << "the new bounds are stored before the notice";
      }
      saved(m);
    };
    t.Box->SetBoundsRect(c.bounds);
    t.Box->WindowProc = saved;
    EXPECT_EQ(rec.Numbers({WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}), c.expected) << c.name;
    if (!c.expected.empty()) {
      EXPECT_EQ(posRecord, c.bounds) << c.name;
    }
  }
}

TEST(SetBounds, ResizeEventFollowsSizeChangesOnly) {
  Tree t;
  int resized = 0;
  t.Box->OnResize = [&](TObject* sender) {
    EXPECT_EQ(sender, t.Box);
    ++resized;
  };
  // Moving the box leaves its size alone, so OnResize must not run; the width change below fires
  // it once.
  t.Box->SetLeft(10);
  EXPECT_EQ(resized, 0);
  t.Box->SetWidth(120);
  EXPECT_EQ(resized, 1);
}

TEST(SetBounds, NegativeSizesBecomeZero) {
  Tree t;
  // Negative width and height are clamped to 0, while the position is kept.
  t.Box->SetBounds(1, 2, -5, -1);
  EXPECT_EQ(t.Box->BoundsRect(), Bounds(1, 2, 0, 0));
}

TEST(Notifications, ChangesAreAnnouncedThroughWindowProc) {
  struct Case {
    const char* name;
    std::function<void(TWinControl*)> change;
    uint32_t msg;
  };
  // Each value must differ from a fresh box's default, since the first call must send exactly one
  // notice and the repeat none.
  const Case cases[] = {
      {"visible", [](TWinControl* c) { c->SetVisible(false); }, CM_VISIBLECHANGED},
      {"enabled", [](TWinControl* c) { c->SetEnabled(false); }, CM_ENABLEDCHANGED},
      {"text", [](TWinControl* c) { c->SetText("Hello"); }, CM_TEXTCHANGED},
      {"cursor", [](TWinControl* c) { c->SetCursor(crHandPoint); }, CM_CURSORCHANGED},
      {"ctl3d", [](TWinControl* c) { c->SetCtl3D(false); }, CM_CTL3DCHANGED},
      {"show hint", [](TWinControl* c) { c->SetShowHint(true); }, CM_SHOWHINTCHANGED},
      {"tab stop", [](TWinControl* c) { c->SetTabStop(true); }, CM_TABSTOPCHANGED},
  };
  for (const Case& c : cases) {
    Tree t;
    TRecorder rec;
    rec.Watch(t.Box);
    c.change(t.Box);
    EXPECT_EQ(rec.Numbers({c.msg}).size(), 1u) << c.name;
    rec.Records.clear();
    c.change(t.Box);  // the same value again changes nothing
    EXPECT_TRUE(rec.Numbers({c.msg}).empty()) << c.name << " repeated";
  }
}

TEST(Notifications, ParentPropertiesReachChildrenThatFollowThem) {
  Tree t;
  TWinControl* child = TWinControl::Create(t.Form);
  child->SetParent(t.Box);
  TWinControl* own = TWinControl::Create(t.Form);
  own->SetParent(t.Box);
  // Setting Ctl3D directly clears the control's ParentCtl3D flag, so the box's later change
  // reaches child but not own.
  own->SetCtl3D(true);  // no longer follows its parent
  t.Box->SetCtl3D(false);
  t.Box->SetShowHint(true);
  EXPECT_FALSE(child->Ctl3D());
  EXPECT_TRUE(own->Ctl3D());
  EXPECT_TRUE(child->ShowHint());
  EXPECT_TRUE(child->ParentShowHint());
  EXPECT_TRUE(child->ParentCtl3D());
  EXPECT_FALSE(own->ParentCtl3D());
}

// The hook appends "!" to the text before the default handler stores it and "?" after the handler
// fills a read. That gives a caption of "Hi!" and a read of "Hi!?". WM_GETTEXTLENGTH is untouched
// by the hook and reports the stored 3 characters.
TEST(Text, TravelsThroughSetTextAndGetTextMessages) {
  Tree t;
  TWndMethod saved = t.Box->WindowProc;
  // A hook that rewrites the text on its way in and on its way out.
  t.Box->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_SETTEXT) *reinterpret_cast<std::string*>(m.LParam) += "!";
    saved(m);
    if (m.Msg == WM_GETTEXT) *reinterpret_cast<std::string*>(m.LParam) += "?";
  };
  t.Box->SetTextBuf("Hi");
  EXPECT_EQ(t.Box->Caption(), "Hi!");
  EXPECT_EQ(t.Box->GetTextBuf(), "Hi!?");
  EXPECT_EQ(t.Box->Perform(WM_GETTEXTLENGTH), 3);
  t.Box->WindowProc = saved;
}

// The caption follows the name only while it still equals the old name. Once it is set to "Other"
// it stays.
TEST(Text, NamingAControlShowsTheNameUntilTheCaptionDiffers) {
  Tree t;
  t.Box->SetName("Box1");
  EXPECT_EQ(t.Box->Caption(), "Box1");
  t.Box->SetName("Box2");
  EXPECT_EQ(t.Box->Caption(), "Box2");
  t.Box->SetCaption("Other");
  t.Box->SetName("Box3");
  EXPECT_EQ(t.Box->Caption(), "Other");
}

TEST(Parent, CyclesAreRefusedWithTheControlsName) {
  Tree t;
  TWinControl* inner = TWinControl::Create(t.Form);
  inner->SetParent(t.Box);
  t.Box->SetName("Outer");
  // Both a direct cycle (itself) and an indirect one (through inner) throw. The message names the
  // control, and both parents are left unchanged.
  EXPECT_THROW(t.Box->SetParent(t.Box), EInvalidOperation);
  try {
    t.Box->SetParent(inner);
    FAIL() << "a cycle was accepted";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.what()).find("Outer"), std::string::npos);
  }
  EXPECT_EQ(inner->Parent(), t.Box);
  EXPECT_EQ(t.Box->Parent(), t.Form);
}

TEST(ZOrder, BringToFrontAndSendToBackKeepWindowedAboveGraphic) {
  Tree t;
  TControl* g1 = TControl::Create(t.Form);
  TControl* g2 = TControl::Create(t.Form);
  TWinControl* w1 = TWinControl::Create(t.Form);
  TWinControl* w2 = TWinControl::Create(t.Form);
  // Insertion order is w1, g1, w2, g2, but the list keeps graphic controls before windowed ones,
  // giving g1, g2, w1, w2. BringToFront moves g1 to the end of the graphic group, and SendToBack
  // moves w2 to the start of the windowed group.
  for (TControl* c : {static_cast<TControl*>(w1), g1, static_cast<TControl*>(w2), g2}) c->SetParent(t.Box);
  auto order = [&] {
    std::vector<TControl*> list;
    for (int i = 0; i < t.Box->ControlCount(); ++i) list.push_back(t.Box->Controls(i));
    return list;
  };
  EXPECT_EQ(order(), (std::vector<TControl*>{g1, g2, w1, w2}));
  TRecorder rec;
  rec.Watch(g1);
  g1->BringToFront();
  w2->SendToBack();
  EXPECT_EQ(order(), (std::vector<TControl*>{g2, g1, w2, w1}));
  // Restacking g1 sends one position notice but no move or size, since its bounds stay the same.
  EXPECT_EQ(rec.Numbers({WM_WINDOWPOSCHANGED}).size(), 1u);
  EXPECT_TRUE(rec.Numbers({WM_MOVE, WM_SIZE}).empty());
}

TEST(Perform, ReturnsTheResultAndReachesDispatch) {
  Tree t;
  // Unhooked, the default result is HTCLIENT. The hook then overwrites the result after the
  // default handler, and Perform returns whatever m.Result holds at the end.
  EXPECT_EQ(t.Box->Perform(WM_NCHITTEST), HTCLIENT);
  TWndMethod saved = t.Box->WindowProc;
  t.Box->WindowProc = [&](TMessage& m) {
    saved(m);
    if (m.Msg == WM_NCHITTEST) m.Result = HTTRANSPARENT;
  };
  EXPECT_EQ(t.Box->Perform(WM_NCHITTEST), HTTRANSPARENT);
  t.Box->WindowProc = saved;
}

TEST(Handle, NeedsAParentWindowUnlessTopLevel) {
  Tree t;
  TWinControl* loose = TWinControl::Create(t.Form);
  loose->SetName("Loose");
  // loose has no parent and is not top-level, so creating its window is refused.
  EXPECT_THROW(loose->HandleNeeded(), EInvalidOperation);
  EXPECT_FALSE(t.Box->HandleAllocated());
  // Asking for the box's handle creates it on demand, and the form's handle along with it.
  EXPECT_NE(t.Box->Handle(), 0u);
  EXPECT_TRUE(t.Form->HandleAllocated());  // the parent's window comes first
  loose->SetParent(t.Form);
  EXPECT_TRUE(loose->HandleAllocated());   // a new child of a window gets one when it shows
  loose->SetParent(nullptr);
  // Taking loose out of the window tree drops its handle again.
  EXPECT_FALSE(loose->HandleAllocated());
}
