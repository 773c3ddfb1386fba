#include <gtest/gtest.h>

#include "report/evalcollection.h"
#include "reportfixture.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/db/field.h"

using namespace kvtest;

TEST(Layout, DetailRecordsFlowOntoNewPages) {
  ReportFixture f;
  f.MakeTable("t", 25);
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  f.AddBand("Title", TBandType::btDefault, 0, 0, 300, 40);
  f.AddBand("Detail", TBandType::btDetail, 0, 50, 300, 100, q);
  // 1123 px of A4 at 96 ppi: the title and ten records fit on a page.
  EXPECT_EQ(f.Page()->GetPageCount(), 3);
  EXPECT_EQ(f.Bands(1), "Title,Detail,Detail,Detail,Detail,Detail,Detail,Detail,Detail,Detail,Detail");
  EXPECT_EQ(f.Bands(3), "Title,Detail,Detail,Detail,Detail,Detail");
  EXPECT_EQ(f.Layout(3), "Title:0 Detail:50 Detail:150 Detail:250 Detail:350 Detail:450");
}

namespace {
// The names of the bands placed, page after page, "|" between output pages.
std::string AllBands(const ReportFixture& f) {
  std::string text;
  for (int p = 1; p <= f.Page()->GetPageCount(); ++p) text += (p > 1 ? "|" : "") + f.Bands(p);
  return text;
}

// Customers, their orders and each order's items: tables with the given rows
// ("(1), (2)"; "(10, 1)" for order 10 of customer 1; "(10, 1)" for item 1 of
// order 10) and queries linked as master and detail.
struct Nested {
  TQuery* Customers;
  TQuery* Orders;
  TQuery* Items;
};
Nested MakeNested(ReportFixture& f, const std::string& customers, const std::string& orders,
                  const std::string& items) {
  f.Exec("CREATE TABLE customers (CustNo INTEGER)");
  f.Exec("CREATE TABLE orders (OrderNo INTEGER, CustNo INTEGER)");
  f.Exec("CREATE TABLE items (OrderNo INTEGER, ItemNo INTEGER)");
  f.Exec("INSERT INTO customers VALUES " + customers);
  f.Exec("INSERT INTO orders VALUES " + orders);
  f.Exec("INSERT INTO items VALUES " + items);
  TQuery* c = f.AddQuery("C", "SELECT * FROM customers ORDER BY CustNo");
  TQuery* o = f.AddQuery("O", "SELECT * FROM orders WHERE CustNo = :CustNo ORDER BY OrderNo", c);
  TQuery* i = f.AddQuery("I", "SELECT * FROM items WHERE OrderNo = :OrderNo ORDER BY ItemNo", o);
  return {c, o, i};
}
}  // namespace

// A group header, a detail band and a group footer over three records in two
// groups; the last group closes with its footer too.
TEST(Layout, GroupHeaderDetailFooterInRecordOrder) {
  struct Case {
    const char* Groups;
    const char* HeaderExpr;
    const char* Expected;
  } cases[] = {
      {"AAB", "Grp", "G,D,D,F,G,D,F"},
      {"ABB", "Grp", "G,D,F,G,D,D,F"},
      {"AAA", "Grp", "G,D,D,D,F"},
      // Without an expression the header comes with every record.
      {"AAB", "", "G,D,D,F,G,D,F"},
  };
  for (const Case& c : cases) {
    ReportFixture f;
    f.MakeTable("t", 3, c.Groups);
    TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
    TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 100, 300, 30, q);
    TKVBand* g = f.AddBand("G", TBandType::btGroupHeader, 0, 50, 300, 30, nullptr, d);
    g->SetGroupByExpr(c.HeaderExpr);
    TKVBand* ft = f.AddBand("F", TBandType::btGroupFooter, 0, 150, 300, 30, nullptr, d);
    ft->SetGroupByExpr("Grp");
    std::string expected = c.Expected;
    if (!*c.HeaderExpr) expected = "G,D,G,D,F,G,D,F";
    EXPECT_EQ(AllBands(f), expected) << c.Groups << " header " << c.HeaderExpr;
  }
}

