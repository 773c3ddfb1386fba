#pragma once
// TScrollingWinControl: a windowed control whose children scroll. Each of its
// two scroll bars has a range (the extent of the scrollable area) and a
// position; moving the position moves every child by the difference.
#include <cstdint>

#include "toolkit/controls/wincontrol.h"
#include "toolkit/core/persistent.h"

namespace kv {

class TScrollingWinControl;

enum class TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
KV_ENUM_DECL(TScrollBarKind)

// The thickness of a shown scroll bar, taken from the client area.
inline constexpr int ScrollBarSize = 16;

class TControlScrollBar : public TPersistent {
  KV_CLASS(TControlScrollBar, TPersistent)
public:
  TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind);

  TScrollBarKind Kind() const { return FKind; }
  int Range() const { return FRange; }
  // Setting a range ends automatic scrolling; an automatic range is not stored.
  void SetRange(int value);
  bool IsRangeStored() const;
  int Position() const { return FPosition; }
  void SetPosition(int value);
  bool Tracking() const { return FTracking; }
  void SetTracking(bool value) { FTracking = value; }
  int Margin() const { return FMargin; }
  void SetMargin(int value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  int Increment() const { return FIncrement; }
  void SetIncrement(int value) { FIncrement = value; }
  // True when the bar takes room: visible and the range exceeds the view.
  bool IsScrollBarVisible() const;
  // The largest position: the range less the visible extent.
  int MaxPosition() const;

  void Assign(const TPersistent* source) override;
  TPersistent* GetOwner() const override;

private:
  friend class TScrollingWinControl;
  int ViewExtent() const;

  TScrollingWinControl* FControl;
  TScrollBarKind FKind;
  int FRange = 0;
  int FPosition = 0;
  bool FTracking = false;
  int FMargin = 0;
  bool FVisible = true;
  int FIncrement = 8;
  bool FAutoRange = false;  // the range follows the children (AutoScroll)
};

class TScrollingWinControl : public TWinControl {
  KV_CLASS(TScrollingWinControl, TWinControl)
public:
  explicit TScrollingWinControl(TComponent* owner);
  ~TScrollingWinControl() override;

  TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
  void SetHorzScrollBar(TControlScrollBar* value) { FHorzScrollBar->Assign(value); }
  TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
  void SetVertScrollBar(TControlScrollBar* value) { FVertScrollBar->Assign(value); }
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool value);

  // Moves every child by (dx, dy): scrolling by +n moves the children by -n.
  void ScrollBy(int dx, int dy);
  // Scrolls so that the child lies in view.
  void ScrollInView(TControl* control);

  TRect GetClientRect() const override;
  void AlignControls(TControl* control, TRect& rect) override;

protected:
  // Recomputes the ranges when AutoScroll follows the children.
  void UpdateScrollBars();
  void PaintWindow(TCanvas* canvas) override;
  // Draws the shown scroll bars in the window's bottom and right strips.
  void PaintScrollBars(TCanvas* canvas);

private:
  friend class TControlScrollBar;
  std::unique_ptr<TControlScrollBar> FHorzScrollBar;
  std::unique_ptr<TControlScrollBar> FVertScrollBar;
  bool FAutoScroll = true;
  bool FUpdatingScrollBars = false;
};

}  // namespace kv
