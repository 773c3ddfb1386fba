/*
 * Implements TControl's message routing, parent tree, bounds, text, colour, font, hint, popup
 * menu, mouse and drag handling, plus the one mouse capture shared by all controls. Every message
 * goes through Perform into the replaceable WindowProc, which starts as WndProc and reaches
 * Dispatch, where each message number picks a virtual handler. Most setters store the new value
 * and then Perform a CM_ message, so descendants react by overriding that handler. A bounds change
 * is announced with WM_WINDOWPOSCHANGED, which fans out into WM_MOVE and WM_SIZE, and then asks
 * the parent to realign.
 */
#include "toolkit/controls/control.h"

#include "toolkit/controls/dragging.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/publish.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/textutils.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_IMPLEMENT_CLASS(TControl)
void TControl::RegisterMembers(TClassBuilder<TControl>& c) {
  c.Prop("Left", &TControl::Left, &TControl::SetLeft);
  c.Prop("Top", &TControl::Top, &TControl::SetTop);
  c.Prop("Width", &TControl::Width, &TControl::SetWidth);
  c.Prop("Height", &TControl::Height, &TControl::SetHeight);
  // Cursor gets its own type info, and the Default values given here, crDefault and 0, match the
  // values the fields start with.
  c.Prop("Cursor", &TControl::Cursor, &TControl::SetCursor).Type(CursorTypeInfo()).Default(crDefault);
  c.Prop("Hint", &TControl::Hint, &TControl::SetHint);
  c.Prop("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).Default(0);
}

namespace {
// The single control holding mouse capture, shared by every control; a control's destructor clears
// it if that control holds it.
TControl* gCaptureControl = nullptr;
}

// find returns npos when there is no bar, and substr(0, npos) then returns the whole hint;
// "Open|Opens a file" gives "Open".
std::string GetShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

std::string GetLongHint(const std::string& hint) {
  size_t bar = hint.find('|');
  // Only the first bar splits the hint: "a|b|c" gives "b|c", and a hint without a bar is returned
  // whole.
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

TControl* GetCaptureControl() { return gCaptureControl; }

void SetCaptureControl(TControl* control) {
  // Setting the current holder again sends nothing. The global is changed before the old holder is
  // told, so its MouseCapture() already reads false inside the WM_CAPTURECHANGED handler, whose
  // LParam is the new holder or nullptr.
  if (control == gCaptureControl) return;
  TControl* previous = gCaptureControl;
  gCaptureControl = control;
  if (previous) previous->Perform(WM_CAPTURECHANGED, 0, reinterpret_cast<intptr_t>(control));
  PlatformHost().CaptureChanged(control);
}

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {
  // Hooks that replace WindowProc later keep this member-bound WndProc to chain to.
  WindowProc = TWndMethod(this, &TControl::WndProc);
  FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csSetCaption, TControlStyleItem::csDoubleClicks};
}

TControl::~TControl() {
  // The font outlives this body as a member, so its OnChange is unhooked to stop it calling back
  // into a control being destroyed.
  FFont->OnChange = nullptr;
  // Leaves no dangling capture pointer behind; this path skips WM_CAPTURECHANGED and the host
  // notice.
  if (gCaptureControl == this) gCaptureControl = nullptr;
  ControlDestroying(this);
  if (FParent) FParent->RemoveControl(this);
}

// Messages -----------------------------------------------------------------

intptr_t TControl::Perform(uint32_t msg, intptr_t wParam, intptr_t lParam) {
  // Result starts at 0, so handlers that do not set it report 0. The message goes through
  // WindowProc rather than Dispatch so that installed hooks see it.
  TMessage message{msg, wParam, lParam, 0};
  WindowProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& message) { Dispatch(message); }

void TControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(message); break;
    case WM_MOVE: WMMove(message); break;
    case WM_SIZE: WMSize(message); break;
    case WM_PAINT: WMPaint(message); break;
    case WM_ERASEBKGND: WMEraseBkgnd(message); break;
    case WM_NCHITTEST: WMNCHitTest(message); break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: WMMouse(message); break;
    case WM_CONTEXTMENU: WMContextMenu(message); break;
    case WM_SETTEXT: WMSetText(message); break;
    case WM_GETTEXT: WMGetText(message); break;
    // The length is FText's size in bytes, answered here without a handler.
    case WM_GETTEXTLENGTH: message.Result = static_cast<intptr_t>(FText.size()); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(message); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(message); break;
    case CM_TEXTCHANGED: CMTextChanged(message); break;
    case CM_HITTEST: CMHitTest(message); break;
    case CM_DESIGNHITTEST: CMDesignHitTest(message); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(message); break;
    case CM_COLORCHANGED: CMColorChanged(message); break;
    case CM_FONTCHANGED: CMFontChanged(message); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(message); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(message); break;
    // TControl's DefaultHandler does nothing, so a message with no case here is dropped unless a
    // descendant overrides it.
    default: DefaultHandler(message); break;
  }
}