TEST(Layout, ColumnsStartAtTheTopOfTheTreeBesideTheFirst) {
  struct Case {
    int ColumnSpace;
    int SecondLeft;
  } cases[] = {{0, 300}, {20, 320}, {-1, 300}};
  for (const Case& c : cases) {
    ReportFixture f;
    f.MakeTable("t", 25);
    TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
    TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 50, 300, 100, q);
    d->SetColumns(2);
    d->SetColumnSpace(c.ColumnSpace);
    ASSERT_EQ(f.Page()->GetPageCount(), 2) << c.ColumnSpace;
    const TOutputPage& first = f.Page()->GetPageList(0);
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first[9]->BandRect().TopLeft(), Point(0, 950));
    EXPECT_EQ(first[10]->BandRect().TopLeft(), Point(c.SecondLeft, 50)) << c.ColumnSpace;
    EXPECT_EQ(f.Positions(2), "D:0,50 D:0,150 D:0,250 D:0,350 D:0,450");
  }
}

TEST(Layout, RowSpaceSetsTheGapBetweenInstances) {
  struct Case {
    int RowSpace;
    const char* Tops;
  } cases[] = {
      {0, "T:0 D:100 D:140 D:180"},
      {10, "T:0 D:100 D:150 D:200"},
      // The design gap: 60 pixels between the title and the detail band.
      {-1, "T:0 D:100 D:200 D:300"},
  };
  for (const Case& c : cases) {
    ReportFixture f;
    f.MakeTable("t", 3);
    TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
    f.AddBand("T", TBandType::btDefault, 0, 0, 300, 40);
    TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 100, 300, 40, q);
    d->SetRowSpace(c.RowSpace);
    EXPECT_EQ(f.Layout(1), c.Tops) << c.RowSpace;
  }
}

TEST(Layout, SpacingSettersIgnoreOutOfRangeValues) {
  ReportFixture f;
  f.MakeTable("t", 3);
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 100, 300, 40, q);
  d->SetRowSpace(-2);
  d->SetColumnSpace(-5);
  d->SetColumns(0);
  d->SetCopies(-1);
  EXPECT_EQ(d->RowSpace(), 0);
  EXPECT_EQ(d->ColumnSpace(), 0);
  EXPECT_EQ(d->Columns(), 1);
  EXPECT_EQ(d->Copies(), 1);
  d->SetCopies(3);  // kept, but the layout places one instance per record
  EXPECT_EQ(d->Copies(), 3);
  EXPECT_EQ(f.Layout(1), "D:100 D:140 D:180");
}

TEST(Layout, JumpBandOncePerPageAndDetailsFlowBelowIt) {
  ReportFixture f;
  f.MakeTable("t", 25);
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  f.AddBand("D", TBandType::btDetail, 0, 50, 300, 100, q);
  TKVBand* j = f.AddBand("J", TBandType::btDefault, 0, 500, 300, 100);
  j->SetJump(true);
  // 50..450 above the jump band, 600..1100 below it: nine records a page.
  ASSERT_EQ(f.Page()->GetPageCount(), 3);
  // The page is sorted by band after the jump band joins it.
  EXPECT_EQ(f.Layout(1), "D:50 D:150 D:250 D:350 D:600 D:700 D:800 D:900 D:1000 J:500");
  EXPECT_EQ(f.Bands(3), "D,D,D,D,D,D,D,J");
}

TEST(Layout, ReportHeaderFirstPageOnlyAndFooterAfterTheData) {
  ReportFixture f;
  f.MakeTable("t", 25);
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  f.AddBand("H", TBandType::btReportHeader, 0, 0, 300, 40);
  f.AddBand("D", TBandType::btDetail, 0, 50, 300, 100, q);
  f.AddBand("F", TBandType::btReportFooter, 0, 1000, 300, 40);
  std::string pages;
  for (int p = 1; p <= f.Page()->GetPageCount(); ++p) pages += f.Bands(p) + "|";
  // The footer's design area ends each page's flow above it. It is placed
  // only once the data is exhausted, below the last record; on the pages
  // without the header the records start at the top.
  EXPECT_EQ(pages, "H,D,D,D,D,D,D,D,D,D|D,D,D,D,D,D,D,D,D|D,D,D,D,D,D,D,F|");
  EXPECT_EQ(f.Layout(3), "D:0 D:100 D:200 D:300 D:400 D:500 D:600 F:700");
}

