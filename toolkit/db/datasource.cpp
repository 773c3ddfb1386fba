/*
 * Connects one dataset to a list of data links. SetDataSet registers this source with the dataset
 * (AddDataSource plus a free notification), and the dataset then calls DataEvent. DataEvent fires
 * OnStateChange for active changes, passes every event to the links, and fires OnDataChange for
 * the other events while the dataset is open. A disabled source drops the dataset's events, but
 * SetDataSet and SetEnabled tell the links directly with deActiveChange. LeadsTo walks the master
 * chain so that SetDataSet can refuse a link that would make a dataset follow itself.
 */
#include "toolkit/db/datasource.h"

#include <algorithm>

#include "toolkit/core/classbuilder.h"
#include "toolkit/db/dataset.h"
#include "toolkit/db/dberror.h"

namespace kv {

KV_IMPLEMENT_CLASS(TDataSource)
void TDataSource::RegisterMembers(TClassBuilder<TDataSource>& c) {
  c.Prop("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
  c.Prop("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
  c.Prop("OnDataChange", &TDataSource::OnDataChange, &TDataSource::OnDataChange);
  c.Prop("OnStateChange", &TDataSource::OnStateChange, &TDataSource::OnStateChange);
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

// Letting go of the dataset first sends deActiveChange to the links still attached. The loop then
// ends only because each link's SetDataSource(nullptr) takes it out of FDataLinks.
TDataSource::~TDataSource() {
  SetDataSet(nullptr);
  while (!FDataLinks.empty()) FDataLinks.back()->SetDataSource(nullptr);
}

bool TDataSource::LeadsTo(const TDataSet* dataSet, const TDataSource* source) const {
  // Bounded, so that a circle made some other way cannot hang the walk.
  int steps = 0;
  // Each step checks the current source and its dataset, then moves to that dataset's master
  // source. For example, when A feeds dataset X and X's master is B, the walk visits A, then B,
  // then B's dataset's master, until a source is null.
  for (const TDataSource* s = this; s && steps < 10000; ++steps) {
    if ((dataSet && s->FDataSet == dataSet) || s == source) return true;
    s = s->FDataSet ? s->FDataSet->MasterSource() : nullptr;
  }
  return false;
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
  // Setting the same dataset does nothing. The circle check runs before any state changes, so a
  // refused dataset leaves the old link in place.
  if (dataSet == FDataSet) return;
  // A dataset whose masters lead back here would, through this source, follow itself.
  if (dataSet && dataSet->MasterSource() && dataSet->MasterSource()->LeadsTo(nullptr, this))
    throw EDatabaseError(Name() + ": Circular data link: the dataset's masters use this data source");
  if (FDataSet) {
    FDataSet->RemoveDataSource(this);
    FDataSet->RemoveFreeNotification(this);
  }
  FDataSet = dataSet;
  if (FDataSet) {
    FDataSet->FreeNotification(this);
    FDataSet->AddDataSource(this);
  }
  // The links are told even when this source is disabled, because this call does not go through
  // DataEvent's Enabled check.
  NotifyLinks(TDataEvent::deActiveChange);
}

void TDataSource::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  NotifyLinks(TDataEvent::deActiveChange);
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // A dataset being freed unlinks itself here, so FDataSet does not keep pointing to it.
  if (operation == TOperation::opRemove && component == FDataSet) SetDataSet(nullptr);
}

void TDataSource::AddDataLink(TDataLink* link) {
  // Adding a link twice keeps one entry, so the link is told once per event.
  if (std::find(FDataLinks.begin(), FDataLinks.end(), link) == FDataLinks.end()) FDataLinks.push_back(link);
}

void TDataSource::RemoveDataLink(TDataLink* link) { std::erase(FDataLinks, link); }

void TDataSource::DataEvent(TDataEvent event) {
  if (!FEnabled) return;
  if (event == TDataEvent::deActiveChange) OnStateChange(this);
  NotifyLinks(event);
  // The field argument is nullptr, which stands for the whole record.
  if (FDataSet && FDataSet->Active() && event != TDataEvent::deActiveChange) OnDataChange(this, nullptr);
}

void TDataSource::NotifyLinks(TDataEvent event) {
  const std::vector<TDataLink*> links = FDataLinks;  // links may leave while being told
  // Each link from the copy is checked against the live list, so a link removed by an earlier
  // link's handler is skipped.
  for (TDataLink* link : links)
    if (std::find(FDataLinks.begin(), FDataLinks.end(), link) != FDataLinks.end()) link->DataEvent(event);
}

}  // namespace kv
