/*
 * Implements the windowed control. Children sit in two lists, graphic and windowed, which
 * Controls(index) reads as one sequence, and a tab list holds the windowed ones. Insertion and
 * removal send CM_CONTROLCHANGE and then check the parent again, because a handler may move the
 * child. Alignment is held back while disabled or loading and replayed later. A handle is made
 * only when first asked for, parents first, and the peer the host hands back is told of showing,
 * bounds, text and enabled changes. Painting draws the control, then its graphic children, and
 * PaintTo recurses into windowed children.
 */
#include "toolkit/controls/wincontrol.h"

#include <algorithm>

#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/textutils.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"

namespace kv {

KV_IMPLEMENT_CLASS(TWinControl)
void TWinControl::RegisterMembers(TClassBuilder<TWinControl>&) {}

namespace {
// Counter behind handles: CreateWnd pre-increments it, so the first handle is 1 and a real handle
// is never 0, the value HandleAllocated reads as none.
THandle gLastHandle = 0;

// Removes only the first match and reports whether there was one, so RemoveFromLists can try the
// graphic list before the windowed one.
template <typename T>
bool EraseOne(std::vector<T*>& list, const TControl* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  // Windowed controls start with a colour of their own.
  FColor = clBtnFace;
  FParentColor = false;
}

TWinControl::~TWinControl() {
  // Leave the parent while this part is whole, so that the removal notice
  // shows a windowed control with its children.
  if (Parent()) Parent()->RemoveControl(this);
  DestroyHandle();
  // Children go with their parent, whoever owns them.
  while (ControlCount() > 0) {
    // Always takes the last child, so no index shifts. Each pass removes one child, so
    // ControlCount falls to zero and the loop ends.
    TControl* child = Controls(ControlCount() - 1);
    RemoveControl(child);
    child->Free();
  }
}

// Children -----------------------------------------------------------------

TControl* TWinControl::Controls(int index) const {
  // Index order is graphic children first: with 2 graphic and 3 windowed children, index 3 maps to
  // FWinControls[1].
  if (index < 0 || index >= ControlCount()) RaiseListIndexError(index);
  auto i = static_cast<size_t>(index);
  return i < FControls.size() ? FControls[i] : FWinControls[i - FControls.size()];
}

// Walks up from control and succeeds when some ancestor's parent is this, so it covers any depth.
// Passing this itself gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c->Parent() == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* control) {
  if (!control || control->Parent() == this) return;
  if (control == this) throw EInvalidOperation("A control cannot be its own parent");
  // A child has one parent: it leaves its old one before joining, and that parent's removal notice
  // runs first.
  if (control->Parent()) control->Parent()->RemoveControl(control);
  auto* win = dynamic_cast<TWinControl*>(control);
  if (win) {
    // A new windowed child becomes topmost in its group and last in tab order.
    FWinControls.push_back(win);
    FTabList.push_back(win);
  } else {
    FControls.push_back(control);
  }
  // The parent is set before the notices, so their handlers already see the new parent.
  control->FParent = this;
  // The child takes over what it inherits from its new parent.
  control->Perform(CM_PARENTCOLORCHANGED);
  control->Perform(CM_PARENTFONTCHANGED);
  control->Perform(CM_PARENTSHOWHINTCHANGED);
  if (win) {
    win->Perform(CM_PARENTCTL3DCHANGED);
    win->UpdateShowing();
    // A handle is created only if this control already has one; otherwise it waits until first
    // needed.
    if (HandleAllocated()) win->HandleNeeded();
  }
  // WParam carries the control; LParam is 1 for an insertion and 0 for a removal.
  Perform(CM_CONTROLCHANGE, reinterpret_cast<intptr_t>(control), 1);
  if (control->Parent() != this) return;  // a handler moved it on
  control->Invalidate();
  // The new child is passed as the control that asked, so it wins ties in DoAlign's ordering.
  if (control->Align() != TAlign::alNone) AlignControl(control);
}

void TWinControl::RemoveControl(TControl* control) {
  if (!control || control->Parent() != this) return;
  Perform(CM_CONTROLCHANGE, reinterpret_cast<intptr_t>(control), 0);
  if (control->Parent() != this) return;  // a handler already took it away
  // Capture is dropped when the capturing control is the removed child or anything inside it.
  for (TControl* c = GetCaptureControl(); c; c = c->Parent())
    if (c == control) {
      SetCaptureControl(nullptr);
      break;
    }
  if (TCustomForm* form = ParentForm()) form->ControlRemoving(control);
  control->InvalidateControl(control->Visible(), false);
  // Must be read before RemoveFromLists, which forgets which group the child was in.
  bool wasWin = std::find(FWinControls.begin(), FWinControls.end(), control) != FWinControls.end();
  RemoveFromLists(control);
  control->FParent = nullptr;
  if (wasWin) {
    auto* win = static_cast<TWinControl*>(control);
    // DestroyHandle also takes the child's descendants' handles. UpdateShowing then finds no
    // parent and turns showing off for a non-top-level child.
    win->DestroyHandle();
    win->UpdateShowing();
  }
  // No realign while this container has csDestroying set.
  if (control->Align() != TAlign::alNone && !ComponentState().Contains(TComponentStateItem::csDestroying)) Realign();
}

void TWinControl::RemoveFromLists(TControl* control) {
  // A child is in exactly one of the two child lists. Erasing from FTabList is a no-op for graphic
  // children.
  if (!EraseOne(FControls, control)) EraseOne(FWinControls, control);
  EraseOne(FTabList, control);
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
  // Scans from the highest index. Windowed children come last, so when allowed they are tested
  // first, and within each group the topmost wins.
  for (int i = ControlCount() - 1; i >= 0; --i) {
    TControl* c = Controls(i);
    if (!allowWinControls && dynamic_cast<TWinControl*>(c)) continue;
    if (!(c->Visible() || (c->Designing() && !c->ControlStyle().Contains(TControlStyleItem::csNoDesignVisible))))
      continue;
    if (!c->Enabled() && !allowDisabled) continue;
    if (!c->BoundsRect().Contains(pos)) continue;
    // The hit test gets the point relative to the child: pos (50,30) on a child at (40,20) sends
    // (10,10).
    if (c->Perform(CM_HITTEST, 0, PointToLParam(pos - c->BoundsRect().TopLeft())) != 0) return c;
  }
  return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
  // Result is not reset here, so a non-zero Result on entry stops after the first child.
  for (int i = 0; i < ControlCount(); ++i) {
    Controls(i)->WindowProc(message);
    if (message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(uint32_t msg) {
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(msg);
}

void TWinControl::SetZOrder(TControl* control, bool topMost) {
  auto move = [&](auto& list) {
    auto it = std::find(list.begin(), list.end(), control);
    if (it == list.end()) return false;
    auto* item = *it;
    list.erase(it);
    if (topMost)
      list.push_back(item);
    else
      list.insert(list.begin(), item);
    return true;
  };
  // Tries the graphic list, then the windowed one; a control that is not a child changes nothing.
  // Tab order is left as it is.
  if (!move(FControls) && !move(FWinControls)) return;
  control->Invalidate();
  if (auto* win = dynamic_cast<TWinControl*>(control); win && win->FPeer) win->FPeer->ZOrderChanged();
  TWindowPos pos{control, control->Left(), control->Top(), control->Width(), control->Height(),
                 SWP_NOMOVE | SWP_NOSIZE};
  // The current bounds are sent with SWP_NOMOVE | SWP_NOSIZE, so receivers know only the stacking
  // changed.
  control->Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&pos));
}

void TWinControl::SetChildOrder(TComponent* child, int order) {
  auto* control = dynamic_cast<TControl*>(child);
  if (!control || control->Parent() != this) return;
  auto place = [&](auto& list) {
    auto it = std::find(list.begin(), list.end(), control);
    if (it == list.end()) return;
    auto* item = *it;
    list.erase(it);
    // The position is clamped after the erase: in a list of 3, order 10 lands at index 2, the end.
    list.insert(list.begin() + std::clamp<std::ptrdiff_t>(order, 0, static_cast<std::ptrdiff_t>(list.size())), item);
  };
  // Both lists are tried, but only the one holding the control changes; FTabList is untouched.
  place(FControls);
  place(FWinControls);
}

void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    // Passes only children owned by root, in Controls order.
    if (c->Owner() == root) proc(c);
  }
}

