/*
 * A read-only edit bound to one field through a TFieldDataLink. The link calls DataChange when its
 * data source reports a change. DataChange copies the field's DisplayText into the edit's text and
 * picks the alignment from the field's type. Paint draws that text itself, right-justified for
 * numeric types, and KeyPress drops each key after the usual handlers have seen it.
 */
#include "toolkit/db/dbedit.h"

#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/db/datalink.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/field.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"

namespace kv {

namespace {

// A null field and any type not listed are left-justified; only the listed numeric types are
// right-justified.
TAlignment FieldAlignment(const TField* field) {
  switch (field ? field->DataType() : TFieldType::ftUnknown) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD: return TAlignment::taRightJustify;
    default: return TAlignment::taLeftJustify;
  }
}

}  // namespace

KV_IMPLEMENT_CLASS(TDBEdit)
void TDBEdit::RegisterMembers(TClassBuilder<TDBEdit>& c) {
  c.Prop("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
  c.Prop("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
  c.Prop("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(TBorderStyle::bsSingle);
  c.Prop("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(TEditCharCase::ecNormal);
  c.Prop("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Default(clWindow)
      .Stored(&TControl::IsColorStored);
  PublishProps(c, {TPub::Ctl3D});
  // DataField and DataSource are published like the other properties, but their accessors forward
  // to the data link.
  c.Prop("DataField", &TDBEdit::DataField, &TDBEdit::SetDataField);
  c.Prop("DataSource", &TDBEdit::DataSource, &TDBEdit::SetDataSource);
  PublishProps(c, {TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font});
  c.Prop("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  PublishProps(c, {TPub::ParentColor, TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu});
  c.Prop("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  PublishProps(c, {TPub::ShowHint, TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  PublishProps(c, {TPub::Visible});
  c.Prop("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
  PublishProps(c, {TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag,
                   TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress, TPub::OnKeyUp,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TDBEdit::TDBEdit(TComponent* owner) : TCustomEdit(owner), FDataLink(std::make_unique<TFieldDataLink>()) {
  // The callback captures this, so the destructor clears it before the link is destroyed.
  FDataLink->OnDataChange = [this] { DataChange(); };
}

TDBEdit::~TDBEdit() {
  // The link tells its listeners when it lets go of the source: not this, half destroyed.
  FDataLink->OnDataChange = nullptr;
  FDataLink.reset();
}

TDataSource* TDBEdit::DataSource() const { return FDataLink->DataSource(); }
void TDBEdit::SetDataSource(TDataSource* value) { FDataLink->SetDataSource(value); }
const std::string& TDBEdit::DataField() const { return FDataLink->FieldName(); }
void TDBEdit::SetDataField(const std::string& value) { FDataLink->SetFieldName(value); }
TField* TDBEdit::Field() const { return FDataLink->Field(); }

void TDBEdit::DataChange() {
  TField* field = Field();
  TAlignment alignment = FieldAlignment(field);
  // Invalidates only when the alignment changes; the text itself goes through SetText.
  if (alignment != FAlignment) {
    FAlignment = alignment;
    Invalidate();
  }
  // With no field the text is emptied rather than keeping the last record's value.
  SetText(field ? field->DisplayText() : std::string());
}

void TDBEdit::KeyPress(char& key) {
  TWinControl::KeyPress(key);  // OnKeyPress still sees the key
  // Setting the key to 0 after the base handler lets OnKeyPress run but hands nothing back to be
  // typed.
  key = 0;
}

// One pixel for a single border, matching the frame that Paint draws.
int TDBEdit::BorderSize() const { return BorderStyle() == TBorderStyle::bsSingle ? 1 : 0; }

void TDBEdit::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  // Frame3D returns the rectangle inside the one-pixel frame, and that inner rectangle is what
  // gets filled.
  if (BorderSize() > 0) r = Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
  FillSolid(canvas, r, Color());
  // A disabled edit draws its text in clGrayText.
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  TTextFormat format{TTextFormats::tfSingleLine, TTextFormats::tfVerticalCenter};
  // The format starts as single line and vertically centred; tfRight or tfCenter is added
  // according to FAlignment.
  if (FAlignment == TAlignment::taRightJustify) format.Include(TTextFormats::tfRight);
  if (FAlignment == TAlignment::taCenter) format.Include(TTextFormats::tfCenter);
  // A clear brush draws the text over the fill without a background of its own.
  canvas->Brush()->SetStyle(TBrushStyle::bsClear);
  // Leaves a 2-pixel margin on each side horizontally.
  canvas->TextRect(InflateRect(r, -2, 0), Text(), format);
}

}  // namespace kv
