/*
 * A top-level form registers its streamed properties and stays in the Screen's form list from
 * construction to destruction. It fires OnCreate once, either after construction or after loading.
 * While it is read, ReadState records the reader's resolution, and Loaded scales the form from its
 * stored PixelsPerInch to that resolution before OnCreate. Focus moves through SetFocusedControl,
 * which sends exit and enter messages along two control chains. Showing, modal running and closing
 * work through Visible, the Screen and the platform host.
 */
#include "toolkit/controls/form.h"

#include "toolkit/controls/application.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/publish.h"
#include "toolkit/controls/screen.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/filer.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/textutils.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_ENUM_IMPL(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter")
KV_ENUM_IMPL(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")
KV_ENUM_IMPL(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin")
KV_ENUM_IMPL(TCloseAction, "caNone", "caHide", "caFree", "caMinimize")
KV_ENUM_IMPL(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")

KV_IMPLEMENT_CLASS(TCustomForm)
void TCustomForm::RegisterMembers(TClassBuilder<TCustomForm>& c) {
  // A form stores its client size; its outer size follows from it.
  c.Prop("Width", &TControl::Width, &TControl::SetWidth).Stored(false);
  c.Prop("Height", &TControl::Height, &TControl::SetHeight).Stored(false);
}

KV_IMPLEMENT_CLASS(TForm)
void TForm::RegisterMembers(TClassBuilder<TForm>& c) {
  c.Prop("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  c.Prop("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll).Default(true);
  c.Prop("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).Default(TFormBorderStyle::bsSizeable);
  PublishProps(c, {TPub::Caption});
  c.Prop("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight);
  c.Prop("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth);
  PublishProps(c, {TPub::Color, TPub::Ctl3D, TPub::Enabled, TPub::Font});
  c.Prop("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(TFormStyle::fsNormal);
  c.Prop("HorzScrollBar", &TScrollingWinControl::HorzScrollBar, &TScrollingWinControl::SetHorzScrollBar);
  c.Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(false);
  c.Prop("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
  c.Prop("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu);
  PublishProps(c, {TPub::PopupMenu});
  c.Prop("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(TPosition::poDesigned);
  c.Prop("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true);
  PublishProps(c, {TPub::ShowHint});
  c.Prop("VertScrollBar", &TScrollingWinControl::VertScrollBar, &TScrollingWinControl::SetVertScrollBar);
  // The default matches the constructor's SetVisible(false).
  c.Prop("Visible", &TControl::Visible, &TControl::SetVisible).Default(false);
  c.Prop("WindowMenu", &TCustomForm::WindowMenu, &TCustomForm::SetWindowMenu);
  c.Prop("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState).Default(TWindowState::wsNormal);
  c.Prop("OnActivate", &TCustomForm::OnActivate, &TCustomForm::OnActivate);
  PublishProps(c, {TPub::OnClick});
  c.Prop("OnClose", &TCustomForm::OnClose, &TCustomForm::OnClose);
  c.Prop("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::OnCloseQuery);
  c.Prop("OnCreate", &TCustomForm::OnCreate, &TCustomForm::OnCreate);
  PublishProps(c, {TPub::OnDblClick});
  c.Prop("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::OnDeactivate);
  c.Prop("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::OnDestroy);
  PublishProps(c, {TPub::OnDragDrop, TPub::OnDragOver});
  c.Prop("OnHide", &TCustomForm::OnHide, &TCustomForm::OnHide);
  PublishProps(c, {TPub::OnKeyDown, TPub::OnKeyPress, TPub::OnKeyUp, TPub::OnMouseDown, TPub::OnMouseMove,
                   TPub::OnMouseUp, TPub::OnResize});
  c.Prop("OnShow", &TCustomForm::OnShow, &TCustomForm::OnShow);
}

// Every form starts hidden, with its own font, at 320 by 240 and at the screen's resolution.
TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner), FPixelsPerInch(Screen().PixelsPerInch()) {
  SetVisible(false);
  SetParentFont(false);
  SetControlStyle(ControlStyle() + TControlStyle{TControlStyleItem::csAcceptsControls});
  SetBounds(0, 0, 320, 240);
  Screen().AddForm(this);
}

TCustomForm::~TCustomForm() {
  // FCreated is set only when OnCreate actually fired, so OnDestroy runs only for a form whose
  // OnCreate ran.
  if (FCreated) OnDestroy(this);
  Screen().RemoveForm(this);
}

void TCustomForm::AfterConstruction() {
  // A form whose OnCreate is set while it is read has no handler yet at this point, so it gets
  // OnCreate from Loaded instead.
  TScrollingWinControl::AfterConstruction();
  DoCreate();
}

void TCustomForm::DoCreate() {
  // FCreated stays false while there is no handler, so a later call from Loaded can still fire
  // OnCreate. Once OnCreate has fired, it never fires again.
  if (FCreated || !OnCreate.Assigned()) return;
  FCreated = true;
  OnCreate(this);
}

void TCustomForm::ReadState(TReader* reader) {
  // This is taken before the base reads the properties, which may set FPixelsPerInch to the value
  // the form was written at.
  FTargetPixelsPerInch = reader->PixelsPerInch();
  TScrollingWinControl::ReadState(reader);
}

void TCustomForm::Loaded() {
  TScrollingWinControl::Loaded();
  // A form written at another resolution is scaled to the one it is read for.
  int target = FTargetPixelsPerInch > 0 ? FTargetPixelsPerInch : Screen().PixelsPerInch();
  FTargetPixelsPerInch = 0;
  if (FScaled && FPixelsPerInch > 0 && FPixelsPerInch != target) {
    ChangeScale(target, FPixelsPerInch);
    FPixelsPerInch = target;
  }
  DoCreate();
}

void TCustomForm::ScaleSelf(int m, int d) {
  // Only the font and the client size are scaled; the outer size follows. At 120/96, a client
  // width of 320 becomes 400.
  Font()->SetHeight(MulDiv(Font()->Height(), m, d));
  SetClientWidth(MulDiv(ClientWidth(), m, d));
  SetClientHeight(MulDiv(ClientHeight(), m, d));
}

void TCustomForm::SetPixelsPerInch(int value) {
  // Zero or less is refused because this value is the divisor in Loaded's ChangeScale.
  if (value <= 0) throw EInvalidOperation(Format("Invalid PixelsPerInch %s for form '%s'", {IntToStr(value), Name()}));
  FPixelsPerInch = value;
}

// Parentless components are listed only when the form itself is being written. The loop walks a
// copy of ComponentList, so a callback that adds or removes components cannot disturb it.
void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
  // Components without a parent (menus, hooks, datasets) first, then the controls.
  if (root == this)
    for (TComponent* c : std::vector<TComponent*>(ComponentList()))
      if (!c->HasParent()) proc(c);
  TScrollingWinControl::GetChildren(proc, root);
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TScrollingWinControl::CreateParams(params);
  // As a top-level window the form drops the child and sibling styles but clips its children out
  // of its own painting.
  params.Style &= ~(WS_CHILD | WS_CLIPSIBLINGS);
  params.Style |= WS_CLIPCHILDREN;
  if (FBorderStyle != TFormBorderStyle::bsNone) params.Style |= WS_CAPTION;
  params.WndParent = nullptr;
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  // The menu's free notification lets Notification clear FMenu when the menu is destroyed. The old
  // menu's registration is removed first.
  if (FMenu == menu) return;
  if (FMenu) FMenu->RemoveFreeNotification(this);
  FMenu = menu;
  if (menu) menu->FreeNotification(this);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TScrollingWinControl::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == FMenu) FMenu = nullptr;
  if (component == FWindowMenu) FWindowMenu = nullptr;
}

void TCustomForm::SetWindowMenu(TMenuItem* item) {
  if (FWindowMenu == item) return;
  if (FWindowMenu) FWindowMenu->RemoveFreeNotification(this);
  FWindowMenu = item;
  if (item) item->FreeNotification(this);
}

void TCustomForm::SetWindowState(TWindowState value) {
  if (FWindowState == value) return;
  FWindowState = value;
  if (TWindowPeer* peer = Peer()) peer->WindowStateChanged();
}

// MDI ------------------------------------------------------------------------

int TCustomForm::MDIChildCount() const {
  // This counts every fsMDIChild form on the Screen, whatever its owner, and returns 0 unless this
  // form is an MDI frame.
  int count = 0;
  for (int i = 0; i < Screen().FormCount(); ++i)
    if (Screen().Forms(i)->FFormStyle == TFormStyle::fsMDIChild) ++count;
  return FFormStyle == TFormStyle::fsMDIForm ? count : 0;
}

TCustomForm* TCustomForm::MDIChildren(int index) const {
  // n counts the matching forms, so index 1 returns the second fsMDIChild in the Screen's order. A
  // non-frame, a negative index or an index past the last match reaches RaiseListIndexError.
  if (FFormStyle == TFormStyle::fsMDIForm)
    for (int i = 0, n = 0; i < Screen().FormCount(); ++i)
      if (TCustomForm* form = Screen().Forms(i); form->FFormStyle == TFormStyle::fsMDIChild && n++ == index) return form;
  RaiseListIndexError(index);
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  return FFormStyle == TFormStyle::fsMDIForm ? Screen().ActiveMDIChild() : nullptr;
}

void TCustomForm::Cascade() { PlatformHost().ArrangeMDIChildren(this, TMDIArrangement::maCascade); }
void TCustomForm::Tile() { PlatformHost().ArrangeMDIChildren(this, TMDIArrangement::maTile); }
void TCustomForm::ArrangeIcons() { PlatformHost().ArrangeMDIChildren(this, TMDIArrangement::maArrangeIcons); }

// Focus ----------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (FActiveControl == control) return;
  // Membership is checked even while loading. Focusability is checked only afterwards, since
  // controls being read may not yet be visible or enabled.
  if (control && (control == this || control->ParentForm() != this))
    throw EInvalidOperation(Format("Control '%s' is not on form '%s'", {control->Name(), Name()}));
  if (Loading()) {
    FActiveControl = control;
    return;
  }
  if (control && !control->CanFocus())
    throw EInvalidOperation(Format("Cannot focus '%s': it is disabled or invisible", {control->Name()}));
  SetFocusedControl(control);
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
  if (control == this) control = nullptr;
  if (FActiveControl == control) return;
  TWinControl* old = FActiveControl;
  FActiveControl = control;
  if (old) {
    // Take Edit1 in Panel1 losing the focus to Edit2 in Panel2: Edit1 and Panel1 get CM_EXIT. If
    // Edit2 were also in Panel1, only Edit1 would.
    old->Perform(WM_KILLFOCUS, reinterpret_cast<intptr_t>(control));
    // Exit runs from the old control up to, not including, the common parent.
    for (TWinControl* c = old; c && c != this && !(control && c->ContainsControl(control)); c = c->Parent())
      if (FActiveControl == control) c->Perform(CM_EXIT);
  }
  if (FActiveControl != control) return;  // a handler moved the focus on
  if (control) {
    std::vector<TWinControl*> chain;
    // The new chain stops below the ancestor that holds the old control, and CM_ENTER goes
    // outermost first: Panel2, then Edit2. Every step, and the final WM_SETFOCUS, is skipped once
    // a handler has moved the focus.
    for (TWinControl* c = control; c && c != this && !(old && c->ContainsControl(old)); c = c->Parent())
      chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend() && FActiveControl == control; ++it) (*it)->Perform(CM_ENTER);
    if (FActiveControl == control) control->Perform(WM_SETFOCUS, reinterpret_cast<intptr_t>(old));
  }
}

void TCustomForm::ControlRemoving(TControl* control) {
  if (!FActiveControl) return;
  auto* win = dynamic_cast<TWinControl*>(control);
  // The focus is dropped silently when the removed control is, or contains, the focused one. No
  // exit messages are sent.
  if (control == FActiveControl || (win && win->ContainsControl(FActiveControl))) FActiveControl = nullptr;
}

void TCustomForm::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // This bypasses SetActiveControl's checks; when there is no next control, the focus stays where
  // it is.
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop)) SetFocusedControl(next);
}

// Showing and closing --------------------------------------------------------

void TCustomForm::CMVisibleChanged(TMessage& message) {
  // Centring happens before the base handler, using the outer size. A 320 by 240 form on a 1024 by
  // 768 screen lands at 352, 264.
  if (Visible() && FPosition == TPosition::poScreenCenter)
    SetBounds((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2, Width(), Height());
  TScrollingWinControl::CMVisibleChanged(message);
  // The Screen hears of a shown form before OnShow, and of a hidden one after OnHide.
  if (Visible()) {
    Screen().SetActiveForm(this);
    OnShow(this);
  } else {
    OnHide(this);
    Screen().FormHidden(this);
  }
}

void TCustomForm::Show() { SetVisible(true); }

int TCustomForm::ShowModal() {
  if (Visible() || FModal)
    throw EInvalidOperation(Format("Cannot make a visible window modal ('%s')", {Name()}));
  FModal = true;
  // The result is reset so that an earlier run's result does not end this one. The headless host
  // returns it at once, or mrCancel while it is still mrNone.
  FModalResult = mrNone;
  int result = mrCancel;
  {
    // The guard hides the form and clears FModal even if the host's loop throws. Hiding fires
    // OnHide before FModalResult takes the answer.
    TScopeExit hide([this] {
      FModal = false;
      SetVisible(false);
    });
    SetVisible(true);
    result = PlatformHost().ShowModal(this);
  }
  FModalResult = result;
  return result;
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  // An MDI frame first asks the MDI children that share its owner, stopping at the first refusal.
  // Its own OnCloseQuery runs only if every child agreed.
  if (FFormStyle == TFormStyle::fsMDIForm)
    for (int i = 0; i < Screen().FormCount() && canClose; ++i) {
      TCustomForm* form = Screen().Forms(i);
      if (form->FFormStyle == TFormStyle::fsMDIChild && form->Owner() == Owner()) canClose = form->CloseQuery();
    }
  if (canClose) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  // A modal form only sets its result, which ends the modal loop. ShowModal then hides it, without
  // CloseQuery or OnClose.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // MDI children default to being freed and other forms to being hidden. OnClose may change the
  // action; caNone and caMinimize leave the form as it is.
  TCloseAction action = FFormStyle == TFormStyle::fsMDIChild ? TCloseAction::caFree : TCloseAction::caHide;
  OnClose(this, action);
  if (action == TCloseAction::caHide)
    Hide();
  else if (action == TCloseAction::caFree)
    Release();
}

void TCustomForm::Release() {
  Hide();
  Application().ReleaseForm(this);
}

}  // namespace kv
