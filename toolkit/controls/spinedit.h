#pragma once
// TSpinEdit: an edit for a whole number with up and down arrows. Value is
// kept between MinValue and MaxValue when they differ: a value set from code
// or by the arrows is brought into that range, and typed text is brought into
// it when the edit loses the focus. Only digits and signs can be typed.
#include <cstdint>

#include "toolkit/controls/edit.h"

namespace kv {

class TSpinEdit : public TCustomEdit {
  KV_CLASS(TSpinEdit, TCustomEdit)
public:
  explicit TSpinEdit(TComponent* owner);

  int32_t Value() const;
  void SetValue(int32_t value);
  int32_t MinValue() const { return FMinValue; }
  void SetMinValue(int32_t value) { FMinValue = value; }
  int32_t MaxValue() const { return FMaxValue; }
  void SetMaxValue(int32_t value) { FMaxValue = value; }
  int32_t Increment() const { return FIncrement; }
  void SetIncrement(int32_t value) { FIncrement = value; }
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool value) { FEditorEnabled = value; }
  // The value brought into MinValue .. MaxValue (when they differ).
  int32_t CheckValue(int64_t value) const;

  // The arrows: one Increment up or down.
  void StepUp() { SetValue(CheckValue(static_cast<int64_t>(Value()) + FIncrement)); }
  void StepDown() { SetValue(CheckValue(static_cast<int64_t>(Value()) - FIncrement)); }

  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
  void CMExit(TMessage& message) override;
  void Paint() override;
  int ButtonWidth() const;

private:
  int32_t FMinValue = 0;
  int32_t FMaxValue = 0;
  int32_t FIncrement = 1;
  bool FEditorEnabled = true;
};

}  // namespace kv
