// kvform: checks and formats files in the text form of the component stream,
// without knowing their classes.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/stream/formparser.h"
#include "toolkit/stream/formwriter.h"
#include "toolkit/stream/streamfile.h"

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

// Parses one file; prints FILE:LINE: message on failure.
std::unique_ptr<kv::TFormObject> Parse(const std::string& path) {
  try {
    return kv::ParseFormDocument(kv::ReadTextFile(path));
  } catch (const kv::ETextFormError& e) {
    std::cerr << path << ":" << e.Line() << ": " << e.Detail() << "\n";
  } catch (const kv::Exception& e) {
    std::cerr << e.what() << "\n";
  }
  return nullptr;
}

bool WriteInPlace(const std::string& path, const std::string& text) {
  try {
    kv::WriteTextFile(path, text);
    return true;
  } catch (const kv::Exception& e) {
    std::cerr << e.what() << "\n";
    return false;
  }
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
    if (command != "check" && command != "fmt")
      std::cerr << "kvform: unknown command " << command << "\n\n";
    else
      std::cerr << "kvform: no file given\n\n";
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
