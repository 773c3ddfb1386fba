/*
 * Registers the streamed properties of status panels and implements their setters. Each setter
 * ignores an unchanged value, stores the new one and calls Change, which passes the item on
 * through Changed(false). The collection's Update override then invalidates the owning status bar,
 * when one was given.
 */
#include "toolkit/controls/statuspanels.h"

#include "toolkit/controls/statusbar.h"
#include "toolkit/core/classbuilder.h"

namespace kv {

KV_ENUM_IMPL(TStatusPanelBevel, "pbNone", "pbLowered", "pbRaised")

KV_IMPLEMENT_CLASS(TStatusPanel)
void TStatusPanel::RegisterMembers(TClassBuilder<TStatusPanel>& c) {
  c.Prop("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(TAlignment::taLeftJustify);
  c.Prop("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(TStatusPanelBevel::pbLowered);
  c.Prop("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
  c.Prop("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).NoDefault();
}

KV_IMPLEMENT_CLASS(TStatusPanels)
void TStatusPanels::RegisterMembers(TClassBuilder<TStatusPanels>&) {}

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}

// Copies all four fields from another panel and reports a single change; any other kind of source
// falls back to the base class Assign.
void TStatusPanel::Assign(const TPersistent* source) {
  auto* panel = dynamic_cast<const TStatusPanel*>(source);
  if (!panel) {
    TCollectionItem::Assign(source);
    return;
  }
  FAlignment = panel->FAlignment;
  FBevel = panel->FBevel;
  FText = panel->FText;
  FWidth = panel->FWidth;
  Change();
}

void TStatusPanel::Change() { Changed(false); }

void TStatusPanel::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Change();
}

void TStatusPanel::SetBevel(TStatusPanelBevel value) {
  if (FBevel == value) return;
  FBevel = value;
  Change();
}

void TStatusPanel::SetText(const std::string& value) {
  if (FText == value) return;
  FText = value;
  Change();
}

void TStatusPanel::SetWidth(int value) {
  // Negative widths are dropped, so Width never goes below zero; an equal value causes no change
  // or repaint.
  if (value < 0 || FWidth == value) return;
  FWidth = value;
  Change();
}

// statusBar may be nullptr, as the header's default allows; Update then has no bar to repaint.
TStatusPanels::TStatusPanels(TStatusBar* statusBar)
    : TCollection(TStatusPanel::StaticClass(), statusBar, "Panels"), FStatusBar(statusBar) {}

void TStatusPanels::Update(TCollectionItem*) {
  if (FStatusBar) FStatusBar->Invalidate();
}

}  // namespace kv
