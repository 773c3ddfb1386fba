/*
 * Tracks one drag at a time in the global gDrag. It starts pending when StartDrag records a
 * source, becomes active once the mouse passes DragThreshold (or at once when immediate), sends
 * enter, move and leave notices to targets through DragOver, and ends in DragFinish with DragDrop
 * on an accepting target and DoEndDrag on the source. DragMove and DragFinish do nothing until
 * StartDrag has set a source. EndDragOf drops references to a control that is going away.
 */
#include "toolkit/controls/dragging.h"

#include <cstdlib>

#include "toolkit/controls/control.h"
#include "toolkit/controls/input.h"
#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TDragObject)
void TDragObject::RegisterMembers(TClassBuilder<TDragObject>&) {}

namespace {
// Start is in screen coordinates, and Accepted is the answer the current Target last gave through
// DragOver.
struct TDragProgress {
  TControl* Source = nullptr;
  TDragObject* Object = nullptr;  // supplied by OnStartDrag, not owned
  bool Active = false;
  TPoint Start;
  TControl* Target = nullptr;
  bool Accepted = false;
} gDrag;

// The object a handler supplied is offered to targets when there is one; otherwise the source
// control is offered.
TObject* SourceObject() { return gDrag.Object ? static_cast<TObject*>(gDrag.Object) : gDrag.Source; }

// A DoStartDrag handler may supply an object through the reference, or end the drag meanwhile,
// which DragMove checks afterwards.
void Activate() {
  gDrag.Active = true;
  TDragObject* object = nullptr;
  gDrag.Source->DoStartDrag(object);
  gDrag.Object = object;
}

void Reset() { gDrag = TDragProgress{}; }
}  // namespace

void StartDrag(TControl* source, bool immediate) {
  // A second StartDrag while one drag is pending or active is ignored.
  if (!source || gDrag.Source) return;
  gDrag.Source = source;
  gDrag.Start = LastMousePos();
  if (immediate) Activate();
}

TControl* DragSource() { return gDrag.Source; }

bool DragActive() { return gDrag.Active; }

bool DragMove(TControl* target, TPoint screenPoint) {
  if (!gDrag.Source) return false;
  if (!gDrag.Active) {
    // The drag stays pending only while both axes are under the threshold; from a start of
    // (100,100), (104,103) returns false, but (105,100) activates it.
    if (std::abs(screenPoint.X - gDrag.Start.X) < DragThreshold &&
        std::abs(screenPoint.Y - gDrag.Start.Y) < DragThreshold)
      return false;
    Activate();
    if (!gDrag.Source) return true;  // OnStartDrag ended it
  }
  // On a change of target, the old one gets dsDragLeave with its answer discarded, and the new one
  // gets dsDragEnter starting from Accepted false. A target that stays the same gets dsDragMove
  // and may change its answer.
  if (target != gDrag.Target) {
    if (gDrag.Target) {
      TPoint p = gDrag.Target->ScreenToClient(screenPoint);
      bool ignored = false;
      gDrag.Target->DragOver(SourceObject(), p.X, p.Y, TDragState::dsDragLeave, ignored);
    }
    gDrag.Target = target;
    gDrag.Accepted = false;
    if (target) {
      TPoint p = target->ScreenToClient(screenPoint);
      target->DragOver(SourceObject(), p.X, p.Y, TDragState::dsDragEnter, gDrag.Accepted);
    }
  } else if (target) {
    TPoint p = target->ScreenToClient(screenPoint);
    target->DragOver(SourceObject(), p.X, p.Y, TDragState::dsDragMove, gDrag.Accepted);
  }
  // Source is checked again because a DragOver handler may have ended the drag through EndDragOf.
  if (gDrag.Source) SetShownCursor(gDrag.Accepted ? gDrag.Source->DragCursor() : crNoDrop);
  return true;
}

bool DragFinish(TControl* target, TPoint screenPoint, bool drop) {
  if (!gDrag.Source) return false;
  // A drag that never passed the threshold is dropped without any events, and false reports that
  // no running drag ended.
  if (!gDrag.Active) {
    Reset();
    return false;
  }
  // Bringing the release target up to date first makes its enter answer decide whether it accepts
  // the drop.
  if (target != gDrag.Target) DragMove(target, screenPoint);
  TControl* source = gDrag.Source;
  TObject* sourceObject = SourceObject();
  TControl* dropTarget = drop && gDrag.Accepted ? gDrag.Target : nullptr;
  // State is cleared before any handler runs, using the copies taken just above, so handlers that
  // start a new drag or call EndDragOf see no stale drag.
  Reset();
  // Without an accepting drop target, DoEndDrag gets nullptr and (0,0).
  TPoint p = dropTarget ? dropTarget->ScreenToClient(screenPoint) : TPoint{};
  if (dropTarget) dropTarget->DragDrop(sourceObject, p.X, p.Y);
  source->DoEndDrag(dropTarget, p.X, p.Y);
  SetShownCursor(crDefault);
  return true;
}

// The target is cleared separately, because the control may be the target without being the
// source.
void EndDragOf(TControl* control) {
  if (gDrag.Source == control) Reset();
  if (gDrag.Target == control) {
    gDrag.Target = nullptr;
    gDrag.Accepted = false;
  }
}

}  // namespace kv
