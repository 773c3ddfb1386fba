/*
 * Keeps the single screen object: its resolution and size, the forms and data modules in creation
 * order, the active form and MDI child, and the cursor. Activation changes go through
 * SetActiveForm. When the active form is hidden or removed, Successor chooses the next active
 * form, which is only ever another shown MDI child.
 */
#include "toolkit/controls/screen.h"

#include <algorithm>

#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/screenmetrics.h"
#include "toolkit/stream/textreader.h"

namespace kv {

// Created on first use and shared by every caller for the rest of the program.
TScreen& Screen() {
  static TScreen screen;
  return screen;
}

int TScreen::PixelsPerInch() const { return ScreenPixelsPerInch(); }

void TScreen::SetPixelsPerInch(int value) {
  // The check comes first, so a bad value changes neither resolution.
  if (value <= 0) throw EInvalidOperation("The screen's pixels per inch must be positive");
  SetScreenPixelsPerInch(value);
  SetDefaultPixelsPerInch(value);  // what forms read from now on are scaled to
}

void TScreen::SetSize(int width, int height) {
  FWidth = width;
  FHeight = height;
}

TCustomForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) RaiseListIndexError(index);
  return FForms[static_cast<size_t>(index)];
}

TComponent* TScreen::DataModules(int index) const {
  if (index < 0 || index >= DataModuleCount()) RaiseListIndexError(index);
  return FDataModules[static_cast<size_t>(index)];
}

void TScreen::SetActiveForm(TCustomForm* form) {
  if (FActiveForm == form) return;
  TCustomForm* old = FActiveForm;
  // The new form is recorded before Deactivate and Activate run, so their handlers already see it
  // as active.
  FActiveForm = form;
  if (form && form->FormStyle() == TFormStyle::fsMDIChild) FActiveMDIChild = form;
  if (old) old->Deactivate();
  if (form) form->Activate();
  OnActiveFormChange(nullptr);
}

TWinControl* TScreen::ActiveControl() const { return FActiveForm ? FActiveForm->ActiveControl() : nullptr; }

void TScreen::FormHidden(TCustomForm* form) {
  if (FActiveMDIChild == form) FActiveMDIChild = nullptr;
  if (FActiveForm == form) SetActiveForm(Successor(form));
}

TCustomForm* TScreen::Successor(const TCustomForm* form) const {
  // Another shown MDI child takes over, as the frame activates it; else nothing is active.
  if (form->FormStyle() != TFormStyle::fsMDIChild) return nullptr;
  // Searches from the newest form back, skipping the departing one.
  for (auto it = FForms.rbegin(); it != FForms.rend(); ++it)
    if (*it != form && (*it)->FormStyle() == TFormStyle::fsMDIChild && (*it)->Visible()) return *it;
  return nullptr;
}

void TScreen::SetCursor(TCursor value) {
  if (FCursor == value) return;
  FCursor = value;
  PlatformHost().CursorChanged(value);
}

void TScreen::AddForm(TCustomForm* form) { FForms.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
  auto it = std::find(FForms.begin(), FForms.end(), form);
  if (it == FForms.end()) return;
  if (FActiveMDIChild == form) FActiveMDIChild = nullptr;
  const bool wasActive = FActiveForm == form;
  // Computed before the erase, while the list still matches the state being replaced.
  TCustomForm* next = wasActive ? Successor(form) : nullptr;
  // Gone from the list before anyone is told, so that handlers of the change
  // count the forms that remain.
  FForms.erase(it);
  if (!wasActive) return;
  // Clearing this first makes SetActiveForm skip Deactivate on the departing form.
  FActiveForm = nullptr;  // a form going away is not told it is deactivated
  SetActiveForm(next);
  // With no successor, SetActiveForm(nullptr) returns at once because nothing changed, so the
  // change is reported here.
  if (!FActiveForm) OnActiveFormChange(nullptr);
}

void TScreen::AddDataModule(TComponent* dataModule) { FDataModules.push_back(dataModule); }

void TScreen::RemoveDataModule(TComponent* dataModule) {
  // Removes every occurrence, and does nothing if the module is absent.
  FDataModules.erase(std::remove(FDataModules.begin(), FDataModules.end(), dataModule), FDataModules.end());
}

}  // namespace kv
