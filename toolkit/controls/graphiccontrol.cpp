/*
 * A windowless control gets its own canvas and paints through it onto whatever surface its parent
 * passes in WM_PAINT.
 */
#include "toolkit/controls/graphiccontrol.h"

#include "toolkit/controls/controlcanvas.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/canvas.h"

namespace kv {

KV_IMPLEMENT_CLASS(TGraphicControl)
void TGraphicControl::RegisterMembers(TClassBuilder<TGraphicControl>&) {}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WMPaint(TMessage& message) {
  // A null WParam means there is no surface, and nothing is painted.
  if (auto* surface = reinterpret_cast<TCanvas*>(message.WParam))
    PaintThrough(FCanvas.get(), surface, this, [this] { Paint(); });
}

}  // namespace kv
