// kvrender end to end: a report with two report pages over an SQLite file is
// built and saved, the built program renders it, and what a user gets is
// checked: PDF pages and their text, PNG pixels, the layout JSON, and every
// failure with its exit status and no output left behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportclasses.h"
#include "report/evalcollection.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpageitem.h"
#include "report/reportpage.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/db/field.h"
#include "toolkit/db/query.h"
#include "toolkit/graphics/font.h"
#include "toolkit/db/session.h"
#include "toolkit/stream/streamfile.h"
#include "toolkit/stream/textwriter.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

// Holds the prepared report files used by the failure tests, such as malformed.kvr.
const std::string DataDir = KV_TEST_DATA "/kvrender";

// Status is the program's exit code, or -1 when it did not exit normally. Err is its whole
// standard error.
struct Result {
  int Status;
  std::string Err;
};

// Quotes for a POSIX shell: each ' closes the quote, adds an escaped quote and opens it again, so
// it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Reads the file as bytes; a missing file gives an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Captures a command's standard output.
std::string Capture(const std::string& command) {
  // Only standard output is read, and the exit status is dropped. An empty result covers both a
  // command that printed nothing and one that could not be started.
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Every text gets the same 120 by 20 size. The child is the owner, so the text is streamed with
// the report, and the band is its parent.
TStaticText* AddText(TMDIChild* child, TKVBand* band, const std::string& name, const std::string& caption, int left,
                     int top) {
  auto* text = TStaticText::Create(child);
  text->SetName(name);
  text->SetParent(band);
  text->SetCaption(caption);
  text->SetBounds(left, top, 120, 20);
  return text;
}

// Bands are 300 wide. The child owns each one and the page is its parent; with no dataset the band
// is given a null one.
TKVBand* AddBand(TMDIChild* child, TCustomReportPage* page, const std::string& name, TBandType type, int top,
                 int height, TDataSet* data = nullptr) {
  auto* band = TKVBand::Create(child);
  band->SetName(name);
  band->SetBounds(0, top, 300, height);
  band->SetParent(page);
  band->SetBandType(type);
  band->SetDataset(data);
  return band;
}

class KvRender : public ::testing::Test {
protected:
  // The folder name carries the process id, so that runs of the suite at the same time don't share
  // files.
  static void SetUpTestSuite() {
    RegisterReportClasses();
    Folder = fs::temp_directory_path() / ("kvrender_test_" + std::to_string(getpid()));
    fs::create_directories(Folder);
    Database = (Folder / "people.sqlite").string();
    // An empty file is created first for the database to open.
    std::ofstream(Database).close();
    Exec("CREATE TABLE People (Id INTEGER, Name VARCHAR(20))");
    // %02d gives the names Name01 to Name25, which the PDF and layout checks search for.
    for (int i = 1; i <= 25; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "Name%02d", i);
      Exec("INSERT INTO People VALUES (" + std::to_string(i) + ", '" + name + "')");
    }
    // The fixture is laid out while it is built, too.
    Session().AddAlias("People", "QSQLITE", {{"Database", Database}});
    // The shared report is written once for the whole suite and only read by the tests that use
    // it.
    Report = (Folder / "people.kvr").string();
    WriteTextFile(Report, ReportText("People"));
  }
  static void TearDownTestSuite() { fs::remove_all(Folder); }

  // Each test gets its own output folder named after the test, so Outputs sees only that test's
  // files.
  void SetUp() override {
    Out = Folder / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(Out);
  }

  // Runs one statement in the test process, on the database file itself rather than through an
  // alias.
  static void Exec(const std::string& sql) {
    TQuery* q = TQuery::Create(nullptr);
    q->SetDatabaseName(Database);
    q->SQL()->SetText(sql);
    q->ExecSQL();
    q->Free();
  }

  // A title and 25 records, ten to a page, on report page 0 (3 output pages);
  // one summary band on report page 1. The query reads databaseName.
  static std::string ReportText(const std::string& databaseName, bool landscape = false,
                                const std::string& sql = "SELECT Id, Name FROM People ORDER BY Id") {
    // Landscape is set on the page item before any band is added.
    TMDIChild* child = TMDIChild::Create(nullptr);
    if (landscape) child->KVReport->GetReportPageItem()->SetOrientation(TPrinterOrientation::poLandscape);
    auto* query = TQuery::Create(child);
    query->SetName("Query1");
    query->SetDatabaseName(databaseName);
    query->SQL()->SetText(sql);
    auto* source = TDataSource::Create(child);
    source->SetName("DataSource1");
    source->SetDataSet(query);
    TKVReport* report = child->KVReport;
    TCustomReportPage* first = report->GetActiveReportPage();
    TKVBand* title = AddBand(child, first, "Title1", TBandType::btDefault, 0, 40);
    AddText(child, title, "TitleText", "People list", 10, 5)->SetColor(clRed);
    TKVBand* detail = AddBand(child, first, "Detail1", TBandType::btDetail, 50, 100, query);
    AddText(child, detail, "NameLabel", "Name:", 10, 10);
    auto* edit = TDBEdit::Create(child);
    edit->SetName("NameEdit");
    edit->SetParent(detail);
    edit->SetBounds(140, 10, 120, 20);
    edit->SetDataSource(source);
    edit->SetDataField("Name");
    // Evaluations give texts per record: a computed one and a running total.
    TStaticText* doubled = AddText(child, detail, "Doubled", "", 10, 50);
    TStaticText* running = AddText(child, detail, "Running", "", 140, 50);
    // The evaluations fill the two empty texts per record: Id*2 gives 4 for Id 2, and with
    // SetAggreg the SUM(Id) runs on, giving 1 + 2 = 3 there and 325 at record 25.
    TEvalCollectionItem* item = detail->Evaluations()->Add();
    item->SetExpression("Id*2");
    item->SetControl(doubled);
    item = detail->Evaluations()->Add();
    item->SetExpression("SUM(Id)");
    item->SetControl(running);
    item->SetAggreg(true);
    // Adds the second report page; its summary band is placed while it is active, then page 0 is
    // made active again before the child is written.
    child->NewPage1Click(nullptr);
    report->SetReportPageIndex(1);
    TKVBand* summary = AddBand(child, report->GetActiveReportPage(), "Summary1", TBandType::btDefault, 0, 40);
    AddText(child, summary, "SummaryText", "Summary page", 10, 5);
    report->SetReportPageIndex(0);
    // Freeing the child after it is written means only the text outlives this call.
    std::string text = ComponentToText(child);
    child->Free();
    return text;
  }

  // One detail band over People with sql, its two texts in font.
  static std::string SmallReportText(const std::string& sql, const std::string& font = "Arial") {
    TMDIChild* child = TMDIChild::Create(nullptr);
    auto* query = TQuery::Create(child);
    query->SetName("Query1");
    query->SetDatabaseName("People");
    query->SQL()->SetText(sql);
    TKVBand* detail =
        AddBand(child, child->KVReport->GetActiveReportPage(), "Detail1", TBandType::btDetail, 50, 100, query);
    // The font name is set on both texts, so one missing font is used twice in a single run.
    AddText(child, detail, "First", "x", 10, 5)->Font()->SetName(font);
    AddText(child, detail, "Second", "y", 10, 50)->Font()->SetName(font);
    std::string text = ComponentToText(child);
    child->Free();
    return text;
  }

  // Runs kvrender with args; standard error is kept.
  Result Run(const std::vector<std::string>& args) const {
    // Each argument is quoted on its own, so paths and SQL with spaces or quotes reach the program
    // unchanged.
    std::string command = Quote(KVRENDER_BIN);
    for (const std::string& a : args) command += " " + Quote(a);
    const fs::path err = Out / "stderr.txt";
    // Standard output is thrown away, and standard error goes to a file in Out that each run
    // overwrites.
    command += " 2>" + Quote(err.string()) + " >/dev/null";
    const int status = std::system(command.c_str());
    // The system() status is decoded with the wait macros.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(err)};
  }

  // Files in Out besides the captured standard error.
  std::vector<std::string> Outputs() const {
    // The listing is recursive and gives bare file names, so a PNG folder appears both as "png"
    // and as its pages. It is sorted so lists can be compared directly.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(Out))
      if (entry.path().filename() != "stderr.txt") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The page count pdfinfo reports, 0 when it reports none.
  static int PdfPages(const fs::path& pdf) {
    const std::string info = Capture("pdfinfo " + Quote(pdf.string()) + " 2>/dev/null");
    const size_t at = info.find("Pages:");
    // atoi skips the blanks after "Pages:", whose 6 characters are stepped over first.
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
  }

  // Pages count from 1; -layout keeps text at its place on the line, and "-" sends the text to
  // standard output.
  static std::string PdfText(const fs::path& pdf, int page) {
    return Capture("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                   Quote(pdf.string()) + " -");
  }

  static inline fs::path Folder;
  static inline std::string Database;
  static inline std::string Report;
  fs::path Out;
};

TEST_F(KvRender, PdfHasEveryPageInGlobalOrderWithItsText) {
  const fs::path pdf = Out / "people.pdf";
  const Result r = Run({Report, "-o", pdf.string(), "--alias", "People=" + Database, "--quiet"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Neither --quiet nor output that is not a terminal may let a progress bar through.
  EXPECT_EQ(r.Err.find('#'), std::string::npos) << "a progress bar off a terminal: " << r.Err;
  // Report page 0 gives 3 pages and report page 1 gives 1, so 4 in all.
  EXPECT_EQ(PdfPages(pdf), 4);
  EXPECT_NE(Capture("pdfinfo " + Quote(pdf.string())).find("(A4)"), std::string::npos);
  // Round one gives page 1 of both report pages, then the rest of the first.
  struct Case {
    int Page;
    std::vector<std::string> Present, Absent;
  };
  // Page 1 holds the title and records 1 to 10, page 3 records 11 to 20 and page 4 records 21 to
  // 25 with the total 325, which is the sum of 1 to 25.
  const Case cases[] = {{1, {"People list", "Name:", "Name01", "Name10"}, {"Name11", "Summary page"}},
                        {2, {"Summary page"}, {"Name01", "People list"}},
                        {3, {"Name11", "Name20"}, {"Name10", "Name21"}},
                        {4, {"Name21", "Name25", "325"}, {"Name20", "Summary page"}}};
  for (const Case& c : cases) {
    const std::string text = PdfText(pdf, c.Page);
    for (const std::string& s : c.Present) EXPECT_NE(text.find(s), std::string::npos) << c.Page << ": " << s;
    for (const std::string& s : c.Absent) EXPECT_EQ(text.find(s), std::string::npos) << c.Page << ": " << s;
  }
  EXPECT_EQ(Outputs(), std::vector<std::string>{"people.pdf"});
}

TEST_F(KvRender, LandscapeReportGivesLandscapePages) {
  const std::string report = (Out / "landscape.kvr").string();
  WriteTextFile(report, ReportText("People", true));
  const fs::path pdf = Out / "landscape.pdf";
  const Result r = Run({report, "-o", pdf.string(), "--alias", "People=" + Database});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string info = Capture("pdfinfo " + Quote(pdf.string()));
  // 842 x 595 points is A4 with width and height swapped.
  EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
  // 794 pixels of height take seven records after the title.
  EXPECT_EQ(PdfPages(pdf), 5);
}

// On a terminal (script gives the program one) standard error shows the
// progress of every page, unless --quiet.
TEST_F(KvRender, ProgressBarShowsOnATerminalOnly) {
  // script(1) gives the program a pseudo-terminal; without it the case can't be set up, so the
  // test is skipped.
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "script(1) is not installed";
  const std::string pdf = (Out / "p.pdf").string();
  auto onTerminal = [&](const std::string& extra) {
    const std::string command = Quote(KVRENDER_BIN) + " " + Quote(Report) + " -o " + Quote(pdf) + " --alias " +
                                Quote("People=" + Database) + extra;
    // -q keeps script's own messages out and -e passes the exit status on. The typescript goes to
    // /dev/null, and the terminal output, standard error included, comes back through script's
    // standard output.
    return Capture("script -qec " + Quote(command) + " /dev/null");
  };
  // "] 4/4" is the end of the bar after the last of the 4 pages.
  EXPECT_NE(onTerminal("").find("] 4/4"), std::string::npos);
  EXPECT_EQ(onTerminal(" --quiet").find("4/4"), std::string::npos);
}

TEST_F(KvRender, PageRangesPickGlobalPages) {
  struct Case {
    std::string Range;
    int Pages;
    std::string FirstPageText;
  };
  // "2-3" starts at the summary page. "4-9" is cut down to the 4 pages the report has and gives
  // one page, where a start beyond the report fails in the failure test.
  const Case cases[] = {{"2-3", 2, "Summary page"}, {"3", 1, "Name11"}, {"4-9", 1, "Name21"}};
  for (const Case& c : cases) {
    const fs::path pdf = Out / "range.pdf";
    const Result r = Run({Report, "-o", pdf.string(), "--pages", c.Range, "--alias", "People=" + Database});
    ASSERT_EQ(r.Status, 0) << c.Range << ": " << r.Err;
    EXPECT_EQ(PdfPages(pdf), c.Pages) << c.Range;
    EXPECT_NE(PdfText(pdf, 1).find(c.FirstPageText), std::string::npos) << c.Range;
  }
}

TEST_F(KvRender, PngPagesShowTheReportAtTheAskedResolution) {
  const fs::path dir = Out / "png";
  const Result r = Run({Report, "--png", dir.string(), "--dpi", "48", "--pages", "1-2", "--alias",
                        "People=" + Database});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The recursive listing names the folder "png" next to its two pages.
  EXPECT_EQ(Outputs(), (std::vector<std::string>{"page-001.png", "page-002.png", "png"}));
  QImage page(QString::fromStdString((dir / "page-001.png").string()));
  ASSERT_FALSE(page.isNull());
  // A4 at 96 dpi is 794 x 1123 pixels; at 48 dpi half of that, halves rounded up.
  EXPECT_EQ(page.width(), 397);
  EXPECT_EQ(page.height(), 562);
  // The title text's red background at (10..130, 5..25) of the page, halved,
  // right of its caption.
  EXPECT_EQ(QColor(page.pixel(55, 10)), QColor(Qt::red));
  // The lower right corner has nothing drawn, so it stays white.
  EXPECT_EQ(QColor(page.pixel(390, 550)), QColor(Qt::white));
  QImage second(QString::fromStdString((dir / "page-002.png").string()));
  ASSERT_FALSE(second.isNull());
  // Page 2 is the summary page, which has no red text there.
  EXPECT_NE(QColor(second.pixel(55, 10)), QColor(Qt::red));
}

TEST_F(KvRender, LayoutListsInstancesWithRectanglesAndTheirPrintedTexts) {
  const fs::path json = Out / "layout.json";
  // Only page 2 goes to the PDF; the layout still covers every page.
  const Result r = Run({Report, "--layout", json.string(), "-o", (Out / "p.pdf").string(), "--pages", "2",
                        "--alias", "People=" + Database});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(ReadAll(json))).object();
  const QJsonArray reportPages = root["reportPages"].toArray();
  ASSERT_EQ(reportPages.size(), 2);
  const QJsonObject first = reportPages[0].toObject();
  EXPECT_EQ(first["caption"].toString(), "ReportPage0");
  EXPECT_EQ(first["width"].toInt(), 794);
  EXPECT_EQ(first["height"].toInt(), 1123);
  const QJsonArray pages = first["pages"].toArray();
  ASSERT_EQ(pages.size(), 3);
  const QJsonArray page1 = pages[0].toArray();
  // The 11 instances are the title band and the ten detail bands of records 1 to 10.
  ASSERT_EQ(page1.size(), 11);
  const QJsonObject title = page1[0].toObject();
  EXPECT_EQ(title["band"].toString(), "Title1");
  EXPECT_EQ(title["type"].toString(), "Default");
  // The rectangle is left, top, right, bottom: the title at (0, 0) sized 300 x 40 gives {0, 0,
  // 300, 40}.
  EXPECT_EQ(title["rect"].toArray(), (QJsonArray{0, 0, 300, 40}));
  EXPECT_EQ(title["texts"].toObject()["TitleText"].toString(), "People list");
  const QJsonObject second = page1[2].toObject();
  EXPECT_EQ(second["band"].toString(), "Detail1");
  EXPECT_EQ(second["type"].toString(), "Detail");
  // Index 2 is the second record: the first detail covers 50..150, so this one covers 150..250.
  // The texts below are Name02, Id*2 = 4 and the running total 1 + 2 = 3.
  EXPECT_EQ(second["rect"].toArray(), (QJsonArray{0, 150, 300, 250}));
  EXPECT_EQ(second["texts"].toObject()["NameEdit"].toString(), "Name02");
  EXPECT_EQ(second["texts"].toObject()["NameLabel"].toString(), "Name:");
  EXPECT_EQ(second["texts"].toObject()["Doubled"].toString(), "4");
  EXPECT_EQ(second["texts"].toObject()["Running"].toString(), "3");
  const QJsonObject last = pages[2].toArray().last().toObject()["texts"].toObject();
  EXPECT_EQ(last["NameEdit"].toString(), "Name25");
  EXPECT_EQ(last["Doubled"].toString(), "50");
  EXPECT_EQ(last["Running"].toString(), "325");
  const QJsonArray summary = reportPages[1].toObject()["pages"].toArray();
  ASSERT_EQ(summary.size(), 1);
  EXPECT_EQ(summary[0].toArray()[0].toObject()["texts"].toObject()["SummaryText"].toString(), "Summary page");
}

// --param gives the queries their parameters; a parameter left without a
// value and one that no query uses are errors that name them.
TEST_F(KvRender, ParametersGiveTheQueriesTheirValues) {
  const std::string report = (Out / "param.kvr").string();
  // Both parameters are needed: :Last limits the Ids and :Skip drops one name.
  WriteTextFile(report, SmallReportText("SELECT Id, Name FROM People WHERE Id <= :Last AND Name <> :Skip ORDER BY Id"));
  const fs::path json = Out / "layout.json";
  struct Case {
    std::vector<std::string> Params;
    int Status;
    std::string Message;
    int Details;
  };
  // Parameter names match regardless of case: "skip" sets :Skip. Ids 1 to 3 without Name02 leave 2
  // details. Exit status 1 is an error in the report or its data, 2 an error on the command line.
  const std::vector<Case> cases = {
      {{"--param", "Last=3", "--param", "skip=Name02"}, 0, "", 2},
      {{"--param", "Last=3"}, 1, "param.kvr: query Query1: parameter :Skip has no value", 0},
      {{"--param", "Last=3", "--param", "Skip=x", "--param", "Nope=1"}, 1,
       "param.kvr: parameter Nope: no query without a master uses :Nope", 0},
      {{"--param", "Last"}, 2, "--param wants NAME=VALUE", 0},
  };
  for (const Case& c : cases) {
    // The layout is removed first, so one from an earlier case is not counted.
    fs::remove(json);
    std::vector<std::string> args{report, "--layout", json.string(), "--alias", "People=" + Database, "--quiet"};
    args.insert(args.end(), c.Params.begin(), c.Params.end());
    const Result r = Run(args);
    EXPECT_EQ(r.Status, c.Status) << c.Message << ": " << r.Err;
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    const std::string layout = c.Status == 0 ? ReadAll(json) : "";
    int details = 0;
    // Each detail instance names its band once as "Detail1" in quotes.
    for (size_t at = layout.find("\"Detail1\""); at != std::string::npos; at = layout.find("\"Detail1\"", at + 1))
      ++details;
    EXPECT_EQ(details, c.Details) << c.Message;
  }
}

// A font that is not installed is named once, with the one drawn instead; the
// metric-compatible stand-in of Arial is no such case.
TEST_F(KvRender, AFontThatIsNotInstalledIsNamedOnce) {
  const std::string report = (Out / "tahoma.kvr").string();
  WriteTextFile(report, SmallReportText("SELECT Id, Name FROM People ORDER BY Id", "Tahoma"));
  Result r = Run({report, "-o", (Out / "t.pdf").string(), "--alias", "People=" + Database, "--quiet"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Both texts use Tahoma, yet the warning must appear once. The check after it requires that a
  // font name follows "using '".
  const std::string warning = "warning: font 'Tahoma' is not installed; using '";
  const size_t at = r.Err.find(warning);
  ASSERT_NE(at, std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find(warning, at + 1), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.substr(at + warning.size()), "'\n");
  // The shared report uses only Arial, so no warning at all may appear.
  r = Run({Report, "-o", (Out / "p.pdf").string(), "--alias", "People=" + Database, "--quiet"});
  EXPECT_EQ(r.Err.find("warning:"), std::string::npos) << r.Err;
}

TEST_F(KvRender, FailuresExitWithTheirStatusAndLeaveNoOutput) {
  const std::string pdf = (Out / "out.pdf").string();
  const std::string png = (Out / "png").string();
  const std::string json = (Out / "out.json").string();
  const std::string missingDb = (Folder / "none.sqlite").string();
  const std::string otherAlias = (Folder / "other.kvr").string();
  // Written to Folder and not Out, so it never counts as an output; the program is given no alias
  // for Elsewhere.
  WriteTextFile(otherAlias, ReportText("Elsewhere"));
  struct Case {
    std::string What;
    std::vector<std::string> Args;
    int Status;
    std::string Message;
  };
  // Usage errors exit with 2 and everything else with 1. Each case must leave Out empty, even when
  // a PDF, PNGs and a layout were all asked for.
  const std::vector<Case> cases = {
      {"missing file", {Folder.string() + "/nofile.kvr", "-o", pdf}, 1, "nofile.kvr"},
      {"malformed file", {DataDir + "/malformed.kvr", "-o", pdf}, 1, "malformed.kvr:3: "},
      {"unknown class", {DataDir + "/unknownclass.kvr", "-o", pdf}, 1, "unknownclass.kvr:3: Class TNoSuchGadget not found"},
      {"alias that cannot be opened", {Report, "-o", pdf, "--alias", "People=" + missingDb}, 1, "alias People"},
      {"server that is not there", {Report, "-o", pdf, "--alias", "People=postgresql://u:p@127.0.0.1:1/people"}, 1,
       "alias People: Cannot open database People: "},
      {"database the report names is unknown", {otherAlias, "-o", pdf, "--png", png}, 1, "other.kvr:"},
      {"page beyond the report", {Report, "-o", pdf, "--png", png, "--layout", json, "--pages", "9",
                                  "--alias", "People=" + Database}, 1, "has 4 pages"},
      {"no arguments", {}, 2, "Usage: kvrender"},
      {"no output", {Report}, 2, "nothing to write"},
      {"unknown option", {Report, "-o", pdf, "--frobnicate"}, 2, "unknown option --frobnicate"},
      {"bad page range", {Report, "-o", pdf, "--pages", "5-2"}, 2, "runs backwards"},
      {"bad dpi", {Report, "--png", png, "--dpi", "zero"}, 2, "--dpi"},
      {"alias without target", {Report, "-o", pdf, "--alias", "People"}, 2, "NAME=PATH_OR_URL"},
      {"malformed URL", {Report, "-o", pdf, "--alias", "People=postgresql://"}, 2, "postgresql://"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.Args);
    EXPECT_EQ(r.Status, c.Status) << c.What << ": " << r.Err;
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << c.What << ": " << r.Err;
    EXPECT_EQ(Outputs(), std::vector<std::string>{}) << c.What;
  }
  // The unknown database is named with the line of its DatabaseName.
  const Result r = Run({otherAlias, "-o", pdf});
  EXPECT_NE(r.Err.find("database Elsewhere: Unknown database alias 'Elsewhere'"), std::string::npos) << r.Err;
}

// A report whose query would change the data fails like any other bad report,
// and the data stays as it was.
TEST_F(KvRender, AReportThatWouldWriteFailsAndChangesNothing) {
  const std::string pdf = (Out / "out.pdf").string();
  struct Case {
    std::string Sql, Message;
  };
  // The program opens the database read-only, so SQLite refuses each write, and ATTACH can't
  // create the new file.
  const Case cases[] = {
      {"DELETE FROM People", "attempt to write a readonly database"},
      {"DROP TABLE People", "attempt to write a readonly database"},
      {"UPDATE People SET Name = 'X' RETURNING Id, Name", "attempt to write a readonly database"},
      {"ATTACH DATABASE '" + (Out / "new.sqlite").string() + "' AS other", "unable to open database"},
  };
  for (const Case& c : cases) {
    const std::string report = (Out / "writer.kvr").string();
    WriteTextFile(report, ReportText("People", false, c.Sql));
    const Result r = Run({report, "-o", pdf, "--alias", "People=" + Database});
    EXPECT_EQ(r.Status, 1) << c.Sql << ": " << r.Err;
    for (const std::string& part : {report + ": ", std::string("Query1: "), c.Message})
      EXPECT_NE(r.Err.find(part), std::string::npos) << c.Sql << ": " << part << " in " << r.Err;
    // The report file is removed before the listing, so that only files the program made can show
    // up.
    fs::remove(report);
    EXPECT_EQ(Outputs(), std::vector<std::string>{}) << c.Sql;
  }
  // After all the runs the table still has its 25 rows, the first name among them Name01.
  TQuery* q = TQuery::Create(nullptr);
  q->SetDatabaseName(Database);
  q->SQL()->SetText("SELECT COUNT(*), MIN(Name) FROM People");
  q->Open();
  EXPECT_EQ(q->Fields(0)->AsInteger(), 25);
  EXPECT_EQ(q->Fields(1)->AsString(), "Name01");
  q->Free();
}

// Thousands of records, so that a run takes long enough to be interrupted
// and its PDF is larger than a small size limit.
const char* const ManyPeople =
    "WITH RECURSIVE n(Id) AS (SELECT 1 UNION ALL SELECT Id + 1 FROM n WHERE Id < 4000) "
    "SELECT Id, 'Name' || Id AS Name FROM n";

// The arguments are not copied: argv points into args, which stays alive until the call returns.
// Standard error goes to err and standard output to /dev/null. argv[0] must be a path, since
// posix_spawn does not search PATH.
pid_t Spawn(const std::vector<std::string>& args, const std::string& err) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The pid starts at -1 so a spawn that fails is caught by the caller's ASSERT_GT.
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Interrupted while the PDF is written: the temporary file goes, the old
// file stays, and the program ends by the signal as usual.
TEST_F(KvRender, AnInterruptedRunLeavesNoOutputAndEndsByItsSignal) {
  const std::string report = (Folder / "many.kvr").string();
  WriteTextFile(report, ReportText("People", false, ManyPeople));
  // Each signal gets a fresh Out holding an old out.pdf that must come through the run untouched.
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    fs::remove_all(Out);
    fs::create_directories(Out);
    const fs::path pdf = Out / "out.pdf";
    WriteTextFile(pdf.string(), "old");
    // The error file lies in Folder, so it stays out of the output listing.
    const std::string err = (Folder / "interrupted.txt").string();
    const pid_t pid = Spawn({KVRENDER_BIN, report, "-o", pdf.string(), "--alias", "People=" + Database}, err);
    ASSERT_GT(pid, 0);
    // Waits until the PDF is being written beside its target.
    bool writing = false;
    // Polls for up to 6000 x 10 ms, which is 60 seconds, for the temporary file whose name starts
    // with ".out.pdf." next to the target.
    for (int i = 0; i < 6000 && !writing; ++i) {
      for (const auto& entry : fs::directory_iterator(Out))
        if (entry.path().filename().string().rfind(".out.pdf.", 0) == 0) writing = true;
      if (!writing) usleep(10000);
    }
    ASSERT_TRUE(writing) << ReadAll(err);
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    // The process must end by the signal it was sent, not by an exit status.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status << " " << ReadAll(err);
    EXPECT_EQ(Outputs(), std::vector<std::string>{"out.pdf"});
    EXPECT_EQ(ReadAll(pdf), "old");
  }
}

// A write that fails (a full disk; here a file size limit) names the output
// file, and the file that was there stays as it was.
TEST_F(KvRender, AFailedWriteNamesTheOutputAndKeepsTheOldFile) {
  const std::string report = (Folder / "many.kvr").string();
  WriteTextFile(report, ReportText("People", false, ManyPeople));
  const fs::path pdf = Out / "out.pdf";
  WriteTextFile(pdf.string(), "old");
  const fs::path err = Out / "stderr.txt";
  // The size limit makes writes fail with EFBIG once the signal it sends is ignored.
  const std::string command = "ulimit -f 32; trap '' XFSZ; exec " + Quote(KVRENDER_BIN) + " " + Quote(report) +
                              " -o " + Quote(pdf.string()) + " --alias People=" + Quote(Database) + " 2>" +
                              Quote(err.string()) + " >/dev/null";
  const int status = std::system(("bash -c " + Quote(command)).c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1) << ReadAll(err);
  EXPECT_NE(ReadAll(err).find("Cannot write file " + pdf.string()), std::string::npos) << ReadAll(err);
  EXPECT_EQ(Outputs(), std::vector<std::string>{"out.pdf"});
  EXPECT_EQ(ReadAll(pdf), "old");
}

// The PostgreSQL connection lost while detail records are read, between two
// master records: the run fails with the alias and the driver's message.
TEST_F(KvRender, ALostServerConnectionFailsTheRunWithoutOutput) {
  // KV_TEST_PG holds key=value pairs separated by spaces. Without it the test is skipped, unless
  // KV_REQUIRE_PG turns that into a failure.
  const char* settings = std::getenv("KV_TEST_PG");
  if (!settings || !*settings) {
    if (std::getenv("KV_REQUIRE_PG")) FAIL() << "PostgreSQL test server not available";
    GTEST_SKIP() << "PostgreSQL not available";
  }
  std::map<std::string, std::string> pg;
  std::istringstream in(settings);
  for (std::string item; in >> item;)
    if (size_t eq = item.find('='); eq != std::string::npos) pg[item.substr(0, eq)] = item.substr(eq + 1);
  // The PgPeople alias is only for setting up the table from this process; the report itself names
  // People, which the run maps to the URL.
  Session().AddAlias("PgPeople", "QPSQL",
                     {{"Host", pg["host"]}, {"Port", pg["port"]}, {"User", pg["user"]}, {"Database", pg["dbname"]}});
  for (const char* sql : {"DROP TABLE IF EXISTS kv_lost_people", "CREATE TABLE kv_lost_people (Id INTEGER, Name VARCHAR(20))",
                          "INSERT INTO kv_lost_people VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cy')"}) {
    TQuery* q = TQuery::Create(nullptr);
    q->SetDatabaseName("PgPeople");
    q->SQL()->SetText(sql);
    q->ExecSQL();
    q->Free();
  }
  // The detail query of the second master record ends its own connection, as
  // a server that goes away would.
  TMDIChild* child = TMDIChild::Create(nullptr);
  auto* master = TQuery::Create(child);
  master->SetName("Master");
  master->SetDatabaseName("People");
  master->SQL()->SetText("SELECT Id, Name FROM kv_lost_people ORDER BY Id");
  auto* masterSource = TDataSource::Create(child);
  masterSource->SetName("DMaster");
  masterSource->SetDataSet(master);
  auto* detail = TQuery::Create(child);
  detail->SetName("Detail");
  detail->SetDatabaseName("People");
  detail->SQL()->SetText(
      "SELECT Name, CASE WHEN Id = 2 THEN pg_terminate_backend(pg_backend_pid()) END AS Gone "
      "FROM kv_lost_people WHERE Id = :Id");
  // With the master's data source set, the detail's :Id is taken from the current master record.
  detail->SetDataSource(masterSource);
  TCustomReportPage* page = child->KVReport->GetActiveReportPage();
  TKVBand* masterBand = AddBand(child, page, "MasterBand", TBandType::btDetail, 0, 40, master);
  AddText(child, masterBand, "MasterText", "Master", 10, 5);
  TKVBand* detailBand = AddBand(child, page, "DetailBand", TBandType::btDetail, 50, 40, detail);
  detailBand->SetParentBand(masterBand);
  AddText(child, detailBand, "DetailText", "Detail", 10, 5);
  const std::string report = (Out / "lost.kvr").string();
  WriteTextFile(report, ComponentToText(child));
  child->Free();

  const std::string url = "postgresql://" + pg["user"] + "@" + pg["host"] + ":" + pg["port"] + "/" + pg["dbname"];
  const std::string pdf = (Out / "out.pdf").string();
  const Result r = Run({report, "-o", pdf, "--alias", "People=" + url});
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_NE(r.Err.find("database People: Detail: "), std::string::npos) << r.Err;
  // "terminat" matches the driver's wording without depending on its exact form.
  EXPECT_NE(r.Err.find("terminat"), std::string::npos) << "the driver's message: " << r.Err;
  fs::remove(report);
  EXPECT_EQ(Outputs(), std::vector<std::string>{});
}

// Hostile report files: each ends in its error, with file and line, within
// bounded time and memory.
TEST_F(KvRender, HostileFilesFailWithTheirLine) {
  // A report page holding body, after the report's own lines.
  auto report = [](const std::string& pageItem, const std::string& body) {
    return "object MDIChild: TMDIChild\n  object KVReport: TKVReport\n" + pageItem +
           "    object TKVReportPage\n" + body + "    end\n  end\nend\n";
  };
  std::string deep = "object MDIChild: TMDIChild\n";
  for (int i = 0; i < 1000000; ++i) deep += "object P: TPanel\n";
  std::string controls = "      object Band1: TKVBand\n";
  for (int i = 0; i < 100000; ++i) controls += "        object T" + std::to_string(i) + ": TStaticText\n        end\n";
  controls += "      end\n";
  std::string values = "    ReportPageItem.Values = (";
  for (int i = 0; i < 1000; ++i) values += " " + std::to_string(100 + i);
  values += ")\n";
  struct Case {
    std::string What, Text, Message;
  };
  const std::vector<Case> cases = {
      {"a million levels", deep, ":202: Objects nested too deeply"},
      {"a string of 100 MB", "object MDIChild: TMDIChild\n  Caption = '" + std::string(100 << 20, 'a') + "'\nend\n",
       ":2: String longer than 4194304 characters"},
      {"100,000 controls on a band", report("", controls), ":[0-9]+: More than 10000 components in one text"},
      {"a thousand paper values", report(values, ""), ":3: "},
      {"parent bands in a cycle",
       report("", "      object Band1: TKVBand\n        ParentBand = Band2\n      end\n"
                  "      object Band2: TKVBand\n        ParentBand = Band1\n      end\n"),
       ":8: Error reading ParentBand: Band Band1 lies below Band2 and cannot be its parent band"},
      {"class names with non-ASCII letters", report("", "      object B\xc3\xa4nd1: TKVB\xc3\xa4nd\n      end\n"),
       ":4: Class TKVB\xc3\xa4nd not found"},
  };
  const std::string pdf = (Out / "out.pdf").string();
  for (const Case& c : cases) {
    const std::string file = (Folder / "hostile.kvr").string();
    WriteTextFile(file, c.Text);
    const Result r = Run({file, "-o", pdf});
    EXPECT_EQ(r.Status, 1) << c.What << ": " << r.Err.substr(0, 300);
    // The message is appended to the file path and searched for as a regular expression.
    EXPECT_TRUE(std::regex_search(r.Err, std::regex(file + c.Message))) << c.What << ": " << r.Err.substr(0, 300);
    EXPECT_EQ(Outputs(), std::vector<std::string>{}) << c.What;
  }
}

}  // namespace
