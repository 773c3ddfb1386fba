#include "tools/render/pendingfile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "toolkit/stream/streamfile.h"

namespace kv {

TPendingFile::TPendingFile(std::string target) : FTarget(std::move(target)) {
  // Beside the target, so that the rename stays on one file system; hidden
  // and marked with the process, so that runs side by side do not meet.
  const std::filesystem::path path(FTarget);
  FTemp = (path.parent_path() / ("." + path.filename().string() + "." + std::to_string(getpid()) + ".tmp")).string();
}

TPendingFile::TPendingFile(TPendingFile&& other) noexcept
    : FTarget(std::move(other.FTarget)), FTemp(std::move(other.FTemp)), FDone(other.FDone) {
  other.FDone = true;
}

TPendingFile::~TPendingFile() {
  if (FDone) return;
  std::error_code ignored;
  std::filesystem::remove(FTemp, ignored);
}

void TPendingFile::Commit() {
  if (std::rename(FTemp.c_str(), FTarget.c_str()) != 0)
    throw EFCreateError("Cannot create file " + FTarget + ": " + std::strerror(errno));
  FDone = true;
}

}  // namespace kv
