/*
 * Drawing helpers on a TCanvas, and text measurement that needs no visible control. Frame3D,
 * FillSolid and DrawCaption set the pen or brush they need and leave those settings changed on the
 * canvas. The measuring functions share one off-screen 1×1 bitmap whose font is replaced on every
 * call.
 */
#include "toolkit/controls/paintutils.h"

#include <algorithm>

#include <memory>

#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"

namespace kv {

TRect Frame3D(TCanvas* canvas, TRect rect, TColor topLeft, TColor bottomRight, int width) {
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(TPenStyle::psSolid);
  // Each pass draws a ring one pixel wide and shrinks rect by one pixel on every side. It stops
  // early once rect is empty. For example, width 2 on {0,0,10,10} returns {2,2,8,8}, and width 0
  // returns rect unchanged.
  for (int i = 0; i < width && !rect.IsEmpty(); ++i) {
    int right = rect.Right - 1, bottom = rect.Bottom - 1;
    canvas->Pen()->SetColor(topLeft);
    canvas->MoveTo(rect.Left, bottom);
    canvas->LineTo(rect.Left, rect.Top);
    canvas->LineTo(right, rect.Top);
    canvas->Pen()->SetColor(bottomRight);
    canvas->LineTo(right, bottom);
    canvas->LineTo(rect.Left - 1, bottom);
    rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  }
  return rect;
}

void FillSolid(TCanvas* canvas, const TRect& rect, TColor color) {
  canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FillRect(rect);
}

void DrawCaption(TCanvas* canvas, const TRect& rect, const std::string& text, TAlignment alignment,
                 bool centreVertically) {
  if (text.empty() || rect.IsEmpty()) return;
  TSize size = canvas->TextExtent(text);
  int x = rect.Left;
  // Example: a rect spanning 0..100 with text 40 wide gives x = 30. Text wider than the rect gets
  // a start left of rect.Left, and TextRect clips it.
  if (alignment == TAlignment::taCenter) x = rect.Left + (rect.Width() - size.cx) / 2;
  if (alignment == TAlignment::taRightJustify) x = rect.Right - size.cx;
  int y = centreVertically ? rect.Top + (rect.Height() - size.cy) / 2 : rect.Top;
  canvas->Brush()->SetStyle(TBrushStyle::bsClear);
  canvas->TextRect(rect, x, y, text);
}

namespace {
// One small image serves every measurement.
TCanvas* MeasureCanvas(const TFont* font) {
  // Created on the first call and kept for the rest of the program. Because every call assigns its
  // own font, a returned canvas only reflects the latest caller's font.
  static TBitmap* measure = [] {
    auto* bitmap = new TBitmap();
    bitmap->SetSize(1, 1);
    return bitmap;
  }();
  measure->Canvas()->Font()->Assign(font);
  return measure->Canvas();
}
}  // namespace

TSize TextExtentOf(const TFont* font, const std::string& text) { return MeasureCanvas(font)->TextExtent(text); }

TTextMetric TextMetricsOf(const TFont* font) { return MeasureCanvas(font)->TextMetrics(); }

TSize WrappedTextExtentOf(const TFont* font, const std::string& text, int width) {
  // A width below 1 is clamped to 1. The height 1 << 20 leaves room for any number of wrapped
  // lines, and the returned rectangle's size is the size of the wrapped text.
  TRect lines = MeasureCanvas(font)->TextRect(TRect{0, 0, std::max(width, 1), 1 << 20}, text,
                                              TTextFormat{TTextFormats::tfWordBreak, TTextFormats::tfCalcRect});
  return TSize{lines.Width(), lines.Height()};
}

}  // namespace kv
