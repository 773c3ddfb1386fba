#pragma once
// The fixture of the Qt host tests: a host installed for the test, a form
// shown off screen, and helpers to reach the widgets of controls.
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "tests/toolkit/controls/recorder.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/panel.h"
#include "toolkit/qt/qtform.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/qt/qtpeer.h"

namespace kv::testing {

class QtHostTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = TForm::Create(nullptr);
    Form->SetName("Form");
    Form->SetBounds(40, 40, 320, 240);
  }
  void TearDown() override {
    if (Form) Form->Free();
    Application().ProcessMessages();
    Application().OnException = nullptr;
  }

  TPanel* AddPanel(TWinControl* parent, const std::string& name, int left, int top, int width, int height) {
    TPanel* panel = TPanel::Create(Form);
    panel->SetName(name);
    panel->SetParent(parent);
    panel->SetBounds(left, top, width, height);
    return panel;
  }
  static void ShowForm(TCustomForm* form) {
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowOf(form)));
  }
  static QWidget* WidgetOf(TWinControl* control) {
    TQtWindowPeer* peer = PeerOf(control);
    return peer ? peer->Widget() : nullptr;
  }
  static QWidget* WindowOf(TCustomForm* form) {
    TFormPeer* peer = FormPeerOf(form);
    return peer ? peer->Window() : nullptr;
  }

  TQtHost Host;
  TForm* Form = nullptr;
};

// The mouse messages a recorder saw, one line each: "Panel 0x201 keys=9 (10,15)".
inline std::vector<std::string> MouseLog(const TRecorder& recorder) {
  std::vector<std::string> log;
  for (const TRecord& r : recorder.Records) {
    if (r.Msg < 0x200 || r.Msg > 0x209) continue;
    TPoint p = LParamToPoint(r.LParam);
    char line[120];
    std::snprintf(line, sizeof line, "%s 0x%X keys=%d (%d,%d)", r.Control->Name().c_str(), r.Msg,
                  static_cast<int>(r.WParam), p.X, p.Y);
    log.push_back(line);
  }
  return log;
}

}  // namespace kv::testing
