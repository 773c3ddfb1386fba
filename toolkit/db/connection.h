#pragma once
// TDbConnection: one open QtSql connection for a database name, owned by the session.
#include <cstdint>
#include <string>

#include "toolkit/db/alias.h"

namespace kv {

class TDbConnection {
public:
  // Opens the connection; raises EDatabaseError with the driver's message.
  // A read-only connection cannot change the database: SQLite opens the file
  // read-only, PostgreSQL runs every statement in a read-only transaction.
  TDbConnection(const std::string& databaseName, const TAlias& alias, bool readOnly = true);
  ~TDbConnection();
  TDbConnection(const TDbConnection&) = delete;
  TDbConnection& operator=(const TDbConnection&) = delete;

  const std::string& DatabaseName() const { return FDatabaseName; }
  // The name QtSql knows the connection by.
  const std::string& ConnectionName() const { return FConnectionName; }
  bool IsPostgres() const { return FPostgres; }
  bool ReadOnly() const { return FReadOnly; }
  // Changes whenever the connection is (re)opened: statements prepared before a
  // reconnection are gone on the server.
  uint64_t Generation() const { return FGeneration; }
  // Reopens a connection that the server has dropped; raises when it cannot.
  void EnsureOpen();

private:
  void Open();

  std::string FDatabaseName;
  std::string FConnectionName;
  TAlias FAlias;
  bool FPostgres = false;
  bool FReadOnly = true;
  uint64_t FGeneration = 0;
};

}  // namespace kv
