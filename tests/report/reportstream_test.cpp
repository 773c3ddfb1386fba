/*
 * Checks that a report placed on a designer-like window streams to text exactly as the designer
 * writes it, and reads back to identical text. TReportWindow publishes handler methods so event
 * properties are written and resolved by name. MakeWindow builds the window at 120 pixels per
 * inch. Readers set the default resolution to 120 while loading and restore 96 afterwards, so
 * stored geometry is read at the resolution it was written at. The zoom test shows that geometry
 * is written at 100 % with the user's zoom saved as FormerZoom and applied again on load.
 */
#include <gtest/gtest.h>

#include "report/kvreport.h"
#include "report/reportpage.h"
#include "report/reportpageitem.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/registration.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/db/dbregistration.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/screenmetrics.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;

namespace {

// A window like the designer's: the report fills it and its events are bound
// to published methods of the window.
class TReportWindow : public TForm {
  KV_CLASS(TReportWindow, TForm)
public:
  explicit TReportWindow(TComponent* owner) : TForm(owner) {}
  void KVReportDragDrop(TObject*, TObject*, int, int) {}
  void KVReportDragOver(TObject*, TObject*, int, int, TDragState, bool&) {}
  void KVReportMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
  void KVReportPageChanged(TObject*) {}
  void KVReportReportPageRefresh(TCustomReportPage*) {}
};

KV_IMPLEMENT_CLASS(TReportWindow)
void TReportWindow::RegisterMembers(TClassBuilder<TReportWindow>& c) {
  c.Method("KVReportDragDrop", &TReportWindow::KVReportDragDrop);
  c.Method("KVReportDragOver", &TReportWindow::KVReportDragOver);
  c.Method("KVReportMouseDown", &TReportWindow::KVReportMouseDown);
  c.Method("KVReportPageChanged", &TReportWindow::KVReportPageChanged);
  c.Method("KVReportReportPageRefresh", &TReportWindow::KVReportReportPageRefresh);
}

// The text expected for a fresh report at 120 ppi: an A4 page of 992 × 1403 pixels at an offset of
// 20, with the Values list in tenths of a millimetre.
const char* const kReportPart =
    "  object KVReport: TKVReport\r\n"
    "    Left = 0\r\n"
    "    Top = 0\r\n"
    "    Width = 830\r\n"
    "    Height = 474\r\n"
    "    HorzScrollBar.Range = 4000\r\n"
    "    HorzScrollBar.Tracking = True\r\n"
    "    VertScrollBar.Range = 4000\r\n"
    "    VertScrollBar.Tracking = True\r\n"
    "    Align = alClient\r\n"
    "    AutoScroll = False\r\n"
    "    Color = clGray\r\n"
    "    Font.Charset = DEFAULT_CHARSET\r\n"
    "    Font.Color = clWindowText\r\n"
    "    Font.Height = -16\r\n"
    "    Font.Name = 'Arial'\r\n"
    "    Font.Style = []\r\n"
    "    ParentColor = False\r\n"
    "    ParentFont = False\r\n"
    "    PopupMenu = PopupMenu1\r\n"
    "    TabOrder = 0\r\n"
    "    OnDragDrop = KVReportDragDrop\r\n"
    "    OnDragOver = KVReportDragOver\r\n"
    "    OnMouseDown = KVReportMouseDown\r\n"
    "    Zoom = 100\r\n"
    "    SwitchOn = True\r\n"
    "    ShowBounds = True\r\n"
    "    ReportPageItem.Orientation = poPortrait\r\n"
    "    ReportPageItem.PaperSize = A4\r\n"
    "    ReportPageItem.Values = (\r\n"
    "      0\r\n"
    "      2970\r\n"
    "      0\r\n"
    "      2100\r\n"
    "      0\r\n"
    "      0)\r\n"
    "    ShowMargins = False\r\n"
    "    OnPageChanged = KVReportPageChanged\r\n"
    "    OnReportPageRefresh = KVReportReportPageRefresh\r\n"
    "    FormerZoom = 100\r\n"
    "    object TKVReportPage\r\n"
    "      Left = 20\r\n"
    "      Top = 20\r\n"
    "      Width = 992\r\n"
    "      Height = 1403\r\n"
    "      Caption = 'ReportPage0'\r\n"
    "    end\r\n"
    "  end\r\n";

class ReportStream : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterControlClasses();
    RegisterDBClasses();
    RegisterClasses<TReportWindow, TKVReport>();
  }
  // MakeWindow switches to 120 ppi; restoring 96 keeps that setting out of later tests.
  void TearDown() override { SetScreenPixelsPerInch(96); }

  // A fresh designer window at 120 pixels per inch.
  TReportWindow* MakeWindow() {
    SetScreenPixelsPerInch(120);
    auto* window = TReportWindow::Create(nullptr);
    window->SetName("MDIChild");
    window->SetClientWidth(830);
    window->SetClientHeight(474);
    auto* menu = TPopupMenu::Create(window);
    menu->SetName("PopupMenu1");
    auto* report = TKVReport::Create(window);
    report->SetName("KVReport");
    report->SetParent(window);
    report->SetAlign(TAlign::alClient);
    report->SetAutoScroll(false);
    report->SetRange();
    report->Font()->SetName("Arial");
    report->Font()->SetHeight(-16);
    report->SetPopupMenu(menu);
    // Each event is bound to the window's published method, so the writer can name it.
    report->OnDragDrop = TDragDropEvent(window, &TReportWindow::KVReportDragDrop);
    report->OnDragOver = TDragOverEvent(window, &TReportWindow::KVReportDragOver);
    report->OnMouseDown = TMouseEvent(window, &TReportWindow::KVReportMouseDown);
    report->OnPageChanged = TNotifyEvent(window, &TReportWindow::KVReportPageChanged);
    report->OnReportPageRefresh = TKVReportPageEvent(window, &TReportWindow::KVReportReportPageRefresh);
    return window;
  }

  // Cuts the text from the report's object line through the closing "  end" line; 9 is the length
  // of "\r\n  end\r\n". If either marker is missing, the whole text is returned so the comparison
  // shows what was written.
  static std::string ReportPart(const std::string& text) {
    const size_t begin = text.find("  object KVReport");
    const size_t end = text.find("\r\n  end\r\n", begin);
    if (begin == std::string::npos || end == std::string::npos) return text;
    return text.substr(begin, end + 9 - begin);
  }
};

