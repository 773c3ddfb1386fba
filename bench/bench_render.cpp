// Rendering the grouped sales report over a demo database of about 100,000
// order items (scale 72, generated once into a temporary folder): the layout
// alone, and the whole run of kvrender to a PDF file and to PNG pages, with
// report pages per second and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportfile.h"
#include "examples/demodb/demodata.h"
#include "report/kvreport.h"
#include "toolkit/db/session.h"
#include "tools/render/renderjob.h"

using namespace kv;

namespace {

constexpr int kScale = 72;
const std::string kReport = KV_EXAMPLES_DIR "/sales_by_country.kvr";

// The big database, written once into a temporary folder that goes at exit.
class BigDemo {
public:
  BigDemo() : Folder(std::filesystem::temp_directory_path() / ("kvbench_render_" + std::to_string(getpid()))) {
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
