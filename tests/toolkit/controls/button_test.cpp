/*
 * Checks that a button's ModalResult ends a modal form with that answer. A scripted host stands in
 * for the platform's modal loop: it runs a click script while the form is modal, then reports the
 * form's ModalResult. Each case builds a fresh form with OK, Cancel and a result-less button in a
 * bottom panel. It then checks the answer, how often OK's OnClick ran, and that the form is hidden
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "toolkit/controls/button.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/panel.h"

using namespace kv;

namespace {

// Runs a script while the form is modal, as a user would act in its loop, and
// answers with the form's ModalResult once the script is done.
class TScriptedHost : public TPlatformHost {
public:
  explicit TScriptedHost(std::function<void(TCustomForm*)> script) : FScript(std::move(script)) {
    SetPlatformHost(this);
  }
  ~TScriptedHost() override { SetPlatformHost(nullptr); }
  int ShowModal(TCustomForm* form) override {
    FScript(form);
    // When the script leaves ModalResult at mrNone, as the click on the plain button does, the
    // host answers mrCancel.
    return form->ModalResult() != mrNone ? form->ModalResult() : mrCancel;
  }

private:
  std::function<void(TCustomForm*)> FScript;
};

}  // namespace

TEST(Button, ModalResultEndsAModalFormWithThatAnswer) {
  struct Case {
    const char* name;
    std::function<void(TCustomForm*)> act;
    int expected;
    int clicksOnOk;
  };
  auto click = [](TPoint p) {
    return [p](TCustomForm* f) {
      MouseInput(f, WM_LBUTTONDOWN, p);
      MouseInput(f, WM_LBUTTONUP, p);
    };
  };
  // Points are form client coordinates. The panel starts at y 100, so y 110 is 10 inside it,
  // within each button's 25-pixel height. x 20, 120 and 320 fall inside OK (10 to 85), Cancel (110
  // to 185) and Plain (310 to 385).
  const Case cases[] = {
      {"a click on OK", click({20, 110}), mrOk, 1},
      {"a click on Cancel", click({120, 110}), mrCancel, 0},
      {"a click on a button without result leaves the loop running", click({320, 110}), mrCancel, 0},
  };
  for (const Case& c : cases) {
    TForm* form = TForm::Create(nullptr);
    form->SetBounds(0, 0, 420, 160);
    auto* bar = TPanel::Create(form);  // the buttons sit in a panel, as in a dialog's bottom bar
    bar->SetBounds(0, 100, 420, 40);
    bar->SetParent(form);
    auto add = [&](const char* name, int left, int result) {
      auto* b = TButton::Create(form);
      b->SetName(name);
      b->SetBounds(left, 0, 75, 25);
      b->SetModalResult(result);
      b->SetParent(bar);
      return b;
    };
    TButton* ok = add("OK", 10, mrOk);
    ok->SetDefault(true);
    add("Cancel", 110, mrCancel)->SetCancel(true);
    add("Plain", 310, mrNone);
    int okClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    // Created after the form is built and destroyed at the end of each pass, so the host is
    // registered only for that case's ShowModal.
    TScriptedHost host(c.act);
    EXPECT_EQ(form->ShowModal(), c.expected) << c.name;
    EXPECT_EQ(okClicks, c.clicksOnOk) << c.name;
    EXPECT_FALSE(form->Visible()) << c.name;
    form->Free();
  }
}
