/*
 * Reads and writes whole text-form files: ReadTextFile and WriteTextFile move the bytes and raise
 * the file errors, and the component functions join them to the text reader and writer.
 */
#include "toolkit/stream/streamfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

namespace kv {

std::string ReadTextFile(const std::string& path) {
  struct stat info;
  // A directory is refused up front, with the system's message for EISDIR.
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    throw EFOpenError("Cannot open file " + path + ": " + std::strerror(EISDIR));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file " + path + ": " + std::strerror(errno));
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // bad() marks a failed read; reaching the end of the file is not an error.
  if (in.bad()) throw EFOpenError("Cannot read file " + path + ": " + std::strerror(errno));
  return buffer.str();
}

void WriteTextFile(const std::string& path, const std::string& text) {
  // The temporary file sits beside the target so that the rename stays on one file system; mkstemp
  // replaces the six X's with a unique suffix.
  std::string name = path + ".XXXXXX";
  int fd = mkstemp(name.data());
  if (fd < 0) throw EFCreateError("Cannot create file " + path + ": " + std::strerror(errno));
  // mkstemp makes the file private: give it the old file's mode, or the usual one.
  struct stat info;
  mode_t mode;
  if (stat(path.c_str(), &info) == 0) {
    mode = info.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is set and then restored.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);
  // Closes and removes the temporary file before throwing, leaving the target untouched.
  auto fail = [&](int error) {
    close(fd);
    unlink(name.c_str());
    throw EFCreateError("Cannot write file " + path + ": " + std::strerror(error));
  };
  size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than asked, so it loops until all are written; EINTR retries.
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  // The data reaches the disk before the rename makes it the file's content.
  if (fsync(fd) != 0) fail(errno);
  if (close(fd) != 0) {
    int error = errno;
    unlink(name.c_str());
    throw EFCreateError("Cannot write file " + path + ": " + std::strerror(error));
  }
  if (std::rename(name.c_str(), path.c_str()) != 0) {
    int error = errno;
    unlink(name.c_str());
    throw EFCreateError("Cannot create file " + path + ": " + std::strerror(error));
  }
}

void WriteComponentFile(const std::string& path, TComponent* root) { WriteTextFile(path, ComponentToText(root)); }

TComponent* ReadComponentFile(const std::string& path, TComponent* root, std::vector<TReadWarning>* warnings) {
  return TextToComponent(ReadTextFile(path), root, warnings);
}

}  // namespace kv
