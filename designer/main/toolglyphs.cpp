/*
 * Makes the 20 by 20 pictures of the designer's tool buttons. LoadToolGlyph finds the button's row
 * in ToolImages and asks the desktop icon theme for an image under that row's standard name. When
 * there is no name, no theme image, or an image of another width, DrawBuiltIn paints a built-in
 * drawing instead. Either way the picture ends as ARGB32 in the caller's bitmap. ToolImages is
 * indexed by the enum's value, so its rows must stay in the enum's declaration order.
 */
#include "designer/main/toolglyphs.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "toolkit/graphics/bitmap.h"

namespace kv {

namespace {

// Side of every glyph in pixels; both the theme request and the width check use it.
constexpr int GlyphSize = 20;

struct TToolImageInfo {
  TToolImage Image;
  const char* ThemeName;  // nullptr: no standard name fits
};

// Row i must describe TToolImage value i: LoadToolGlyph indexes by the enum's integer value and
// never compares Image.
constexpr TToolImageInfo ToolImages[] = {
    {TToolImage::Open, "document-open"},     {TToolImage::Save, "document-save"},
    {TToolImage::PrintTo, "document-print-preview"}, {TToolImage::Print, "document-print"},
    {TToolImage::Select, nullptr},            {TToolImage::Band, nullptr},
    {TToolImage::Field, nullptr},             {TToolImage::Text, "insert-text"},
    {TToolImage::Refresh, "view-refresh"},    {TToolImage::Datasets, nullptr},
    {TToolImage::Exit, "application-exit"},
};

const QColor Ink(40, 40, 40);
const QColor Paper(250, 250, 250);
const QColor Blue(52, 101, 164);
const QColor Yellow(237, 212, 0);

// The paper sheet comes first, then the body is drawn over its lower edge (the sheet ends at y 9,
// the body starts at y 8). The output sheet is drawn last so it lies on the body.
void DrawPrinter(QPainter& p) {
  p.setPen(Ink);
  p.setBrush(Paper);
  p.drawRect(5, 2, 10, 7);
  p.setBrush(QColor(186, 189, 182));
  p.drawRoundedRect(2, 8, 16, 7, 2, 2);
  p.setBrush(Paper);
  p.drawRect(5, 13, 10, 5);
}

// The built-in pictures, drawn on a transparent 20 by 20 image.
void DrawBuiltIn(QPainter& p, TToolImage image) {
  p.setRenderHint(QPainter::Antialiasing);
  switch (image) {
    case TToolImage::Open:
      p.setPen(Ink);
      p.setBrush(Yellow);
      p.drawRect(2, 5, 15, 11);
      p.setBrush(QColor(252, 233, 79));
      p.drawPolygon(QPolygonF({QPointF(2, 16), QPointF(5, 9), QPointF(19, 9), QPointF(17, 16)}));
      break;
    case TToolImage::Save:
      p.setPen(Ink);
      p.setBrush(Blue);
      p.drawRect(2, 2, 16, 16);
      p.setBrush(Paper);
      p.drawRect(5, 2, 10, 6);
      p.drawRect(5, 12, 10, 6);
      break;
    case TToolImage::PrintTo:
      DrawPrinter(p);
      // Three 2-pixel strokes form an arrow pointing right at (18, 5), beside the printer's top
      // sheet.
      p.setPen(QPen(Blue, 2));
      p.drawLine(QPointF(12, 5), QPointF(18, 5));
      p.drawLine(QPointF(15, 2), QPointF(18, 5));
      p.drawLine(QPointF(15, 8), QPointF(18, 5));
      break;
    case TToolImage::Print: DrawPrinter(p); break;
    case TToolImage::Select:
      p.setPen(Ink);
      p.setBrush(Paper);
      p.drawPolygon(QPolygonF({QPointF(5, 2), QPointF(5, 16), QPointF(8.5, 12.5), QPointF(11, 18), QPointF(13, 17),
                               QPointF(10.5, 11.5), QPointF(15, 11.5)}));
      break;
    case TToolImage::Band:
      p.setPen(Ink);
      p.setBrush(QColor(114, 159, 207));
      p.drawRect(1, 6, 18, 8);
      p.setPen(QPen(Paper, 1.5));
      p.drawLine(QPointF(4, 10), QPointF(16, 10));
      break;
    case TToolImage::Field:
      p.setPen(Ink);
      p.setBrush(Paper);
      p.drawRect(1, 5, 18, 10);
      p.setBrush(Blue);
      p.setPen(Qt::NoPen);
      p.drawRect(3, 8, 8, 4);
      p.setPen(QPen(Ink, 1.5));
      p.drawLine(QPointF(14, 7), QPointF(14, 13));
      break;
    case TToolImage::Text: {
      QFont font("DejaVu Sans");
      font.setPixelSize(17);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Ink);
      p.drawText(QRect(0, 0, GlyphSize, GlyphSize), Qt::AlignCenter, "A");
      break;
    }
    case TToolImage::Refresh: {
      p.setPen(QPen(QColor(78, 154, 6), 2.5));
      p.setBrush(Qt::NoBrush);
      // Qt measures arcs in sixteenths of a degree: the arc starts at 60 degrees and runs 290,
      // leaving a 70-degree gap at the upper right where the arrowhead goes.
      p.drawArc(QRectF(3, 3, 14, 14), 60 * 16, 290 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(78, 154, 6));
      p.drawPolygon(QPolygonF({QPointF(11, 0), QPointF(17, 4), QPointF(11, 8)}));
      break;
    }
    case TToolImage::Datasets:
      // A cylinder: the outlined body and bottom ellipse come first. A pen-less rectangle of the
      // same grey then hides the body's top edge and the bottom ellipse's upper arc, and a lighter
      // top ellipse caps it.
      p.setPen(Ink);
      p.setBrush(QColor(186, 189, 182));
      p.drawRect(QRectF(3, 4, 14, 12));
      p.drawEllipse(QRectF(3, 13, 14, 5));
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(3.5, 5, 13, 10.5));
      p.setPen(Ink);
      p.setBrush(QColor(211, 215, 207));
      p.drawEllipse(QRectF(3, 2, 14, 5));
      break;
    case TToolImage::Exit:
      p.setPen(Ink);
      p.setBrush(QColor(143, 89, 2));
      p.drawRect(3, 2, 9, 16);
      p.setPen(QPen(QColor(204, 0, 0), 2));
      p.drawLine(QPointF(10, 10), QPointF(18, 10));
      p.drawLine(QPointF(15, 7), QPointF(18, 10));
      p.drawLine(QPointF(15, 13), QPointF(18, 10));
      break;
  }
}

}  // namespace

void LoadToolGlyph(TBitmap* glyph, TToolImage image) {
  const TToolImageInfo& info = ToolImages[static_cast<int>(image)];
  QImage picture;
  if (info.ThemeName && QIcon::hasThemeIcon(info.ThemeName))
    picture = QIcon::fromTheme(info.ThemeName).pixmap(GlyphSize, GlyphSize).toImage();
  // Covers both the no-theme case and a theme image of the wrong width. The fresh image is cleared
  // to transparent before painting because a new QImage's pixels are uninitialized.
  if (picture.isNull() || picture.width() != GlyphSize) {
    picture = QImage(GlyphSize, GlyphSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    DrawBuiltIn(painter, image);
  }
  // The drawing is made premultiplied for QPainter and converted to plain ARGB32 before it is
  // handed over.
  glyph->SetImage(picture.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace kv
