// Recovery copies: kept while a report differs from its file, gone when it is
// saved or closed on purpose, and offered again after a run that ended
// without either.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "designer/childwin/mdichild.h"
#include "designer/childwin/recoverystore.h"
#include "designer/childwin/reportclasses.h"
#include "designer/childwin/reportfile.h"
#include "report/kvreport.h"
#include "toolkit/stream/streamfile.h"
#include "toolkit/stream/textwriter.h"

namespace {
using namespace kv;
namespace fs = std::filesystem;

class Recovery : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterReportClasses();
    Folder = fs::temp_directory_path() / ("kvrecovery_" + std::to_string(getpid()));
    fs::remove_all(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }
  int FilesInFolder() const {
    std::error_code error;
    int n = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(Folder, error)) ++n;
    return n;
  }
  // Moves this run's copies under the id of a process that has ended, as a
  // crash leaves them.
  void EndRun() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    const std::string own = std::to_string(getpid()) + "-";
    for (const auto& f : fs::directory_iterator(Folder)) {
      const std::string name = f.path().filename().string();
      if (name.rfind(own, 0) == 0) fs::rename(f.path(), Folder / (std::to_string(pid) + "-" + name.substr(own.size())));
    }
  }
  fs::path Folder;
};

TEST_F(Recovery, ACopyIsKeptExactlyWhileTheReportDiffersFromItsFile) {
  TRecoveryStore store(Folder.string());
  TMDIChild* a = TMDIChild::Create(nullptr);
  TMDIChild* b = TMDIChild::Create(nullptr);
  store.SetSaved(a);
  store.Update({a, b});
  EXPECT_FALSE(store.HasCopy(a));
  EXPECT_EQ(FilesInFolder(), 0);

  struct Step {
    const char* What;
    std::function<void()> Do;
    bool CopyOfA;
  } steps[] = {
      {"changed", [&] { a->KVReport->SetTag(7); }, true},
      {"changed back", [&] { a->KVReport->SetTag(0); }, false},
      {"changed again", [&] { a->KVReport->SetTag(8); }, true},
      {"saved", [&] { store.SetSaved(a); }, false},
      {"changed after saving", [&] { a->KVReport->SetTag(9); }, true},
      {"closed on purpose", [&] { store.Forget(a); }, false},
  };
  for (const Step& step : steps) {
    step.Do();
    store.Update({a, b});
    EXPECT_EQ(store.HasCopy(a), step.CopyOfA) << step.What;
    EXPECT_EQ(FilesInFolder(), step.CopyOfA ? 2 : 0) << step.What;  // the copy and its info
  }
  // A window that went without a word loses its copy too.
  b->KVReport->SetTag(3);
  store.Update({a, b});
  EXPECT_TRUE(store.HasCopy(b));
  store.Update({a});
  EXPECT_EQ(FilesInFolder(), 0);
  a->Free();
  b->Free();
}

TEST_F(Recovery, CopiesOfARunThatEndedAreOfferedAndReadBackAsTheyWere) {
  std::string text;
  {
    TRecoveryStore store(Folder.string());
    TMDIChild* child = TMDIChild::Create(nullptr);
    child->SetFileName("/home/user/orders.kvr");
    child->SetCaption("/home/user/orders.kvr");
    store.SetSaved(child);
    child->KVReport->SetTag(42);
    store.Update({child});
    text = ComponentToText(child);
    // This run goes on: its copies are not offered.
    EXPECT_TRUE(TRecoveryStore(Folder.string()).Recovered().empty());
    child->Free();  // the program dies here: nothing is forgotten
  }
  EndRun();
  TRecoveryStore next(Folder.string());
  const std::vector<TRecoveredReport> found = next.Recovered();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].FileName, "/home/user/orders.kvr");
  EXPECT_EQ(found[0].Caption, "/home/user/orders.kvr");
  TMDIChild* restored = ReadReportFile(found[0].CopyPath);
  EXPECT_EQ(restored->KVReport->Tag(), 42);
  restored->SetCaption(found[0].Caption);
  EXPECT_EQ(ComponentToText(restored), text);
  // Restored, it is unsaved work of this run; the old copy goes.
  next.SetUnsaved(restored);
  TRecoveryStore::Discard(found[0]);
  EXPECT_TRUE(next.HasCopy(restored));
  EXPECT_EQ(FilesInFolder(), 2);
  restored->Free();
}

}  // namespace
