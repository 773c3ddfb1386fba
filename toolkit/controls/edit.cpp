/*
 * Implements a single-line text edit that does its own typing when no native peer exists. KeyPress
 * edits the text byte by byte and SetText applies it. WMSetText recases any text that arrives
 * through the set-text message, and CMTextChanged raises Change once loading is over. AdjustHeight
 * makes the height follow the font and the border whenever AutoSize is on. Paint draws the frame,
 * fills the background and draws the text on the control's own canvas.
 */
#include "toolkit/controls/edit.h"

#include "toolkit/controls/nativepeer.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/core/textutils.h"

namespace kv {

// The names follow the order of the TEditCharCase enumerators.
KV_ENUM_IMPL(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")

KV_IMPLEMENT_CLASS(TCustomEdit)
void TCustomEdit::RegisterMembers(TClassBuilder<TCustomEdit>&) {}

KV_IMPLEMENT_CLASS(TEdit)
void TEdit::RegisterMembers(TClassBuilder<TEdit>& c) {
  // Properties are registered in alphabetical order, with the shared ones from PublishProps placed
  // in between.
  c.Prop("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
  c.Prop("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
  c.Prop("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(TBorderStyle::bsSingle);
  c.Prop("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(TEditCharCase::ecNormal);
  // IsColorStored decides whether the colour is streamed; clWindow matches the constructor's
  // SetColor(clWindow).
  c.Prop("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Default(clWindow)
      .Stored(&TControl::IsColorStored);
  PublishProps(c, {TPub::Ctl3D, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font});
  c.Prop("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  PublishProps(c, {TPub::ParentColor, TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu});
  c.Prop("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  PublishProps(c, {TPub::ShowHint, TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  c.Prop("Text", &TControl::Text, &TControl::SetText);
  PublishProps(c, {TPub::Visible});
  c.Prop("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
  PublishProps(c, {TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag,
                   TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress, TPub::OnKeyUp,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TCustomEdit::TCustomEdit(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csSetCaption, TControlStyleItem::csDoubleClicks,
                   TControlStyleItem::csFixedHeight});
  // 121 by 21 is the starting size; when AutoSize is on, the height is later set by AdjustHeight.
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

// AdjustHeight acts only while AutoSize is on and the control is not loading.
void TCustomEdit::SetAutoSize(bool value) {
  if (FAutoSize == value) return;
  FAutoSize = value;
  AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  AdjustHeight();
  Invalidate();
}

// The existing text is recased at once, so "Abc" becomes "ABC" under ecUpperCase. Switching back
// to ecNormal leaves the text as it is, because Cased then returns its input unchanged.
void TCustomEdit::SetCharCase(TEditCharCase value) {
  if (FCharCase == value) return;
  FCharCase = value;
  SetText(Cased(Text()));
}

// A negative value is stored as 0, which KeyPress treats as no limit.
void TCustomEdit::SetMaxLength(int value) { FMaxLength = value < 0 ? 0 : value; }

std::string TCustomEdit::Cased(std::string text) const {
  switch (FCharCase) {
    case TEditCharCase::ecUpperCase: return UpperCase(text);
    case TEditCharCase::ecLowerCase: return LowerCase(text);
    default: return text;
  }
}

void TCustomEdit::WMSetText(TMessage& message) {
  // LParam carries a pointer to the new std::string, which is recased in place before the base
  // handler sees it; a null pointer is skipped.
  if (auto* text = reinterpret_cast<std::string*>(message.LParam)) *text = Cased(*text);
  TCustomControl::WMSetText(message);
}

void TCustomEdit::CMTextChanged(TMessage& message) {
  TCustomControl::CMTextChanged(message);
  // Change is held back while the control is loading from a stream.
  if (!Loading()) Change();
}

void TCustomEdit::KeyPress(char& key) {
  TCustomControl::KeyPress(key);
  // A key of 0 leaves nothing to type; read-only edits and edits with a native peer are not edited
  // here.
  if (key == 0 || FReadOnly || HasNativePeer(this)) return;  // a native peer types itself
  std::string text = Text();
  if (key == '\b') {
    if (text.empty()) return;
    // Remove the last character, with all the bytes of a UTF-8 sequence.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
  } else if (static_cast<unsigned char>(key) >= 0x20) {
    // MaxLength counts bytes, not characters: with MaxLength 3, "né" is already full.
    if (FMaxLength > 0 && static_cast<int>(text.size()) >= FMaxLength) return;
    text += key;
  } else {
    // Control characters other than backspace, such as tab or return, do not change the text.
    return;
  }
  // FModified is set only by typing here, not by text that code sets.
  FModified = true;
  SetText(text);
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A left click takes the focus before the base handler runs, so the mouse-down event sees the
  // edit already focused.
  if (button == TMouseButton::mbLeft && CanFocus() && !Focused()) SetFocus();
  TCustomControl::MouseDown(button, shift, x, y);
}

// Only arrows and characters are claimed, so the dialog keeps Tab and the other navigation keys.
void TCustomEdit::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomEdit::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // Only the single border adds the client-edge extended style; bsNone adds nothing.
  if (FBorderStyle == TBorderStyle::bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

int TCustomEdit::BorderSize() const {
  if (FBorderStyle == TBorderStyle::bsNone) return 0;
  // 0 without a border, 2 for a 3D border, 1 for a flat one.
  return Ctl3D() ? 2 : 1;
}

void TCustomEdit::AdjustHeight() {
  if (!FAutoSize || Loading()) return;
  // The text's height with a little room above and below it, and the border.
  SetHeight(TextExtentOf(Font(), "Wy").cy + 2 + 2 * BorderSize());
}

void TCustomEdit::CMFontChanged(TMessage& message) {
  // The height is recomputed from the new font before the base class handles the font change.
  AdjustHeight();
  TCustomControl::CMFontChanged(message);
}

void TCustomEdit::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  // A one-pixel border is a flat frame; a two-pixel border is two nested bevels, each call feeding
  // its result to the next, so the fill covers only what remains inside the frames.
  if (BorderSize() == 1) r = Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
  if (BorderSize() == 2) {
    r = Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    r = Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
  }
  FillSolid(canvas, r, Color());
  // The grey lasts only for this paint, because PaintThrough copies the control's font onto the
  // canvas again at the start of each paint.
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  // The text is inset one pixel on each side so it does not touch the frame.
  DrawCaption(canvas, {r.Left + 1, r.Top, r.Right - 1, r.Bottom}, Text(), TAlignment::taLeftJustify);
}

}  // namespace kv
