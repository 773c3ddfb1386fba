/*
 * Gives a windowed control its own canvas and sends each window paint through PaintThrough, so
 * Paint draws on the paint surface with the control's font and colour already set.
 */
#include "toolkit/controls/customcontrol.h"

#include "toolkit/controls/controlcanvas.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/canvas.h"

namespace kv {

KV_IMPLEMENT_CLASS(TCustomControl)
void TCustomControl::RegisterMembers(TClassBuilder<TCustomControl>&) {}

// The canvas lives as long as the control and is owned by it alone.
TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(TCanvas* canvas) {
  PaintThrough(FCanvas.get(), canvas, this, [this] { Paint(); });
}

}  // namespace kv
