#pragma once
// Drag and drop between controls. A drag starts at once or, when asked for at
// a button press, after the mouse has moved a few pixels; the mouse input then
// routes moves and the release to the drag instead of to the controls.
#include "toolkit/controls/geometry.h"
#include "toolkit/core/object.h"

namespace kv {

class TControl;

// What is being dragged. A handler of OnStartDrag may supply its own; by
// default the source control itself is offered to the targets.
class TDragObject : public TObject {
  KV_CLASS(TDragObject, TObject)
public:
  TDragObject() = default;
};

void StartDrag(TControl* source, bool immediate);
// The control being dragged (also while waiting for the threshold), or nullptr.
TControl* DragSource();
bool DragActive();  // the threshold has been passed
// The mouse moved over target (nullptr: over nothing); true when the drag took the move.
bool DragMove(TControl* target, TPoint screenPoint);
// The button was released over target; true when a running drag ended there.
bool DragFinish(TControl* target, TPoint screenPoint, bool drop);
// Forgets a control that goes away, ending a drag it takes part in.
void EndDragOf(TControl* control);

// Pixels the mouse must move before a non-immediate drag starts.
inline constexpr int DragThreshold = 5;

}  // namespace kv
