#pragma once
// TGlyph: a button's picture, streamed with its image as "Data" (PNG bytes),
// so that a glyph set in the designer is written with the form and read back.
#include "toolkit/graphics/bitmap.h"

namespace kv {

class TGlyph : public TBitmap {
  KV_CLASS(TGlyph, TBitmap)
public:
  TGlyph() = default;
  void DefineProperties(TFiler* filer) override;
};

}  // namespace kv
