#include <gtest/gtest.h>

#include "reportfixture.h"
#include "toolkit/controls/input.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/metafilecanvas.h"

using namespace kvtest;

namespace {

// Ten records, one detail band 300 x 30 at top 50 with an edit showing Id.
struct TenRecords : ReportFixture {
  TenRecords() {
    Form->SetClientWidth(1000);
    Form->SetClientHeight(1300);
    Report->SetAlign(TAlign::alClient);
    MakeTable("t", 10);
    Q = AddQuery("Q", "SELECT * FROM t ORDER BY Id");
    D = AddBand("D", TBandType::btDetail, 0, 50, 300, 30, Q);
    Edit = TDBEdit::Create(Form);
    Edit->SetName("IdEdit");
    Edit->SetParent(D);
    Edit->SetBounds(10, 5, 100, 20);
    Edit->SetDataSource(SourceOf(Q));
    Edit->SetDataField("Id");
    // As when the live view is switched on: every band window leaves the page.
    Report->MakePagesNew();
  }
  // A point of the form's client area over the page's point p.
  TPoint OnForm(TPoint p) const {
    return {Report->Left() + Page()->Left() + p.X, Report->Top() + Page()->Top() + p.Y};
  }
  void Paint() {
    TBitmap bitmap;
    bitmap.SetSize(Page()->Width(), Page()->Height());
    Page()->PaintTo(bitmap.Canvas(), 0, 0);
  }
  TQuery* Q;
  TKVBand* D;
  TDBEdit* Edit;
};

}  // namespace

TEST(Paint, ClickOnAnInstanceBringsTheBandWithItsRecord) {
  TenRecords f;
  EXPECT_EQ(f.D->Left(), ParkedLeft) << "no band window on the page in the live view";
  // Record 7 lies at 50 + 6 * 30.
  TControl* target = MouseInput(f.Form, WM_LBUTTONDOWN, f.OnForm({150, 235}));
  EXPECT_EQ(target, f.Page());
  f.Paint();
  EXPECT_EQ(f.D->BoundsRect(), Bounds(0, 230, 300, 30));
  EXPECT_EQ(f.Edit->Text(), "7");
  EXPECT_EQ(f.D->TargetControl, nullptr);
  // The design position is not moved by the activation.
  EXPECT_EQ(f.D->DesignTop, 50);
}

TEST(Paint, ClickBesideEveryInstanceFallsThrough) {
  TenRecords f;
  EXPECT_EQ(FindMouseTarget(f.Form, f.OnForm({500, 235})), f.Report);
  EXPECT_EQ(FindMouseTarget(f.Form, f.OnForm({150, 235})), f.Page());
}

TEST(Paint, PrintingRaisesThePrintEventsOncePerInstance) {
  TenRecords f;
  int beforePrint = 0, afterPrint = 0, painted = 0;
  std::vector<std::string> texts;
  f.D->BeforePrint = [&](TKVBand*) { ++beforePrint; };
  f.D->AfterPrint = [&](TKVBand*) {
    ++afterPrint;
    texts.push_back(f.Edit->Text());
  };
  f.D->BeforePaint = [&](TKVBand*) { ++painted; };
  // An activation is pending: printing still leaves no band on the page.
  MouseInput(f.Form, WM_LBUTTONDOWN, f.OnForm({150, 55}));
  TMetafile metafile;
  metafile.SetWidth(f.Page()->Width());
  metafile.SetHeight(f.Page()->Height());
  {
    TMetafileCanvas canvas(&metafile);
    f.Page()->Printing = true;
    f.Page()->PaintTo(&canvas, 0, 0);
    f.Page()->Printing = false;
  }
  EXPECT_EQ(beforePrint, 10);
  EXPECT_EQ(afterPrint, 10);
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(texts.front(), "1");
  EXPECT_EQ(texts.back(), "10");
  // The band window left the page, so it was not printed over the instances.
  EXPECT_EQ(f.D->Left(), ParkedLeft);
}

TEST(Paint, AnInstancePartlyInsideTheClipIsDrawnWhole) {
  TenRecords f;
  std::vector<int> drawn;
  f.D->BeforePaint = [&](TKVBand*) { drawn.push_back(std::stoi(f.Edit->Text())); };
  TBitmap bitmap;
  bitmap.SetSize(f.Page()->Width(), f.Page()->Height());
  TCanvas* canvas = bitmap.Canvas();
  // Rows 2 and 3 (80..140) are partly inside 100..120; nothing else is.
  canvas->IntersectClipRect(Bounds(0, 100, 300, 20));
  f.Page()->PaintTo(canvas, 0, 0);
  EXPECT_EQ(drawn, (std::vector<int>{2, 3}));
}

TEST(Paint, APageNeverLaidOutBuildsOnItsFirstPaint) {
  ReportFixture f;
  auto* band = TKVBand::Create(f.Form);
  band->SetParent(f.Page());
  EXPECT_FALSE(band->LaidOut);
  EXPECT_EQ(f.Page()->GetPageCount(), 0);
  TBitmap bitmap;
  bitmap.SetSize(f.Page()->Width(), f.Page()->Height());
  f.Page()->PaintTo(bitmap.Canvas(), 0, 0);
  EXPECT_TRUE(band->LaidOut);
  EXPECT_EQ(f.Page()->GetPageCount(), 1);
}