TEST(Layout, NewPageBeforeAndAfterRepeatStandaloneBands) {
  struct Case {
    bool Before;
    const char* Expected;
  } cases[] = {
      // The break after the last record opens a page of its own.
      {false, "T,D,P|T,D,P|T,D,P|T,P"},
      {true, "T,P|T,D,P|T,D,P|T,D,P"},
  };
  for (const Case& c : cases) {
    ReportFixture f;
    f.MakeTable("t", 3);
    TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
    f.AddBand("T", TBandType::btDefault, 0, 0, 300, 40);
    TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 50, 300, 100, q);
    f.AddBand("P", TBandType::btDefault, 0, 1000, 300, 40);
    if (c.Before) d->SetNewPageBefore(true);
    else d->SetNewPageAfter(true);
    std::string pages;
    for (int p = 1; p <= f.Page()->GetPageCount(); ++p) pages += (p > 1 ? "|" : "") + f.Bands(p);
    EXPECT_EQ(pages, c.Expected) << (c.Before ? "before" : "after");
  }
}

// Customers, their orders below them, each order's items below each order.
TEST(Layout, ThreeLevelsOfDetailFollowEveryMasterRecord) {
  ReportFixture f;
  // Customer 2 has no orders; order 11 has no items.
  auto [c, o, i] = MakeNested(f, "(1), (2), (3)", "(10, 1), (11, 1), (12, 1), (30, 3)",
                              "(10, 1), (10, 2), (12, 1), (30, 1), (30, 2), (30, 3)");
  TKVBand* cb = f.AddBand("CustomerBand", TBandType::btDetail, 0, 20, 300, 20, c);
  TKVBand* ob = f.AddBand("OrderBand", TBandType::btDetail, 20, 40, 280, 20, o, cb);
  TKVBand* ib = f.AddBand("ItemBand", TBandType::btDetail, 40, 60, 260, 20, i, ob);
  // Each instance, synchronised as painting does, shows its own record.
  std::string order;
  for (TBandItem* item : f.Page()->GetPageList(0)) {
    item->SyncDS();
    if (item->Band == cb) order += "C" + c->FieldByName("CustNo")->AsString() + " ";
    if (item->Band == ob) order += "O" + o->FieldByName("OrderNo")->AsString() + " ";
    if (item->Band == ib) order += "I" + i->FieldByName("ItemNo")->AsString() + " ";
  }
  EXPECT_EQ(order, "C1 O10 I1 I2 O11 O12 I1 C2 C3 O30 I1 I2 I3 ");
}

// A footer under the innermost of three detail levels (an order total under
// the items) closes every order, and the orders and customers go on after it.
TEST(Layout, FooterUnderNestedDetailsClosesEachInnerGroup) {
  ReportFixture f;
  auto [c, o, i] = MakeNested(f, "(1), (2)", "(10, 1), (11, 1), (20, 2)",
                              "(10, 1), (10, 2), (11, 1), (20, 1), (20, 2), (20, 3)");
  TKVBand* cb = f.AddBand("Cust", TBandType::btDetail, 0, 20, 300, 20, c);
  TKVBand* ob = f.AddBand("Order", TBandType::btDetail, 0, 40, 300, 20, o, cb);
  TKVBand* ib = f.AddBand("Item", TBandType::btDetail, 0, 60, 300, 20, i, ob);
  // Made a footer once it hangs below the items: standing alone right below
  // them, it would keep every item off the page.
  f.AddBand("Total", TBandType::btDefault, 0, 80, 300, 20, nullptr, ib)->SetBandType(TBandType::btGroupFooter);
  EXPECT_EQ(AllBands(f), "Cust,Order,Item,Item,Total,Order,Item,Total,Cust,Order,Item,Item,Item,Total");
}

