#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "controls/kvruler.h"
#include "report/evalcollection.h"
#include "report/pagecollection.h"
#include "report/reportpageitem.h"
#include "reportfixture.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/core/strings.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/printers/printer.h"

using namespace kvtest;

namespace {

// Report page A with 3 output pages (25 records, 10 a page) and report page B
// with 2 (15 records).
struct TwoPages : ReportFixture {
  TwoPages() {
    MakeTable("a", 25);
    MakeTable("b", 15);
    TQuery* qa = AddQuery("QA", "SELECT * FROM a ORDER BY Id");
    TQuery* qb = AddQuery("QB", "SELECT * FROM b ORDER BY Id");
    AddBand("DA", TBandType::btDetail, 0, 50, 300, 100, qa);
    Report->StrPages()->Add("B");
    B = Report->GetActiveReportPage();
    AddBand("DB", TBandType::btDetail, 0, 50, 300, 100, qb);
    A = Report->GetReportPages(0);
  }
  TCustomReportPage* A;
  TCustomReportPage* B;
};

std::string ReadCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

}  // namespace

TEST(Container, NewReportHasOneA4PageAtZoom100) {
  ReportFixture f;
  EXPECT_EQ(f.Report->ReportPageCount(), 1);
  EXPECT_EQ(f.Report->GetActivePage(), "ReportPage0");
  EXPECT_EQ(f.Report->ReportPageIndex(), 0);
  EXPECT_EQ(f.Report->GetZoom(), 100);
  EXPECT_EQ(f.Report->Color(), clGray);
  EXPECT_TRUE(f.Report->HorzRuler()->Visible());
  EXPECT_TRUE(f.Report->VertRuler()->Visible());
  EXPECT_EQ(f.Page()->Width(), 794);  // A4 at 96 pixels per inch
  EXPECT_EQ(f.Page()->Height(), 1123);
  EXPECT_EQ(f.Report->GetReportPages(5), f.Report->GetReportPages(0));
}

TEST(Container, GlobalPagesAreDealtRoundRobin) {
  TwoPages f;
  ASSERT_EQ(f.A->GetPageCount(), 3);
  ASSERT_EQ(f.B->GetPageCount(), 2);
  ASSERT_EQ(f.Report->PageCount(), 5);
  // A1, B1, A2, B2, A3; numbers beyond them are clamped. (The report
  // starts at global page 1, so that number comes last.)
  struct Case {
    int Global;
    TCustomReportPage* Page;
    int Number;
  } cases[] = {{2, f.B, 1}, {3, f.A, 2}, {4, f.B, 2}, {5, f.A, 3}, {99, f.A, 3}, {0, f.A, 1}, {3, f.A, 2}};
  for (const Case& c : cases) {
    f.Report->SetPageIndex(c.Global);
    EXPECT_EQ(f.Report->GetActiveReportPage(), c.Page) << c.Global;
    EXPECT_EQ(c.Page->PageIndex(), c.Number) << c.Global;
    EXPECT_EQ(f.Report->GetPageIndex(), std::clamp(c.Global, 1, 5)) << c.Global;
    EXPECT_EQ(f.Report->GetPageFromPageIndex(c.Global), c.Page);
  }
  EXPECT_EQ(f.Report->Navigator()->PageCount->Text(), "Page : 3 of 5");
}

TEST(Container, SettingTheStoredPageNumberAgainDoesNothing) {
  TwoPages f;
  f.Report->SetPageIndex(4);
  int changes = 0;
  f.Report->OnPageChanged = [&](TObject*) { ++changes; };
  f.B->SetPageIndex(1);
  f.Report->SetPageIndex(4);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(f.B->PageIndex(), 1);
}

TEST(Container, BandedViewHasNoOutputPages) {
  TwoPages f;
  f.Report->SetSwitchOn(false);
  EXPECT_EQ(f.Report->PageCount(), 0);
  EXPECT_EQ(f.A->GetPageCount(), 0);
  f.Report->SetPageIndex(3);
  EXPECT_EQ(f.Report->GetPageIndex(), 1);
  // Every band sits at its design position.
  EXPECT_EQ(f.A->GetBand(0)->BoundsRect(), Bounds(0, 50, 300, 100));
}

