/*
 * Draws shapes, text and images through a QPainter while keeping the font, pen and brush as
 * separate objects whose changes reach StateChanged and clear bits of FValid. Each drawing method
 * first calls RequireShapeState or RequireTextState, which push only the stale parts to the
 * painter and set the composition mode through Compose, whose last value is cached in
 * FComposition. The painter comes lazily from CreateHandle, or is given by SetHandle (not owned)
 * or AdoptHandle (owned); FreeHandle drops it and forgets the cached state. Straight solid lines
 * and solid-pen rectangles are filled with fillRect so that they cover whole pixels; other
 * outlines are stroked through pixel centres.
 */
#include "toolkit/graphics/canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/graphic.h"
#include "toolkit/graphics/graphicerrors.h"
#include "toolkit/graphics/pen.h"
#include "toolkit/graphics/qtconvert.h"
#include "toolkit/graphics/textlayout.h"

namespace kv {

namespace {

// Turns a pen mode into a Qt raster operation; pmCopy blends with SourceOver.
QPainter::CompositionMode PenComposition(TPenMode mode) {
  switch (mode) {
    case TPenMode::pmBlack: return QPainter::RasterOp_ClearDestination;
    case TPenMode::pmWhite: return QPainter::RasterOp_SetDestination;
    case TPenMode::pmNop: return QPainter::CompositionMode_Destination;
    case TPenMode::pmNot: return QPainter::RasterOp_NotDestination;
    case TPenMode::pmCopy: return QPainter::CompositionMode_SourceOver;
    case TPenMode::pmNotCopy: return QPainter::RasterOp_NotSource;
    case TPenMode::pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case TPenMode::pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case TPenMode::pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case TPenMode::pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case TPenMode::pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case TPenMode::pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case TPenMode::pmMask: return QPainter::RasterOp_SourceAndDestination;
    case TPenMode::pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case TPenMode::pmXor: return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
  }
  return QPainter::CompositionMode_SourceOver;
}

Qt::BrushStyle QtBrushStyle(TBrushStyle style) {
  switch (style) {
    case TBrushStyle::bsSolid: return Qt::SolidPattern;
    case TBrushStyle::bsClear: return Qt::NoBrush;
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

Qt::PenStyle QtPenStyle(TPenStyle style) {
  switch (style) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// Pairs the CopyRect modes that read a source with their Qt composition; the three fill-only modes
// are handled before this table is searched.
struct TCopyOp {
  int32_t Mode;
  QPainter::CompositionMode Composition;
};

constexpr TCopyOp kCopyOps[] = {
    {cmSrcCopy, QPainter::CompositionMode_Source},
    {cmSrcAnd, QPainter::RasterOp_SourceAndDestination},
    {cmSrcPaint, QPainter::RasterOp_SourceOrDestination},
    {cmSrcInvert, QPainter::RasterOp_SourceXorDestination},
    {cmNotSrcCopy, QPainter::RasterOp_NotSource},
    {cmSrcErase, QPainter::RasterOp_SourceAndNotDestination},
};

// The centre of pixel (x, y); with antialiasing off, a one-pixel stroke through centres lands on
// whole pixels.
QPointF Centre(int32_t x, int32_t y) { return QPointF(x + 0.5, y + 0.5); }

}  // namespace

KV_IMPLEMENT_CLASS(TCanvas)
void TCanvas::RegisterMembers(TClassBuilder<TCanvas>&) {}

TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
  // Every change of font, pen or brush arrives at StateChanged, which marks that part stale for
  // the painter.
  FFont->OnChange = TNotifyEvent(this, &TCanvas::StateChanged);
  FPen->OnChange = TNotifyEvent(this, &TCanvas::StateChanged);
  FBrush->OnChange = TNotifyEvent(this, &TCanvas::StateChanged);
}

TCanvas::~TCanvas() { FreeHandle(); }

void TCanvas::SetFont(const TFont* value) { FFont->Assign(value); }
void TCanvas::SetPen(const TPen* value) { FPen->Assign(value); }
void TCanvas::SetBrush(const TBrush* value) { FBrush->Assign(value); }

void TCanvas::StateChanged(TObject* sender) {
  // The text pen's colour is the font's colour, so a font change makes the text pen stale too.
  if (sender == FFont.get()) FValid &= ~(csFont | csTextPen);
  if (sender == FPen.get()) FValid &= ~csPen;
  if (sender == FBrush.get()) FValid &= ~csBrush;
}

// CreateHandle may leave no painter, as for a null bitmap image; drawing then raises instead of
// using a null painter.
QPainter* TCanvas::EnsurePainter() {
  if (!FPainter) CreateHandle();
  if (!FPainter) throw EInvalidGraphicOperation("Canvas does not allow drawing");
  return FPainter;
}

QPainter* TCanvas::Handle() {
  // The caller may change the painter's pen, brush or mode, so nothing cached is trusted
  // afterwards.
  EnsurePainter();
  InvalidateState();
  return FPainter;
}

void TCanvas::SetHandle(QPainter* painter) {
  // A painter given here is not owned and is not ended by FreeHandle.
  if (painter == FPainter) return;
  FreeHandle();
  FPainter = painter;
  if (FPainter) FPainter->setRenderHint(QPainter::Antialiasing, false);
}

void TCanvas::AdoptHandle(std::unique_ptr<QPainter> painter) {
  FreeHandle();
  FOwnedPainter = std::move(painter);
  FPainter = FOwnedPainter.get();
  if (FPainter) FPainter->setRenderHint(QPainter::Antialiasing, false);
}

void TCanvas::FreeHandle() {
  // Only an owned painter is ended; FComposition -1 matches no mode, so the next Compose sets it
  // for certain.
  if (FOwnedPainter && FOwnedPainter->isActive()) FOwnedPainter->end();
  FOwnedPainter.reset();
  FPainter = nullptr;
  FValid = 0;
  FComposition = -1;
}

QImage* TCanvas::SurfaceImage() {
  QPaintDevice* device = EnsurePainter()->device();
  // Only painters on a QImage have pixels to read; others return null, and CopyRect and Pixels
  // then refuse.
  if (device && device->devType() == QInternal::Image) return static_cast<QImage*>(device);
  return nullptr;
}

void TCanvas::Compose(int mode) {
  // Skips the Qt call when the mode is already set.
  if (mode == FComposition) return;
  FPainter->setCompositionMode(static_cast<QPainter::CompositionMode>(mode));
  FComposition = mode;
}

void TCanvas::RequireShapeState() {
  EnsurePainter();
  if (!(FValid & csPen)) {
    // The width is at least 1; flat caps and miter joins keep stroked ends from reaching past the
    // pixels they name.
    QPen pen(ToQColor(FPen->Color()), std::max(1, FPen->Width()), QtPenStyle(FPen->Style()), Qt::FlatCap,
             Qt::MiterJoin);
    FPainter->setPen(pen);
    // Shapes and text share the painter's one pen, so setting one marks the other stale.
    FValid = (FValid | csPen) & ~csTextPen;
  }
  if (!(FValid & csBrush)) {
    FPainter->setBrush(QBrush(ToQColor(FBrush->Color()), QtBrushStyle(FBrush->Style())));
    FValid |= csBrush;
  }
  Compose(PenComposition(FPen->Mode()));
}

void TCanvas::RequireTextState() {
  EnsurePainter();
  if (!(FValid & csFont)) {
    FPainter->setFont(FFont->Handle());
    FValid |= csFont;
  }
  if (!(FValid & csTextPen)) {
    FPainter->setPen(QPen(ToQColor(FFont->Color())));
    FValid = (FValid | csTextPen) & ~csPen;
  }
  // Text is blended normally whatever the pen mode is.
  Compose(QPainter::CompositionMode_SourceOver);
}

void TCanvas::InvalidateState() {
  FValid = 0;
  FComposition = -1;
}

bool TCanvas::SolidPen() const {
  // An inside-frame pen draws like a solid one; only its placement differs, in Rectangle.
  return FPen->Style() == TPenStyle::psSolid || FPen->Style() == TPenStyle::psInsideFrame;
}

void TCanvas::FillInterior(const TRect& rect) {
  // Uses the brush already on the painter, so RequireShapeState must come first.
  if (FBrush->Style() == TBrushStyle::bsClear || rect.IsEmpty()) return;
  FPainter->fillRect(ToQRect(rect), FPainter->brush());
}

// A frame of the given thickness just inside outer, in the pen colour; the
// pieces do not overlap, so inverting modes touch each pixel once.
void TCanvas::PenStrips(const TRect& outer, int32_t t) {
  QColor color = FPainter->pen().color();
  // A frame too thin to have a hole is one fill. For a 10×10 outer with t = 2 the top strip is
  // rows 0–1, the bottom strip rows 8–9, and the left and right strips columns 0–1 and 8–9 over
  // rows 2–7.
  if (outer.Width() <= 2 * t || outer.Height() <= 2 * t) {
    FPainter->fillRect(ToQRect(outer), color);
    return;
  }
  FPainter->fillRect(ToQRect(Rect(outer.Left, outer.Top, outer.Right, outer.Top + t)), color);
  FPainter->fillRect(ToQRect(Rect(outer.Left, outer.Bottom - t, outer.Right, outer.Bottom)), color);
  FPainter->fillRect(ToQRect(Rect(outer.Left, outer.Top + t, outer.Left + t, outer.Bottom - t)), color);
  FPainter->fillRect(ToQRect(Rect(outer.Right - t, outer.Top + t, outer.Right, outer.Bottom - t)), color);
}

TPoint TCanvas::PenPos() const {
  // TextOut with a clear brush defers measuring; the advance is added once here and the text
  // dropped, so later calls do not add it again.
  if (!FPendingText.empty()) {
    FPenPos.X += QFontMetrics(*FPendingFont).horizontalAdvance(QString::fromStdString(FPendingText));
    FPendingText.clear();
  }
  return FPenPos;
}

void TCanvas::SetPenPos(TPoint value) {
  // Moving the pen forgets any text not yet measured.
  FPendingText.clear();
  FPenPos = value;
}

void TCanvas::MoveTo(int32_t x, int32_t y) { SetPenPos({x, y}); }

void TCanvas::LineTo(int32_t x, int32_t y) {
  // PenPos first adds the width of text written since the last move.
  DrawLine(PenPos(), {x, y});
  FPenPos = {x, y};
}

void TCanvas::DrawLine(TPoint from, TPoint to) {
  RequireShapeState();
  // A clear pen or a zero-length line draws nothing, though the painter state has still been
  // refreshed.
  if (FPen->Style() == TPenStyle::psClear || from == to) return;
  int32_t w = std::max(1, FPen->Width());
  // The width is split about the line: w = 3 gives lo 1 and hi 1, rows y−1 to y+1; w = 4 gives lo
  // 1 and hi 2, rows y−1 to y+2.
  int32_t lo = (w - 1) / 2, hi = w / 2;
  if (SolidPen() && (from.Y == to.Y || from.X == to.X)) {
    // Straight lines cover whole pixels from the start up to, not including, the end.
    QColor color = FPainter->pen().color();
    if (from.Y == to.Y) {
      // From x 2 to 5 fills x 2–4; from 5 to 2 fills x 3–5, so the start pixel is always included
      // and the end pixel never.
      int32_t x1 = to.X > from.X ? from.X : to.X + 1;
      int32_t x2 = to.X > from.X ? to.X : from.X + 1;
      FPainter->fillRect(ToQRect(Rect(x1, from.Y - lo, x2, from.Y + hi + 1)), color);
    } else {
      int32_t y1 = to.Y > from.Y ? from.Y : to.Y + 1;
      int32_t y2 = to.Y > from.Y ? to.Y : from.Y + 1;
      FPainter->fillRect(ToQRect(Rect(from.X - lo, y1, from.X + hi + 1, y2)), color);
    }
    return;
  }
  // A slanted or styled line runs from half a pixel before the start pixel's
  // centre to half a pixel before the end pixel's, so that the start pixel is
  // painted and the end pixel is not.
  QPointF a = Centre(from.X, from.Y), b = Centre(to.X, to.Y);
  QPointF d = b - a;
  // from differs from to, so the length is not zero. For a dashed line from (0,0) to (4,0), a =
  // (0.5,0.5), b = (4.5,0.5), back = (0.5,0), and the stroke runs from (0,0.5) to (4,0.5).
  QPointF back = d * (0.5 / std::sqrt(d.x() * d.x() + d.y() * d.y()));
  FPainter->drawLine(a - back, b - back);
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  // Each segment leaves its end pixel to the next segment, which starts there; the last point's
  // pixel is not painted.
  for (size_t i = 1; i < points.size(); ++i) DrawLine(points[i - 1], points[i]);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  RequireShapeState();
  QPolygonF polygon;
  // Vertices go through pixel centres, and the painter's pen and brush outline and fill it.
  for (const TPoint& p : points) polygon << Centre(p.X, p.Y);
  FPainter->drawPolygon(polygon);
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  RequireShapeState();
  // The corners may come in any order.
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  TRect rect = Rect(x1, y1, x2, y2);
  // With no outline, the brush fills the whole rectangle.
  if (FPen->Style() == TPenStyle::psClear) {
    FillInterior(rect);
    return;
  }
  if (!SolidPen()) {
    // A styled outline is stroked from the centre of (x1,y1) to the centre of (x2−1,y2−1), and the
    // brush fills only inside it.
    FillInterior(InflateRect(rect, -1, -1));
    FPainter->save();
    FPainter->setBrush(Qt::NoBrush);
    FPainter->drawRect(QRectF(Centre(x1, y1), QSizeF(x2 - x1 - 1, y2 - y1 - 1)));
    FPainter->restore();
    return;
  }
  int32_t w = std::max(1, FPen->Width());
  int32_t lo = (w - 1) / 2, hi = w / 2;
  // An inside-frame pen stays within the rectangle; a solid pen grows it by lo and hi. For w = 3
  // and (0,0,10,10) the outer is (−1,−1,11,11), the interior (2,2,8,8) and the strips 3 thick; for
  // w = 1 the outer is the rectangle itself.
  TRect outer = FPen->Style() == TPenStyle::psInsideFrame ? rect : Rect(x1 - lo, y1 - lo, x2 + hi, y2 + hi);
  FillInterior(InflateRect(outer, -w, -w));
  PenStrips(outer, w);
}

void TCanvas::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  RequireShapeState();
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // The corner radii are half of x3 and y3.
  FPainter->drawRoundedRect(QRectF(Centre(x1, y1), QSizeF(x2 - x1 - 1, y2 - y1 - 1)), x3 / 2.0, y3 / 2.0);
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  RequireShapeState();
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  FPainter->drawEllipse(QRectF(Centre(x1, y1), QSizeF(x2 - x1 - 1, y2 - y1 - 1)));
}

void TCanvas::FillRect(const TRect& rect) {
  RequireShapeState();
  // The fill blends normally whatever the pen mode is, and no outline is drawn.
  Compose(QPainter::CompositionMode_SourceOver);
  FillInterior(rect);
}

void TCanvas::FrameRect(const TRect& rect) {
  RequireShapeState();
  if (rect.IsEmpty()) return;
  Compose(QPainter::CompositionMode_SourceOver);
  // The frame is one pixel wide in the brush colour; a height of 1 draws only the top row, a
  // height of 2 only the top and bottom rows, and a width of 1 skips the right column.
  QColor color = ToQColor(FBrush->Color());
  TRect r = rect;
  FPainter->fillRect(ToQRect(Rect(r.Left, r.Top, r.Right, r.Top + 1)), color);
  if (r.Height() > 1) FPainter->fillRect(ToQRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom)), color);
  if (r.Height() > 2) {
    FPainter->fillRect(ToQRect(Rect(r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1)), color);
    if (r.Width() > 1) FPainter->fillRect(ToQRect(Rect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1)), color);
  }
}

