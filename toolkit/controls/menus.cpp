/*
 * Builds the menu item tree and the menus that sit on top of it. Each TMenuItem keeps a vector of
 * child pointers and a pointer back to its parent, and Insert and Remove always update both sides
 * together. Destroying an item first detaches it from its parent and then frees each of its
 * sub-items. A TMenu creates a root item with a null owner, marks it through FMenu, and frees it
 * when the menu goes, which takes the whole tree with it. TPopupMenu registers for free
 * notification on its popup component, so the pointer is cleared when that component is destroyed.
 * The free functions at the end read "&" accelerator marks out of captions.
 */
#include "toolkit/controls/menus.h"

#include <algorithm>
#include <cctype>

#include "toolkit/controls/host.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/textutils.h"

namespace kv {

KV_IMPLEMENT_CLASS(TMenuItem)
void TMenuItem::RegisterMembers(TClassBuilder<TMenuItem>& c) {
  c.Prop("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  c.Prop("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  c.Prop("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
  c.Prop("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  c.Prop("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0);
  c.Prop("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
  c.Prop("OnClick", &TMenuItem::OnClick, &TMenuItem::OnClick);
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// The item leaves its parent's list first, so the parent is not left holding a freed pointer.
// Children are then taken from the back. Each one is removed before it is freed, so its FParent is
// already null and its own destructor does not call back into this vector while the vector is
// being emptied.
TMenuItem::~TMenuItem() {
  if (FParent) FParent->Remove(this);
  // Sub-items go with their item, whoever owns them.
  while (!FItems.empty()) {
    TMenuItem* item = FItems.back();
    Remove(item);
    item->Free();
  }
}

// An index outside 0..Count()-1 raises the list index error. For example, Items(3) on an item with
// three children raises it.
TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// A null item is ignored. The loop climbs from this item to the root and rejects the item if it
// appears on that path, which would create a cycle: adding File under its own sub-item Open finds
// File on the way up. An item that already has a parent must be removed first. An index equal to
// Count() appends, which is how Add works.
void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  for (const TMenuItem* p = this; p; p = p->FParent)
    if (p == item) throw EInvalidOperation(Format("Menu item '%s' cannot hold itself", {item->Name()}));
  if (item->FParent) throw EInvalidOperation(Format("Menu item '%s' is already in a menu", {item->Name()}));
  if (index < 0 || index > Count()) RaiseListIndexError(index);
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
}

// An item that is not held here is ignored. The item is only detached, not freed, and its cleared
// FParent lets it be inserted elsewhere.
void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  item->FParent = nullptr;
}

void TMenuItem::Delete(int index) { Remove(Items(index)); }

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// Only a menu's root item has FMenu set, so an item in a tree with no menu above it yields null.
TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->FParent) root = root->FParent;
  return root->FMenu;
}

// Only FEnabled is checked here; a hidden item still runs OnClick.
void TMenuItem::Click() {
  if (FEnabled) OnClick(this);
}

// An item directly under a menu's root reports the menu itself as its parent component, which
// keeps the root item out of sight. A deeper item reports its parent item, and a detached item
// reports null.
TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

// The item is detached before the new parent is examined. A null parent therefore leaves it free,
// and an unsupported parent type throws after the item has already left its old parent.
void TMenuItem::SetParentComponent(TComponent* parent) {
  if (FParent) FParent->Remove(this);
  if (auto* menu = dynamic_cast<TMenu*>(parent))
    menu->Items()->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(parent))
    item->Add(this);
  else if (parent)
    throw EInvalidOperation(Format("%s cannot hold menu item '%s'", {parent->ClassName(), Name()}));
}

// The loop runs over a copy, so proc can add or remove items without invalidating the iteration.
// Only items owned by root are passed to proc.
void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (TMenuItem* item : std::vector<TMenuItem*>(FItems))
    if (item->Owner() == root) proc(item);
}

// ---------------------------------------------------------------------------

KV_IMPLEMENT_CLASS(TMenu)
void TMenu::RegisterMembers(TClassBuilder<TMenu>&) {}

// The root item has no owner, so only this menu frees it. Setting FMenu on it lets GetParentMenu
// and GetParentComponent recognise it as a menu's root.
TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(TMenuItem::Create(nullptr)) { FItems->FMenu = this; }

TMenu::~TMenu() { FItems->Free(); }

void TMenu::GetChildren(const TGetChildProc& proc, TComponent* root) { FItems->GetChildren(proc, root); }

TMenuItem* TMenu::FindAccelerator(char key) const {
  // The key is upper-cased, just as GetHotkey's result is, so 'f' matches "&File". Only the
  // top-level items are searched, and the first match wins.
  char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  for (int i = 0; i < FItems->Count(); ++i) {
    TMenuItem* item = FItems->Items(i);
    if (item->Visible() && item->Enabled() && GetHotkey(item->Caption()) == wanted) return item;
  }
  return nullptr;
}

KV_IMPLEMENT_CLASS(TMainMenu)
void TMainMenu::RegisterMembers(TClassBuilder<TMainMenu>&) {}

KV_IMPLEMENT_CLASS(TPopupMenu)
void TPopupMenu::RegisterMembers(TClassBuilder<TPopupMenu>& c) {
  c.Prop("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  c.Prop("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::OnPopup);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

// Passing null unregisters from the current popup component, so that component never notifies a
// menu that has been destroyed.
TPopupMenu::~TPopupMenu() { SetPopupComponent(nullptr); }

void TPopupMenu::SetPopupComponent(TComponent* component) {
  // Setting the same component again returns early, so its free notification is not registered
  // twice.
  if (FPopupComponent == component) return;
  if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
  FPopupComponent = component;
  if (component) component->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TMenu::Notification(component, operation);
  // The pointer is cleared once the tracked component is removed, so PopupComponent does not
  // return a destroyed component.
  if (operation == TOperation::opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Popup(TPoint screenPoint) {
  // The point is stored before OnPopup runs, so the handler can read PopupPoint. Changes the
  // handler makes to the items happen before the host shows the menu.
  FPopupPoint = screenPoint;
  OnPopup(this);
  PlatformHost().Popup(this, screenPoint);
}

// ---------------------------------------------------------------------------

std::string StripHotkey(const std::string& caption) {
  std::string result;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Traces: "a&&b" becomes "a&b", because the first "&" of the pair adds one "&" and the skip
    // passes over the second. "&Delete" becomes "Delete". A lone trailing "&" is dropped.
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') result += '&';
      ++i;
      if (i < caption.size() && caption[i] != '&') result += caption[i];
      continue;
    }
    result += caption[i];
  }
  return result;
}

char GetHotkey(const std::string& caption) {
  // The loop stops one character early, so a trailing "&" yields no key. Each "&&" pair is skipped
  // as a unit. For "Save && E&xit" the pair at 5–6 is skipped and the "&" at 9 gives 'X'.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

}  // namespace kv