TEST(Container, ZoomScalesWithoutRebuildingAndIgnoresValuesBelowOne) {
  ReportFixture f;
  f.MakeTable("t", 3);
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  TKVBand* d = f.AddBand("D", TBandType::btDetail, 40, 100, 300, 50, q);
  TBandItem* first = f.Page()->GetPageList(0).front();
  for (int bad : {0, -5}) {
    f.Report->SetZoom(bad);
    EXPECT_EQ(f.Report->GetZoom(), 100);
  }
  f.Report->SetZoom(200);
  EXPECT_EQ(f.Report->HorzRuler()->ScaleExtent(), 127);
  EXPECT_EQ(f.Report->VertRuler()->ScaleExtent(), 127);
  EXPECT_EQ(f.Page()->GetPageList(0).front(), first) << "no rebuild";
  EXPECT_EQ(first->BandRect(), Bounds(80, 200, 600, 100));
  EXPECT_EQ(d->GetPosRect(), Bounds(80, 200, 600, 100));
  f.Report->SetZoom(50);
  EXPECT_EQ(f.Report->HorzRuler()->ScaleExtent(), 508);
  f.Report->SetZoom(100);
  EXPECT_EQ(first->BandRect(), Bounds(40, 100, 300, 50));
  EXPECT_EQ(d->DesignLeft, 40);
  EXPECT_EQ(d->DesignTop, 100);
}

TEST(Container, ZoomedPositionsRoundHalvesToEven) {
  // Zoomed = Round(zoom * stored / 100), stored = Round(zoomed * 100 / zoom).
  struct Case {
    int Zoom, Stored, Zoomed;
  } cases[] = {{150, 5, 8}, {150, 7, 10}, {150, 3, 4}, {50, 5, 2}, {50, 7, 4}, {250, 1, 2}};
  for (const Case& c : cases) EXPECT_EQ(Zoomed(c.Zoom, c.Stored), c.Zoomed) << c.Zoom << " " << c.Stored;
  EXPECT_EQ(Unzoomed(200, 5), 2);   // 2.5
  EXPECT_EQ(Unzoomed(200, 7), 4);   // 3.5
  EXPECT_EQ(Unzoomed(150, 10), 7);  // 6.67
}

TEST(Container, BandTypeTexts) {
  const char* names[] = {"Default", "Detail", "ReportHeader", "ReportFooter", "GroupHeader", "GroupFooter", "None",
                         "None"};
  for (int i = 0; i < 8; ++i) {
    std::string text = "x";
    BandTypeToString(static_cast<TBandType>(i), text);
    EXPECT_EQ(text, names[i]);
  }
}

// An evaluation on the detail band, aggregated, feeds a label on the group
// footer: each footer shows its own group's total.
TEST(Container, AggregatesSumPerGroupAndRestartAtTheGroupBand) {
  ReportFixture f;
  f.MakeTable("t", 5, "AABBB");
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 50, 300, 30, q);
  TKVBand* footer = f.AddBand("F", TBandType::btGroupFooter, 0, 100, 300, 30, nullptr, d);
  footer->SetGroupByExpr("Grp");
  auto* total = TStaticText::Create(f.Form);
  total->SetName("Total");
  total->SetParent(footer);
  TEvalCollectionItem* sum = d->Evaluations()->Add();
  sum->SetExpression("SUM(Id)");
  sum->SetAggreg(true);
  sum->SetControl(total);
  std::vector<std::string> totals;
  for (TBandItem* item : f.Page()->GetPageList(0))
    if (item->Band == footer) {
      item->SyncDS();
      totals.push_back(total->Caption());
    }
  EXPECT_EQ(totals, (std::vector<std::string>{"3", "12"}));
  // Freeing the label leaves the evaluation without a control.
  total->Free();
  EXPECT_EQ(sum->Control(), nullptr);
  for (TBandItem* item : f.Page()->GetPageList(0)) EXPECT_TRUE(item->ValueList().empty() || !item->ValueList()[0].Control);
}

