// Rendering report files headless. A report over 500 records made in code:
// reading it into a report window (which lays it out) and painting every
// output page as printed. The grouped sales example over a demo database of
// about 100,000 order items (scale 72, generated once into a temporary
// folder): its layout alone, and the whole run of kvrender to a PDF file and
// to PNG pages, with report pages per second and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportclasses.h"
#include "designer/childwin/reportfile.h"
#include "examples/demodb/demodata.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/db/query.h"
#include "toolkit/db/session.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/stream/textwriter.h"
#include "tools/render/renderjob.h"

using namespace kv;

namespace {

constexpr int Records = 500;

// A report with a detail band of a label and a field over an SQLite table.
struct ReportFile {
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("kvbench_render_" + std::to_string(getpid()));
  std::string Text;

  ReportFile() {
    RegisterReportClasses();
    std::filesystem::create_directories(Folder);
    const std::string database = (Folder / "data.sqlite").string();
    std::ofstream(database).close();
    TQuery* q = TQuery::Create(nullptr);
    q->SetDatabaseName(database);
    q->SQL()->SetText("CREATE TABLE T (Id INTEGER, Name VARCHAR(20))");
    q->ExecSQL();
    std::string insert = "INSERT INTO T VALUES ";
    for (int i = 1; i <= Records; ++i)
      insert += (i > 1 ? ", (" : "(") + std::to_string(i) + ", 'Name " + std::to_string(i) + "')";
    q->SQL()->SetText(insert);
    q->ExecSQL();
    q->Free();

    TMDIChild* child = TMDIChild::Create(nullptr);
    auto* query = TQuery::Create(child);
    query->SetName("Query1");
    query->SetDatabaseName(database);
    query->SQL()->SetText("SELECT Id, Name FROM T ORDER BY Id");
    auto* source = TDataSource::Create(child);
    source->SetName("DataSource1");
    source->SetDataSet(query);
    auto* band = TKVBand::Create(child);
    band->SetName("Detail1");
    band->SetBounds(0, 0, 600, 30);
    band->SetParent(child->KVReport->GetActiveReportPage());
    band->SetBandType(TBandType::btDetail);
    band->SetDataset(query);
    auto* label = TStaticText::Create(child);
    label->SetName("Label1");
    label->SetParent(band);
    label->SetCaption("Name:");
    label->SetBounds(10, 5, 100, 20);
    auto* edit = TDBEdit::Create(child);
    edit->SetName("Edit1");
    edit->SetParent(band);
    edit->SetBounds(120, 5, 200, 20);
    edit->SetDataSource(source);
    edit->SetDataField("Name");
    Text = ComponentToText(child);
    child->Free();
  }
  ~ReportFile() { std::filesystem::remove_all(Folder); }
};

const ReportFile& Fixture() {
  static const ReportFile file;
  return file;
}

void BM_ReadAndLayOut(benchmark::State& state) {
  const std::string& text = Fixture().Text;
  for (auto _ : state) {
    TMDIChild* child = TMDIChild::Create(nullptr);
    ReadReportText(child, text);
    benchmark::DoNotOptimize(child->KVReport->PageCount());
    child->Free();
  }
}
BENCHMARK(BM_ReadAndLayOut)->Unit(benchmark::kMillisecond);

void BM_PaintEveryPage(benchmark::State& state) {
  TMDIChild* child = TMDIChild::Create(nullptr);
  ReadReportText(child, Fixture().Text);
  TKVReport* report = child->KVReport;
  const int pages = report->PageCount();
  for (auto _ : state)
    for (int i = 1; i <= pages; ++i) {
      TMetafile metafile;
      benchmark::DoNotOptimize(report->PaintPage(i, metafile));
    }
  state.counters["pages"] = pages;
  child->Free();
}
BENCHMARK(BM_PaintEveryPage)->Unit(benchmark::kMillisecond);


constexpr int kScale = 72;
const std::string kReport = KV_EXAMPLES_DIR "/sales_by_country.kvr";

// The big database, written once into a temporary folder that goes at exit.
class BigDemo {
public:
  BigDemo() : Folder(std::filesystem::temp_directory_path() / ("kvbench_sales_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(Folder);
    DemoOptions options;
    options.Output = Database = (Folder / "demo.sqlite").string();
    options.Scale = kScale;
    WriteDemoDatabase(options);
    // The report names the Demo alias: point it at the big database.
    Session().AddAlias("Demo", "QSQLITE", {{"Database", Database}});
  }
  ~BigDemo() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
  const std::filesystem::path Folder;
  std::string Database;
};

const BigDemo& Demo() {
  static const BigDemo demo;
  return demo;
}

// Loading the file lays the report out once.
int LayOut() {
  TMDIChild* child = ReadReportFile(kReport);
  const int pages = child->KVReport->PageCount();
  child->Free();
  return pages;
}

int ReportPages() {
  Demo();
  static const int pages = LayOut();
  return pages;
}

double PeakMemoryMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void SetCounters(benchmark::State& state) {
  state.counters["pages"] = ReportPages();
  state.counters["pages/s"] = benchmark::Counter(ReportPages(), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MB"] = PeakMemoryMB();
}

// kvrender's run: the report read, laid out and painted page by page into the outputs.
void Render(const std::string& pdf, const std::string& pngDir) {
  TRenderOptions options;
  options.Report = kReport;
  options.Pdf = pdf;
  options.PngDir = pngDir;
  options.Aliases = {{"Demo", Demo().Database}};
  options.Quiet = true;
  TRenderJob(options).Run();
}

void BM_SalesLayout(benchmark::State& state) {
  ReportPages();
  for (auto _ : state) benchmark::DoNotOptimize(LayOut());
  SetCounters(state);
}
BENCHMARK(BM_SalesLayout)->Unit(benchmark::kSecond)->Iterations(3);

void BM_SalesToPdf(benchmark::State& state) {
  ReportPages();
  const std::string pdf = (Demo().Folder / "sales.pdf").string();
  for (auto _ : state) Render(pdf, "");
  state.counters["pdf_MB"] = std::filesystem::file_size(pdf) / 1048576.0;
  SetCounters(state);
}
BENCHMARK(BM_SalesToPdf)->Unit(benchmark::kSecond)->Iterations(3);

void BM_SalesToPng(benchmark::State& state) {
  ReportPages();
  const std::string folder = (Demo().Folder / "png").string();
  for (auto _ : state) Render("", folder);
  SetCounters(state);
}
BENCHMARK(BM_SalesToPng)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
