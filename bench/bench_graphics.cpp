// A report prints each band instance by recording it into a metafile and
// replaying that onto the page, so the cost per band bounds printing speed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/metafilecanvas.h"
#include "toolkit/printers/printer.h"

using namespace kv;

namespace {

constexpr int kBandWidth = 700;
constexpr int kBandHeight = 40;
constexpr int kBandsPerPage = 25;

// A typical detail band: a framed rectangle and five short texts.
void PaintBand(TCanvas& canvas, int record) {
  canvas.Brush()->SetColor(clWhite);
  canvas.Rectangle(1, 1, kBandWidth - 4, kBandHeight - 4);
  canvas.Font()->SetName("Arial");
  canvas.Font()->SetSize(10);
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  const std::string texts[] = {"Order " + std::to_string(record), "Smith & Sons", "2026-12-12", "Paid",
                               std::to_string(record * 17) + ".50"};
  for (int i = 0; i < 5; ++i) canvas.TextOut(10 + i * 130, 10, texts[i]);
}

void RecordBand(TMetafile& metafile, int record) {
  TMetafileCanvas canvas(&metafile);
  PaintBand(canvas, record);
}

// The band recorded and replayed onto PDF pages, a new page every kBandsPerPage bands.
void BM_BandThroughMetafileOntoPdf(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "kv_bench_band.pdf").string();
  TPrinter printer;
  printer.SetOutputFile(path);
  printer.BeginDoc();
  TMetafile band;
  band.SetWidth(kBandWidth);
  band.SetHeight(kBandHeight);
  int count = 0;
  for (auto _ : state) {
    RecordBand(band, count);
    int slot = count % kBandsPerPage;
    if (slot == 0 && count > 0) printer.NewPage();
    // The band rectangle one pixel larger, which draws the band at its own size.
    printer.Canvas()->StretchDraw(Bounds(40, 40 + slot * kBandHeight, kBandWidth + 1, kBandHeight + 1), &band);
    ++count;
  }
  printer.EndDoc();
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BandThroughMetafileOntoPdf)->Unit(benchmark::kMicrosecond);

// For comparison, the same band drawn straight onto the PDF page.
void BM_BandDirectOntoPdf(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "kv_bench_direct.pdf").string();
  TPrinter printer;
  printer.SetOutputFile(path);
  printer.BeginDoc();
  TCanvas* canvas = printer.Canvas();
  int count = 0;
  for (auto _ : state) {
    int slot = count % kBandsPerPage;
    if (slot == 0 && count > 0) printer.NewPage();
    canvas->SaveState();
    canvas->OffsetOrigin(40, 40 + slot * kBandHeight);
    PaintBand(*canvas, count);
    canvas->RestoreState();
    ++count;
  }
  printer.EndDoc();
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BandDirectOntoPdf)->Unit(benchmark::kMicrosecond);

// Recording alone.
void BM_RecordBand(benchmark::State& state) {
  TMetafile band;
  band.SetWidth(kBandWidth);
  band.SetHeight(kBandHeight);
  int count = 0;
  for (auto _ : state) RecordBand(band, count++);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordBand)->Unit(benchmark::kMicrosecond);

}  // namespace

