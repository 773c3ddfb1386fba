/*
 * Records what a QPainter draws into a TDrawing and plays it back onto another painter.
 * TDrawingDevice is a fixed-size 96-dpi paint device. Its TDrawingEngine turns each state change
 * and each primitive into a command whose fields index into shared pools of values, and
 * TakeDrawing hands over that recording and starts an empty one. TDrawing::Replay walks the
 * commands in order through TReplay. TReplay layers the recorded transform and clips over the
 * target's own, holds whole-pixel rectangle clips back until something is drawn, and, for PDF
 * targets, moves simple shapes and texts itself instead of drawing them under a transform.
 */
#include "toolkit/graphics/drawing.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <utility>

namespace kv {

// Commands store positions in these pools rather than the values themselves, so a command stays
// small and Intern can let many commands share one pen, brush, font or transform.
struct TDrawing::TPools {
  std::vector<QPen> Pens;
  std::vector<QBrush> Brushes;
  std::vector<QFont> Fonts;
  std::vector<QTransform> Transforms;
  std::vector<QRegion> Regions;
  std::vector<QPainterPath> Paths;
  std::vector<QString> Texts;
  std::vector<QRect> Rects;
  std::vector<QRectF> RectsF;
  std::vector<QLine> Lines;
  std::vector<QLineF> LinesF;
  std::vector<QPoint> Points;
  std::vector<QPointF> PointsF;
  std::vector<qreal> Numbers;
  std::vector<QPixmap> Pixmaps;
  std::vector<QImage> Images;
};

namespace {

// Copies count items to the end of the pool and returns the index of the first one. For a pool of
// 5 items, appending 2 returns 5 and fills slots 5 and 6. A count of 0 returns the pool size and
// appends nothing.
template <class T>
uint32_t Append(std::vector<T>& pool, const T* items, int count) {
  const auto index = static_cast<uint32_t>(pool.size());
  pool.insert(pool.end(), items, items + count);
  return index;
}

template <class T>
uint32_t Append(std::vector<T>& pool, const T& item) {
  return Append(pool, &item, 1);
}

// Pens, brushes, fonts and transforms recur: a value seen lately is shared.
template <class T>
uint32_t Intern(std::vector<T>& pool, const T& value) {
  // Only the newest 16 entries are searched, newest first, which keeps recording cost bounded.
  // With 40 pens in the pool, from is 24 and slots 39 down to 24 are compared. An equal value that
  // is older than that is appended again.
  constexpr size_t kLookBack = 16;
  const size_t from = pool.size() > kLookBack ? pool.size() - kLookBack : 0;
  for (size_t i = pool.size(); i-- > from;)
    if (pool[i] == value) return static_cast<uint32_t>(i);
  return Append(pool, value);
}

}  // namespace

// The pools always exist, so the recording and replay code dereference FPools without checks.
TDrawing::TDrawing() : FPools(std::make_unique<TPools>()) {}
// The copy gets its own pools, so the indices in its copied commands refer to the copy's values.
TDrawing::TDrawing(const TDrawing& other)
    : FCommands(other.FCommands), FPools(std::make_unique<TPools>(*other.FPools)) {}
TDrawing::~TDrawing() = default;

// The fields are filled in the declaration order of TDrawCommand. What Index, Count, Mode and
// Extra mean depends on the op, as each recording call below shows.
void TDrawing::Add(TDrawOp op, uint32_t index, uint32_t count, uint8_t mode, uint32_t extra) {
  FCommands.push_back({op, mode, index, count, extra});
}

// ---- Recording ----

class TDrawingEngine : public QPaintEngine {
public:
  // Claiming every feature makes QPainter pass transforms, clips and primitives on as they are
  // rather than emulating them.
  TDrawingEngine() : QPaintEngine(QPaintEngine::AllFeatures), FDrawing(std::make_unique<TDrawing>()) {}

  // There is nothing to open or close: recording goes on across begin and end pairs until Take.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  // The new drawing's font pool is empty, so the index of the last font must be forgotten.
  // Otherwise the next text could skip its Font command or refer past the pool.
  std::unique_ptr<TDrawing> Take() {
    FLastFont = -1;
    return std::exchange(FDrawing, std::make_unique<TDrawing>());
  }

