#pragma once
// Evaluations: expressions whose results, as text, become the texts of
// controls. A band owns one collection of them; with Aggreg an evaluation
// accumulates over the records until a group band resets it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/collection.h"

namespace kv {

class TComponent;
class TEvalBand;
class TEvalCollection;
class TKVEvaluator;

// One computed evaluation of a band instance: the text and the control it is for.
struct TEvalValue {
  std::string Text;
  TComponent* Control = nullptr;
};
using TEvalValues = std::vector<TEvalValue>;

class TEvalCollectionItem : public TCollectionItem {
  KV_CLASS(TEvalCollectionItem, TCollectionItem)
public:
  explicit TEvalCollectionItem(TCollection* collection);
  ~TEvalCollectionItem() override;

  void Assign(const TPersistent* source) override;

  // Binds the expression to the datasets of the band's report page. An
  // expression that cannot be parsed stays unprepared and reads "ERROR".
  void Prepare();
  void UnPrepare();
  // The result as text; with a control and Aggreg, the current record is
  // folded into the aggregates first.
  std::string GetValue();
  // The text GetValue gave last since the evaluation was prepared; false when
  // it has not been computed since.
  bool LastValue(std::string& text) const;

  const std::string& Expression() const { return FExpression; }
  void SetExpression(const std::string& value);
  // Not owned: the band hears of its destruction and clears it.
  TComponent* Control() const { return FControl; }
  void SetControl(TComponent* value);
  bool Aggreg() const { return FAggreg; }
  void SetAggreg(bool value);
  TKVEvaluator* Evaluator() const { return FEvaluator.get(); }

  // Lays the band's page out again when this evaluation feeds a control.
  void Update();

private:
  friend class TEvalCollection;
  TEvalCollection* Evaluations() const;

  std::unique_ptr<TKVEvaluator> FEvaluator;
  std::string FExpression;
  TComponent* FControl = nullptr;
  bool FAggreg = false;
  bool FComputed = false;
  std::string FLastText;
};

class TEvalCollection : public TCollection {
  KV_CLASS(TEvalCollection, TCollection)
public:
  // band owns the collection and implements TEvalBand; it clears the controls
  // that go away (Refresh), so without a band controls must outlive the items.
  explicit TEvalCollection(TComponent* band);

  TEvalCollectionItem* Add();
  TEvalCollectionItem* Items(int index) const;
  void SetItem(int index, TEvalCollectionItem* value);
  TComponent* Band() const { return FBand; }
  TEvalBand* EvalBand() const;

  void Prepare();
  void UnPrepare();
  // Clears the control of every item fed into component, which is going away.
  void Refresh(TComponent* component);
  // Computes every evaluation for the current record, in index order, and
  // appends the results to values.
  void GetValues(TEvalValues& values);

private:
  TComponent* FBand;
};

// The evaluation that feeds control: searched on the nearest report page above
// control, band by band, each in index order; nullptr when there is none.
TEvalCollectionItem* GetEvaluationItem(const TComponent* control);

// Gives each control of values that is present its text through setText; a
// control that fails to take its text is passed over.
using TSetControlText = std::function<void(TComponent* control, const std::string& text)>;
void ApplyEvalValues(const TEvalValues& values, const TSetControlText& setText);

// A group band's instance restarts the aggregates of the evaluations that feed
// its controls.
void ResetGroupAggregates(const std::vector<TComponent*>& controls);

}  // namespace kv