void TCanvas::DrawFocusRect(const TRect& rect) {
  RequireShapeState();
  if (rect.IsEmpty()) return;
  // XOR with white, so drawing the same rectangle twice gives back the pixels.
  Compose(QPainter::RasterOp_SourceXorDestination);
  const QColor white(255, 255, 255);
  // Every other pixel of the frame, counted from the top-left corner.
  auto dot = [&](int32_t x, int32_t y) {
    if (((x - rect.Left) + (y - rect.Top)) % 2 == 0) FPainter->fillRect(QRect(x, y, 1, 1), white);
  };
  // The top-left corner has parity 0 and is dotted; the top and bottom rows take the full width,
  // and the columns take only the rows between them.
  for (int32_t x = rect.Left; x < rect.Right; ++x) {
    dot(x, rect.Top);
    if (rect.Height() > 1) dot(x, rect.Bottom - 1);
  }
  for (int32_t y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
    dot(rect.Left, y);
    if (rect.Width() > 1) dot(rect.Right - 1, y);
  }
}

// The text's top is at y, so the baseline is drawn at y + ascent.
void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  RequireTextState();
  QString qtext = QString::fromStdString(text);
  const QFont& font = FFont->Handle();
  const QFontMetrics& metrics = FFont->Metrics();
  SetPenPos({x, y});
  // An opaque background needs the width now, so the pen advances at once.
  if (FBrush->Style() != TBrushStyle::bsClear) {
    int32_t width = FFont->TextWidth(text);
    FPainter->fillRect(QRect(x, y, width, metrics.height()), ToQColor(FBrush->Color()));
    FPenPos.X += width;
  } else if (!text.empty()) {
    // The font is copied because FFont may change before PenPos measures the text.
    if (!FPendingFont) FPendingFont = std::make_unique<QFont>();
    *FPendingFont = font;
    FPendingText = text;
  }
  FPainter->drawText(QPoint(x, y + metrics.ascent()), qtext);
}

