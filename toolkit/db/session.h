#pragma once
// TSession: the database names a program knows, and its open connections.
//
// A database name is an alias (the built-in "Demo", the aliases of the alias
// file, aliases added in code) or the path of an SQLite file. Connections open
// on first use and stay open until CloseDatabase or Close.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/db/alias.h"

namespace kv {

class TStrings;
class TDbConnection;
class TDataSet;

class TSession {
public:
  TSession();
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // Sorted, without duplicates.
  void GetAliasNames(TStrings* list);
  // The aliases and the names of open connections, sorted, without duplicates.
  void GetDatabaseNames(TStrings* list);
  // Tables and views of a database matching pattern ("" or "*" for all; "*" and
  // "?" wildcards, without regard to case), sorted. Names have no extensions in
  // SQL databases; systemTables adds the catalogue tables.
  void GetTableNames(const std::string& databaseName, const std::string& pattern, bool extensions,
                     bool systemTables, TStrings* list);

  // Adds or replaces an alias; it takes precedence over the alias file.
  void AddAlias(const std::string& name, const std::string& driver, const TAliasParams& params);
  void DeleteAlias(const std::string& name);
  bool IsAlias(const std::string& name);
  // The alias file to read (by default the user's); reread on the next lookup.
  void SetAliasFilePath(const std::string& path);
  const std::string& AliasFilePath() const { return FAliasFilePath; }
  // Where the built-in Demo alias points ("" when no demo database was found).
  std::string DemoDatabasePath() const;

  // The open connection for a database name, opened when needed; raises
  // EDatabaseError naming an unknown alias. It only reads: reports and
  // datasets cannot change the data they show.
  TDbConnection& Connection(const std::string& databaseName);
  // A second connection that may write, for statements run from code
  // (TQuery::ExecSQL); nothing a report file holds reaches it.
  TDbConnection& WritableConnection(const std::string& databaseName);
  // Closes the datasets that use the connection, then the connection.
  void CloseDatabase(const std::string& databaseName);
  void Close();

  // Datasets holding a statement of a connection register, so that closing the
  // connection releases them first.
  void RegisterDataSet(TDataSet* dataSet, const std::string& databaseName);
  void UnregisterDataSet(TDataSet* dataSet);

private:
  void LoadAliasFile();
  TAlias ResolveAlias(const std::string& databaseName);

  std::string FAliasFilePath;
  bool FAliasFileLoaded = false;
  std::map<std::string, TAlias, TCaseLess> FFileAliases;
  std::map<std::string, TAlias, TCaseLess> FCodeAliases;
  using TConnections = std::map<std::string, std::unique_ptr<TDbConnection>, TCaseLess>;
  TDbConnection& Connect(TConnections& connections, const std::string& databaseName, bool readOnly);

  TConnections FConnections;
  TConnections FWritableConnections;
  std::vector<std::pair<TDataSet*, std::string>> FDataSets;
};

// The one session of the program.
TSession& Session();

}  // namespace kv
