#pragma once
// TPen: how lines and outlines are drawn.
#include <cstdint>

#include "toolkit/core/typinfo.h"
#include "toolkit/graphics/color.h"
#include "toolkit/graphics/graphicsobject.h"

namespace kv {

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
KV_ENUM_DECL(TPenStyle)

// How the pen's colour combines with what is already there (the raster operation).
enum class TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
                      pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor };
KV_ENUM_DECL(TPenMode)

class TPen : public TGraphicsObject {
  KV_CLASS(TPen, TGraphicsObject)
public:
  void Assign(const TPersistent* source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle value);
  // Pixels; 0 draws as 1, negative values are ignored.
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t value);

private:
  TColor FColor = clBlack;
  TPenMode FMode = TPenMode::pmCopy;
  TPenStyle FStyle = TPenStyle::psSolid;
  int32_t FWidth = 1;
};

}  // namespace kv