void TCanvas::TextRect(const TRect& rect, int32_t x, int32_t y, const std::string& text) {
  RequireTextState();
  QString qtext = QString::fromStdString(text);
  const QFontMetrics& metrics = FFont->Metrics();
  FPainter->save();
  // Both the fill and the text are cut to rect, and the clip ends at restore.
  FPainter->setClipRect(ToQRect(rect), Qt::IntersectClip);
  if (FBrush->Style() != TBrushStyle::bsClear) FPainter->fillRect(ToQRect(rect), ToQColor(FBrush->Color()));
  FPainter->drawText(QPoint(x, y + metrics.ascent()), qtext);
  FPainter->restore();  // the pen, font and mode saved above come back with it
}

TRect TCanvas::TextRect(const TRect& rect, const std::string& text, TTextFormat format) {
  const QFont& font = FFont->Handle();
  QFontMetrics metrics(font);
  const int32_t lineHeight = metrics.height();
  // The number of lines is the height divided by the line height, at least 1; a 50-pixel box with
  // 16-pixel lines takes 3.
  const int32_t maxLines = std::max(1, rect.Height() / std::max(1, lineHeight));
  std::vector<QString> lines;
  if (!text.empty()) lines = BreakTextLines(font, QString::fromStdString(text), rect.Width(), maxLines, format);

  const int32_t blockHeight = static_cast<int32_t>(lines.size()) * lineHeight;
  int32_t top = rect.Top;
  // Three 16-pixel lines in a 50-pixel box centred vertically start 1 pixel below the top.
  if (format.Contains(TTextFormats::tfVerticalCenter)) top = rect.Top + (rect.Height() - blockHeight) / 2;
  else if (format.Contains(TTextFormats::tfBottom)) top = rect.Bottom - blockHeight;
  std::vector<int32_t> lefts;
  TRect used = Rect(rect.Left, top, rect.Left, top + blockHeight);
  for (size_t i = 0; i < lines.size(); ++i) {
    int32_t width = metrics.horizontalAdvance(lines[i]);
    int32_t left = rect.Left;
    if (format.Contains(TTextFormats::tfCenter)) left = rect.Left + (rect.Width() - width) / 2;
    else if (format.Contains(TTextFormats::tfRight)) left = rect.Right - width;
    // used spans the widest line's extent; with no text it has zero width at rect.Left and zero
    // height.
    if (i == 0 || left < used.Left) used.Left = left;
    if (i == 0 || left + width > used.Right) used.Right = left + width;
    lefts.push_back(left);
  }
  // Measuring only needs the font, so no painter is required and nothing is drawn.
  if (format.Contains(TTextFormats::tfCalcRect)) return used;

  RequireTextState();
  FPainter->save();
  // tfNoClip lets lines spill past rect.
  if (!format.Contains(TTextFormats::tfNoClip)) FPainter->setClipRect(ToQRect(rect), Qt::IntersectClip);
  if (FBrush->Style() != TBrushStyle::bsClear && !rect.IsEmpty())
    FPainter->fillRect(ToQRect(rect), ToQColor(FBrush->Color()));
  for (size_t i = 0; i < lines.size(); ++i)
    FPainter->drawText(QPoint(lefts[i], top + static_cast<int32_t>(i) * lineHeight + metrics.ascent()), lines[i]);
  FPainter->restore();
  return used;
}

