#pragma once
// Building a form in code: a control owned by the form, named, placed and
// parented in one step.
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

}  // namespace kv
