#pragma once
// TFMZoom: the zoom window of the main window: the active report's zoom in
// percent, applied by "Apply" or the Enter key.
#include <cstdint>

#include "toolkit/controls/form.h"

namespace kv {

class TButton;
class TGroupBox;
class TMDIChild;
class TSpinEdit;

class TFMZoom : public TForm {
  KV_CLASS(TFMZoom, TForm)
public:
  explicit TFMZoom(TComponent* owner);

  TGroupBox* GroupBox1 = nullptr;
  TSpinEdit* SPZoom = nullptr;
  TButton* Button1 = nullptr;

  // Shows child's zoom (nullptr: no report window, the spin edit disabled).
  void Refresh(TMDIChild* child);
  void Button1Click(TObject* sender);
  void SPZoomKeyDown(TObject* sender, uint16_t& key, TShiftState shift);

  void Notification(TComponent* component, TOperation operation) override;

private:
  TMDIChild* FChild = nullptr;
};

}  // namespace kv
