#pragma once
// TDrawing: what a QPainter drew, kept as a list of commands (state changes and
// drawing calls) with their pens, brushes, fonts and texts, and replayed onto
// another painter through its transform. TDrawingDevice is the paint device
// that records one (internal to the graphics layer: TMetafile's content).
//
// Replay keeps the target's transform and clip as the base: recorded
// transforms are composed with it, and a recorded clip is cut out of it.
#include <QPaintDevice>
#include <cstdint>
#include <memory>
#include <vector>

class QBrush;
class QFont;
class QImage;
class QPainter;
class QPainterPath;
class QPen;
class QPixmap;
class QRegion;
class QString;
class QTransform;

namespace kv {

class TDrawingEngine;

enum class TDrawOp : uint8_t {
  Pen, Brush, BrushOrigin, Font, Background, BackgroundMode, Transform, ClipEnabled, ClipRegion, ClipPath, Hints,
  Composition, Opacity,
  Rects, RectsF, Lines, LinesF, Points, PointsF, Polygon, PolygonF, Ellipse, Path, Text, Pixmap, TiledPixmap,
  Image
};

// One command: Index and Count point into the pool of its kind, Extra into a
// second one (the rectangles of an image); Mode carries a small argument (a
// clip operation, a polygon mode, a Boolean).
struct TDrawCommand {
  TDrawOp Op;
  uint8_t Mode;
  uint32_t Index;
  uint32_t Count;
  uint32_t Extra;
};

class TDrawing {
public:
  TDrawing();
  TDrawing(const TDrawing& other);
  TDrawing& operator=(const TDrawing&) = delete;
  ~TDrawing();

  bool Empty() const { return FCommands.empty(); }
  // Draws everything recorded with painter, over its transform and inside its
  // clip. The painter's pen, brush, font and clip change: callers save and
  // restore its state around.
  void Replay(QPainter* painter) const;

private:
  friend class TDrawingEngine;
  struct TPools;
  void Add(TDrawOp op, uint32_t index, uint32_t count = 1, uint8_t mode = 0, uint32_t extra = 0);

  std::vector<TDrawCommand> FCommands;
  std::unique_ptr<TPools> FPools;
};

// A paint device whose painter records into a drawing; 96 pixels per inch.
class TDrawingDevice : public QPaintDevice {
public:
  TDrawingDevice(int width, int height);
  ~TDrawingDevice() override;
  QPaintEngine* paintEngine() const override;
  // What was recorded so far; the device starts a new drawing afterwards.
  std::unique_ptr<TDrawing> TakeDrawing();

protected:
  int metric(PaintDeviceMetric metric) const override;

private:
  int FWidth, FHeight;
  std::unique_ptr<TDrawingEngine> FEngine;
};

}  // namespace kv
