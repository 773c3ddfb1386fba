#pragma once
// TCustomControl: a windowed control that paints itself in Paint on its Canvas.
#include <memory>

#include "toolkit/controls/wincontrol.h"

namespace kv {

class TCanvas;

class TCustomControl : public TWinControl {
  KV_CLASS(TCustomControl, TWinControl)
public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  // The canvas Paint draws on; it paints on the surface of the current WM_PAINT.
  TCanvas* Canvas() const { return FCanvas.get(); }

protected:
  virtual void Paint() {}
  void PaintWindow(TCanvas* canvas) override;

private:
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace kv
