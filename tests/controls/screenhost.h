#pragma once
// A headless host with a screen: a white image that inverting feedback drawn
// outside a paint lands on, and the cursor last shown.
#include <map>
#include <memory>

#include "toolkit/controls/host.h"
#include "toolkit/controls/wincontrol.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"

namespace kv::testing {

class TScreenHost : public TPlatformHost {
public:
  TScreenHost() {
    Screen.SetSize(800, 600);
    Screen.Canvas()->Brush()->SetColor(clWhite);
    Screen.Canvas()->FillRect({0, 0, 800, 600});
    SetPlatformHost(this);
  }
  ~TScreenHost() override { SetPlatformHost(nullptr); }
  TCanvas* ScreenCanvas() override { return Screen.Canvas(); }
  void CursorChanged(int16_t cursor) override { Cursor = cursor; }
  std::unique_ptr<TWindowPeer> CreatePeer(TWinControl* control, const TCreateParams& params) override {
    ExStyles[control] = params.ExStyle;
    return nullptr;
  }
  TColor At(int x, int y) { return Screen.Canvas()->Pixels(x, y); }

  TBitmap Screen;
  int16_t Cursor = 0;
  std::map<TWinControl*, uint32_t> ExStyles;  // as each window was created
};

}  // namespace kv::testing
