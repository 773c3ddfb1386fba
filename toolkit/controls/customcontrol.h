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
  // The control's own canvas. While Paint runs it draws on the surface of the
  // current paint, in client coordinates, starting with the control's font.
  TCanvas* Canvas() const { return FCanvas.get(); }

protected:
  virtual void Paint() {}
  void PaintWindow(TCanvas* canvas) override;

private:
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace kv
