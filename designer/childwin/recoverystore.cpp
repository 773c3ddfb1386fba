/*
 * Keeps a recovery copy on disk for each open report window whose text differs from its saved
 * state, and finds copies left by runs that have ended. Each window has an entry keyed by its
 * pointer. The entry holds an id of the form pid-serial, the text last saved and the text last
 * copied, and Update compares the current text with both to write or remove the copy. A copy is
 * two files in the folder: id.kvr holds the report text and id.info holds the window's file name
 * and caption. Recovered lists the info files whose copy exists and whose pid no longer runs, and
 * Discard removes both files.
 */
#include "designer/childwin/recoverystore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "designer/childwin/mdichild.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/stream/streamfile.h"
#include "toolkit/stream/textwriter.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr const char* CopyExtension = ".kvr";
constexpr const char* InfoExtension = ".info";

// Copies are named "<pid>-<serial>": the pid tells whether their run goes on.
bool RunIsAlive(const std::string& id) {
  // strtol stops at the dash, so the id "4321-7" gives 4321; an id with no leading number gives 0
  // and counts as ended.
  const long pid = std::strtol(id.c_str(), nullptr, 10);
  if (pid <= 0) return false;
  // This run's own copies are never offered back to it.
  if (pid == getpid()) return true;
  // The check only asks whether some process holds that pid. EPERM means a process exists that may
  // not be signalled, so only ESRCH counts as ended.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// Returns the rest of the first line that starts with "key=", or an empty string when no line
// does.
std::string InfoValue(const std::string& info, const std::string& key) {
  const std::string prefix = key + "=";
  size_t start = 0;
  while (start < info.size()) {
    size_t end = info.find('\n', start);
    if (end == std::string::npos) end = info.size();
    // For "file=a\ncaption=B\n" and the key caption, the first line does not match, start moves to
    // 7, and "B" is returned without its line break.
    if (info.compare(start, prefix.size(), prefix) == 0) return info.substr(start + prefix.size(), end - start - prefix.size());
    start = end + 1;
  }
  return {};
}

// Line breaks would end the value early: a file name or caption never has one
// that matters, so they become spaces.
std::string OneLine(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

}  // namespace

std::string DefaultRecoveryFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  std::string base;
  // An empty XDG_CACHE_HOME counts as unset.
  if (cache && *cache) {
    base = cache;
  } else {
    const char* home = std::getenv("HOME");
    // With HOME unset or empty, the folder becomes /tmp/.cache/kvreport/recovery.
    base = std::string(home && *home ? home : "/tmp") + "/.cache";
  }
  return base + "/kvreport/recovery";
}

TRecoveryStore::TRecoveryStore(std::string folder) : FFolder(std::move(folder)) {}

// A window seen for the first time gets the next serial, for example 4321-1 and then 4321-2. Its
// current text is recorded as saved, so an unchanged report gets no copy. Map references stay
// valid as other entries are added.
TRecoveryStore::TEntry& TRecoveryStore::EntryOf(TMDIChild* child) {
  auto it = FEntries.find(child);
  if (it != FEntries.end()) return it->second;
  TEntry& entry = FEntries[child];
  entry.Id = std::to_string(getpid()) + "-" + std::to_string(++FSerial);
  entry.SavedText = ComponentToText(child);
  return entry;
}

void TRecoveryStore::SetSaved(TMDIChild* child) {
  TEntry& entry = EntryOf(child);
  entry.SavedText = ComponentToText(child);
  entry.Unsaved = false;
  // Once a report is saved, its old copy would only offer stale text.
  RemoveCopy(entry);
}

void TRecoveryStore::SetUnsaved(TMDIChild* child) {
  TEntry& entry = EntryOf(child);
  entry.Unsaved = true;
  // The copy is written even when the text equals the saved text, and Unsaved keeps Update from
  // removing it until SetSaved.
  WriteCopy(child, entry, ComponentToText(child));
}

void TRecoveryStore::Retain(const std::vector<TMDIChild*>& open) {
  for (auto it = FEntries.begin(); it != FEntries.end();) {
    // The open list is searched once per entry, so the cost grows with entries times open windows.
    if (std::find(open.begin(), open.end(), it->first) == open.end()) {
      RemoveCopy(it->second);
      it = FEntries.erase(it);
    } else {
      ++it;
    }
  }
}

