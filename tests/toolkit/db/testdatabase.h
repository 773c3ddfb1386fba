#pragma once
// A small database for the dataset tests, on SQLite (a temporary file) or on the
// PostgreSQL server that `make test` starts (settings in KV_TEST_PG).
//
// customers: 1 Ada London, 2 Bert Paris, 3 Cleo London (nulls), 4 Dan Rome
// orders:    10, 11 for Ada; 12 for Bert; 13 for Dan; none for Cleo
#include <string>

namespace kvtest {

enum class TBackend { SQLite, PostgreSQL };

std::string BackendName(TBackend backend);

// The PostgreSQL settings ("host=... port=... user=... dbname=..."), or "".
std::string PostgresSettings();
// Set by `make test` and in CI: a missing server is then a failure, not a skip.
bool PostgresRequired();

class TTestDatabase {
public:
  // Creates an empty database and the alias "kvtest" for it. Raises kv::Exception
  // when PostgreSQL is not available.
  explicit TTestDatabase(TBackend backend);
  ~TTestDatabase();

  static constexpr const char* Alias = "kvtest";
  TBackend Backend() const { return FBackend; }
  void Exec(const std::string& sql);
  // The customers and orders tables with their rows.
  void CreateSampleTables();
  // Column types that differ between the two.
  std::string DoubleType() const;
  std::string BlobType() const;
  std::string DateTimeType() const;
  std::string BlobLiteral(const std::string& hex) const;

private:
  TBackend FBackend;
  std::string FFile;      // SQLite
  std::string FDatabase;  // PostgreSQL
};

}  // namespace kvtest