  // Each dirty flag becomes one command, in the order tested here, and Replay applies the commands
  // in that same order.
  void updateState(const QPaintEngineState& state) override {
    TDrawing::TPools& p = *FDrawing->FPools;
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen) FDrawing->Add(TDrawOp::Pen, Intern(p.Pens, state.pen()));
    if (flags & DirtyBrush) FDrawing->Add(TDrawOp::Brush, Intern(p.Brushes, state.brush()));
    if (flags & DirtyBrushOrigin) FDrawing->Add(TDrawOp::BrushOrigin, Append(p.PointsF, state.brushOrigin()));
    if (flags & DirtyBackground) FDrawing->Add(TDrawOp::Background, Intern(p.Brushes, state.backgroundBrush()));
    // The mode value rides in the command's Mode byte; no pool is used.
    if (flags & DirtyBackgroundMode) FDrawing->Add(TDrawOp::BackgroundMode, 0, 1, state.backgroundMode());
    // The transform first: a clip given with it is in its coordinates.
    if (flags & DirtyTransform) FDrawing->Add(TDrawOp::Transform, Intern(p.Transforms, state.transform()));
    if (flags & DirtyClipEnabled) FDrawing->Add(TDrawOp::ClipEnabled, 0, 1, state.isClipEnabled());
    if (flags & DirtyClipRegion)
      FDrawing->Add(TDrawOp::ClipRegion, Append(p.Regions, state.clipRegion()), 1, state.clipOperation());
    if (flags & DirtyClipPath)
      FDrawing->Add(TDrawOp::ClipPath, Append(p.Paths, state.clipPath()), 1, state.clipOperation());
    // Hints and composition mode are stored as plain values in Index rather than in a pool.
    if (flags & DirtyHints) FDrawing->Add(TDrawOp::Hints, static_cast<uint32_t>(state.renderHints().toInt()));
    if (flags & DirtyCompositionMode) FDrawing->Add(TDrawOp::Composition, state.compositionMode());
    if (flags & DirtyOpacity) FDrawing->Add(TDrawOp::Opacity, Append(p.Numbers, state.opacity()));
    // Fonts go with the texts drawn in them.
  }

