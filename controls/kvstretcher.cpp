/*
 * Keeps every control on one container, the stretch control, scaled with that container.
 * TCompSections records each control's position, size and listed properties, and TKVWinProcs hooks
 * the window procedures of the container and its children, reporting messages, insertions and
 * removals back here. Turning Stretch on or choosing a container installs the hooks and, at zoom
 * 100, records the unzoomed size. SetZoom, or a position change of the container, leads to
 * MakeResize, which applies the recorded values and measures the zoom again. Messages from
 * children lead to CheckControl, which re-learns them, except while FResizing marks the
 * stretcher's own changes.
 */
#include "controls/kvstretcher.h"

#include "controls/kvcompsection.h"
#include "controls/kvwinprocs.h"
#include "toolkit/controls/control.h"
#include "toolkit/controls/messages.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/core/textutils.h"

namespace kv {

KV_IMPLEMENT_CLASS(TKVStretcher)
void TKVStretcher::RegisterMembers(TClassBuilder<TKVStretcher>& c) {
  c.Prop("PropList", &TKVStretcher::PropList, &TKVStretcher::SetList);
  c.Prop("StretchControl", &TKVStretcher::StretchControl, &TKVStretcher::SetStretchControl);
  c.Prop("StretchBorder", &TKVStretcher::StretchBorder, &TKVStretcher::SetStretchBorder);
  c.Prop("StretchFont", &TKVStretcher::StretchFont, &TKVStretcher::SetStretchFont);
  // The default matches FZoom's initial value, so an unzoomed stretcher writes no Zoom.
  c.Prop("Zoom", &TKVStretcher::Zoom, &TKVStretcher::SetZoom).Default(100);
  c.Prop("Stretch", &TKVStretcher::Stretch, &TKVStretcher::SetStretch);
}

namespace {
// The property line StretchFont adds and removes; lines are "Class.Property" and are split at the
// first '.' by GetPropName.
const char* const kFontSize = "TFont.Size";
}

// Free routines --------------------------------------------------------------------

int ctCount(const TControl* control) {
  auto* win = dynamic_cast<const TWinControl*>(control);
  return win ? win->ControlCount() : 0;
}

// For example, "TFont.Size" gives "TFont" when first is true and "Size" otherwise; "Caption",
// which has no '.', gives "Caption" either way.
void GetPropName(char delimiter, const std::string& text, bool first, std::string& result) {
  result = text;
  size_t at = text.find(delimiter);
  if (at == std::string::npos) return;
  result = first ? text.substr(0, at) : text.substr(at + 1);
}

bool IsParent(const TControl* control, const TControl* parent) {
  if (!control) return false;
  for (const TControl* c = control->Parent(); c; c = c->Parent())
    if (c == parent) return true;
  return false;
}

double Max(double a, double b) { return a >= b ? a : b; }

double Min(double a, double b) { return a >= b ? b : a; }

// A bare class name also works, because GetPropName returns a text with no '.' whole. Any
// exception from ClassName or SameText gives false.
bool ClassNameMatches(const TObject* object, const std::string& line) {
  if (!object) return false;
  try {
    std::string className;
    GetPropName('.', line, true, className);
    return SameText(object->ClassName(), className);
  } catch (...) {
    return false;
  }
}

// Component --------------------------------------------------------------------------

TKVStretcher::TKVStretcher(TComponent* owner)
    : TComponent(owner), FSections(std::make_unique<TCompSections>()), FPropList(std::make_unique<TStringList>()) {
  // The sections need the stretcher to reach back to it.
  FSections->SetStretcher(this);
  FWinProcs = TKVWinProcs::Create(this);
  // A stretcher dropped onto a control takes that control as its container.
  if (auto* control = dynamic_cast<TControl*>(owner)) SetStretchControl(control);
}

TKVStretcher::~TKVStretcher() {
  // Runs first so that the hooks are unplugged and the sections cleared while FWinProcs still
  // exists.
  SetStretchControl(nullptr);
  // FWinProcs is already null when Notification saw it destroyed.
  if (FWinProcs) FWinProcs->Free();
  FWinProcs = nullptr;
  FSections.reset();
}

TStrings* TKVStretcher::PropList() const { return FPropList.get(); }

void TKVStretcher::SetList(TStrings* list) {
  // Only an equal non-null list is skipped; a null list always clears the list and rechecks.
  if (list && list->Text() == FPropList->Text()) return;
  {
    FPropList->BeginUpdate();
    // EndUpdate runs even if Assign throws.
    TScopeExit endUpdate([this] { FPropList->EndUpdate(); });
    if (list)
      FPropList->Assign(list);
    else
      FPropList->Clear();
  }
  // The controls are recorded again against the new property list; this does nothing while Stretch
  // is off.
  CheckAllControls();
}

void TKVStretcher::WatchDestruction(TComponent* component) {
  if (component && component != this) FreeNotification(component);
}

void TKVStretcher::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove || !component) return;
  // Only a destruction ends the sections: a component that merely changes
  // owner keeps its place and its ratios.
  if (!component->ComponentState().Contains(TComponentStateItem::csDestroying)) return;
  // The hooks are gone with it, so only the pointer is forgotten.
  if (component == FWinProcs) {
    FWinProcs = nullptr;
    return;
  }
  if (FStretchControl && component == FStretchControl) {
    // Turning Stretch off first unplugs the events and clears the sections while the control still
    // exists.
    SetStretch(false);
    SetStretchControl(nullptr);
  }
  // By identity first: a control freed by a plain delete is no longer a control here.
  DeleteSectionsOf(component);
  if (auto* control = dynamic_cast<TControl*>(component)) DeleteControlwithChild(control);
}

