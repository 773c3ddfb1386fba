#include "toolkit/controls/host.h"

#include "toolkit/controls/dialogs.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/wincontrol.h"

namespace kv {

std::unique_ptr<TWindowPeer> TPlatformHost::CreatePeer(TWinControl*, const TCreateParams&) { return nullptr; }

int TPlatformHost::MessageBox(const std::string&, const std::string&, TMsgButtons buttons) {
  // Nobody can answer: the box is cancelled, or declined where it cannot be.
  switch (buttons) {
    case TMsgButtons::mbOK: return mrOk;
    case TMsgButtons::mbYesNo: return mrNo;
    default: return mrCancel;
  }
}

int TPlatformHost::MessageDlg(const std::string& text, TMsgDlgType type, TMsgButtons buttons) {
  return MessageBox(text, MsgDlgCaption(type), buttons);
}

int TPlatformHost::ShowModal(TCustomForm* form) {
  // No loop to run: the form's answer so far, or a cancel.
  return form->ModalResult() != mrNone ? form->ModalResult() : mrCancel;
}

namespace {
TPlatformHost gHeadless;
TPlatformHost* gHost = &gHeadless;
}  // namespace

TPlatformHost& PlatformHost() { return *gHost; }

void SetPlatformHost(TPlatformHost* host) { gHost = host ? host : &gHeadless; }

}  // namespace kv
