/*
 * Checks the text form reader and writer against a corpus and against hand-written texts. Every
 * .dfm and .lfm file in the corpus directory must parse. Each .dfm must also come back from
 * WriteFormDocument equal to its source once both have uniform line ends, and the counts of parsed
 * and round-tripped files are fixed numbers. Two more tests check that a document keeps each
 * value's spelling through a parse and a write, and that syntax errors report the right line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "toolkit/stream/formparser.h"
#include "toolkit/stream/formwriter.h"

using namespace kv;

namespace {

// Reads the file as raw bytes, so carriage returns reach NormaliseLineEnds untranslated.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Turns CRLF and lone CR into LF and leaves LF as it is: "a\r\nb\rc\n" becomes "a\nb\nc\n".
// Skipping the LF after a CR keeps a CRLF from turning into two LFs.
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

// Drops the spaces before each LF. Spaces at the very end with no LF after them stay, and so do
// tabs.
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
  // KV_CONFORMANCE_DIR comes from the build; without that directory the test is skipped, not
  // failed.
  std::filesystem::path dir = KV_CONFORMANCE_DIR;
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no conformance corpus at " << dir;
  int parsed = 0, roundTripped = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string ext = entry.path().extension().string();
    if (ext != ".dfm" && ext != ".lfm") continue;
    std::string name = entry.path().filename().string();
    std::string text = ReadAll(entry.path());
    std::unique_ptr<TFormObject> doc;
    // A parse error is recorded for this file and the loop goes on, so one bad file does not hide
    // the others; a file that fails is not counted.
    try {
      doc = ParseFormDocument(text);
    } catch (const ETextFormError& e) {
      ADD_FAILURE() << name << ": " << e.what();
      continue;
    }
    ++parsed;
    // .lfm files are only parsed, never written back.
    if (ext != ".dfm") continue;
    std::string written = WriteFormDocument(*doc);
    // Both sides are normalised, so differing line-end styles do not count as differences.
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
  // The counts are tied to the corpus, so adding, removing or changing a file there changes them.
  EXPECT_EQ(parsed, 61);
  EXPECT_EQ(roundTripped, 47);
}

// The document form keeps each value's spelling and writes the writer's layout.
TEST(Document, KeepsSpellingAndWritesTheLayout) {
  // The 70 characters are split into 64 and 6 on two lines joined by '+', the way the writer lays
  // out a long string.
  std::string longText(70, 'y');
  std::string text =
      "object Form1: TForm1\r\n"
      "  Left = -8\r\n"
      "  Color = $FF8844\r\n"
      "  Ratio = 0.400000005960464500\r\n"
      "  Tiny = 1E-5\r\n"
      "  Single = 1.5s\r\n"
      "  Active = True\r\n"
      "  Link = Form2.Query1\r\n"
      "  Style = []\r\n"
      "  Items.Strings = (\r\n"
      "    ''\r\n"
      "    \r\n"
      "      '" + longText.substr(0, 64) + "' +\r\n"
      "      '" + longText.substr(64) + "'#13#10)\r\n"
      "  Columns = <\r\n"
      "    item [2]\r\n"
      "      Width = 5\r\n"
      "    end\r\n"
      "    item\r\n"
      "    end>\r\n"
      "  Empty = <>\r\n"
      "  Nothing = ()\r\n"
      "  Bytes = {}\r\n"
      "  Short = {00FF}\r\n"
      "  Long = {\r\n"
      "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\r\n"
      "    20}\r\n"
      "  inline Frame1: TFrame1 [3]\r\n"
      "    inherited Button1: TButton\r\n"
      "    end\r\n"
      "  end\r\n"
      "  object TPage\r\n"
      "  end\r\n"
      "end\r\n";
  // The written output equals the input byte for byte, CRLF included, so the spellings such as
  // $FF8844, 1E-5 and 1.5s survive the round trip.
  auto doc = ParseFormDocument(text);
  EXPECT_EQ(WriteFormDocument(*doc), text);
  // Button1 belongs to Frame1, so the top object has two children. The inline object keeps its [3]
  // as ChildPos "3", and a header that gives only a class leaves Name empty.
  ASSERT_EQ(doc->Children.size(), 2u);
  EXPECT_EQ(doc->Children[0]->Kind, TFormObjectKind::Inline);
  EXPECT_EQ(doc->Children[0]->ChildPos, "3");
  EXPECT_EQ(doc->Children[1]->Name, "");
  EXPECT_EQ(doc->Children[1]->ClassName, "TPage");
}

// Syntax errors of the document form carry their line.
TEST(Document, SyntaxErrorsCarryTheLine) {
  const std::pair<const char*, int> cases[] = {
      {"object A: TA\n  X = 1\n  Y 2\nend\n", 3},
      {"object A: TA\n  object B: TB\n", 3},
      {"object A: TA\n  X = 'open\nend\n", 2},
      {"end\n", 1},
      {"", 1},
  };
  // Parsing must throw ETextFormError: a normal return is recorded as a failure, and the error's
  // Line must match the expected line.
  for (const auto& [text, line] : cases) {
    try {
      ParseFormDocument(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const ETextFormError& e) {
      EXPECT_EQ(e.Line(), line) << text << e.what();
    }
  }
}
