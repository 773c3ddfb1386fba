/*
 * Wraps one named QtSql connection built from an alias. The constructor gives it a process-unique
 * name and opens it, unregistering the name again if opening throws. EnsureOpen reopens through
 * the same Open, which reuses the registered connection and bumps the generation on each success.
 * The destructor closes the connection and unregisters it.
 */
#include "toolkit/db/connection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <atomic>
#include <filesystem>

#include "toolkit/core/numbers.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/db/dberror.h"

namespace kv {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A missing key reads as the empty string; the lookup ignores case through TAliasParams.
std::string Param(const TAlias& alias, const char* key) {
  auto it = alias.Params.find(key);
  return it == alias.Params.end() ? std::string() : it->second;
}
}  // namespace

TDbConnection::TDbConnection(const std::string& databaseName, const TAlias& alias, bool readOnly)
    : FDatabaseName(databaseName), FAlias(alias), FPostgres(SameText(alias.Driver, "QPSQL")), FReadOnly(readOnly) {
  static std::atomic<int> serial{0};
  FConnectionName = "kvdb" + std::to_string(++serial);
  // Runs only on failure: if Open throws, the registration is removed so the name does not linger
  // in QtSql.
  TScopeFail remove([this] { QSqlDatabase::removeDatabase(Q(FConnectionName)); });
  Open();
}

TDbConnection::~TDbConnection() {
  {
    // Scoped so that this handle is released before removeDatabase, which expects no live copies
    // of the connection.
    QSqlDatabase db = QSqlDatabase::database(Q(FConnectionName), false);
    db.close();
  }
  QSqlDatabase::removeDatabase(Q(FConnectionName));
}

void TDbConnection::Open() {
  const std::string file = Param(FAlias, "Database");
  if (!FPostgres) {
    // QtSql would create a missing SQLite file; a mistyped path must not become an
    // empty database.
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
      throw EDatabaseError("Database " + FDatabaseName + ": SQLite file '" + file + "' not found");
  }
  // On a reopen the name is already registered, so the existing connection is reused instead of
  // being added twice.
  QSqlDatabase db = QSqlDatabase::contains(Q(FConnectionName))
                        ? QSqlDatabase::database(Q(FConnectionName), false)
                        : QSqlDatabase::addDatabase(Q(FAlias.Driver), Q(FConnectionName));
  if (!db.isValid())
    throw EDatabaseError("Database " + FDatabaseName + ": the QtSql driver " + FAlias.Driver + " is not available");
  db.setDatabaseName(Q(file));
  if (FPostgres) {
    db.setHostName(Q(Param(FAlias, "Host")));
    int32_t port;
    // An absent or non-numeric Port leaves the driver's default port.
    if (TryStrToInt(Param(FAlias, "Port"), port)) db.setPort(port);
    db.setUserName(Q(Param(FAlias, "User")));
    db.setPassword(Q(Param(FAlias, "Password")));
  }
  std::string options = Param(FAlias, "Options");
  if (FReadOnly) {
    // Ours come last, so that an alias's options cannot undo them.
    if (!options.empty()) options += ";";
    options += FPostgres ? "options='-c default_transaction_read_only=on'" : "QSQLITE_OPEN_READONLY";
  }
  db.setConnectOptions(Q(options));
  if (!db.open())
    throw EDatabaseError("Cannot open database " + FDatabaseName + ": " + db.lastError().text().toStdString());
  // The counter is shared by all connections, so generations never repeat across them: opening A,
  // then B, then reopening A gives 1, 2 and 3.
  static uint64_t generations = 0;
  FGeneration = ++generations;
}

void TDbConnection::EnsureOpen() {
  if (!QSqlDatabase::database(Q(FConnectionName), false).isOpen()) Open();
}

}  // namespace kv
