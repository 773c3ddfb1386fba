// Rendering speed against bare Qt programs. The grouped orders report
// (bench/data/orders_grouped.kvr) over an SQLite table of orders is rendered
// by kvrender to a PDF file and to PNG pages, and the same rows are drawn by
// a bare program that walks the query with QtSql and paints the same bands
// (fills, edge lines and texts in the same fonts, page header and footer)
// straight onto a QPdfWriter or a QImage per page. Each run is a process of
// its own, so that its time and peak memory are its own; every iteration runs
// the baseline and kvrender one after the other and reports their ratios.
//
// Rows: 100,000 (about 2,470 pages) unless KV_BENCH_ROWS says otherwise.
// The third benchmark paints one output page of about 40 instances as the
// Live view does (each band through its metafile into an image) at zoom 100
// and 200.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportclasses.h"
#include "designer/childwin/reportfile.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/db/session.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/canvas.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kReport = KV_BENCH_DATA_DIR "/orders_grouped.kvr";

int Rows() {
  const char* rows = std::getenv("KV_BENCH_ROWS");
  return rows ? std::max(1, std::atoi(rows)) : 100000;
}

// The orders of the report: customers in runs of 50 orders, values fixed
// functions of the order id.
void WriteOrders(const std::string& path, int rows) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "orders_writer");
    db.setDatabaseName(QString::fromStdString(path));
    db.open();
    QSqlQuery q(db);
    q.exec("CREATE TABLE orders(id INTEGER PRIMARY KEY, customer TEXT, product TEXT, qty INTEGER, price REAL)");
    db.transaction();
    q.prepare("INSERT INTO orders VALUES (?, ?, ?, ?, ?)");
    char customer[32], product[32];
    for (int i = 1; i <= rows; ++i) {
      std::snprintf(customer, sizeof customer, "Customer %05d", (i - 1) / 50 + 1);
      std::snprintf(product, sizeof product, "Product %03d", (i * 7) % 97);
      q.addBindValue(i);
      q.addBindValue(QString(customer));
      q.addBindValue(QString(product));
      q.addBindValue((i * 13) % 20 + 1);
      q.addBindValue(std::round(((i * 37) % 1000) / 10.0 * 100 + 100) / 100);
      q.exec();
    }
    db.commit();
  }
  QSqlDatabase::removeDatabase("orders_writer");
}

// ---- The bare program ----

// A text cell of a band: left, width, right-aligned, bold.
struct Cell {
  int Left, Width;
  bool Right, Bold;
};

constexpr int kPageWidth = 794, kPageHeight = 1123;
constexpr int kBandLeft = 38, kBandWidth = 718, kFooterTop = 1055;
constexpr Cell kColumns[] = {{0, 189, false, false},  {189, 151, false, false}, {340, 94, true, false},
                             {434, 132, true, false}, {566, 151, true, false}};

class BarePainter {
public:
  explicit BarePainter(QPainter& painter) : P(painter) {
    Normal.setFamily("Arial");
    Normal.setPixelSize(12);
    Bold = Normal;
    Bold.setBold(true);
    Title = Bold;
    Title.setPixelSize(21);
  }

  // A band: its face, the four edges drawn over in the face colour.
  void Band(int top, int height, QColor face) {
    P.fillRect(kBandLeft, top, kBandWidth, height, face);
    P.setPen(face);
    P.drawLine(kBandLeft, top, kBandLeft, top + height - 1);
    P.drawLine(kBandLeft + kBandWidth - 2, top, kBandLeft + kBandWidth - 2, top + height - 1);
    P.drawLine(kBandLeft, top, kBandLeft + kBandWidth - 1, top);
    P.drawLine(kBandLeft, top + height - 1, kBandLeft + kBandWidth - 1, top + height - 1);
  }

  // A text on white in its cell of the band at top.
  void Text(int top, const Cell& cell, const QString& text, const QFont& font) {
    const QRect r(kBandLeft + cell.Left, top + 2, cell.Width, 19);
    P.fillRect(r, Qt::white);
    P.setFont(font);
    P.setPen(Qt::black);
    QFontMetrics metrics(font);
    const int x = cell.Right ? r.right() + 1 - metrics.horizontalAdvance(text) : r.left();
    P.drawText(x, r.top() + metrics.ascent(), text);
  }

  QPainter& P;
  QFont Normal, Bold, Title;
};

