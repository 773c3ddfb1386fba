#pragma once
// TBandItem: one placed repetition of a band on an output page. It keeps its
// position (at zoom 100), the record it shows (a bookmark of the band's
// dataset) and the texts the band's evaluations had for that record, so that
// one set of band controls can draw every instance.
#include <memory>

#include "report/evalcollection.h"
#include "toolkit/core/component.h"
#include "toolkit/db/bookmark.h"
#include "toolkit/graphics/rect.h"

namespace kv {

class TCustomReportPage;
class TKVBand;

class TBandItem : public TComponent {
  KV_CLASS(TBandItem, TComponent)
public:
  explicit TBandItem(TComponent* page);
  ~TBandItem() override;

  // The small members first: they fill the space the component leaves at its end.
  int ItemLeft = 0;
  int ItemTop = 0;
  TBookmark ItemBookmark;
  TKVBand* Band = nullptr;
  // The parent band's instance whose record this one was laid out under: the
  // output page may be sorted, so the order of the list does not tell.
  TBandItem* ParentItem = nullptr;

  // The stored texts with their controls; empty for a band without evaluations.
  const TEvalValues& ValueList() const;
  // Forgets the texts meant for control, which is going away.
  void RemoveControl(const TComponent* control);

  void FreeBookmark();
  void SetTopLeft(TPoint p);
  TPoint GetTopLeft() const;
  TRect BandRect() const;
  // Takes the texts of the band's evaluations for the current record; a
  // group band's instance restarts the aggregates it shows, unless it only
  // repeats a group header on a new page.
  void SetValues(bool restartAggregates = true);
  // Writes the stored texts into their controls.
  void SetControlValues();
  // Puts the instance's record back and shows its texts.
  void SyncDS();

private:
  void SyncParent();
  TCustomReportPage* Page() const;

  std::unique_ptr<TEvalValues> FValues;
};

}  // namespace kv