  // All count rectangles go into the pool side by side, so one command names the first with Index
  // and the number with Count. The other batch primitives below work the same way.
  void drawRects(const QRect* rects, int count) override {
    FDrawing->Add(TDrawOp::Rects, Append(FDrawing->FPools->Rects, rects, count), count);
  }
  void drawRects(const QRectF* rects, int count) override {
    FDrawing->Add(TDrawOp::RectsF, Append(FDrawing->FPools->RectsF, rects, count), count);
  }
  void drawLines(const QLine* lines, int count) override {
    FDrawing->Add(TDrawOp::Lines, Append(FDrawing->FPools->Lines, lines, count), count);
  }
  void drawLines(const QLineF* lines, int count) override {
    FDrawing->Add(TDrawOp::LinesF, Append(FDrawing->FPools->LinesF, lines, count), count);
  }
  void drawPoints(const QPoint* points, int count) override {
    FDrawing->Add(TDrawOp::Points, Append(FDrawing->FPools->Points, points, count), count);
  }
  void drawPoints(const QPointF* points, int count) override {
    FDrawing->Add(TDrawOp::PointsF, Append(FDrawing->FPools->PointsF, points, count), count);
  }
  // The draw mode is kept in Mode so that replay can tell a polyline from winding or odd-even
  // filling.
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    FDrawing->Add(TDrawOp::Polygon, Append(FDrawing->FPools->Points, points, count), count, mode);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    FDrawing->Add(TDrawOp::PolygonF, Append(FDrawing->FPools->PointsF, points, count), count, mode);
  }
  void drawEllipse(const QRectF& rect) override {
    FDrawing->Add(TDrawOp::Ellipse, Append(FDrawing->FPools->RectsF, rect));
  }
  // Integer ellipses are stored as floating-point ones, so replay handles a single ellipse case.
  void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
  void drawPath(const QPainterPath& path) override {
    FDrawing->Add(TDrawOp::Path, Append(FDrawing->FPools->Paths, path));
  }

  void drawTextItem(const QPointF& position, const QTextItem& item) override {
    TDrawing::TPools& p = *FDrawing->FPools;
    // Underlines and strike-outs come as drawing of their own.
    QFont font = item.font();
    // Clearing these keeps the replayed text from drawing its decorations a second time on top of
    // the recorded ones.
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    // A Font command is written only when the font differs from that of the previous text, so the
    // first text after Take always writes one.
    if (FLastFont < 0 || !(p.Fonts[FLastFont] == font)) {
      FLastFont = static_cast<int>(Intern(p.Fonts, font));
      FDrawing->Add(TDrawOp::Font, static_cast<uint32_t>(FLastFont));
    }
    // The position goes into PointsF, and its index is kept in Extra.
    FDrawing->Add(TDrawOp::Text, Append(p.Texts, item.text()), 1, 0, Append(p.PointsF, position));
  }

  void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override {
    TDrawing::TPools& p = *FDrawing->FPools;
    const QRectF rects[] = {rect, source};
    // The target and source rectangles are stored next to each other: Extra names the target, and
    // Extra + 1 names the source.
    FDrawing->Add(TDrawOp::Pixmap, Append(p.Pixmaps, pixmap), 1, 0, Append(p.RectsF, rects, 2));
  }
  void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override {
    TDrawing::TPools& p = *FDrawing->FPools;
    // The tile offset is stored as the top-left of an empty rectangle so that it fits the same
    // two-rectangle layout as drawPixmap.
    const QRectF rects[] = {rect, QRectF(offset, QSizeF())};
    FDrawing->Add(TDrawOp::TiledPixmap, Append(p.Pixmaps, pixmap), 1, 0, Append(p.RectsF, rects, 2));
  }
  void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                 Qt::ImageConversionFlags flags) override {
    TDrawing::TPools& p = *FDrawing->FPools;
    const QRectF rects[] = {rect, source};
    // The image conversion flags are kept in Count, because Count is not otherwise needed for a
    // single image.
    FDrawing->Add(TDrawOp::Image, Append(p.Images, image), static_cast<uint32_t>(flags.toInt()), 0,
                  Append(p.RectsF, rects, 2));
  }

private:
  std::unique_ptr<TDrawing> FDrawing;
  int FLastFont = -1;  // the font of the last text, as an index into the pool
};

// Sizes are raised to at least one pixel, so a request for (0, 50) gives a device of 1 by 50.
TDrawingDevice::TDrawingDevice(int width, int height)
    : FWidth(std::max(1, width)), FHeight(std::max(1, height)), FEngine(std::make_unique<TDrawingEngine>()) {}

TDrawingDevice::~TDrawingDevice() = default;

QPaintEngine* TDrawingDevice::paintEngine() const { return FEngine.get(); }

std::unique_ptr<TDrawing> TDrawingDevice::TakeDrawing() { return FEngine->Take(); }

// Reports a fixed 96 dpi and derives millimetres from pixels: 960 pixels give 960 × 25.4 / 96 =
// 254 mm.
int TDrawingDevice::metric(PaintDeviceMetric metric) const {
  constexpr int kDpi = 96;
  switch (metric) {
    case PdmWidth: return FWidth;
    case PdmHeight: return FHeight;
    case PdmWidthMM: return static_cast<int>(FWidth * 25.4 / kDpi);
    case PdmHeightMM: return static_cast<int>(FHeight * 25.4 / kDpi);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
  }
}

// ---- Replay ----

