/*
 * Implements the check box and the DrawCheckMark painter it shares with round marks. Every state
 * change goes through SetState, which repaints and, once loading is over, raises OnClick through
 * Click. Toggle picks the next state, and MouseUp and KeyUp call it only when no native peer
 * handles input. Paint clears the client area, lets DrawCheckMark place the box opposite the
 * caption, and writes the caption into the rectangle it returns.
 */
#include "toolkit/controls/checkbox.h"

#include "toolkit/controls/menus.h"
#include "toolkit/controls/nativepeer.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"

namespace kv {

KV_ENUM_IMPL(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")

KV_IMPLEMENT_CLASS(TCheckBox)
void TCheckBox::RegisterMembers(TClassBuilder<TCheckBox>& c) {
  c.Prop("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment).Default(TAlignment::taRightJustify);
  c.Prop("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false);
  PublishProps(c, {TPub::Caption});
  c.Prop("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Default(false);
  PublishProps(c, {TPub::Color, TPub::Ctl3D, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font,
                   TPub::ParentColor, TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu,
                   TPub::ShowHint});
  // State is written only when grayed; otherwise Checked, stored earlier, already carries it.
  c.Prop("State", &TCheckBox::State, &TCheckBox::SetState).Stored(&TCheckBox::IsStateStored);
  PublishProps(c, {TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  PublishProps(c, {TPub::Visible, TPub::OnClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag,
                   TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress, TPub::OnKeyUp,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TCheckBox::TCheckBox(TComponent* owner) : TCustomControl(owner) {
  // No csClickEvents: OnClick follows the state, not the mouse.
  SetControlStyle({TControlStyleItem::csSetCaption, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csDoubleClicks});
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
  SetColor(clBtnFace);
}

void TCheckBox::SetState(TCheckBoxState value) {
  if (FState == value) return;
  FState = value;
  Invalidate();
  // While a form is read, a stored Checked or State only sets the field. Afterwards any change,
  // even from code, raises OnClick.
  if (!Loading()) Click();
}

void TCheckBox::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TCheckBox::Toggle() {
  switch (FState) {
    case TCheckBoxState::cbUnchecked: SetState(TCheckBoxState::cbChecked); break;
    case TCheckBoxState::cbChecked:
      // Checked goes to grayed only with AllowGrayed; grayed returns to unchecked.
      SetState(FAllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
      break;
    default: SetState(TCheckBoxState::cbUnchecked); break;
  }
}

void TCheckBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  // The release alone toggles when it falls inside the client rect; no matching press is required.
  if (button == TMouseButton::mbLeft && ClientRect().Contains({x, y}) && !HasNativePeer(this)) {
    if (CanFocus() && !Focused()) SetFocus();
    Toggle();
  }
}

void TCheckBox::KeyUp(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  if (key == VK_SPACE && !HasNativePeer(this)) Toggle();
}

void TCheckBox::Paint() {
  TCanvas* canvas = Canvas();
  FillSolid(canvas, ClientRect(), Color());
  TRect text = DrawCheckMark(canvas, ClientRect(), false, FState, Enabled(), FAlignment);
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  DrawCaption(canvas, text, StripHotkey(Caption()), TAlignment::taLeftJustify);
}

TRect DrawCheckMark(TCanvas* canvas, const TRect& rect, bool round, TCheckBoxState state, bool enabled,
                    TAlignment captionSide) {
  constexpr int size = 13;
  // The 13-pixel box is centred vertically: in a 17-pixel-high rect at Top 0, top is (17 - 13) / 2
  // = 2.
  int top = rect.Top + (rect.Height() - size) / 2;
  // Only taLeftJustify puts the caption left and the box at the right edge. taRightJustify and
  // taCenter both put the box at the left.
  bool boxLeft = captionSide != TAlignment::taLeftJustify;
  int left = boxLeft ? rect.Left : rect.Right - size;
  TRect box = Bounds(left, top, size, size);
  // A disabled or grayed box is filled with the button face colour instead of the window colour.
  TColor face = !enabled || state == TCheckBoxState::cbGrayed ? clBtnFace : clWindow;
  if (round) {
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->Brush()->SetColor(face);
    canvas->Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    if (state != TCheckBoxState::cbUnchecked) {
      canvas->Brush()->SetColor(enabled ? clWindowText : clGrayText);
      canvas->Pen()->SetColor(enabled ? clWindowText : clGrayText);
      // The dot is the circle inset by 4 on each side, 5 by 5 inside the 13-pixel box.
      canvas->Ellipse(box.Left + 4, box.Top + 4, box.Right - 4, box.Bottom - 4);
    }
  } else {
    TRect inner = Frame3D(canvas, box, clBtnShadow, clBtnHighlight, 1);
    inner = Frame3D(canvas, inner, cl3DDkShadow, cl3DLight, 1);
    FillSolid(canvas, inner, face);
    // A grayed tick is drawn in gray text colour even when the box is enabled.
    if (state != TCheckBoxState::cbUnchecked) {
      // A tick of three short strokes.
      canvas->Pen()->SetColor(enabled && state == TCheckBoxState::cbChecked ? clWindowText : clGrayText);
      // Each stroke runs 2 right and 2 down, then 5 right and 5 up; three of them, one pixel
      // apart, thicken the V.
      for (int d = 0; d < 3; ++d) {
        canvas->MoveTo(inner.Left + 1, inner.Top + 3 + d);
        canvas->LineTo(inner.Left + 3, inner.Top + 5 + d);
        canvas->LineTo(inner.Left + 8, inner.Top + d);
      }
    }
  }
  const int gap = 4;
  // The caption rectangle starts 4 pixels past the box: with the box at rect.Left 0 it begins at x
  // 13 + 4 = 17.
  return boxLeft ? TRect{box.Right + gap, rect.Top, rect.Right, rect.Bottom}
                 : TRect{rect.Left, rect.Top, box.Left - gap, rect.Bottom};
}

}  // namespace kv