// Alignment ----------------------------------------------------------------

void TWinControl::EnableAlign() {
  // The level never drops below zero; reaching zero realigns only if a request was held back
  // meanwhile.
  if (FAlignLevel > 0) --FAlignLevel;
  if (FAlignLevel == 0 && ControlState().Contains(TControlStateItem::csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* control) {
  if (FAligning) return;  // a child moved by this very alignment
  // While disabled or loading, the request is only marked with csAlignmentNeeded; EnableAlign and
  // Loaded replay it.
  if (FAlignLevel > 0 || Loading()) {
    SetControlState(ControlState() + TControlState{TControlStateItem::csAlignmentNeeded});
    return;
  }
  {
    TRestore aligning(FAligning, true);
    // Starts from the client rect, which descendants may shrink in AdjustClientRect before
    // children are placed.
    TRect rect = GetClientRect();
    AdjustClientRect(rect);
    AlignControls(control, rect);
  }
  SetControlState(ControlState() - TControlState{TControlStateItem::csAlignmentNeeded});
}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
  DoAlign(control, rect);
}

namespace {
// The position that orders children of one alignment: the edge they grow from.
int AlignPosition(const TControl* c, TAlign align) {
  switch (align) {
    case TAlign::alTop: return c->Top();
    case TAlign::alBottom: return -(c->Top() + c->Height());
    case TAlign::alLeft: return c->Left();
    case TAlign::alRight: return -(c->Left() + c->Width());
    default: return 0;
  }
}
}  // namespace

void TWinControl::DoAlign(TControl* control, TRect& rect) {
  // Top and bottom children span the full width first, left and right fill the height left between
  // them, and client children get the rest; alNone children are never placed.
  static constexpr TAlign order[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight,
                                     TAlign::alClient};
  std::vector<TControl*> list;
  for (TAlign align : order) {
    list.clear();
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      // Hidden children are skipped unless designing, so they keep no space.
      if (c->Align() == align && (c->Visible() || c->Designing())) list.push_back(c);
    }
    // Ordered by where they are now; the control that asked goes first on a tie.
    std::stable_sort(list.begin(), list.end(), [&](const TControl* a, const TControl* b) {
      int pa = AlignPosition(a, align), pb = AlignPosition(b, align);
      if (pa != pb) return pa < pb;
      // std::stable_sort keeps Controls order for the remaining ties.
      return a == control && b != control;
    });
    for (TControl* c : list) {
      // Clamped at zero when earlier children already overran the rect. Example: client 200x100, a
      // top child of height 30 moves rect.Top to 30, so a left child of width 50 then gets (0,30)
      // and size 50x70.
      int width = std::max(0, rect.Width());
      int height = std::max(0, rect.Height());
      switch (align) {
        case TAlign::alTop:
          c->SetBounds(rect.Left, rect.Top, width, c->Height());
          // Uses the height after SetBounds, so a child that kept another height still stacks
          // correctly.
          rect.Top += c->Height();
          break;
        case TAlign::alBottom:
          c->SetBounds(rect.Left, rect.Bottom - c->Height(), width, c->Height());
          rect.Bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->SetBounds(rect.Left, rect.Top, c->Width(), height);
          rect.Left += c->Width();
          break;
        case TAlign::alRight:
          c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), height);
          rect.Right -= c->Width();
          break;
        default:
          // Every client-aligned child gets the same remaining rect, and rect is not shrunk.
          c->SetBounds(rect.Left, rect.Top, width, height);
          break;
      }
    }
  }
}

