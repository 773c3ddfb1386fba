// Opening and walking a 1,000,000-row query with TQuery, against a bare
// forward-only QSqlQuery over the same rows, and the memory the rows take in the
// record cache against the size of their data.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <filesystem>
#include <string>

#include "toolkit/core/stringlist.h"
#include "toolkit/db/dataset.h"
#include "toolkit/db/field.h"
#include "toolkit/db/query.h"
#include "toolkit/db/recordcache.h"
#include "toolkit/db/session.h"

namespace {

// One row count serves the fill loop, the row checks in every walk, and the per-row divisions.
constexpr int kRows = 1000000;
const char* const kSql = "SELECT id, name, amount, quantity, day FROM items";

// A database of kRows order-item-like rows, made once per run.
class BenchDatabase {
public:
  BenchDatabase() {
    // The process id in the file name keeps parallel runs from sharing one database file.
    Path = (std::filesystem::temp_directory_path() / ("kv_bench_db_" + std::to_string(getpid()) + ".sqlite")).string();
    {
      // The fill uses a connection of its own name. It is removed only after this block, once db
      // and q have been destroyed.
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench_fill");
      db.setDatabaseName(QString::fromStdString(Path));
      db.open();
      QSqlQuery q(db);
      // With the journal off and one transaction around all inserts, the million rows are written
      // in a single commit.
      q.exec("PRAGMA journal_mode = OFF");
      q.exec("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(20), amount NUMERIC(10,2), "
             "quantity INTEGER, day DATE)");
      db.transaction();
      q.prepare("INSERT INTO items VALUES (?, ?, ?, ?, ?)");
      for (int i = 1; i <= kRows; ++i) {
        q.bindValue(0, i);
        // Names cycle over 5000 texts. Amount is (i % 100000) / 100 with two decimals, e.g. i =
        // 123456 gives "234.56". Quantity runs 1 to 12, and the date uses month 1 to 12 and day 1
        // to 28, zero-padded.
        q.bindValue(1, QString("Part %1").arg(i % 5000));
        q.bindValue(2, QString::number((i % 100000) / 100.0, 'f', 2));
        q.bindValue(3, i % 12 + 1);
        q.bindValue(4, QString("2024-%1-%2").arg(i % 12 + 1, 2, 10, QChar('0')).arg(i % 28 + 1, 2, 10, QChar('0')));
        q.exec();
      }
      db.commit();
    }
    QSqlDatabase::removeDatabase("bench_fill");
    // TQuery benchmarks name the alias "bench" rather than the file path.
    kv::Session().AddAlias("bench", "QSQLITE", {{"Database", Path}});
  }
  // Runs at static destruction when the process exits. The session is closed before the file is
  // removed.
  ~BenchDatabase() {
    kv::Session().Close();
    std::filesystem::remove(Path);
  }
  std::string Path;
};

// A function-local static, so the database is built on the first call only. Each benchmark calls
// this before its timed loop.
BenchDatabase& Database() {
  static BenchDatabase db;
  return db;
}

void BM_TQueryOpenAndWalk(benchmark::State& state) {
  Database();
  for (auto _ : state) {
    kv::TQuery* q = kv::TQuery::Create(nullptr);
    q->SetDatabaseName("bench");
    q->SQL()->SetText(kSql);
    q->Open();
    int64_t rows = 0;
    for (; !q->Eof(); q->Next()) ++rows;
    if (rows != kRows) state.SkipWithError("wrong row count");
    q->Free();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TQueryOpenAndWalk)->Unit(benchmark::kMillisecond);

// The bare driver: next() only, and next() with every value read.
void BareWalk(benchmark::State& state, bool readValues) {
  Database();
  for (auto _ : state) {
    {
      // A fresh connection each iteration, so opening the database is timed here as it is inside
      // TQuery's Open.
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench_bare");
      db.setDatabaseName(QString::fromStdString(Database().Path));
      db.open();
      QSqlQuery q(db);
      // Forward-only, so the driver keeps no earlier rows and the bare fetch cost is measured.
      q.setForwardOnly(true);
      q.exec(kSql);
      int64_t rows = 0;
      while (q.next()) {
        ++rows;
        if (readValues)
          for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(q.value(i));
      }
      if (rows != kRows) state.SkipWithError("wrong row count");
    }
    // Removed after the inner block, once db and q no longer exist.
    QSqlDatabase::removeDatabase("bench_bare");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_QSqlQueryNext(benchmark::State& state) { BareWalk(state, false); }
void BM_QSqlQueryNextAndRead(benchmark::State& state) { BareWalk(state, true); }
BENCHMARK(BM_QSqlQueryNext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QSqlQueryNextAndRead)->Unit(benchmark::kMillisecond);

// Cache bytes per row against the row's data: 8 bytes per number or date, the
// bytes of each text.
void BM_CacheMemoryPerRow(benchmark::State& state) {
  Database();
  for (auto _ : state) {
    kv::TQuery* q = kv::TQuery::Create(nullptr);
    q->SetDatabaseName("bench");
    q->SQL()->SetText(kSql);
    q->Open();
    double dataBytes = 0;
    for (; !q->Eof(); q->Next())
      for (int i = 0; i < q->FieldCount(); ++i) {
        kv::TField* f = q->Fields(i);
        // String and BCD fields count their text length, so "Part 7" counts 6 bytes. All other
        // fields count 8.
        const bool text = f->DataType() == kv::TFieldType::ftString || f->DataType() == kv::TFieldType::ftBCD;
        dataBytes += text ? static_cast<double>(f->AsString().size()) : 8.0;
      }
    // Read after the full walk, when the cache holds all kRows rows.
    const double cacheBytes = static_cast<double>(q->RecordCache().MemoryUsed());
    state.counters["data_bytes_per_row"] = dataBytes / kRows;
    state.counters["cache_bytes_per_row"] = cacheBytes / kRows;
    // A ratio above 1 means the cache takes more bytes than the data it holds.
    state.counters["ratio"] = cacheBytes / dataBytes;
    q->Free();
  }
}
// One iteration only, because the counters report memory rather than time.
BENCHMARK(BM_CacheMemoryPerRow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
