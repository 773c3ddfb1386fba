#pragma once
// Menus: a tree of TMenuItem under a TMenu's root item. Items are components
// owned by the form and streamed as children of their menu or parent item. A
// caption marks its accelerator with "&" ("&&" is a plain "&"); the caption
// "-" is a separator line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls/geometry.h"
#include "toolkit/core/component.h"
#include "toolkit/core/event.h"

namespace kv {

class TMenu;

// A shortcut: a virtual-key code with scShift, scCtrl and scAlt bits; 0 for none.
using TShortCut = uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

class TMenuItem : public TComponent {
  KV_CLASS(TMenuItem, TComponent)
public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value) { FCaption = value; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool value) { FChecked = value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { FEnabled = value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool value) { FVisible = value; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value) { FHint = value; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut value) { FShortCut = value; }
  bool IsLine() const { return FCaption == "-"; }

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int index) const;
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  void Delete(int index);
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return FParent; }
  int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
  // The menu whose tree holds this item, if any.
  TMenu* GetParentMenu() const;

  // Runs OnClick for an enabled item.
  virtual void Click();
  TNotifyEvent OnClick;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
  friend class TMenu;
  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  std::string FHint;
  TShortCut FShortCut = scNone;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on a menu's root item
};

class TMenu : public TComponent {
  KV_CLASS(TMenu, TComponent)
public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;

  TMenuItem* Items() const { return FItems; }
  // The item whose caption names the accelerator key, searched among the
  // visible, enabled top-level items.
  TMenuItem* FindAccelerator(char key) const;

  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  TComponent* GetChildParent() override { return this; }

private:
  TMenuItem* FItems;  // the root item, owned by the menu
};

class TPopupMenu : public TMenu {
  KV_CLASS(TPopupMenu, TMenu)
public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool value) { FAutoPopup = value; }
  // The control whose right click opened the menu.
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* component);
  TPoint PopupPoint() const { return FPopupPoint; }

  // Raises OnPopup, then asks the host to show the menu at a screen point.
  virtual void Popup(TPoint screenPoint);
  TNotifyEvent OnPopup;

  void Notification(TComponent* component, TOperation operation) override;

private:
  bool FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
};

// The menu bar of a form.
class TMainMenu : public TMenu {
  KV_CLASS(TMainMenu, TMenu)
public:
  using TMenu::TMenu;
};

// The caption without its accelerator marks ("&Delete" -> "Delete", "a&&b" -> "a&b").
std::string StripHotkey(const std::string& caption);
// The accelerator character of a caption (upper case), or 0.
char GetHotkey(const std::string& caption);

}  // namespace kv
