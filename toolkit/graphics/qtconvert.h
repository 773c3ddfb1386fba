#pragma once
// Conversions between the toolkit's graphics types and Qt's, for this layer's
// sources and the layers that hand Qt surfaces to a canvas.
#include <QColor>
#include <QRect>

#include "toolkit/graphics/color.h"
#include "toolkit/graphics/rect.h"

namespace kv {

// clNone draws nothing.
inline QColor ToQColor(TColor color) {
  if (color == clNone) return QColor(Qt::transparent);
  TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

inline TColor FromQRgb(QRgb rgb) { return RGB(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb))); }

inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

inline TRect FromQRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

}  // namespace kv
