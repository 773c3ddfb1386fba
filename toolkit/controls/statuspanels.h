#pragma once
// TStatusPanel and TStatusPanels: the panels of a status bar, each with a
// text, a width and a bevel, streamed as a collection.
#include <cstdint>
#include <string>

#include "toolkit/controls/controltypes.h"
#include "toolkit/core/collection.h"

namespace kv {

class TStatusBar;

enum class TStatusPanelBevel : uint8_t { pbNone, pbLowered, pbRaised };
KV_ENUM_DECL(TStatusPanelBevel)

class TStatusPanel : public TCollectionItem {
  KV_CLASS(TStatusPanel, TCollectionItem)
public:
  explicit TStatusPanel(TCollection* collection);

  void Assign(const TPersistent* source) override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel value);
  const std::string& Text() const { return FText; }
  void SetText(const std::string& value);
  // Negative widths are ignored.
  int Width() const { return FWidth; }
  void SetWidth(int value);
  std::string GetDisplayName() const override { return FText.empty() ? ClassName() : FText; }

private:
  void Change();

  TAlignment FAlignment = TAlignment::taLeftJustify;
  TStatusPanelBevel FBevel = TStatusPanelBevel::pbLowered;
  std::string FText;
  int FWidth = 50;
};

class TStatusPanels : public TCollection {
  KV_CLASS(TStatusPanels, TCollection)
public:
  explicit TStatusPanels(TStatusBar* statusBar = nullptr);

  TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
  // A bad index raises EListError.
  TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }

protected:
  void Update(TCollectionItem* item) override;

private:
  TStatusBar* FStatusBar;
};

}  // namespace kv
