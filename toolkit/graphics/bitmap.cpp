/*
 * Keeps a picture as a QImage owned through FImage and lends it a TBitmapCanvas that paints on it
 * through a QPainter created on first use. Every path that replaces the pixels (SetSize, SetImage,
 * and through it Assign and LoadFromBytes) first ends that painter with ReleaseCanvas, then calls
 * Changed. The canvas holds FImage.get(), and the image is assigned in place rather than
 * reallocated, so that pointer stays valid and the next drawing call begins a new painter on the
 * new pixels. Pictures are decoded with QImageReader and saved as PNG.
 */
#include "toolkit/graphics/bitmap.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/graphicerrors.h"
#include "toolkit/graphics/qtconvert.h"

namespace kv {

// Paints on the bitmap's image; the painter ends whenever the image is replaced.
class TBitmapCanvas : public TCanvas {
public:
  explicit TBitmapCanvas(QImage* image) : FImage(image) {}
  void Release() { FreeHandle(); }

protected:
  void CreateHandle() override {
    // A null image gets no painter, so the canvas's EnsurePainter raises "Canvas does not allow
    // drawing".
    if (FImage->isNull()) return;
    auto painter = std::make_unique<QPainter>();
    if (painter->begin(FImage)) AdoptHandle(std::move(painter));
  }

private:
  QImage* FImage;
};

KV_IMPLEMENT_CLASS(TBitmap)
void TBitmap::RegisterMembers(TClassBuilder<TBitmap>&) {}

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}

// Ends the painter before the image it paints on is destroyed.
TBitmap::~TBitmap() { ReleaseCanvas(); }

void TBitmap::ReleaseCanvas() {
  if (FCanvas) FCanvas->Release();
}

void TBitmap::Assign(const TPersistent* source) {
  if (auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
    // Self-assignment is skipped, so Changed is not raised for it.
    if (bitmap != this) SetImage(*bitmap->FImage);
    return;
  }
  inherited::Assign(source);
}

bool TBitmap::Empty() const { return FImage->isNull(); }
int32_t TBitmap::Width() const { return FImage->width(); }
int32_t TBitmap::Height() const { return FImage->height(); }

void TBitmap::SetSize(int32_t width, int32_t height) {
  // Negative sizes count as zero; a zero width or height leaves a null image, and Empty then
  // returns true.
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == Width() && height == Height()) return;
  ReleaseCanvas();
  QImage resized;
  // For example, going from 100×50 to 120×40 gives a white 120×40 image with the old picture drawn
  // at 0,0 and its bottom 10 rows cut off.
  if (width > 0 && height > 0) {
    resized = QImage(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!FImage->isNull()) {
      QPainter painter(&resized);
      painter.drawImage(0, 0, *FImage);
    }
  }
  *FImage = resized;
  Changed();
}

void TBitmap::SetImage(const QImage& image) {
  // Pixels are kept as premultiplied ARGB32 when the source has alpha, and as RGB32 otherwise.
  ReleaseCanvas();
  *FImage = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                    : image.convertToFormat(QImage::Format_RGB32);
  Changed();
}

void TBitmap::LoadFromBytes(const std::string& data) {
  QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull())
    throw EInvalidGraphic("Cannot decode the image (" + reader.errorString().toStdString() + ")");
  SetImage(image);
}

std::string TBitmap::SaveToBytes() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // An empty bitmap saves as an empty string rather than as a PNG.
  if (!FImage->isNull() && !FImage->save(&buffer, "PNG")) throw EInvalidGraphicOperation("Cannot encode the image");
  return bytes.toStdString();
}

TCanvas* TBitmap::Canvas() {
  // The canvas is created once and kept; only its painter is released and made again.
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(FImage.get());
  return FCanvas.get();
}

void TBitmap::Draw(TCanvas* canvas, const TRect& rect) const {
  canvas->Handle()->drawImage(ToQRect(rect), *FImage);
}

}  // namespace kv
