#pragma once
// Painting a control through its own canvas onto the surface of a paint.
#include <functional>

namespace kv {

class TCanvas;
class TControl;

// Attaches own to the surface's painter for the duration of paint, starting
// from the control's font and colour; the surface's state is kept around it.
void PaintThrough(TCanvas* own, TCanvas* surface, const TControl* control, const std::function<void()>& paint);

}  // namespace kv
