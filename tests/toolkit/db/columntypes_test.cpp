// Column types, values that do not fit them, and lost connections.
#include <gtest/gtest.h>

#include "dbfixture.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/field.h"
#include "toolkit/db/fieldtype.h"

namespace kvtest {
namespace {

using namespace kv;

// Each case pairs a declared column type and a storage class with the expected field type and
// size. The declared text is matched without regard to case, as "smallint" shows. The size comes
// from the parentheses: 40 for VARCHAR(40), but the scale 3, not 12, for NUMERIC(12,3).
TEST(ColumnTypeTest, SqliteDeclaredTypesChooseTheFieldType) {
  struct Case {
    const char* declared;
    int storageClass;
    TFieldType type;
    int size;
  };
  // The last four cases have no declared type, so only the storage class can decide: 1 gives
  // integer, 2 float, and 3 and 5 string.
  const Case cases[] = {
      {"INTEGER", 1, TFieldType::ftInteger, 0},     {"BIGINT", 1, TFieldType::ftInteger, 0},
      {"smallint", 1, TFieldType::ftSmallint, 0},   {"WORD", 1, TFieldType::ftWord, 0},
      {"VARCHAR(40)", 3, TFieldType::ftString, 40}, {"TEXT", 3, TFieldType::ftString, 0},
      {"NCHAR(5)", 3, TFieldType::ftString, 5},     {"CLOB", 3, TFieldType::ftMemo, 0},
      {"MEMO", 3, TFieldType::ftMemo, 0},           {"BLOB", 4, TFieldType::ftBlob, 0},
      {"GRAPHIC", 4, TFieldType::ftGraphic, 0},     {"REAL", 2, TFieldType::ftFloat, 0},
      {"DOUBLE PRECISION", 2, TFieldType::ftFloat, 0}, {"MONEY", 2, TFieldType::ftCurrency, 0},
      {"NUMERIC(12,3)", 2, TFieldType::ftBCD, 3},   {"DECIMAL", 2, TFieldType::ftBCD, 0},
      {"BOOLEAN", 1, TFieldType::ftBoolean, 0},     {"DATE", 3, TFieldType::ftDate, 0},
      {"TIME", 3, TFieldType::ftTime, 0},           {"DATETIME", 3, TFieldType::ftDateTime, 0},
      {"TIMESTAMP WITH TIME ZONE", 3, TFieldType::ftDateTime, 0},
      {"", 1, TFieldType::ftInteger, 0},            {"", 2, TFieldType::ftFloat, 0},
      {"", 3, TFieldType::ftString, 0},             {"", 5, TFieldType::ftString, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declared);
    // Starting at -1 proves that every call writes the size, even where the expected size is 0.
    int size = -1;
    EXPECT_EQ(SqliteFieldType(c.declared, c.storageClass, size), c.type);
    EXPECT_EQ(size, c.size);
  }
}

class ColumnValueTest : public DbTest {};

TEST_P(ColumnValueTest, ExpressionColumnsAndExactDecimalsKeepTheirValues) {
  // Worked numbers: four orders whose amounts sum to 435.75, and a MAX(customer_id) of 4, which
  // times 1.5 gives 6.0.
  TQuery* q = NewQuery("SELECT COUNT(*) AS n, SUM(amount) AS total, MAX(customer_id) * 1.5 AS f, "
                       "CAST(12345678901234.5678 AS NUMERIC(20,4)) AS big FROM orders");
  q->Open();
  EXPECT_EQ(q->FieldByName("n")->AsInteger(), 4);
  EXPECT_DOUBLE_EQ(q->FieldByName("total")->AsFloat(), 435.75);
  EXPECT_DOUBLE_EQ(q->FieldByName("f")->AsFloat(), 6.0);
  // Only PostgreSQL is held to all eighteen digits of the cast. A double keeps about fifteen or
  // sixteen, so reading the value through one would change the text.
  if (GetParam() == TBackend::PostgreSQL) {
    EXPECT_EQ(q->FieldByName("big")->AsString(), "12345678901234.5678");  // no digit lost to a double
  }
}

// SQLite lets any value into any column; PostgreSQL checks types itself.
class SqliteValueTest : public DbTest {};

TEST_P(SqliteValueTest, AValueThatDoesNotFitItsColumnNamesColumnAndRecord) {
  // Order 14 carries the text 'four' where customer_id expects an integer, and it sorts last among
  // ids 10 to 14.
  Db().Exec("INSERT INTO orders VALUES (14, 'four', 1.00)");
  TQuery* q = NewQuery("SELECT id, customer_id FROM orders ORDER BY id", "Orders");
  q->Open();
  // Three moves from the first record leave the cursor on record 4, id 13, so the next move is the
  // one that must read 'four'.
  for (int i = 0; i < 3; ++i) q->Next();
  try {
    q->Next();
    FAIL() << "read 'four' as an integer";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("'four'"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("customer_id"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("record 5"), std::string::npos) << e.Message();
  }
  // The records before it stay readable.
  EXPECT_EQ(q->FieldByName("id")->AsInteger(), 13);
  q->First();
  EXPECT_EQ(q->FieldByName("id")->AsInteger(), 10);
}

// An SQLite file has no connection to lose.
class PostgresConnectionTest : public DbTest {};

TEST_P(PostgresConnectionTest, ALostConnectionRaisesAndTheNextOpenReconnects) {
  TQuery* prepared = NewQuery("SELECT name FROM customers WHERE id = :id");
  prepared->ParamByName("id").SetAsInteger(1);
  prepared->Open();
  prepared->Close();
  // pg_terminate_backend on its own backend pid ends this very session, so opening this query is
  // what loses the connection, and the error names the query.
  TQuery* q = NewQuery("SELECT pg_terminate_backend(pg_backend_pid())", "Killer");
  try {
    q->Open();
    FAIL() << "survived its own connection's end";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("Killer"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(q->Active());
  // A query prepared before the loss prepares again on the new connection.
  prepared->ParamByName("id").SetAsInteger(2);
  // Id 2 is Bert; reading him proves the earlier prepared query works again on the reconnected
  // session.
  prepared->Open();
  EXPECT_EQ(prepared->Fields(0)->AsString(), "Bert");
}

INSTANTIATE_TEST_SUITE_P(Databases, ColumnValueTest, ::testing::Values(TBackend::SQLite, TBackend::PostgreSQL),
                         BackendParamName);
INSTANTIATE_TEST_SUITE_P(Databases, SqliteValueTest, ::testing::Values(TBackend::SQLite), BackendParamName);
INSTANTIATE_TEST_SUITE_P(Databases, PostgresConnectionTest, ::testing::Values(TBackend::PostgreSQL),
                         BackendParamName);

}  // namespace
}  // namespace kvtest
