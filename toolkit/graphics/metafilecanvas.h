#pragma once
// TMetafileCanvas: records drawing for a metafile. The recording replaces the
// metafile's content when the canvas is freed; a new canvas may then be made on
// the same metafile.
#include <memory>

#include "toolkit/graphics/canvas.h"

namespace kv {

class TDrawingDevice;
class TMetafile;

class TMetafileCanvas : public TCanvas {
  KV_CLASS(TMetafileCanvas, TCanvas)
public:
  // reference, when given, lends its font resolution; a metafile that already
  // has a canvas raises EInvalidGraphicOperation.
  explicit TMetafileCanvas(TMetafile* metafile, TCanvas* reference = nullptr);
  ~TMetafileCanvas() override;

protected:
  TRect DeviceRect() override;

private:
  friend class TMetafile;
  TMetafile* FMetafile;
  std::unique_ptr<TDrawingDevice> FRecording;
};

}  // namespace kv
