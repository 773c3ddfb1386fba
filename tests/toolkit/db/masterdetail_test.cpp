// Detail queries that follow their master, on SQLite and PostgreSQL.
#include "dbfixture.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/field.h"
#include "toolkit/db/stringfield.h"

namespace kvtest {
namespace {

using namespace kv;

class MasterDetailTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Customers = NewQuery("SELECT id, name FROM customers ORDER BY id", "Customers");
    Source = TDataSource::Create(Root());
    Source->SetDataSet(Customers);
    Orders = NewQuery("SELECT id, amount FROM orders WHERE customer_id = :id ORDER BY id", "Orders");
    Orders->SetDataSource(Source);
  }
  // The ids of the detail's records, read from where it stands.
  std::string OrderIds() {
    std::string out;
    for (Orders->First(); !Orders->Eof(); Orders->Next()) out += Orders->FieldByName("id")->AsString() + " ";
    return out;
  }

  TQuery* Customers = nullptr;
  TDataSource* Source = nullptr;
  TQuery* Orders = nullptr;
};

TEST_P(MasterDetailTest, TheDetailRerunsForEachMasterRecordBeforeItsNextRead) {
  Customers->Open();
  Orders->Open();
  const char* expected[] = {"10 11 ", "12 ", "", "13 "};
  int i = 0;
  for (; !Customers->Eof(); Customers->Next(), ++i) {
    SCOPED_TRACE(Customers->FieldByName("name")->AsString());
    // No call on the detail between the master's move and this read.
    EXPECT_EQ(Orders->Eof(), std::string(expected[i]).empty());
    EXPECT_EQ(OrderIds(), expected[i]);
  }
  EXPECT_EQ(i, 4);
  Customers->Prior();  // back to Cleo: no orders
  EXPECT_TRUE(Orders->IsEmpty());
  EXPECT_EQ(Orders->FieldByName("amount")->AsString(), "");
  Customers->First();
  EXPECT_EQ(Orders->FieldByName("amount")->AsString(), "100.00");
}

// An expression column has no declared type: a detail that first runs empty
// types it by guess, and learns the real type from its first record. Reading
// it must neither crash nor give text where a number is.
TEST_P(MasterDetailTest, AnExpressionColumnOfADetailThatFirstRanEmptyTakesItsTypeFromItsRecords) {
  Orders->SQL()->SetText("SELECT id, amount * 2 AS twice FROM orders WHERE customer_id = :id ORDER BY id");
  Orders->SetDataSource(Source);
  Customers->Open();
  Customers->Next();
  Customers->Next();  // Cleo: no orders
  Orders->Open();
  EXPECT_TRUE(Orders->IsEmpty());
  Customers->First();
  TField* twice = Orders->FieldByName("twice");
  EXPECT_FALSE(twice->InheritsFrom(TStringField::StaticClass())) << twice->ClassName();
  EXPECT_DOUBLE_EQ(twice->AsFloat(), 200.0);
}

TEST_P(MasterDetailTest, DetailBookmarksStayValidAcrossReruns) {
  Customers->Open();
  Orders->Open();
  Orders->Next();
  TBookmark second = Orders->GetBookmark();  // order 11 of Ada
  Customers->Next();
  EXPECT_FALSE(Orders->BookmarkValid(second));
  EXPECT_THROW(Orders->GotoBookmark(second), EDatabaseError);
  Customers->First();  // the band instance's master record is restored first
  EXPECT_TRUE(Orders->BookmarkValid(second));
  Orders->GotoBookmark(second);
  EXPECT_EQ(Orders->FieldByName("id")->AsString(), "11");
  TBookmark current = Orders->GetBookmark();
  EXPECT_EQ(Orders->CompareBookmarks(current, second), 0);
  Orders->FreeBookmark(current);
  Orders->FreeBookmark(second);
}

TEST_P(MasterDetailTest, ParametersWithoutAMasterFieldKeepTheirOwnValue) {
  Orders->SQL()->SetText("SELECT id FROM orders WHERE customer_id = :id AND amount > :least ORDER BY id");
  Orders->SetDataSource(Source);
  Orders->ParamByName("least").SetAsFloat(150);
  Customers->Open();
  Orders->Open();
  EXPECT_EQ(OrderIds(), "11 ");
  // A closed master gives null parameters: no records.
  Customers->Close();
  EXPECT_EQ(OrderIds(), "");
}

