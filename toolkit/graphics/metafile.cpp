/*
 * TMetafile holds a recorded TDrawing and a frame size, and TMetafileCanvas records into it
 * through a TDrawingDevice painter sized to that frame. When the canvas is destroyed, it ends the
 * painter and hands the drawing over through SetRecording. Loading plays a QPicture into such a
 * device, and saving replays the drawing into a new QPicture. The metafile and its canvas point at
 * each other, and whichever is destroyed first clears the other's pointer.
 */
#include "toolkit/graphics/metafile.h"

#include <QBuffer>
#include <QPainter>
#include <QPicture>

#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/drawing.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/graphicerrors.h"
#include "toolkit/graphics/metafilecanvas.h"

namespace kv {

KV_IMPLEMENT_CLASS(TMetafile)
void TMetafile::RegisterMembers(TClassBuilder<TMetafile>&) {}

TMetafile::TMetafile() = default;

TMetafile::~TMetafile() {
  // Without this, a canvas that is still recording would hand its drawing to a freed metafile when
  // it is destroyed.
  if (FCanvas) FCanvas->FMetafile = nullptr;
}

void TMetafile::Assign(const TPersistent* source) {
  if (auto* metafile = dynamic_cast<const TMetafile*>(source)) {
    if (metafile == this) return;
    // The drawing is deep-copied, so two metafiles never share one; an empty source leaves this
    // metafile empty.
    FDrawing = metafile->FDrawing ? std::make_unique<TDrawing>(*metafile->FDrawing) : nullptr;
    FWidth = metafile->FWidth;
    FHeight = metafile->FHeight;
    Changed();
    return;
  }
  inherited::Assign(source);
}

void TMetafile::SetWidth(int32_t value) {
  if (value < 0 || value == FWidth) return;
  FWidth = value;
  Changed();
}

void TMetafile::SetHeight(int32_t value) {
  if (value < 0 || value == FHeight) return;
  FHeight = value;
  Changed();
}

void TMetafile::Clear() {
  FDrawing.reset();
  FWidth = FHeight = 0;
  Changed();
}

void TMetafile::SetRecording(std::unique_ptr<TDrawing> drawing) {
  FDrawing = std::move(drawing);
  Changed();
}

void TMetafile::LoadFromBytes(const std::string& data) {
  QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPicture picture;
  if (!picture.load(&buffer)) throw EInvalidGraphic("Cannot decode the metafile");
  const QRect bounds = picture.boundingRect();
  // The frame runs from the origin to the right and bottom edges of the bounds, so a right edge of
  // 99 gives a width of 100, and bounds lying left of the origin give 0.
  FWidth = std::max(0, bounds.right() + 1);
  FHeight = std::max(0, bounds.bottom() + 1);
  TDrawingDevice device(FWidth, FHeight);
  QPainter painter(&device);
  picture.play(&painter);
  painter.end();
  SetRecording(device.TakeDrawing());
}

std::string TMetafile::SaveToBytes() const {
  if (!FDrawing) return {};
  QPicture picture;
  QPainter painter(&picture);
  FDrawing->Replay(&painter);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer);
  return bytes.toStdString();
}

void TMetafile::Draw(TCanvas* canvas, const TRect& rect) const {
  if (!FDrawing || FWidth <= 0 || FHeight <= 0 || rect.Width() <= 1 || rect.Height() <= 1) return;
  QPainter* painter = canvas->Handle();
  painter->translate(rect.Left, rect.Top);
  // The frame is scaled onto the rectangle less one pixel: a 100-wide frame drawn into a 201-wide
  // rectangle scales by 2.
  painter->scale(qreal(rect.Width() - 1) / FWidth, qreal(rect.Height() - 1) / FHeight);
  FDrawing->Replay(painter);
}

void TMetafile::DrawAt(TCanvas* canvas, int32_t x, int32_t y) const {
  // The extra pixel each way cancels Draw's minus one, so the picture is drawn at a scale of 1.
  Draw(canvas, Bounds(x, y, FWidth + 1, FHeight + 1));
}

KV_IMPLEMENT_CLASS(TMetafileCanvas)
void TMetafileCanvas::RegisterMembers(TClassBuilder<TMetafileCanvas>&) {}

TMetafileCanvas::TMetafileCanvas(TMetafile* metafile, TCanvas* reference) : FMetafile(metafile) {
  if (!metafile) throw EInvalidGraphicOperation("A metafile canvas needs a metafile");
  if (metafile->FCanvas) throw EInvalidGraphicOperation("The metafile is already being recorded");
  // Sizes given in points then convert at the reference canvas's resolution.
  if (reference) Font()->SetPixelsPerInch(reference->Font()->PixelsPerInch());
  FRecording = std::make_unique<TDrawingDevice>(metafile->Width(), metafile->Height());
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(FRecording.get())) throw EInvalidGraphicOperation("Cannot record the metafile");
  AdoptHandle(std::move(painter));
  metafile->FCanvas = this;
}

TMetafileCanvas::~TMetafileCanvas() {
  FreeHandle();  // ends the recording
  if (FMetafile) {
    FMetafile->FCanvas = nullptr;
    // The drawing is handed over only if the metafile still exists; if the metafile was destroyed
    // first, its destructor cleared FMetafile.
    FMetafile->SetRecording(FRecording->TakeDrawing());
  }
}

TRect TMetafileCanvas::DeviceRect() {
  if (FMetafile && FMetafile->Width() > 0 && FMetafile->Height() > 0)
    return Rect(0, 0, FMetafile->Width(), FMetafile->Height());
  return Rect(0, 0, 32767, 32767);  // no frame yet: drawing reaches everywhere
}

}  // namespace kv
