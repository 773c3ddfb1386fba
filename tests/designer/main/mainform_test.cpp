// The designer's main window: which commands are enabled, new, open, save and
// close of reports, the exception box and printing.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QPrinterInfo>
#include <QProcess>

#include "designer/childwin/reportfile.h"
#include "designer/main/recentfiles.h"
#include "report/kvreport.h"
#include "tests/designer/main/designer_test.h"
#include "toolkit/controls/dialogs.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/statusbar.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/printers/printer.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;
using namespace kv::testing;

namespace {

// The output of a command line, for pdfinfo and pdftotext.
std::string Run(const QString& program, const QStringList& arguments) {
  // Waits up to 30 seconds. A program that cannot start or does not finish yields only what it has
  // written so far, often nothing, and callers then fail their comparisons.
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return process.readAllStandardOutput().toStdString();
}

int PdfPages(const std::string& pdf) {
  const std::string info = Run("pdfinfo", {QString::fromStdString(pdf)});
  // pdfinfo prints a line such as "Pages:          3". stoi skips the blanks after the six letters
  // of "Pages:" and gives 3, while output without that line gives -1.
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string PdfText(const std::string& pdf, int first = 0, int last = 0) {
  QStringList arguments;
  // A first page of 0 asks for the whole document; otherwise -f and -l bound the range, so 2 and 2
  // give the second page only. The trailing "-" sends the text to standard output.
  if (first) arguments << "-f" << QString::number(first) << "-l" << QString::number(last);
  arguments << QString::fromStdString(pdf) << "-";
  return Run("pdftotext", arguments);
}

}  // namespace

TEST_F(Designer, CommandsAreEnabledWhileAReportIsOpen) {
  // These commands need an open report, so they must follow whether one is open.
  TMenuItem* const commands[] = {Main->FileCloseItem, Main->FileSaveItem, Main->FileSaveAsItem, Main->TextItem,
                                 Main->PriviousReportPageItem, Main->NextReportPageItem, Main->PrintItem,
                                 Main->PrinttoItem, Main->ZoomItem, Main->BandItem, Main->FieldItem, Main->Datasets,
                                 Main->WindowCascadeItem, Main->WindowTileItem, Main->WindowArrangeItem,
                                 Main->WindowMinimizeItem};
  TSpeedButton* const buttons[] = {Main->SaveBtn, Main->RefreshBtn, Main->DSBtn, Main->BandBtn, Main->FieldBtn,
                                   Main->TextBtn, Main->ArrowBtn, Main->PrintBtn, Main->PrinttoBtn};
  // New, Open, Exit and About are checked as enabled in every state, while the lists above must
  // match open.
  auto expectEnabled = [&](bool open, const char* when) {
    for (TMenuItem* item : commands) EXPECT_EQ(item->Enabled(), open) << item->Name() << " " << when;
    for (TSpeedButton* button : buttons) EXPECT_EQ(button->Enabled(), open) << button->Name() << " " << when;
    for (TMenuItem* item : {Main->FileNewItem, Main->FileOpenItem, Main->FileExitItem, Main->HelpAboutItem})
      EXPECT_TRUE(item->Enabled()) << item->Name() << " " << when;
    for (TSpeedButton* button : {Main->OpenBtn, Main->ExitBtn})
      EXPECT_TRUE(button->Enabled()) << button->Name() << " " << when;
  };
  expectEnabled(false, "at start");
  TMDIChild* first = NewReport();
  expectEnabled(true, "with one report");
  TMDIChild* second = NewReport();
  expectEnabled(true, "with two reports");
  EXPECT_EQ(Main->ActiveChild(), second);
  // The main caption adds the active report's caption, here the second report's.
  EXPECT_EQ(Main->Caption(), "Ostraline Report Demo - REPORT2");
  for (TMDIChild* child : {second, first}) {
    // AskOnClose off keeps the close query box from showing, so no scripted answer is needed.
    child->AskOnClose = false;
    Guarded([child] { child->Close(); });
    Settle();
  }
  EXPECT_EQ(Main->MDIChildCount(), 0);
  expectEnabled(false, "after both closed");
  EXPECT_EQ(Main->Caption(), "Ostraline Report Demo");
}

TEST_F(Designer, NewCountsTheOpenWindows) {
  NewReport();
  NewReport();
  TMDIChild* third = NewReport();
  ASSERT_NE(third, nullptr);
  // Each new report is named REPORT plus a running number, so the third is REPORT3, with one page
  // and no file name yet.
  EXPECT_EQ(third->Caption(), "REPORT3");
  EXPECT_EQ(third->KVReport->ReportPageCount(), 1);
  EXPECT_EQ(third->FileName(), "");
}

TEST_F(Designer, ToolButtonsCarryTheirHintsTagsAndGroups) {
  struct {
    TSpeedButton* Button;
    const char* Hint;
    int Tag, Group;
  } const cases[] = {
      {Main->OpenBtn, "\xC3\x96" "ffnen|", 0, 0}, {Main->SaveBtn, "Speichern|", 0, 0},
      {Main->PrintBtn, "Print to...", 0, 0},      {Main->PrinttoBtn, "Print", 0, 0},
      {Main->ArrowBtn, "Select", 1, 1},           {Main->BandBtn, "Insert Band", 1, 1},
      {Main->FieldBtn, "Insert Field", 2, 1},     {Main->TextBtn, "Insert Text", 3, 1},
      {Main->RefreshBtn, "Refresh", 0, 0},        {Main->DSBtn, "Edit Datasets", 0, 0},
      {Main->ExitBtn, "Beenden|", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Button->Hint(), c.Hint) << c.Button->Name();
    EXPECT_EQ(c.Button->Tag(), c.Tag) << c.Button->Name();
    EXPECT_EQ(c.Button->GroupIndex(), c.Group) << c.Button->Name();
    // Every button starts raised and has a glyph loaded.
    EXPECT_FALSE(c.Button->Down()) << c.Button->Name();
    EXPECT_FALSE(c.Button->Glyph()->Empty()) << c.Button->Name();
  }
  // The hint line shows the long part of a hint.
  Application().SetHint("Speichern|Save the report");
  EXPECT_EQ(Main->StatusBar->SimpleText(), "Save the report");
  // A hint without a bar is shown whole on the hint line.
  Application().SetHint("Insert Band");
  EXPECT_EQ(Main->StatusBar->SimpleText(), "Insert Band");
}

TEST_F(Designer, OpenShowsTheSampleReportUnderItsFileName) {
  const std::string file = std::string(KV_EXAMPLES_DIR) + "/invoices.kvr";
  // No file name is queued in the host, so the open dialog goes to the host's script and is
  // answered OK. It keeps the file name set on OpenDialog below.
  Host.ScriptAnswer(mrOk);
  Main->OpenDialog->SetFileName(file);
  Choose(Main->FileOpenItem);
  TMDIChild* child = Main->ActiveChild();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Caption(), file);
  EXPECT_EQ(child->FileName(), file);
  EXPECT_EQ(Main->Caption(), "Ostraline Report Demo - " + file);
  EXPECT_GT(child->KVReport->PageCount(), 1);
  // The navigator's label reads "Page : 1 of N", where N is the report's page count.
  EXPECT_EQ(child->PageCount->Text(), "Page : 1 of " + std::to_string(child->KVReport->PageCount()));
  EXPECT_TRUE(WidgetOf(child->KVReport)->isVisible());
  // The file is first among the recent files, here and in the next run.
  EXPECT_EQ(Main->RecentFiles()->Files().front(), file);
  // A fresh list read from the default path sees the entry as well, so it was written to the
  // configuration folder the fixture made.
  EXPECT_EQ(TRecentFiles(DefaultRecentFilesPath()).Files().front(), file);
}

