#pragma once
// TScrollBox: a scrolling container with an optional single border.
#include "toolkit/controls/scrollingwincontrol.h"

namespace kv {

class TScrollBox : public TScrollingWinControl {
  KV_CLASS(TScrollBox, TScrollingWinControl)
public:
  explicit TScrollBox(TComponent* owner);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);

protected:
  void CreateParams(TCreateParams& params) override;
  void PaintWindow(TCanvas* canvas) override;

private:
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
};

}  // namespace kv
