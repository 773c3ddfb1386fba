#pragma once
// An alias: a name for a database, with the QtSql driver and its connection
// settings (Database, Host, Port, User, Password, Options).
#include <map>
#include <string>

#include "toolkit/core/textutils.h"

namespace kv {

struct TCaseLess {
  bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
};

using TAliasParams = std::map<std::string, std::string, TCaseLess>;

struct TAlias {
  std::string Name;
  std::string Driver;  // QSQLITE or QPSQL
  TAliasParams Params;
  std::string Origin;  // where it was defined, for messages ("aliases.ini:12")
};

// Checks a driver name; raises EDatabaseError naming origin otherwise.
void CheckAliasDriver(const std::string& driver, const std::string& origin);

}  // namespace kv
