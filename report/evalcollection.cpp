/*
 * Each item pairs an expression with the control it feeds and owns an evaluator for it. The
 * collection lives on a band and reaches it through TEvalBand, for datasets and change notices.
 * Prepare and UnPrepare bracket evaluation, and GetValue computes the text and remembers it for
 * LastValue. The free functions find a control's item through its page, write lists of texts into
 * controls and restart group aggregates.
 */
#include "report/evalcollection.h"

#include "expr/kvevaluator.h"
#include "report/evalband.h"
#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TEvalCollectionItem)
void TEvalCollectionItem::RegisterMembers(TClassBuilder<TEvalCollectionItem>& c) {
  c.Prop("Expression", &TEvalCollectionItem::Expression, &TEvalCollectionItem::SetExpression);
  c.Prop("Control", &TEvalCollectionItem::Control, &TEvalCollectionItem::SetControl);
  c.Prop("Aggreg", &TEvalCollectionItem::Aggreg, &TEvalCollectionItem::SetAggreg).NoDefault();
}

TEvalCollectionItem::TEvalCollectionItem(TCollection* collection)
    : TCollectionItem(collection), FEvaluator(std::make_unique<TKVEvaluator>()) {}

TEvalCollectionItem::~TEvalCollectionItem() = default;

void TEvalCollectionItem::Assign(const TPersistent* source) {
  auto* item = dynamic_cast<const TEvalCollectionItem*>(source);
  // Sources that are not evaluation items go to the base class.
  if (!item) return TCollectionItem::Assign(source);
  // Copies through the setters, so each changed field sends its own change notice.
  SetExpression(item->FExpression);
  SetControl(item->FControl);
  SetAggreg(item->FAggreg);
}

TEvalCollection* TEvalCollectionItem::Evaluations() const { return dynamic_cast<TEvalCollection*>(Collection()); }

void TEvalCollectionItem::Prepare() {
  // Clears the remembered state, so LastValue reports nothing until the next GetValue.
  FComputed = false;
  TEvalCollection* evaluations = Evaluations();
  TEvalBand* band = evaluations ? evaluations->EvalBand() : nullptr;
  // Null when the collection has no band or the band is on no page.
  FEvaluator->SetDataSets(band ? band->EvalDataSets() : nullptr);
  try {
    FEvaluator->Prepare(FExpression);
  } catch (const EConvertError&) {
    // A malformed number: the evaluator stays unprepared and reads "ERROR",
    // as any other expression that cannot be evaluated.
  }
}

void TEvalCollectionItem::UnPrepare() {
  FEvaluator->UnPrepare();
  FComputed = false;
}

std::string TEvalCollectionItem::GetValue() {
  // Only an evaluation that shows somewhere accumulates.
  if (FControl && FAggreg) FEvaluator->SetAggregate(true);
  std::string text = FEvaluator->StringValue();
  // Aggregate mode is switched off right after this read, so it holds only for this one
  // evaluation.
  if (FAggreg) FEvaluator->SetAggregate(false);
  // Remembered for LastValue, which TBandItem::SetValues reads for controls fed from another band.
  FLastText = text;
  FComputed = true;
  return text;
}

bool TEvalCollectionItem::LastValue(std::string& text) const {
  if (FComputed) text = FLastText;
  return FComputed;
}

void TEvalCollectionItem::SetExpression(const std::string& value) {
  // Setters ignore unchanged values, so no notice is sent for them.
  if (value == FExpression) return;
  FExpression = value;
  Update();
}

void TEvalCollectionItem::SetControl(TComponent* value) {
  if (value == FControl) return;
  FControl = value;
  TEvalCollection* evaluations = Evaluations();
  // Registers the band for the new control's free notification.
  if (value && evaluations && evaluations->Band()) value->FreeNotification(evaluations->Band());
  Update();
}

void TEvalCollectionItem::SetAggreg(bool value) {
  if (value == FAggreg) return;
  FAggreg = value;
  Update();
}

void TEvalCollectionItem::Update() {
  // An item without a control or with an empty expression feeds nothing, so changing it triggers
  // no relayout.
  if (!FControl || FExpression.empty()) return;
  TEvalCollection* evaluations = Evaluations();
  if (TEvalBand* band = evaluations ? evaluations->EvalBand() : nullptr) band->EvaluationsChanged();
}

KV_IMPLEMENT_CLASS(TEvalCollection)
void TEvalCollection::RegisterMembers(TClassBuilder<TEvalCollection>&) {}

TEvalCollection::TEvalCollection(TComponent* band)
    : TCollection(TEvalCollectionItem::StaticClass(), band, "Evaluations"), FBand(band) {}

TEvalCollectionItem* TEvalCollection::Add() { return static_cast<TEvalCollectionItem*>(TCollection::Add()); }

TEvalCollectionItem* TEvalCollection::Items(int index) const {
  return static_cast<TEvalCollectionItem*>(TCollection::Items(index));
}

// Copies the value into the existing item rather than replacing it.
void TEvalCollection::SetItem(int index, TEvalCollectionItem* value) { Items(index)->Assign(value); }

// Null when the owning component does not implement TEvalBand.
TEvalBand* TEvalCollection::EvalBand() const { return dynamic_cast<TEvalBand*>(FBand); }

void TEvalCollection::Prepare() {
  for (int i = 0; i < Count(); ++i) Items(i)->Prepare();
}

void TEvalCollection::UnPrepare() {
  for (int i = 0; i < Count(); ++i) Items(i)->UnPrepare();
}

void TEvalCollection::Refresh(TComponent* component) {
  // Clears the control of every matching item but keeps the items, bypassing SetControl, so no
  // notice is sent.
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->FControl == component) Items(i)->FControl = nullptr;
}

void TEvalCollection::GetValues(TEvalValues& values) {
  for (int i = 0; i < Count(); ++i) {
    TEvalCollectionItem* item = Items(i);
    // One entry per item, in collection order, including items without a control; ApplyEvalValues
    // skips those. Every item is evaluated, aggregates included.
    values.push_back({item->GetValue(), item->Control()});
  }
}

TEvalCollectionItem* GetEvaluationItem(const TComponent* control) {
  if (!control) return nullptr;
  const TEvalPage* page = nullptr;
  // Walks up the parent chain to the first component that implements TEvalPage.
  for (TComponent* parent = control->GetParentComponent(); parent; parent = parent->GetParentComponent())
    if ((page = dynamic_cast<const TEvalPage*>(parent))) break;
  if (!page) return nullptr;
  // The first matching item across the page's bands is returned; null collections are skipped.
  for (TEvalCollection* evaluations : page->BandEvaluations())
    for (int i = 0; evaluations && i < evaluations->Count(); ++i)
      if (evaluations->Items(i)->Control() == control) return evaluations->Items(i);
  return nullptr;
}

void ApplyEvalValues(const TEvalValues& values, const TSetControlText& setText) {
  for (const TEvalValue& value : values) {
    if (!value.Control) continue;
    try {
      setText(value.Control, value.Text);
    } catch (const Exception&) {
      // One control that refuses its text must not keep the others from theirs.
    }
  }
}

void ResetGroupAggregates(const std::vector<TComponent*>& controls) {
  for (TComponent* control : controls) {
    TEvalCollectionItem* item = GetEvaluationItem(control);
    // Controls without an evaluation, or whose evaluation is not marked Aggreg, are left alone.
    if (item && item->Aggreg()) item->Evaluator()->Reset();
  }
}

}  // namespace kv
