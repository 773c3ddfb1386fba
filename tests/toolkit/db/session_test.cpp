// Aliases, the alias file, database and table names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "toolkit/core/stringlist.h"
#include "toolkit/db/aliasfile.h"
#include "toolkit/db/blobfields.h"
#include "toolkit/db/numericfields.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/field.h"
#include "toolkit/db/query.h"
#include "toolkit/db/session.h"

namespace kvtest {
namespace {

using namespace kv;
namespace fs = std::filesystem;

// Tests the session's aliases, its database names and its table names. Each test gets a folder
// named after the process id and points the session's alias file there. On teardown the test
// closes the session, clears the alias file path, deletes the aliases the tests add and removes
// the folder. WriteFile writes alias files and SQLite files into that folder for the tests to
// read.
class SessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() / ("kvdb_session_" + std::to_string(::getpid()));
    fs::create_directories(FDir);
    Session().SetAliasFilePath((FDir / "aliases.ini").string());
  }
  void TearDown() override {
    Session().Close();
    Session().SetAliasFilePath("");
    // Aliases added to the session outlive the test, so the ones these tests add are removed here
    // to keep later tests from seeing them.
    for (const char* name : {"zeta", "alpha", "Orders"}) Session().DeleteAlias(name);
    fs::remove_all(FDir);
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // returned.
    std::ofstream(FDir / name) << text;
    return (FDir / name).string();
  }
  fs::path FDir;
};

TEST_F(SessionTest, AliasNamesAreSortedWithoutDuplicates) {
  // The file defines Orders and alpha; Orders is also added below with another path.
  WriteFile("aliases.ini", "[Orders]\nDriver=QSQLITE\nDatabase=orders.sqlite\n\n[alpha]\nDriver=qpsql\nHost=h\n");
  Session().AddAlias("zeta", "QSQLITE", {{"Database", "/nowhere.sqlite"}});
  Session().AddAlias("Orders", "QSQLITE", {{"Database", "/elsewhere.sqlite"}});  // also in the file
  TStringList names;
  Session().GetAliasNames(&names);
  // Orders appears only once, Demo appears without being defined here, and the order ignores case,
  // which puts alpha before Demo.
  EXPECT_EQ(names.CommaText(), "alpha,Demo,Orders,zeta");
  // The alias lookup ignores case.
  EXPECT_TRUE(Session().IsAlias("ORDERS"));
  EXPECT_FALSE(Session().IsAlias("nope"));
}

TEST_F(SessionTest, OpenConnectionsCountAsDatabaseNames) {
  // The empty file serves as an SQLite database.
  const std::string file = WriteFile("plain.sqlite", "");
  TQuery* q = TQuery::Create(nullptr);
  q->SetDatabaseName(file);  // a path works without an alias
  q->SQL()->SetText("SELECT 1 AS one");
  q->Open();
  EXPECT_EQ(q->Fields(0)->AsInteger(), 1);
  TStringList names;
  Session().GetDatabaseNames(&names);
  // A connection opened by path is listed under that path, next to the Demo alias.
  EXPECT_GE(names.IndexOf(file), 0);
  EXPECT_GE(names.IndexOf("Demo"), 0);
  // Closing the connection closes the query that uses it.
  Session().CloseDatabase(file);
  EXPECT_FALSE(q->Active());
  Session().GetDatabaseNames(&names);
  // Once the connection is closed, its path is no longer a database name.
  EXPECT_LT(names.IndexOf(file), 0);
  q->Free();
}

TEST_F(SessionTest, AliasFileRelativePathsAreTakenFromItsFolder) {
  // The line starting with ';' is a comment and yields no alias.
  const std::string file = WriteFile("aliases.ini", "; reports\n[Local]\nDriver=QSQLITE\nDatabase=data/shop.sqlite\n");
  auto aliases = ReadAliasFile(file);
  ASSERT_EQ(aliases.size(), 1u);
  EXPECT_EQ(aliases[0].Name, "Local");
  // The key is read back lowercased, and the relative Database path is resolved against the alias
  // file's folder.
  EXPECT_EQ(aliases[0].Params.at("database"), (FDir / "data/shop.sqlite").string());
  // A missing alias file gives an empty list, not an error.
  EXPECT_TRUE(ReadAliasFile((FDir / "missing.ini").string()).empty());
}

