#pragma once
// TRecentFiles: the report files opened or saved last, newest first, kept one
// a line in a file of the user's configuration folder.
#include <string>
#include <vector>

namespace kv {

class TRecentFiles {
public:
  static constexpr size_t MaxCount = 8;

  // Reads the list kept in storePath; a missing or unreadable file is an empty list.
  explicit TRecentFiles(std::string storePath);

  const std::vector<std::string>& Files() const { return FFiles; }
  // Puts fileName first (once) and writes the list; a list that cannot be
  // written is still kept for this run.
  void Add(const std::string& fileName);
  void Remove(const std::string& fileName);

private:
  void Store() const;

  std::string FStorePath;
  std::vector<std::string> FFiles;
};

// $XDG_CONFIG_HOME/repdesk/recent-files (~/.config when unset).
std::string DefaultRecentFilesPath();

}  // namespace kv
