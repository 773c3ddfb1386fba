/*
 * Converts lengths between an internal unit of tenths of a millimetre and the chosen display unit.
 * Pixels depend on the screen's pixels per inch and the zoom, and Characters depend on the point
 * size of the font from UnitFont. SetPixels saves the current unit before switching, and the
 * "Values" property is read and written through the virtual ReadValues and WriteValues.
 */
#include "report/unititem.h"

#include <cmath>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/filer.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/screenmetrics.h"

namespace kv {

KV_ENUM_IMPL(TUnit, "MM", "Inches", "Pixels", "Characters", "Native")

KV_IMPLEMENT_CLASS(TUnitItem)
void TUnitItem::RegisterMembers(TClassBuilder<TUnitItem>&) {}

namespace {
constexpr long double kInchesPerCm = 0.3937007874015748L;  // 1 / 2.54
// A character of an s-point font counts (80 / s) / 2.54 mm wide and
// (145.3 / s) / 2.54 mm high.
constexpr long double kCharsWide = 80.0L;
constexpr long double kCharsHigh = 145.3L;
}  // namespace

// Pixels per inch are read once, at construction.
TUnitItem::TUnitItem() : FPixelsPerInch(ScreenPixelsPerInch()) {
  SetUnits(TUnit::MM);
  FSavedUnits = FUnits;
}

void TUnitItem::SetUnits(TUnit value) {
  // CharacterFactor throws when there is no font, leaving FUnits unchanged.
  if (value == TUnit::Characters) CharacterFactor(true);  // refuses the unit without a font
  FUnits = value;
}

void TUnitItem::SetPixels() {
  FSavedUnits = FUnits;
  FUnits = TUnit::Pixels;
}

void TUnitItem::SetZoom(int value) {
  // Zoom below 1 is ignored, so SaveUnit never divides by zero.
  if (value >= 1) FZoom = value;
}

long double TUnitItem::CharacterFactor(bool horizontal) const {
  const TFont* font = UnitFont();
  long double size = font ? std::fabs(static_cast<long double>(font->Size())) : 0;
  if (size == 0) throw EConvertError("The Characters unit needs a font with a point size to count in");
  // A 10-point font, horizontally: 80 / 10 × 0.3937 ≈ 3.15 mm per character, so 100 internal (10
  // mm) loads as about 3.17 characters.
  return ((horizontal ? kCharsWide : kCharsHigh) / size) * kInchesPerCm;
}

long double TUnitItem::LoadUnit(TUnit unit, bool horizontal, long double value) const {
  switch (unit) {
    // 250 internal loads as 25 mm.
    case TUnit::MM: return value * 0.1L;
    case TUnit::Inches: return value * (1.0L / 254);
    // At 96 pixels per inch and zoom 100, 254 internal (one inch) loads as 96 pixels.
    case TUnit::Pixels: return value / (254.0L / FPixelsPerInch) * FZoom * 0.01L;
    case TUnit::Characters: return value / CharacterFactor(horizontal) * 0.1L;
    // Native passes the internal value through unchanged.
    case TUnit::Native: break;
  }
  return value;
}

long double TUnitItem::SaveUnit(TUnit unit, bool horizontal, long double value) const {
  switch (unit) {
    case TUnit::MM: return value * 10;
    case TUnit::Inches: return value * 254;
    // The inverse of LoadUnit: 96 pixels at 96 pixels per inch and zoom 100 save as 254.
    case TUnit::Pixels: return value * (254.0L / FPixelsPerInch) / FZoom * 100;
    case TUnit::Characters: return value * CharacterFactor(horizontal) * 10;
    case TUnit::Native: break;
  }
  return value;
}

void TUnitItem::DefineProperties(TFiler* filer) {
  filer->DefineProperty(
      "Values", [this](TReader* reader) { ReadValues(reader); },
      [this](TWriter* writer) { WriteValues(writer); }, true);
  TPersistent::DefineProperties(filer);
}

}  // namespace kv
