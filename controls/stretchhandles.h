#pragma once
// TStretchHandles: the designer's selection overlay. A transparent windowed
// control laid over the selected controls of one container: it paints square
// handles at their corners (and edge middles for a single selection), moves
// the selection by dragging or with the arrow keys, and resizes a single
// selected control by its eight handles. A drag shows an inverting frame on
// the screen; the controls change once, when the button is released.
#include <cstdint>
#include <vector>

#include "toolkit/controls/customcontrol.h"
#include "toolkit/core/exceptions.h"

namespace kv {

KV_EXCEPTION(EBadChild, Exception)

class TStretchHandles : public TCustomControl {
  KV_CLASS(TStretchHandles, TCustomControl)
public:
  explicit TStretchHandles(TComponent* owner);
  ~TStretchHandles() override;

  // The selection, in selection order.
  void Select(TControl* control);
  void Deselect(TControl* control);
  void ClearSelection();
  int IndexOfSelected(const TControl* control) const;
  int SelectedCount() const { return static_cast<int>(FSelectionList.size()); }
  TControl* Selected(int index) const;
  bool HasSelection() const { return !FSelectionList.empty(); }
  // True when a container point lies on a selected control or its 2-pixel margin.
  bool HitsSelection(TPoint point) const;

  int SnapX(int value) const { return value / FGridX * FGridX; }
  int SnapY(int value) const { return value / FGridY * FGridY; }

  // Moves every selected control by the box's offset and grows it by the box's
  // growth, then takes the new box bounds. A locked selection stays.
  void SetBounds(int left, int top, int width, int height) override;

  TColor SecondaryColor() const { return FSecondaryColor; }
  void SetSecondaryColor(TColor value);
  bool Locked() const { return FLocked; }
  void SetLocked(bool value) { FLocked = value; }
  int GridX() const { return FGridX; }
  void SetGridX(int value);
  int GridY() const { return FGridY; }
  void SetGridY(int value);
  bool SnapToGrid() const { return FGridX > 1 || FGridY > 1; }
  void SetSnapToGrid(bool value);

  // Drag state: where the drag began (box coordinates), the handle under the
  // mouse (0 move, 1..4 corners, 5..8 edge middles), whether a drag runs, and
  // the box bounds whose frame is on the screen (empty: none).
  TPoint DragStart() const { return FDragStart; }
  int HandleHit() const { return FHandleHit; }
  bool IsDragging() const { return FDragging; }
  TRect LastFrame() const { return FLastFrame; }
  // The box bounds a drag to box point (x, y) applies.
  TRect DragBounds(int x, int y) const;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  // A selected control that goes away leaves the selection.
  void Notification(TComponent* component, TOperation operation) override;
  // The handles are no part of a band instance's image or of a printout.
  bool IsOverlay() const override { return true; }

protected:
  void Paint() override;
  void CreateParams(TCreateParams& params) override;
  void WMEraseBkgnd(TMessage& message) override { message.Result = 1; }
  void WMGetDlgCode(TMessage& message) override { message.Result = DLGC_WANTARROWS; }

private:
  enum class TMouseAction { Press, Release };
  void ForwardMouse(TMouseAction action, TMouseButton button, int x, int y);
  void DrawDragFrame(int x, int y, bool show);
  void DrawFrame(const TRect& box);
  TPoint ClampToContainer(int x, int y) const;
  int HandleAt(int x, int y, TCursor& cursor) const;
  void EncloseSelection();
  void BecomeEmpty();

  TPoint FDragStart;
  int FHandleHit = 0;
  bool FDragging = false;
  TRect FLastFrame;
  bool FLocked = false;
  TColor FSecondaryColor = clGray;
  int FGridX = 1;
  int FGridY = 1;
  std::vector<TControl*> FSelectionList;
};

}  // namespace kv
