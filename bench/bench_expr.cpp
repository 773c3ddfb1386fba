// Evaluating prepared expressions against records of an SQLite query, each
// beside a hand-written C++ function computing the same from the same fields.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "expr/kvevaluator.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/field.h"
#include "toolkit/db/query.h"

using namespace kv;

namespace {
constexpr int Rows = 100000;

// items(Qty INTEGER, Price DOUBLE) with Rows rows, opened and fetched once.
class TBenchData {
public:
  TBenchData() {
    FFile = (std::filesystem::temp_directory_path() / ("kvexpr_bench_" + std::to_string(getpid()) + ".sqlite")).string();
    // Creates an empty file at the path before the first query opens it.
    std::ofstream(FFile).close();
    Exec("CREATE TABLE items (Qty INTEGER, Price DOUBLE)");
    // The recursive query yields n = 1 to Rows. Qty is n % 17 + 1 (1 to 17) and Price is (n % 101)
    // * 1.25 (0 to 125). For example, n = 20 gives 4 × 25 = 100, which is not over 100.
    Exec("INSERT INTO items WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < " +
         std::to_string(Rows) + ") SELECT n % 17 + 1, (n % 101) * 1.25 FROM c");
    Query = TQuery::Create(nullptr);
    Query->SetName("Items");
    Query->SetDatabaseName(FFile);
    Query->SQL()->SetText("SELECT Qty, Price FROM items");
    Query->Open();
    Query->RecordCount();  // fetch every row before timing
    // The evaluators resolve bracketed field names against this list.
    DataSets = {Query};
  }
  ~TBenchData() {
    Query->Free();
    std::filesystem::remove(FFile);
  }

  TQuery* Query = nullptr;
  TQRDataSetList DataSets;

private:
  void Exec(const std::string& sql) {
    TQuery* q = TQuery::Create(nullptr);
    q->SetDatabaseName(FFile);
    q->SQL()->SetText(sql);
    q->ExecSQL();
    q->Free();
  }
  std::string FFile;
};

// Built on the first call, so the table is filled and fetched once per process, before any timed
// loop.
TBenchData& Data() {
  static TBenchData data;
  return data;
}

void ExpressionOnOneRecord(benchmark::State& state) {
  TBenchData& data = Data();
  // First record: n = 1, Qty 2, Price 1.25, product 2.5. Both this benchmark and the hand-written
  // one return 'small'.
  data.Query->First();
  TKVEvaluator evaluator;
  evaluator.SetDataSets(&data.DataSets);
  // Prepared once outside the loop, so each timed step is a Value call alone.
  evaluator.Prepare("IF([Qty] * [Price] > 100, 'big', 'small')");
  for (auto _ : state) benchmark::DoNotOptimize(evaluator.Value());
}
BENCHMARK(ExpressionOnOneRecord);

// The same test as the expression, reading the two fields directly.
EvalResult HandWrittenIf(const TField* qty, const TField* price) {
  return EvalResult::String(qty->AsInteger() * price->AsFloat() > 100 ? "big" : "small");
}

void HandWrittenOnOneRecord(benchmark::State& state) {
  TBenchData& data = Data();
  data.Query->First();
  // The fields are looked up once, outside the timing.
  TField* qty = data.Query->FieldByName("Qty");
  TField* price = data.Query->FieldByName("Price");
  for (auto _ : state) benchmark::DoNotOptimize(HandWrittenIf(qty, price));
}
BENCHMARK(HandWrittenOnOneRecord);

// Arithmetic, a function and an aggregate, accumulated over every record.
void AggregateOverAllRecords(benchmark::State& state) {
  TBenchData& data = Data();
  TKVEvaluator evaluator;
  evaluator.SetDataSets(&data.DataSets);
  evaluator.Prepare("SUM(IF([Qty] * [Price] > 100, [Qty] * [Price], 0.0))");
  for (auto _ : state) {
    // Reset discards the sum carried over from the previous iteration.
    evaluator.Reset();
    for (data.Query->First(); !data.Query->Eof(); data.Query->Next()) {
      // Aggregate mode is on only around each per-record Value. The final Value after the walk
      // reads the total with it off.
      evaluator.SetAggregate(true);
      evaluator.Value();
      evaluator.SetAggregate(false);
    }
    benchmark::DoNotOptimize(evaluator.Value());
  }
  state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(AggregateOverAllRecords)->Unit(benchmark::kMillisecond);

void HandWrittenAggregateOverAllRecords(benchmark::State& state) {
  TBenchData& data = Data();
  TField* qty = data.Query->FieldByName("Qty");
  TField* price = data.Query->FieldByName("Price");
  for (auto _ : state) {
    double total = 0;
    for (data.Query->First(); !data.Query->Eof(); data.Query->Next()) {
      // The same sum the expression builds: amounts over 100 count, others add 0.
      double amount = qty->AsInteger() * price->AsFloat();
      total += amount > 100 ? amount : 0.0;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(HandWrittenAggregateOverAllRecords)->Unit(benchmark::kMillisecond);
}  // namespace