// Walks the orders page by page; newPage starts every page after the first.
template <class NewPage>
int DrawOrders(QPainter& painter, const std::string& database, NewPage newPage) {
  int pages = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "orders");
    db.setDatabaseName(QString::fromStdString(database));
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    db.open();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec("select * from orders order by id");
    BarePainter d(painter);
    const QColor white(Qt::white), grey(223, 223, 223);
    int y = 0;
    auto startPage = [&] {
      if (pages++) newPage();
      y = 38;
      if (pages == 1) {
        d.Band(y, 45, white);
        d.Text(y, {0, 718, false, true}, "Orders by customer", d.Title);
        y += 47;
      }
      d.Band(y, 26, white);
      static const char* captions[] = {"Customer", "Product", "Qty", "Price", "Amount"};
      for (int i = 0; i < 5; ++i) d.Text(y, {kColumns[i].Left, kColumns[i].Width, kColumns[i].Right, true},
                                         captions[i], d.Bold);
      y += 26;
      d.Band(kFooterTop, 26, white);
      d.Text(kFooterTop, {0, 718, true, false}, "Orders by customer", d.Normal);
    };
    auto room = [&](int height) {
      if (pages == 0 || y + height > kFooterTop) startPage();
    };
    QString customer;
    double total = 0;
    auto footer = [&] {
      room(24);
      d.Band(y, 24, white);
      d.Text(y, {340, 226, true, true}, "Group total:", d.Bold);
      d.Text(y, {566, 151, true, true}, QString::number(total, 'f', 2), d.Bold);
      y += 24;
    };
    while (q.next()) {
      const QString name = q.value(1).toString();
      if (name != customer) {
        if (!customer.isEmpty()) footer();
        customer = name;
        total = 0;
        room(24);
        d.Band(y, 24, grey);
        d.Text(y, {0, 718, false, true}, "Customer: " + name, d.Bold);
        y += 24;
      }
      const double qty = q.value(3).toDouble(), price = q.value(4).toDouble();
      total += qty * price;
      room(23);
      d.Band(y, 23, white);
      d.Text(y, kColumns[0], name, d.Normal);
      d.Text(y, kColumns[1], q.value(2).toString(), d.Normal);
      d.Text(y, kColumns[2], q.value(3).toString(), d.Normal);
      d.Text(y, kColumns[3], QString::number(price, 'f', 2), d.Normal);
      d.Text(y, kColumns[4], QString::number(qty * price, 'f', 2), d.Normal);
      y += 23;
    }
    if (!customer.isEmpty()) footer();
  }
  QSqlDatabase::removeDatabase("orders");
  return pages;
}

int BarePdf(const std::string& database, const std::string& pdf) {
  QPdfWriter writer(QString::fromStdString(pdf));
  writer.setResolution(96);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  QPainter painter(&writer);
  DrawOrders(painter, database, [&] { writer.newPage(); });
  return painter.end() ? 0 : 1;
}

int BarePng(const std::string& database, const std::string& folder) {
  fs::create_directories(folder);
  QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
  QPainter painter;
  int page = 0;
  auto begin = [&] {
    image.fill(Qt::white);
    painter.begin(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
  };
  auto save = [&] {
    painter.end();
    char name[32];
    std::snprintf(name, sizeof name, "/page-%03d.png", ++page);
    image.save(QString::fromStdString(folder + name), "PNG");
  };
  begin();
  DrawOrders(painter, database, [&] {
    save();
    begin();
  });
  save();
  return 0;
}

// ---- Runs as processes of their own ----

struct RunResult {
  double Seconds = 0;
  double PeakMB = 0;
};

RunResult Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  RunResult result;
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.PeakMB = usage.ru_maxrss / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
  return result;
}

std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

struct Data {
  Data() : Folder(fs::temp_directory_path() / ("kvbench_print_" + std::to_string(getpid()))) {
    fs::create_directories(Folder);
    Database = (Folder / "orders.sqlite").string();
    WriteOrders(Database, Rows());
  }
  ~Data() {
    std::error_code ignored;
    fs::remove_all(Folder, ignored);
  }
  fs::path Folder;
  std::string Database;
};

const Data& Orders() {
  static const Data data;
  return data;
}

void Compare(benchmark::State& state, const char* bareMode, const std::string& kvFlag, const std::string& out) {
  const Data& data = Orders();
  const std::string target = (data.Folder / out).string();
  RunResult bare, kv;
  for (auto _ : state) {
    fs::remove_all(target);
    bare = Spawn({Self(), bareMode, data.Database, target});
    fs::remove_all(target);
    kv = Spawn({KV_RENDER_PATH, kReport, kvFlag, target, "--alias", "Orders=" + data.Database, "--quiet"});
    state.SetIterationTime(kv.Seconds);
  }
  state.counters["bare_s"] = bare.Seconds;
  state.counters["kv_s"] = kv.Seconds;
  state.counters["time_ratio"] = kv.Seconds / bare.Seconds;
  state.counters["bare_MB"] = bare.PeakMB;
  state.counters["kv_MB"] = kv.PeakMB;
  state.counters["memory_ratio"] = kv.PeakMB / bare.PeakMB;
  state.counters["rows"] = Rows();
}

void BM_PdfAgainstBareWriter(benchmark::State& state) { Compare(state, "--bare-pdf", "-o", "orders.pdf"); }
BENCHMARK(BM_PdfAgainstBareWriter)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1)->Repetitions(3);

void BM_PngAgainstBareImage(benchmark::State& state) { Compare(state, "--bare-png", "--png", "png"); }
BENCHMARK(BM_PngAgainstBareImage)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1)->Repetitions(3);

// One output page as the Live view paints it, each band through its metafile.
void BM_ScreenPage(benchmark::State& state) {
  static kv::TMDIChild* child = [] {
    kv::Session().AddAlias("Orders", "QSQLITE", {{"Database", Orders().Database}});
    kv::RegisterReportClasses();
    return kv::ReadReportFile(kReport);
  }();
  kv::TKVReport* report = child->KVReport;
  report->SetZoom(static_cast<int>(state.range(0)));
  kv::TCustomReportPage* page = report->GetActiveReportPage();
  page->SetPageIndex(std::min(2, report->PageCount()));
  kv::TBitmap bitmap;
  bitmap.SetSize(page->Width(), page->Height());
  for (auto _ : state) page->PaintTo(bitmap.Canvas(), 0, 0);
  state.counters["instances"] = static_cast<double>(page->GetPageList(page->PageIndex() - 1).size());
}
BENCHMARK(BM_ScreenPage)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--bare-pdf") return BarePdf(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "--bare-png") return BarePng(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
