#include "controls/kvwinprocs.h"

#include <algorithm>
#include <vector>

#include "toolkit/controls/control.h"
#include "toolkit/controls/messages.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/stringlist.h"

namespace kv {

KV_IMPLEMENT_CLASS(TWinProcSection)
void TWinProcSection::RegisterMembers(TClassBuilder<TWinProcSection>&) {}

KV_IMPLEMENT_CLASS(TWinProcSections)
void TWinProcSections::RegisterMembers(TClassBuilder<TWinProcSections>&) {}

KV_IMPLEMENT_CLASS(TKVWinProcs)
void TKVWinProcs::RegisterMembers(TClassBuilder<TKVWinProcs>& c) {
  c.Prop("OnBeforeMsg", &TKVWinProcs::OnBeforeMsg, &TKVWinProcs::OnBeforeMsg);
  c.Prop("OnAfterMsg", &TKVWinProcs::OnAfterMsg, &TKVWinProcs::OnAfterMsg);
  c.Prop("OnAdd", &TKVWinProcs::OnAdd, &TKVWinProcs::OnAdd);
  c.Prop("OnDelete", &TKVWinProcs::OnDelete, &TKVWinProcs::OnDelete);
  c.Prop("NoUseControl", &TKVWinProcs::NoUseControl, &TKVWinProcs::SetNoUseControl);
}

// What the procedure installed on a control calls: the section while it
// exists, afterwards the procedure the section had saved.
struct TWinProcSection::THookLink {
  TWinProcSection* Section = nullptr;
  TWndMethod Saved;
  TWndMethod Installed;  // kept by the section only: see ReleaseControl
};

namespace {
// Every section that holds a control, so that a section removed from the
// middle of a chain of hooks can hand its saved procedure to the hook above it.
std::vector<TWinProcSection*>& HookingSections() {
  static std::vector<TWinProcSection*> sections;
  return sections;
}
}  // namespace

// Section ---------------------------------------------------------------------

TWinProcSection::TWinProcSection(TCollection* collection) : TCollectionItem(collection) {}

TWinProcSection::~TWinProcSection() { SetControl(nullptr); }

TKVWinProcs* TWinProcSection::WinProcs() const {
  auto* sections = dynamic_cast<TWinProcSections*>(Collection());
  return sections ? sections->WinProcs() : nullptr;
}

void TWinProcSection::SetControl(TControl* control) {
  if (control == FControl) return;
  if (FControl) {
    TControl* old = FControl;
    if (old->WindowProc == FLink->Installed) old->WindowProc = FLink->Saved;
    ReleaseControl();
    if (TKVWinProcs* w = WinProcs()) w->RemoveFreeNotification(old);
  }
  FControl = control;
  if (!control) return;
  FLink = std::make_shared<THookLink>();
  FLink->Section = this;
  FLink->Saved = control->WindowProc;
  std::shared_ptr<THookLink> link = FLink;
  FLink->Installed = TWndMethod([link](TMessage& message) {
    std::shared_ptr<THookLink> keep = link;  // the closure may go while it runs
    if (keep->Section) {
      keep->Section->WndProc(message);
    } else {
      TWndMethod saved = keep->Saved;
      saved(message);
    }
  });
  control->WindowProc = FLink->Installed;
  HookingSections().push_back(this);
  // The section must learn of the control's destruction before it happens.
  if (TKVWinProcs* w = WinProcs()) w->FreeNotification(control);
}

// Unlinks this section from the control's chain of procedures without
// touching the control: a section of the same control that saved this
// section's procedure gets this section's saved one instead; a foreign hook
// above keeps calling the installed procedure, which now only forwards.
void TWinProcSection::ReleaseControl() {
  auto& all = HookingSections();
  std::erase(all, this);
  for (TWinProcSection* other : all)
    if (other->FControl == FControl && other->FLink->Saved == FLink->Installed) other->FLink->Saved = FLink->Saved;
  FLink->Section = nullptr;
  // The installed closure holds the link; dropping our reference to it (and
  // its to us) leaves whoever still calls it a plain forwarder.
  FLink->Installed = nullptr;
  FLink.reset();
  FControl = nullptr;
}

void TWinProcSection::DropControl() {
  if (FControl) ReleaseControl();
}

void TWinProcSection::WndProc(TMessage& message) {
  std::shared_ptr<THookLink> link = FLink;
  TControl* control = FControl;
  if (!link) return;
  auto* child = reinterpret_cast<TControl*>(message.WParam);
  bool controlChange = message.Msg == CM_CONTROLCHANGE && child;
  // Insertion: before the container's own handling.
  if (controlChange && message.LParam == 1) {
    if (TKVWinProcs* w = WinProcs()) {
      bool action = true;
      w->OnAdd(child, message, action);
      if (action && link->Section == this) w->Sections()->Add(child);
    }
  }
  if (link->Section != this) {  // freed by a handler
    TWndMethod saved = link->Saved;
    saved(message);
    return;
  }
  if (TKVWinProcs* w = WinProcs()) w->OnBeforeMsg(control, message);
  TWndMethod saved = link->Saved;
  saved(message);
  if (link->Section != this) return;  // the control or this section went meanwhile
  if (TKVWinProcs* w = WinProcs()) w->OnAfterMsg(control, message);
  // Removal: after the container's own handling, while the child is still there.
  if (controlChange && message.LParam == 0 && link->Section == this) {
    TKVWinProcs* w = WinProcs();
    if (!w) return;
    int index = w->Sections()->IndexofControl(child);
    if (index < 0) return;
    bool action = true;
    w->OnDelete(child, message, action);
    if (!action) return;
    index = w->Sections()->IndexofControl(child);  // the handler may have changed the list
    if (index >= 0) w->Sections()->Delete(index);
  }
}

// Sections ----------------------------------------------------------------------

TWinProcSections::TWinProcSections() : TCollection(TWinProcSection::StaticClass()) {}

TWinProcSection* TWinProcSections::Add(TControl* control) {
  if (!FWinProcs || !FWinProcs->UseControl(control) || IndexofControl(control) >= 0) return nullptr;
  auto* section = static_cast<TWinProcSection*>(TCollection::Add());
  section->SetControl(control);
  // Copies: an event handler reached through a hook may change either list.
  std::vector<TComponent*> owned = control->ComponentList();
  for (TComponent* component : owned)
    if (auto* c = dynamic_cast<TControl*>(component)) Add(c);
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    std::vector<TControl*> children;
    for (int i = 0; i < win->ControlCount(); ++i) children.push_back(win->Controls(i));
    for (TControl* c : children) Add(c);
  }
  return section;
}