void TKVStretcher::DeleteSectionsOf(const TObject* object) {
  // Indexof is searched again after each Delete, so shifting indexes cannot skip a match; the loop
  // ends when none is left.
  for (int i = FSections->Indexof(object); i >= 0; i = FSections->Indexof(object)) FSections->Delete(i);
}

void TKVStretcher::SetStretchControl(TControl* control) {
  if (control == FStretchControl) return;
  if (FStretchControl) {
    FreeWinProcs();
    FSections->Clear();
  }
  FInitialized = false;
  FStretchControl = control;
  if (control) {
    WatchDestruction(control);
    CreateWinProcs();
    // Reset before SetOrigin, which records only at zoom 100. SetOrigin also requires Stretch, so
    // with Stretch off no origin is recorded here.
    FZoom = 100;
    SetOrigin();
  }
  FZoom = 100;
}

void TKVStretcher::SetStretch(bool value) {
  if (value == FStretch) return;
  FStretch = value;
  FInitialized = false;
  // Only the value goes back to 100: the container keeps its present size.
  if (!value) {
    FZoom = 100;
    FreeWinProcs();
    FSections->Clear();
  } else {
    CreateWinProcs();
    FZoom = 100;
    SetOrigin();
  }
}

void TKVStretcher::SetStretchBorder(bool value) {
  if (value == FStretchBorder) return;
  FStretchBorder = value;
  CheckAllControls();
}

void TKVStretcher::SetStretchFont(bool value) {
  if (value == FStretchFont) return;
  FStretchFont = value;
  if (value) {
    // The line is added once; turning the font off removes every copy of it.
    if (FPropList->IndexOf(kFontSize) < 0) FPropList->Add(kFontSize);
  } else {
    for (int i = FPropList->IndexOf(kFontSize); i >= 0; i = FPropList->IndexOf(kFontSize)) FPropList->Delete(i);
  }
  CheckAllControls();
}

// For example, with an unzoomed size of 400 x 300 and percent 150, the container is set to 600 x
// 450. The container is resized only while stretching, outside MakeResize and not while loading;
// otherwise only the value is stored.
void TKVStretcher::SetZoom(int percent) {
  if (percent == FZoom) return;
  if (FZoom == 0) FZoom = 100;
  bool loading = ComponentState().Contains(TComponentStateItem::csLoading);
  if (FStretchControl && FStretch && !FResizing && !loading) {
    if (FOrigHeight <= 0) SetOrigin();
    if (!FInitialized) {
      // Controls recorded one by one so far are recorded again with the rest.
      FSections->Clear();
      Initialize(FStretchControl, FOrigHeight, FOrigWidth, false);
    }
    // Stored before SetBounds, so that SetOrigin, which is reached again through the resize, sees
    // a zoom other than 100 and does not take the zoomed size as the unzoomed one.
    FZoom = percent;
    int width = static_cast<int>(Round(FOrigWidth * percent * 0.01L));
    int height = static_cast<int>(Round(FOrigHeight * percent * 0.01L));
    FStretchControl->SetBounds(FStretchControl->Left(), FStretchControl->Top(), width, height);
    // The hook may have dropped the control meanwhile (a handler freed it).
    if (FStretchControl) MakeResize(FStretchControl, height, width);
  }
  // Also stores a value streamed in while loading, where nothing is resized.
  FZoom = percent;
}

