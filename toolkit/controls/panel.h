/*
 * Declares the bevelled container control. TCustomPanel holds the caption alignment and frame
 * settings, and overrides painting, window creation parameters and the client rectangle so that
 * children are laid out inside the frame. TPanel inherits the constructor, and its registration in
 * panel.cpp publishes the properties.
 */
#pragma once
// TPanel: a container with raised or lowered bevels, a border and a centred
// caption. Its aligned children keep inside the bevels and the border.
#include <cstdint>

#include "toolkit/controls/customcontrol.h"

namespace kv {

// bvSpace takes up BevelWidth pixels but is painted in the panel's own colour.
enum class TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
KV_ENUM_DECL(TBevelCut)

class TCustomPanel : public TCustomControl {
  KV_CLASS(TCustomPanel, TCustomControl)
public:
  explicit TCustomPanel(TComponent* owner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool value) { FFullRepaint = value; }

  // Shrinks rect by the total frame thickness; this is what keeps aligned children inside the
  // bevels.
  void AdjustClientRect(TRect& rect) const override;

protected:
  void Paint() override;
  void CreateParams(TCreateParams& params) override;

private:
  // Shared by every frame setter; it realigns the children, then invalidates.
  void FrameChanged();

  TAlignment FAlignment = TAlignment::taCenter;
  TBevelCut FBevelInner = TBevelCut::bvNone;
  TBevelCut FBevelOuter = TBevelCut::bvRaised;
  // At least 1; SetBevelWidth throws for smaller values.
  int FBevelWidth = 1;
  // Never negative; SetBorderWidth throws for negative values.
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = TBorderStyle::bsNone;
  bool FFullRepaint = true;
};

class TPanel : public TCustomPanel {
  KV_CLASS(TPanel, TCustomPanel)
public:
  using TCustomPanel::TCustomPanel;
};

}  // namespace kv
