#include "tools/render/pendingfile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "toolkit/stream/streamfile.h"

namespace kv {

namespace {

const int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary files not yet committed, for the signal handler. The list is
// only changed with those signals blocked, so the handler never sees it half
// changed.
std::vector<std::string>& Pending() {
  static auto* pending = new std::vector<std::string>();
  return *pending;
}

class TInterruptsBlocked {
public:
  TInterruptsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kInterrupts) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &FSaved);
  }
  ~TInterruptsBlocked() { sigprocmask(SIG_SETMASK, &FSaved, nullptr); }

private:
  sigset_t FSaved;
};

extern "C" void RemovePendingAndStop(int signal) {
  for (const std::string& path : Pending()) unlink(path.c_str());
  // Ended by the signal itself, so the caller sees the usual status for it.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigaction(signal, &action, nullptr);
  raise(signal);
}

void Unregister(const std::string& path) {
  TInterruptsBlocked blocked;
  auto& pending = Pending();
  pending.erase(std::remove(pending.begin(), pending.end(), path), pending.end());
}

}  // namespace

void RemovePendingFilesOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = RemovePendingAndStop;
  sigemptyset(&action.sa_mask);
  for (int s : kInterrupts) sigaddset(&action.sa_mask, s);
  for (int s : kInterrupts) {
    struct sigaction old {};
    sigaction(s, nullptr, &old);
    if (old.sa_handler != SIG_IGN) sigaction(s, &action, nullptr);  // nohup's choice stands
  }
}

TPendingFile::TPendingFile(std::string target) : FTarget(std::move(target)) {
  // Beside the target, so that the rename stays on one file system; hidden
  // and marked with the process, so that runs side by side do not meet.
  const std::filesystem::path path(FTarget);
  FTemp = (path.parent_path() / ("." + path.filename().string() + "." + std::to_string(getpid()) + ".tmp")).string();
  TInterruptsBlocked blocked;
  Pending().push_back(FTemp);
}

TPendingFile::TPendingFile(TPendingFile&& other) noexcept
    : FTarget(std::move(other.FTarget)), FTemp(std::move(other.FTemp)), FDone(other.FDone) {
  other.FDone = true;
}

TPendingFile::~TPendingFile() {
  if (FDone) return;
  std::error_code ignored;
  std::filesystem::remove(FTemp, ignored);
  Unregister(FTemp);
}

void TPendingFile::Commit() {
  // A full disk may only show when the data reaches it.
  const int fd = open(FTemp.c_str(), O_RDONLY);
  if (fd < 0 || fsync(fd) != 0) {
    const int error = errno;
    if (fd >= 0) close(fd);
    throw EFCreateError("Cannot write file " + FTarget + ": " + std::strerror(error));
  }
  close(fd);
  if (std::rename(FTemp.c_str(), FTarget.c_str()) != 0)
    throw EFCreateError("Cannot create file " + FTarget + ": " + std::strerror(errno));
  FDone = true;
  Unregister(FTemp);
}

}  // namespace kv
