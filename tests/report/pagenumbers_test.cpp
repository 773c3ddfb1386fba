// PAGE and PAGECOUNT in a page footer, and report parameters.
#include <gtest/gtest.h>

#include "report/evalcollection.h"
#include "report/reportparams.h"
#include "reportfixture.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/field.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/metafile.h"

using namespace kvtest;

namespace {

// A page footer on the active report page showing "Page n of m".
TStaticText* AddPageFooter(ReportFixture& f, const std::string& name) {
  TKVBand* footer = f.AddBand(name, TBandType::btDefault, 0, 1070, 300, 40);
  auto* text = TStaticText::Create(f.Form);
  text->SetParent(footer);
  TEvalCollectionItem* item = footer->Evaluations()->Add();
  item->SetExpression("'Page ' + STR(PAGE) + ' of ' + STR(PAGECOUNT)");
  item->SetControl(text);
  return text;
}

}  // namespace

// Printed, each page's footer reads its number over the whole report: with
// two report pages the output pages are dealt out in turn (A1 B1 A2 B2 A3).
TEST(PageNumbers, FootersReadTheGlobalPageNumberAsPrinted) {
  struct Case {
    int ReportPages;
    const char* Expected;
  } cases[] = {
      {1, "A:Page 1 of 3|A:Page 2 of 3|A:Page 3 of 3|"},
      {2, "A:Page 1 of 5|B:Page 2 of 5|A:Page 3 of 5|B:Page 4 of 5|A:Page 5 of 5|"},
  };
  for (const Case& c : cases) {
    ReportFixture f;
    std::vector<std::pair<TKVBand*, TStaticText*>> footers;
    for (int r = 0; r < c.ReportPages; ++r) {
      const std::string table = r == 0 ? "a" : "b";
      f.MakeTable(table, r == 0 ? 25 : 15);
      if (r > 0) f.Report->StrPages()->Add("B");
      f.AddBand("D" + table, TBandType::btDetail, 0, 50, 300, 100,
                f.AddQuery("Q" + table, "SELECT * FROM " + table + " ORDER BY Id"));
      TStaticText* text = AddPageFooter(f, r == 0 ? "A" : "B");
      footers.emplace_back(static_cast<TKVBand*>(text->Parent()), text);
    }
    std::string printed;
    for (auto& [band, text] : footers)
      band->AfterPrint = [&printed, text = text](TKVBand* b) { printed += b->Name() + ":" + text->Caption() + "|"; };
    for (int i = 1; i <= f.Report->PageCount(); ++i) {
      TMetafile metafile;
      ASSERT_NE(f.Report->PaintPage(i, metafile), nullptr);
    }
    EXPECT_EQ(printed, c.Expected) << c.ReportPages << " report pages";
  }
}

// On screen the displayed page's footer shows its number too.
TEST(PageNumbers, TheDisplayedPageShowsItsNumber) {
  ReportFixture f;
  f.MakeTable("t", 25);
  f.AddBand("D", TBandType::btDetail, 0, 50, 300, 100, f.AddQuery("Q", "SELECT * FROM t ORDER BY Id"));
  TStaticText* text = AddPageFooter(f, "Footer");
  f.Report->SetPageIndex(2);
  TBitmap bitmap;
  bitmap.SetSize(f.Page()->Width(), f.Page()->Height());
  f.Page()->PaintTo(bitmap.Canvas(), 0, 0);
  EXPECT_EQ(text->Caption(), "Page 2 of 3");
}

namespace {

// The form's queries over t (Id 1..3); Kind tells how the parameter was typed.
struct ParamsReport : ReportFixture {
  ParamsReport() {
    Exec("CREATE TABLE t (Id INTEGER, Name TEXT)");
    Exec("INSERT INTO t VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cy')");
  }
  // The Id and Kind of every record placed, as the instances show them.
  std::string Records(TQuery* q) {
    std::string text;
    for (TBandItem* item : Page()->GetPageList(0)) {
      if (item->Band->Dataset() != q) continue;
      item->SyncDS();
      text += q->FieldByName("Id")->AsString() + ":" + q->FieldByName("Kind")->AsString() + " ";
    }
    return text;
  }
};

}  // namespace

TEST(ReportParams, ValuesAreTypedByTheirForm) {
  struct Case {
    const char* Where;
    const char* Value;
    const char* Expected;
  } cases[] = {
      {"Id = :P", "2", "2:integer "},
      {"Id > :P", "-1", "1:integer 2:integer 3:integer "},
      {"Id < :P", "2.5", "1:real 2:real "},
      {"Id < :P", "1e1", "1:real 2:real 3:real "},
      {"Name = :P", "Bob", "2:text "},
      {"Name = :P", "", ""},
      {":P = '2024-12-31'", "2024-12-31", "1:text 2:text 3:text "},
  };
  for (const Case& c : cases) {
    ParamsReport f;
    TQuery* q = f.AddQuery("Q", std::string("SELECT Id, typeof(:P) AS Kind FROM t WHERE ") + c.Where + " ORDER BY Id");
    f.AddBand("D", TBandType::btDetail, 0, 50, 300, 30, q);
    f.Report->SetParams({{"p", c.Value}});  // names compare without regard to case
    EXPECT_EQ(f.Records(q), c.Expected) << c.Where << " with " << c.Value;
  }
}

// A parameter that no query without a master uses, and a used one left
// without a value, are errors that name them; nothing is set then.
TEST(ReportParams, UnusedAndMissingParametersAreErrors) {
  struct Case {
    TReportParams Params;
    const char* Message;
  } cases[] = {
      {{{"Cust", "1"}, {"Nope", "1"}}, "parameter Nope: no query without a master uses :Nope"},
      // The detail's :Id comes from its master's record.
      {{{"Cust", "1"}, {"Id", "1"}}, "parameter Id: no query without a master uses :Id"},
      {{}, "query Q: parameter :Cust has no value"},
  };
  for (const Case& c : cases) {
    ParamsReport f;
    TQuery* q = f.AddQuery("Q", "SELECT Id, 'x' AS Kind FROM t WHERE Name <> :Cust ORDER BY Id");
    f.AddQuery("Detail", "SELECT * FROM t WHERE Id = :Id", q);
    f.AddBand("D", TBandType::btDetail, 0, 50, 300, 30, q);
    try {
      f.Report->SetParams(c.Params);
      ADD_FAILURE() << "no error for " << c.Message;
    } catch (const EReportParameter& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    EXPECT_TRUE(q->Params().Items(0).IsNull());
  }
}
