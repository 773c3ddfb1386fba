// Recovery copies in the designer: kept while a report differs from its file,
// and restored at the next start after the designer was killed.
#include <signal.h>

#include <QCoreApplication>
#include <QProcess>

#include "designer/childwin/recoverystore.h"
#include "designer_test.h"
#include "report/kvreport.h"

namespace kv::testing {
namespace {

using Recovery = Designer;

TEST_F(Recovery, ACopyIsKeptWhileAReportHasUnsavedChanges) {
  TMDIChild* child = NewReport();
  ASSERT_NE(child, nullptr);
  Main->UpdateRecoveryCopies();
  EXPECT_FALSE(Main->Recovery()->HasCopy(child)) << "a new, untouched report";
  child->KVReport->SetTag(5);
  Main->UpdateRecoveryCopies();
  EXPECT_TRUE(Main->Recovery()->HasCopy(child));
  AnswerFileDialog(Path("saved.kvr"));
  Choose(Main->FileSaveItem);
  EXPECT_FALSE(Main->Recovery()->HasCopy(child)) << "saved";
  child->KVReport->SetTag(6);
  Main->UpdateRecoveryCopies();
  EXPECT_TRUE(Main->Recovery()->HasCopy(child));
  Host.ScriptAnswer(mrNo);  // "Save changes of ... ?"
  Choose(Main->FileCloseItem);
  Settle();
  EXPECT_EQ(Main->OpenReportCount(), 0);
  EXPECT_TRUE(Main->Recovery()->Recovered().empty());
  EXPECT_TRUE(std::filesystem::is_empty(Main->Recovery()->Folder())) << "closed without saving, on purpose";
}

// Started by the next test as a process of its own: opens a sample report,
// changes it, lets its copy be written and waits to be killed.
TEST_F(Recovery, VictimHoldsAChangedReportUntilKilled) {
  // The variable holds the path of a marker file. Without it the test is skipped, so a normal run
  // of the suite never reaches the endless wait below.
  const QByteArray marker = qgetenv("KV_RECOVERY_VICTIM");
  if (marker.isEmpty()) GTEST_SKIP() << "run by KilledDesignerRestoresTheChangedReport";
  TMDIChild* child = OpenSample("invoices.kvr");
  ASSERT_NE(child, nullptr);
  child->KVReport->SetTag(42);
  Main->UpdateRecoveryCopies();
  ASSERT_TRUE(Main->Recovery()->HasCopy(child));
  // The marker is written only after HasCopy succeeded. Its existence tells the parent process
  // that a recovery copy of the changed report is already there.
  std::ofstream(marker.toStdString()) << "ready\n";
  // This never returns. The process keeps running until the parent kills it, so nothing closes the
  // report or removes its copy.
  for (;;) QTest::qWait(100);
}

TEST_F(Recovery, KilledDesignerRestoresTheChangedReport) {
  const std::string marker = Path("victim-ready");
  QProcess victim;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KV_RECOVERY_VICTIM", QString::fromStdString(marker));
  // The child gets the same XDG_CACHE_HOME as this process.
  env.insert("XDG_CACHE_HOME", qgetenv("XDG_CACHE_HOME"));
  victim.setProcessEnvironment(env);
  // The child is this same test binary, filtered down to the victim test alone.
  victim.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=Recovery.VictimHoldsAChangedReportUntilKilled"});
  ASSERT_TRUE(victim.waitForStarted());
  // Polls every 100 ms for up to 120000 ms. If the child exits before writing the marker, the
  // assertion fails and prints what the child wrote to standard output.
  for (int waited = 0; !std::filesystem::exists(marker) && waited < 120000; waited += 100) {
    ASSERT_NE(victim.state(), QProcess::NotRunning) << victim.readAllStandardOutput().toStdString();
    QTest::qWait(100);
  }
  ASSERT_TRUE(std::filesystem::exists(marker));
  ::kill(static_cast<pid_t>(victim.processId()), SIGKILL);
  victim.waitForFinished();

  // A single scripted Yes answers the restore question. RestoreRecoveredReports returns how many
  // reports it reopened, here the one changed invoices report.
  Host.ScriptAnswer(mrYes);  // "Restore it?"
  EXPECT_EQ(Main->RestoreRecoveredReports(), 1);
  TMDIChild* restored = Main->ActiveChild();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->KVReport->Tag(), 42);
  // The restored report takes back the sample's own file name and caption. It still counts as
  // unsaved, so it keeps a copy, and only the restore question was shown.
  EXPECT_EQ(restored->FileName(), std::string(KV_EXAMPLES_DIR) + "/invoices.kvr");
  EXPECT_EQ(restored->Caption(), restored->FileName());
  EXPECT_TRUE(Main->Recovery()->HasCopy(restored)) << "still unsaved work";
  EXPECT_TRUE(Main->Recovery()->Recovered().empty()) << "the killed run's copy was taken over";
  EXPECT_EQ(Host.ShownMessages.size(), 1u);
}

}  // namespace
}  // namespace kv::testing