// A group total fed by the detail band's aggregate shows its own group's sum
// whatever order the instances are drawn in: in list order, backwards, and as
// printed from a page sorted by band (a jump band on the page). The pages hold
// the end of one group and the start of the next, in one and in two columns.
TEST(Container, GroupTotalsShowTheirOwnGroupInAnyDrawingOrder) {
  enum class Order { List, Backwards, Printed };
  struct Case {
    Order DrawingOrder;
    int Columns;
    bool Jump;
  } cases[] = {
      {Order::List, 1, false},    {Order::Backwards, 1, false}, {Order::Printed, 1, true},
      {Order::Backwards, 1, true}, {Order::Printed, 2, true},    {Order::Backwards, 2, false},
  };
  for (const Case& c : cases) {
    ReportFixture f;
    // Groups of 25, 25 and 10 records: sums 325, 950 and 555.
    f.MakeTable("t", 60, std::string(25, 'A') + std::string(25, 'B') + std::string(10, 'C'));
    TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
    TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 50, 300, 40, q);
    d->SetColumns(c.Columns);
    TKVBand* footer = f.AddBand("F", TBandType::btGroupFooter, 0, 90, 300, 30, nullptr, d);
    footer->SetGroupByExpr("Grp");
    if (c.Jump) f.AddBand("J", TBandType::btDefault, 0, 0, 300, 40)->SetJump(true);
    auto* total = TStaticText::Create(f.Form);
    total->SetParent(footer);
    TEvalCollectionItem* sum = d->Evaluations()->Add();
    sum->SetExpression("SUM(Id)");
    sum->SetAggreg(true);
    sum->SetControl(total);
    ASSERT_GT(f.Page()->GetPageCount(), 1);

    std::map<TBandItem*, std::string> shown;
    footer->AfterPrint = [&](TKVBand*) { shown[nullptr] += total->Caption() + " "; };
    std::string printed;
    for (int p = 0; p < f.Page()->GetPageCount(); ++p) {
      TOutputPage items = f.Page()->GetPageList(p);
      if (c.DrawingOrder == Order::Printed) {
        TMetafile metafile;
        f.Report->PaintPage(p + 1, metafile);
        continue;
      }
      if (c.DrawingOrder == Order::Backwards) std::reverse(items.begin(), items.end());
      for (TBandItem* item : items) {
        item->SyncDS();
        if (item->Band == footer) shown[item] = total->Caption();
      }
    }
    std::string totals;
    if (c.DrawingOrder == Order::Printed) {
      totals = shown[nullptr];
    } else {
      for (int p = 0; p < f.Page()->GetPageCount(); ++p)
        for (TBandItem* item : f.Page()->GetPageList(p))
          if (item->Band == footer) totals += shown[item] + " ";
    }
    EXPECT_EQ(totals, "325 950 555 ") << "order " << static_cast<int>(c.DrawingOrder) << ", " << c.Columns
                                      << " columns" << (c.Jump ? ", jump band" : "");
  }
}

// A change to a control on a band repaints the page, so that the instances
// drawn from the band show it; other messages do not.
TEST(Container, ControlChangesRepaintTheActivePage) {
  struct Case {
    uint32_t Msg;
    bool Repaints;
  } cases[] = {{WM_MOVE, true},          {CM_TEXTCHANGED, true}, {CM_FONTCHANGED, true},
               {CM_FONTCHANGE, true},    {CM_SYSFONTCHANGED, false}, {CM_MOUSEENTER, false}};
  ReportFixture f;
  TKVBand* band = f.AddBand("B", TBandType::btDefault, 0, 50, 300, 30);
  auto* label = TStaticText::Create(f.Form);
  label->SetParent(band);
  for (const Case& c : cases) {
    f.Page()->Update();
    TMessage message{c.Msg, 0, 0, 0};
    f.Report->ControlsChanged(label, message);
    EXPECT_EQ(!f.Page()->InvalidRect().IsEmpty(), c.Repaints) << std::hex << c.Msg;
  }
}

TEST(Container, ChangingAnEvaluationRebuildsThePage) {
  ReportFixture f;
  f.MakeTable("t", 2);
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 50, 300, 30, q);
  auto* label = TStaticText::Create(f.Form);
  label->SetParent(d);
  int rebuilds = 0;
  f.Report->OnReportPageRefresh = [&](TCustomReportPage*) { ++rebuilds; };
  TEvalCollectionItem* item = d->Evaluations()->Add();
  item->SetExpression("Id * 10");
  EXPECT_EQ(rebuilds, 0) << "no control yet";
  item->SetControl(label);
  EXPECT_EQ(rebuilds, 1);
  item->SetAggreg(true);
  EXPECT_EQ(rebuilds, 2);
  item->SetExpression("Id * 100");
  EXPECT_EQ(rebuilds, 3);
  TBandItem* second = f.Page()->GetPageList(0)[1];
  second->SyncDS();
  EXPECT_EQ(label->Caption(), "200");
  item->SetExpression("SUM(Id * 100)");
  f.Page()->GetPageList(0)[1]->SyncDS();
  EXPECT_EQ(label->Caption(), "300");  // the running sum of 100 and 200
  // While the report is being read nothing is laid out.
  f.Report->IncludeState(TComponentStateItem::csLoading);
  item->SetExpression("Id");
  f.Report->ExcludeState(TComponentStateItem::csLoading);
  EXPECT_EQ(rebuilds, 4);
}

