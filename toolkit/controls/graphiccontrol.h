#pragma once
// TGraphicControl: a control without a window of its own, painted by its
// parent onto the parent's surface through Paint on its Canvas.
#include <memory>

#include "toolkit/controls/control.h"

namespace kv {

class TCanvas;

class TGraphicControl : public TControl {
  KV_CLASS(TGraphicControl, TControl)
public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  // The control's own canvas. While Paint runs it draws on the parent's
  // surface, in the control's coordinates, starting with the control's font.
  TCanvas* Canvas() const { return FCanvas.get(); }

protected:
  virtual void Paint() {}
  void WMPaint(TMessage& message) override;

private:
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace kv
