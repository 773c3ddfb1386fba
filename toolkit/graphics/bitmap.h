#pragma once
// TBitmap: an image in memory (a QImage) with its own canvas.
#include <memory>

#include "toolkit/graphics/graphic.h"

class QImage;

namespace kv {

class TBitmapCanvas;

class TBitmap : public TGraphic {
  KV_CLASS(TBitmap, TGraphic)
public:
  TBitmap();
  ~TBitmap() override;

  void Assign(const TPersistent* source) override;

  bool Empty() const override;
  int32_t Width() const override;
  int32_t Height() const override;
  void SetWidth(int32_t value) override { SetSize(value, Height()); }
  void SetHeight(int32_t value) override { SetSize(Width(), value); }
  // New pixels are white; the old picture stays at the top left.
  void SetSize(int32_t width, int32_t height);

  // Decodes PNG, JPEG, BMP and the other formats Qt reads.
  void LoadFromBytes(const std::string& data) override;
  // Saves as PNG.
  std::string SaveToBytes() const override;

  TCanvas* Canvas();
  const QImage& Image() const { return *FImage; }
  // Replaces the picture (for layers that produce images with Qt).
  void SetImage(const QImage& image);

protected:
  void Draw(TCanvas* canvas, const TRect& rect) const override;

private:
  void ReleaseCanvas();

  std::unique_ptr<QImage> FImage;
  std::unique_ptr<TBitmapCanvas> FCanvas;
};

}  // namespace kv
