#pragma once
// Recovery copies of the reports being designed. A report that differs from
// what was last opened or saved is copied into a folder of the user's cache
// soon after each change; the copy goes when the report is saved, closed on
// purpose or changed back. Copies left by a run that ended without that (a
// crash, a killed program) are offered for restoring at the next start.
#include <map>
#include <string>
#include <vector>

namespace kv {

class TMDIChild;

// A copy that an earlier run left behind, with the file and caption its
// window had.
struct TRecoveredReport {
  std::string CopyPath;
  std::string FileName;
  std::string Caption;
};

// $XDG_CACHE_HOME/kvreport/recovery, or ~/.cache/kvreport/recovery.
std::string DefaultRecoveryFolder();

class TRecoveryStore {
public:
  explicit TRecoveryStore(std::string folder = DefaultRecoveryFolder());

  // The report as it is now is what its file holds: no copy while it stays so.
  void SetSaved(TMDIChild* child);
  // The report holds changes that no file has (a restored copy).
  void SetUnsaved(TMDIChild* child);
  // Copies each open report that differs from its saved state and from its
  // last copy, and removes the copy of one that is back to its saved state.
  // Windows that are no longer open lose their copies. A report seen for the
  // first time counts as saved as it is.
  void Update(const std::vector<TMDIChild*>& open);
  // Only forgets the windows that are no longer open, with their copies.
  void Retain(const std::vector<TMDIChild*>& open);
  // The report was saved or closed on purpose: its copy goes.
  void Forget(TMDIChild* child);
  // True while a copy of child's report is kept.
  bool HasCopy(TMDIChild* child) const;

  // The copies of earlier runs that are no longer running, oldest first.
  std::vector<TRecoveredReport> Recovered() const;
  static void Discard(const TRecoveredReport& report);

  const std::string& Folder() const { return FFolder; }

private:
  struct TEntry {
    std::string Id;
    std::string SavedText;
    std::string CopiedText;  // "" when there is no copy
    bool Unsaved = false;
  };
  TEntry& EntryOf(TMDIChild* child);
  void WriteCopy(TMDIChild* child, TEntry& entry, const std::string& text);
  void RemoveCopy(TEntry& entry);
  std::string CopyPath(const TEntry& entry) const;

  std::string FFolder;
  std::map<TMDIChild*, TEntry> FEntries;
  int FSerial = 0;
};

}  // namespace kv
