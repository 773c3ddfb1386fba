#pragma once
// TSpeedButton: a button painted on its parent. Buttons with the same
// non-zero GroupIndex on one parent work as a group: at most one is down,
// and with AllowAllUp none needs to be.
#include <cstdint>
#include <memory>

#include "toolkit/controls/graphiccontrol.h"

namespace kv {

class TBitmap;

enum class TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
KV_ENUM_DECL(TButtonLayout)
enum class TButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl {
  KV_CLASS(TSpeedButton, TGraphicControl)
public:
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;

  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  bool Down() const { return FDown; }
  void SetDown(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  // The picture beside the caption: NumGlyphs images side by side, for the up,
  // disabled, down and stay-down looks.
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* value);
  bool IsGlyphStored() const;
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout value);
  int Margin() const { return FMargin; }
  void SetMargin(int value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int value);
  // How the button looks now: pressed while the mouse holds it, or down.
  TButtonState State() const { return FState; }

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Loaded() override;

protected:
  void Paint() override;
  void Dispatch(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;

private:
  // Tells the other buttons of the group on the same parent.
  void UpdateExclusive();
  void ButtonPressed(TSpeedButton* sender, int groupIndex);
  void GlyphChanged(TObject* sender);

  bool FAllowAllUp = false;
  int FGroupIndex = 0;
  bool FDown = false;
  bool FFlat = false;
  std::unique_ptr<TBitmap> FGlyph;
  TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
  int FMargin = -1;
  int FNumGlyphs = 1;
  int FSpacing = 4;
  TButtonState FState = TButtonState::bsUp;
  bool FDragging = false;  // the left button went down on it and is still held
};

}  // namespace kv
