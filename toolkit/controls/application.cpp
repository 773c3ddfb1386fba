/*
 * Holds the one process-wide TApplication and routes its work. Exceptions go to OnException or to
 * the host's dialog, hint changes raise OnHint, and message boxes fall back to Title when no
 * caption is given. Forms handed to ReleaseForm wait in FReleased until ProcessMessages frees
 * them. A free notification keeps FReleased and FMainForm from pointing at a form that was
 * destroyed by other means in between.
 */
#include "toolkit/controls/application.h"

#include <algorithm>

#include "toolkit/controls/form.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/exceptions.h"

namespace kv {

KV_IMPLEMENT_CLASS(TApplication)
void TApplication::RegisterMembers(TClassBuilder<TApplication>&) {}

TApplication& Application() {
  // Never destroyed: forms and the screen may outlive any static order.
  static TApplication* application = TApplication::Create(nullptr);
  return *application;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

void TApplication::HandleException(const std::exception& error) {
  if (OnException.Assigned())
    OnException(this, error);
  else
    ShowException(error);
}

void TApplication::ShowException(const std::exception& error) { PlatformHost().ShowException(error.what()); }

void TApplication::SetHint(const std::string& value) {
  if (FHint == value) return;
  FHint = value;
  OnHint(this);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons) {
  return PlatformHost().MessageBox(text, caption.empty() ? FTitle : caption, buttons);
}

void TApplication::ReleaseForm(TCustomForm* form) {
  // A null form or one already queued is skipped, so ProcessMessages never frees the same form
  // twice.
  if (!form || std::find(FReleased.begin(), FReleased.end(), form) != FReleased.end()) return;
  FReleased.push_back(form);
  form->FreeNotification(this);
}

void TApplication::Run() { PlatformHost().Run(); }

void TApplication::ProcessMessages() {
  while (!FReleased.empty()) {
    TCustomForm* form = FReleased.back();
    FReleased.pop_back();
    // The form is popped first and unhooked before Free, so its destruction does not call back
    // into Notification for the queue being emptied.
    form->RemoveFreeNotification(this);
    form->Free();
  }
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  FReleased.erase(std::remove(FReleased.begin(), FReleased.end(), component), FReleased.end());
  if (component == FMainForm) FMainForm = nullptr;
}

}  // namespace kv
