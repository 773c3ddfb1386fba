/*
 * Tests for TPrinter writing PDF files. The results are checked by running the poppler
 * command-line tools pdfinfo, pdftotext and pdffonts through popen and parsing their output. The
 * fixture gives each test its own output path, named after the test, and removes the file before
 * and after the test. Paper sizes are given in tenths of a millimetre, and page sizes are expected
 * in device pixels at 96 per inch. Further tests cover misuse, unwritable files, aborting a
 * document and replacing the process-wide printer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/metafilecanvas.h"
#include "toolkit/printers/printer.h"

using namespace kv;

namespace {

std::string TempPdf(const std::string& name) {
  // The test name is part of the path, so tests never share an output file.
  return (std::filesystem::temp_directory_path() / ("kv_printer_" + name + ".pdf")).string();
}

// The standard output of a command.
std::string Shell(const std::string& command) {
  std::string output;
  // If the command cannot start, the result is an empty string, so the comparisons in the test
  // fail instead of the test crashing.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // pclose waits for the command to finish before the output is used.
  pclose(pipe);
  return output;
}

std::string PdfText(const std::string& path, int page) {
  // Giving the same page to -f and -l extracts only that page; "-" sends the text to standard
  // output, and the quotes keep a path containing spaces in one argument.
  return Shell("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path + "' -");
}

std::string PdfInfo(const std::string& path) { return Shell("pdfinfo '" + path + "'"); }

// The value pdfinfo gives for a key, such as "Pages" or "Page size".
std::string PdfInfoValue(const std::string& info, const std::string& key) {
  // Searching for the key followed by a colon keeps "Pages" from matching the "Page size:" line,
  // and the reverse.
  size_t at = info.find(key + ":");
  if (at == std::string::npos) return "";
  size_t start = info.find_first_not_of(' ', at + key.size() + 1);
  // Leading spaces are skipped and the value runs to the end of its line, e.g. "Pages:
  // 2\n" gives "2"; with no newline after it, substr takes the rest of the text.
  return info.substr(start, info.find('\n', start) - start);
}

class PrinterTest : public ::testing::Test {
protected:
  void SetUp() override {
    FPath = TempPdf(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::remove(FPath.c_str());
    // Every test in this fixture prints to its own file, not to a system printer.
    FPrinter.SetOutputFile(FPath);
  }
  void TearDown() override { std::remove(FPath.c_str()); }

  std::string FPath;
  TPrinter FPrinter;
};

}  // namespace

TEST_F(PrinterTest, WritesATwoPagePdfWithExtractableText) {
  FPrinter.SetTitle("Quarterly figures");
  FPrinter.BeginDoc();
  EXPECT_TRUE(FPrinter.Printing());
  // Page numbers count from 1 once a document has begun.
  EXPECT_EQ(FPrinter.PageNumber(), 1);
  TCanvas* canvas = FPrinter.Canvas();
  canvas->Font()->SetName("Arial");
  canvas->Font()->SetSize(14);
  canvas->Rectangle(20, 20, 400, 120);
  canvas->TextOut(40, 40, "First page total 1234");
  FPrinter.NewPage();
  EXPECT_EQ(FPrinter.PageNumber(), 2);
  // The UTF-8 bytes for é check that text outside ASCII comes through into the PDF.
  canvas->TextOut(40, 40, "Second page caf\xc3\xa9");
  FPrinter.EndDoc();
  EXPECT_FALSE(FPrinter.Printing());

  std::string info = PdfInfo(FPath);
  EXPECT_EQ(PdfInfoValue(info, "Pages"), "2") << info;
  // With no paper size set, the page is A4: 210 mm × 72 / 25.4 ≈ 595 points wide.
  EXPECT_EQ(PdfInfoValue(info, "Page size"), "595 x 842 pts (A4)") << info;
  EXPECT_EQ(PdfInfoValue(info, "Title"), "Quarterly figures") << info;
  EXPECT_NE(PdfText(FPath, 1).find("First page total 1234"), std::string::npos) << PdfText(FPath, 1);
  EXPECT_NE(PdfText(FPath, 2).find("Second page caf\xc3\xa9"), std::string::npos) << PdfText(FPath, 2);
  std::string fonts = Shell("pdffonts '" + FPath + "'");
  EXPECT_NE(fonts.find("yes"), std::string::npos) << fonts;  // embedded
}

TEST_F(PrinterTest, PageSizeIsInDevicePixels) {
  struct Case {
    int32_t PaperWidth, PaperLength;
    TPrinterOrientation Orientation;
    int32_t Width, Height;
  };
  // Paper is in tenths of a millimetre and pixels are at 96 per inch: 2100 gives 210 / 25.4 × 96 ≈
  // 793.7, so 794. Landscape swaps the two, and the tolerance of 1 allows for rounding.
  const Case cases[] = {
      {2100, 2970, TPrinterOrientation::poPortrait, 794, 1123},   // A4
      {2100, 2970, TPrinterOrientation::poLandscape, 1123, 794},
      {2159, 2794, TPrinterOrientation::poPortrait, 816, 1056},   // Letter
      {1000, 1500, TPrinterOrientation::poPortrait, 378, 567},    // a custom paper
  };
  for (const Case& c : cases) {
    FPrinter.SetPaperSize(c.PaperWidth, c.PaperLength);
    FPrinter.SetOrientation(c.Orientation);
    EXPECT_NEAR(FPrinter.PageWidth(), c.Width, 1) << c.PaperWidth;
    EXPECT_NEAR(FPrinter.PageHeight(), c.Height, 1) << c.PaperWidth;
    // The size must be the same before and during a document.
    FPrinter.BeginDoc();
    EXPECT_NEAR(FPrinter.PageWidth(), c.Width, 1) << c.PaperWidth;
    EXPECT_NEAR(FPrinter.PageHeight(), c.Height, 1) << c.PaperWidth;
    EXPECT_EQ(FPrinter.Canvas()->ClipRect(), Rect(0, 0, FPrinter.PageWidth(), FPrinter.PageHeight()));
    FPrinter.EndDoc();
  }
}

TEST_F(PrinterTest, PrintsOnTheReportsPaper) {
  FPrinter.SetPaperSize(2159, 2794);  // US Letter
  FPrinter.BeginDoc();
  FPrinter.Canvas()->TextOut(10, 10, "Letter");
  FPrinter.EndDoc();
  std::string info = PdfInfo(FPath);
  // Letter is 215.9 × 279.4 mm, that is 8.5 × 11 inches, so 612 × 792 points.
  EXPECT_EQ(PdfInfoValue(info, "Page size"), "612 x 792 pts (letter)") << info;
  // A zero paper width is refused with EPrinter.
  EXPECT_THROW(FPrinter.SetPaperSize(0, 2970), EPrinter);
}

TEST_F(PrinterTest, MetafileStretchedOverThePageKeepsItsText) {
  // A screen-sized page recorded at 96 pixels per inch, as a report page prints.
  TMetafile page;
  // 794 × 1123 is A4 at 96 pixels per inch, the same as the default page, so the stretch below
  // scales by about one.
  page.SetWidth(794);
  page.SetHeight(1123);
  {
    TMetafileCanvas canvas(&page);
    canvas.Font()->SetName("Arial");
    canvas.Font()->SetSize(10);
    canvas.Brush()->SetColor(clSilver);
    canvas.Rectangle(40, 40, 400, 120);
    // With a clear brush, the text does not paint a background over the silver rectangle.
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.TextOut(50, 50, "Invoice 42");
    canvas.TextRect(Rect(50, 80, 390, 110), 52, 82, "Customer Smith");
  }
  FPrinter.BeginDoc();
  FPrinter.Canvas()->StretchDraw(Rect(0, 0, FPrinter.PageWidth(), FPrinter.PageHeight()), &page);
  FPrinter.EndDoc();
  std::string text = PdfText(FPath, 1);
  EXPECT_NE(text.find("Invoice 42"), std::string::npos) << text;
  EXPECT_NE(text.find("Customer Smith"), std::string::npos) << text;
  // The text keeps its size in points: 10 pt text stays about 10 pt on the page.
  std::string bbox = Shell("pdftotext -bbox '" + FPath + "' - | grep Invoice");
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  // All four coordinates must be read, or the values below would be meaningless.
  ASSERT_EQ(std::sscanf(bbox.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &xMin, &yMin,
                        &xMax, &yMax),
            4)
      << bbox;
  // A 10 pt font gives a word box of about 11.5 points, since the box includes the font's ascent
  // and descent.
  EXPECT_NEAR(yMax - yMin, 11.5, 2.5) << bbox;
  // 50 pixels at 96 per inch is 50 × 72 / 96 = 37.5 points from the left edge.
  EXPECT_NEAR(xMin, 50 * 72.0 / 96, 3) << bbox;
}

TEST_F(PrinterTest, MisuseIsReported) {
  // Before BeginDoc, every document call is refused.
  EXPECT_THROW(FPrinter.NewPage(), EPrinter);
  EXPECT_THROW(FPrinter.EndDoc(), EPrinter);
  EXPECT_THROW(FPrinter.Abort(), EPrinter);
  // Drawing needs a page, so it fails with the base Exception type.
  EXPECT_THROW(FPrinter.Canvas()->TextOut(0, 0, "x"), Exception);  // no page to draw on
  FPrinter.BeginDoc();
  EXPECT_THROW(FPrinter.BeginDoc(), EPrinter);
  // The output file cannot change while a document is open.
  EXPECT_THROW(FPrinter.SetOutputFile("/tmp/other.pdf"), EPrinter);
  FPrinter.EndDoc();
}

TEST_F(PrinterTest, AnUnwritableFileIsAnErrorNamingIt) {
  // The directory does not exist, so the file can never be created.
  const std::string path = "/nonexistent-dir/report.pdf";
  FPrinter.SetOutputFile(path);
  try {
    FPrinter.BeginDoc();
    FAIL() << "printing into a missing directory started";
  } catch (const EPrinter& e) {
    EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
  }
  // A failed BeginDoc leaves the printer idle.
  EXPECT_FALSE(FPrinter.Printing());
}

TEST_F(PrinterTest, AbortRemovesThePartialFile) {
  FPrinter.BeginDoc();
  FPrinter.Canvas()->TextOut(10, 10, "never finished");
  FPrinter.Abort();
  EXPECT_TRUE(FPrinter.Aborted());
  EXPECT_FALSE(FPrinter.Printing());
  // Aborting deletes what was written so far instead of leaving a partial PDF.
  EXPECT_FALSE(std::filesystem::exists(FPath));
  FPrinter.BeginDoc();  // the printer can be used again
  FPrinter.EndDoc();
  // A document that is started again and finished resets the Aborted flag.
  EXPECT_FALSE(FPrinter.Aborted());
  EXPECT_TRUE(std::filesystem::exists(FPath));
}

TEST(Printer, OneProcessWidePrinterThatCanBeReplaced) {
  TPrinter* first = Printer();
  // Printer() returns the same object every time.
  EXPECT_EQ(Printer(), first);
  auto replacement = std::make_unique<TPrinter>();
  TPrinter* second = replacement.get();
  // SetPrinter hands back ownership of the printer it replaces.
  std::unique_ptr<TPrinter> old = SetPrinter(std::move(replacement));
  EXPECT_EQ(old.get(), first);
  EXPECT_EQ(Printer(), second);
  // The original printer is put back so that later tests find it.
  SetPrinter(std::move(old));
  EXPECT_EQ(Printer(), first);
}

TEST(Printer, AMissingSystemPrinterIsAnErrorNamingIt) {
  TPrinter printer;
  printer.SetPrinterName("no-such-printer-kv");
  try {
    printer.BeginDoc();
    // If BeginDoc wrongly succeeds, Abort ends the document before FAIL reports it.
    printer.Abort();
    FAIL() << "printing on a missing printer started";
  } catch (const EPrinter& e) {
    EXPECT_NE(e.Message().find("no-such-printer-kv"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(printer.Printing());
}