TEST_P(MasterDetailTest, ChainsFollowAcrossThreeLevels) {
  auto* orderSource = TDataSource::Create(Root());
  orderSource->SetDataSet(Orders);
  TQuery* amounts = NewQuery("SELECT amount FROM orders WHERE id = :id");
  amounts->SetDataSource(orderSource);
  Customers->Open();
  Orders->Open();
  amounts->Open();
  Customers->Next();  // Bert: order 12
  EXPECT_EQ(amounts->Fields(0)->AsString(), "75.25");
  Customers->Last();  // Dan: order 13
  EXPECT_EQ(amounts->Fields(0)->AsString(), "10.00");
}

TEST_P(MasterDetailTest, ACircleOfMastersIsRefused) {
  auto* orderSource = TDataSource::Create(Root());
  orderSource->SetDataSet(Orders);
  EXPECT_THROW(Customers->SetDataSource(orderSource), EDatabaseError);
  EXPECT_EQ(Customers->DataSource(), nullptr);
  EXPECT_THROW(Orders->SetDataSource(orderSource), EDatabaseError);
  // Closing the circle from the data source's side is refused too.
  auto* third = TDataSource::Create(Root());
  Customers->SetDataSource(third);
  EXPECT_THROW(third->SetDataSet(Orders), EDatabaseError);
  EXPECT_EQ(third->DataSet(), nullptr);
  Customers->Open();
  Orders->Open();
  EXPECT_EQ(OrderIds(), "10 11 ");
}

TEST_P(MasterDetailTest, FreeingTheDataSourceUnlinksTheDetail) {
  Customers->Open();
  Orders->Open();
  EXPECT_EQ(OrderIds(), "10 11 ");
  Source->Free();
  EXPECT_EQ(Orders->DataSource(), nullptr);
  Orders->ParamByName("id").SetAsInteger(2);
  Orders->Close();
  Orders->Open();
  EXPECT_EQ(OrderIds(), "12 ");
  // Freeing the master's dataset clears a data source's DataSet.
  auto* other = TDataSource::Create(Root());
  other->SetDataSet(Customers);
  Customers->Free();
  EXPECT_EQ(other->DataSet(), nullptr);
}

TEST_P(MasterDetailTest, TheDetailFollowsWhileTheMastersControlsAreDisabled) {
  Customers->Open();
  Orders->Open();
  Customers->DisableControls();
  Customers->Next();
  EXPECT_EQ(OrderIds(), "12 ");
  Customers->EnableControls();
}

TEST_P(MasterDetailTest, AStreamedActiveDetailOpensInLoadedAndFollowsItsMaster) {
  Orders->IncludeState(TComponentStateItem::csLoading);
  Orders->SetActive(true);
  EXPECT_FALSE(Orders->Active());
  Orders->Loaded();  // before its master: no master record yet
  EXPECT_TRUE(Orders->Active());
  EXPECT_TRUE(Orders->IsEmpty());
  Customers->Open();
  EXPECT_EQ(OrderIds(), "10 11 ");
  // A failed opening in Loaded raises and leaves the query closed.
  TQuery* broken = NewQuery("SELECT * FROM nowhere");
  broken->IncludeState(TComponentStateItem::csLoading);
  broken->SetActive(true);
  EXPECT_THROW(broken->Loaded(), EDatabaseError);
  EXPECT_FALSE(broken->Active());
  EXPECT_FALSE(broken->ComponentState().Contains(TComponentStateItem::csLoading));
}

TEST_P(MasterDetailTest, ADisabledDataSourceStopsTheDetailFollowing) {
  Customers->Open();
  Orders->Open();
  Source->SetEnabled(false);
  Customers->Next();
  EXPECT_EQ(OrderIds(), "");  // no master: the parameter is null
  Source->SetEnabled(true);
  EXPECT_EQ(OrderIds(), "12 ");
}

INSTANTIATE_TEST_SUITE_P(Databases, MasterDetailTest, ::testing::Values(TBackend::SQLite, TBackend::PostgreSQL),
                         BackendParamName);

}  // namespace
}  // namespace kvtest