TEST_F(Designer, AFileThatFailsToReadLeavesNoWindowAndNamesFileAndLine) {
  const std::string file = Path("broken.kvr");
  std::ofstream(file) << "object MDIChild: TMDIChild\r\n  Caption = 'x'\r\n  object G: TNoSuchGadget\r\n  end\r\nend\r\n";
  // This answer is for the box about the missing file, and the next one is for the box about the
  // broken file.
  Host.ScriptAnswer(mrOk);
  OpenSample("../../nowhere.kvr");  // a missing file: nothing is made either
  Host.ScriptAnswer(mrOk);
  Guarded([&] { Main->OpenReport(file); });
  Settle();
  EXPECT_EQ(Main->MDIChildCount(), 0);
  EXPECT_EQ(Main->ActiveChild(), nullptr);
  // One message for each failed open, in the order of the attempts.
  ASSERT_EQ(Host.ShownMessages.size(), 2u);
  EXPECT_NE(Host.ShownMessages[0].find("nowhere.kvr"), std::string::npos) << Host.ShownMessages[0];
  const std::string& message = Host.ShownMessages[1];
  EXPECT_NE(message.find(file), std::string::npos) << message;
  EXPECT_NE(message.find("Line 3"), std::string::npos) << message;
  EXPECT_FALSE(Main->FileSaveItem->Enabled());
}

