/*
 * Round-trips a report window through text. BuildWindow makes a bottom panel holding a tab control
 * and a navigator panel with four speed buttons and an edit. It also adds a popup menu with a
 * nested item. The tests write the window with ComponentToText and read it into a fresh
 * TReportWindow with TextToComponent. The first test checks properties, parent links, references
 * to other components and handler bindings; the second changes the recorded resolution and checks
 * that sizes and font height are scaled to 96 pixels per inch.
 */
#include <gtest/gtest.h>

#include "toolkit/controls/edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/registration.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/tabcontrol.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;

namespace {

// A form whose handlers the stream binds by name, like a designer's window.
class TReportWindow : public TForm {
  KV_CLASS(TReportWindow, TForm)
public:
  using TForm::TForm;
  // Counts OnChange calls, so the test can show that the tab control read back calls the copy's
  // method.
  void TabControlChange(TObject*) { ++Changes; }
  void SpeedButton1Click(TObject*) {}
  void PopupMenu1Popup(TObject*) {}
  void NextPage1Click(TObject*) {}
  int Changes = 0;
};
KV_IMPLEMENT_CLASS(TReportWindow)
void TReportWindow::RegisterMembers(TClassBuilder<TReportWindow>& c) {
  // Registered by name, so the streamed event lines resolve to methods of the window being read.
  c.Method("TabControlChange", &TReportWindow::TabControlChange);
  c.Method("SpeedButton1Click", &TReportWindow::SpeedButton1Click);
  c.Method("PopupMenu1Popup", &TReportWindow::PopupMenu1Popup);
  c.Method("NextPage1Click", &TReportWindow::NextPage1Click);
}

// Creates a component with an owner and names it. It sets the parent only when T is a control, so
// menus and menu items can be made through the same helper.
template <typename T>
T* Make(TComponent* owner, const char* name, TWinControl* parent = nullptr) {
  T* c = T::Create(owner);
  c->SetName(name);
  if constexpr (std::is_base_of_v<TControl, T>)
    if (parent) c->SetParent(parent);
  return c;
}

// The bottom bar of a report window: a panel with a tab control, a navigator
// panel with four speed buttons and a page edit, and a popup menu.
TReportWindow* BuildWindow() {
  auto* w = TReportWindow::Create(nullptr);
  w->SetName("ReportWindow");
  w->SetCaption("Ostraline Report");
  w->Font()->SetName("Arial");
  w->Font()->SetHeight(-16);
  w->SetClientWidth(838);
  w->SetClientHeight(533);

  auto* menu = Make<TPopupMenu>(w, "PopupMenu1");
  menu->OnPopup = TNotifyEvent(w, &TReportWindow::PopupMenu1Popup);
  // The caption "-" makes a separator, which reads back as a line.
  const char* captions[][2] = {{"NextPage1", "Next ReportPage"}, {"N2", "-"}, {"NewPage1", "&New ReportPage"}};
  for (auto& [name, caption] : captions) {
    auto* item = Make<TMenuItem>(w, name);
    item->SetCaption(caption);
    menu->Items()->Add(item);
  }
  // Looked up by the name given in the loop above.
  auto* next = static_cast<TMenuItem*>(w->FindComponent("NextPage1"));
  next->OnClick = TNotifyEvent(w, &TReportWindow::NextPage1Click);
  next->SetTag(3);
  auto* sub = Make<TMenuItem>(w, "Sub1");
  sub->SetCaption("More");
  sub->SetEnabled(false);
  // Sub1 is nested under NextPage1 and disabled; the copy checks both.
  next->Add(sub);

  auto* bar = Make<TPanel>(w, "Panel1", w);
  bar->SetAlign(TAlign::alBottom);
  bar->SetHeight(28);
  bar->SetBevelOuter(TBevelCut::bvNone);
  bar->SetPopupMenu(menu);

  auto* tabs = Make<TTabControl>(w, "TabControl", bar);
  tabs->SetAlign(TAlign::alLeft);
  tabs->SetWidth(189);
  tabs->SetTabPosition(TTabPosition::tpBottom);
  tabs->SetTabHeight(28);
  tabs->SetHotTrack(true);
  tabs->Tabs()->Add("Live WYSIWYG");
  tabs->Tabs()->Add("Banded");
  tabs->SetTabIndex(1);
  tabs->OnChange = TNotifyEvent(w, &TReportWindow::TabControlChange);

  auto* nav = Make<TPanel>(w, "NavPanel", bar);
  nav->SetAlign(TAlign::alRight);
  nav->SetWidth(257);
  nav->SetBevelOuter(TBevelCut::bvNone);
  nav->SetCaption("");
  // The edit is placed at 58, between the second and third buttons.
  const int lefts[] = {6, 32, 202, 228};
  for (int i = 0; i < 4; ++i) {
    auto* button = Make<TSpeedButton>(w, ("SpeedButton" + std::to_string(i + 1)).c_str(), nav);
    button->SetBounds(lefts[i], 2, 23, 22);
    button->SetFlat(true);
  }
  auto* first = static_cast<TSpeedButton*>(w->FindComponent("SpeedButton1"));
  first->OnClick = TNotifyEvent(w, &TReportWindow::SpeedButton1Click);
  // Group 1 lets SetDown keep the button down; a button without a group would not stay down.
  first->SetGroupIndex(1);
  first->SetDown(true);
  TBitmap glyph;
  glyph.SetSize(8, 6);
  glyph.Canvas()->SetPixels(2, 3, clRed);
  // The 8 by 6 glyph with one red pixel streams as Glyph.Data; the copy checks the glyph's width
  // and that pixel.
  first->SetGlyph(&glyph);

  auto* edit = Make<TEdit>(w, "PageCount", nav);
  edit->SetBounds(58, 2, 139, 24);
  edit->SetEnabled(false);
  edit->SetBorderStyle(TBorderStyle::bsNone);
  edit->Font()->SetName("Arial");
  edit->Font()->SetHeight(-17);
  edit->Font()->SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic});
  edit->SetText("Page :1 of 1");
  edit->SetTabOrder(0);
  // Streams as "ActiveControl = TabControl", a reference by name.
  w->SetActiveControl(tabs);
  return w;
}

}  // namespace

