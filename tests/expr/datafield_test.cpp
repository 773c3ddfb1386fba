#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "evalhelpers.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/query.h"

using namespace kv;
using kv::test::Describe;

namespace {
// Two queries over an SQLite file in a temporary folder:
//   Orders:    (Qty 3, Price 12.5, Name 'Bolt', Paid true, Shipped 2026-03-07, Notes 'fragile', Unit-Price 2.5),
//              (Qty 40, Price 7.25, Name 'Nut', ...)
//   Customers: (Name 'Ada', City 'London')
class DataFields : public ::testing::Test {
protected:
  void SetUp() override {
    FFolder = std::filesystem::temp_directory_path() / ("kvexpr_" + std::to_string(getpid()));
    std::filesystem::create_directories(FFolder);
    // A new file per test: the session keeps its connection to a file open.
    static int counter = 0;
    FFile = (FFolder / ("fields" + std::to_string(++counter) + ".sqlite")).string();
    std::ofstream(FFile).close();
    Exec("CREATE TABLE orders (Qty INTEGER, Price DOUBLE, Name VARCHAR(20), Paid BOOLEAN, Shipped DATE, "
         "Notes VARCHAR(40), \"Unit-Price\" DOUBLE, Remark MEMO, Big INTEGER)");
    Exec("INSERT INTO orders VALUES (3, 12.5, 'Bolt', 1, '2026-03-07', 'fragile', 2.5, 'long text', 3000000000)");
    Exec("INSERT INTO orders VALUES (40, 7.25, 'Nut', 0, '2026-03-08', 'loose', 0.25, 'more', 1)");
    Exec("CREATE TABLE customers (Name VARCHAR(20), City VARCHAR(20))");
    Exec("INSERT INTO customers VALUES ('Ada', 'London')");
    Orders = Open("Orders", "SELECT * FROM orders ORDER BY Qty");
    Customers = Open("Customers", "SELECT * FROM customers");
    DataSets = {Orders, Customers};
  }

  void TearDown() override {
    if (Orders) Orders->Free();
    if (Customers) Customers->Free();
    std::filesystem::remove_all(FFolder);
  }

  void Exec(const std::string& sql) {
    TQuery* q = TQuery::Create(nullptr);
    q->SetDatabaseName(FFile);
    q->SQL()->SetText(sql);
    q->ExecSQL();
    q->Free();
  }

  TQuery* Open(const std::string& name, const std::string& sql) {
    TQuery* q = TQuery::Create(nullptr);
    q->SetName(name);
    q->SetDatabaseName(FFile);
    q->SQL()->SetText(sql);
    q->Open();
    return q;
  }

  std::string Eval(const std::string& expression) {
    TKVEvaluator evaluator;
    evaluator.SetDataSets(&DataSets);
    evaluator.Prepare(expression);
    return Describe(evaluator.Value());
  }

  TQuery* Orders = nullptr;
  TQuery* Customers = nullptr;
  TQRDataSetList DataSets;

private:
  std::filesystem::path FFolder;
  std::string FFile;
};
}  // namespace

TEST_F(DataFields, LookUpByNameAndDataSet) {
  struct Case {
    const char* expression;
    const char* expected;
  };
  const Case cases[] = {
      {"[Qty] * [Price]", "FLOAT 37.5"},
      {"Qty * 2", "INTEGER 6"},             // without brackets the name is upper-cased; lookup ignores case
      {"[qTY]", "INTEGER 3"},
      {"[Name]", "STRING Bolt"},            // the first dataset that has the field
      {"[Customers.Name]", "STRING Ada"},
      {"[customers.name] + ' ' + [City]", "STRING Ada London"},
      {"[Orders.City]", "ERROR ERROR"},     // qualified: only that dataset is searched
      {"[.Qty]", "INTEGER 3"},              // an empty dataset part searches all
      {"[Nope]", "ERROR ERROR"},
      {"[Nobody.Qty]", "ERROR ERROR"},
      {"[Unit-Price]", "ERROR ERROR"},      // split at its minus sign
      {"Notes", "ERROR ERROR"},             // not ES
      {"[Notes]", "STRING fragile"},
      {"IF([Qty] * [Price] > 100, 'big', 'small')", "STRING small"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST_F(DataFields, FieldClassesGiveTheirKinds) {
  struct Case {
    const char* expression;
    const char* expected;
  };
  const Case cases[] = {
      {"[Qty]", "INTEGER 3"},
      {"[Price]", "FLOAT 12.5"},
      {"[Name]", "STRING Bolt"},
      {"[Paid]", "BOOLEAN True"},
      {"[Shipped]", "STRING 03/07/2026"},  // dates as text in the short date format
      {"[Remark]", "ERROR ERROR"},  // memo
      {"[Big]", "ERROR ERROR"},     // does not fit 32 bits: an error, not an exception
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST_F(DataFields, WithoutDataSetsEveryFieldIsAnError) {
  TKVEvaluator evaluator;
  evaluator.Prepare("[Qty]");
  EXPECT_EQ(evaluator.StringValue(), "ERROR");
}

TEST_F(DataFields, ReadTheCurrentRecordAndFollowAReopening) {
  TKVEvaluator evaluator;
  evaluator.SetDataSets(&DataSets);
  evaluator.Prepare("[Name] + STR([Qty])");
  EXPECT_EQ(evaluator.StringValue(), "Bolt3");
  Orders->Next();
  EXPECT_EQ(evaluator.StringValue(), "Nut40");
  // The dataset made its own fields: closing frees them, reopening makes new ones.
  Orders->Close();
  EXPECT_EQ(evaluator.StringValue(), "ERROR");
  Orders->Open();
  EXPECT_EQ(evaluator.StringValue(), "Bolt3");
}

TEST_F(DataFields, AggregatesOverTheRecords) {
  TKVEvaluator evaluator;
  evaluator.SetDataSets(&DataSets);
  evaluator.Prepare("SUM([Qty] * [Price])");
  for (Orders->First(); !Orders->Eof(); Orders->Next()) {
    evaluator.SetAggregate(true);
    evaluator.Value();
    evaluator.SetAggregate(false);
  }
  EXPECT_EQ(evaluator.StringValue(), "327.5");  // 3 * 12.5 + 40 * 7.25
  evaluator.Reset();
  EXPECT_EQ(evaluator.StringValue(), "ERROR");
}