// Tree ---------------------------------------------------------------------

void TControl::SetParent(TWinControl* parent) {
  if (FParent == parent) return;
  if (parent == this) throw EInvalidOperation("A control cannot be its own parent");
  // A windowed control placed under one of its own descendants would make a cycle in the tree.
  if (auto* self = dynamic_cast<TWinControl*>(this); self && parent && self->ContainsControl(parent))
    throw EInvalidOperation(Format("Control '%s' cannot be placed inside one of its children", {Name()}));
  // The control is removed from the old parent before being inserted into the new one; this method
  // never writes FParent itself.
  if (FParent) FParent->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent) {
  auto* winParent = dynamic_cast<TWinControl*>(parent);
  // nullptr passes and detaches the control; any other non-windowed component throws.
  if (parent && !winParent)
    throw EInvalidOperation(Format("%s cannot be the parent of control '%s'", {parent->ClassName(), Name()}));
  SetParent(winParent);
}

TCustomForm* TControl::ParentForm() const {
  const TControl* top = this;
  while (top->FParent) top = top->FParent;
  // Yields nullptr when the topmost control is not a form, including an unparented control that is
  // not a form.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

// Bounds -------------------------------------------------------------------

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes are clamped before the comparison, so (0,0,-5,10) on a control already at
  // (0,0,0,10) does nothing.
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  uint32_t flags = SWP_NOZORDER;
  // Moving (10,10,50,20) to (15,10,50,20) sets SWP_NOSIZE but not SWP_NOMOVE, so only WM_MOVE
  // follows.
  if (left == FLeft && top == FTop) flags |= SWP_NOMOVE;
  if (width == FWidth && height == FHeight) flags |= SWP_NOSIZE;
  // The old area is invalidated before the fields change and the new area after, so both get
  // repainted, with the background erased.
  InvalidateControl(FVisible, false);
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  InvalidateControl(FVisible, false);
  BoundsChanged();
  TWindowPos pos{this, left, top, width, height, flags};
  Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&pos));
  RequestAlign();
}

void TControl::WMWindowPosChanged(TMessage& message) {
  const auto* pos = reinterpret_cast<const TWindowPos*>(message.LParam);
  // A null LParam is ignored. The move and size values are read from the fields, not from pos.
  if (!pos) return;
  if (!(pos->Flags & SWP_NOMOVE)) Perform(WM_MOVE, 0, PointToLParam({FLeft, FTop}));
  if (!(pos->Flags & SWP_NOSIZE)) Perform(WM_SIZE, 0, PointToLParam({FWidth, FHeight}));
}

void TControl::WMSize(TMessage&) { Resize(); }

void TControl::Resize() { OnResize(this); }

void TControl::ChangeScale(int m, int d) {
  // Equal factors change nothing, and d == 0 is refused rather than divided by.
  if (m == d || d == 0) return;
  // A font that follows its parent is left to the parent's own scaling. With m=120 and d=96, a
  // Left of 40 becomes 50.
  if (!FParentFont) FFont->SetHeight(MulDiv(FFont->Height(), m, d));
  SetBounds(MulDiv(FLeft, m, d), MulDiv(FTop, m, d), MulDiv(FWidth, m, d), MulDiv(FHeight, m, d));
}

// Adds the non-client part: with Width 100 and ClientWidth 90, a value of 200 sets Width to 210.
void TControl::SetClientWidth(int value) { SetWidth(value + FWidth - ClientWidth()); }

void TControl::SetClientHeight(int value) { SetHeight(value + FHeight - ClientHeight()); }

TPoint TControl::ClientOrigin() const {
  TPoint own{FLeft, FTop};
  // Adds Left and Top up the parent chain; an unparented control returns its own Left and Top.
  return FParent ? FParent->ClientOrigin() + own : own;
}

void TControl::RequestAlign() {
  // Unaligned children matter too: a scrolling parent's ranges follow them.
  if (FParent) FParent->AlignControl(this);
}

// State --------------------------------------------------------------------

void TControl::SetVisible(bool value) {
  if (FVisible == value) return;
  FVisible = value;
  Perform(CM_VISIBLECHANGED, value ? 1 : 0);
  RequestAlign();
}

// Passes isVisible true even when hiding, so the area a hidden control leaves is repainted; the
// background is erased unless the control is now visible and opaque.
void TControl::CMVisibleChanged(TMessage&) { InvalidateControl(true, FVisible && FControlStyle.Contains(TControlStyleItem::csOpaque)); }