void TWinControl::WMSize(TMessage& message) {
  // Children are realigned before the base class handles the resize.
  Realign();
  TControl::WMSize(message);
}

void TWinControl::ChangeScale(int m, int d) {
  // Equal factors change nothing, and a zero divisor is refused before any division.
  if (m == d || d == 0) return;
  // Alignment is held off while children and then this control are scaled, so a held-back request
  // is replayed once by EnableAlign.
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(m, d);
  ScaleSelf(m, d);
  EnableAlign();
}

void TWinControl::ScaleSelf(int m, int d) { TControl::ChangeScale(m, d); }

void TWinControl::Loaded() {
  TControl::Loaded();
  // Tab order from loading is applied before the final Realign, which also runs alignment held
  // back during loading.
  ApplyLoadedTabOrder();
  Realign();
}

// The window ----------------------------------------------------------------

THandle TWinControl::Handle() {
  if (FHandle) return FHandle;
  // The parent's handle comes first. Making it also makes the handles of the parent's windowed
  // children, this one included, hence the second check at 393.
  if (Parent())
    Parent()->HandleNeeded();
  else if (!IsTopLevel())
    throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
  if (FHandle) return FHandle;  // the parent's creation made this one too
  CreateWnd();
  // Once its own window exists, every windowed descendant gets one too; children that already have
  // a handle return at once.
  for (TWinControl* child : FWinControls) child->HandleNeeded();
  return FHandle;
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = Caption();
  // Only a child gets WS_CHILD | WS_CLIPSIBLINGS; a parentless control starts from zero.
  params.Style = Parent() ? (WS_CHILD | WS_CLIPSIBLINGS) : 0;
  if (Visible()) params.Style |= WS_VISIBLE;
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (FTabStop) params.Style |= WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  params.WndParent = Parent();
  params.WindowClassStyle = CS_VREDRAW | CS_HREDRAW;
  if (ControlStyle().Contains(TControlStyleItem::csDoubleClicks)) params.WindowClassStyle |= CS_DBLCLKS;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // The handle number comes from the counter, not from the peer, so headless controls get handles
  // as well.
  FHandle = ++gLastHandle;
  FPeer = PlatformHost().CreatePeer(this, params);
  // The host may hand back no peer; when it does, the peer starts with the current showing state.
  if (FPeer) FPeer->ShowingChanged(FShowing);
}

