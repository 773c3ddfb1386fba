#include "tools/render/pdfsink.h"

#include <fstream>
#include <string_view>

#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/printers/printer.h"
#include "toolkit/stream/streamfile.h"

namespace kv {

namespace {
bool EndsWithEofMarker(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (!in || size < 16) return false;
  in.seekg(size - 16);
  char tail[16];
  in.read(tail, sizeof tail);
  return in && std::string_view(tail, sizeof tail).find("%%EOF") != std::string_view::npos;
}
}  // namespace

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
  try {
    if (FPrinter->Printing()) FPrinter->NewPage();
    else FPrinter->BeginDoc();
  } catch (const EPrinter& e) {  // the writer fails a page when its file cannot grow
    throw EFCreateError("Cannot write file " + FFile.Target() + ": " + e.Message());
  }
  DrawPage(FPrinter.get(), page);
}

void TPdfSink::Finish() {
  if (!FPrinter->Printing()) FPrinter->BeginDoc();  // no page in range: still a valid file
  FPrinter->EndDoc();
  // The PDF writer does not tell of failed writes; a file that lacks its end
  // marker was cut short, by a full disk or a size limit.
  if (!EndsWithEofMarker(FFile.TempPath()))
    throw EFCreateError("Cannot write file " + FFile.Target() + ": the file is incomplete (is the disk full?)");
  FFile.Commit();
}

}  // namespace kv
