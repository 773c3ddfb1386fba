#pragma once
// Building the designer's dialogs in code: a control of the form, named,
// placed and parented in one step.
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/controls/form.h"
#include "toolkit/controls/geometry.h"

namespace kv {

template <typename T>
T* AddControl(TForm* form, const char* name, TWinControl* parent, TRect bounds) {
  T* control = T::Create(form);
  control->SetName(name);
  control->SetBoundsRect(bounds);
  control->SetParent(parent);
  return control;
}

// Frees a component the way its owner would: for forms made and freed in one call.
struct TFreeComponent {
  void operator()(TComponent* component) const { component->Free(); }
};
template <typename T>
using TOwnedForm = std::unique_ptr<T, TFreeComponent>;

// Without the blanks and control characters (codes up to 32) around it.
std::string Trim(std::string_view s);

// The dialogs' common look: a fixed border, centred, "MS Sans Serif" at the given height.
void SetDialogLook(TForm* form, const char* caption, int clientWidth, int clientHeight, int fontHeight = -13);

}  // namespace kv
