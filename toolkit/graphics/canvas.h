#pragma once
// TCanvas: the drawing surface of the toolkit, over a QPainter.
//
// Coordinates are pixels; rectangles exclude their right and bottom edges; a line
// does not paint its end point. Lines and outlines are drawn without
// anti-aliasing, so a pen of width w covers whole pixels: a width-1 rectangle
// (l, t, r, b) outlines columns l and r - 1 and rows t and b - 1; wider pens are
// centred on that outline (psInsideFrame keeps them inside it).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/persistent.h"
#include "toolkit/core/set.h"
#include "toolkit/graphics/color.h"
#include "toolkit/graphics/rect.h"

class QPainter;
class QImage;
class QFont;

namespace kv {

class TFont;
class TPen;
class TBrush;
class TGraphic;

// Copy modes of CopyRect (the platform's raster operation codes).
constexpr int32_t cmBlackness = 0x00000042;
constexpr int32_t cmDstInvert = 0x00550009;
constexpr int32_t cmNotSrcCopy = 0x00330008;
constexpr int32_t cmSrcAnd = 0x008800C6;
constexpr int32_t cmSrcCopy = 0x00CC0020;
constexpr int32_t cmSrcErase = 0x00440328;
constexpr int32_t cmSrcInvert = 0x00660046;
constexpr int32_t cmSrcPaint = 0x00EE0086;
constexpr int32_t cmWhiteness = 0x00FF0062;

// Font metrics of the canvas's font, in pixels.
struct TTextMetric {
  int32_t tmHeight = 0;            // ascent + descent
  int32_t tmAscent = 0;
  int32_t tmDescent = 0;
  int32_t tmInternalLeading = 0;   // tmHeight minus the character height
  int32_t tmExternalLeading = 0;
  int32_t tmAveCharWidth = 0;
  int32_t tmMaxCharWidth = 0;
};

// How TextRect places text in its rectangle. Without a horizontal item the text
// is left-aligned, without a vertical one it starts at the top.
enum class TTextFormats : uint8_t {
  tfLeft, tfCenter, tfRight,               // horizontal alignment of each line
  tfTop, tfVerticalCenter, tfBottom,       // vertical alignment of the block of lines
  tfWordBreak,    // wrap lines wider than the rectangle at word boundaries
  tfSingleLine,   // line breaks show as spaces
  tfEndEllipsis,  // cut what does not fit and end it with an ellipsis
  tfNoClip,       // draw outside the rectangle too
  tfCalcRect      // only measure: draw nothing
};
using TTextFormat = TSet<TTextFormats>;

class TCanvas : public TPersistent {
  KV_CLASS(TCanvas, TPersistent)
public:
  TCanvas();
  ~TCanvas() override;

  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont* value);
  TPen* Pen() const { return FPen.get(); }
  void SetPen(const TPen* value);
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(const TBrush* value);
  TPoint PenPos() const;
  void SetPenPos(TPoint value);
  int32_t CopyMode() const { return FCopyMode; }
  void SetCopyMode(int32_t value) { FCopyMode = value; }

  // The painter drawn with; made on demand by canvases that own their surface.
  // Raises EInvalidGraphicOperation when there is none. The canvas sets its pen,
  // brush and font on the painter again afterwards, so that whoever draws with
  // the painter directly may change them.
  QPainter* Handle();
  // Attaches a painter owned elsewhere (nullptr detaches); the canvas applies its
  // pen, brush and font to it before drawing.
  void SetHandle(QPainter* painter);
  bool HandleAllocated() const { return FPainter != nullptr; }

