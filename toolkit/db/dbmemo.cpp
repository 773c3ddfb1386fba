/*
 * Implements TDBMemo, a data-aware control that shows one field's text. A TFieldDataLink owned by
 * the control ties it to a data source. The link's OnDataChange callback runs DataChange, which
 * copies the field's DisplayText into the control's Text, and Paint then draws that text inside an
 * optional frame. RegisterMembers publishes the properties the stream reader can set; each default
 * given there matches what the constructor or the field initializers set.
 */
#include "toolkit/db/dbmemo.h"

#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/db/datalink.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/field.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"

namespace kv {

KV_IMPLEMENT_CLASS(TDBMemo)
void TDBMemo::RegisterMembers(TClassBuilder<TDBMemo>& c) {
  PublishProps(c, {TPub::Align});
  c.Prop("Alignment", &TDBMemo::Alignment, &TDBMemo::SetAlignment).Default(TAlignment::taLeftJustify);
  c.Prop("BorderStyle", &TDBMemo::BorderStyle, &TDBMemo::SetBorderStyle).Default(TBorderStyle::bsSingle);
  c.Prop("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Default(clWindow)
      .Stored(&TControl::IsColorStored);
  PublishProps(c, {TPub::Ctl3D});
  c.Prop("DataField", &TDBMemo::DataField, &TDBMemo::SetDataField);
  c.Prop("DataSource", &TDBMemo::DataSource, &TDBMemo::SetDataSource);
  PublishProps(c, {TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font, TPub::ParentColor,
                   TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu});
  c.Prop("ReadOnly", &TDBMemo::ReadOnly, &TDBMemo::SetReadOnly).Default(false);
  PublishProps(c, {TPub::ShowHint, TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  PublishProps(c, {TPub::Visible});
  c.Prop("WordWrap", &TDBMemo::WordWrap, &TDBMemo::SetWordWrap).Default(true);
  PublishProps(c, {TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag,
                   TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress, TPub::OnKeyUp,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

// The link is created in the initializer list, so the DataSource and DataField accessors work from
// the constructor body on.
TDBMemo::TDBMemo(TComponent* owner) : TCustomControl(owner), FDataLink(std::make_unique<TFieldDataLink>()) {
  SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csSetCaption, TControlStyleItem::csDoubleClicks});
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetColor(clWindow);
  // The callback captures this, so the destructor must clear it before the control goes away.
  FDataLink->OnDataChange = [this] { DataChange(); };
}

TDBMemo::~TDBMemo() {
  FDataLink->OnDataChange = nullptr;  // not told while half destroyed
  FDataLink.reset();
}

TDataSource* TDBMemo::DataSource() const { return FDataLink->DataSource(); }
void TDBMemo::SetDataSource(TDataSource* value) { FDataLink->SetDataSource(value); }
const std::string& TDBMemo::DataField() const { return FDataLink->FieldName(); }
void TDBMemo::SetDataField(const std::string& value) { FDataLink->SetFieldName(value); }
// May be null, for example with no data source or field name set; DataChange handles that case.
TField* TDBMemo::Field() const { return FDataLink->Field(); }

void TDBMemo::SetAlignment(TAlignment value) {
  // An unchanged value returns early, so no repaint is queued.
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TDBMemo::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  Invalidate();
}

void TDBMemo::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  Invalidate();
}

void TDBMemo::DataChange() {
  TField* field = Field();
  // With no field the control shows an empty text; otherwise it shows DisplayText, which is "" for
  // a null value.
  SetText(field ? field->DisplayText() : std::string());
}

void TDBMemo::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  // With a single border, the fill and the text use the rect that Frame3D returns rather than the
  // whole client area.
  if (FBorderStyle == TBorderStyle::bsSingle) r = Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
  FillSolid(canvas, r, Color());
  // A disabled memo draws its text in the gray text colour.
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  TTextFormat format;
  if (FWordWrap) format.Include(TTextFormats::tfWordBreak);
  // taLeftJustify adds neither flag, so left is what the text format does when no flag is set.
  if (FAlignment == TAlignment::taRightJustify) format.Include(TTextFormats::tfRight);
  if (FAlignment == TAlignment::taCenter) format.Include(TTextFormats::tfCenter);
  // A clear brush keeps TextRect from painting a background over the solid fill just drawn.
  canvas->Brush()->SetStyle(TBrushStyle::bsClear);
  // The text is inset 2 pixels left and right and 1 pixel top and bottom; for example, an
  // unbordered client rect (0,0,185,89) gives (2,1,183,88).
  canvas->TextRect(Rect(r.Left + 2, r.Top + 1, r.Right - 2, r.Bottom - 1), Text(), format);
}

}  // namespace kv
