#include "controls/kvrulerglyphs.h"

#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/canvas.h"

namespace kv {

namespace {

// The filled glyphs of cells 0-4: W the white outline, S the silver fill.
// Cells 5-9 are these transposed (for a vertical ruler).
constexpr const char* kGlyphs[8] = {
    // up marker  left tab    centre tab  right tab   decimal tab
    "...W....""..WW....""...WW...""....WW..""...WW...",
    "..WSW...""..WS....""...WS...""....SW..""...WS...",
    "..WSW...""..WS....""...WS...""....SW..""...WS.WW",
    ".WSSSW..""..WS....""...WS...""....SW..""...WS.WW",
    ".WSSSW..""..WSWWWW""WWWWSWWW""WWWWSW..""WWWWSWWW",
    "WSSSSSW.""..WSSSSW""WSSSSSSW""WSSSSW..""WSSSSSSW",
    "WWWWWWW.""..WWWWWW""WWWWWWWW""WWWWWW..""WWWWWWWW",
    "........""........""........""........""........",
};
constexpr int kDrawnCells = 5;

// The filled glyph's code at (x, y) of a cell.
char GlyphAt(int cell, int x, int y) {
  if (cell >= kDrawnCells) return GlyphAt(cell - kDrawnCells, y, x);
  return kGlyphs[y][cell * kRulerGlyphCell + x];
}

std::unique_ptr<TBitmap> BuildGlyphs() {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(10 * kRulerGlyphCell, 3 * kRulerGlyphCell);
  TCanvas* canvas = bitmap->Canvas();
  for (int cell = 0; cell < 10; ++cell)
    for (int y = 0; y < kRulerGlyphCell; ++y)
      for (int x = 0; x < kRulerGlyphCell; ++x) {
        char code = GlyphAt(cell, x, y);
        int px = cell * kRulerGlyphCell + x;
        canvas->SetPixels(px, y, code == 'W' ? clWhite : clBlack);
        canvas->SetPixels(px, y + kRulerGlyphCell, code == 'W' ? clWhite : code == 'S' ? clSilver : clBlack);
        canvas->SetPixels(px, y + kRulerGlyphMaskRow, code == '.' ? clWhite : clBlack);
      }
  return bitmap;
}

}  // namespace

TBitmap* SharedRulerGlyphs() {
  static std::unique_ptr<TBitmap> glyphs = BuildGlyphs();
  return glyphs.get();
}

std::unique_ptr<TBitmap> RecolouredRulerGlyphs(TColor color) {
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(SharedRulerGlyphs());
  TCanvas* canvas = copy->Canvas();
  for (int y = 0; y < copy->Height(); ++y)
    for (int x = 0; x < copy->Width(); ++x)
      if (canvas->Pixels(x, y) == clWhite) canvas->SetPixels(x, y, color);
  return copy;
}

}  // namespace kv
