#pragma once
// TBrush: how areas are filled.
#include "toolkit/core/typinfo.h"
#include "toolkit/graphics/color.h"
#include "toolkit/graphics/graphicsobject.h"

namespace kv {

enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
                         bsDiagCross };
KV_ENUM_DECL(TBrushStyle)

class TBrush : public TGraphicsObject {
  KV_CLASS(TBrush, TGraphicsObject)
public:
  void Assign(const TPersistent* source) override;

  TColor Color() const { return FColor; }
  // Giving a clear brush a colour makes it solid, so that the colour shows.
  void SetColor(TColor value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle value);

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = TBrushStyle::bsSolid;
};

}  // namespace kv
