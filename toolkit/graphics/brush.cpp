/*
 * Holds a fill colour and style with streamed defaults of white and solid, and calls Changed only
 * when a value really changes, so that listeners such as a canvas refresh only then.
 */
#include "toolkit/graphics/brush.h"

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_ENUM_IMPL(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
             "bsCross", "bsDiagCross")

KV_IMPLEMENT_CLASS(TBrush)
void TBrush::RegisterMembers(TClassBuilder<TBrush>& c) {
  c.Prop("Color", &TBrush::Color, &TBrush::SetColor).Type(ColorTypeInfo()).Default(clWhite);
  c.Prop("Style", &TBrush::Style, &TBrush::SetStyle).Default(TBrushStyle::bsSolid);
}

void TBrush::Assign(const TPersistent* source) {
  if (auto* brush = dynamic_cast<const TBrush*>(source)) {
    // Copying equal values raises no Changed.
    if (brush->FColor == FColor && brush->FStyle == FStyle) return;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    Changed();
    return;
  }
  inherited::Assign(source);
}

void TBrush::SetColor(TColor value) {
  // The same colour still goes through when the brush is clear, so that the brush becomes solid
  // and Changed is raised.
  if (value == FColor && FStyle != TBrushStyle::bsClear) return;
  FColor = value;
  if (FStyle == TBrushStyle::bsClear) FStyle = TBrushStyle::bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

}  // namespace kv