void TControl::SetEnabled(bool value) {
  if (FEnabled == value) return;
  FEnabled = value;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetAlign(TAlign value) {
  if (FAlign == value) return;
  FAlign = value;
  // Nothing realigns while loading. Switching to alNone asks the parent to realign without naming
  // this control.
  if (FParent && !Loading()) {
    if (value == TAlign::alNone)
      FParent->AlignControl(nullptr);
    else
      RequestAlign();
  }
}

// Text ---------------------------------------------------------------------

void TControl::SetTextBuf(const std::string& text) {
  std::string copy = text;
  // The message carries a pointer to a local copy that lives through the whole synchronous
  // Perform.
  Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(&copy));
}

std::string TControl::GetTextBuf() {
  std::string text;
  // Reading through WM_GETTEXT lets a WMGetText override supply text other than FText.
  Perform(WM_GETTEXT, 0, reinterpret_cast<intptr_t>(&text));
  return text;
}

void TControl::SetText(const std::string& value) {
  // Comparing first means an unchanged text sends neither WM_SETTEXT nor CM_TEXTCHANGED.
  if (GetTextBuf() != value) SetTextBuf(value);
}

void TControl::WMSetText(TMessage& message) {
  // A null LParam keeps FText, yet the handler still reports success and raises CM_TEXTCHANGED.
  if (const auto* text = reinterpret_cast<const std::string*>(message.LParam)) FText = *text;
  message.Result = 1;
  Perform(CM_TEXTCHANGED);
}

void TControl::WMGetText(TMessage& message) {
  if (auto* text = reinterpret_cast<std::string*>(message.LParam)) *text = FText;
  message.Result = static_cast<intptr_t>(FText.size());
}

void TControl::SetName(const std::string& newName) {
  std::string oldName = Name();
  // A control that shows its name keeps doing so while it is renamed.
  bool follow = FControlStyle.Contains(TControlStyleItem::csSetCaption) && !Loading() && FText == oldName;
  TComponent::SetName(newName);
  // Renaming "Button1" to "OK" changes a caption of "Button1" to "OK"; a caption of "Save" stays,
  // and nothing follows while the owner is loading.
  if (follow && Owner() && !Owner()->ComponentState().Contains(TComponentStateItem::csLoading)) SetText(newName);
}

// Colour and font ------------------------------------------------------------

