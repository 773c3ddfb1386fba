#pragma once
// TStatusBar: a bar at the bottom of a form showing panels of text, or one
// simple text across the whole bar while SimplePanel is set.
#include <memory>
#include <string>

#include "toolkit/controls/customcontrol.h"
#include "toolkit/controls/statuspanels.h"

namespace kv {

class TStatusBar : public TCustomControl {
  KV_CLASS(TStatusBar, TCustomControl)
public:
  explicit TStatusBar(TComponent* owner);
  ~TStatusBar() override;

  TStatusPanels* Panels() const { return FPanels.get(); }
  void SetPanels(TStatusPanels* value);
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool value);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool value);
  // The rectangle of a panel in client coordinates; the last panel takes
  // what is left. Empty for a bad index.
  TRect PanelRect(int index) const;

protected:
  void Paint() override;

private:
  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  std::string FSimpleText;
  bool FSizeGrip = true;
};

}  // namespace kv