  void MoveTo(int32_t x, int32_t y);
  void LineTo(int32_t x, int32_t y);
  // Joined lines through the points; the last point is not painted. PenPos stays.
  void Polyline(const std::vector<TPoint>& points);
  void Polygon(const std::vector<TPoint>& points);
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  // Corners rounded by an ellipse of x3 by y3 pixels.
  void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
  void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void Ellipse(const TRect& rect) { Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  // Fills with the brush; no outline.
  void FillRect(const TRect& rect);
  // A one-pixel frame in the brush colour.
  void FrameRect(const TRect& rect);
  // A dotted frame that inverts what it covers, so drawing it twice removes it.
  void DrawFocusRect(const TRect& rect);

  // Text with its cell's top-left at (x, y); the background is filled with the
  // brush unless the brush is clear. PenPos moves to the end of the text.
  void TextOut(int32_t x, int32_t y, const std::string& text);
  // As TextOut, clipped to rect, whose background is filled unless the brush is clear.
  void TextRect(const TRect& rect, int32_t x, int32_t y, const std::string& text);
  // Text laid out in rect by format, in lines one font height apart, clipped to
  // rect; the background is filled as above. Returns the rectangle the lines
  // take (it may reach outside rect).
  TRect TextRect(const TRect& rect, const std::string& text, TTextFormat format);
  TSize TextExtent(const std::string& text);
  int32_t TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int32_t TextHeight(const std::string& text) { return TextExtent(text).cy; }
  TTextMetric TextMetrics();

  // The graphic at its own size, top-left at (x, y).
  void Draw(int32_t x, int32_t y, const TGraphic* graphic);
  // The graphic stretched into rect (for metafiles see TMetafile on how).
  void StretchDraw(const TRect& rect, const TGraphic* graphic);
  // Copies source's pixels from sourceRect into rect (stretched) with CopyMode.
  // The source must paint on an image (a bitmap's canvas).
  void CopyRect(const TRect& rect, TCanvas* source, const TRect& sourceRect);

  // The part of the surface that drawing can reach, in canvas coordinates.
  TRect ClipRect();
  void IntersectClipRect(const TRect& rect);
  // Makes (dx, dy) the new origin: drawing at (0, 0) lands where (dx, dy) was.
  void OffsetOrigin(int32_t dx, int32_t dy);
  // Saves and restores the origin and clipping (nested).
  void SaveState();
  void RestoreState();

  // The colour at a point; -1 outside the surface or when it cannot be read
  // (only image surfaces can).
  TColor Pixels(int32_t x, int32_t y);
  void SetPixels(int32_t x, int32_t y, TColor color);

protected:
  // Canvases that own their surface begin painting here (AdoptHandle).
  virtual void CreateHandle() {}
  void AdoptHandle(std::unique_ptr<QPainter> painter);
  // Ends and frees an owned painter, or detaches a foreign one.
  void FreeHandle();
  // The image painted on, if the surface is one.
  QImage* SurfaceImage();
  // The whole surface in device pixels; ClipRect starts from it.
  virtual TRect DeviceRect();
  // Forgets what the painter holds, after something else has drawn with it.
  void InvalidateState();

private:
  // What the painter holds: the pen, the brush, the font, the font colour as pen.
  enum TStateFlag : unsigned { csPen = 1, csBrush = 2, csFont = 4, csTextPen = 8 };
  void StateChanged(TObject* sender);
  QPainter* EnsurePainter();
  void RequireShapeState();
  void RequireTextState();
  void Compose(int mode);
  void DrawLine(TPoint from, TPoint to);
  void PaintGraphic(const TGraphic* graphic, const std::function<void()>& paint);
  void PenStrips(const TRect& outer, int32_t thickness);
  void FillInterior(const TRect& rect);
  bool SolidPen() const;

  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  mutable TPoint FPenPos;
  // TextOut leaves the text's width to be measured when PenPos is next needed:
  // measuring costs as much as drawing and the position is rarely used.
  mutable std::string FPendingText;
  mutable std::unique_ptr<QFont> FPendingFont;
  int32_t FCopyMode = cmSrcCopy;
  QPainter* FPainter = nullptr;
  std::unique_ptr<QPainter> FOwnedPainter;
  unsigned FValid = 0;
  int FComposition = -1;  // the painter's composition mode; -1 unknown
};

}  // namespace kv