// A detail record placed last on a page whose group footer no longer fits
// there is placed once: not again below itself when a detail still fits where
// the footer does not, nor again on the next page, where the tree goes on
// with the footer.
TEST(Layout, RecordBeforeAFooterThatDoesNotFitIsPlacedOnce) {
  struct Case {
    int Records, DetailHeight, FooterHeight, LastOnFirstPage;
  } cases[] = {
      // Ten records end at 1080 on the 1123 pixels of the page: the footer's 50 do not fit.
      {12, 100, 50, 10},
      // Fifty end at 1080: the footer's 60 do not fit, another record's 20 would.
      {60, 20, 60, 50},
  };
  for (const Case& c : cases) {
    ReportFixture f;
    f.MakeTable("t", c.Records, "A");
    TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
    f.AddBand("Title", TBandType::btDefault, 0, 0, 300, 40);
    TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 80, 300, c.DetailHeight, q);
    f.AddBand("G", TBandType::btGroupHeader, 0, 50, 300, 30, nullptr, d)->SetGroupByExpr("Grp");
    f.AddBand("F", TBandType::btGroupFooter, 0, 80 + c.DetailHeight, 300, c.FooterHeight, nullptr, d)
        ->SetGroupByExpr("Grp");
    std::string records, expected;
    for (int p = 1; p <= f.Page()->GetPageCount(); ++p) {
      records += p > 1 ? "|" : "";
      for (TBandItem* item : f.Page()->GetPageList(p - 1)) {
        if (item->Band != d) continue;
        item->SyncDS();
        records += q->FieldByName("Id")->AsString() + " ";
      }
    }
    for (int id = 1; id <= c.Records; ++id)
      expected += std::to_string(id) + (id == c.LastOnFirstPage ? " |" : " ");
    EXPECT_EQ(records, expected) << c.DetailHeight << " high records";
    EXPECT_EQ(f.Bands(2).substr(f.Bands(2).size() - 4), ",D,F");
  }
}

// The same under three levels of detail: the items' queue is held by the item
// band, not by the customer band at the root; the item placed last before the
// break is not placed (and summed) again.
TEST(Layout, CutOffQueueUnderNestedDetailsGoesOnWithTheNextItem) {
  ReportFixture f;
  std::string items;
  for (int item = 1; item <= 12; ++item) items += (item > 1 ? ", (10, " : "(10, ") + std::to_string(item) + ")";
  auto [c, o, i] = MakeNested(f, "(1)", "(10, 1)", items);
  TKVBand* cb = f.AddBand("Cust", TBandType::btDetail, 0, 0, 300, 20, c);
  TKVBand* ob = f.AddBand("Order", TBandType::btDetail, 0, 20, 300, 20, o, cb);
  TKVBand* ib = f.AddBand("Item", TBandType::btDetail, 0, 40, 300, 100, i, ob);
  // Ten items end at 1040; the total's 90 pixels do not fit below them.
  f.AddBand("Total", TBandType::btDefault, 0, 140, 300, 90, nullptr, ib)->SetBandType(TBandType::btGroupFooter);
  EXPECT_EQ(AllBands(f), "Cust,Order,Item,Item,Item,Item,Item,Item,Item,Item,Item,Item|Item,Item,Total");
}

// A report read from a file lays out with its datasets still closed: the group
// header, which comes before its detail band, still finds the detail's fields.
TEST(Layout, GroupHeaderFindsItsFieldsWhenTheDatasetStartsClosed) {
  ReportFixture f;
  f.MakeTable("t", 3, "AAB");
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 100, 300, 30, q);
  f.AddBand("G", TBandType::btGroupHeader, 0, 50, 300, 30, nullptr, d)->SetGroupByExpr("[Q.Grp]");
  f.AddBand("F", TBandType::btGroupFooter, 0, 150, 300, 30, nullptr, d)->SetGroupByExpr("[Q.Grp]");
  q->Close();
  f.Page()->MakePageList();
  EXPECT_EQ(AllBands(f), "G,D,D,F,G,D,F");
}

