#include "controls/fmnavband.h"

#include <gtest/gtest.h>

#include "toolkit/controls/edit.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/font.h"

using namespace kv;

namespace {

// Stands in for the report: pages 1 to 7, now on page 3; records every call.
struct TPagesStandIn : IPageNavigable {
  // The current page starts at 3, so the back and forward buttons are expected to set 2 and 4.
  int Index = 3;
  // Each interface call is appended in order, and tests compare the whole vector, so an extra or a
  // missing call fails as surely as a wrong one.
  std::vector<std::string> Calls;
  int GetPageIndex() override {
    Calls.push_back("get");
    return Index;
  }
  void SetPageIndex(int value) override { Calls.push_back("set " + std::to_string(value)); }
  // Fixed at 7, so the last-page button is expected to read the count once and then set 7.
  int PageCount() override {
    Calls.push_back("count");
    return 7;
  }
};

TEST(FMNavBand, HasTheWindowAndComponentsOfTheNavigator) {
  TFMNavBand* nav = TFMNavBand::Create(nullptr);
  EXPECT_EQ(nav->Caption(), "Navigator");
  EXPECT_EQ(nav->ClientWidth(), 228);
  EXPECT_EQ(nav->ClientHeight(), 33);
  EXPECT_EQ(nav->BorderStyle(), TFormBorderStyle::bsDialog);
  EXPECT_EQ(nav->FormStyle(), TFormStyle::fsStayOnTop);
  EXPECT_EQ(nav->Position(), TPosition::poScreenCenter);
  EXPECT_EQ(nav->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(nav->Font()->Height(), -13);
  EXPECT_FALSE(nav->Visible());
  EXPECT_EQ(nav->NavPanel->Align(), TAlign::alClient);
  EXPECT_EQ(nav->NavPanel->BevelOuter(), TBevelCut::bvNone);
  EXPECT_EQ(nav->PageCount->Text(), "Page :");
  EXPECT_FALSE(nav->PageCount->Enabled());
  EXPECT_EQ(nav->PageCount->BorderStyle(), TBorderStyle::bsNone);
  EXPECT_EQ(nav->PageCount->Left(), 58);
  EXPECT_EQ(nav->PageCount->Width(), 105);
  // Left edges of the four buttons; the disabled PageCount edit sits between the second and third,
  // from 58 to 163.
  int lefts[] = {4, 30, 166, 192};
  TSpeedButton* buttons[] = {nav->SpeedButton1, nav->SpeedButton2, nav->SpeedButton3, nav->SpeedButton4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(buttons[i]->Left(), lefts[i]);
    EXPECT_EQ(buttons[i]->Width(), 25);
    EXPECT_EQ(buttons[i]->Height(), 25);
    EXPECT_TRUE(buttons[i]->Flat());
    EXPECT_FALSE(buttons[i]->Glyph()->Empty());
    EXPECT_EQ(buttons[i]->Parent(), nav->NavPanel);
  }
  // The button fields are found by their component names, so the name and the field must agree.
  EXPECT_EQ(nav->FindComponent("SpeedButton3"), nav->SpeedButton3);
  nav->Free();
}

TEST(FMNavBand, ButtonsPageTheReport) {
  struct Case { int X; std::vector<std::string> Calls; };
  // X is each button's left edge plus 12, the middle of a 25-pixel button: 4+12=16, 30+12=42,
  // 166+12=178, 192+12=204. First sets 1 without reading; second reads 3 and sets 2; third reads 3
  // and sets 4; last asks the count and sets 7.
  const Case cases[] = {
      {16, {"set 1"}},
      {42, {"get", "set 2"}},
      {178, {"get", "set 4"}},
      {204, {"count", "set 7"}},
  };
  for (const Case& c : cases) {
    TFMNavBand* nav = TFMNavBand::Create(nullptr);
    TPagesStandIn report;
    nav->Report = &report;
    nav->Show();
    // A press followed by a release at the same point counts as a click on the button under it.
    MouseInput(nav, WM_LBUTTONDOWN, {c.X, 16}, MK_LBUTTON);
    MouseInput(nav, WM_LBUTTONUP, {c.X, 16}, 0);
    EXPECT_EQ(report.Calls, c.Calls) << c.X;
    nav->Free();
  }
}

// Report is never set here, so the test passes as long as the handlers return without throwing.
TEST(FMNavBand, ButtonsWithoutAReportDoNothing) {
  TFMNavBand* nav = TFMNavBand::Create(nullptr);
  nav->SpeedButton2Click(nullptr);
  nav->SpeedButton4Click(nullptr);
  nav->Free();
}

}  // namespace
