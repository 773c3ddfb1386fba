/*
 * Implements a button painted on its parent that can join a group. Mouse handlers move FState
 * between up, down and exclusive while FDragging is set, and a release inside a grouped button
 * calls SetDown. When a button changes, UpdateExclusive sends CM_GROUPBUTTONDOWN to every control
 * on the parent. Dispatch catches that message, and ButtonPressed puts up any other down button of
 * the same group and copies the sender's AllowAllUp. Paint picks a glyph cell from FState and lays
 * out the glyph and the caption along the axis the layout gives.
 */
#include "toolkit/controls/speedbutton.h"

#include "toolkit/controls/glyph.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/controls/wincontrol.h"

namespace kv {

KV_ENUM_IMPL(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")

KV_IMPLEMENT_CLASS(TSpeedButton)
void TSpeedButton::RegisterMembers(TClassBuilder<TSpeedButton>& c) {
  c.Prop("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  c.Prop("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  c.Prop("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  PublishProps(c, {TPub::Caption, TPub::Enabled});
  c.Prop("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  PublishProps(c, {TPub::Font});
  // The glyph is written out only when it holds a picture.
  c.Prop("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph).Stored(&TSpeedButton::IsGlyphStored);
  c.Prop("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(TButtonLayout::blGlyphLeft);
  c.Prop("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
  c.Prop("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
  PublishProps(c, {TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu, TPub::ShowHint});
  c.Prop("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
  PublishProps(c, {TPub::Visible, TPub::OnClick, TPub::OnDblClick, TPub::OnMouseDown, TPub::OnMouseMove,
                   TPub::OnMouseUp});
}

namespace {
// Sent through the parent to every child: WParam the group, LParam the button now down.
constexpr uint32_t CM_GROUPBUTTONDOWN = CM_BUTTONPRESSED;
}  // namespace

// The glyph's OnChange repaints the button, so assigning or resizing the glyph shows at once.
TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(std::make_unique<TGlyph>()) {
  FGlyph->OnChange = TNotifyEvent(this, &TSpeedButton::GlyphChanged);
  SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csDoubleClicks,
                   TControlStyleItem::csClickEvents, TControlStyleItem::csOpaque});
  SetBounds(0, 0, 23, 22);
}

// Clears the callback before FGlyph is destroyed, so no change notice from the glyph reaches a
// button that is being torn down.
TSpeedButton::~TSpeedButton() { FGlyph->OnChange = nullptr; }

// A null bitmap empties the glyph by sizing it to 0 by 0 instead of copying.
void TSpeedButton::SetGlyph(TBitmap* value) {
  if (value)
    FGlyph->Assign(value);
  else
    FGlyph->SetSize(0, 0);
}

void TSpeedButton::GlyphChanged(TObject*) { Invalidate(); }

bool TSpeedButton::IsGlyphStored() const { return !FGlyph->Empty(); }

void TSpeedButton::SetAllowAllUp(bool value) {
  if (FAllowAllUp == value) return;
  FAllowAllUp = value;
  UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int value) {
  if (FGroupIndex == value) return;
  FGroupIndex = value;
  UpdateExclusive();
}

// Rules, in order: an ungrouped button is forced up, an unchanged value returns, and a down button
// refuses to go up unless AllowAllUp is set or it is loading. For example, with group 1,
// AllowAllUp false and Down true, SetDown(false) is ignored. Only going down notifies the group.
void TSpeedButton::SetDown(bool value) {
  if (FGroupIndex == 0) value = false;  // only grouped buttons stay down
  if (value == FDown) return;
  if (FDown && !value && !FAllowAllUp && !Loading()) return;  // one of the group must stay down
  FDown = value;
  FState = value ? TButtonState::bsExclusive : TButtonState::bsUp;
  Invalidate();
  if (value) UpdateExclusive();
}

void TSpeedButton::SetFlat(bool value) {
  if (FFlat == value) return;
  FFlat = value;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  Invalidate();
}

void TSpeedButton::SetMargin(int value) {
  if (FMargin == value || value < -1) return;
  FMargin = value;
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value) {
  if (value < 1) value = 1;
  if (value > 4) value = 4;
  if (FNumGlyphs == value) return;
  FNumGlyphs = value;
  Invalidate();
}

void TSpeedButton::SetSpacing(int value) {
  if (FSpacing == value) return;
  FSpacing = value;
  Invalidate();
}

// Does nothing for an ungrouped button, without a parent, or while loading; Loaded repeats the
// call so a button streamed as down still puts its siblings up. The message also reaches this
// button, and Dispatch skips it there.
void TSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !Parent() || Loading()) return;
  TMessage message{CM_GROUPBUTTONDOWN, FGroupIndex, reinterpret_cast<intptr_t>(this), 0};
  for (int i = 0; i < Parent()->ControlCount(); ++i) Parent()->Controls(i)->WindowProc(message);
}

// The group message is handled here and never passed to the base dispatch.
void TSpeedButton::Dispatch(TMessage& message) {
  if (message.Msg == CM_GROUPBUTTONDOWN) {
    auto* sender = reinterpret_cast<TSpeedButton*>(message.LParam);
    if (sender != this) ButtonPressed(sender, static_cast<int>(message.WParam));
    return;
  }
  TGraphicControl::Dispatch(message);
}

// Writes the state directly instead of calling SetDown, because SetDown would refuse to put the
// button up when AllowAllUp is false. The button goes up only when both it and the sender are
// down.
void TSpeedButton::ButtonPressed(TSpeedButton* sender, int groupIndex) {
  if (groupIndex != FGroupIndex || !sender) return;
  if (sender->FDown && FDown) {
    FDown = false;
    FState = TButtonState::bsUp;
    Invalidate();
  }
  // Every member takes the sender's AllowAllUp, so SetAllowAllUp on one button spreads to its
  // group through UpdateExclusive, even when that button is up.
  FAllowAllUp = sender->FAllowAllUp;
}

void TSpeedButton::Loaded() {
  TGraphicControl::Loaded();
  if (FDown) UpdateExclusive();
}

void TSpeedButton::CMEnabledChanged(TMessage& message) {
  // Disabled overrides the look; on enabling, the look comes back from FDown.
  FState = !Enabled() ? TButtonState::bsDisabled : (FDown ? TButtonState::bsExclusive : TButtonState::bsUp);
  TGraphicControl::CMEnabledChanged(message);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  // Only the left button starts a press. A button that is already down keeps its exclusive look
  // while it is held.
  if (button != TMouseButton::mbLeft || !Enabled()) return;
  if (!FDown) {
    FState = TButtonState::bsDown;
    Invalidate();
  }
  FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FDragging) return;
  // While the button is held, the pointer inside shows it pressed and the pointer outside shows
  // the resting look. A down button looks exclusive either way, and it repaints only on a change.
  TButtonState wanted = FDown ? TButtonState::bsExclusive : TButtonState::bsUp;
  if (GetClientRect().Contains({x, y})) wanted = FDown ? TButtonState::bsExclusive : TButtonState::bsDown;
  if (wanted != FState) {
    FState = wanted;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!FDragging || button != TMouseButton::mbLeft) return;
  FDragging = false;
  bool inside = GetClientRect().Contains({x, y});
  // A release outside, or on an ungrouped button, only restores the resting look and never changes
  // Down.
  if (FGroupIndex == 0 || !inside) {
    FState = FDown ? TButtonState::bsExclusive : TButtonState::bsUp;
    Invalidate();
    return;
  }
  // A click on a grouped button puts it down, or up again when allowed.
  SetDown(!FDown || !FAllowAllUp);
  // Set again because SetDown returns early when Down does not change, which would leave the
  // bsDown look from the press.
  FState = FDown ? TButtonState::bsExclusive : TButtonState::bsUp;
  Invalidate();
}

void TSpeedButton::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  bool pressed = FState == TButtonState::bsDown || FState == TButtonState::bsExclusive;
  // An exclusive button gets a lighter face. A pressed button gets a sunken frame, and a flat
  // button that is up draws no frame.
  FillSolid(canvas, r, FState == TButtonState::bsExclusive ? cl3DLight : clBtnFace);
  if (pressed)
    r = Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
  else if (!FFlat)
    r = Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
  if (pressed) r = OffsetRect(r, 1, 1);  // the content sinks with the button

  // The glyph's part for this state, if it has one, else the first.
  int glyphCount = FGlyph->Empty() ? 0 : FNumGlyphs;
  int glyphWidth = glyphCount ? FGlyph->Width() / glyphCount : 0;
  int glyphHeight = glyphCount ? FGlyph->Height() : 0;
  std::string caption = StripHotkey(Caption());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  TSize text = caption.empty() ? TSize{} : canvas->TextExtent(caption);
  // Spacing counts only when there is both a glyph and a caption.
  int gap = glyphWidth > 0 && !caption.empty() ? FSpacing : 0;
  bool horizontal = FLayout == TButtonLayout::blGlyphLeft || FLayout == TButtonLayout::blGlyphRight;
  int total = horizontal ? glyphWidth + gap + text.cx : glyphHeight + gap + text.cy;
  int extent = horizontal ? r.Width() : r.Height();
  // Margin -1 centres the glyph-and-text block along the layout axis; otherwise it is the offset
  // from the edge. Example: a width of 60, a glyph of 16, a gap of 4 and text of 20 make a total
  // of 40, so start is 10.
  int start = FMargin >= 0 ? FMargin : (extent - total) / 2;
  bool glyphFirst = FLayout == TButtonLayout::blGlyphLeft || FLayout == TButtonLayout::blGlyphTop;
  TPoint glyphAt, textAt;
  if (horizontal) {
    // The glyph sits at start when it comes first, otherwise after the text and the gap; the text
    // mirrors that. On the other axis, each part is centred separately.
    int glyphX = r.Left + (glyphFirst ? start : start + text.cx + gap);
    int textX = r.Left + (glyphFirst ? start + glyphWidth + gap : start);
    glyphAt = {glyphX, r.Top + (r.Height() - glyphHeight) / 2};
    textAt = {textX, r.Top + (r.Height() - text.cy) / 2};
  } else {
    int glyphY = r.Top + (glyphFirst ? start : start + text.cy + gap);
    int textY = r.Top + (glyphFirst ? start + glyphHeight + gap : start);
    glyphAt = {r.Left + (r.Width() - glyphWidth) / 2, glyphY};
    textAt = {r.Left + (r.Width() - text.cx) / 2, textY};
  }
  if (glyphWidth > 0) {
    // The cell follows the enum order up, disabled, down, exclusive. A state past the last cell
    // falls back to cell 0; for example, bsDown with NumGlyphs 2 uses cell 0.
    int index = static_cast<int>(FState);
    if (index >= glyphCount) index = 0;
    canvas->CopyRect(Bounds(glyphAt.X, glyphAt.Y, glyphWidth, glyphHeight), FGlyph->Canvas(),
                     Bounds(index * glyphWidth, 0, glyphWidth, glyphHeight));
  }
  if (!caption.empty()) {
    // A clear brush keeps the caption from painting a background over the face.
    canvas->Brush()->SetStyle(TBrushStyle::bsClear);
    canvas->TextRect(r, textAt.X, textAt.Y, caption);
  }
}

}  // namespace kv
