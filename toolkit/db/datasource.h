#pragma once
// TDataSource: connects a dataset to the data links of data-aware objects (controls,
// detail queries) and tells them about the dataset's changes.
#include <vector>

#include "toolkit/core/component.h"
#include "toolkit/core/event.h"
#include "toolkit/db/datalink.h"

namespace kv {

class TDataSet;
class TField;

using TDataChangeEvent = TEvent<TObject*, TField*>;

class TDataSource : public TComponent {
  KV_CLASS(TDataSource, TComponent)
public:
  explicit TDataSource(TComponent* owner);
  ~TDataSource() override;

  TDataSet* DataSet() const { return FDataSet; }
  // Raises EDatabaseError when the dataset's masters lead back to this source.
  void SetDataSet(TDataSet* dataSet);
  // Whether following master links from this source (its dataset, that dataset's
  // master source, ...) reaches dataSet or source.
  bool LeadsTo(const TDataSet* dataSet, const TDataSource* source = nullptr) const;
  // A disabled data source tells its links nothing; they see it as inactive.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);

  // The record changed (field is nullptr: the whole record).
  TDataChangeEvent OnDataChange;
  TNotifyEvent OnStateChange;

  // Sent by the dataset.
  void DataEvent(TDataEvent event);
  // Data links register themselves.
  void AddDataLink(TDataLink* link);
  void RemoveDataLink(TDataLink* link);
  int DataLinkCount() const { return static_cast<int>(FDataLinks.size()); }

  void Notification(TComponent* component, TOperation operation) override;

private:
  void NotifyLinks(TDataEvent event);

  TDataSet* FDataSet = nullptr;
  bool FEnabled = true;
  std::vector<TDataLink*> FDataLinks;
};

}  // namespace kv
