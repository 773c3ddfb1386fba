/*
 * Keeps one entry per control with its design text and its last shown text, swapping them in place
 * for writing and back.
 */
#include "report/designtexts.h"

#include <algorithm>

#include "toolkit/controls/control.h"

namespace kv {

bool TDesignTexts::Show(TControl* control, const std::string& text) {
  auto it = std::find_if(FEntries.begin(), FEntries.end(), [control](const TEntry& e) { return e.Control == control; });
  const bool added = it == FEntries.end();
  // A new control's current text becomes its design text.
  if (added) it = FEntries.insert(FEntries.end(), {control, control->Text(), {}});
  // A text changed since it was shown last is the user's: the new design.
  else if (control->Text() != it->Shown) it->Design = control->Text();
  control->SetTextBuf(text);
  // Read back after setting, so later comparisons match whatever the control actually holds.
  it->Shown = control->Text();
  return added;
}

void TDesignTexts::Forget(const TComponent* component) {
  std::erase_if(FEntries, [component](const TEntry& e) { return e.Control == component; });
}

void TDesignTexts::PutBackDesign() const {
  for (const TEntry& e : FEntries)
    if (e.Control->Text() == e.Shown) e.Control->SetTextBuf(e.Design);
}

void TDesignTexts::PutBackShown() const {
  for (const TEntry& e : FEntries)
    if (e.Control->Text() == e.Design) e.Control->SetTextBuf(e.Shown);
}

}  // namespace kv