TEST_F(Designer, SavedReportReadsBackToTheSameTextByteForByte) {
  TMDIChild* child = OpenSample("invoices.kvr");
  ASSERT_NE(child, nullptr);
  const std::string first = Path("first.kvr");
  // The queued name answers the Save As dialog, as a typed file name would.
  AnswerFileDialog(first);
  Choose(Main->FileSaveAsItem);
  EXPECT_EQ(child->Caption(), first);
  EXPECT_EQ(Main->Caption(), "Ostraline Report Demo - " + first);

  child->AskOnClose = false;
  Choose(Main->FileCloseItem);

  // Opened and saved again to its file without asking: the file does not
  // change.
  const std::string text = ReadFile(first);
  // The saved text uses CR LF line ends and records the file name as the window caption.
  EXPECT_NE(text.find("object KVReport: TKVReport\r\n"), std::string::npos);
  EXPECT_NE(text.find("Caption = '" + first + "'"), std::string::npos);
  TMDIChild* reopened = nullptr;
  Guarded([&] {
    reopened = Main->OpenReport(first);
    // The file is removed after the open and before the save, so the comparison below sees only
    // what the save wrote.
    std::filesystem::remove(first);
    Main->FileSaveItemClick(nullptr);
  });
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(ReadFile(first), text);
  EXPECT_EQ(reopened->Caption(), first);
}

TEST_F(Designer, SaveOfANewReportAsksEvenWhenAFileIsNamedLikeItsCaption) {
  const std::filesystem::path old = std::filesystem::current_path();
  // The caption REPORT1 names a file relative to the current folder, so a file of that name is
  // placed in the work folder.
  std::filesystem::current_path(Folder);
  std::ofstream("REPORT1") << "someone else's file";
  TMDIChild* child = NewReport();
  ASSERT_EQ(child->Caption(), "REPORT1");
  Host.ScriptAnswer(mrCancel);  // the file dialog, cancelled
  Choose(Main->FileSaveItem);
  int unused;
  // The cancel answer must have been used up by a file dialog; an answer still queued means Save
  // wrote without asking.
  EXPECT_FALSE(Host.ScriptedAnswer(unused)) << "Save did not ask for a file name";
  EXPECT_EQ(ReadFile("REPORT1"), "someone else's file");
  EXPECT_EQ(child->Caption(), "REPORT1");
  std::filesystem::current_path(old);
}

TEST_F(Designer, AFailedSaveShowsTheErrorAndKeepsTheOldFileAndTheCaption) {
  TMDIChild* child = OpenSample("invoices.kvr");
  ASSERT_NE(child, nullptr);
  const std::string file = Path("kept.kvr");
  const std::string old = "object MDIChild: TMDIChild\r\nend\r\n";
  std::ofstream(file) << old;
  const std::string caption = child->Caption();
  // A disk that fills up in the middle of the write.
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
  // process.
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Writes beyond 4096 bytes fail, partway through saving the sample report.
  small.rlim_cur = 4096;
  AnswerFileDialog(file);
  Host.ScriptAnswer(mrOk);  // the error box
  setrlimit(RLIMIT_FSIZE, &small);
  Choose(Main->FileSaveAsItem);
  // The limit and the signal are restored right after the save, so later writes in the test run
  // are unaffected.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);
  ASSERT_EQ(Host.ShownMessages.size(), 1u);
  EXPECT_NE(Host.ShownMessages[0].find(file), std::string::npos) << Host.ShownMessages[0];
  EXPECT_EQ(ReadFile(file), old);
  EXPECT_EQ(child->Caption(), caption);
  // The folder held only kept.kvr before the save, so a count of 1 means the failed save left no
  // other file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), {}), 1) << "a temporary file was left";
}

TEST_F(Designer, TheCloseQueryAnswersYesNoAndCancel) {
  const std::string file = Path("closing.kvr");
  struct {
    const char* Name;
    int Answer;
    bool Saved;       // a file name is at hand for Save
    int DialogAnswer; // the file dialog's answer, when Save asks (0: not asked)
    bool Closes;
    bool Written;
  } const cases[] = {
      {"cancel", mrCancel, false, 0, false, false},
      {"no", mrNo, false, 0, true, false},
      {"yes, new report, save as cancelled", mrYes, false, mrCancel, false, false},
      {"yes, new report, saved as", mrYes, false, mrOk, true, true},
      {"yes, saved report", mrYes, true, 0, true, true},
  };
  for (const auto& c : cases) {
    // Removing the file first lets Written reflect this case alone.
    std::filesystem::remove(file);
    TMDIChild* child = NewReport();
    if (c.Saved) child->SetFileName(file);
    Host.ShownMessages.clear();
    // The first answer goes to the close query box.
    Host.ScriptAnswer(c.Answer);
    // OK reaches the Save As dialog through the queued file name, while cancel goes through the
    // host's script because the queue is empty.
    if (c.DialogAnswer == mrOk) AnswerFileDialog(file);
    if (c.DialogAnswer == mrCancel) Host.ScriptAnswer(mrCancel);
    const std::string caption = child->Caption();
    Choose(Main->FileCloseItem);
    // Only the close query counts as a message; file dialogs are not added to ShownMessages.
    ASSERT_EQ(Host.ShownMessages.size(), 1u) << c.Name;
    EXPECT_EQ(Host.ShownMessages[0], "Save changes of " + caption + " ?") << c.Name;
    EXPECT_EQ(Main->ActiveChild() == child, !c.Closes) << c.Name;
    EXPECT_EQ(std::filesystem::exists(file), c.Written) << c.Name;
    // A report left open is closed without asking, so the next case's query concerns only its own
    // new report.
    if (!c.Closes) {
      child->AskOnClose = false;
      child->Close();
      Settle();
    }
  }
}

