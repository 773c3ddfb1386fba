#include "tools/render/pdfsink.h"

#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/printers/printer.h"

namespace kv {

TPdfSink::TPdfSink(const std::string& path, int paperWidth, int paperLength, const std::string& title)
    : FFile(path), FPrinter(std::make_unique<TPrinter>()) {
  FPrinter->SetOutputFile(FFile.TempPath());
  FPrinter->SetTitle(title);
  // The printer takes the paper upright and an orientation, so that a
  // standard size keeps its name in landscape too.
  const bool landscape = paperWidth > paperLength;
  FPrinter->SetOrientation(landscape ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait);
  FPrinter->SetPaperSize(landscape ? paperLength : paperWidth, landscape ? paperWidth : paperLength);
}

// An unfinished job is aborted by the printer, which removes its file.
TPdfSink::~TPdfSink() = default;

void TPdfSink::AddPage(const TMetafile& page) {
  if (FPrinter->Printing()) FPrinter->NewPage();
  else FPrinter->BeginDoc();
  FPrinter->Canvas()->StretchDraw({0, 0, FPrinter->PageWidth(), FPrinter->PageHeight()}, &page);
}

void TPdfSink::Finish() {
  if (!FPrinter->Printing()) FPrinter->BeginDoc();  // no page in range: still a valid file
  FPrinter->EndDoc();
  FFile.Commit();
}

}  // namespace kv
