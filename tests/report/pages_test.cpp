#include <gtest/gtest.h>

#include "pagestandins.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/stringlist.h"

using namespace kv;
using namespace kvtest;

namespace {

struct Pages : ::testing::Test {
  void SetUp() override { Report = TStandInPagesReport::Create(nullptr); }
  void TearDown() override { Report->Free(); }
  TStandInPagesReport* WithPages(std::initializer_list<const char*> captions) {
    for (const char* caption : captions) Report->StrPages()->Add(caption);
    // Adding pages counts as modifications, so the counter is reset here; each test then sees only
    // the changes it makes.
    Report->Modified = 0;
    return Report;
  }
  TStandInPagesReport* Report = nullptr;
};

TEST_F(Pages, AddingAStringMakesAnActivePageWithThatCaption) {
  TStrings* pages = Report->StrPages();
  EXPECT_EQ(pages->Add("Invoice"), 0);
  EXPECT_EQ(pages->Add("Summary"), 1);
  // Each Add makes the new page the active one and bumps Modified once.
  EXPECT_EQ(Report->Captions(), "Invoice,Summary");
  EXPECT_EQ(Report->ReportPageIndex, 1);
  EXPECT_EQ(Report->Modified, 2);
  EXPECT_EQ(Report->ComponentCount(), 2);
  EXPECT_EQ(pages->Objects(1), Report->Pages[1]);
  EXPECT_EQ(pages->Strings(0), "Invoice");
  // Lookup by caption ignores case.
  EXPECT_EQ(pages->IndexOf("SUMMARY"), 1);

  pages->Insert(1, "Cover");
  EXPECT_EQ(Report->Captions(), "Invoice,Cover,Summary");
  EXPECT_EQ(Report->ReportPageIndex, 1);
  pages->Put(2, "Totals");
  EXPECT_EQ(Report->Captions(), "Invoice,Cover,Totals");
  // Put changes the existing page's caption, so the component count stays at three.
  EXPECT_EQ(Report->ComponentCount(), 3);  // renamed, not made anew
}

TEST_F(Pages, MoveSwapsTwoPages) {
  WithPages({"A", "B", "C"});
  TComponent* c = Report->Pages[2];
  // Move exchanges the two pages instead of shifting the ones between them, so A,B,C becomes
  // C,B,A.
  Report->StrPages()->Move(0, 2);
  EXPECT_EQ(Report->Captions(), "C,B,A");
  EXPECT_EQ(Report->Pages[0], c);
  Report->StrPages()->Move(1, 1);
  Report->StrPages()->Exchange(1, 2);
  EXPECT_EQ(Report->Captions(), "C,A,B");
  EXPECT_EQ(Report->ComponentCount(), 3);
}

TEST_F(Pages, DeleteFreesThePageAndActivatesTheFirst) {
  struct Case {
    int active, index;
    const char* left;
  };
  // Whichever page is deleted, and whichever page was active, the first page becomes active and
  // Modified goes up exactly once.
  for (const Case& c : {Case{0, 0, "B,C"}, Case{1, 1, "A,C"}, Case{2, 1, "A,C"}}) {
    auto* report = TStandInPagesReport::Create(nullptr);
    for (const char* caption : {"A", "B", "C"}) report->StrPages()->Add(caption);
    report->Modified = 0;
    report->ReportPageIndex = c.active;
    report->StrPages()->Delete(c.index);
    EXPECT_EQ(report->Captions(), c.left);
    EXPECT_EQ(report->ReportPageIndex, 0);
    EXPECT_EQ(report->ComponentCount(), 2);
    EXPECT_EQ(report->Modified, 1);
    report->Free();
  }
}

TEST_F(Pages, ClearAndAssignReplaceAllPages) {
  WithPages({"A", "B"});
  Report->ReportPageIndex = 1;
  // Clear frees every page but leaves ReportPageIndex and Modified as they were.
  Report->StrPages()->Clear();
  EXPECT_EQ(Report->ComponentCount(), 0);
  EXPECT_EQ(Report->ReportPageIndex, 1);
  EXPECT_EQ(Report->Modified, 0);

  WithPages({"A", "B"});
  TStringList source;
  source.Add("X");
  source.Add("Y");
  source.Add("Z");
  Report->StrPages()->Assign(&source);
  EXPECT_EQ(Report->Captions(), "X,Y,Z");
  EXPECT_EQ(Report->ComponentCount(), 3);
  // Assign rebuilds the pages from the source, and the last one added ends up active.
  EXPECT_EQ(Report->ReportPageIndex, 2);
}

// Indices outside the list fail as list indices do, and change nothing.
TEST_F(Pages, BadIndicesFailAndChangeNothing) {
  WithPages({"A", "B"});
  TStrings* pages = Report->StrPages();
  EXPECT_THROW(pages->Strings(2), EListError);
  EXPECT_THROW(pages->Objects(-1), EListError);
  EXPECT_THROW(pages->Put(2, "X"), EListError);
  EXPECT_THROW(pages->Delete(2), EListError);
  // With two pages, inserting at 2 would append; 3 is past the end.
  EXPECT_THROW(pages->Insert(3, "X"), EListError);
  EXPECT_THROW(pages->Insert(-1, "X"), EListError);
  EXPECT_THROW(pages->Move(0, 2), EListError);
  EXPECT_EQ(Report->Captions(), "A,B");
  EXPECT_EQ(Report->ComponentCount(), 2);
  EXPECT_EQ(Report->Modified, 0);
}

TEST_F(Pages, CollectionMirrorsThePagesWithoutMakingOrDeletingAny) {
  WithPages({"A", "B", "C"});
  // Each call to ReportPageColl rebuilds the collection from the pages. Reading it twice must not
  // create or delete any pages.
  for (int read = 0; read < 2; ++read) {
    TPageCollection* coll = Report->ReportPageColl();
    ASSERT_EQ(coll->Count(), 3);
    EXPECT_EQ(coll->Items(2)->Page(), "C");
    EXPECT_EQ(coll->Items(2)->GetDisplayName(), "C");
    EXPECT_EQ(coll->GetOwner(), Report);
  }
  EXPECT_EQ(Report->Captions(), "A,B,C");
  EXPECT_EQ(Report->ComponentCount(), 3);
  EXPECT_EQ(Report->Modified, 0);
}

TEST_F(Pages, CollectionEditsActOnThePages) {
  WithPages({"A", "B"});
  TPageCollection* coll = Report->ReportPageColl();
  TPageCollectionItem* added = coll->AddPage();
  // With two pages the new one is named ReportPage2. The Add below, made with three pages, gives
  // ReportPage3.
  EXPECT_EQ(added->Page(), "ReportPage2");
  EXPECT_EQ(Report->Captions(), "A,B,ReportPage2");
  EXPECT_EQ(Report->ReportPageIndex, 2);

  // As the IDE's collection editor does: add, rename, delete.
  coll->Add();
  EXPECT_EQ(Report->Captions(), "A,B,ReportPage2,ReportPage3");
  coll->Items(1)->SetPage("Second");
  EXPECT_EQ(Report->Captions(), "A,Second,ReportPage2,ReportPage3");
  coll->Delete(2);
  EXPECT_EQ(Report->Captions(), "A,Second,ReportPage3");
  // A delete through the collection leaves the first page in place.
  coll->Delete(0);  // the first page stays
  EXPECT_EQ(Report->Captions(), "A,Second,ReportPage3");
  EXPECT_EQ(Report->ComponentCount(), 3);

  // An item without a name shows its class name.
  coll = Report->ReportPageColl();
  coll->Items(0)->SetPage("");
  EXPECT_EQ(coll->Items(0)->GetDisplayName(), "TPageCollectionItem");
}

}  // namespace
