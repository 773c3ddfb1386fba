#pragma once
// TMetafile: recorded drawing (a QPicture) that replays stretched into any rectangle.
// Drawing is recorded through a TMetafileCanvas; the recording becomes the
// metafile's content when that canvas is freed.
#include <memory>

#include "toolkit/graphics/graphic.h"

class QPicture;

namespace kv {

class TMetafileCanvas;

class TMetafile : public TGraphic {
  KV_CLASS(TMetafile, TGraphic)
public:
  TMetafile();
  ~TMetafile() override;

  void Assign(const TPersistent* source) override;

  // True until a recording has been made or loaded.
  bool Empty() const override { return !FPicture; }
  // The frame, in pixels, that is mapped onto the target rectangle when drawn.
  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  void SetWidth(int32_t value) override;
  void SetHeight(int32_t value) override;
  void Clear();

  void LoadFromBytes(const std::string& data) override;
  std::string SaveToBytes() const override;

  const QPicture* Picture() const { return FPicture.get(); }

protected:
  void Draw(TCanvas* canvas, const TRect& rect) const override;

private:
  friend class TMetafileCanvas;
  void SetRecording(std::unique_ptr<QPicture> picture);

  std::unique_ptr<QPicture> FPicture;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  TMetafileCanvas* FCanvas = nullptr;  // the canvas recording for it, if any
};

}  // namespace kv
