#pragma once
// TTabControl: a row of tabs above (or below) a display area. Clicking a tab
// selects it; OnChanging may refuse the change and OnChange follows it.
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/controls/customcontrol.h"

namespace kv {

class TStrings;
class TStringList;

enum class TTabPosition : uint8_t { tpTop, tpBottom, tpLeft, tpRight };
KV_ENUM_DECL(TTabPosition)

using TTabChangingEvent = TEvent<TObject*, bool&>;

class TCustomTabControl : public TCustomControl {
  KV_CLASS(TCustomTabControl, TCustomControl)
public:
  explicit TCustomTabControl(TComponent* owner);
  ~TCustomTabControl() override;

  TStrings* Tabs() const;
  void SetTabs(TStrings* value);
  int TabIndex() const { return FTabIndex; }
  void SetTabIndex(int value);
  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition value);
  int TabHeight() const { return FTabHeight; }
  void SetTabHeight(int value);
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int value);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value) { FHotTrack = value; }
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool value) { FMultiLine = value; }

  // The tab under the mouse while HotTrack is set, or -1.
  int HotIndex() const { return FHotIndex; }
  // The rectangle of a tab in client coordinates; empty for a bad index.
  TRect TabRect(int index) const;
  int IndexOfTabAt(int x, int y) const;
  // The area inside the tabs and the frame, where the content goes.
  TRect DisplayRect() const;
  void AdjustClientRect(TRect& rect) const override;

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void Loaded() override;

protected:
  virtual bool CanChange();
  virtual void Change() { OnChange(this); }
  void Paint() override;
  void Dispatch(TMessage& message) override;
  // The strip's thickness: TabHeight, or the default height when it is 0.
  int StripHeight() const;
  // The width of one tab: TabWidth, or its caption's width plus padding.
  int TabExtent(int index) const;
  void TabsChanged(TObject* sender);

private:
  std::unique_ptr<TStringList> FTabs;
  int FTabIndex = -1;
  TTabPosition FTabPosition = TTabPosition::tpTop;
  int FTabHeight = 0;
  int FTabWidth = 0;
  bool FHotTrack = false;
  bool FMultiLine = false;
  int FHotIndex = -1;
};

class TTabControl : public TCustomTabControl {
  KV_CLASS(TTabControl, TCustomTabControl)
public:
  using TCustomTabControl::TCustomTabControl;
};

}  // namespace kv