int TKVStretcher::GetWidth() const { return FStretchControl ? FStretchControl->Width() : 1; }

int TKVStretcher::GetHeight() const { return FStretchControl ? FStretchControl->Height() : 1; }

// Recording only at zoom 100 and only while stretching keeps FOrigWidth and FOrigHeight an
// unzoomed size.
void TKVStretcher::SetOrigin() {
  if (!FStretchControl || !FStretch || FZoom != 100) return;
  FOrigWidth = GetWidth();
  FOrigHeight = GetHeight();
}

// Recursive: each windowed control's children are recorded before the control itself, all against
// the same height and width.
void TKVStretcher::Initialize(TControl* control, int height, int width, bool relative) {
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    std::vector<TControl*> children;
    for (int i = 0; i < win->ControlCount(); ++i) children.push_back(win->Controls(i));
    for (TControl* child : children) Initialize(child, height, width, relative);
  }
  FSections->SaveControlProp(control, control, height, width, FPropList.get(), FStretchBorder, relative);
  // Only a recording of the whole container counts: one control seen by the
  // hooks must not keep the others from being recorded at the next zoom.
  if (control == FStretchControl) FInitialized = true;
}

void TKVStretcher::MakeResize(TControl* control, int height, int width) {
  // While set, the SetZoom below only stores the measured value, and AfterMsg does not re-learn
  // children moved by the scaling.
  FResizing = true;
  // Cleared also when scaling fails, so that re-learning is not stopped for good.
  struct TGuard {
    bool& Flag;
    ~TGuard() { Flag = false; }
  } guard{FResizing};
  // Sections that are not bounds and that no longer match a property line are dropped before
  // scaling.
  DeleteInstanceClass();
  FSections->Resize(control, height, width, FPropList.get(), false);
  FSections->Resize(control, height, width, FPropList.get(), true);
  if (FOrigWidth <= 0 || FOrigHeight <= 0) SetOrigin();
  // Without a positive unzoomed size the zoom cannot be measured: it stays.
  if (FOrigWidth > 0 && FOrigHeight > 0)
    SetZoom(static_cast<int>(Round((static_cast<long double>(GetHeight()) / FOrigHeight +
                                    static_cast<long double>(GetWidth()) / FOrigWidth) * 50)));
  // Records a new unzoomed size only if the measured zoom came out as 100.
  SetOrigin();
}

// Reached when the container reports a change of position or size; it scales everything to the
// container's present size.
void TKVStretcher::Resize() {
  if (!FStretch || !FStretchControl || ComponentState().Contains(TComponentStateItem::csLoading)) return;
  if (!FInitialized) {
    FSections->Clear();
    Initialize(FStretchControl, FOrigHeight, FOrigWidth, false);
  }
  MakeResize(FStretchControl, GetHeight(), GetWidth());
}

// An unknown control is recorded relative to the container with the unzoomed size, then scaled to
// the present size. This happens only once an unzoomed size is known. A known control has its
// properties checked against the present size.
void TKVStretcher::CheckControl(TControl* control) {
  if (!control) return;
  if (FSections->Indexof(control) == -1) {
    if (FOrigHeight > 0 && FOrigWidth > 0) {
      // Positions relative to the present container, sizes taken as unzoomed.
      Initialize(control, FOrigHeight, FOrigWidth, true);
      MakeResize(control, GetHeight(), GetWidth());
    }
    return;
  }
  FSections->CheckProps(control, GetHeight(), GetWidth(), FPropList.get());
}

