/*
 * Tests form lifetime and the application object against a host that answers every message box and
 * modal loop with a fixed value. The cases cover closing through OnCloseQuery and OnClose, the
 * one-time OnCreate and modal showing. They also cover the screen's list of forms and its active
 * form, centring, scaling from a stored resolution and the checks on the active control. The last
 * ones check how exceptions and message boxes reach the host or the application's events.
 */
#include <gtest/gtest.h>

#include <optional>

#include "recorder.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"
#include "toolkit/controls/screen.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/font.h"

using namespace kv;

namespace {

// Registers itself as the platform host while it lives and records what it was asked. It keeps the
// last message box as caption and text, whether the form was visible inside ShowModal, and the
// last exception shown.
class TAnsweringHost : public TPlatformHost {
public:
  TAnsweringHost() { SetPlatformHost(this); }
  ~TAnsweringHost() override { SetPlatformHost(nullptr); }
  int MessageBox(const std::string& text, const std::string& caption, TMsgButtons) override {
    Asked = caption + ": " + text;
    return Answer;
  }
  int ShowModal(TCustomForm* form) override {
    WasVisible = form->Visible();
    return Answer;
  }
  void ShowException(const std::string& message) override { Shown = message; }
  int Answer = mrYes;
  std::string Asked;
  std::string Shown;
  bool WasVisible = false;
};

}  // namespace

TEST(Form, CloseAsksTheQueryThenActsOnTheCloseAction) {
  struct Case {
    const char* name;
    bool allow;
    TFormStyle style;
    std::optional<TCloseAction> action;  // what OnClose sets, if anything
    bool visibleAfter;
    bool released;
  };
  // When the query refuses, OnClose never runs and the form stays shown. Otherwise an unset action
  // hides a normal form but frees an MDI child, and OnClose can override that with caNone to keep
  // the form or caFree to free it.
  const Case cases[] = {
      {"refused", false, TFormStyle::fsNormal, std::nullopt, true, false},
      {"hidden by default", true, TFormStyle::fsNormal, std::nullopt, false, false},
      {"an MDI child is freed", true, TFormStyle::fsMDIChild, std::nullopt, false, true},
      {"kept open by OnClose", true, TFormStyle::fsNormal, TCloseAction::caNone, true, false},
      {"freed by OnClose", true, TFormStyle::fsNormal, TCloseAction::caFree, false, true},
  };
  for (const Case& c : cases) {
    TForm* form = TForm::Create(nullptr);
    form->SetFormStyle(c.style);
    form->Show();
    bool closeCalled = false;
    form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = c.allow; };
    form->OnClose = [&](TObject*, TCloseAction& action) {
      closeCalled = true;
      if (c.action) action = *c.action;
    };
    bool freed = false;
    form->OnDestroy = [&](TObject*) { freed = true; };
    form->OnCreate = [](TObject*) {};  // assigned after creation: OnDestroy still runs only if created
    form->Close();
    EXPECT_EQ(closeCalled, c.allow) << c.name;
    EXPECT_EQ(form->Visible(), c.visibleAfter) << c.name;
    // Released forms go at the end of the current message, not inside Close.
    Application().ProcessMessages();
    // A freed form leaves the screen's list, so a count of 0 shows the release happened. A form
    // still counted is freed here so that the next case starts from an empty screen.
    if (c.released) {
      EXPECT_EQ(Screen().FormCount(), 0) << c.name;
    } else {
      EXPECT_EQ(Screen().FormCount(), 1) << c.name;
      form->Free();
    }
    (void)freed;
  }
}

TEST(Form, OnCreateRunsOnceAndOnDestroyOnlyAfterIt) {
  int created = 0, destroyed = 0;
  TForm* form = TForm::Create(nullptr);
  form->OnCreate = [&](TObject*) { ++created; };
  form->OnDestroy = [&](TObject*) { ++destroyed; };
  form->Loaded();  // a form read from a stream gets its OnCreate once loaded
  form->Loaded();
  // The second Loaded does not raise OnCreate again.
  EXPECT_EQ(created, 1);
  form->Free();
  EXPECT_EQ(destroyed, 1);
}

TEST(Form, ShowModalRunsThroughTheHost) {
  TAnsweringHost host;
  host.Answer = mrOk;
  TForm* form = TForm::Create(nullptr);
  EXPECT_EQ(form->ShowModal(), mrOk);
  // The host saw the form visible during the modal call, and ShowModal hides it again once the
  // host has answered.
  EXPECT_TRUE(host.WasVisible);
  EXPECT_FALSE(form->Visible());
  form->Show();
  // ShowModal refuses a form that is already visible.
  EXPECT_THROW(form->ShowModal(), EInvalidOperation);
  form->Free();
}

