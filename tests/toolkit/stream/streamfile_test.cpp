#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "testclasses.h"
#include "toolkit/stream/streamfile.h"
#include "toolkit/stream/textreader.h"

using namespace kv;
using namespace kvtest;

// A tree written to a file reads back; the file replaces an old one and keeps
// its permissions; missing files and folders give errors naming the file.
TEST(StreamFile, WritesAndReadsComponentFiles) {
  RegisterTestClasses();
  auto dir = std::filesystem::temp_directory_path() / ("kv_stream_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "report.kvr").string();
  WriteTextFile(path, "old");
  chmod(path.c_str(), 0640);

  auto* form = TTestForm::Create(nullptr);
  form->SetName("Form1");
  form->Width = 123;
  WriteComponentFile(path, form);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary left

  auto* copy = static_cast<TTestForm*>(ReadComponentFile(path));
  EXPECT_EQ(copy->Name(), "Form1");
  EXPECT_EQ(copy->Width, 123);
  copy->Free();
  form->Free();

  try {
    ReadComponentFile((dir / "missing.kvr").string());
    ADD_FAILURE();
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.kvr"), std::string::npos);
  }
  try {
    WriteTextFile((dir / "no" / "such.kvr").string(), "x");
    ADD_FAILURE();
  } catch (const EFCreateError& e) {
    EXPECT_NE(std::string(e.what()).find("such.kvr"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}
