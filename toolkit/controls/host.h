#pragma once
// The platform host: what the toolkit asks of a window system. Headless, the
// default host gives controls no peers, answers message boxes with their
// cancelling button and shows nothing. The designer installs a Qt host whose
// peers follow the model: geometry, visibility, invalidation, cursor, capture
// and focus travel from the controls to the peer through TWindowPeer.
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/controls/geometry.h"

namespace kv {

class TControl;
class TWinControl;
class TCustomForm;
class TPopupMenu;
class TCanvas;
class TCommonDialog;
struct TCreateParams;
enum class TMsgDlgType : uint8_t;

// The window of one windowed control, created when its handle is first needed.
class TWindowPeer {
public:
  virtual ~TWindowPeer() = default;
  virtual void BoundsChanged() = 0;              // the control's bounds changed
  virtual void ShowingChanged(bool showing) = 0;  // shown or hidden on the screen
  virtual void Invalidate(const TRect& rect, bool erase) = 0;
  virtual void Update() = 0;                      // paint what is invalid now
  virtual void ZOrderChanged() = 0;
  virtual void TextChanged() = 0;
  virtual void SetFocus() = 0;
  virtual void EnabledChanged() {}
  virtual void WindowStateChanged() {}  // a form was minimised, maximised or restored
};

// How an MDI frame arranges its children.
enum class TMDIArrangement { maCascade, maTile, maArrangeIcons };

// Answers of message boxes and modal forms.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                          mrIgnore = 5, mrYes = 6, mrNo = 7 };
// Buttons of a message box.
enum class TMsgButtons { mbOK, mbOKCancel, mbYesNo, mbYesNoCancel };

class TPlatformHost {
public:
  virtual ~TPlatformHost() = default;
  // A peer for a control whose handle is being created; nullptr keeps it headless.
  virtual std::unique_ptr<TWindowPeer> CreatePeer(TWinControl* control, const TCreateParams& params);
  virtual void CaptureChanged(TControl* control) {}  // nullptr: released
  virtual void CursorChanged(int16_t cursor) {}      // the cursor to show now
  virtual int MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons);
  // A message box captioned by its type ("Warning", "Confirm", ...); the Qt host adds the type's icon.
  virtual int MessageDlg(const std::string& text, TMsgDlgType type, TMsgButtons buttons);
  // Runs a common dialog; true when accepted. Headless nobody can: false.
  virtual bool ExecuteDialog(TCommonDialog* dialog) { return false; }
  // The application's event loop (Application.Run); headless there is none.
  virtual void Run() {}
  // Runs a modal loop for the form until its ModalResult is set; returns it.
  virtual int ShowModal(TCustomForm* form);
  // Arranges the children of an MDI frame; headless there is nothing to arrange.
  virtual void ArrangeMDIChildren(TCustomForm* frame, TMDIArrangement how) {}
  // Shows a popup menu at a screen point and returns at once.
  virtual void Popup(TPopupMenu* menu, TPoint screenPoint) {}
  virtual void ShowException(const std::string& message) {}
  // The platform's beep, for errors that are signalled and not shown.
  virtual void Beep() {}
  // A canvas over the whole screen, in screen coordinates, for inverting
  // feedback drawn outside a paint (drag frames, tracking lines); nullptr
  // when there is none, and such feedback is then not drawn.
  virtual TCanvas* ScreenCanvas() { return nullptr; }
};

// The host in use; never null. Setting nullptr restores the headless host.
TPlatformHost& PlatformHost();
void SetPlatformHost(TPlatformHost* host);

}  // namespace kv
