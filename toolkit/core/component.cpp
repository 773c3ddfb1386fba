/*
 * Maintains the ownership tree of components: each owner keeps its owned components in insertion
 * order, plus a case-insensitive name index, a queue of held-back insertion notices, a list of
 * owned components that want notifications, and two-way free-notification links. The link record
 * is allocated only when first needed. A component built with an owner is inserted at once, but
 * its opInsert notice waits for AfterConstruction. Leaving goes through SendRemovalNotices, from
 * Free or the destructor, which runs once, tells linked components, and detaches from the owner
 * before owned components are freed, newest first.
 */
#include "toolkit/core/component.h"

#include <algorithm>
#include <unordered_map>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/filer.h"
#include "toolkit/core/textutils.h"

namespace kv {

KV_IMPLEMENT_CLASS(TComponent)
void TComponent::RegisterMembers(TClassBuilder<TComponent>& c) {
  c.Prop("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
  c.Prop("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

struct TComponent::TLinks {
  std::vector<TComponent*> Listeners;     // owned components that override Notification
  std::vector<TComponent*> Pending;       // owned, insertion notice not yet sent
  std::vector<TComponent*> FreeNotifies;  // components to tell when either side goes
  // Owned components by upper-case name, so that naming and finding stay fast in
  // owners of many components. Names shared by several components (a
  // descendant's ValidateRename may allow it) keep the first one here;
  // SharedNames tells a removal to look again.
  std::unordered_map<std::string, TComponent*> NameIndex;
  bool SharedNames = false;
};

TComponent::TLinks& TComponent::Links() {
  // Components that never own, name or link anything carry no link record.
  if (!FLinks) FLinks = std::make_unique<TLinks>();
  return *FLinks;
}

namespace {
// Removes one occurrence, searching from the end: removing the newest is O(1).
bool EraseFromBack(std::vector<TComponent*>& list, TComponent* item) {
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i] == item) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}
}  // namespace

TComponent::TComponent(TComponent* owner) {
  if (owner) {
    owner->ValidateInsert(this);
    owner->Insert(this);
    // The notice waits for the end of construction, when the class is whole.
    FInsertPending = true;
    // Remove takes the component back out of this queue if it leaves before AfterConstruction
    // runs.
    owner->Links().Pending.push_back(this);
  }
}

TComponent::~TComponent() {
  // Reached without Free (a plain delete or a stack object): the removal notices
  // go out now, with only this base part left.
  SendRemovalNotices();
  DestroyComponents();
}

void TComponent::AfterConstruction() {
  if (FInsertPending && FOwner) FOwner->CompleteInsert(this);
}

void TComponent::Free() {
  SendRemovalNotices();
  delete this;
}

void TComponent::SendRemovalNotices() {
  if (FRemovalNoticesSent) return;
  FRemovalNoticesSent = true;
  Destroying();
  // Each linked component is popped before being told, so a removal started during the notice
  // cannot reach it again; RemoveNotification drops its link back to this one.
  while (FLinks && !FLinks->FreeNotifies.empty()) {
    TComponent* other = FLinks->FreeNotifies.back();
    FLinks->FreeNotifies.pop_back();
    other->RemoveNotification(this);
    other->Notification(this, TOperation::opRemove);
  }
  // Through RemoveComponent, so the owner and its listeners see opRemove while this component is
  // still owned.
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) RaiseListIndexError(index);
  return FComponents[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& list = FOwner->FComponents;
  for (size_t i = list.size(); i-- > 0;)
    if (list[i] == this) return static_cast<int>(i);
  return -1;
}

void TComponent::SetComponentIndex(int index) {
  if (!FOwner) return;
  auto& list = FOwner->FComponents;
  int current = ComponentIndex();
  if (current < 0) return;
  // Out-of-range targets clamp: on a list of 3, index 7 becomes 2 and -1 becomes 0.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == current) return;
  list.erase(list.begin() + current);
  list.insert(list.begin() + index, this);
}

void TComponent::SetName(const std::string& newName) {
  if (FName == newName) return;
  if (!newName.empty() && !IsValidIdent(newName))
    throw EComponentError(Format("'%s' ist kein gültiger Komponentenname", {newName}));
  if (FOwner)
    FOwner->ValidateRename(this, FName, newName);
  else
    ValidateRename(nullptr, FName, newName);
  // The index is keyed by the current name, so the entry must go before FName changes and return
  // after it.
  if (FOwner) FOwner->UnindexName(this);
  FName = newName;
  if (FOwner) FOwner->IndexName(this);
}

void TComponent::ValidateRename(TComponent* component, const std::string& curName, const std::string& newName) {
  // A case-only rename such as button1 to Button1 skips the search, since the index would find the
  // component itself.
  if (component && !SameText(curName, newName) && component->FOwner == this && !newName.empty()) {
    TComponent* found = FindComponent(newName);
    if (found && found != component)
      throw EComponentError(Format("A component named %s already exists", {newName}));
  }
}

void TComponent::SetSubComponent(bool isSubComponent) {
  if (isSubComponent)
    FComponentStyle.Include(TComponentStyleItem::csSubComponent);
  else
    FComponentStyle.Exclude(TComponentStyleItem::csSubComponent);
}

void TComponent::Insert(TComponent* component) {
  FComponents.push_back(component);
  component->FOwner = this;
  IndexName(component);
}

void TComponent::IndexName(TComponent* component) {
  if (component->FName.empty()) return;
  // emplace leaves an existing entry alone, so the first holder of a name stays indexed.
  auto [it, added] = Links().NameIndex.emplace(UpperCase(component->FName), component);
  // SharedNames is never cleared, so later removals keep searching for a second holder.
  if (!added && it->second != component) FLinks->SharedNames = true;
}

void TComponent::UnindexName(TComponent* component) {
  if (component->FName.empty() || !FLinks) return;
  auto& index = FLinks->NameIndex;
  auto it = index.find(UpperCase(component->FName));
  // A component that only shares a name it is not indexed under leaves the index as it is.
  if (it == index.end() || it->second != component) return;
  index.erase(it);
  if (FLinks->SharedNames)
    for (TComponent* other : FComponents)
      if (other != component && SameText(other->FName, component->FName)) {
        // The first other holder in component order takes over the name, so FindComponent still
        // finds it.
        index.emplace(UpperCase(other->FName), other);
        break;
      }
}

void TComponent::Remove(TComponent* component) {
  // Remove sends no notices; callers that want them go through RemoveComponent.
  UnindexName(component);
  component->FOwner = nullptr;
  if (FLinks) {
    if (component->FInsertPending) EraseFromBack(FLinks->Pending, component);
    EraseFromBack(FLinks->Listeners, component);
  }
  component->FInsertPending = false;
  EraseFromBack(FComponents, component);
}

void TComponent::CompleteInsert(TComponent* component) {
  component->FInsertPending = false;
  EraseFromBack(Links().Pending, component);
  // Only classes that declare their own Notification join Listeners, so owners do not loop over
  // components that ignore notices.
  if (component->ClassType()->WantsNotification) FLinks->Listeners.push_back(component);
  if (FComponentState.Contains(TComponentStateItem::csDesigning)) component->SetDesigning(true);
  Notification(component, TOperation::opInsert);
}

void TComponent::FlushPendingInserts() {
  while (FLinks && !FLinks->Pending.empty()) CompleteInsert(FLinks->Pending.front());
}

void TComponent::InsertComponent(TComponent* component) {
  FlushPendingInserts();
  // A component taken from another owner sends its removal notices there before the insertion
  // here.
  if (component->FOwner) component->FOwner->RemoveComponent(component);
  ValidateInsert(component);
  ValidateRename(component, "", component->FName);
  Insert(component);
  CompleteInsert(component);
}

void TComponent::RemoveComponent(TComponent* component) {
  FlushPendingInserts();
  ValidateRemove(component);
  Notification(component, TOperation::opRemove);
  Remove(component);
}

void TComponent::DestroyComponents() {
  // The last inserted goes first; it leaves the list without notices, as the
  // owner is going away, then sends its own free notifications.
  while (!FComponents.empty()) {
    TComponent* component = FComponents.back();
    // Remove then clears FOwner, so Free's SendRemovalNotices does not call back into this owner's
    // RemoveComponent.
    component->Destroying();  // it is about to lose the owner it read the mark from
    Remove(component);
    component->Free();
  }
}

void TComponent::Destroying() { FComponentState.Include(TComponentStateItem::csDestroying); }

TComponentState TComponent::ComponentState() const {
  TComponentState state = FComponentState;
  // A component counts as destroying when any owner above it does, not only its direct owner.
  for (const TComponent* owner = FOwner; owner; owner = owner->FOwner) {
    if (owner->FComponentState.Contains(TComponentStateItem::csDestroying)) {
      state.Include(TComponentStateItem::csDestroying);
      break;
    }
  }
  return state;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty() || !FLinks) return nullptr;
  auto it = FLinks->NameIndex.find(UpperCase(name));
  return it == FLinks->NameIndex.end() ? nullptr : it->second;
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  auto& mine = Links().FreeNotifies;
  // The check on this side's list alone keeps the pair from being added twice, as both lists
  // always change together.
  if (std::find(mine.begin(), mine.end(), component) == mine.end()) {
    mine.push_back(component);
    component->Links().FreeNotifies.push_back(this);
  }
  FComponentState.Include(TComponentStateItem::csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  RemoveNotification(component);
  component->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* component) {
  if (FLinks) EraseFromBack(FLinks->FreeNotifies, component);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Dropping both sides of the link first keeps this component from holding, or later telling, a
  // component on its way out.
  if (operation == TOperation::opRemove && component) RemoveFreeNotification(component);
  // Listeners may leave the list while being told: walk by index from the end.
  for (size_t i = FLinks ? FLinks->Listeners.size() : 0; i-- > 0;) {
    // A listener may have removed others while being told, so the bound is checked again before
    // each use.
    if (!FLinks || i >= FLinks->Listeners.size()) continue;
    TComponent* listener = FLinks->Listeners[i];
    listener->Notification(component, operation);
  }
}

void TComponent::Loaded() { FComponentState.Exclude(TComponentStateItem::csLoading); }

void TComponent::SetDesigning(bool value, bool setChildren) {
  if (value)
    FComponentState.Include(TComponentStateItem::csDesigning);
  else
    FComponentState.Exclude(TComponentStateItem::csDesigning);
  if (setChildren)
    for (TComponent* component : FComponents) component->SetDesigning(value, true);
}

void TComponent::ReadState(TReader* reader) { reader->ReadData(this); }

void TComponent::WriteState(TWriter* writer) { writer->WriteData(this); }

void TComponent::DefineProperties(TFiler* filer) {
  // Components without a visual position of their own (datasets, menus) keep the
  // place where the designer shows them as "Left" and "Top".
  filer->DefineProperty(
      "Left", [this](TReader* r) { FDesignInfo = (FDesignInfo & ~0xFFFF) | (r->ReadInteger() & 0xFFFF); },
      [this](TWriter* w) { w->WriteInteger(static_cast<int16_t>(FDesignInfo & 0xFFFF)); },
      (FDesignInfo & 0xFFFF) != 0);
  filer->DefineProperty(
      "Top",
      [this](TReader* r) {
        // The incoming value is shifted into the high half, and the current low half (Left) is
        // kept.
        FDesignInfo = static_cast<int32_t>((static_cast<uint32_t>(r->ReadInteger()) << 16) | (FDesignInfo & 0xFFFF));
      },
      [this](TWriter* w) { w->WriteInteger(static_cast<int16_t>(static_cast<uint32_t>(FDesignInfo) >> 16)); },
      (static_cast<uint32_t>(FDesignInfo) >> 16) != 0);
}

}  // namespace kv