// A band standing right below a nested detail keeps the items off every page:
// the layout ends after the first page instead of repeating it without end.
TEST(Layout, LayoutThatMakesNoProgressEnds) {
  ReportFixture f;
  f.Exec("CREATE TABLE customers (CustNo INTEGER)");
  f.Exec("CREATE TABLE orders (OrderNo INTEGER, CustNo INTEGER)");
  f.MakeTable("items", 3);
  f.Exec("INSERT INTO customers VALUES (1)");
  f.Exec("INSERT INTO orders VALUES (10, 1)");
  TQuery* c = f.AddQuery("C", "SELECT * FROM customers");
  TQuery* o = f.AddQuery("O", "SELECT * FROM orders WHERE CustNo = :CustNo", c);
  TQuery* i = f.AddQuery("I", "SELECT * FROM items WHERE :OrderNo = 10 ORDER BY Id", o);
  TKVBand* cb = f.AddBand("Cust", TBandType::btDetail, 0, 0, 300, 20, c);
  TKVBand* ob = f.AddBand("Order", TBandType::btDetail, 0, 20, 300, 20, o, cb);
  f.AddBand("Item", TBandType::btDetail, 0, 40, 300, 20, i, ob);
  f.AddBand("Note", TBandType::btDefault, 0, 60, 300, 20);
  f.Page()->MakePageList();
  EXPECT_EQ(AllBands(f), "Cust,Order,Note");
}

// Groups running over page breaks: every record once, every group with its
// header and its footer, in order. (The band windows sit over instances after
// the first build; the tree's order must still be the design order.)
TEST(Layout, GroupsAcrossPageBreaksKeepEveryInstance) {
  ReportFixture f;
  f.Exec("CREATE TABLE t (Id INTEGER, Grp INTEGER)");
  f.Exec("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300) "
         "INSERT INTO t SELECT x, (x - 1) / 50 FROM c");
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 60, 300, 20, q);
  TKVBand* g = f.AddBand("G", TBandType::btGroupHeader, 0, 20, 300, 20, nullptr, d);
  g->SetGroupByExpr("Grp");
  TKVBand* ft = f.AddBand("F", TBandType::btGroupFooter, 0, 100, 300, 20, nullptr, d);
  ft->SetGroupByExpr("Grp");
  std::string sequence;
  int details = 0;
  for (int p = 0; p < f.Page()->GetPageCount(); ++p)
    for (TBandItem* item : f.Page()->GetPageList(p)) {
      if (item->Band == d) {
        ++details;
        continue;
      }
      sequence += item->Band->Name();
    }
  EXPECT_EQ(details, 300);
  EXPECT_EQ(sequence, "GFGFGFGFGFGF");
  EXPECT_GT(f.Page()->GetPageCount(), 5);
}

// The grouped orders report: a title, a page header, a group header and
// footer per customer around the detail band, and the page footer made as a
// jump band at the foot of the page. The footer lies at its design position
// on every page, and no two instances of a page overlap.
TEST(Layout, JumpBandKeepsItsPlaceOnEveryPageOfAGroupedReport) {
  ReportFixture f;
  f.Exec("CREATE TABLE t (Id INTEGER, Grp INTEGER)");
  f.Exec("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300) "
         "INSERT INTO t SELECT x, (x - 1) / 50 FROM c");
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  f.AddBand("Title", TBandType::btReportHeader, 0, 0, 700, 45);
  f.AddBand("Header", TBandType::btDefault, 0, 47, 700, 26);
  TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 104, 700, 23, q);
  f.AddBand("G", TBandType::btGroupHeader, 0, 77, 700, 24, nullptr, d)->SetGroupByExpr("Grp");
  f.AddBand("F", TBandType::btGroupFooter, 0, 130, 700, 24, nullptr, d)->SetGroupByExpr("Grp");
  // Nothing fits below it: 1116 + 23 runs past the 1123 pixels of the page.
  TKVBand* j = f.AddBand("J", TBandType::btDefault, 0, 1090, 700, 26);
  j->SetJump(true);
  ASSERT_GT(f.Page()->GetPageCount(), 5);
  int details = 0;
  for (int p = 0; p < f.Page()->GetPageCount(); ++p) {
    const TOutputPage& items = f.Page()->GetPageList(p);
    int jumps = 0;
    for (size_t a = 0; a < items.size(); ++a) {
      const TRect r = items[a]->BandRect();
      if (items[a]->Band == j) {
        ++jumps;
        EXPECT_EQ(r, Bounds(0, 1090, 700, 26)) << "page " << p + 1;
      }
      if (items[a]->Band == d) ++details;
      for (size_t b = a + 1; b < items.size(); ++b) {
        const TRect s = items[b]->BandRect();
        EXPECT_FALSE(r.Left < s.Right && s.Left < r.Right && r.Top < s.Bottom && s.Top < r.Bottom)
            << "page " << p + 1 << ": " << items[a]->Band->Name() << " at " << r.Top << " and "
            << items[b]->Band->Name() << " at " << s.Top;
      }
    }
    EXPECT_EQ(jumps, 1) << "page " << p + 1;
  }
  EXPECT_EQ(details, 300);
}

