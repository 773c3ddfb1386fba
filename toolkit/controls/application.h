#pragma once
// TApplication: the application-wide exception handler, the hint line,
// message boxes through the host, and forms released at the end of a message.
#include <exception>
#include <string>
#include <vector>

#include "toolkit/controls/host.h"
#include "toolkit/core/component.h"
#include "toolkit/core/event.h"

namespace kv {

class TCustomForm;

using TExceptionEvent = TEvent<TObject*, const std::exception&>;

class TApplication : public TComponent {
  KV_CLASS(TApplication, TComponent)
public:
  explicit TApplication(TComponent* owner);

  // Every exception that reaches an event loop comes here: to OnException
  // when assigned, else to ShowException.
  void HandleException(const std::exception& error);
  void ShowException(const std::exception& error);
  TExceptionEvent OnException;

  // The hint of the control under the mouse; OnHint runs when it changes.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value);
  TNotifyEvent OnHint;

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& value) { FTitle = value; }
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* form) { FMainForm = form; }

  int MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons = TMsgButtons::mbOK);

  // A form released while one of its handlers runs is freed here, afterwards.
  void ReleaseForm(TCustomForm* form);
  bool HasReleasedForms() const { return !FReleased.empty(); }
  void ProcessMessages();
  // Runs the host's event loop until the main form closes or Terminate is
  // called; headless there is no loop and it returns at once.
  void Run();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }

  void Notification(TComponent* component, TOperation operation) override;

private:
  std::string FHint;
  std::string FTitle;
  TCustomForm* FMainForm = nullptr;
  std::vector<TCustomForm*> FReleased;
  bool FTerminated = false;
};

TApplication& Application();

}  // namespace kv