TSize TCanvas::TextExtent(const std::string& text) { return {FFont->TextWidth(text), FFont->Metrics().height()}; }

TTextMetric TCanvas::TextMetrics() {
  const QFont& font = FFont->Handle();
  QFontMetrics metrics(font);
  TTextMetric tm;
  tm.tmHeight = metrics.height();
  tm.tmAscent = metrics.ascent();
  tm.tmDescent = metrics.descent();
  // The internal leading is the height minus the font's pixel size, not below zero.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
  tm.tmExternalLeading = std::max(0, metrics.leading());
  tm.tmAveCharWidth = metrics.averageCharWidth();
  tm.tmMaxCharWidth = metrics.maxWidth();
  return tm;
}

void TCanvas::Draw(int32_t x, int32_t y, const TGraphic* graphic) {
  PaintGraphic(graphic, [&] { graphic->DrawAt(this, x, y); });
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
  PaintGraphic(graphic, [&] { graphic->Draw(this, rect); });
}

// Graphics draw with the painter directly; the canvas's own state is set again afterwards.
void TCanvas::PaintGraphic(const TGraphic* graphic, const std::function<void()>& paint) {
  // A missing or empty graphic draws nothing.
  if (!graphic || graphic->Empty()) return;
  EnsurePainter();
  FPainter->save();
  FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  paint();
  FPainter->restore();
  // The graphic may have changed the painter's pen, brush or mode, so the cache is dropped after
  // the restore.
  InvalidateState();
}

