// Datasets only read: a statement that would change the database fails with
// the query's name and the database's message, and the data stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "dbfixture.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/field.h"

namespace kvtest {
namespace {

using namespace kv;

class ReadOnlyTest : public DbTest {
protected:
  // The message of the error that opening sql raises, "" when it opens.
  std::string OpenError(const std::string& sql) {
    TQuery* q = NewQuery(sql, "Writer");
    std::string message;
    try {
      q->Open();
    } catch (const EDatabaseError& e) {
      message = e.Message();
    }
    q->Free();
    return message;
  }
  std::string Read(const std::string& sql) {
    TQuery* q = NewQuery(sql);
    q->Open();
    return q->Fields(0)->AsString();
  }
};

TEST_P(ReadOnlyTest, StatementsThatWouldChangeTheDataFailAndChangeNothing) {
  const bool pg = GetParam() == TBackend::PostgreSQL;
  const std::string missing = (std::filesystem::temp_directory_path() / "kv_readonly_attach.sqlite").string();
  std::filesystem::remove(missing);
  if (pg) {
    Db().Exec("CREATE SEQUENCE kv_numbers");
    Db().Exec("CREATE FUNCTION kv_forget() RETURNS integer LANGUAGE sql AS 'DELETE FROM orders; SELECT 1'");
  }
  // The database says why; only a second statement is refused before it is sent.
  const char* const refused = pg ? "read-only transaction" : "readonly database";
  struct Case {
    std::string Sql;
    std::string Message;
  };
  std::vector<Case> cases = {
      {"DELETE FROM orders", refused},
      {"DROP TABLE orders", refused},
      {"UPDATE customers SET name = 'X'", refused},
      {"INSERT INTO orders VALUES (14, 1, 1.00)", refused},
      {"WITH old AS (SELECT id FROM orders) DELETE FROM orders WHERE id IN (SELECT id FROM old)", refused},
      {"DELETE FROM orders RETURNING id", refused},
      {"SELECT 1; DELETE FROM orders", pg ? "a query is one statement" : "multiple statements"},
      {"SELECT 1;\nDELETE FROM orders;", pg ? "a query is one statement" : "multiple statements"},
  };
  if (pg) {
    cases.push_back({"SELECT nextval('kv_numbers')", refused});
    cases.push_back({"SELECT kv_forget()", refused});
    cases.push_back({"CREATE TABLE more (id INTEGER)", refused});
    // A ';' inside a quoted body is refused too: the text is not scanned.
    cases.push_back({"DO $$BEGIN SET TRANSACTION READ WRITE; DELETE FROM orders; END$$", "a query is one statement"});
    // Switching the session back to writing does not reach the next query.
    cases.push_back({"SET default_transaction_read_only = off", "not a query"});
    cases.push_back({"DELETE FROM orders", refused});
  } else {
    cases.push_back({"ATTACH DATABASE '" + missing + "' AS other", "unable to open"});
    cases.push_back({"SELECT load_extension('kv_no_such_extension')", "not authorized"});
  }
  for (const Case& c : cases) {
    const std::string message = OpenError(c.Sql);
    EXPECT_NE(message.find("Writer: "), std::string::npos) << c.Sql << ": " << message;
    EXPECT_NE(message.find(c.Message), std::string::npos) << c.Sql << ": " << message;
  }
  EXPECT_EQ(Read("SELECT COUNT(*) FROM orders"), "4");
  EXPECT_EQ(Read("SELECT name FROM customers WHERE id = 1"), "Ada");
  if (pg) {
    EXPECT_EQ(Read("SELECT last_value FROM kv_numbers"), "1");
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// An SQLite file attached to the connection is read-only too.
TEST_P(ReadOnlyTest, AnAttachedSqliteFileCannotBeWritten) {
  if (GetParam() != TBackend::SQLite) GTEST_SKIP() << "SQLite only";
  const std::string other = (std::filesystem::temp_directory_path() / "kv_readonly_other.sqlite").string();
  std::filesystem::remove(other);
  Db().Exec("ATTACH DATABASE '" + other + "' AS other");
  Db().Exec("CREATE TABLE other.notes (id INTEGER)");
  Db().Exec("DETACH DATABASE other");
  EXPECT_NE(OpenError("ATTACH DATABASE '" + other + "' AS other").find("not a query"), std::string::npos);
  EXPECT_NE(OpenError("INSERT INTO other.notes VALUES (1) RETURNING id").find("readonly"), std::string::npos);
  std::filesystem::remove(other);
}

INSTANTIATE_TEST_SUITE_P(Databases, ReadOnlyTest, ::testing::Values(TBackend::SQLite, TBackend::PostgreSQL),
                         BackendParamName);

}  // namespace
}  // namespace kvtest