void TWinControl::DestroyWnd() {
  FPeer.reset();
  FHandle = 0;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // Descendants lose their windows before this one.
  for (TWinControl* child : FWinControls) child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::BoundsChanged() {
  if (FPeer) FPeer->BoundsChanged();
}

void TWinControl::UpdateShowing() {
  // Showing needs Visible and a showing parent; without a parent only a top-level control shows.
  bool showing = Visible() && (Parent() ? Parent()->FShowing : IsTopLevel());
  if (showing == FShowing) return;
  FShowing = showing;
  if (showing && (!Parent() || Parent()->HandleAllocated())) HandleNeeded();
  Perform(CM_SHOWINGCHANGED);
  // Loops over a copy, so children added or removed by the notices do not disturb it.
  for (TWinControl* child : std::vector<TWinControl*>(FWinControls)) child->UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&) {
  if (FPeer) FPeer->ShowingChanged(FShowing);
}

void TWinControl::CMVisibleChanged(TMessage& message) {
  TControl::CMVisibleChanged(message);
  // A hidden control is reported to its form as if removed; the form itself is excluded.
  if (!Visible())
    if (TCustomForm* form = ParentForm(); form && form != this) form->ControlRemoving(this);
  UpdateShowing();
}

void TWinControl::CMEnabledChanged(TMessage& message) {
  if (!Enabled())
    if (TCustomForm* form = ParentForm(); form && form != this) form->ControlRemoving(this);
  // The peer hears of the change before the base handler runs.
  if (FPeer) FPeer->EnabledChanged();
  TControl::CMEnabledChanged(message);
}

void TWinControl::CMTextChanged(TMessage& message) {
  if (FPeer) FPeer->TextChanged();
  TControl::CMTextChanged(message);
}

void TWinControl::InvalidateRect(const TRect& rect, bool erase) {
  // Clipped to the control's own client bounds: a 100x50 control given (80,40)-(120,60) keeps
  // (80,40)-(100,50).
  TRect visible = Intersection(rect, Bounds(0, 0, Width(), Height()));
  if (visible.IsEmpty()) return;
  // FInvalidRect grows as the union of requests until Update clears it.
  FInvalidRect = UnionRect(FInvalidRect, visible);
  if (FPeer) FPeer->Invalidate(visible, erase);
}

// The background is erased only for controls without csOpaque.
void TWinControl::Invalidate() { InvalidateRect(Bounds(0, 0, Width(), Height()), !ControlStyle().Contains(TControlStyleItem::csOpaque)); }

void TWinControl::Update() {
  if (FPeer) FPeer->Update();
  FInvalidRect = TRect{};
}

// Focus and keys -------------------------------------------------------------

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  // The index in the parent's tab list; -1 without a parent or when absent.
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
  if (Loading()) {
    // Siblings read later are not there yet: the order is applied when loaded.
    FLoadedTabOrder = value;
    return;
  }
  if (!Parent()) return;
  auto& list = Parent()->FTabList;
  int current = TabOrder();
  if (current < 0) return;
  // Clamped to the sibling range: with 3 siblings, 7 becomes 2 and -1 becomes 0.
  value = std::clamp(value, 0, static_cast<int>(list.size()) - 1);
  if (value == current) return;
  list.erase(list.begin() + current);
  // Erase and insert keep the size, so value stays a valid position.
  list.insert(list.begin() + value, this);
}

