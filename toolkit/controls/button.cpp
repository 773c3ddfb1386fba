/*
 * Implements a push button that the toolkit paints itself unless a native peer stands in for it.
 * Mouse and Space clicks reach Click through MouseUp and KeyUp only when there is no native peer.
 * Enter and Escape arrive as CM_DIALOGKEY through Dispatch. Every route ends in Click, which hands
 * ModalResult to the parent form before OnClick runs.
 */
#include "toolkit/controls/button.h"

#include <utility>

#include "toolkit/controls/form.h"
#include "toolkit/controls/nativepeer.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_IMPLEMENT_CLASS(TButton)
void TButton::RegisterMembers(TClassBuilder<TButton>& c) {
  c.Prop("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  PublishProps(c, {TPub::Caption});
  c.Prop("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  PublishProps(c, {TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font});
  c.Prop("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(0);
  PublishProps(c, {TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu, TPub::ShowHint, TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  PublishProps(c, {TPub::Visible, TPub::OnClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag,
                   TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress, TPub::OnKeyUp,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TButton::TButton(TComponent* owner) : TCustomControl(owner) {
  // No csClickEvents: a native peer reports its clicks itself.
  SetControlStyle({TControlStyleItem::csSetCaption, TControlStyleItem::csCaptureMouse, TControlStyleItem::csOpaque});
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
  SetColor(clBtnFace);
}

void TButton::SetDefault(bool value) {
  if (FDefault == value) return;
  FDefault = value;
  Invalidate();
}

void TButton::Click() {
  // The form learns the answer first, so that OnClick may still change it.
  if (TCustomForm* form = ParentForm(); form && FModalResult != mrNone) form->SetModalResult(FModalResult);
  TCustomControl::Click();
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Only the left button arms a click; other buttons still reach the base handler.
  if (button == TMouseButton::mbLeft) FPressed = true;
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  // std::exchange clears FPressed and returns its old value, so only a release that follows a left
  // press on this button can click. A release outside the client rect still disarms it.
  if (button != TMouseButton::mbLeft || !std::exchange(FPressed, false)) return;
  if (ClientRect().Contains({x, y}) && !HasNativePeer(this)) Click();
}

void TButton::KeyUp(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyUp(key, shift);
  // Space clicks on release, like the mouse.
  if (key == VK_SPACE && !HasNativePeer(this)) Click();
}

void TButton::Dispatch(TMessage& message) {
  if (message.Msg == CM_DIALOGKEY) {
    auto key = static_cast<uint16_t>(message.WParam);
    // Enter belongs to the default button or to whichever button has focus; Escape belongs only to
    // the cancel button.
    bool mine = (key == VK_RETURN && (FDefault || Focused())) || (key == VK_ESCAPE && FCancel);
    if (mine && Showing() && Enabled()) {
      Click();
      // A Result of 1 marks the key as taken. CM_DIALOGKEY never goes on to the base Dispatch,
      // whether claimed or not.
      message.Result = 1;
    }
    return;
  }
  TCustomControl::Dispatch(message);
}

void TButton::WMGetDlgCode(TMessage& message) { message.Result = 0; }

void TButton::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  if (FDefault) r = Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
  r = Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
  r = Frame3D(canvas, r, cl3DLight, clBtnShadow, 1);
  FillSolid(canvas, r, Color());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  DrawCaption(canvas, r, StripHotkey(Caption()), TAlignment::taCenter);
}

}  // namespace kv
