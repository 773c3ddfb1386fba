#pragma once
// TControl: a rectangle on a windowed parent that receives messages through its
// replaceable WindowProc, has a caption, a cursor, a hint, a popup menu and the
// mouse and drag events.
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/controls/controltypes.h"
#include "toolkit/controls/geometry.h"
#include "toolkit/controls/messages.h"
#include "toolkit/core/component.h"
#include "toolkit/graphics/color.h"

namespace kv {

class TWinControl;
class TPopupMenu;
class TFont;
class TCustomForm;

class TControl : public TComponent {
  KV_CLASS(TControl, TComponent)
public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // Messages. WindowProc starts as WndProc; hooks replace it and call the saved
  // procedure. WndProc turns mouse messages into the mouse events, then
  // Dispatch calls the handler of the message number.
  TWndMethod WindowProc;
  virtual void WndProc(TMessage& message);
  virtual void Dispatch(TMessage& message);
  virtual void DefaultHandler(TMessage& message) {}
  intptr_t Perform(uint32_t msg, intptr_t wParam = 0, intptr_t lParam = 0);

  // The tree.
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* parent);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  TCustomForm* ParentForm() const;  // the form at the top of the parent chain, if any

  // Bounds, in the parent's client coordinates.
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect GetClientRect() const { return {0, 0, FWidth, FHeight}; }
  TRect ClientRect() const { return GetClientRect(); }
  int ClientWidth() const { return GetClientRect().Width(); }
  int ClientHeight() const { return GetClientRect().Height(); }
  void SetClientWidth(int value);
  void SetClientHeight(int value);
  // Screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const { return p + ClientOrigin(); }
  TPoint ScreenToClient(TPoint p) const { return p - ClientOrigin(); }

  // State.
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool value);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign value);
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle style) { FControlStyle = style; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState state) { FControlState = state; }
  bool Designing() const { return ComponentState().Contains(TComponentStateItem::csDesigning); }
  bool Loading() const { return ComponentState().Contains(TComponentStateItem::csLoading); }

  // Caption and text are one string, set and read through WM_SETTEXT and WM_GETTEXT.
  void SetTextBuf(const std::string& text);
  std::string GetTextBuf();
  std::string Caption() const { return FText; }
  void SetCaption(const std::string& value) { SetText(value); }
  std::string Text() const { return FText; }
  void SetText(const std::string& value);
  void SetName(const std::string& newName) override;

  // Colour and font, taken from the parent while ParentColor / ParentFont hold.
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  bool IsColorStored() const { return !FParentColor; }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  bool IsFontStored() const { return !FParentFont; }

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value) { FHint = value; }
  int32_t HelpContext() const { return FHelpContext; }
  void SetHelpContext(int32_t value) { FHelpContext = value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool value);
  bool IsShowHintStored() const { return !FParentShowHint; }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* menu);

  // Dragging.
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode value) { FDragMode = value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor value) { FDragCursor = value; }
  void BeginDrag(bool immediate);
  bool Dragging() const;
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, int x, int y);
  virtual void DoStartDrag(TDragObject*& dragObject);
  virtual void DoEndDrag(TObject* target, int x, int y);

  // Mouse capture.
  bool MouseCapture() const;
  void SetMouseCapture(bool value);

  // Painting. Headless, invalidation is only recorded on the windowed parent.
  virtual void Invalidate();
  virtual void Update();
  void Repaint();
  void BringToFront();
  void SendToBack();

  // Events.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TNotifyEvent OnResize;

  // Overridable reactions, called by the message handlers.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void KeyDown(uint16_t& key, TShiftState shift) {}
  virtual void KeyUp(uint16_t& key, TShiftState shift) {}
  virtual void KeyPress(char& key) {}
  virtual void Resize();
  // Scales position and size by m/d (a form read at another resolution).
  virtual void ChangeScale(int m, int d);

  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;
  // Controls store Left and Top as properties, not as a designer's position.
  void DefineProperties(TFiler* filer) override { TPersistent::DefineProperties(filer); }

protected:
  // Message handlers; descendants override the ones they change.
  virtual void WMWindowPosChanged(TMessage& message);
  virtual void WMMove(TMessage& message) {}
  virtual void WMSize(TMessage& message);
  virtual void WMPaint(TMessage& message) {}
  virtual void WMEraseBkgnd(TMessage& message) {}
  virtual void WMNCHitTest(TMessage& message) { message.Result = HTCLIENT; }
  virtual void WMMouse(TMessage& message);
  virtual void WMContextMenu(TMessage& message);
  virtual void WMSetText(TMessage& message);
  virtual void WMGetText(TMessage& message);
  virtual void CMVisibleChanged(TMessage& message);
  virtual void CMEnabledChanged(TMessage& message) { Invalidate(); }
  virtual void CMTextChanged(TMessage& message) { Invalidate(); }
  virtual void CMHitTest(TMessage& message) { message.Result = HTCLIENT; }
  virtual void CMDesignHitTest(TMessage& message) { message.Result = 0; }
  virtual void CMParentShowHintChanged(TMessage& message);
  virtual void CMColorChanged(TMessage& message) { Invalidate(); }
  virtual void CMFontChanged(TMessage& message) { Invalidate(); }
  virtual void CMParentColorChanged(TMessage& message);
  virtual void CMParentFontChanged(TMessage& message);

  // Called after the bounds were stored, before the change is announced.
  virtual void BoundsChanged() {}
  // Asks the parent to realign its children after this one changed.
  void RequestAlign();
  // Invalidates the area this control covers on its parent.
  void InvalidateControl(bool isVisible, bool isOpaque);
  void SendCancelMode();
  void FontChanged(TObject* sender);
  friend class TWinControl;

private:
  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  TAlign FAlign = TAlign::alNone;
  TControlStyle FControlStyle;
  TControlState FControlState;
  std::string FText;
  TColor FColor = clWindow;
  bool FParentColor = true;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FTakingParentFont = false;
  TCursor FCursor = crDefault;
  std::string FHint;
  int32_t FHelpContext = 0;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;
  TDragMode FDragMode = TDragMode::dmManual;
  TCursor FDragCursor = crDrag;
};

// The parts of a hint "short|long": the tooltip and the status line text. A
// hint without "|" is both.
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

// The control that receives all mouse input, or nullptr. Setting it tells the
// previous one with WM_CAPTURECHANGED and the host.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

}  // namespace kv