// A group that ends with the last record of a page whose footer does not fit
// there: on the next page the footer comes right below what the page holds
// (the title), not at its design position further down.
TEST(Layout, FooterCarriedOverAPageBreakGoesBelowWhatThePageHolds) {
  ReportFixture f;
  f.MakeTable("t", 12, "AAAAAAAAAABB");
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  f.AddBand("Title", TBandType::btDefault, 0, 0, 300, 40);
  TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 80, 300, 100, q);
  f.AddBand("G", TBandType::btGroupHeader, 0, 50, 300, 30, nullptr, d)->SetGroupByExpr("Grp");
  f.AddBand("F", TBandType::btGroupFooter, 0, 180, 300, 50, nullptr, d)->SetGroupByExpr("Grp");
  // Ten records end at 1080; the footer's 50 pixels do not fit below them.
  ASSERT_EQ(f.Page()->GetPageCount(), 2);
  EXPECT_EQ(f.Bands(1), "Title,G,D,D,D,D,D,D,D,D,D,D");
  EXPECT_EQ(f.Layout(2), "Title:0 F:40 G:90 D:120 D:220 F:320");
}

// A group header with ReprintOnNewPage is placed again at the top of each
// page its group goes on to, below the bands that start every page; the
// repeat does not restart the totals it would restart as a new group.
TEST(Layout, GroupHeaderRepeatsOnEveryPageItsGroupGoesOnTo) {
  struct Case {
    bool Reprint;
    const char* Pages;
  } cases[] = {
      {false, "Title,G,D*10|Title,D*10|Title,D*5,F,G,D*4|Title,D,F"},
      {true, "Title,G,D*10|Title,G,D*10|Title,G,D*5,F,G,D*4|Title,G,D,F"},
  };
  for (const Case& c : cases) {
    ReportFixture f;
    f.MakeTable("t", 30, std::string(25, 'A') + std::string(5, 'B'));
    TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
    f.AddBand("Title", TBandType::btDefault, 0, 0, 300, 40);
    TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 80, 300, 100, q);
    TKVBand* g = f.AddBand("G", TBandType::btGroupHeader, 0, 50, 300, 30, nullptr, d);
    g->SetGroupByExpr("Grp");
    g->SetReprintOnNewPage(c.Reprint);
    TKVBand* footer = f.AddBand("F", TBandType::btGroupFooter, 0, 180, 300, 30, nullptr, d);
    footer->SetGroupByExpr("Grp");
    auto* total = TStaticText::Create(f.Form);
    total->SetParent(footer);
    TEvalCollectionItem* sum = d->Evaluations()->Add();
    sum->SetExpression("SUM(Id)");
    sum->SetAggreg(true);
    sum->SetControl(total);
    auto* caption = TStaticText::Create(f.Form);
    caption->SetParent(g);
    TEvalCollectionItem* group = g->Evaluations()->Add();
    group->SetExpression("Grp");
    group->SetControl(caption);

    // Runs of one band are written "D*10".
    std::string pages, totals, headers;
    for (int p = 1; p <= f.Page()->GetPageCount(); ++p) {
      std::string names;
      std::string last;
      int run = 0;
      auto flush = [&] {
        if (run) names += (names.empty() ? "" : ",") + last + (run > 1 ? "*" + std::to_string(run) : "");
      };
      for (TBandItem* item : f.Page()->GetPageList(p - 1)) {
        item->SyncDS();
        if (item->Band == footer) totals += total->Caption() + " ";
        if (item->Band == g) headers += caption->Caption();
        if (item->Band->Name() != last) {
          flush();
          last = item->Band->Name();
          run = 0;
        }
        ++run;
      }
      flush();
      pages += (p > 1 ? "|" : "") + names;
    }
    EXPECT_EQ(pages, c.Pages) << (c.Reprint ? "reprint" : "once");
    EXPECT_EQ(totals, "325 140 ");
    EXPECT_EQ(headers, c.Reprint ? "AAABB" : "AB");
  }
}

