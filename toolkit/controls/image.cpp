/*
 * An image control owns a picture and resizes itself to it when AutoSize is set. It paints the
 * picture stretched, centred or at the top left. Every change to the picture, assignment included,
 * comes back through PictureChanged.
 */
#include "toolkit/controls/image.h"

#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/core/filer.h"
#include "toolkit/graphics/picture.h"

namespace kv {

namespace {
// The image's picture, streamed with its bytes as "Data" (the image file's own
// format), so that a picture set in the designer is written with the form.
class TImagePicture : public TPicture {
public:
  // Data is written only when the picture holds a graphic. Bytes that are read go straight to
  // LoadFromBytes.
  void DefineProperties(TFiler* filer) override {
    TPicture::DefineProperties(filer);
    filer->DefineBinaryProperty(
        "Data",
        [this](const std::vector<uint8_t>& bytes) { LoadFromBytes(std::string(bytes.begin(), bytes.end())); },
        [this] {
          std::string data = SaveToBytes();
          return std::vector<uint8_t>(data.begin(), data.end());
        },
        Graphic() != nullptr);
  }
};
}  // namespace

KV_IMPLEMENT_CLASS(TImage)
void TImage::RegisterMembers(TClassBuilder<TImage>& c) {
  PublishProps(c, {TPub::Align});
  c.Prop("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
  c.Prop("Center", &TImage::Center, &TImage::SetCenter).Default(false);
  PublishProps(c, {TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::ParentShowHint});
  c.Prop("Picture", &TImage::Picture, &TImage::SetPicture);
  PublishProps(c, {TPub::PopupMenu, TPub::ShowHint});
  c.Prop("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  PublishProps(c, {TPub::Visible, TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver,
                   TPub::OnEndDrag, TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(std::make_unique<TImagePicture>()) {
  FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
  SetBounds(0, 0, 105, 105);
}

// The handler is unhooked before the picture is destroyed, so no change event reaches the image
// being torn down.
TImage::~TImage() { FPicture->OnChange = nullptr; }

// The image keeps its own picture: value's contents are assigned into it, and the pointer is not
// kept.
void TImage::SetPicture(TPicture* value) { FPicture->Assign(value); }

void TImage::PictureChanged(TObject*) {
  // Empty pictures and loading leave the bounds alone, so stored bounds read back as written.
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0 && !Loading())
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  Invalidate();
}

void TImage::SetStretch(bool value) {
  if (FStretch == value) return;
  FStretch = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  if (FCenter == value) return;
  FCenter = value;
  Invalidate();
}

void TImage::SetAutoSize(bool value) {
  if (FAutoSize == value) return;
  FAutoSize = value;
  // Turning AutoSize on applies the picture's size at once.
  PictureChanged(this);
}

TRect TImage::DestRect() const {
  if (FStretch) return ClientRect();
  int w = FPicture->Width(), h = FPicture->Height();
  // A 50 by 30 picture centred in a 105 by 105 image is placed at 27, 37. A larger picture gets
  // negative offsets.
  if (FCenter) return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
  return Bounds(0, 0, w, h);
}

void TImage::Paint() {
  if (!FPicture->Graphic()) {
    // In the designer an empty image shows an outline, so it can still be seen and picked.
    if (Designing()) Frame3D(Canvas(), ClientRect(), clBtnShadow, clBtnShadow, 1);
    return;
  }
  if (FStretch) Canvas()->StretchDraw(DestRect(), FPicture->Graphic());
  else Canvas()->Draw(DestRect().Left, DestRect().Top, FPicture->Graphic());
}

}  // namespace kv
