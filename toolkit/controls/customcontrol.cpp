#include "toolkit/controls/customcontrol.h"

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TCustomControl)
void TCustomControl::RegisterMembers(TClassBuilder<TCustomControl>&) {}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

void TCustomControl::PaintWindow(TCanvas* canvas) {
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