namespace {

// The target's own transform and clip stay underneath what is replayed.
//
// Clips are kept as a region in the recording's coordinates while they are
// rectangles set under whole-pixel offsets (what controls painting in turn
// do), and handed to the target only before something is drawn and only when
// they changed: a painter that writes a file writes each clip it is given.
// Any other clip is handed on as it comes.
class TReplay {
public:
  // The target's own transform and clip are captured as the base. Pen, brush, background,
  // background mode and composition are reset to a fresh QPainter's defaults, because the
  // recording only holds changes made from that starting state.
  explicit TReplay(QPainter* painter)
      : P(painter), Base(painter->worldTransform()), BaseClipped(painter->hasClipping()) {
    if (BaseClipped) BaseClip = painter->clipPath();
    P->setPen(QPen());
    P->setBrush(QBrush());
    P->setBrushOrigin(0, 0);
    P->setBackground(QBrush(Qt::white));
    P->setBackgroundMode(Qt::TransparentMode);
    P->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }

  // Current is applied first and the target's base transform after it.
  void SetTransform(const QTransform& transform) {
    Current = transform;
    P->setWorldTransform(Current * Base);
  }

  // While clips are being held back, a clip set under a whole-pixel translation is moved into the
  // recording's device pixels and kept. For example, under a translation of (10, 5), a rectangle
  // at (0, 0) of size 20 by 20 is kept at (10, 5). An intersect combines it with the kept region
  // when one is active; any other operation replaces that region. Any other clip switches replay
  // to handing clips on directly.
  void ClipRegion(const QRegion& region, Qt::ClipOperation op) {
    if (!Direct && Current.type() <= QTransform::TxTranslate && Current.dx() == int(Current.dx()) &&
        Current.dy() == int(Current.dy())) {
      const QRegion moved = region.translated(int(Current.dx()), int(Current.dy()));
      if (op == Qt::NoClip) {
        Clipped = false;
      } else {
        Region = op == Qt::IntersectClip && Clipped ? Region.intersected(moved) : moved;
        Clipped = HasRegion = true;
      }
      return;
    }
    HandOn();
    op = ClipOperation(op);
    if (op != Qt::NoClip) SetClipRegion(region, op);
  }

  void ClipPath(const QPainterPath& path, Qt::ClipOperation op) {
    // Painters clear the clip this way before they set the saved clips again.
    if (!Direct && op == Qt::NoClip) {
      Clipped = false;
      return;
    }
    HandOn();
    op = ClipOperation(op);
    if (op != Qt::NoClip) P->setClipPath(path, op);
  }

  // While clips are held back, enabling revives the kept region only if one was set. Once clips go
  // to the target directly, disabling restores the base clip rather than switching clipping off,
  // so the target's own clip survives.
  void EnableClip(bool enabled) {
    if (!Direct) Clipped = enabled && HasRegion;
    else if (enabled) P->setClipping(true);
    else ResetClip();
  }

  // Gives the target the clip kept, before something is drawn.
  void Sync() {
    // Nothing is sent when the target already shows the same state, so an unchanged clip is never
    // written twice.
    if (Direct || (Clipped == ShownClipped && (!Clipped || Region == Shown))) return;
    if (!Clipped) {
      ResetClip();
    } else {
      // The base clip and the kept region are both in the target's base coordinates, so they are
      // set under Base alone. The combined transform is restored afterwards.
      P->setWorldTransform(Base);
      if (BaseClipped) P->setClipPath(BaseClip, Qt::ReplaceClip);
      SetClipRegion(Region, BaseClipped ? Qt::IntersectClip : Qt::ReplaceClip);
      P->setWorldTransform(Current * Base);
    }
    // This records what the target now shows, which is what the next Sync compares against.
    ShownClipped = Clipped;
    Shown = Region;
  }

  // A PDF writer wraps every fill and text drawn under a transform in a
  // matrix of its own; under a translation (or a scale, for plain fills) the
  // shape is moved here instead and drawn untransformed: the page's content
  // stays a plain list of rectangles and texts.
  template <class Rect>
  void DrawRects(const Rect* rects, int count) {
    const QTransform t = P->worldTransform();
    if (!Flatten(t, true)) {
      P->drawRects(rects, count);
      return;
    }
    QVarLengthArray<QRectF, 16> mapped;
    // Each rectangle is mapped through the full transform, base included. Under a translation of
    // (10, 5), a 4 by 4 rectangle at (0, 0) is drawn at (10, 5) with no transform, and then the
    // transform is put back.
    for (int i = 0; i < count; ++i) mapped.append(t.mapRect(QRectF(rects[i])));
    P->setWorldTransform(QTransform());
    P->drawRects(mapped.data(), count);
    P->setWorldTransform(t);
  }

