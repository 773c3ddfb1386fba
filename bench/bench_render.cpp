// Rendering a report file headless: reading it into a report window (which
// lays it out over 500 records) and painting every output page as printed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportclasses.h"
#include "designer/childwin/reportfile.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/db/query.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/stream/textwriter.h"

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

}  // namespace
