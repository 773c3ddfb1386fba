#pragma once
// TDesignTexts: the texts a report gives controls while it shows its pages
// (evaluated values, the page text) are no part of its design. Each such
// control keeps the text it had before the report first changed it, so that
// the report is written with the texts it was designed with.
#include <string>
#include <vector>

namespace kv {

class TComponent;
class TControl;

class TDesignTexts {
public:
  // Gives a control a shown text. The text it has now is its design text,
  // unless it still shows the text given last: then the design text stays.
  // Returns true when the control is new to the list.
  bool Show(TControl* control, const std::string& text);
  void Forget(const TComponent* component);
  // Puts the design texts back (for writing) and the shown texts again.
  void PutBackDesign() const;
  void PutBackShown() const;

private:
  struct TEntry {
    TControl* Control;
    std::string Design;
    std::string Shown;
  };
  std::vector<TEntry> FEntries;
};

}  // namespace kv