// Covers the container and its direct children only; a child's own children are not visited here.
void TKVStretcher::CheckAllControls() {
  if (!FStretchControl || !FStretch) return;
  std::vector<TControl*> controls{FStretchControl};
  if (auto* win = dynamic_cast<TWinControl*>(FStretchControl))
    for (int i = 0; i < win->ControlCount(); ++i) controls.push_back(win->Controls(i));
  for (TControl* c : controls) {
    FSections->SaveControlProp(c, c, GetHeight(), GetWidth(), FPropList.get(), false, false);
    CheckControl(c);
  }
}

void TKVStretcher::DeleteControl(TControl* control) {
  DeleteSectionsOf(control);
  FSections->ClearComps();
}

void TKVStretcher::DeleteControlwithChild(TControl* control) {
  DeleteControl(control);
  if (auto* win = dynamic_cast<TWinControl*>(control))
    for (int i = 0; i < win->ControlCount(); ++i) DeleteControlwithChild(win->Controls(i));
}

// Goes backwards; the Count check also covers a Delete that removes more than one section.
void TKVStretcher::DeleteInstance(const TObject* object) {
  for (int i = FSections->Count() - 1; i >= 0; --i)
    if (i < FSections->Count() && FSections->Items(i)->Instance() == object) FSections->Delete(i);
}

// Keeps bounds sections and those of controls being destroyed. Any other section stays only if its
// instance's exact class and its property name match a line. For example, with "TFont.Size" a
// TFont section for Size stays, but one for Color is deleted.
void TKVStretcher::DeleteInstanceClass() {
  for (int i = FSections->Count() - 1; i >= 0; --i) {
    if (i >= FSections->Count()) continue;
    TCompSection* s = FSections->Items(i);
    if (s->IsBounds() || (s->Control() && s->Control()->ComponentState().Contains(TComponentStateItem::csDestroying)))
      continue;
    bool matched = false;
    for (int k = 0; k < FPropList->Count() && !matched; ++k) {
      std::string line = FPropList->Strings(k);
      std::string className, name;
      GetPropName('.', line, true, className);
      GetPropName('.', line, false, name);
      matched = ClassNameMatches(s->Instance(), className) && SameText(s->PropName(), name);
    }
    if (!matched) FSections->Delete(i);
  }
}

bool TKVStretcher::NameEqual(TObject* object, const std::string& name) {
  // A null object also purges the sections whose instance is null.
  if (!object) {
    DeleteInstance(nullptr);
    return false;
  }
  return ClassNameMatches(object, name);
}

void TKVStretcher::CreateWinProcs() {
  if (!FWinProcs) return;
  // Init drops the old hooks and hooks the container, its owned controls and its children.
  FWinProcs->Init(FStretchControl);
  FWinProcs->OnAfterMsg = TKVMsgEvent(this, &TKVStretcher::AfterMsg);
  FWinProcs->OnAdd = TKVWinEvent(this, &TKVStretcher::OnAddControl);
  FWinProcs->OnDelete = TKVWinEvent(this, &TKVStretcher::OnDelControl);
}

void TKVStretcher::FreeWinProcs() {
  if (!FWinProcs) return;
  // The events are unplugged before Init(nullptr) gives the procedures back, so no handler runs
  // during that.
  FWinProcs->OnAfterMsg = nullptr;
  FWinProcs->OnAdd = nullptr;
  FWinProcs->OnDelete = nullptr;
  FWinProcs->Init(nullptr);
}

void TKVStretcher::AfterMsg(TControl* sender, TMessage& message) {
  if (message.Msg != WM_WINDOWPOSCHANGED && message.Msg != WM_PAINT) return;
  if (!FStretchControl || !FStretch) return;
  // The container itself is rescaled only on position changes; its paints are ignored.
  if (sender == FStretchControl) {
    if (message.Msg == WM_WINDOWPOSCHANGED) Resize();
    return;
  }
  if (FResizing) return;  // the stretcher's own changes are not re-learned
  CheckControl(sender);
}

void TKVStretcher::OnAddControl(TControl* sender, TMessage&, bool&) {
  // A new child is watched for destruction and recorded; if the unzoomed size is known, it is
  // scaled into place.
  WatchDestruction(sender);
  CheckControl(sender);
}

void TKVStretcher::OnDelControl(TControl* sender, TMessage&, bool&) { DeleteControlwithChild(sender); }

}  // namespace kv
