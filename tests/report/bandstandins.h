#pragma once
// Stand-ins for the report page, the band and the band controls, as far as
// evaluations need them: a form owns bands and controls and has one page that
// lists its bands; a control's parent is its band, a band's parent the page.
#include <string>
#include <vector>

#include "report/evalband.h"
#include "report/evalcollection.h"
#include "toolkit/core/component.h"

namespace kvtest {

using namespace kv;

class TStandInBand;

class TStandInPage : public TComponent, public TEvalPage {
  KV_CLASS(TStandInPage, TComponent)
public:
  explicit TStandInPage(TComponent* owner) : TComponent(owner) {}
  std::vector<TStandInBand*> Bands;
  TQRDataSetList DataSets;
  bool Loading = false;
  int Rebuilds = 0;
  std::vector<TEvalCollection*> BandEvaluations() const override;
};

class TStandInControl : public TComponent {
  KV_CLASS(TStandInControl, TComponent)
public:
  explicit TStandInControl(TComponent* owner) : TComponent(owner) {}
  TComponent* Parent = nullptr;
  TComponent* GetParentComponent() const override { return Parent; }
};

class TStandInBand : public TComponent, public TEvalBand {
  KV_CLASS(TStandInBand, TComponent)
public:
  // Joins the page of its form, if its owner is one.
  explicit TStandInBand(TComponent* owner);
  ~TStandInBand() override;

  TEvalCollection* Evaluations() const { return FEvaluations.get(); }
  TStandInPage* Page = nullptr;

  TComponent* GetParentComponent() const override { return Page; }
  void Notification(TComponent* component, TOperation operation) override;
  const TQRDataSetList* EvalDataSets() const override { return Page ? &Page->DataSets : nullptr; }
  void EvaluationsChanged() override;

private:
  std::unique_ptr<TEvalCollection> FEvaluations;
};

// A root that lists every component it owns; its page is not streamed.
class TStandInForm : public TComponent {
  KV_CLASS(TStandInForm, TComponent)
public:
  explicit TStandInForm(TComponent* owner);
  ~TStandInForm() override;
  TStandInPage* Page;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
};

void RegisterStandIns();

}  // namespace kvtest
