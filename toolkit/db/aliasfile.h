#pragma once
// The engine's alias file: an INI file with one section per alias.
//
//   [Orders]
//   Driver=QPSQL
//   Host=db.example.org
//   Port=5432
//   Database=orders
//   User=report
//   Password=secret
//
// A relative SQLite Database path is taken from the file's folder.
#include <string>
#include <vector>

#include "toolkit/db/alias.h"

namespace kv {

// $XDG_CONFIG_HOME/repdesk/aliases.ini, or ~/.config/repdesk/aliases.ini.
std::string DefaultAliasFilePath();

// The aliases of a file; none when the file does not exist. A malformed line, a
// missing or unknown driver or a bad port raises EDatabaseError naming the file
// and line.
std::vector<TAlias> ReadAliasFile(const std::string& path);

}  // namespace kv
