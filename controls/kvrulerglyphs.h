#pragma once
// The ruler's marker glyphs: one 80 x 24 bitmap of ten 8-pixel cells. Rows
// 0-7 hold the outlines (white on black), rows 8-15 the same glyphs filled
// with silver, rows 16-23 their masks (black on the glyph, white elsewhere).
// Cell 0 is the upward marker of a horizontal ruler, cell 5 the left-pointing
// marker of a vertical one; the others are tab marks.
#include <memory>

#include "toolkit/graphics/color.h"

namespace kv {

class TBitmap;

inline constexpr int kRulerGlyphCell = 8;
inline constexpr int kRulerGlyphMaskRow = 16;

// The bitmap all rulers share, built on first use and freed at exit.
TBitmap* SharedRulerGlyphs();
// A copy of the shared bitmap with every white pixel replaced by color.
std::unique_ptr<TBitmap> RecolouredRulerGlyphs(TColor color);

}  // namespace kv
