/*
 * Creates a fresh SQLite file for a test in a per-process folder under the system temp directory,
 * removing any earlier file of that name, then runs each statement in order. On the first failure
 * it closes the database and throws SQLite's message with the statement.
 */
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "dialogs_test.h"

namespace kv::testing {

std::string MakeSqliteFile(const std::string& name, const std::vector<std::string>& statements) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kvdialogs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / name).string();
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
  for (const std::string& sql : statements)
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      const std::string error = sqlite3_errmsg(db);
      sqlite3_close(db);
      throw std::runtime_error(error + " in " + sql);
    }
  sqlite3_close(db);
  return path;
}

}  // namespace kv::testing
