#include "bandstandins.h"

#include <algorithm>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/classregistry.h"

namespace kvtest {

KV_IMPLEMENT_CLASS(TStandInPage)
void TStandInPage::RegisterMembers(TClassBuilder<TStandInPage>&) {}

std::vector<TEvalCollection*> TStandInPage::BandEvaluations() const {
  std::vector<TEvalCollection*> result;
  for (TStandInBand* band : Bands) result.push_back(band->Evaluations());
  return result;
}

KV_IMPLEMENT_CLASS(TStandInControl)
void TStandInControl::RegisterMembers(TClassBuilder<TStandInControl>&) {}

KV_IMPLEMENT_CLASS(TStandInBand)
void TStandInBand::RegisterMembers(TClassBuilder<TStandInBand>& c) {
  c.Prop("Evaluations", &TStandInBand::Evaluations, nullptr);
}

TStandInBand::TStandInBand(TComponent* owner)
    : TComponent(owner), FEvaluations(std::make_unique<TEvalCollection>(this)) {
  // A band owned by anything but a form keeps a null Page, so its EvalDataSets returns null and
  // EvaluationsChanged does nothing.
  if (auto* form = dynamic_cast<TStandInForm*>(owner)) {
    Page = form->Page;
    Page->Bands.push_back(this);
  }
}

TStandInBand::~TStandInBand() {
  if (Page) std::erase(Page->Bands, this);
}

void TStandInBand::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove) FEvaluations->Refresh(component);
}

void TStandInBand::EvaluationsChanged() {
  // Rebuilds counts only changes made while neither the page nor the band is loading.
  if (!Page || Page->Loading || ComponentState().Contains(TComponentStateItem::csLoading)) return;
  ++Page->Rebuilds;
}

KV_IMPLEMENT_CLASS(TStandInForm)
void TStandInForm::RegisterMembers(TClassBuilder<TStandInForm>&) {}

TStandInForm::TStandInForm(TComponent* owner) : TComponent(owner), Page(TStandInPage::Create(nullptr)) {}

TStandInForm::~TStandInForm() {
  // Freeing the page first would leave each band's destructor erasing itself from a freed list.
  DestroyComponents();  // the bands leave the page first
  Page->Free();
}

void TStandInForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
  for (TComponent* c : ComponentList()) proc(c);
}

void RegisterStandIns() { RegisterClasses<TStandInForm, TStandInBand, TStandInControl>(); }

}  // namespace kvtest
