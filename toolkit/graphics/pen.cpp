/*
 * Gives the pen its registered properties and its change notifications. Each setter and Assign
 * compare the new value with the stored one first, so Changed fires only when something actually
 * differs and listeners never hear of a value the pen already holds.
 */
#include "toolkit/graphics/pen.h"

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_ENUM_IMPL(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame")
KV_ENUM_IMPL(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
             "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask",
             "pmXor", "pmNotXor")

KV_IMPLEMENT_CLASS(TPen)
void TPen::RegisterMembers(TClassBuilder<TPen>& c) {
  c.Prop("Color", &TPen::Color, &TPen::SetColor).Type(ColorTypeInfo()).Default(clBlack);
  c.Prop("Mode", &TPen::Mode, &TPen::SetMode).Default(TPenMode::pmCopy);
  c.Prop("Style", &TPen::Style, &TPen::SetStyle).Default(TPenStyle::psSolid);
  c.Prop("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

void TPen::Assign(const TPersistent* source) {
  if (auto* pen = dynamic_cast<const TPen*>(source)) {
    // Assigning a pen whose four fields all match returns without notifying.
    if (pen->FColor == FColor && pen->FMode == FMode && pen->FStyle == FStyle && pen->FWidth == FWidth) return;
    FColor = pen->FColor;
    FMode = pen->FMode;
    FStyle = pen->FStyle;
    FWidth = pen->FWidth;
    Changed();
    return;
  }
  // Anything that is not a pen is left to the base class.
  inherited::Assign(source);
}

void TPen::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TPen::SetMode(TPenMode value) {
  if (value == FMode) return;
  FMode = value;
  Changed();
}

void TPen::SetStyle(TPenStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

void TPen::SetWidth(int32_t value) {
  // A negative width keeps the old width and notifies nothing; zero is stored as given.
  if (value < 0 || value == FWidth) return;
  FWidth = value;
  Changed();
}

}  // namespace kv
