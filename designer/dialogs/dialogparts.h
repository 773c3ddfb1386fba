#pragma once
// What the designer's dialogs share when they are built in code.
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/controls/addcontrol.h"
#include "toolkit/controls/form.h"

namespace kv {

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
