#pragma once
// The screen canvas: inverting feedback (drag frames, tracking lines) drawn
// outside a paint, in the model's screen coordinates, over any window. What
// is drawn goes into a mask that starts black; focus rectangles and pmNot pens
// toggle its pixels, so drawing a frame twice clears it. Each shown form gets
// a see-through overlay that inverts its pixels where the mask is set, so the
// windows below are never changed and repaint freely.
namespace kv {

class TCanvas;

TCanvas* QtScreenCanvas();
// Overlays show the mask as it is now (after drawing, when the handler is done).
void RefreshScreenOverlays();
// Drops the mask and the overlays (the host goes).
void ReleaseScreenCanvas();

}  // namespace kv
