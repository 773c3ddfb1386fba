#include "toolkit/controls/controlcanvas.h"

#include "toolkit/controls/control.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"

namespace kv {

void PaintThrough(TCanvas* own, TCanvas* surface, const TControl* control, const std::function<void()>& paint) {
  if (own == surface) {  // painting on its own canvas already
    paint();
    return;
  }
  surface->SaveState();
  TScopeExit restore([own, surface] {
    own->SetHandle(nullptr);
    surface->RestoreState();  // also forgets what the surface thought its painter held
  });
  own->SetHandle(surface->Handle());
  own->Font()->Assign(control->Font());
  own->Brush()->SetStyle(TBrushStyle::bsSolid);
  own->Brush()->SetColor(control->Color());
  paint();
}

}  // namespace kv
