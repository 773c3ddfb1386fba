/*
 * Tests of the link between windowed controls and platform windows. TLogHost installs itself as
 * the platform host for its lifetime and gives each windowed control a TLogPeer. Each peer call
 * writes "Name event" into the host's Log, so a test reads which calls a model change produced.
 * The last test creates no TLogHost and checks the invalid rectangle the form collects instead.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/host.h"
#include "toolkit/controls/panel.h"

using namespace kv;

namespace {

// Peers that log what the model told them, as the designer's Qt peers will.
class TLogHost : public TPlatformHost {
public:
  TLogHost() { SetPlatformHost(this); }
  // Peers keep a reference to the host, so a test must free its controls before the host goes,
  // which declaring host first ensures.
  ~TLogHost() override { SetPlatformHost(nullptr); }

  class TLogPeer : public TWindowPeer {
  public:
    TLogPeer(TLogHost& host, TWinControl* control) : FHost(host), FControl(control) {}
    ~TLogPeer() override { Log("destroyed"); }
    void BoundsChanged() override { Log("bounds"); }
    void ShowingChanged(bool showing) override { Log(showing ? "shown" : "hidden"); }
    void Invalidate(const TRect&, bool) override { Log("invalidate"); }
    void Update() override { Log("update"); }
    void ZOrderChanged() override { Log("zorder"); }
    void TextChanged() override { Log("text"); }
    void SetFocus() override { Log("focus"); }

  private:
    // Each entry uses the control's name at the time of the call.
    void Log(const std::string& what) { FHost.Log.push_back(FControl->Name() + " " + what); }
    TLogHost& FHost;
    TWinControl* FControl;
  };

  std::unique_ptr<TWindowPeer> CreatePeer(TWinControl* control, const TCreateParams& params) override {
    // WS_CHILD in the style marks a child window, and its absence a top-level one.
    Log.push_back(control->Name() + " created" + ((params.Style & WS_CHILD) ? " child" : " top"));
    return std::make_unique<TLogPeer>(*this, control);
  }
  std::vector<std::string> Log;
  bool Has(const std::string& entry) const { return std::find(Log.begin(), Log.end(), entry) != Log.end(); }
};

}  // namespace

TEST(Peers, AShownControlGetsAPeerThatFollowsTheModel) {
  TLogHost host;
  TForm* form = TForm::Create(nullptr);
  form->SetName("Form");
  TPanel* panel = TPanel::Create(form);
  panel->SetName("Panel");
  panel->SetParent(form);
  EXPECT_TRUE(host.Log.empty());  // nothing shown, no windows
  form->Show();
  EXPECT_TRUE(host.Has("Form created top"));
  EXPECT_TRUE(host.Has("Panel created child"));
  EXPECT_TRUE(host.Has("Panel shown"));
  host.Log.clear();
  panel->SetBounds(5, 5, 50, 50);
  panel->SetCaption("Hello");
  panel->Invalidate();
  panel->Update();
  panel->SetFocus();
  panel->SendToBack();
  panel->Hide();
  for (const char* entry : {"Panel bounds", "Panel text", "Panel invalidate", "Panel update", "Panel focus",
                            "Panel zorder", "Panel hidden"})
    EXPECT_TRUE(host.Has(entry)) << entry;
  host.Log.clear();
  // Leaving the window tree destroys the panel's peer before the panel itself is freed.
  panel->SetParent(nullptr);  // out of the window tree: its window goes
  EXPECT_TRUE(host.Has("Panel destroyed"));
  panel->Free();
  form->Free();
  EXPECT_TRUE(host.Has("Form destroyed"));
}

TEST(Peers, HeadlessInvalidationIsRecordedUntilUpdate) {
  TForm* form = TForm::Create(nullptr);
  form->SetBounds(0, 0, 200, 100);
  TPanel* panel = TPanel::Create(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 30, 30);
  form->Update();
  panel->SetLeft(50);  // the old and the new place on the parent
  // The panel's old place, (10,10,40,40), and its new one, (50,10,80,40), join into (10,10,80,40).
  EXPECT_EQ(form->InvalidRect(), Rect(10, 10, 80, 40));
  form->Update();
  EXPECT_TRUE(form->InvalidRect().IsEmpty());
  panel->SetLeft(-10000);  // parked out of sight: only the old place
  // The new place is out of sight, so only the old (50,10,80,40) is invalidated.
  EXPECT_EQ(form->InvalidRect(), Rect(50, 10, 80, 40));
  form->Free();
}
