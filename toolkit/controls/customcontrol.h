#pragma once
// TCustomControl: a windowed control that paints itself in Paint on its Canvas.
#include "toolkit/controls/wincontrol.h"

namespace kv {

class TCanvas;

class TCustomControl : public TWinControl {
  KV_CLASS(TCustomControl, TWinControl)
public:
  explicit TCustomControl(TComponent* owner);
  // The surface of the paint in progress, in client coordinates; nullptr
  // outside painting.
  TCanvas* Canvas() const { return FCanvas; }

protected:
  virtual void Paint() {}
  void PaintWindow(TCanvas* canvas) override;

private:
  TCanvas* FCanvas = nullptr;
};

}  // namespace kv
