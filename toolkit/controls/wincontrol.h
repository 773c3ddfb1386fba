#pragma once
// TWinControl: a control with a window of its own. It holds child controls,
// aligns them, takes the focus and keys, and may get a peer from the host when
// its handle is first needed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls/control.h"

namespace kv {

class TCanvas;
class TWindowPeer;

using THandle = uintptr_t;

// Window style flags a peer reads from CreateParams.
inline constexpr uint32_t WS_POPUP = 0x80000000;
inline constexpr uint32_t WS_CHILD = 0x40000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr uint32_t WS_CAPTION = 0x00C00000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
inline constexpr uint32_t WS_EX_TRANSPARENT = 0x00000020;
inline constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr uint32_t WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr uint32_t CS_VREDRAW = 0x0001;
inline constexpr uint32_t CS_HREDRAW = 0x0002;
inline constexpr uint32_t CS_DBLCLKS = 0x0008;

struct TCreateParams {
  std::string Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  uint32_t WindowClassStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  TWinControl* WndParent = nullptr;
};

class TWinControl : public TControl {
  KV_CLASS(TWinControl, TControl)
public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // Children: graphic controls first, then windowed ones, each group bottom to top.
  int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
  TControl* Controls(int index) const;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  bool ContainsControl(const TControl* control) const;  // at any depth
  // The top-most enabled child (or any child with allowDisabled) under a point of
  // the client area that answers the toolkit's hit test; windowed children only
  // with allowWinControls.
  TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false) const;
  // Sends the message to every child until one sets a non-zero result.
  void Broadcast(TMessage& message);
  // Sends the message to every child.
  void NotifyControls(uint32_t msg);

  // Alignment. AlignControls places the aligned children inside rect and leaves
  // in rect what is left over; descendants may shrink rect first.
  virtual void AlignControls(TControl* control, TRect& rect);
  virtual void AdjustClientRect(TRect& rect) const {}
  void AlignControl(TControl* control);
  void Realign() { AlignControl(nullptr); }
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();

  // The window.
  THandle Handle();
  bool HandleAllocated() const { return FHandle != 0; }
  void HandleNeeded() { Handle(); }
  void DestroyHandle();
  TWindowPeer* Peer() const { return FPeer.get(); }
  virtual void CreateParams(TCreateParams& params);
  // True when the control and all its parents are visible (a form: when shown).
  bool Showing() const { return FShowing; }
  void UpdateShowing();
  void InvalidateRect(const TRect& rect, bool erase);
  // Headless, what has been invalidated since the last Update.
  const TRect& InvalidRect() const { return FInvalidRect; }
  void Invalidate() override;
  void Update() override;

  // Focus and tab order.
  int TabOrder() const;
  void SetTabOrder(int value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool value);
  bool IsCtl3DStored() const { return !FParentCtl3D; }
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;
  // The windowed children in tab order, depth first, that can take the focus.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop) const;
  // Focuses the first control inside this one that takes the focus by Tab.
  void SelectFirst();
  // Makes a child visible to the user; containers that show one child at a
  // time (pages) override it. By default the parent is asked to show this one.
  virtual void ShowControl(TControl* control);

  // Paints the control and its visible children onto canvas with the control's
  // top-left at (x, y), each child clipped to its bounds.
  void PaintTo(TCanvas* canvas, int x, int y);
  // An overlay (the designer's selection handles) is drawn over the controls
  // on the screen only: PaintTo leaves it out of their image.
  virtual bool IsOverlay() const { return false; }

  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void SetChildOrder(TComponent* child, int order) override;
  void Loaded() override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void Dispatch(TMessage& message) override;
  void ChangeScale(int m, int d) override;

protected:
  // Paints the control itself on canvas, in its client coordinates.
  virtual void PaintWindow(TCanvas* canvas) {}
  // Paints the graphic children onto canvas, each clipped to its bounds.
  void PaintControls(TCanvas* canvas);
  virtual void CreateWnd();
  virtual void DestroyWnd();
  // True for controls that have a window without a parent (forms).
  virtual bool IsTopLevel() const { return false; }
  // Scales the control's own bounds; a form scales only its client size.
  virtual void ScaleSelf(int m, int d);
  // Moves a child to the top or bottom of its group.
  void SetZOrder(TControl* control, bool topMost);

  void BoundsChanged() override;
  void WMSize(TMessage& message) override;
  void WMPaint(TMessage& message) override;
  void WMEraseBkgnd(TMessage& message) override;
  virtual void WMSetFocus(TMessage& message);
  virtual void WMKillFocus(TMessage& message);
  virtual void WMKey(TMessage& message);
  virtual void WMGetDlgCode(TMessage& message) { message.Result = 0; }
  void CMVisibleChanged(TMessage& message) override;
  void CMEnabledChanged(TMessage& message) override;
  void CMTextChanged(TMessage& message) override;
  virtual void CMShowingChanged(TMessage& message);
  virtual void CMCtl3DChanged(TMessage& message) { Invalidate(); }
  virtual void CMParentCtl3DChanged(TMessage& message);
  virtual void CMEnter(TMessage& message) { OnEnter(this); }
  virtual void CMExit(TMessage& message) { OnExit(this); }
  void CMParentShowHintChanged(TMessage& message) override;

  friend class TControl;

private:
  void DoAlign(TControl* control, TRect& rect);
  void RemoveFromLists(TControl* control);
  void ApplyLoadedTabOrder();

  std::vector<TControl*> FControls;      // graphic children, bottom to top
  std::vector<TWinControl*> FWinControls;  // windowed children, bottom to top
  std::vector<TWinControl*> FTabList;    // windowed children in tab order
  int FAlignLevel = 0;
  bool FAligning = false;
  THandle FHandle = 0;
  std::unique_ptr<TWindowPeer> FPeer;
  bool FShowing = false;
  TRect FInvalidRect;
  bool FTabStop = false;
  int FLoadedTabOrder = -1;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
};

}  // namespace kv