  void DrawText(const QPointF& at, const QString& text) {
    const QTransform t = P->worldTransform();
    // For text, only translations are flattened, because a scale would also resize the glyphs.
    if (!Flatten(t, false)) {
      P->drawText(at, text);
      return;
    }
    P->setWorldTransform(QTransform());
    P->drawText(t.map(at), text);
    P->setWorldTransform(t);
  }

  void SetHints(QPainter::RenderHints hints) {
    // Text antialiasing stays the target's choice.
    for (QPainter::RenderHint hint : {QPainter::Antialiasing, QPainter::SmoothPixmapTransform})
      P->setRenderHint(hint, hints.testFlag(hint));
  }

  QPainter* P;

private:
  // From here on clips go to the target as they come.
  void HandOn() {
    // The kept clip reaches the target first, so that later clips combine with it. From then on
    // clips stay direct for the rest of the replay.
    Sync();
    Direct = true;
  }

  void SetClipRegion(const QRegion& region, Qt::ClipOperation op) {
    // A region of one rectangle is handed on as that rectangle.
    if (region.rectCount() == 1) P->setClipRect(region.boundingRect(), op);
    else P->setClipRegion(region, op);
  }

  // A recorded clip that replaces the clip starts from the base again; then
  // it is cut out of the base (NoClip when nothing is left to do).
  Qt::ClipOperation ClipOperation(Qt::ClipOperation op) {
    if (op != Qt::NoClip && op != Qt::ReplaceClip) return op;
    // Replace and clear both start from the base clip. A replace then becomes an intersect with
    // the base when there is one.
    ResetClip();
    if (op == Qt::NoClip) return Qt::NoClip;
    return BaseClipped ? Qt::IntersectClip : Qt::ReplaceClip;
  }

  void ResetClip() {
    // With no base clip, switching clipping off is enough. Otherwise the base clip is set again
    // under the base transform.
    if (!BaseClipped) {
      P->setClipping(false);
      return;
    }
    P->setWorldTransform(Base);
    P->setClipPath(BaseClip, Qt::ReplaceClip);
    P->setWorldTransform(Current * Base);
  }

  bool Flatten(const QTransform& t, bool fill) const {
    // Only PDF targets are flattened, and an identity transform never needs it.
    if (!ToPdf || t.type() == QTransform::TxNone) return false;
    if (t.type() == QTransform::TxTranslate) return true;
    // Scaling a filled rectangle is exact; a pen's width or a text would scale too.
    const Qt::BrushStyle brush = P->brush().style();
    return fill && t.type() == QTransform::TxScale && P->pen().style() == Qt::NoPen &&
           (brush == Qt::SolidPattern || brush == Qt::NoBrush);
  }

