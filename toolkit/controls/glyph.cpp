/*
 * A glyph streams its image under "Data" as PNG bytes, written only when the glyph is not empty.
 */
#include "toolkit/controls/glyph.h"

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/filer.h"

namespace kv {

KV_IMPLEMENT_CLASS(TGlyph)
void TGlyph::RegisterMembers(TClassBuilder<TGlyph>&) {}

void TGlyph::DefineProperties(TFiler* filer) {
  TBitmap::DefineProperties(filer);
  filer->DefineBinaryProperty(
      "Data",
      [this](const std::vector<uint8_t>& bytes) {
        // Empty data clears the glyph to zero size instead of loading.
        if (bytes.empty())
          SetSize(0, 0);
        else
          LoadFromBytes(std::string(bytes.begin(), bytes.end()));
      },
      [this] {
        std::string png = SaveToBytes();
        return std::vector<uint8_t>(png.begin(), png.end());
      },
      !Empty());
}

}  // namespace kv
