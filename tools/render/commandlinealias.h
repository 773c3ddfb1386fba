#pragma once
// Database aliases given on the command line.
#include <string>

namespace kv {

// Adds alias name for this run: target is an SQLite file or a URL
// postgresql://user:password@host:port/database. Then opens it, so that a
// database that cannot be opened fails here, naming the alias (EDatabaseError);
// a malformed URL raises EUsageError.
void AddCommandLineAlias(const std::string& name, const std::string& target);

}  // namespace kv
