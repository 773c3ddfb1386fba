/*
 * Parses the INI alias file line by line into TAlias records and supplies its default location.
 * ReadAliasFile keeps one alias under construction, and each section header or the end of the file
 * hands it to FinishAlias. FinishAlias checks the driver, resolves a relative SQLite Database path
 * against the file's folder and appends the alias. Errors are raised as EDatabaseError naming the
 * file and the line where the problem was met; driver problems name the section header's line.
 */
#include "toolkit/db/aliasfile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "toolkit/core/numbers.h"
#include "toolkit/db/dberror.h"

namespace kv {

// Driver names compare without regard to case, so 'qsqlite' passes; ReadAliasFile upper-cases them
// before this runs.
void CheckAliasDriver(const std::string& driver, const std::string& origin) {
  if (!SameText(driver, "QSQLITE") && !SameText(driver, "QPSQL"))
    throw EDatabaseError(Format("%s: unknown database driver '%s' (use QSQLITE or QPSQL)", {origin, driver}));
}

std::string DefaultAliasFilePath() {
  std::string base;
  // An unset or empty XDG_CONFIG_HOME falls back to HOME; with neither, the empty result means
  // there is no default file.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.config";
  else
    return {};
  return base + "/repdesk/aliases.ini";
}

namespace {
// Strips spaces, tabs and carriage returns at both ends, so CRLF files parse; an all-blank line
// gives an empty string.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

void FinishAlias(TAlias& alias, const std::filesystem::path& folder, std::vector<TAlias>& out) {
  // Before the first section the name is empty, so nothing is added.
  if (alias.Name.empty()) return;
  if (alias.Driver.empty()) throw EDatabaseError(alias.Origin + ": alias '" + alias.Name + "' has no Driver");
  CheckAliasDriver(alias.Driver, alias.Origin);
  auto db = alias.Params.find("Database");
  // Only SQLite paths are resolved: with the file in /etc/kv, 'data/a.db' becomes
  // /etc/kv/data/a.db; absolute or empty values are kept.
  if (SameText(alias.Driver, "QSQLITE") && db != alias.Params.end() && !db->second.empty() &&
      std::filesystem::path(db->second).is_relative())
    db->second = (folder / db->second).lexically_normal().string();
  out.push_back(std::move(alias));
}
}  // namespace

std::vector<TAlias> ReadAliasFile(const std::string& path) {
  std::vector<TAlias> aliases;
  std::ifstream in(path);
  if (!in) return aliases;
  // Made absolute so that a relative path passed in still resolves SQLite paths to the right
  // folder.
  const auto folder = std::filesystem::absolute(path).parent_path();
  TAlias current;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string where = path + ":" + std::to_string(lineNo);
    std::string text = Trim(line);
    // Blank lines and lines starting with ';' or '#' are comments.
    if (text.empty() || text[0] == ';' || text[0] == '#') continue;
    if (text.front() == '[') {
      if (text.back() != ']' || text.size() < 3)
        throw EDatabaseError(where + ": malformed section header '" + text + "'");
      FinishAlias(current, folder, aliases);
      current = TAlias{};
      current.Name = Trim(text.substr(1, text.size() - 2));
      current.Origin = where;
      continue;
    }
    // Splits at the first '=', so a value may itself contain '='.
    size_t eq = text.find('=');
    if (eq == std::string::npos) throw EDatabaseError(where + ": expected Key=Value, found '" + text + "'");
    if (current.Name.empty()) throw EDatabaseError(where + ": setting outside of an [alias] section");
    std::string key = Trim(text.substr(0, eq));
    std::string value = Trim(text.substr(eq + 1));
    // Driver is kept apart from Params and upper-cased; a repeated key replaces the earlier value,
    // keys comparing case-insensitively through TCaseLess.
    if (SameText(key, "Driver")) {
      current.Driver = UpperCase(value);
    } else {
      int32_t port;
      // Port is only validated here; the text is stored as written and parsed again when
      // connecting.
      if (SameText(key, "Port") && !TryStrToInt(value, port))
        throw EDatabaseError(where + ": Port must be a number, found '" + value + "'");
      current.Params[key] = value;
    }
  }
  // Flushes the last section, which no following header closes.
  FinishAlias(current, folder, aliases);
  return aliases;
}

}  // namespace kv
