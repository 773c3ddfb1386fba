/*
 * TCustomLabel is a graphic control that paints its caption straight onto its parent's area.
 * Changes to text, font, AutoSize, ShowAccelChar or WordWrap go through AdjustBounds, which
 * resizes the label to its text when AutoSize is on. Paint fills the background unless the label
 * is transparent, then draws either wrapped text through TextRect or a single line through
 * DrawCaption. FocusControl is only a pointer, kept valid through free notifications.
 */
#include "toolkit/controls/label.h"

#include "toolkit/controls/menus.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_ENUM_IMPL(TTextLayout, "tlTop", "tlCenter", "tlBottom")

KV_IMPLEMENT_CLASS(TCustomLabel)
void TCustomLabel::RegisterMembers(TClassBuilder<TCustomLabel>&) {}

KV_IMPLEMENT_CLASS(TLabel)
void TLabel::RegisterMembers(TClassBuilder<TLabel>& c) {
  PublishProps(c, {TPub::Align});
  // The defaults given here match the field initializers in label.h, so a fresh label already
  // holds every default.
  c.Prop("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment).Default(TAlignment::taLeftJustify);
  c.Prop("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(true);
  PublishProps(c, {TPub::Caption, TPub::Color, TPub::DragCursor, TPub::DragMode, TPub::Enabled});
  c.Prop("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
  PublishProps(c, {TPub::Font});
  c.Prop("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(TTextLayout::tlTop);
  PublishProps(c, {TPub::ParentColor, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu});
  c.Prop("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(true);
  PublishProps(c, {TPub::ShowHint});
  c.Prop("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).Default(false);
  PublishProps(c, {TPub::Visible});
  c.Prop("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
  PublishProps(c, {TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  // csOpaque is on from the start and is removed only by SetTransparent; the 65 x 17 size holds
  // until the text or font first changes.
  SetControlStyle(ControlStyle() + TControlStyle{TControlStyleItem::csOpaque, TControlStyleItem::csReplicatable});
  SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool value) {
  if (FAutoSize == value) return;
  FAutoSize = value;
  AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* value) {
  if (FFocusControl == value) return;
  // The old control is unregistered before the new one is registered, so only the current
  // FocusControl can clear the pointer through Notification.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = value;
  if (value) value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // Clearing the pointer when the focus control is freed keeps it from dangling.
  if (operation == TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::SetLayout(TTextLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
  if (FShowAccelChar == value) return;
  FShowAccelChar = value;
  // Hotkey marks change the text that is measured, so the bounds are adjusted as well as
  // repainted.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  // A transparent label lets its parent show through: it is no longer opaque.
  if (value)
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleItem::csOpaque});
  else
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleItem::csOpaque});
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  AdjustBounds();
  Invalidate();
}

// With ShowAccelChar on, StripHotkey removes the marks before the text is measured or drawn.
std::string TCustomLabel::DisplayText() const { return FShowAccelChar ? StripHotkey(Caption()) : Caption(); }

void TCustomLabel::CMFontChanged(TMessage& message) {
  // The bounds are adjusted before the inherited handler runs.
  AdjustBounds();
  TGraphicControl::CMFontChanged(message);
}

void TCustomLabel::CMTextChanged(TMessage& message) {
  AdjustBounds();
  TGraphicControl::CMTextChanged(message);
}

void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || Loading()) return;
  std::string text = DisplayText();
  if (FWordWrap) {
    // A wrapping label keeps its width and grows or shrinks to its lines.
    TSize block = WrappedTextExtentOf(Font(), text.empty() ? " " : text, Width());
    SetBounds(Left(), Top(), Width(), block.cy);
    return;
  }
  TSize size = TextExtentOf(Font(), text.empty() ? " " : text);
  // An empty caption gets zero width but keeps the height of a line.
  if (text.empty()) size.cx = 0;
  // A right-justified label keeps its right edge: with Left 10, Width 65 and a text 40 wide, the
  // new Left is 35 and the right edge stays at 75.
  int left = FAlignment == TAlignment::taRightJustify ? Left() + Width() - size.cx : Left();
  SetBounds(left, Top(), size.cx, size.cy);
}

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  // Without the fill, whatever the parent painted shows through.
  if (!FTransparent) FillSolid(canvas, r, Color());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  std::string text = DisplayText();
  if (FWordWrap) {
    TTextFormat format{TTextFormats::tfWordBreak};
    if (FAlignment == TAlignment::taCenter) format.Include(TTextFormats::tfCenter);
    if (FAlignment == TAlignment::taRightJustify) format.Include(TTextFormats::tfRight);
    if (FLayout == TTextLayout::tlCenter) format.Include(TTextFormats::tfVerticalCenter);
    if (FLayout == TTextLayout::tlBottom) format.Include(TTextFormats::tfBottom);
    // A clear brush stops TextRect from painting a background behind the text.
    canvas->Brush()->SetStyle(TBrushStyle::bsClear);
    canvas->TextRect(r, text, format);
    return;
  }
  // For bottom layout, the rectangle is cut to one line height above its bottom edge; centring is
  // left to DrawCaption.
  if (FLayout == TTextLayout::tlBottom) r.Top = r.Bottom - canvas->TextHeight(text.empty() ? " " : text);
  DrawCaption(canvas, r, text, FAlignment, FLayout == TTextLayout::tlCenter);
}

}  // namespace kv
