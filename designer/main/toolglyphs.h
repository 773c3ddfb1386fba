#pragma once
// The pictures of the designer's tool buttons.
namespace kv {

class TBitmap;

enum class TToolImage { Open, Save, PrintTo, Print, Select, Band, Field, Text, Refresh, Datasets, Exit };

// The icon theme's image of the standard name where the desktop's theme has
// one, else a built-in drawing, so that no button is ever empty.
void LoadToolGlyph(TBitmap* glyph, TToolImage image);

}  // namespace kv
