/*
 * Draws a head-and-shoulders portrait into a 64 by 80 image and returns it as PNG bytes. Four
 * colours are drawn in turn from the seed, so equal seeds give equal pictures.
 */
#include "photo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {
QColor Pick(uint64_t& seed, std::initializer_list<QRgb> colours) {
  // Advances the caller's seed one linear congruential step and picks by its high bits, so each
  // call in DrawPortrait gets a fresh value.
  seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  return QColor(colours.begin()[(seed >> 33) % colours.size()]);
}
}  // namespace

QByteArray DrawPortrait(uint64_t seed) {
  QImage image(64, 80, QImage::Format_RGB32);
  const QColor background = Pick(seed, {0xd8e4f0, 0xe8e0d0, 0xd0e8d8, 0xe8d8e8});
  const QColor skin = Pick(seed, {0xf1c27d, 0xe0ac69, 0xc68642, 0x8d5524, 0xffdbac});
  const QColor hair = Pick(seed, {0x2c1b10, 0x6a4e23, 0xb89778, 0x1c1c1c, 0x909090});
  const QColor shirt = Pick(seed, {0x2f4f7f, 0x7f2f2f, 0x2f6f4f, 0x505050, 0x8f7f3f});
  image.fill(background);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(shirt);
  // Later shapes cover earlier ones. The shirt ellipse reaches y 102, past the bottom at 80, so
  // only its top shows as shoulders. The face is drawn over the hair ellipse, leaving hair around
  // its top.
  p.drawEllipse(QRectF(6, 58, 52, 44));
  p.setBrush(skin);
  p.drawRect(QRectF(26, 48, 12, 12));
  p.setBrush(hair);
  p.drawEllipse(QRectF(15, 10, 34, 34));
  p.setBrush(skin);
  p.drawEllipse(QRectF(18, 16, 28, 36));
  p.setBrush(QColor(0x30, 0x30, 0x30));
  p.drawEllipse(QRectF(25, 30, 4, 4));
  p.drawEllipse(QRectF(35, 30, 4, 4));
  p.setPen(QPen(QColor(0x80, 0x40, 0x40), 1.5));
  p.drawArc(QRectF(26, 36, 12, 8), 200 * 16, 140 * 16);
  p.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}
