// kvform: checks and formats files in the text form of the component stream,
// without knowing their classes.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/stream/formparser.h"
#include "toolkit/stream/formwriter.h"

namespace {

const char* const Usage =
    "Usage: kvform check FILE...\n"
    "       kvform fmt [-i] FILE...\n"
    "\n"
    "Works on files in the text form of the component stream (.kvr, .dfm, .lfm)\n"
    "without knowing their classes.\n"
    "\n"
    "  check     parses each file and prints FILE:LINE: message for every file\n"
    "            that does not parse; exits 1 when any failed.\n"
    "  fmt       prints each file in the canonical layout (two blanks per level,\n"
    "            CR LF line ends, strings cut every 64 characters, binary data in\n"
    "            lines of 32 bytes); values keep their spelling.\n"
    "  -i        with fmt: rewrites each file in place (through a temporary file\n"
    "            and a rename) instead of printing it.\n"
    "  --help    shows this text.\n";

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Parses one file; prints FILE:LINE: message on failure.
std::unique_ptr<kv::TFormObject> Parse(const std::string& path) {
  std::string text, error;
  if (!ReadFile(path, text, error)) {
    std::cerr << path << ": " << error << "\n";
    return nullptr;
  }
  try {
    return kv::ParseFormDocument(text);
  } catch (const kv::ETextFormError& e) {
    std::cerr << path << ":" << e.Line() << ": " << e.Detail() << "\n";
  }
  return nullptr;
}

bool WriteInPlace(const std::string& path, const std::string& text) {
  std::string temp = path + ".kvform-XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    std::cerr << path << ": cannot create a temporary file: " << std::strerror(errno) << "\n";
    return false;
  }
  // The rewritten file keeps the permissions of the original.
  struct stat info;
  if (stat(path.c_str(), &info) == 0) fchmod(fd, info.st_mode & 07777);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::cerr << path << ": " << std::strerror(errno) << "\n";
      close(fd);
      unlink(name.data());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0 || close(fd) != 0 || std::rename(name.data(), path.c_str()) != 0) {
    std::cerr << path << ": " << std::strerror(errno) << "\n";
    unlink(name.data());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::cout << Usage;
      return 0;
    }
  if (args.empty()) {
    std::cerr << Usage;
    return 2;
  }
  std::string command = args[0];
  bool inPlace = false;
  std::vector<std::string> files;
  for (size_t i = 1; i < args.size(); ++i) {
    if (command == "fmt" && args[i] == "-i")
      inPlace = true;
    else
      files.push_back(args[i]);
  }
  if ((command != "check" && command != "fmt") || files.empty()) {
    std::cerr << Usage;
    return 2;
  }
  bool failed = false;
  for (const std::string& file : files) {
    auto doc = Parse(file);
    if (!doc) {
      failed = true;
      continue;
    }
    if (command == "fmt") {
      std::string text = kv::WriteFormDocument(*doc);
      if (inPlace) {
        if (!WriteInPlace(file, text)) failed = true;
      } else {
        std::cout << text;
      }
    }
  }
  return failed ? 1 : 0;
}
