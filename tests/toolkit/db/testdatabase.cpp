/*
 * Builds a throwaway database for each test and registers it under the alias kvtest. On SQLite it
 * is an empty temporary file; on PostgreSQL it is a new database created through an admin alias on
 * the server described by KV_TEST_PG. The destructor removes the alias and then deletes the file
 * or drops the database. Exec runs one statement through a fresh query on the alias, and the type
 * and literal helpers let CreateSampleTables use one script for both backends.
 */
#include "testdatabase.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "toolkit/core/stringlist.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/query.h"
#include "toolkit/db/session.h"

namespace kvtest {

using namespace kv;

namespace {
// This alias connects with the settings' own dbname and is used to create and drop the per-test
// databases.
const char* const kAdminAlias = "kvtest_admin";

// Splits the settings on whitespace into key=value items and ignores items without '=' and unknown
// keys. For example, "host=h port=5 dbname=x" gives Host=h, Port=5 and Database=x. A non-empty
// database argument replaces dbname.
TAliasParams PostgresParams(const std::string& database) {
  TAliasParams params;
  std::istringstream in(PostgresSettings());
  std::string item;
  while (in >> item) {
    size_t eq = item.find('=');
    if (eq == std::string::npos) continue;
    std::string key = item.substr(0, eq), value = item.substr(eq + 1);
    if (key == "host") params["Host"] = value;
    else if (key == "port") params["Port"] = value;
    else if (key == "user") params["User"] = value;
    else if (key == "dbname") params["Database"] = value;
  }
  if (!database.empty()) params["Database"] = database;
  return params;
}

// The query is freed before the exception is rethrown, so a failed statement still reaches the
// caller and the query does not leak.
void ExecOn(const std::string& alias, const std::string& sql) {
  TQuery* q = TQuery::Create(nullptr);
  try {
    q->SetDatabaseName(alias);
    q->SQL()->SetText(sql);
    q->ExecSQL();
  } catch (...) {
    q->Free();
    throw;
  }
  q->Free();
}
}  // namespace

std::string BackendName(TBackend backend) { return backend == TBackend::SQLite ? "SQLite" : "PostgreSQL"; }

std::string PostgresSettings() {
  const char* s = std::getenv("KV_TEST_PG");
  return s ? s : "";
}

bool PostgresRequired() {
  const char* required = std::getenv("KV_REQUIRE_PG");
  const char* ci = std::getenv("CI");
  // True only when KV_REQUIRE_PG is exactly "1" or CI is exactly "true".
  return (required && std::string(required) == "1") || (ci && std::string(ci) == "true");
}

TTestDatabase::TTestDatabase(TBackend backend) : FBackend(backend) {
  // The process id together with a per-process counter gives each instance its own file or
  // database name, both across parallel test processes and across tests in one process.
  static int counter = 0;
  const std::string unique = std::to_string(getpid()) + "_" + std::to_string(++counter);
  if (backend == TBackend::SQLite) {
    FFile = (std::filesystem::temp_directory_path() / ("kvdb_test_" + unique + ".sqlite")).string();
    std::ofstream(FFile).close();  // an empty file is an empty SQLite database
    Session().AddAlias(Alias, "QSQLITE", {{"Database", FFile}});
  } else {
    if (PostgresSettings().empty())
      throw Exception("PostgreSQL test server not available: KV_TEST_PG is not set (run the suite with `make test`)");
    Session().AddAlias(kAdminAlias, "QPSQL", PostgresParams(""));
    FDatabase = "kvt_" + unique;
    // The new database is created through the admin alias because the database does not exist yet.
    ExecOn(kAdminAlias, "CREATE DATABASE " + FDatabase);
    Session().AddAlias(Alias, "QPSQL", PostgresParams(FDatabase));
  }
}

TTestDatabase::~TTestDatabase() {
  // The alias is removed first, for both backends, before the data it points at goes away.
  Session().DeleteAlias(Alias);
  if (!FFile.empty()) std::filesystem::remove(FFile);
  if (!FDatabase.empty()) {
    try {
      // Any failure is swallowed so that the destructor never throws.
      ExecOn(kAdminAlias, "DROP DATABASE IF EXISTS " + FDatabase);
    } catch (const Exception&) {
      // The cluster is thrown away after the run anyway.
    }
  }
}

void TTestDatabase::Exec(const std::string& sql) { ExecOn(Alias, sql); }

std::string TTestDatabase::DoubleType() const {
  return FBackend == TBackend::SQLite ? "DOUBLE" : "DOUBLE PRECISION";
}
std::string TTestDatabase::BlobType() const { return FBackend == TBackend::SQLite ? "BLOB" : "BYTEA"; }
std::string TTestDatabase::DateTimeType() const { return FBackend == TBackend::SQLite ? "DATETIME" : "TIMESTAMP"; }
// The hex digits "89504e47" become X'89504e47' on SQLite and decode('89504e47', 'hex') on
// PostgreSQL.
std::string TTestDatabase::BlobLiteral(const std::string& hex) const {
  return FBackend == TBackend::SQLite ? "X'" + hex + "'" : "decode('" + hex + "', 'hex')";
}

void TTestDatabase::CreateSampleTables() {
  // The customers table has one column of each kind the dataset tests read: text, date, boolean,
  // numeric, floating, blob, timestamp, small integer, time and money.
  Exec("CREATE TABLE customers (id INTEGER PRIMARY KEY, name VARCHAR(30), city VARCHAR(20), since DATE, "
       "vip BOOLEAN, credit NUMERIC(10,2), rating " + DoubleType() + ", photo " + BlobType() + ", seen " +
       DateTimeType() + ", level SMALLINT, opens TIME, fee MONEY)");
  // Only Ada has a photo, a timestamp, a time and a fee. Bert has nulls from the photo onward, and
  // Cleo has nulls in every column after city.
  Exec("INSERT INTO customers VALUES "
       "(1, 'Ada', 'London', '2020-01-15', TRUE, 1500.50, 4.5, " + BlobLiteral("89504e47") +
       ", '2024-03-01 10:30:00', 3, '09:15:00', 1234.5), "
       "(2, 'Bert', 'Paris', '2021-06-30', FALSE, 0.00, 3.0, NULL, NULL, 1, NULL, NULL), "
       "(3, 'Cleo', 'London', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
       "(4, 'Dan', 'Rome', '2019-12-31', TRUE, -20.25, 2.25, NULL, NULL, 2, NULL, NULL)");
  Exec("CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER, amount NUMERIC(10,2))");
  // Cleo has no orders, so joins against customers have an unmatched row.
  Exec("INSERT INTO orders VALUES (10, 1, 100.00), (11, 1, 250.50), (12, 2, 75.25), (13, 4, 10.00)");
}

}  // namespace kvtest
