#pragma once
// TButton: a push button. A click sets the ModalResult of its form (which
// ends a modal form's loop), then raises OnClick. The Default button answers
// Enter and the Cancel button Escape anywhere in the form.
#include "toolkit/controls/customcontrol.h"

namespace kv {

class TButton : public TCustomControl {
  KV_CLASS(TButton, TCustomControl)
public:
  explicit TButton(TComponent* owner);

  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int value) { FModalResult = value; }

  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;

protected:
  void Dispatch(TMessage& message) override;
  void WMGetDlgCode(TMessage& message) override;
  void Paint() override;

private:
  bool FDefault = false;
  bool FCancel = false;
  int FModalResult = 0;
  bool FPressed = false;  // the left button went down on it
};

}  // namespace kv