namespace {
KV_EXCEPTION(EAccessViolation, Exception)
}  // namespace

TEST_F(Designer, AnExceptionInAHandlerShowsTheBoxAndTheProgramGoesOn) {
  TMDIChild* child = NewReport();
  // A save into a folder that does not exist fails in the menu's handler.
  AnswerFileDialog(Path("no/such/folder/r.kvr"));
  Host.ScriptAnswer(mrOk);
  Choose(Main->FileSaveAsItem);
  ASSERT_EQ(Host.ShownMessages.size(), 1u);
  EXPECT_NE(Host.ShownMessages[0].find("no/such/folder/r.kvr"), std::string::npos) << Host.ShownMessages[0];
  EXPECT_EQ(child->Caption(), "REPORT1");
  // An access violation is dropped without a word.
  Main->FileNewItem->OnClick = [](TObject*) { throw EAccessViolation("Access violation at address 0"); };
  Choose(Main->FileNewItem);
  EXPECT_EQ(Host.ShownMessages.size(), 1u);
  // The program goes on: the next command works.
  Main->FileNewItem->OnClick = TNotifyEvent(Main, &TMainForm::FileNewItemClick);
  Choose(Main->FileNewItem);
  // Two windows: the first report and the one made now, since the throwing click made none.
  EXPECT_EQ(Main->MDIChildCount(), 2);
}

TEST_F(Designer, PrintToWithTheSelectionPrintsOnlyTheShownPage) {
  TMDIChild* child = OpenSample("invoices.kvr");
  ASSERT_NE(child, nullptr);
  TKVReport* report = child->KVReport;
  const int count = report->PageCount();
  ASSERT_GE(count, 3);
  const std::string all = Path("all.pdf");
  const std::string shown = Path("shown.pdf");
  // Output to a file yields a PDF, which pdfinfo and pdftotext read back below.
  Printer()->SetOutputFile(all);
  Host.ScriptAnswer(mrOk);
  Main->PrintDialog1->SetPrintRange(TPrintRange::prAllPages);
  Choose(Main->PrinttoItem);
  EXPECT_EQ(PdfPages(all), count);

  // Page index 2 is the second page, which is why the selection is compared with page 2 of the
  // full print.
  report->SetPageIndex(2);
  Printer()->SetOutputFile(shown);
  Host.ScriptAnswer(mrOk);
  Main->PrintDialog1->SetPrintRange(TPrintRange::prSelection);
  Choose(Main->PrinttoItem);
  // Clearing the output file sends later print jobs to the printer again.
  Printer()->SetOutputFile("");
  EXPECT_EQ(Main->PrintDialog1->MaxPage(), count);
  EXPECT_EQ(PdfPages(shown), 1);
  const std::string text = PdfText(shown);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text, PdfText(all, 2, 2));
  EXPECT_NE(text, PdfText(all, 1, 1));
}

TEST_F(Designer, PrintWithoutAPrinterOffersToSaveAPdfFile) {
  // The question about saving a PDF comes only when no printer exists.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  TMDIChild* child = OpenSample("phone_list.kvr");
  ASSERT_NE(child, nullptr);
  const std::string pdf = Path("phones.pdf");
  // Yes answers the no-printer box, and the queued name answers the save dialog that follows.
  Host.ScriptAnswer(mrYes);
  AnswerFileDialog(pdf);
  Choose(Main->PrintItem);
  ASSERT_EQ(Host.ShownMessages.size(), 1u);
  EXPECT_NE(Host.ShownMessages[0].find("No printer"), std::string::npos);
  EXPECT_EQ(PdfPages(pdf), child->KVReport->PageCount());
  EXPECT_EQ(Printer()->OutputFile(), "") << "the next job goes to the printer again";
  // No: nothing is printed.
  std::filesystem::remove(pdf);
  // No answers the same box, and neither a dialog nor a file follows.
  Host.ScriptAnswer(mrNo);
  Choose(Main->PrintItem);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}
