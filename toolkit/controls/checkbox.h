#pragma once
// TCheckBox: a box with a caption that the user ticks. Every change of its
// state, by the user or from code, raises OnClick (not while the form is read).
#include <cstdint>

#include "toolkit/controls/customcontrol.h"

namespace kv {

enum class TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
KV_ENUM_DECL(TCheckBoxState)

class TCheckBox : public TCustomControl {
  KV_CLASS(TCheckBox, TCustomControl)
public:
  explicit TCheckBox(TComponent* owner);

  bool Checked() const { return FState == TCheckBoxState::cbChecked; }
  void SetChecked(bool value) { SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState value);
  bool IsStateStored() const { return FState == TCheckBoxState::cbGrayed; }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool value) { FAllowGrayed = value; }
  // Which side of the box the caption is on.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);

  // What a click does: unchecked, checked, then grayed when allowed.
  void Toggle();
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;

protected:
  void Paint() override;

private:
  TCheckBoxState FState = TCheckBoxState::cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = TAlignment::taRightJustify;
};

// The box of a check box or the circle of a radio button, with its mark, at
// the left or right of rect; returns the rectangle left for the caption.
TRect DrawCheckMark(TCanvas* canvas, const TRect& rect, bool round, TCheckBoxState state, bool enabled,
                    TAlignment captionSide);

}  // namespace kv