void TCanvas::CopyRect(const TRect& rect, TCanvas* source, const TRect& sourceRect) {
  EnsurePainter();
  // These three modes only fill the target and need no source; cmDstInvert inverts the target.
  if (FCopyMode == cmBlackness || FCopyMode == cmWhiteness || FCopyMode == cmDstInvert) {
    Compose(FCopyMode == cmDstInvert ? QPainter::RasterOp_NotDestination : QPainter::CompositionMode_Source);
    FPainter->fillRect(ToQRect(rect), FCopyMode == cmWhiteness ? Qt::white : Qt::black);
    return;
  }
  const TCopyOp* op = nullptr;
  // The table is searched by mode; a mode in neither list is refused.
  for (const TCopyOp& candidate : kCopyOps)
    if (candidate.Mode == FCopyMode) op = &candidate;
  if (!op) throw EInvalidGraphicOperation("Copy mode " + std::to_string(FCopyMode) + " is not supported");
  if (!source) throw EInvalidGraphicOperation("CopyRect needs a source canvas");
  QImage* image = source->SurfaceImage();
  if (!image) throw EInvalidGraphicOperation("CopyRect needs a source canvas that paints on an image");
  // A copy of the piece, so that copying within one surface reads the pixels as they were.
  QImage piece = image->copy(source->FPainter->transform().mapRect(ToQRect(sourceRect)));
  // sourceRect is in the source canvas's coordinates and has been mapped through its painter's
  // transform into image pixels; rect goes through this painter's own transform.
  Compose(op->Composition);
  FPainter->drawImage(ToQRect(rect), piece);
}

