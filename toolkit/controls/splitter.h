#pragma once
// TSplitter: a thin bar between two aligned controls. Dragging it resizes
// the control aligned beside it (on the side the splitter is aligned to),
// keeping that control and the space left over at least MinSize.
#include "toolkit/controls/graphiccontrol.h"

namespace kv {

class TSplitter : public TGraphicControl {
  KV_CLASS(TSplitter, TGraphicControl)
public:
  explicit TSplitter(TComponent* owner);

  // Values below 1 are ignored.
  int MinSize() const { return FMinSize; }
  void SetMinSize(int value);
  bool Beveled() const { return FBeveled; }
  void SetBeveled(bool value);
  // The control the splitter resizes: aligned like it, right before it.
  TControl* ResizedControl() const;

  TNotifyEvent OnMoved;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
  void Paint() override;
  void BoundsChanged() override;

private:
  bool Horizontal() const;  // resizes heights (aligned top or bottom)
  int SizeOf(const TControl* control) const;
  void UpdateCursor();

  int FMinSize = 30;
  bool FBeveled = false;
  TControl* FResizing = nullptr;  // while dragging
  TPoint FStart;                  // screen point where the drag began
  int FStartSize = 0;
  int FMaxSize = 0;
};

}  // namespace kv