TEST_F(SessionTest, MalformedAliasFilesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {"[A]\nDriver=QSQLITE\nthis is no setting\n", "aliases.ini:3"},
      {"Driver=QSQLITE\n", "aliases.ini:1"},
      {"[A]\nDriver=QPSQL\nPort=fifty\n", "aliases.ini:3"},
      {"[A]\nDriver=QODBC\n", "aliases.ini:1"},
      {"[A]\nHost=x\n", "aliases.ini:1"},
      {"[A\n", "aliases.ini:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string file = WriteFile("aliases.ini", c.text);
    try {
      ReadAliasFile(file);
      ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(c.where), std::string::npos) << e.Message();
    }
  }
  // The session reports the same error instead of dropping the file's aliases.
  TStringList names;
  // The session's alias file is still aliases.ini, which now holds the last malformed text "[A".
  EXPECT_THROW(Session().GetAliasNames(&names), EDatabaseError);
}

TEST_F(SessionTest, UnknownAliasesAndMissingFilesAreErrors) {
  try {
    Session().Connection("NoSuchAlias");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Unknown database alias 'NoSuchAlias'");
  }
  // A mistyped SQLite path must not become a new empty database.
  const fs::path missing = FDir / "typo.sqlite";
  // The alias points at a file that does not exist.
  Session().AddAlias("alpha", "QSQLITE", {{"Database", missing.string()}});
  EXPECT_THROW(Session().Connection("alpha"), EDatabaseError);
  // The failed connection leaves no file behind.
  EXPECT_FALSE(fs::exists(missing));
  // Adding an alias with the driver QMYSQL throws.
  EXPECT_THROW(Session().AddAlias("zeta", "QMYSQL", {}), EDatabaseError);
}

TEST_F(SessionTest, TableNamesMatchThePattern) {
  const std::string file = WriteFile("tables.sqlite", "");
  Session().AddAlias("alpha", "QSQLITE", {{"Database", file}});
  TQuery* q = TQuery::Create(nullptr);
  q->SetDatabaseName("alpha");
  for (const char* sql : {"CREATE TABLE customer (id INTEGER)", "CREATE TABLE orders (id INTEGER)",
                          "CREATE VIEW cust_view AS SELECT * FROM customer"}) {
    q->SQL()->SetText(sql);
    q->ExecSQL();
  }
  q->Free();
  struct Case {
    const char* pattern;
    bool system;
    const char* expected;
  };
  // An empty pattern lists every user table and view. '*' and '?' are wildcards, 'CUST*' matches
  // lowercase names, and system tables appear only when the fourth argument is true.
  const Case cases[] = {
      {"", false, "customer,cust_view,orders"},
      {"CUST*", false, "customer,cust_view"},
      {"?rders", false, "orders"},
      {"sqlite_*", true, "sqlite_master"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    TStringList names;
    Session().GetTableNames("alpha", c.pattern, true, c.system, &names);
    EXPECT_EQ(names.CommaText(), c.expected);
  }
}

TEST_F(SessionTest, TheDemoAliasOpensTheGeneratedDatabase) {
  // The build generates it before this program.
  ASSERT_FALSE(Session().DemoDatabasePath().empty()) << "demo.sqlite was not found";
  TQuery* q = TQuery::Create(nullptr);
  q->SetDatabaseName("demo");
  q->SQL()->SetText("SELECT COUNT(*) AS n FROM orders");
  q->Open();
  EXPECT_GT(q->FieldByName("n")->AsInteger(), 100);
  q->SQL()->SetText("SELECT first_name, photo, notes, salary FROM employees ORDER BY id");
  q->Open();
  EXPECT_EQ(q->FieldByName("photo")->ClassType(), TGraphicField::StaticClass());
  // A PNG file starts with one byte followed by "PNG", so bytes 1 to 3 show that the photo holds
  // PNG data.
  EXPECT_EQ(q->FieldByName("photo")->AsString().substr(1, 3), "PNG");
  EXPECT_EQ(q->FieldByName("notes")->ClassType(), TMemoField::StaticClass());
  EXPECT_NE(q->FieldByName("notes")->DisplayText().find('\n'), std::string::npos);
  EXPECT_EQ(q->FieldByName("salary")->ClassType(), TBCDField::StaticClass());
  q->Free();
  TStringList tables;
  // "Demo" and "demo" at 365 name the same alias. Without system tables, only the five demo tables
  // are listed.
  Session().GetTableNames("Demo", "", false, false, &tables);
  EXPECT_EQ(tables.CommaText(), "customers,employees,orders,order_items,parts");
}

}  // namespace
}  // namespace kvtest
