/*
 * Exercises panels, speed buttons, edits, tab controls and labels placed on a FormFixture form.
 * The controls are driven with simulated mouse and keyboard messages sent to the form, and the
 * tests check the resulting state and events. Each test builds its own fixture, so no state
 * carries from one test to the next.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "formfixture.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/tabcontrol.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/strings.h"

using namespace kv;
using kvtest::FormFixture;

TEST(Panel, AlignedChildrenKeepInsideBevelsAndBorder) {
  FormFixture f;
  auto* panel = f.Add<TPanel>(Bounds(0, 0, 100, 60));
  auto* child = f.Add<TPanel>(Bounds(0, 0, 10, 10), panel);
  child->SetAlign(TAlign::alClient);
  EXPECT_EQ(child->BoundsRect(), Rect(1, 1, 99, 59));  // the raised outer bevel
  panel->SetBevelInner(TBevelCut::bvLowered);
  panel->SetBorderWidth(3);
  // The lowered inner bevel adds one pixel and the border adds three, so the inset is 1 + 3 + 1 =
  // 5 on each side. The 100 by 60 panel then leaves 5..95 across and 5..55 down.
  EXPECT_EQ(child->BoundsRect(), Rect(5, 5, 95, 55));
  panel->SetBevelOuter(TBevelCut::bvNone);
  panel->SetBevelInner(TBevelCut::bvNone);
  panel->SetBorderWidth(0);
  EXPECT_EQ(child->BoundsRect(), Rect(0, 0, 100, 60));
  // A negative border width is refused with an exception.
  EXPECT_THROW(panel->SetBorderWidth(-1), EInvalidOperation);
}

TEST(SpeedButton, AGroupKeepsAtMostOneButtonDown) {
  FormFixture f;
  auto* a = f.Add<TSpeedButton>(Bounds(0, 0, 20, 20));
  auto* b = f.Add<TSpeedButton>(Bounds(30, 0, 20, 20));
  auto* other = f.Add<TSpeedButton>(Bounds(60, 0, 20, 20));
  auto* plain = f.Add<TSpeedButton>(Bounds(90, 0, 20, 20));
  // a and b share group 1; other is alone in group 2 and starts down; plain has no group at all.
  for (auto* s : {a, b}) s->SetGroupIndex(1);
  other->SetGroupIndex(2);
  other->SetDown(true);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  f.ClickAt({5, 5});
  EXPECT_TRUE(a->Down());
  f.ClickAt({35, 5});
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(other->Down());  // another group is not touched
  // Only b has a click handler, so only the click on b is counted.
  EXPECT_EQ(clicks, 1);
  f.ClickAt({35, 5});  // without AllowAllUp the down button stays down
  EXPECT_TRUE(b->Down());
  b->SetAllowAllUp(true);
  // Setting AllowAllUp on b shows up on a too.
  EXPECT_TRUE(a->AllowAllUp());  // the whole group shares it
  f.ClickAt({35, 5});
  EXPECT_FALSE(b->Down());
  plain->SetDown(true);  // a button without a group never stays down
  EXPECT_FALSE(plain->Down());
}

TEST(SpeedButton, ShowsPressedOnlyWhileTheMouseIsOverIt) {
  FormFixture f;
  auto* s = f.Add<TSpeedButton>(Bounds(0, 0, 20, 20));
  int clicks = 0;
  s->OnClick = [&](TObject*) { ++clicks; };
  // Pressing shows the button down, moving off shows it up again, and releasing off the button
  // raises no click.
  MouseInput(f.Form, WM_LBUTTONDOWN, {5, 5});
  EXPECT_EQ(s->State(), TButtonState::bsDown);
  MouseInput(f.Form, WM_MOUSEMOVE, {50, 50});
  EXPECT_EQ(s->State(), TButtonState::bsUp);
  MouseInput(f.Form, WM_LBUTTONUP, {50, 50});
  EXPECT_EQ(clicks, 0);
  s->SetEnabled(false);
  // Disabling overrides whatever pressed state the button had.
  EXPECT_EQ(s->State(), TButtonState::bsDisabled);
  f.ClickAt({5, 5});  // a disabled control gets no mouse input
  EXPECT_EQ(clicks, 0);
}

TEST(Edit, TypingHonoursReadOnlyMaxLengthAndCharCase) {
  FormFixture f;
  auto* edit = f.Add<TEdit>(Bounds(10, 10, 100, 21));
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  f.ClickAt({20, 15});  // a click gives it the focus
  EXPECT_TRUE(edit->Focused());
  // Each character goes to the form as a WM_CHAR and reaches the focused edit; each accepted
  // character raises OnChange once.
  for (char ch : std::string("ab")) KeyInput(f.Form, WM_CHAR, static_cast<uint8_t>(ch));
  EXPECT_EQ(edit->Text(), "ab");
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(changes, 2);
  KeyInput(f.Form, WM_CHAR, '\b');
  EXPECT_EQ(edit->Text(), "a");
  edit->SetMaxLength(2);
  for (char ch : std::string("xyz")) KeyInput(f.Form, WM_CHAR, static_cast<uint8_t>(ch));
  // With MaxLength 2 and "a" already there, only "x" fits; "y" and "z" are dropped.
  EXPECT_EQ(edit->Text(), "ax");
  edit->SetReadOnly(true);
  KeyInput(f.Form, WM_CHAR, 'q');
  EXPECT_EQ(edit->Text(), "ax");
  edit->SetCharCase(TEditCharCase::ecUpperCase);
  // Setting the case converts the text already present, and text set afterwards is converted as
  // well.
  EXPECT_EQ(edit->Text(), "AX");
  edit->SetText("lower");
  EXPECT_EQ(edit->Text(), "LOWER");
  // Tab is not the edit's: it moves the focus on.
  auto* next = f.Add<TEdit>(Bounds(10, 40, 100, 21));
  KeyInput(f.Form, WM_KEYDOWN, VK_TAB);
  EXPECT_TRUE(next->Focused());
}

TEST(Edit, BackspaceRemovesAWholeUtf8Character) {
  FormFixture f;
  auto* edit = f.Add<TEdit>(Bounds(10, 10, 100, 21));
  edit->SetText("a\xC3\xA9");  // "aé"
  char key = '\b';
  edit->KeyPress(key);
  // The backspace removes both bytes of the two-byte character, not just the last byte.
  EXPECT_EQ(edit->Text(), "a");
}

TEST(TabControl, ClickingATabSelectsItUnlessOnChangingRefuses) {
  FormFixture f;
  auto* tabs = f.Add<TTabControl>(Bounds(0, 0, 300, 100));
  tabs->Tabs()->Add("Live WYSIWYG");
  tabs->Tabs()->Add("Banded");
  tabs->SetTabIndex(0);
  tabs->SetTabHeight(28);
  std::vector<int> changes;
  tabs->OnChange = [&](TObject*) { changes.push_back(tabs->TabIndex()); };
  bool allow = false;
  tabs->OnChanging = [&](TObject*, bool& allowChange) { allowChange = allow; };
  TRect second = tabs->TabRect(1);
  EXPECT_EQ(second.Height(), 28);
  EXPECT_GT(second.Left, tabs->TabRect(0).Left);
  // With allow false, OnChanging refuses, so the click leaves index 0 and OnChange is not raised.
  f.ClickAt({second.Left + 2, second.Top + 2});
  EXPECT_EQ(tabs->TabIndex(), 0);
  allow = true;
  f.ClickAt({second.Left + 2, second.Top + 2});
  EXPECT_EQ(tabs->TabIndex(), 1);
  // OnChange runs once, after the index has moved, so it records 1.
  EXPECT_EQ(changes, std::vector<int>{1});
  tabs->SetTabIndex(5);  // out of range: ignored
  EXPECT_EQ(tabs->TabIndex(), 1);
  tabs->Tabs()->Delete(1);  // the selected tab goes: the index follows
  EXPECT_EQ(tabs->TabIndex(), 0);
}

TEST(TabControl, TabsAtTheBottomLeaveTheTopForTheContent) {
  FormFixture f;
  auto* tabs = f.Add<TTabControl>(Bounds(0, 0, 189, 28));
  tabs->Tabs()->Add("Live WYSIWYG");
  tabs->SetTabPosition(TTabPosition::tpBottom);
  tabs->SetTabHeight(20);
  // With the tabs at the bottom, the tab strip ends at the control's bottom edge, 28, and the
  // content area lies above it.
  EXPECT_EQ(tabs->TabRect(0).Bottom, 28);
  EXPECT_EQ(tabs->DisplayRect().Top, 2);
  auto* client = f.Add<TPanel>(Bounds(0, 0, 1, 1), tabs);
  client->SetAlign(TAlign::alClient);
  // A client-aligned child fills exactly the display rect.
  EXPECT_EQ(client->BoundsRect(), tabs->DisplayRect());
}

TEST(TabControl, HotTrackingFollowsTheMouse) {
  FormFixture f;
  auto* tabs = f.Add<TTabControl>(Bounds(0, 0, 300, 100));
  tabs->Tabs()->Add("One");
  tabs->Tabs()->Add("Two");
  tabs->SetHotTrack(true);
  TRect second = tabs->TabRect(1);
  MouseInput(f.Form, WM_MOUSEMOVE, {second.Left + 1, second.Top + 1});
  EXPECT_EQ(tabs->HotIndex(), 1);
  MouseInput(f.Form, WM_MOUSEMOVE, {350, 250});  // leaves the control
  // Moving outside the control clears the hot tab to -1.
  EXPECT_EQ(tabs->HotIndex(), -1);
}

TEST(Label, ShowsItsCaptionWithoutAcceleratorMarks) {
  FormFixture f;
  auto* label = f.Add<TLabel>(Bounds(0, 0, 50, 17));
  label->SetCaption("&Name && Co");
  // A single & is an accelerator mark and is dropped; && is shown as one &.
  EXPECT_EQ(label->DisplayText(), "Name & Co");
  label->SetShowAccelChar(false);
  EXPECT_EQ(label->DisplayText(), "&Name && Co");
  auto* edit = f.Add<TEdit>(Bounds(0, 20, 50, 21));
  label->SetFocusControl(edit);
  edit->Free();
  // Freeing the linked edit clears the label's reference to it.
  EXPECT_EQ(label->FocusControl(), nullptr);
}
