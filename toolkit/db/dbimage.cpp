/*
 * Shows a field's value as a picture that is loaded only when needed. The data link's change
 * callback just marks the picture stale and invalidates. The next call to Picture, PictureError or
 * Paint then loads the field's bytes into FPicture, once per change. When the bytes are not a
 * readable graphic, the picture stays empty and an error text naming the dataset and field is
 * kept; Paint draws that text instead of an image. Otherwise Paint stretches, centres or
 * top-left-aligns the graphic inside the border, clipped to it.
 */
#include "toolkit/db/dbimage.h"

#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/db/datalink.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dataset.h"
#include "toolkit/db/field.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/graphic.h"
#include "toolkit/graphics/graphicerrors.h"
#include "toolkit/graphics/picture.h"

namespace kv {

KV_IMPLEMENT_CLASS(TDBImage)
void TDBImage::RegisterMembers(TClassBuilder<TDBImage>& c) {
  PublishProps(c, {TPub::Align});
  c.Prop("BorderStyle", &TDBImage::BorderStyle, &TDBImage::SetBorderStyle).Default(TBorderStyle::bsSingle);
  c.Prop("Center", &TDBImage::Center, &TDBImage::SetCenter).Default(true);
  c.Prop("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Default(clWindow)
      .Stored(&TControl::IsColorStored);
  PublishProps(c, {TPub::Ctl3D});
  c.Prop("DataField", &TDBImage::DataField, &TDBImage::SetDataField);
  c.Prop("DataSource", &TDBImage::DataSource, &TDBImage::SetDataSource);
  PublishProps(c, {TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font, TPub::ParentColor,
                   TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu});
  c.Prop("ReadOnly", &TDBImage::ReadOnly, &TDBImage::SetReadOnly).Default(false);
  PublishProps(c, {TPub::ShowHint});
  c.Prop("Stretch", &TDBImage::Stretch, &TDBImage::SetStretch).Default(false);
  PublishProps(c, {TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  PublishProps(c, {TPub::Visible, TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver,
                   TPub::OnEndDrag, TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress,
                   TPub::OnKeyUp, TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TDBImage::TDBImage(TComponent* owner)
    : TCustomControl(owner), FDataLink(std::make_unique<TFieldDataLink>()), FPicture(std::make_unique<TPicture>()) {
  // The control is opaque, so it fills its whole area itself; it starts at 105 by 105 pixels.
  SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csOpaque, TControlStyleItem::csReplicatable,
                   TControlStyleItem::csDoubleClicks});
  SetBounds(0, 0, 105, 105);
  SetTabStop(true);
  SetColor(clWindow);
  // The callback captures this, so the destructor clears it before the link goes.
  FDataLink->OnDataChange = [this] { DataChange(); };
}

TDBImage::~TDBImage() {
  FDataLink->OnDataChange = nullptr;  // not told while half destroyed
  FDataLink.reset();
}

TDataSource* TDBImage::DataSource() const { return FDataLink->DataSource(); }
void TDBImage::SetDataSource(TDataSource* value) { FDataLink->SetDataSource(value); }
const std::string& TDBImage::DataField() const { return FDataLink->FieldName(); }
void TDBImage::SetDataField(const std::string& value) { FDataLink->SetFieldName(value); }
TField* TDBImage::Field() const { return FDataLink->Field(); }

void TDBImage::SetBorderStyle(TBorderStyle value) {
  // This setter and the two below repaint only when the value actually changes.
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  Invalidate();
}

void TDBImage::SetCenter(bool value) {
  if (FCenter == value) return;
  FCenter = value;
  Invalidate();
}

void TDBImage::SetStretch(bool value) {
  if (FStretch == value) return;
  FStretch = value;
  Invalidate();
}

void TDBImage::DataChange() {
  // Decoding waits for the next paint or Picture call, so several moves before a paint decode only
  // the last record.
  FPictureLoaded = false;
  Invalidate();
}

void TDBImage::LoadPicture() {
  if (FPictureLoaded) return;
  // The picture is marked loaded before reading, so a failing load is not retried on every paint.
  // The old error and picture are dropped first, so a null field shows nothing.
  FPictureLoaded = true;
  FPictureError.clear();
  FPicture->Assign(nullptr);
  TField* field = Field();
  if (!field || field->IsNull()) return;
  try {
    // The field's text is handed over as the image bytes. Only EInvalidGraphic is caught here; any
    // other exception reaches the caller.
    FPicture->LoadFromBytes(field->AsString());
  } catch (const EInvalidGraphic& e) {
    // A report keeps painting: the control shows why instead of a picture.
    std::string where = field->DataSet() ? field->DataSet()->Name() + "." : std::string();
    // For a dataset Q1 and a field Photo, the text reads Q1.Photo: followed by the graphic's
    // message; without a dataset it is just the field name.
    FPictureError = where + field->FieldName() + ": " + e.Message();
  }
}

TPicture* TDBImage::Picture() {
  LoadPicture();
  return FPicture.get();
}

const std::string& TDBImage::PictureError() {
  LoadPicture();
  return FPictureError;
}

void TDBImage::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  if (FBorderStyle == TBorderStyle::bsSingle) r = Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
  FillSolid(canvas, r, Color());
  // Picture() loads first, so FPictureError is current when it is tested below.
  const TGraphic* graphic = Picture()->Graphic();
  if (!FPictureError.empty()) {
    canvas->Brush()->SetStyle(TBrushStyle::bsClear);
    canvas->TextRect(InflateRect(r, -2, -2), FPictureError, {TTextFormats::tfWordBreak});
    return;
  }
  // There is nothing to draw for an empty graphic or for a client area used up by the border.
  if (!graphic || graphic->Empty() || r.IsEmpty()) return;
  if (FStretch) {
    canvas->StretchDraw(r, graphic);
    return;
  }
  int x = r.Left, y = r.Top;
  if (FCenter) {
    // When centring, a 200-pixel-wide image in a 103-pixel area starts at Left - 48, and the clip
    // below cuts off the overflow.
    x = r.Left + (r.Width() - graphic->Width()) / 2;
    y = r.Top + (r.Height() - graphic->Height()) / 2;
  }
  // The clip is saved and restored so that clipping to r does not outlast this paint.
  canvas->SaveState();
  canvas->IntersectClipRect(r);
  canvas->Draw(x, y, graphic);
  canvas->RestoreState();
}

}  // namespace kv
