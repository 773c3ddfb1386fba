// libFuzzer target for the whole road of a report file: the text is read into
// a report window, laid out over a small copy of the demo database and its
// first pages are painted to an image. Any input must end in a report or a
// toolkit exception, never a crash; a layout that never ends shows as a hang
// (run with -timeout), one that eats memory as an out-of-memory finding.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "examples/demodb/demodata.h"
#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportclasses.h"
#include "designer/childwin/reportfile.h"
#include "report/kvreport.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/db/session.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/metafile.h"

namespace {

// The demo database cut down to a few records per table, so that an input
// is laid out in milliseconds; it is the Demo alias for the run.
void MakeSmallDemo() {
  const auto folder = std::filesystem::temp_directory_path() / ("kv-fuzz-report-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "demo.sqlite").string();
  WriteDemoDatabase(DemoOptions{path, 1});
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fuzz-trim");
    db.setDatabaseName(QString::fromStdString(path));
    db.open();
    QSqlQuery q(db);
    for (const char* sql : {"DELETE FROM customers WHERE id > 6", "DELETE FROM orders WHERE id > 12",
                            "DELETE FROM order_items WHERE order_id > 12", "DELETE FROM employees WHERE id > 4",
                            "DELETE FROM parts WHERE id > 10", "VACUUM"})
      q.exec(sql);
    db.close();
  }
  QSqlDatabase::removeDatabase("fuzz-trim");
  kv::Session().AddAlias("Demo", "QSQLITE", {{"Database", path}});
}

void Paint(kv::TKVReport* report) {
  report->SetZoom(100);
  const int pages = std::min(report->PageCount(), 3);
  QImage image(200, 280, QImage::Format_RGB32);
  for (int i = 1; i <= pages; ++i) {
    kv::TMetafile metafile;
    if (!report->PaintPage(i, metafile)) break;
    image.fill(Qt::white);
    QPainter painter(&image);
    kv::TCanvas canvas;
    canvas.SetHandle(&painter);
    canvas.StretchDraw({0, 0, image.width(), image.height()}, &metafile);
    canvas.SetHandle(nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int qtArgc = 1;
  static QGuiApplication app(qtArgc, *argv);
  kv::RegisterReportClasses();
  MakeSmallDemo();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kv::TMDIChild* child = kv::TMDIChild::Create(nullptr);
  try {
    kv::ReadReportText(child, text);
    if (child->KVReport) Paint(child->KVReport);
  } catch (const kv::Exception&) {
  }
  child->Free();
  return 0;
}