  // This is initialised from P, which relies on P being declared before it.
  const bool ToPdf = P->paintEngine() && P->paintEngine()->type() == QPaintEngine::Pdf;
  const QTransform Base;
  QTransform Current;
  const bool BaseClipped;
  QPainterPath BaseClip;
  bool Direct = false;  // clips go to the target as they come
  // The clip kept, in the recording's device pixels, and the one the target has.
  QRegion Region, Shown;
  // Clipped means the kept region applies now, HasRegion means a region has been kept at some
  // point, and ShownClipped means the target currently shows Shown.
  bool Clipped = false, HasRegion = false, ShownClipped = false;
};

// PolylineMode draws an open polyline, WindingMode fills by winding, and every other mode fills
// odd-even.
template <class Point>
void DrawPolygon(QPainter* painter, const Point* points, const TDrawCommand& c) {
  const int count = static_cast<int>(c.Count);
  if (c.Mode == QPaintEngine::PolylineMode) painter->drawPolyline(points, count);
  else painter->drawPolygon(points, count, c.Mode == QPaintEngine::WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
}

}  // namespace

// Commands are applied strictly in recorded order. Every op from Rects onward is treated as
// drawing and first syncs any held-back clip, while the ops before it only change state. The pool
// indices are those written by the recording engine.
void TDrawing::Replay(QPainter* painter) const {
  const TPools& p = *FPools;
  TReplay replay(painter);
  QPainter* P = painter;
  for (const TDrawCommand& c : FCommands) {
    if (c.Op >= TDrawOp::Rects) replay.Sync();
    switch (c.Op) {
      case TDrawOp::Pen: P->setPen(p.Pens[c.Index]); break;
      case TDrawOp::Brush: P->setBrush(p.Brushes[c.Index]); break;
      case TDrawOp::BrushOrigin: P->setBrushOrigin(p.PointsF[c.Index]); break;
      case TDrawOp::Font: P->setFont(p.Fonts[c.Index]); break;
      case TDrawOp::Background: P->setBackground(p.Brushes[c.Index]); break;
      case TDrawOp::BackgroundMode: P->setBackgroundMode(static_cast<Qt::BGMode>(c.Mode)); break;
      case TDrawOp::Transform: replay.SetTransform(p.Transforms[c.Index]); break;
      case TDrawOp::ClipEnabled: replay.EnableClip(c.Mode != 0); break;
      case TDrawOp::ClipRegion: replay.ClipRegion(p.Regions[c.Index], static_cast<Qt::ClipOperation>(c.Mode)); break;
      case TDrawOp::ClipPath: replay.ClipPath(p.Paths[c.Index], static_cast<Qt::ClipOperation>(c.Mode)); break;
      case TDrawOp::Hints: replay.SetHints(QPainter::RenderHints::fromInt(static_cast<int>(c.Index))); break;
      case TDrawOp::Composition: P->setCompositionMode(static_cast<QPainter::CompositionMode>(c.Index)); break;
      case TDrawOp::Opacity: P->setOpacity(p.Numbers[c.Index]); break;
      case TDrawOp::Rects: replay.DrawRects(&p.Rects[c.Index], static_cast<int>(c.Count)); break;
      case TDrawOp::RectsF: replay.DrawRects(&p.RectsF[c.Index], static_cast<int>(c.Count)); break;
      case TDrawOp::Lines: P->drawLines(&p.Lines[c.Index], static_cast<int>(c.Count)); break;
      case TDrawOp::LinesF: P->drawLines(&p.LinesF[c.Index], static_cast<int>(c.Count)); break;
      case TDrawOp::Points: P->drawPoints(&p.Points[c.Index], static_cast<int>(c.Count)); break;
      case TDrawOp::PointsF: P->drawPoints(&p.PointsF[c.Index], static_cast<int>(c.Count)); break;
      case TDrawOp::Polygon: DrawPolygon(P, &p.Points[c.Index], c); break;
      case TDrawOp::PolygonF: DrawPolygon(P, &p.PointsF[c.Index], c); break;
      case TDrawOp::Ellipse: P->drawEllipse(p.RectsF[c.Index]); break;
      case TDrawOp::Path: P->drawPath(p.Paths[c.Index]); break;
      // The text's position is found through Extra, and the text itself through Index.
      case TDrawOp::Text: replay.DrawText(p.PointsF[c.Extra], p.Texts[c.Index]); break;
      case TDrawOp::Pixmap: P->drawPixmap(p.RectsF[c.Extra], p.Pixmaps[c.Index], p.RectsF[c.Extra + 1]); break;
      case TDrawOp::TiledPixmap:
        P->drawTiledPixmap(p.RectsF[c.Extra], p.Pixmaps[c.Index], p.RectsF[c.Extra + 1].topLeft());
        break;
      case TDrawOp::Image:
        P->drawImage(p.RectsF[c.Extra], p.Images[c.Index], p.RectsF[c.Extra + 1],
                     Qt::ImageConversionFlags::fromInt(static_cast<int>(c.Count)));
        break;
    }
  }
}

}  // namespace kv