// A band's instances hold bookmarks of its dataset: another dataset in its
// place releases them, and so does freeing the dataset.
TEST(Container, ReplacingOrFreeingTheDatasetReleasesBookmarksAndRebuilds) {
  ReportFixture f;
  f.MakeTable("t", 3);
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  TQuery* other = f.AddQuery("Other", "SELECT * FROM t WHERE Id = 1");
  TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 50, 300, 30, q);
  ASSERT_EQ(f.Page()->GetPageList(0).size(), 3u);
  std::vector<TBookmark> held;
  for (TBandItem* item : f.Page()->GetPageList(0)) held.push_back(item->ItemBookmark);
  for (const TBookmark& b : held) ASSERT_TRUE(q->BookmarkValid(b));
  d->SetDataset(other);
  for (const TBookmark& b : held) EXPECT_FALSE(q->BookmarkValid(b)) << "released when replaced";
  EXPECT_EQ(f.Bands(1), "D");

  // Freed, the dataset takes its bookmarks with it; the band forgets it.
  other->Free();
  EXPECT_EQ(d->Dataset(), nullptr);
  // Without data the band is placed once, like a title.
  EXPECT_EQ(f.Bands(1), "D");
  EXPECT_TRUE(f.Page()->GetPageList(0).at(0)->ItemBookmark.Empty());
  d->Free();
  EXPECT_EQ(f.Page()->GetBandCount(), 0);
  EXPECT_EQ(f.Page()->GetPageCount(), 0);
}

TEST(Container, PrintsARangeOfGlobalPagesAsOneDocument) {
  TwoPages f;
  const std::string pdf = f.File + ".pdf";
  TPrinter printer;
  printer.SetOutputFile(pdf);
  int printed = 0;
  for (TKVBand* band : {f.A->GetBand(0), f.B->GetBand(0)}) band->BeforePrint = [&](TKVBand*) { ++printed; };
  f.Report->SetPageIndex(5);
  ASSERT_EQ(f.A->PageIndex(), 3);
  // Global pages 2 and 3: B1 (ten records) and A2 (ten records).
  f.Report->Print(2, 3, &printer);
  EXPECT_EQ(printed, 20);
  EXPECT_EQ(f.A->PageIndex(), 3) << "the displayed page is put back";
  EXPECT_EQ(ReadCommand("pdfinfo '" + pdf + "' | awk '/^Pages:/ { print $2 }'"), "2\n");
}

TEST(Container, PaperChangesResizeEveryPage) {
  TwoPages f;
  TReportPageItem* paper = f.Report->GetReportPageItem();
  paper->SetPaperSize(TPaperSize::A5);
  for (TCustomReportPage* page : {f.A, f.B}) {
    EXPECT_EQ(page->Width(), f.Report->GetPaperValue(0));
    EXPECT_EQ(page->Height(), f.Report->GetPaperValue(1));
  }
  EXPECT_EQ(f.Report->GetPaperValue(1), 794);  // 210 mm at 96 pixels per inch
  // Seven records a page now.
  EXPECT_EQ(f.A->GetPageCount(), 4);
}

TEST(Container, PagesAreMadeRenamedAndFreedThroughThePageAccess) {
  ReportFixture f;
  TStrings* pages = f.Report->StrPages();
  pages->Add("Summary");
  EXPECT_EQ(f.Report->ReportPageCount(), 2);
  EXPECT_EQ(f.Report->GetActivePage(), "Summary");
  TPageCollection* collection = f.Report->GetPageCollection();
  ASSERT_EQ(collection->Count(), 2);
  EXPECT_EQ(collection->Items(1)->Page(), "Summary");
  collection->Items(1)->SetPage("Totals");
  EXPECT_EQ(f.Report->GetReportPages(1)->Caption(), "Totals");
  f.Report->SetActivePage("ReportPage0");
  EXPECT_EQ(f.Report->ReportPageIndex(), 0);
  pages->Delete(1);
  EXPECT_EQ(f.Report->ReportPageCount(), 1);
  EXPECT_EQ(f.Report->GetActiveReportPage(), f.Report->GetReportPages(0));
}