void TRecoveryStore::Update(const std::vector<TMDIChild*>& open) {
  // Closed windows are dropped first, so their copies go before any new copy is written.
  Retain(open);
  for (TMDIChild* child : open) {
    TEntry& entry = EntryOf(child);
    const std::string text = ComponentToText(child);
    // A saved report back at its saved text loses its copy. Otherwise a copy is written only when
    // the text differs from the last one copied, so an idle report is not rewritten on every call.
    if (!entry.Unsaved && text == entry.SavedText) RemoveCopy(entry);
    else if (text != entry.CopiedText) WriteCopy(child, entry, text);
  }
}

void TRecoveryStore::Forget(TMDIChild* child) {
  auto it = FEntries.find(child);
  if (it == FEntries.end()) return;
  RemoveCopy(it->second);
  FEntries.erase(it);
}

bool TRecoveryStore::HasCopy(TMDIChild* child) const {
  auto it = FEntries.find(child);
  // An empty CopiedText is taken to mean that no copy is kept.
  return it != FEntries.end() && !it->second.CopiedText.empty();
}

std::string TRecoveryStore::CopyPath(const TEntry& entry) const { return FFolder + "/" + entry.Id + CopyExtension; }

void TRecoveryStore::WriteCopy(TMDIChild* child, TEntry& entry, const std::string& text) {
  std::error_code ignored;
  // A failure to create the folder is not reported here; it surfaces through the writes that
  // follow.
  fs::create_directories(FFolder, ignored);
  // The copy first, then what it belongs to: an info file names a whole copy.
  WriteTextFile(CopyPath(entry), text);
  // The info file is rewritten with each copy, so it carries the window's latest file name and
  // caption. Line breaks become spaces so that InfoValue reads each value whole.
  WriteTextFile(FFolder + "/" + entry.Id + InfoExtension,
                "file=" + OneLine(child->FileName()) + "\ncaption=" + OneLine(child->Caption()) + "\n");
  // Remembered so that Update can skip writing identical text again.
  entry.CopiedText = text;
}

void TRecoveryStore::RemoveCopy(TEntry& entry) {
  // With no copy kept there are no files to remove.
  if (entry.CopiedText.empty()) return;
  // Only the path matters to Discard, so the file name and caption stay empty.
  Discard({CopyPath(entry), {}, {}});
  entry.CopiedText.clear();
}

std::vector<TRecoveredReport> TRecoveryStore::Recovered() const {
  std::vector<std::pair<fs::file_time_type, TRecoveredReport>> found;
  std::error_code error;
  // With the error_code overload, a missing or unreadable folder gives an empty list instead of an
  // exception.
  for (const fs::directory_entry& file : fs::directory_iterator(FFolder, error)) {
    const fs::path path = file.path();
    if (path.extension() != InfoExtension) continue;
    const std::string id = path.stem().string();
    const fs::path copy = fs::path(FFolder) / (id + CopyExtension);
    // Copies of live runs, this one included, and info files whose copy is gone are skipped.
    if (RunIsAlive(id) || !fs::exists(copy)) continue;
    std::string info;
    try {
      info = ReadTextFile(path.string());
    } catch (const Exception&) {
      // An info file that cannot be read drops its copy from the list; the files stay on disk.
      continue;
    }
    std::error_code timeError;
    // When the time cannot be read, last_write_time returns file_time_type::min(), so that copy
    // sorts first.
    found.push_back({fs::last_write_time(copy, timeError),
                     {copy.string(), InfoValue(info, "file"), InfoValue(info, "caption")}});
  }
  // Oldest copy first; std::sort leaves the order of equal times unspecified.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TRecoveredReport> reports;
  for (auto& f : found) reports.push_back(std::move(f.second));
  return reports;
}

void TRecoveryStore::Discard(const TRecoveredReport& report) {
  std::error_code ignored;
  fs::path copy(report.CopyPath);
  // The info path is the copy path with .info in place of .kvr. The info file goes first, so an
  // interrupted removal leaves no info file naming a missing copy. Errors are ignored.
  fs::remove(fs::path(copy).replace_extension(InfoExtension), ignored);
  fs::remove(copy, ignored);
}

}  // namespace kv
