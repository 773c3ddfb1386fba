// The Live view on screen: a click on a band instance brings the real band
// over it, and what the window shows there is the instance's image with the
// clicked control selected; moving the activated band moves its design place.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <regex>

#include "controls/stretchhandles.h"
#include "report/banditem.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "tests/designer/main/designer_test.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/statictext.h"

using namespace kv;
using namespace kv::testing;

namespace {

class LiveView : public Designer {
protected:
  void SetUp() override {
    Designer::SetUp();
    Main->SetBounds(0, 0, 1100, 920);
    Report = OpenSample("invoices.kvr");
    ASSERT_NE(Report, nullptr);
    Report->SetWindowState(TWindowState::wsMaximized);
    Settle();
    Page = Report->KVReport->GetActiveReportPage();
    Band = dynamic_cast<TKVBand*>(Report->FindComponent("OrderBand"));
    Shade = dynamic_cast<TControl*>(Report->FindComponent("ItemShade"));
    ASSERT_TRUE(Page && Band && Shade);
    // Page 2, as the user pages with the navigator.
    TSpeedButton* next = Report->SpeedButton3;
    QTest::mouseClick(WidgetOf(Report->NavPanel), Qt::LeftButton, {}, QPoint(next->Left() + 5, next->Top() + 5));
    Settle();
    ASSERT_EQ(Page->PageIndex(), 2);
  }
  // The instances of the order band on the page shown.
  std::vector<TRect> Instances() const {
    std::vector<TRect> rects;
    for (TBandItem* item : Page->GetPageList(Page->PageIndex() - 1))
      if (item->Band == Band) rects.push_back(item->BandRect());
    return rects;
  }
  // What the window shows (its backing store), in page coordinates.
  QImage Shown() const {
    QWidget* window = WindowOf(Main);
    QImage shot = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
    const QPoint origin = WidgetOf(Page)->mapTo(window, QPoint(0, 0));
    return shot.copy(-origin.x(), -origin.y(), shot.width() + origin.x(), shot.height() + origin.y())
        .convertToFormat(QImage::Format_RGB32);
  }
  // Where the handles' window lies, in page coordinates.
  TRect HandlesOnPage() const {
    QWidget* handles = WidgetOf(Report->StretchHandles());
    const QPoint at = handles->mapTo(WidgetOf(Page), QPoint(0, 0));
    return Bounds(at.x(), at.y(), handles->width(), handles->height());
  }
  // A user's click: the page repaints between press and release, and that
  // paint brings the band onto the instance and hands the press on.
  void ClickPage(TPoint at) {
    QTest::mousePress(WidgetOf(Page), Qt::LeftButton, {}, QPoint(at.X, at.Y));
    Settle();
    QTest::mouseRelease(WidgetOf(Page), Qt::LeftButton, {}, QPoint(at.X, at.Y));
    Settle();
  }

  TMDIChild* Report = nullptr;
  TCustomReportPage* Page = nullptr;
  TKVBand* Band = nullptr;
  TControl* Shade = nullptr;
};

// Pixels of `rect` that differ clearly between two images, leaving out the
// frame of `skip` (where the handles paint), as a share of those compared.
double Mismatch(const QImage& a, const QImage& b, const TRect& rect, const TRect& skip) {
  const TRect inner{skip.Left + 6, skip.Top + 6, skip.Right - 6, skip.Bottom - 6};
  int compared = 0, differing = 0;
  for (int y = rect.Top; y < rect.Bottom; ++y)
    for (int x = rect.Left; x < rect.Right; ++x) {
      const TPoint p{x, y};
      if (skip.Contains(p) && !inner.Contains(p)) continue;
      ++compared;
      const QColor ca = a.pixelColor(x, y), cb = b.pixelColor(x, y);
      if (std::abs(ca.red() - cb.red()) + std::abs(ca.green() - cb.green()) + std::abs(ca.blue() - cb.blue()) > 96)
        ++differing;
    }
  return compared ? double(differing) / compared : 1.0;
}

}  // namespace

TEST_F(LiveView, AClickedInstanceShowsItsImageWithTheHandlesAroundTheClickedControl) {
  const std::vector<TRect> instances = Instances();
  ASSERT_GE(instances.size(), 2u);
  const QImage before = Shown();
  // Both the first and a later instance of the page: the band comes to the one clicked.
  for (const TRect& instance : {instances[1], instances[0], instances[1]}) {
    SCOPED_TRACE(instance.Top);
    const TPoint inShade{instance.Left + Shade->Left() + 200, instance.Top + Shade->Top() + 5};
    ClickPage(inShade);
    ASSERT_EQ(Band->BoundsRect(), instance);
    ASSERT_EQ(Report->StretchHandles()->SelectedCount(), 1);
    ASSERT_EQ(Report->StretchHandles()->Selected(0), Shade);
    const TRect handles = HandlesOnPage();
    EXPECT_EQ(handles.TopLeft(), (TPoint{instance.Left + Shade->Left() - 2, instance.Top + Shade->Top() - 2}));
    const QImage after = Shown();
    ASSERT_FALSE(after.isNull());
    EXPECT_LT(Mismatch(before, after, instance, handles), 0.02);
    // The other instances show their image without handles (which would
    // change some 0.5 % of the pixels).
    for (const TRect& other : instances) {
      if (other != instance) EXPECT_LT(Mismatch(before, after, other, {}), 0.004) << other.Top;
    }
  }
}

TEST_F(LiveView, PagingAndActivatingLeaveTheSavedFileAsItWasOpened) {
  const std::string file = Path("invoices.kvr");
  AnswerFileDialog(file);
  Choose(Main->FileSaveAsItem);
  const std::string opened = ReadFile(file);
  // The texts that evaluations feed were written as designed, not as shown.
  EXPECT_FALSE(std::regex_search(opened, std::regex("= 'Invoice [0-9]")));
  EXPECT_NE(opened.find("Text = 'Page :1 of 1'"), std::string::npos);
  Report->AskOnClose = false;
  Choose(Main->FileCloseItem);

  Guarded([&] { Report = Main->OpenReport(file); });
  Settle();
  ASSERT_NE(Report, nullptr);
  Page = Report->KVReport->GetActiveReportPage();
  Band = dynamic_cast<TKVBand*>(Report->FindComponent("OrderBand"));
  TSpeedButton* last = Report->SpeedButton4;
  QTest::mouseClick(WidgetOf(Report->NavPanel), Qt::LeftButton, {}, QPoint(last->Left() + 5, last->Top() + 5));
  Settle();
  ASSERT_GT(Page->PageIndex(), 1);
  ASSERT_FALSE(Instances().empty());
  const TRect instance = Instances().front();
  ClickPage({instance.Left + 315, instance.Top + 10});
  ASSERT_EQ(Band->BoundsRect(), instance);
  const std::string shown = Report->PageCount->Text();
  Guarded([&] { Main->FileSaveItemClick(nullptr); });
  EXPECT_EQ(ReadFile(file), opened);
  // What the window shows stays as it was.
  EXPECT_EQ(Report->PageCount->Text(), shown);
  auto* invoice = dynamic_cast<TControl*>(Report->FindComponent("InvoiceText"));
  ASSERT_NE(invoice, nullptr);
  EXPECT_EQ(invoice->Text().rfind("Invoice ", 0), 0u) << invoice->Text();
}
