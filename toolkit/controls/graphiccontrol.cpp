#include "toolkit/controls/graphiccontrol.h"

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TGraphicControl)
void TGraphicControl::RegisterMembers(TClassBuilder<TGraphicControl>&) {}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

void TGraphicControl::WMPaint(TMessage& message) {
  auto* canvas = reinterpret_cast<TCanvas*>(message.WParam);
  if (!canvas) return;
  TCanvas* outer = FCanvas;
  FCanvas = canvas;
  try {
    Paint();
  } catch (...) {
    FCanvas = outer;
    throw;
  }
  FCanvas = outer;
}

}  // namespace kv
