#pragma once
// TPrinter: print jobs, either on the system printer (through CUPS) or into a PDF
// file (vector, fonts embedded, text extractable).
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/core/exceptions.h"
#include "toolkit/core/object.h"
#include "toolkit/core/typinfo.h"

class QPagedPaintDevice;
class QPainter;

namespace kv {

class TCanvas;

KV_EXCEPTION(EPrinter, Exception)

enum class TPrinterOrientation { poPortrait, poLandscape };
KV_ENUM_DECL(TPrinterOrientation)

class TGraphic;

class TPrinter : public TObject {
  KV_CLASS(TPrinter, TObject)
public:
  TPrinter();
  ~TPrinter() override;

  // Where the next job goes: a PDF file when set, else the system printer.
  const std::string& OutputFile() const { return FOutputFile; }
  void SetOutputFile(const std::string& fileName);
  // The system printer to use; empty for the default one.
  const std::string& PrinterName() const { return FPrinterName; }
  void SetPrinterName(const std::string& name);
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& title);
  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation value);
  // Paper in tenths of a millimetre, as the portrait width and length (A4 at first).
  void SetPaperSize(int32_t width, int32_t length);
  int32_t PaperWidth() const { return FPaperWidth; }
  int32_t PaperLength() const { return FPaperLength; }
  // Device pixels per inch of the page: 96, the resolution metafiles record at,
  // so that a recorded page replays with its text at the size it was drawn.
  // Output stays vector, so this limits no detail.
  static constexpr int Resolution() { return 96; }

  // Starts a job on page 1; raises EPrinter when printing already or when the
  // output cannot be opened.
  void BeginDoc();
  void NewPage();
  // Finishes the job; raises EPrinter when the output could not be completed.
  void EndDoc();
  // Stops the job; a PDF file being written is removed.
  void Abort();

  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }
  int PageNumber() const { return FPageNumber; }
  // The page in device pixels (of the job under way, else of the next one).
  int32_t PageWidth() const;
  int32_t PageHeight() const;
  // Draws on the current page while printing.
  TCanvas* Canvas() const { return FCanvas.get(); }

private:
  void CheckPrinting(bool printing) const;
  void CheckIdle(const char* what) const;
  std::unique_ptr<QPagedPaintDevice> MakeDevice() const;
  void EndPainting();

  std::string FOutputFile;
  std::string FPrinterName;
  std::string FTitle;
  TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;
  int32_t FPaperWidth = 2100;
  int32_t FPaperLength = 2970;
  bool FPrinting = false;
  bool FAborted = false;
  int FPageNumber = 0;
  std::unique_ptr<QPagedPaintDevice> FDevice;
  std::unique_ptr<QPainter> FPainter;
  std::unique_ptr<TCanvas> FCanvas;
};

// The process-wide printer, made on first use.
TPrinter* Printer();
// Replaces the process-wide printer and returns the previous one.
std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer);

// Draws a page recorded at the printer's resolution onto the current page:
// at its own size when it is the printer page's but for rounding (a page
// 794 pixels wide on a sheet of 793.7), so that nothing is scaled and the
// PDF writer keeps plain rectangles; stretched over the page otherwise.
void DrawPage(TPrinter* printer, const TGraphic& page);

}  // namespace kv
