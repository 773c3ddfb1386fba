#pragma once
// An output file written under a temporary name beside its target and
// renamed onto it only when the whole run succeeded, so that a failed run
// leaves no partial file behind.
#include <string>

namespace kv {

// Has SIGINT, SIGTERM and SIGHUP remove every temporary file not yet
// committed before the signal ends the program as it would have.
void RemovePendingFilesOnInterrupt();

class TPendingFile {
public:
  explicit TPendingFile(std::string target);
  // Removes the temporary file unless it was committed.
  ~TPendingFile();
  TPendingFile(const TPendingFile&) = delete;
  TPendingFile& operator=(const TPendingFile&) = delete;
  TPendingFile(TPendingFile&& other) noexcept;

  const std::string& Target() const { return FTarget; }
  const std::string& TempPath() const { return FTemp; }
  // Renames the temporary file onto the target; raises EFCreateError naming
  // the target when that fails.
  void Commit();

private:
  std::string FTarget;
  std::string FTemp;
  bool FDone = false;
};

}  // namespace kv