void TControl::SetColor(TColor value) {
  // An explicit colour stops following the parent even when it equals the current one.
  FParentColor = false;
  if (FColor == value) return;
  FColor = value;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  if (FParentColor == value) return;
  FParentColor = value;
  // Turning ParentColor on pulls the parent's colour at once; turning it off keeps the current
  // colour.
  if (value && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::CMParentColorChanged(TMessage&) {
  if (!FParentColor || !FParent || FColor == FParent->Color()) return;
  // The colour is written directly, because SetColor would clear FParentColor.
  FColor = FParent->Color();
  Perform(CM_COLORCHANGED);
}

void TControl::SetFont(TFont* value) { FFont->Assign(value); }

void TControl::FontChanged(TObject*) {
  // A font set from outside no longer follows the parent's.
  if (!FTakingParentFont) FParentFont = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value) {
  if (FParentFont == value) return;
  FParentFont = value;
  if (value && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::CMParentFontChanged(TMessage&) {
  if (!FParentFont || !FParent) return;
  // While the parent's font is assigned, FTakingParentFont stays true, so if the assignment raises
  // the font's OnChange, FontChanged keeps FParentFont set.
  TRestore taking(FTakingParentFont, true);
  FFont->Assign(FParent->Font());
}

// Cursor, hints, popup menu -----------------------------------------------

void TControl::SetCursor(TCursor value) {
  if (FCursor == value) return;
  FCursor = value;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool value) {
  // Same rule as SetColor: an explicit value always ends following the parent.
  FParentShowHint = false;
  if (FShowHint == value) return;
  FShowHint = value;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
  if (FParentShowHint == value) return;
  FParentShowHint = value;
  if (value && FParent) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!FParentShowHint || !FParent) return;
  // CM_SHOWHINTCHANGED goes out only when the parent's value differs.
  if (FShowHint != FParent->ShowHint()) {
    FShowHint = FParent->ShowHint();
    Perform(CM_SHOWHINTCHANGED);
  }
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (FPopupMenu == menu) return;
  // Free notification is moved from the old menu to the new one, so Notification can clear the
  // pointer when the menu is destroyed.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = menu;
  if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
  TComponent::Loaded();
  // While the parent is still loading, its own Loaded is left to apply tab order and alignment.
  if (FParent && !FParent->Loading()) {
    if (dynamic_cast<TWinControl*>(this)) FParent->ApplyLoadedTabOrder();
    RequestAlign();
  }
}

void TControl::WMContextMenu(TMessage& message) {
  // LParam carries a screen point; without a popup menu that pops up automatically, the message
  // bubbles to the parent and its Result is passed back, and with neither, Result stays 0.
  if (FPopupMenu && FPopupMenu->AutoPopup()) {
    FPopupMenu->SetPopupComponent(this);
    FPopupMenu->Popup(LParamToPoint(message.LParam));
    message.Result = 1;
  } else if (FParent) {
    message.Result = FParent->Perform(WM_CONTEXTMENU, message.WParam, message.LParam);
  }
}

// Mouse --------------------------------------------------------------------

void TControl::WMMouse(TMessage& message) {
  TPoint p = LParamToPoint(message.LParam);
  TShiftState shift = KeysToShiftState(static_cast<uintptr_t>(message.WParam));
  // Left is the default, which also covers WM_MOUSEMOVE, where the button goes unused.
  TMouseButton button = TMouseButton::mbLeft;
  switch (message.Msg) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: button = TMouseButton::mbRight; break;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: button = TMouseButton::mbMiddle; break;
    default: break;
  }
  bool capture = FControlStyle.Contains(TControlStyleItem::csCaptureMouse);
  switch (message.Msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, p.X, p.Y);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
      bool doubleClick = message.Msg == WM_LBUTTONDBLCLK || message.Msg == WM_RBUTTONDBLCLK ||
                         message.Msg == WM_MBUTTONDBLCLK;
      if (capture) SetMouseCapture(true);
      if (button == TMouseButton::mbLeft) {
        FControlState.Include(TControlStateItem::csLButtonDown);
        if (FControlStyle.Contains(TControlStyleItem::csClickEvents)) FControlState.Include(TControlStateItem::csClicked);
        // On a double click, DblClick runs before MouseDown, and automatic dragging starts only on
        // a single left press outside design.
        if (doubleClick) DblClick();
        if (FDragMode == TDragMode::dmAutomatic && !Designing() && !doubleClick) BeginDrag(false);
      }
      if (doubleClick) shift.Include(TShiftStateItem::ssDouble);
      MouseDown(button, shift, p.X, p.Y);
      break;
    }
    default: {  // button up
      // Capture is released only if this control still holds it.
      if (capture && MouseCapture()) SetMouseCapture(false);
      if (button == TMouseButton::mbLeft) FControlState.Exclude(TControlStateItem::csLButtonDown);
      MouseUp(button, shift, p.X, p.Y);
      if (button == TMouseButton::mbLeft && FControlState.Contains(TControlStateItem::csClicked)) {
        FControlState.Exclude(TControlStateItem::csClicked);
        // Click follows MouseUp only when the press was marked and the release lands inside: a
        // press at (5,5) released at (120,5) on a 100-wide control gives no Click.
        if (GetClientRect().Contains(p)) Click();
      }
      if (button == TMouseButton::mbRight)
        Perform(WM_CONTEXTMENU, reinterpret_cast<intptr_t>(this), PointToLParam(ClientToScreen(p)));
      break;
    }
  }
}

void TControl::Click() { OnClick(this); }
void TControl::DblClick() { OnDblClick(this); }
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) { OnMouseDown(this, button, shift, x, y); }
void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }

bool TControl::MouseCapture() const { return gCaptureControl == this; }

void TControl::SetMouseCapture(bool value) {
  // Releasing does nothing when another control holds capture.
  if (value)
    SetCaptureControl(this);
  else if (gCaptureControl == this)
    SetCaptureControl(nullptr);
}

void TControl::SendCancelMode() {
  // Takes capture only from other controls; this control's own capture is kept.
  if (gCaptureControl && gCaptureControl != this) SetCaptureControl(nullptr);
}

// Dragging -----------------------------------------------------------------

void TControl::BeginDrag(bool immediate) { StartDrag(this, immediate); }

bool TControl::Dragging() const { return DragSource() == this; }

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  // With no handler the drop is refused; a handler starts from true and may set it false.
  accept = OnDragOver.Assigned();
  if (accept) OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) { OnDragDrop(this, source, x, y); }

void TControl::DoStartDrag(TDragObject*& dragObject) { OnStartDrag(this, dragObject); }

void TControl::DoEndDrag(TObject* target, int x, int y) { OnEndDrag(this, target, x, y); }

// Painting -----------------------------------------------------------------

void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
  // Hidden or unparented controls invalidate nothing; the background is erased unless the control
  // is opaque.
  if (isVisible && FParent) FParent->InvalidateRect(BoundsRect(), !isOpaque);
}

void TControl::Invalidate() {
  InvalidateControl(FVisible, FControlStyle.Contains(TControlStyleItem::csOpaque));
}

void TControl::Update() {
  // Painting is done by the windowed parent, so updating means updating the parent.
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  // Z-order is kept by the parent; without a parent these calls do nothing.
  if (FParent) FParent->SetZOrder(this, true);
}

void TControl::SendToBack() {
  if (FParent) FParent->SetZOrder(this, false);
}

}  // namespace kv
