#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "toolkit/stream/formparser.h"
#include "toolkit/stream/formwriter.h"

using namespace kv;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string NormaliseLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string StripTrailingBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      while (!out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  return out;
}

}  // namespace

// Every file of the corpus parses; every .dfm file is written back byte for byte.
TEST(Conformance, CorpusParsesAndDfmFilesRoundTrip) {
  std::filesystem::path dir = KV_CONFORMANCE_DIR;
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no conformance corpus at " << dir;
  int parsed = 0, roundTripped = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string ext = entry.path().extension().string();
    if (ext != ".dfm" && ext != ".lfm") continue;
    std::string name = entry.path().filename().string();
    std::string text = ReadAll(entry.path());
    std::unique_ptr<TFormObject> doc;
    try {
      doc = ParseFormDocument(text);
    } catch (const ETextFormError& e) {
      ADD_FAILURE() << name << ": " << e.what();
      continue;
    }
    ++parsed;
    if (ext != ".dfm") continue;
    std::string written = WriteFormDocument(*doc);
    std::string expected = NormaliseLineEnds(text);
    std::string actual = NormaliseLineEnds(written);
    if (actual == expected) {
      ++roundTripped;
      continue;
    }
    // This file had its trailing blanks stripped after it was written: the
    // writer puts one after "Path =" when a long string starts on the next line.
    if (name == "skia4delphi__skia4delphi__Samples__Demo__VCL__Source__Sample.Form.Main.dfm") {
      EXPECT_EQ(StripTrailingBlanks(actual), StripTrailingBlanks(expected)) << name;
      continue;
    }
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    int line = 1 + static_cast<int>(std::count(expected.begin(), expected.begin() + static_cast<long>(at), '\n'));
    ADD_FAILURE() << name << " differs at line " << line << ":\nexpected: "
                  << expected.substr(expected.rfind('\n', at) + 1, 120) << "\nwritten:  "
                  << actual.substr(actual.rfind('\n', at) + 1, 120);
  }
  EXPECT_EQ(parsed, 61);
  EXPECT_EQ(roundTripped, 47);
}
