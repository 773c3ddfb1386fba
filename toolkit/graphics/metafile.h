#pragma once
// TMetafile: recorded drawing (a list of drawing commands) that replays stretched
// into any rectangle. It is saved and loaded in the QPicture format.
// Drawing is recorded through a TMetafileCanvas; the recording becomes the
// metafile's content when that canvas is freed.
//
// As the platform's metafile playback does, the frame (0, 0, Width, Height) is
// mapped onto the target rectangle counted inclusively: from its left column to
// its right column and from its top row to its bottom row. A metafile is
// therefore drawn at its own size into Bounds(x, y, Width + 1, Height + 1), and
// at twice its size into Bounds(x, y, 2 * Width + 1, 2 * Height + 1); Draw
// places it at its own size.
#include <memory>

#include "toolkit/graphics/graphic.h"


namespace kv {

class TDrawing;
class TMetafileCanvas;

class TMetafile : public TGraphic {
  KV_CLASS(TMetafile, TGraphic)
public:
  TMetafile();
  ~TMetafile() override;

  void Assign(const TPersistent* source) override;

  // True until a recording has been made or loaded.
  bool Empty() const override { return !FDrawing; }
  // The frame, in pixels, that is mapped onto the target rectangle when drawn.
  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  void SetWidth(int32_t value) override;
  void SetHeight(int32_t value) override;
  void Clear();

  void LoadFromBytes(const std::string& data) override;
  std::string SaveToBytes() const override;

protected:
  void Draw(TCanvas* canvas, const TRect& rect) const override;
  void DrawAt(TCanvas* canvas, int32_t x, int32_t y) const override;

private:
  friend class TMetafileCanvas;
  void SetRecording(std::unique_ptr<TDrawing> drawing);

  std::unique_ptr<TDrawing> FDrawing;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  TMetafileCanvas* FCanvas = nullptr;  // the canvas recording for it, if any
};

}  // namespace kv
