#pragma once
// Drawing helpers shared by the standard controls.
#include <string>

#include "toolkit/controls/controltypes.h"
#include "toolkit/controls/geometry.h"
#include "toolkit/graphics/color.h"

namespace kv {

class TCanvas;
class TFont;
struct TTextMetric;

// Draws a frame of the given width, top-left edges in one colour and
// bottom-right edges in the other; returns the rectangle inside it.
TRect Frame3D(TCanvas* canvas, TRect rect, TColor topLeft, TColor bottomRight, int width);

// Fills rect with a solid colour.
void FillSolid(TCanvas* canvas, const TRect& rect, TColor color);

// Writes one line of text inside rect, aligned horizontally and centred
// vertically (or at the top), clipped to rect, without filling behind it.
void DrawCaption(TCanvas* canvas, const TRect& rect, const std::string& text, TAlignment alignment,
                 bool centreVertically = true);

// The size a line of text takes in a font.
TSize TextExtentOf(const TFont* font, const std::string& text);
// The metrics of a font, measured off screen.
TTextMetric TextMetricsOf(const TFont* font);
// The size of text wrapped at word boundaries into lines of at most width pixels.
TSize WrappedTextExtentOf(const TFont* font, const std::string& text, int width);

}  // namespace kv
