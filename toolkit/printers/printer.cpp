/*
 * Runs print jobs as a state machine guarded by FPrinting. Setters refuse changes while a job is
 * under way. BeginDoc builds a Qt paint device, which is a PDF writer when an output file is set
 * and the system printer otherwise, starts a painter on it and hands the painter to the printer's
 * canvas. NewPage, EndDoc and Abort all require a job under way. Page sizes come from the paper
 * settings at the fixed 96 dpi. The process-wide printer is created lazily on first use.
 */
#include "toolkit/printers/printer.h"

#include <cstdlib>

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/graphic.h"

namespace kv {

KV_ENUM_IMPL(TPrinterOrientation, "poPortrait", "poLandscape")

KV_IMPLEMENT_CLASS(TPrinter)
void TPrinter::RegisterMembers(TClassBuilder<TPrinter>&) {}

TPrinter::TPrinter() : FCanvas(std::make_unique<TCanvas>()) {}

TPrinter::~TPrinter() {
  // Destroying a printer in the middle of a job aborts it, which closes the painter and device and
  // removes a partial PDF.
  if (FPrinting) Abort();
}

void TPrinter::CheckPrinting(bool printing) const {
  // The argument is the state the caller requires, and the message names whichever way the actual
  // state differs.
  if (FPrinting != printing)
    throw EPrinter(printing ? "Printer is not currently printing" : "Printing in progress");
}

void TPrinter::CheckIdle(const char* what) const {
  if (FPrinting) throw EPrinter(std::string("Cannot change the ") + what + " while printing");
}

void TPrinter::SetOutputFile(const std::string& fileName) {
  CheckIdle("output");
  FOutputFile = fileName;
}

void TPrinter::SetPrinterName(const std::string& name) {
  CheckIdle("printer");
  FPrinterName = name;
}

void TPrinter::SetTitle(const std::string& title) {
  CheckIdle("title");
  FTitle = title;
}

void TPrinter::SetOrientation(TPrinterOrientation value) {
  CheckIdle("orientation");
  FOrientation = value;
}

void TPrinter::SetPaperSize(int32_t width, int32_t length) {
  CheckIdle("paper size");
  // Zero or negative sizes are refused, and the previous paper is kept.
  if (width <= 0 || length <= 0) throw EPrinter("Invalid paper size " + std::to_string(width) + " x " +
                                                std::to_string(length));
  FPaperWidth = width;
  FPaperLength = length;
}

namespace {
QPageLayout MakeLayout(int32_t width, int32_t length, TPrinterOrientation orientation) {
  // A standard paper (A4, Letter) is named as such in the document.
  QSizeF millimetres(width / 10.0, length / 10.0);
  // FuzzyMatch matches the size to a standard paper if one is close enough. The size is given in
  // portrait, and the orientation is applied by the layout.
  QPageSize::PageSizeId id = QPageSize::id(millimetres, QPageSize::Millimeter, QPageSize::FuzzyMatch);
  QPageSize size = id != QPageSize::Custom ? QPageSize(id) : QPageSize(millimetres, QPageSize::Millimeter);
  return QPageLayout(size,
                     orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}
}  // namespace

std::unique_ptr<QPagedPaintDevice> TPrinter::MakeDevice() const {
  QPageLayout layout = MakeLayout(FPaperWidth, FPaperLength, FOrientation);
  if (!FOutputFile.empty()) {
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(FOutputFile));
    writer->setResolution(Resolution());
    writer->setTitle(QString::fromStdString(FTitle));
    writer->setCreator(QStringLiteral("kvreport"));
    writer->setPageLayout(layout);
    return writer;
  }
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setResolution(Resolution());
  if (!FPrinterName.empty()) printer->setPrinterName(QString::fromStdString(FPrinterName));
  // When the name is empty, Qt's choice of printer stands; an invalid printer means there is no
  // default printer or the named one is missing.
  if (!printer->isValid())
    throw EPrinter(FPrinterName.empty() ? std::string("There is no default printer")
                                        : "Printer \"" + FPrinterName + "\" is not available");
  printer->setDocName(QString::fromStdString(FTitle));
  printer->setFullPage(true);
  printer->setPageLayout(layout);
  return printer;
}

void TPrinter::BeginDoc() {
  CheckPrinting(false);
  auto device = MakeDevice();
  auto painter = std::make_unique<QPainter>();
  // If the painter cannot start, nothing is stored and FPrinting stays false, so the printer
  // remains idle.
  if (!painter->begin(device.get()))
    throw EPrinter(!FOutputFile.empty()    ? "Cannot write the PDF file \"" + FOutputFile + "\""
                   : FPrinterName.empty() ? std::string("Cannot start printing on the default printer")
                                          : "Cannot start printing on printer \"" + FPrinterName + "\"");
  FDevice = std::move(device);
  FPainter = std::move(painter);
  FCanvas->SetHandle(FPainter.get());
  // Font sizes in points keep their size on the page.
  FCanvas->Font()->SetPixelsPerInch(FDevice->logicalDpiY());
  // Each job and each page starts with the pen at the top left.
  FCanvas->SetPenPos({0, 0});
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
}

void TPrinter::NewPage() {
  CheckPrinting(true);
  if (!FDevice->newPage()) throw EPrinter("Cannot start a new page");
  FCanvas->SetPenPos({0, 0});
  ++FPageNumber;
}

void TPrinter::EndPainting() {
  // The canvas is detached before the painter is ended and freed, so it never holds a dead
  // painter.
  FCanvas->SetHandle(nullptr);
  FPrinting = false;
}

void TPrinter::EndDoc() {
  CheckPrinting(true);
  EndPainting();
  // end() runs before the device is freed. The error, if any, is raised only after cleanup, so the
  // printer is idle either way.
  bool finished = FPainter->end();
  FPainter.reset();
  FDevice.reset();  // the PDF file is complete once its writer is gone
  if (!finished) throw EPrinter("The print job could not be completed");
}

void TPrinter::Abort() {
  CheckPrinting(true);
  EndPainting();
  // Only a system printer job is cancelled here. A PDF file is removed below, after its writer has
  // been freed.
  if (auto* printer = dynamic_cast<QPrinter*>(FDevice.get())) printer->abort();
  FPainter->end();
  FPainter.reset();
  FDevice.reset();
  if (!FOutputFile.empty()) QFile::remove(QString::fromStdString(FOutputFile));
  FAborted = true;
}

int32_t TPrinter::PageWidth() const {
  // During a job the device's own size is reported. Otherwise the size is computed from the next
  // job's layout at 96 dpi; A4 portrait is 210 / 25.4 * 96 ≈ 794 pixels wide.
  if (FDevice) return FDevice->width();
  QPageLayout layout = MakeLayout(FPaperWidth, FPaperLength, FOrientation);
  return layout.fullRectPixels(Resolution()).width();
}

int32_t TPrinter::PageHeight() const {
  if (FDevice) return FDevice->height();
  QPageLayout layout = MakeLayout(FPaperWidth, FPaperLength, FOrientation);
  return layout.fullRectPixels(Resolution()).height();
}

namespace {
std::unique_ptr<TPrinter>& ThePrinter() {
  // A function-local static is created on first call, whatever the initialisation order of other
  // globals.
  static std::unique_ptr<TPrinter> printer;
  return printer;
}
}  // namespace

TPrinter* Printer() {
  auto& printer = ThePrinter();
  if (!printer) printer = std::make_unique<TPrinter>();
  return printer.get();
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer) {
  // The old printer is moved out before the new one is stored, and it is returned to the caller.
  // If nullptr is installed, Printer() later makes a fresh printer.
  std::unique_ptr<TPrinter> old = std::move(ThePrinter());
  ThePrinter() = std::move(printer);
  return old;
}

void DrawPage(TPrinter* printer, const TGraphic& page) {
  // Up to two pixels of difference on each axis is tolerated: a 794 x 1123 page on a 793 x 1122
  // device is drawn unscaled, while an 800-pixel-wide page is stretched.
  constexpr int32_t rounding = 2;
  const int32_t w = printer->PageWidth(), h = printer->PageHeight();
  if (std::abs(page.Width() - w) <= rounding && std::abs(page.Height() - h) <= rounding)
    printer->Canvas()->Draw(0, 0, &page);
  else
    printer->Canvas()->StretchDraw({0, 0, w, h}, &page);
}

}  // namespace kv
