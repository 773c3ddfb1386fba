#pragma once
// TGraphicControl: a control without a window of its own, painted by its
// parent onto the parent's surface through Paint on its Canvas.
#include "toolkit/controls/control.h"

namespace kv {

class TCanvas;

class TGraphicControl : public TControl {
  KV_CLASS(TGraphicControl, TControl)
public:
  explicit TGraphicControl(TComponent* owner);
  // The surface of the paint in progress, in client coordinates; nullptr
  // outside painting.
  TCanvas* Canvas() const { return FCanvas; }

protected:
  virtual void Paint() {}
  void WMPaint(TMessage& message) override;

private:
  TCanvas* FCanvas = nullptr;
};

}  // namespace kv
