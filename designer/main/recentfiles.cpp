/*
 * Keeps the recent report list in memory and mirrors it to a text file, one name a line. The
 * constructor reads the file once; Add and Remove edit the list, then Store rewrites the whole
 * file, so the file never holds more than the list.
 */
#include "designer/main/recentfiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <QStandardPaths>

#include "toolkit/core/exceptions.h"
#include "toolkit/stream/streamfile.h"

namespace kv {

TRecentFiles::TRecentFiles(std::string storePath) : FStorePath(std::move(storePath)) {
  std::ifstream in(FStorePath);
  std::string line;
  // Blank lines and repeats are skipped, so a hand-edited file still yields unique names.
  while (FFiles.size() < MaxCount && std::getline(in, line))
    if (!line.empty() && std::find(FFiles.begin(), FFiles.end(), line) == FFiles.end()) FFiles.push_back(line);
}

void TRecentFiles::Add(const std::string& fileName) {
  FFiles.erase(std::remove(FFiles.begin(), FFiles.end(), fileName), FFiles.end());
  // Erasing first moves an existing name to the top; a new ninth name makes the list 9 long, and
  // the resize drops the oldest.
  FFiles.insert(FFiles.begin(), fileName);
  if (FFiles.size() > MaxCount) FFiles.resize(MaxCount);
  Store();
}

void TRecentFiles::Remove(const std::string& fileName) {
  FFiles.erase(std::remove(FFiles.begin(), FFiles.end(), fileName), FFiles.end());
  Store();
}

void TRecentFiles::Store() const {
  std::string text;
  for (const std::string& file : FFiles) text += file + "\n";
  std::error_code error;
  // The error is ignored; a folder that cannot be made makes the write below throw, which is
  // caught.
  std::filesystem::create_directories(std::filesystem::path(FStorePath).parent_path(), error);
  try {
    WriteTextFile(FStorePath, text);
  } catch (const Exception&) {
    // A read-only configuration folder costs only the list of the next run.
  }
}

std::string DefaultRecentFilesPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return (folder + "/repdesk/recent-files").toStdString();
}

}  // namespace kv