int TWinProcSections::IndexofControl(const TControl* control) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Control() == control) return i;
  return -1;
}

TWinProcSection* TWinProcSections::Items(int index) const {
  return static_cast<TWinProcSection*>(TCollection::Items(index));
}

TControl* TWinProcSections::Controls(int index) const { return Items(index)->Control(); }

// Component -----------------------------------------------------------------------

TKVWinProcs::TKVWinProcs(TComponent* owner)
    : TComponent(owner), FSections(std::make_unique<TWinProcSections>()), FNoUseControl(std::make_unique<TStringList>()) {
  FSections->SetWinProcs(this);
  FNoUseControl->Add("TStretchHandles");
  if (auto* control = dynamic_cast<TControl*>(owner)) FSections->Add(control);
}

TKVWinProcs::~TKVWinProcs() {
  // No event may run while the watched controls get their procedures back.
  OnBeforeMsg = nullptr;
  OnAfterMsg = nullptr;
  OnAdd = nullptr;
  OnDelete = nullptr;
  ClearSections();
}

TStrings* TKVWinProcs::NoUseControl() const { return FNoUseControl.get(); }

void TKVWinProcs::SetNoUseControl(TStrings* list) { FNoUseControl->Assign(list); }

bool TKVWinProcs::UseControl(TControl* control) const {
  if (!control) return false;
  std::string name;
  std::string className;
  try {
    name = control->Name();
  } catch (...) {
    name.clear();
  }
  try {
    className = control->ClassName();
  } catch (...) {
    className.clear();
  }
  return FNoUseControl->IndexOf(name) < 0 && FNoUseControl->IndexOf(className) < 0;
}

void TKVWinProcs::Init(TControl* control) {
  ClearSections();
  if (control) FSections->Add(control);
}

void TKVWinProcs::ClearSections() { FSections->Clear(); }

void TKVWinProcs::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Only a control being destroyed is dropped; one that merely changes owner stays watched.
  if (operation != TOperation::opRemove || !component ||
      !component->ComponentState().Contains(TComponentStateItem::csDestroying))
    return;
  for (int i = FSections->Count() - 1; i >= 0; --i) {
    TWinProcSection* section = FSections->Items(i);
    if (section->Control() == component) {
      section->DropControl();
      FSections->Delete(i);
    }
  }
}

}  // namespace kv