TEST_F(ReportStream, FreshReportWritesTheDesignersLines) {
  TReportWindow* window = MakeWindow();
  EXPECT_EQ(ReportPart(ComponentToText(window)), kReportPart);
  window->Free();
}

TEST_F(ReportStream, ReadsBackAndWritesTheSameText) {
  TReportWindow* window = MakeWindow();
  const std::string text = ComponentToText(window);
  window->Free();
  // The copy is read at the 120 ppi the text was written at, so the page keeps 992 pixels instead
  // of being rescaled.
  SetDefaultPixelsPerInch(120);
  auto* copy = TReportWindow::Create(nullptr);
  TextToComponent(text, copy);
  SetDefaultPixelsPerInch(96);
  auto* report = dynamic_cast<TKVReport*>(copy->FindComponent("KVReport"));
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->ReportPageCount(), 1);
  // One page comes back, named by its Caption.
  EXPECT_EQ(report->GetActivePage(), "ReportPage0");
  EXPECT_EQ(ComponentToText(copy), text);
  copy->Free();
}

TEST_F(ReportStream, ZoomIsStoredAtOneHundredWithTheUsersZoomBeside) {
  TReportWindow* window = MakeWindow();
  TKVReport* report = dynamic_cast<TKVReport*>(window->FindComponent("KVReport"));
  // At zoom 150 the page would be 992 × 1.5 = 1488 wide, yet the written text must show 992.
  report->SetZoom(150);
  const std::string text = ComponentToText(window);
  EXPECT_NE(text.find("Zoom = 100\r\n"), std::string::npos);
  EXPECT_NE(text.find("FormerZoom = 150\r\n"), std::string::npos);
  EXPECT_NE(text.find("Width = 992\r\n"), std::string::npos) << "geometry at 100 %";
  EXPECT_EQ(report->GetZoom(), 150) << "the report shows its zoom again after writing";
  window->Free();
  SetDefaultPixelsPerInch(120);
  auto* copy = TReportWindow::Create(nullptr);
  TextToComponent(text, copy);
  SetDefaultPixelsPerInch(96);
  report = dynamic_cast<TKVReport*>(copy->FindComponent("KVReport"));
  EXPECT_EQ(report->GetZoom(), 150);
  // After loading, FormerZoom 150 is applied to the stored 992, giving 1488.
  EXPECT_EQ(report->GetActiveReportPage()->Width(), 1488);
  copy->Free();
}

}  // namespace