// KeepTogether on a detail band: a customer's tree (the customer and every
// order below it) that does not fit below the last instance starts on the
// next page, when it fits on a page; one longer than a page is split as before.
TEST(Layout, KeepTogetherMovesARecordTreeThatFitsOnAPageToTheNext) {
  struct Case {
    bool Keep;
    const char* Pages;
  } cases[] = {
      // Customer 2 (6 orders, 620 pixels) does not fit below customer 1. A
      // master whose details go on starts the next page again.
      {false, "C1,O,O,O,O,O,O,C2,O,O,O,O|C2,O,O,C3,O,O,O,O,O,O,O,O|C3,O,O,O,O,O,O,O,O,O,O,O|C3,O,O,O,O,O,O"},
      {true, "C1,O,O,O,O,O,O|C2,O,O,O,O,O,O,C3,O,O,O,O|C3,O,O,O,O,O,O,O,O,O,O,O|C3,O,O,O,O,O,O,O,O,O,O"},
  };
  for (const Case& c : cases) {
    ReportFixture f;
    std::string orders;
    auto add = [&](int customer, int count) {
      for (int n = 1; n <= count; ++n)
        orders += (orders.empty() ? "(" : ", (") + std::to_string(customer * 100 + n) + ", " +
                  std::to_string(customer) + ")";
    };
    add(1, 6);
    add(2, 6);
    add(3, 25);  // 2520 pixels: longer than any page
    auto [cq, oq, iq] = MakeNested(f, "(1), (2), (3)", orders, "(0, 0)");
    TKVBand* cb = f.AddBand("CustBand", TBandType::btDetail, 0, 0, 300, 20, cq);
    f.AddBand("OrderBand", TBandType::btDetail, 0, 20, 300, 100, oq, cb);
    cb->SetKeepTogether(c.Keep);
    std::string pages;
    for (int p = 1; p <= f.Page()->GetPageCount(); ++p) {
      pages += p > 1 ? "|" : "";
      bool first = true;
      for (TBandItem* item : f.Page()->GetPageList(p - 1)) {
        item->SyncDS();
        pages += first ? "" : ",";
        pages += item->Band == cb ? "C" + cq->FieldByName("CustNo")->AsString() : "O";
        first = false;
      }
    }
    EXPECT_EQ(pages, c.Pages) << (c.Keep ? "kept together" : "split");
  }
}

// KeepTogether on a group header: no header alone at the foot of a page.
TEST(Layout, KeepTogetherKeepsAGroupHeaderWithItsFirstRecord) {
  struct Case {
    bool Keep;
    const char* LastOnFirstPage;
    const char* SecondPage;
  } cases[] = {
      {false, "G:1070", "D:80"},
      {true, "D:960", "G:0 D:30 D:140 D:250"},
  };
  for (const Case& c : cases) {
    ReportFixture f;
    f.MakeTable("t", 12, std::string(9, 'A') + std::string(3, 'B'));
    TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
    TKVBand* d = f.AddBand("D", TBandType::btDetail, 0, 80, 300, 110, q);
    TKVBand* g = f.AddBand("G", TBandType::btGroupHeader, 0, 50, 300, 30, nullptr, d);
    g->SetGroupByExpr("Grp");
    g->SetKeepTogether(c.Keep);
    ASSERT_EQ(f.Page()->GetPageCount(), 2);
    const std::string first = f.Layout(1);
    EXPECT_EQ(first.substr(first.rfind(' ') + 1), c.LastOnFirstPage) << (c.Keep ? "kept" : "alone");
    EXPECT_EQ(f.Layout(2).substr(0, std::string(c.SecondPage).size()), c.SecondPage) << (c.Keep ? "kept" : "alone");
  }
}
