#pragma once
// TQtHost: the platform host over Qt widgets. A program that shows windows
// makes one after its QApplication; from then on every windowed control that
// is shown gets a Qt peer, input arrives as messages, forms are windows and
// the modal loops, menus, message boxes and cursors are Qt's. Destroying the
// host restores the headless host.
#include <deque>
#include <string>

#include "toolkit/controls/host.h"

namespace kv {

class TQtHost : public TPlatformHost {
public:
  TQtHost();
  ~TQtHost() override;
  TQtHost(const TQtHost&) = delete;
  TQtHost& operator=(const TQtHost&) = delete;

  std::unique_ptr<TWindowPeer> CreatePeer(TWinControl* control, const TCreateParams& params) override;
  void CaptureChanged(TControl* control) override;
  void CursorChanged(int16_t cursor) override;
  int MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons) override;
  int MessageDlg(const std::string& text, TMsgDlgType type, TMsgButtons buttons) override;
  bool ExecuteDialog(TCommonDialog* dialog) override;
  int ShowModal(TCustomForm* form) override;
  // The Qt event loop, until the main form closes or the application terminates.
  void Run() override;
  void ArrangeMDIChildren(TCustomForm* frame, TMDIArrangement how) override;
  void Popup(TPopupMenu* menu, TPoint screenPoint) override;
  void ShowException(const std::string& message) override;
  void Beep() override;
  TCanvas* ScreenCanvas() override;

  // Answers for the next message boxes, dialogs and modal forms, in order, instead of
  // asking the user (tests script a session this way). A common dialog
  // answered mrOk is accepted with the values it holds.
  void ScriptAnswer(int modalResult) { FAnswers.push_back(modalResult); }
  bool ScriptedAnswer(int& modalResult);
  // What the boxes answered from the script said, in order.
  std::deque<std::string> ShownMessages;

private:
  int ShowBox(const std::string& text, const std::string& caption, int icon, TMsgButtons buttons);

  std::deque<int> FAnswers;
  bool FOverrideCursor = false;
};

// The running host, if one was made.
TQtHost* QtHost();

}  // namespace kv
