/*
 * Serves the session returned by Session(): it resolves database names, opens connections lazily
 * and records which datasets hold statements on which database. Names resolve to a code alias
 * first, then an alias-file alias, then the built-in Demo, then an existing SQLite file. Read-only
 * and writable connections live in separate case-insensitive maps. CloseDatabase uses the dataset
 * list to disconnect each user before dropping the connection, and those datasets unregister
 * themselves while it runs. The alias file is read once and again only after SetAliasFilePath.
 */
#include "toolkit/db/session.h"

#include <QSqlDatabase>
#include <QStringList>
#include <algorithm>
#include <filesystem>

#include "toolkit/core/stringlist.h"
#include "toolkit/db/aliasfile.h"
#include "toolkit/db/connection.h"
#include "toolkit/db/dataset.h"
#include "toolkit/db/dberror.h"

namespace kv {

namespace {
const char* const kDemoAlias = "Demo";
const char* const kDemoFile = "demo.sqlite";

// "*" matches any run, "?" one character; letters without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view text) {
  // star remembers the last '*' and mark the text position it currently covers, for backtracking.
  size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  // Folds ASCII letters only.
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last '*' absorbs one more character: "a*c" against "abbc" retries from
      // each 'b'.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing '*'s match the empty rest, so "ab*" matches "ab".
  return p == pattern.size();
}

void FillSorted(TStrings* list, const std::vector<std::string>& names) {
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(TDuplicates::dupIgnore);
  for (const auto& name : names) sorted.Add(name);
  list->BeginUpdate();
  list->Clear();
  list->AddStrings(&sorted);
  list->EndUpdate();
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  // Works only where /proc/self/exe exists; elsewhere the path is empty and the
  // executable-relative candidates are skipped.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}
}  // namespace

TSession& Session() {
  // Never destroyed: QtSql tears its connections down itself at exit, and a
  // session destroyed after it would remove them twice.
  static TSession* session = new TSession();
  return *session;
}

TSession::TSession() : FAliasFilePath(DefaultAliasFilePath()) {}

TSession::~TSession() { Close(); }

std::string TSession::DemoDatabasePath() const {
  std::vector<std::filesystem::path> candidates;
  auto exeDir = ExecutableFolder();
  if (!exeDir.empty()) {
    candidates.push_back(exeDir / kDemoFile);
    candidates.push_back(exeDir / "../share/kvreport" / kDemoFile);
  }
#ifdef KV_BUILD_DIR
  candidates.push_back(std::filesystem::path(KV_BUILD_DIR) / "examples" / kDemoFile);
#endif
#ifdef KV_DATA_DIR
  candidates.push_back(std::filesystem::path(KV_DATA_DIR) / kDemoFile);
#endif
  // The first candidate that exists wins.
  for (const auto& c : candidates) {
    std::error_code ec;
    // Normalising folds "bin/../share" into "share".
    if (std::filesystem::is_regular_file(c, ec)) return c.lexically_normal().string();
  }
  return {};
}

void TSession::SetAliasFilePath(const std::string& path) {
  FAliasFilePath = path;
  // The aliases go at once and the file is reread on the next lookup.
  FAliasFileLoaded = false;
  FFileAliases.clear();
}

void TSession::LoadAliasFile() {
  if (FAliasFileLoaded) return;
  // The file is read into a local map first, so a throwing read leaves the flag false and the next
  // lookup tries again. A name that appears twice keeps its later entry.
  std::map<std::string, TAlias, TCaseLess> loaded;
  if (!FAliasFilePath.empty())
    for (auto& alias : ReadAliasFile(FAliasFilePath)) loaded[alias.Name] = std::move(alias);
  FFileAliases = std::move(loaded);
  FAliasFileLoaded = true;
}

void TSession::GetAliasNames(TStrings* list) {
  LoadAliasFile();
  // Demo is listed even when no demo file is found.
  std::vector<std::string> names{kDemoAlias};
  for (const auto& [name, alias] : FFileAliases) names.push_back(name);
  for (const auto& [name, alias] : FCodeAliases) names.push_back(name);
  FillSorted(list, names);
}

void TSession::GetDatabaseNames(TStrings* list) {
  LoadAliasFile();
  std::vector<std::string> names{kDemoAlias};
  for (const auto& [name, alias] : FFileAliases) names.push_back(name);
  for (const auto& [name, alias] : FCodeAliases) names.push_back(name);
  // Open connections include those made from plain SQLite paths.
  for (const auto& [name, connection] : FConnections) names.push_back(name);
  FillSorted(list, names);
}

void TSession::AddAlias(const std::string& name, const std::string& driver, const TAliasParams& params) {
  if (name.empty()) throw EDatabaseError("An alias needs a name");
  CheckAliasDriver(driver, "Alias " + name);
  // The next use then reconnects with the new settings.
  CloseDatabase(name);  // a connection made with the old settings
  FCodeAliases[name] = TAlias{name, UpperCase(driver), params, "Alias " + name};
}

void TSession::DeleteAlias(const std::string& name) {
  CloseDatabase(name);
  FCodeAliases.erase(name);
}

bool TSession::IsAlias(const std::string& name) {
  LoadAliasFile();
  // Demo counts as an alias whether or not its file exists.
  return SameText(name, kDemoAlias) || FCodeAliases.count(name) || FFileAliases.count(name);
}

TAlias TSession::ResolveAlias(const std::string& databaseName) {
  LoadAliasFile();
  // Code aliases come before the file, and both before Demo, so an alias named "Demo" replaces the
  // built-in one.
  if (auto it = FCodeAliases.find(databaseName); it != FCodeAliases.end()) return it->second;
  if (auto it = FFileAliases.find(databaseName); it != FFileAliases.end()) return it->second;
  if (SameText(databaseName, kDemoAlias)) {
    std::string path = DemoDatabasePath();
    if (path.empty()) throw EDatabaseError("The demo database (demo.sqlite) was not found");
    return TAlias{kDemoAlias, "QSQLITE", {{"Database", path}}, "built-in"};
  }
  // A path to an SQLite file serves without an alias.
  std::error_code ec;
  if (!databaseName.empty() && std::filesystem::is_regular_file(databaseName, ec))
    return TAlias{databaseName, "QSQLITE", {{"Database", databaseName}}, databaseName};
  if (databaseName.empty()) throw EDatabaseError("No database name given");
  throw EDatabaseError("Unknown database alias '" + databaseName + "'");
}

TDbConnection& TSession::Connection(const std::string& databaseName) {
  return Connect(FConnections, databaseName, true);
}

TDbConnection& TSession::WritableConnection(const std::string& databaseName) {
  return Connect(FWritableConnections, databaseName, false);
}

TDbConnection& TSession::Connect(TConnections& connections, const std::string& databaseName, bool readOnly) {
  auto it = connections.find(databaseName);
  if (it != connections.end()) {
    // A cached connection is reused after EnsureOpen.
    it->second->EnsureOpen();
    return *it->second;
  }
  // ResolveAlias runs before anything is stored, so an unknown name leaves the map unchanged.
  auto connection = std::make_unique<TDbConnection>(databaseName, ResolveAlias(databaseName), readOnly);
  return *(connections[databaseName] = std::move(connection));
}

void TSession::CloseDatabase(const std::string& databaseName) {
  // The writable connection is dropped even when no read connection exists.
  FWritableConnections.erase(databaseName);
  auto it = FConnections.find(databaseName);
  if (it == FConnections.end()) return;
  // Closing unregisters, so take the list first.
  std::vector<TDataSet*> users;
  for (const auto& [dataSet, name] : FDataSets)
    if (SameText(name, databaseName)) users.push_back(dataSet);
  for (TDataSet* dataSet : users) dataSet->Disconnect();
  FConnections.erase(databaseName);
}

void TSession::Close() {
  while (!FConnections.empty()) CloseDatabase(FConnections.begin()->first);
  FWritableConnections.clear();
}

void TSession::RegisterDataSet(TDataSet* dataSet, const std::string& databaseName) {
  // Registering again replaces the old entry, keeping one per dataset.
  UnregisterDataSet(dataSet);
  FDataSets.emplace_back(dataSet, databaseName);
}

void TSession::UnregisterDataSet(TDataSet* dataSet) {
  std::erase_if(FDataSets, [dataSet](const auto& entry) { return entry.first == dataSet; });
}

void TSession::GetTableNames(const std::string& databaseName, const std::string& pattern, bool extensions,
                             bool systemTables, TStrings* list) {
  TDbConnection& connection = Connection(databaseName);
  // With false as its second argument, QSqlDatabase::database does not open the connection.
  QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(connection.ConnectionName()), false);
  QSql::TableType types = QSql::TableType(QSql::Tables | QSql::Views);
  if (systemTables) types = QSql::TableType(types | QSql::SystemTables);
  const QStringList tables = db.tables(types);
  // An open database with no tables yields an empty list without error.
  if (tables.isEmpty() && !db.isOpen())
    throw EDatabaseError("Cannot read the table names of " + databaseName);
  std::vector<std::string> names;
  for (const QString& table : tables) {
    std::string name = table.toStdString();
    if (pattern.empty() || WildcardMatch(pattern, name)) names.push_back(name);
  }
  FillSorted(list, names);
}

}  // namespace kv