TEST(Form, ScreenKeepsFormsAndTheActiveForm) {
  TForm* a = TForm::Create(nullptr);
  TForm* b = TForm::Create(nullptr);
  int activated = 0;
  b->OnActivate = [&](TObject*) { ++activated; };
  // Each form registers with the screen when created, in creation order, so b is the second entry.
  EXPECT_EQ(Screen().FormCount(), 2);
  EXPECT_EQ(Screen().Forms(1), b);
  b->Show();
  EXPECT_EQ(Screen().ActiveForm(), b);
  EXPECT_EQ(activated, 1);
  // Freeing the active form clears the screen's active form and removes it from the list.
  b->Free();
  EXPECT_EQ(Screen().ActiveForm(), nullptr);
  EXPECT_EQ(Screen().FormCount(), 1);
  a->Free();
}

TEST(Form, ScreenCenterPlacesTheFormWhenShown) {
  TForm* form = TForm::Create(nullptr);
  form->SetPosition(TPosition::poScreenCenter);
  form->SetBounds(0, 0, 400, 300);
  form->Show();
  // The centre is taken at Show, after the size is set, by integer division of the spare room.
  EXPECT_EQ(form->Left(), (Screen().Width() - 400) / 2);
  EXPECT_EQ(form->Top(), (Screen().Height() - 300) / 2);
  form->Free();
}

TEST(Form, ScalingToAnotherResolutionScalesChildrenAndClientSize) {
  TForm* form = TForm::Create(nullptr);
  form->SetClientWidth(240);
  form->SetClientHeight(120);
  TWinControl* box = TWinControl::Create(form);
  box->SetParent(form);
  box->SetBounds(12, 24, 48, 36);
  box->Font()->SetHeight(-20);
  form->Font()->SetHeight(-15);
  // As if read from a file written at 120 pixels per inch onto a 96 ppi screen.
  form->IncludeState(TComponentStateItem::csLoading);
  // With csLoading set, this stores 120 as the resolution the form was written at instead of
  // rescaling at once. Loaded then scales by 96/120 and leaves the form at 96.
  form->SetPixelsPerInch(120);
  form->Loaded();
  EXPECT_EQ(form->PixelsPerInch(), 96);
  // Each value is multiplied by 0.8: 12 gives 9.6 and so 10, 24 gives 19.2 and so 19, 48 gives
  // 38.4 and so 38, and 36 gives 28.8 and so 29.
  EXPECT_EQ(box->BoundsRect(), Bounds(10, 19, 38, 29));  // MulDiv rounds halves away from zero
  EXPECT_EQ(form->ClientWidth(), 192);
  EXPECT_EQ(form->ClientHeight(), 96);
  // Font heights scale the same way: -20 becomes -16 and -15 becomes -12.
  EXPECT_EQ(box->Font()->Height(), -16);
  EXPECT_EQ(form->Font()->Height(), -12);
  EXPECT_THROW(form->SetPixelsPerInch(0), EInvalidOperation);
  form->Free();
}

TEST(Form, ActiveControlMustBeAFocusableControlOnTheForm) {
  TForm* form = TForm::Create(nullptr);
  TForm* other = TForm::Create(nullptr);
  TWinControl* box = TWinControl::Create(form);
  box->SetParent(other);
  // The box is owned by form but parented to other, so it is not on the form and is refused. A
  // disabled box on the form is refused as well.
  EXPECT_THROW(form->SetActiveControl(box), EInvalidOperation);
  box->SetParent(form);
  box->SetEnabled(false);
  EXPECT_THROW(form->SetActiveControl(box), EInvalidOperation);
  box->SetEnabled(true);
  form->SetActiveControl(box);
  EXPECT_TRUE(box->Focused());
  other->Free();
  form->Free();
}

TEST(Application, ExceptionsGoToOnExceptionOrToTheHost) {
  TAnsweringHost host;
  // With no OnException handler the message goes to the host's ShowException.
  Application().HandleException(EInvalidOperation("Broken"));
  EXPECT_EQ(host.Shown, "Broken");
  std::string handled;
  Application().OnException = [&](TObject*, const std::exception& e) { handled = e.what(); };
  Application().HandleException(EConvertError("Bad number"));
  EXPECT_EQ(handled, "Bad number");
  // Once OnException is set the host is not called, so it still holds the first message.
  EXPECT_EQ(host.Shown, "Broken");
  // The application is shared by all tests, so the handler, which refers to a local, is removed
  // before that local goes out of scope.
  Application().OnException = nullptr;
}

TEST(Application, MessageBoxesAskTheHost) {
  EXPECT_EQ(Application().MessageBox("Save?", "Report", TMsgButtons::mbYesNoCancel), mrCancel);  // headless
  TAnsweringHost host;
  host.Answer = mrNo;
  EXPECT_EQ(Application().MessageBox("Save?", "Report", TMsgButtons::mbYesNoCancel), mrNo);
  EXPECT_EQ(host.Asked, "Report: Save?");
}