TEST(Streaming, AFormWithPanelsTabsButtonsEditAndMenuReadsBackEqual) {
  RegisterControlClasses();
  TReportWindow* original = BuildWindow();
  std::string text = ComponentToText(original);
  for (const char* expected : {"object ReportWindow: TReportWindow", "object Panel1: TPanel", "Align = alBottom",
                               "BevelOuter = bvNone", "TabPosition = tpBottom", "OnChange = TabControlChange",
                               "PopupMenu = PopupMenu1", "ActiveControl = TabControl", "OnPopup = PopupMenu1Popup", "Caption = '-'",
                               "Glyph.Data", "fsBold"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

  auto* copy = TReportWindow::Create(nullptr);
  TextToComponent(text, copy);
  EXPECT_EQ(ComponentToText(copy), text);

  auto* tabs = static_cast<TTabControl*>(copy->FindComponent("TabControl"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->Parent(), copy->FindComponent("Panel1"));
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(tabs->Tabs()->Strings(0), "Live WYSIWYG");
  EXPECT_EQ(tabs->BoundsRect(), Bounds(0, 0, 189, 28));  // aligned in the bar once loaded
  // Calls the handler that was read back, which must be the copy's own method.
  tabs->OnChange(tabs);
  EXPECT_EQ(copy->Changes, 1);  // bound to the copy's own handler
  EXPECT_EQ(copy->ActiveControl(), tabs);
  auto* nav = static_cast<TPanel*>(copy->FindComponent("NavPanel"));
  // The 257-pixel right-aligned panel sits in a bar as wide as the 838-pixel client, so it starts
  // at 581.
  EXPECT_EQ(nav->Left(), 838 - 257);
  auto* first = static_cast<TSpeedButton*>(copy->FindComponent("SpeedButton1"));
  EXPECT_TRUE(first->Down());
  EXPECT_EQ(first->Glyph()->Width(), 8);
  EXPECT_EQ(first->Glyph()->Canvas()->Pixels(2, 3), clRed);
  auto* edit = static_cast<TEdit*>(copy->FindComponent("PageCount"));
  EXPECT_FALSE(edit->Enabled());
  EXPECT_EQ(edit->Text(), "Page :1 of 1");
  EXPECT_TRUE(edit->Font()->Style().Contains(TFontStyle::fsItalic));
  auto* menu = static_cast<TPopupMenu*>(copy->FindComponent("PopupMenu1"));
  ASSERT_EQ(menu->Items()->Count(), 3);
  EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
  EXPECT_EQ(menu->Items()->Items(0)->Tag(), 3);
  ASSERT_EQ(menu->Items()->Items(0)->Count(), 1);
  EXPECT_FALSE(menu->Items()->Items(0)->Items(0)->Enabled());
  EXPECT_EQ(static_cast<TPanel*>(copy->FindComponent("Panel1"))->PopupMenu(), menu);
  original->Free();
  copy->Free();
}

TEST(Streaming, AFormWrittenAtAnotherResolutionIsScaledWhenRead) {
  RegisterControlClasses();
  TReportWindow* original = BuildWindow();
  std::string text = ComponentToText(original);
  original->Free();
  const std::string at96 = "PixelsPerInch = 96";
  // Rewrites the recorded resolution, so the reader sees a form written at 120 pixels per inch.
  text.replace(text.find(at96), at96.size(), "PixelsPerInch = 120");
  auto* copy = TReportWindow::Create(nullptr);
  TextToComponent(text, copy);
  EXPECT_EQ(copy->PixelsPerInch(), 96);
  EXPECT_EQ(copy->ClientWidth(), 670);  // 838 * 96 / 120, rounded
  // 189 * 96 / 120 = 151.2, rounded to 151.
  EXPECT_EQ(copy->FindComponent("TabControl") ? static_cast<TControl*>(copy->FindComponent("TabControl"))->Width() : 0,
            151);
  // -16 * 96 / 120 = -12.8, rounded to -13.
  EXPECT_EQ(copy->Font()->Height(), -13);
  copy->Free();
}
