#pragma once
// Headless fixture of the designer's dialogs: a host that records message
// boxes and answers them from a script, and runs each modal form through a
// queued step that acts as the user would before the form closes.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"

namespace kv::testing {

class TScriptHost : public TPlatformHost {
public:
  std::deque<int> Answers;                               // message box answers, in order
  std::vector<std::string> Messages;                     // texts of the boxes shown
  std::deque<std::function<void(TCustomForm*)>> Modal;   // what the user does in each modal form

  int MessageBox(const std::string& text, const std::string&, TMsgButtons buttons) override { return Answer(text); }
  int MessageDlg(const std::string& text, TMsgDlgType, TMsgButtons) override { return Answer(text); }
  int ShowModal(TCustomForm* form) override {
    if (!Modal.empty()) {
      auto step = std::move(Modal.front());
      Modal.pop_front();
      step(form);
    }
    return form->ModalResult() != mrNone ? form->ModalResult() : mrCancel;
  }

private:
  int Answer(const std::string& text) {
    Messages.push_back(text);
    if (Answers.empty()) return mrCancel;
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

class DialogTest : public ::testing::Test {
protected:
  void SetUp() override { SetPlatformHost(&Host); }
  void TearDown() override { SetPlatformHost(nullptr); }
  TScriptHost Host;
};

// An SQLite file in a temporary folder with the given statements run.
std::string MakeSqliteFile(const std::string& name, const std::vector<std::string>& statements);

}  // namespace kv::testing