TRect TCanvas::DeviceRect() {
  QPaintDevice* device = EnsurePainter()->device();
  // The whole device, in device pixels; a painter without a device gives an empty rect.
  return device ? Rect(0, 0, device->width(), device->height()) : TRect{};
}

TRect TCanvas::ClipRect() {
  EnsurePainter();
  // The device area is mapped back into the current coordinates, and then cut to any clip.
  QRect area = FPainter->transform().inverted().mapRect(ToQRect(DeviceRect()));
  if (FPainter->hasClipping()) area &= FPainter->clipBoundingRect().toAlignedRect();
  return area.isEmpty() ? TRect{} : FromQRect(area);
}

void TCanvas::IntersectClipRect(const TRect& rect) { EnsurePainter()->setClipRect(ToQRect(rect), Qt::IntersectClip); }

// The shift stays until RestoreState undoes it or the painter is freed.
void TCanvas::OffsetOrigin(int32_t dx, int32_t dy) { EnsurePainter()->translate(dx, dy); }

void TCanvas::SaveState() { EnsurePainter()->save(); }

void TCanvas::RestoreState() {
  EnsurePainter()->restore();
  // The restored painter may hold another pen, brush or mode than the cache believes.
  InvalidateState();
}

TColor TCanvas::Pixels(int32_t x, int32_t y) {
  QImage* image = SurfaceImage();
  // −1 stands for no pixel: either the canvas does not paint on an image or the mapped point lies
  // outside it.
  if (!image) return -1;
  QPoint p = FPainter->transform().map(QPoint(x, y));
  if (!image->valid(p)) return -1;
  return FromQRgb(image->pixel(p));
}

void TCanvas::SetPixels(int32_t x, int32_t y, TColor color) {
  EnsurePainter();
  // Source replaces the pixel, alpha included, rather than blending into it.
  Compose(QPainter::CompositionMode_Source);
  FPainter->fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

}  // namespace kv