void TWinControl::ApplyLoadedTabOrder() {
  // Children with no loaded order sort last, and stable_sort keeps their order: loaded orders 2,
  // -1, 0 become 0, 2, -1.
  auto key = [](const TWinControl* c) { return c->FLoadedTabOrder < 0 ? INT32_MAX : c->FLoadedTabOrder; };
  std::stable_sort(FTabList.begin(), FTabList.end(),
                   [&](const TWinControl* a, const TWinControl* b) { return key(a) < key(b); });
}

void TWinControl::SetTabStop(bool value) {
  if (FTabStop == value) return;
  FTabStop = value;
  Perform(CM_TABSTOPCHANGED);
}

void TWinControl::SetCtl3D(bool value) {
  // An explicit set stops following the parent even when the value is unchanged.
  FParentCtl3D = false;
  if (FCtl3D == value) return;
  FCtl3D = value;
  Perform(CM_CTL3DCHANGED);
  // Children that follow their parent pick up the new value.
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool value) {
  if (FParentCtl3D == value) return;
  FParentCtl3D = value;
  // Turning it on takes the parent's value at once.
  if (value) Perform(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMParentCtl3DChanged(TMessage&) {
  // Acts only when following a parent whose value differs; the change then spreads downward.
  if (!FParentCtl3D || !Parent() || FCtl3D == Parent()->Ctl3D()) return;
  FCtl3D = Parent()->Ctl3D();
  Perform(CM_CTL3DCHANGED);
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMParentShowHintChanged(TMessage& message) {
  bool before = ShowHint();
  TControl::CMParentShowHintChanged(message);
  // Children are notified only when this control's ShowHint actually changed.
  if (ShowHint() != before) NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

bool TWinControl::CanFocus() const {
  // A hidden form may already hold the focus it shows with.
  for (const TControl* c = this; c && c->Parent(); c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  // The loop stops at the control without a parent, so that control's own visibility is never
  // checked.
  return true;
}

void TWinControl::SetFocus() {
  TCustomForm* form = ParentForm();
  if (!CanFocus()) throw EInvalidOperation(Format("Cannot focus '%s': it is disabled or invisible", {Name()}));
  // Inside a form the form sets the focus; a form, or a control with no form, asks its peer
  // directly, and with no peer nothing happens.
  if (form && form != this)
    form->SetFocusedControl(this);
  else if (FPeer)
    FPeer->SetFocus();
}

bool TWinControl::Focused() const {
  TCustomForm* form = ParentForm();
  // False when there is no parent form.
  return form && form->ActiveControl() == this;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* child : FTabList) {
    // Appends every windowed descendant, each before its own children, in each level's tab order.
    list.push_back(child);
    child->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  auto n = static_cast<int>(list.size());
  auto it = std::find(list.begin(), list.end(), current);
  // When current is not in the list, forward starts at n-1 and backward at 0, so the first step
  // lands on index 0 or n-1.
  int start = it == list.end() ? (goForward ? n - 1 : 0) : static_cast<int>(it - list.begin());
  int i = start;
  for (int step = 0; step < n; ++step) {
    i = goForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[static_cast<size_t>(i)];
    // Stops on coming back round to current, so current itself is never returned. Example: n=4,
    // current at 2, forward tries 3, 0, 1, then stops.
    if (c == current) break;
    if ((!checkTabStop || c->TabStop()) && c->CanFocus()) return c;
  }
  return nullptr;
}

void TWinControl::SelectFirst() {
  TCustomForm* form = ParentForm();
  if (!form) return;
  // Uses the tab-stop check, so only controls reached by Tab are chosen.
  if (TWinControl* first = FindNextControl(nullptr, true, true)) form->SetFocusedControl(first);
}

void TWinControl::ShowControl(TControl*) {
  // Ignores the argument and asks the parent to show this control, climbing to the top.
  if (Parent()) Parent()->ShowControl(this);
}

void TWinControl::WMSetFocus(TMessage&) {
  if (FPeer) FPeer->SetFocus();
}

void TWinControl::WMKillFocus(TMessage&) {}

void TWinControl::WMKey(TMessage& message) {
  // The shift state travels in LParam as bits.
  TShiftState shift = TShiftState::FromBits(static_cast<uint64_t>(message.LParam));
  if (message.Msg == WM_CHAR) {
    char ch = static_cast<char>(message.WParam);
    KeyPress(ch);
    // KeyPress may change ch, and the result goes back into WParam. The unsigned char cast keeps
    // codes of 128 and up from sign extension.
    message.WParam = static_cast<unsigned char>(ch);
    return;
  }
  auto key = static_cast<uint16_t>(message.WParam);
  if (message.Msg == WM_KEYDOWN)
    KeyDown(key, shift);
  else
    KeyUp(key, shift);
  // A handler's change to key, such as zeroing it, is what callers see in WParam afterwards.
  message.WParam = key;
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) { OnKeyDown(this, key, shift); }
void TWinControl::KeyUp(uint16_t& key, TShiftState shift) { OnKeyUp(this, key, shift); }
void TWinControl::KeyPress(char& key) { OnKeyPress(this, key); }

void TWinControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_SETFOCUS: WMSetFocus(message); break;
    case WM_KILLFOCUS: WMKillFocus(message); break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: WMKey(message); break;
    case WM_GETDLGCODE: WMGetDlgCode(message); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(message); break;
    case CM_CTL3DCHANGED: CMCtl3DChanged(message); break;
    case CM_PARENTCTL3DCHANGED: CMParentCtl3DChanged(message); break;
    case CM_ENTER: CMEnter(message); break;
    case CM_EXIT: CMExit(message); break;
    case CM_SHOWHINTCHANGED: NotifyControls(CM_PARENTSHOWHINTCHANGED); break;
    // Color and font changes are handled here and then passed to children as parent changes.
    case CM_COLORCHANGED:
      CMColorChanged(message);
      NotifyControls(CM_PARENTCOLORCHANGED);
      break;
    case CM_FONTCHANGED:
      CMFontChanged(message);
      NotifyControls(CM_PARENTFONTCHANGED);
      break;
    case CM_SYSFONTCHANGED:
    case CM_FONTCHANGE: NotifyControls(message.Msg); break;
    default: TControl::Dispatch(message); break;
  }
}

// Painting -----------------------------------------------------------------

void TWinControl::WMPaint(TMessage& message) {
  // WParam carries the canvas pointer. Graphic children are painted over the control; windowed
  // children are painted only by PaintTo.
  auto* canvas = reinterpret_cast<TCanvas*>(message.WParam);
  if (!canvas) return;  // headless there is no window of its own to paint on
  PaintWindow(canvas);
  PaintControls(canvas);
}

void TWinControl::WMEraseBkgnd(TMessage& message) {
  if (auto* canvas = reinterpret_cast<TCanvas*>(message.WParam))
    FillSolid(canvas, Bounds(0, 0, Width(), Height()), Color());
  // Result is 1 even without a canvas.
  message.Result = 1;
}

void TWinControl::PaintControls(TCanvas* canvas) {
  TRect area = Bounds(0, 0, Width(), Height());
  // Iterates a copy; children wholly outside the control are skipped.
  for (TControl* c : std::vector<TControl*>(FControls)) {
    if (!c->Visible() || Intersection(c->BoundsRect(), area).IsEmpty()) continue;
    canvas->SaveState();
    // Each child's clip and origin are restored when its pass ends, even if painting throws.
    TScopeExit restore([canvas] { canvas->RestoreState(); });
    canvas->OffsetOrigin(c->Left(), c->Top());
    canvas->IntersectClipRect(Bounds(0, 0, c->Width(), c->Height()));
    c->Perform(WM_PAINT, reinterpret_cast<intptr_t>(canvas));
  }
}

void TWinControl::PaintTo(TCanvas* canvas, int x, int y) {
  // The caller's canvas keeps its pen, brush and font whatever the controls draw.
  TPen pen;
  pen.Assign(canvas->Pen());
  TBrush brush;
  brush.Assign(canvas->Brush());
  TFont font;
  font.Assign(canvas->Font());
  TScopeExit restoreTools([&] {
    canvas->Pen()->Assign(&pen);
    canvas->Brush()->Assign(&brush);
    canvas->Font()->Assign(&font);
  });
  canvas->SaveState();
  TScopeExit restoreState([canvas] { canvas->RestoreState(); });
  canvas->OffsetOrigin(x, y);
  canvas->IntersectClipRect(Bounds(0, 0, Width(), Height()));
  // The background is erased before painting, and WM_PAINT also draws the graphic children.
  Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(canvas));
  Perform(WM_PAINT, reinterpret_cast<intptr_t>(canvas));
  // Windowed children lie above everything the control paints itself.
  // Those wholly outside it (parked off the page) and overlays are not painted.
  TRect area = Bounds(0, 0, Width(), Height());
  // The origin offset is still in force here, so each child lands relative to this control: this
  // at (10,10) and a child at (5,5) draw at (15,15).
  for (TWinControl* child : std::vector<TWinControl*>(FWinControls))
    if (child->Visible() && !child->IsOverlay() && !Intersection(child->BoundsRect(), area).IsEmpty())
      child->PaintTo(canvas, child->Left(), child->Top());
}

}  // namespace kv
