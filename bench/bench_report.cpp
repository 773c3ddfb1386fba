// The page-list build: a detail band over 100,000 records with a group header
// and footer every 50 records and two aggregated evaluations, against walking
// the same query and evaluating the same expressions by hand; the memory a
// band instance takes; and the growth of a rebuild from 100,000 to 1,000,000
// instances.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "expr/kvevaluator.h"
#include "report/banditem.h"
#include "report/evalcollection.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/query.h"

using namespace kv;

namespace {

// A table t(Id, Grp, Amount) of rows records, Grp changing every 50.
std::string MakeDatabase(int rows) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kv_bench_report_" + std::to_string(getpid()) + "_" + std::to_string(rows) + ".sqlite"))
                               .string();
  if (std::filesystem::exists(path)) return path;
  std::ofstream(path).close();
  TQuery* q = TQuery::Create(nullptr);
  q->SetDatabaseName(path);
  q->SQL()->SetText("CREATE TABLE t (Id INTEGER, Grp INTEGER, Amount DOUBLE)");
  q->ExecSQL();
  q->SQL()->SetText("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
                    std::to_string(rows) + ") INSERT INTO t SELECT x, (x - 1) / 50, (x % 97) * 1.5 FROM c");
  q->ExecSQL();
  q->Free();
  return path;
}

// A form with a report whose page holds the grouped detail tree.
struct GroupedReport {
  explicit GroupedReport(const std::string& path, bool groups = true, int bandHeight = 20) {
    Form = TForm::Create(nullptr);
    Report = TKVReport::Create(Form);
    Report->SetParent(Form);
    Query = TQuery::Create(Form);
    Query->SetName("Q");
    Query->SetDatabaseName(path);
    Query->SQL()->SetText("SELECT * FROM t ORDER BY Id");
    Detail = NewBand(TBandType::btDetail, 60, bandHeight);
    Detail->SetDataset(Query);
    if (!groups) return;
    TKVBand* header = NewBand(TBandType::btGroupHeader, 20, 20);
    header->SetParentBand(Detail);
    header->SetGroupByExpr("Grp");
    TKVBand* footer = NewBand(TBandType::btGroupFooter, 100, 20);
    footer->SetParentBand(Detail);
    footer->SetGroupByExpr("Grp");
    for (const char* expression : {"SUM(Amount)", "COUNT"}) {
      auto* label = TStaticText::Create(Form);
      label->SetParent(footer);
      TEvalCollectionItem* item = Detail->Evaluations()->Add();
      item->SetExpression(expression);
      item->SetAggreg(true);
      item->SetControl(label);
    }
  }
  ~GroupedReport() { Form->Free(); }
  TKVBand* NewBand(TBandType type, int top, int height) {
    auto* band = TKVBand::Create(Form);
    band->SetBounds(0, top, 300, height);
    band->SetParent(Report->GetActiveReportPage());
    band->SetBandType(type);
    return band;
  }
  int Instances() const {
    int count = 0;
    TCustomReportPage* page = Report->GetActiveReportPage();
    for (int i = 0; i < page->GetPageCount(); ++i) count += static_cast<int>(page->GetPageList(i).size());
    return count;
  }
  TForm* Form;
  TKVReport* Report;
  TQuery* Query;
  TKVBand* Detail;
};

void BM_PaginateGrouped(benchmark::State& state) {
  const std::string path = MakeDatabase(100000);
  GroupedReport report(path);
  for (auto _ : state) report.Report->GetActiveReportPage()->MakePageList();
  state.counters["instances"] = report.Instances();
  state.counters["pages"] = report.Report->PageCount();
}
BENCHMARK(BM_PaginateGrouped)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same walk without the engine: the query read record by record, the group
// expression compared and the two aggregates folded in.
void BM_WalkAndEvaluateByHand(benchmark::State& state) {
  const std::string path = MakeDatabase(100000);
  GroupedReport report(path, false);
  TQRDataSetList datasets{report.Query};
  TKVEvaluator group, sum, count;
  for (TKVEvaluator* e : {&group, &sum, &count}) e->SetDataSets(&datasets);
  group.Prepare("Grp");
  sum.Prepare("SUM(Amount)");
  count.Prepare("COUNT");
  for (auto _ : state) {
    report.Query->Close();
    report.Query->Open();
    std::string previous;
    int groups = 0;
    for (; !report.Query->Eof(); report.Query->Next()) {
      const std::string value = group.StringValue();
      if (value != previous) {
        ++groups;
        previous = value;
        sum.Reset();
        count.Reset();
      }
      for (TKVEvaluator* e : {&sum, &count}) {
        e->SetAggregate(true);
        benchmark::DoNotOptimize(e->StringValue());
        e->SetAggregate(false);
      }
    }
    benchmark::DoNotOptimize(groups);
  }
}
BENCHMARK(BM_WalkAndEvaluateByHand)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap taken by the page list per instance of a band without evaluations.
void BM_InstanceMemory(benchmark::State& state) {
  const std::string path = MakeDatabase(100000);
  GroupedReport report(path, false, 10);
  TCustomReportPage* page = report.Report->GetActiveReportPage();
  double perInstance = 0;
  for (auto _ : state) {
    report.Detail->SetDataset(nullptr);  // an empty page list
    page->MakePageList();
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    report.Detail->SetDataset(report.Query);
    const size_t after = mallinfo2().uordblks;
    perInstance = double(after - before) / report.Instances();
  }
  state.counters["bytes_per_instance"] = perInstance;
  state.counters["sizeof_TBandItem"] = sizeof(TBandItem);
}
BENCHMARK(BM_InstanceMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// A rebuild of a page list of 100,000 and of 1,000,000 instances.
void BM_Rebuild(benchmark::State& state) {
  const std::string path = MakeDatabase(static_cast<int>(state.range(0)));
  GroupedReport report(path, false, 10);
  for (auto _ : state) report.Report->GetActiveReportPage()->MakePageList();
  state.counters["instances"] = report.Instances();
}
BENCHMARK(BM_Rebuild)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
