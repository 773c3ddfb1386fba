// The page list build of a report page: bands are taken tree by tree, each
// detail tree once per record, into output pages, columns and page breaks.
#include <algorithm>
#include <climits>

#include "report/banditem.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/db/dataset.h"

namespace kv {

namespace {

// A dataset that could not be opened has no records to place.
bool AtEnd(TDataSet* data) {
  try {
    return !data->Active() || data->Eof();
  } catch (const Exception&) {
    return true;
  }
}

bool IsDetail(const TKVBand* band) { return band->BandType() == TBandType::btDetail; }

bool IsStandalone(TKVBand* band) { return !band->HasParentBand() && !band->HasChildBand(); }

}  // namespace

void TCustomReportPage::MakePageList() {
  StartOfTree = true;
  ResumingTree = false;
  KeptBack = false;
  SuppressedOnPage = false;
  Finishing = false;
  if (OwnerLoading()) return;
  // Every dataset is open before any band prepares its expressions: a group
  // header comes before its detail band and names the detail's fields, which
  // a closed dataset does not have yet.
  for (TKVBand* band : FBands)
    if (TDataSet* data = band->Dataset()) {
      try {
        if (data->Active()) data->First();
        else data->Open();
      } catch (const Exception&) {
        // A dataset that cannot open counts as one at its end.
      }
    }
  for (TKVBand* band : FBands) {
    band->PendingBands.clear();
    band->ActiveItem = nullptr;
    band->TargetControl = nullptr;
    band->PrevValue.clear();
    band->UnPrepare();
    band->Prepare();
    band->CurrentColumn = 1;
    band->LastPlaced = nullptr;
    band->AwaitingParent.clear();
    band->LaidOut = true;
  }
  InPageBreak = false;
  ClearPageList();
  TKVReport* report = Report();
  if (report && !report->SwitchOn()) return;

  const TRect area = GetAlignRect();
  BuildPage = 1;
  CurrentBandRect = {area.Left, 0, area.Right, area.Top};
  LastBand = nullptr;
  TKVBand* band = GetNextBand(nullptr);
  while (band) {
    AddBand(band);
    LastBand = band;
    band = GetNextBand(band);
    if (!band && AnyDetailLeft()) {
      // A fresh page that took no instance, or one that shows the same
      // records as the page before it, would be followed by more of the
      // same: the data left cannot be placed, so the build ends here.
      if (GetPageList(BuildPage - 1).empty() || RepeatsPreviousPage()) {
        if (GetPageCount() >= BuildPage) {
          for (TBandItem* item : FPageList[BuildPage - 1]) item->Free();
          FPageList.resize(BuildPage - 1);
        }
        break;
      }
      AddJumpBands(BuildPage - 1);
      NewPage(nullptr);
      band = GetNextBand(nullptr);
    }
  }
  Finishing = true;
  AddReportFooters();
  const int pages = GetPageCount();
  if (pages == 1) AddJumpBands(0);
  else if (pages > 1) AddJumpBands(pages - 1);

  if (GetPageCount() < FPageIndex) {
    if (GetPageCount() == 0) {
      FPageIndex = 1;
      if (report) report->SetPageIndex(1);
      return;
    }
    SetPageIndex(GetPageCount());
  }
  ParkVisibleBands();
  if (report) report->PageRefreshed(this);
  if (report && report->GetActiveReportPage() == this) InvalidateRect(ClientRect(), true);
}

bool TCustomReportPage::RepeatsPreviousPage() const {
  if (BuildPage < 2 || GetPageCount() < BuildPage) return false;
  const TOutputPage& page = FPageList[BuildPage - 1];
  const TOutputPage& before = FPageList[BuildPage - 2];
  if (page.size() != before.size()) return false;
  try {
    for (size_t i = 0; i < page.size(); ++i) {
      if (page[i]->Band != before[i]->Band) return false;
      TDataSet* data = page[i]->Band ? page[i]->Band->Dataset() : nullptr;
      if (data && data->CompareBookmarks(page[i]->ItemBookmark, before[i]->ItemBookmark) != 0) return false;
    }
  } catch (const Exception&) {
    return false;
  }
  return true;
}

bool TCustomReportPage::AnyDetailLeft() {
  for (TKVBand* band : FBands)
    if (IsDetail(band) && band->Dataset() && !AtEnd(band->Dataset())) return true;
  return false;
}

void TCustomReportPage::AddJumpBands(int sortPage) {
  bool offered = false;
  for (TKVBand* band : TBandList(FBands))
    if (band->Jump()) {
      StartOfTree = true;
      AddBand(band);
      offered = true;
    }
  if (!offered || sortPage < 0 || sortPage >= GetPageCount()) return;
  TOutputPage& page = FPageList[sortPage];
  std::stable_sort(page.begin(), page.end(), [](const TBandItem* a, const TBandItem* b) { return Compare(a, b) < 0; });
}

void TCustomReportPage::AddReportFooters() {
  StartOfTree = true;
  InPageBreak = true;
  for (TKVBand* band : TBandList(FBands))
    if (band->BandType() == TBandType::btReportFooter && IsStandalone(band)) AddBand(band);
}

bool TCustomReportPage::IsPlaceable(TKVBand* band) {
  return !(IsDetail(band) && band->Dataset() && AtEnd(band->Dataset()));
}

TKVBand* TCustomReportPage::FirstBand() {
  for (TKVBand* band : FBands)
    if (!band->HasParentBand() && IsPlaceable(band)) {
      StartOfTree = true;
      return band;
    }
  return nullptr;
}

TKVBand* TCustomReportPage::NextRootBand(TKVBand* band) {
  const int index = IndexOfBand(band);
  TKVBand* root = band->Root();
  for (int i = index + 1; i < GetBandCount(); ++i) {
    TKVBand* next = FBands[i];
    if (next->Jump() || next->HasParentBand() || next->Root() == root || !IsPlaceable(next)) continue;
    StartOfTree = true;
    return next;
  }
  return nullptr;
}

bool TCustomReportPage::NextRecord(TKVBand* band) {
  TDataSet* data = band->Dataset();
  if (!data) return false;
  try {
    data->Next();
    // A detail band below a detail band leaves its master to AdvanceRecord,
    // which climbs to it and moves it on: moving it here as well would skip
    // a master record.
    TKVBand* parent = band->ParentBand();
    if (data->Eof() && parent && !IsDetail(parent)) parent->UpdateDatasetForced();
    return !data->Eof();
  } catch (const Exception&) {
    return false;
  }
}

TKVBand* TCustomReportPage::PrevDetailBand(TKVBand* band) {
  TKVBand* root = band->Root();
  for (int i = IndexOfBand(band) - 1; i >= 0; --i)
    if (FBands[i]->Root() == root && IsDetail(FBands[i])) return FBands[i];
  return nullptr;
}

bool TCustomReportPage::AdvanceRecord(TKVBand*& band) {
  for (;;) {
    if (!IsDetail(band) || !band->PendingBands.empty()) return true;
    if (band->Dataset() && NextRecord(band)) return true;
    TKVBand* previous = PrevDetailBand(band);
    if (!previous) return false;
    band = previous;
  }
}

bool TCustomReportPage::Collides(const TRect& q, TKVBand* band) {
  TKVBand* root = band->Root();
  const int index = IndexOfBand(band);
  // Jump bands are flowed around by GetNextRect, not collided with.
  for (int i = index + 1; i < GetBandCount(); ++i)
    if (!FBands[i]->Jump() && FBands[i]->Root() != root && Touches(q, FBands[i]->GetPosRect())) return true;
  const TRect area = GetAlignRect();
  if (q.Bottom > area.Bottom) return true;
  return q.Right > area.Right && root->CurrentColumn > 1;
}

bool TCustomReportPage::TryNextColumn(TKVBand* band, bool commit) {
  TKVBand* root = band->Root();
  if (root->CurrentColumn >= root->Columns()) return false;
  ++root->CurrentColumn;
  const TRect saved = CurrentBandRect;
  TRect top;
  TopOfChild(band, top);
  CurrentBandRect = top;
  const bool fits = !Collides(band->GetNextRect(), band);
  if (!commit) {
    --root->CurrentColumn;
    CurrentBandRect = saved;
  }
  return fits;
}

bool TCustomReportPage::Fits(TKVBand* band) {
  if (!Collides(band->GetNextRect(), band)) return true;
  if (TryNextColumn(band, false)) return TryNextColumn(band, true);
  return false;
}

TKVBand* TCustomReportPage::PopQueue(TKVBand* band) {
  TKVBand* first = band->PendingBands.front();
  band->PendingBands.erase(band->PendingBands.begin());
  if (first != band) {
    first->PendingBands = std::move(band->PendingBands);
    band->PendingBands.clear();
  }
  return first;
}

bool TCustomReportPage::NextInQueue(TKVBand*& band, TKVBand*& result) {
  // Each round pops a band, fills the queue or moves the root's dataset on.
  for (;;) {
    if (!band->PendingBands.empty()) {
      if (!Fits(band->PendingBands.front())) return false;
      result = PopQueue(band);
      return true;
    }
    const bool hasDescendants = band->HasChildBand();
    if (hasDescendants) {
      band->GetChildList(false, true);
      if (KeepsOffThisPage(band)) {
        KeptBack = true;
        return false;
      }
      continue;
    }
    if (TKVBand* detail = NextDetailRecord(band)) {
      band = detail;
      continue;
    }
    return false;
  }
}

TKVBand* TCustomReportPage::NextDetailRecord(TKVBand* band) {
  if (IsDetail(band) || !band->HasParentBand()) return nullptr;
  // The group band's own detail moves on first; when its records are done, the
  // detail above it does, so that a footer under nested details (an order
  // total under the items) lets the orders and customers go on after it.
  // A tree with one level of detail moves its root, as before.
  for (TKVBand* detail = band->ParentBand(); detail; detail = detail->ParentBand()) {
    if (!IsDetail(detail) && detail->HasParentBand()) continue;
    if (detail->Dataset() && !AtEnd(detail->Dataset()) && NextRecord(detail)) return detail;
  }
  return nullptr;
}

bool TCustomReportPage::RepeatDetail(TKVBand* band, TKVBand*& result) {
  if (!IsDetail(band)) return false;
  if (!Collides(band->GetNextRect(), band)) {
    result = band;
    return true;
  }
  if (!TryNextColumn(band, false)) return false;
  result = band;
  return TryNextColumn(band, true);
}

TKVBand* TCustomReportPage::GetNextBand(TKVBand* band) {
  TKVBand* result = nullptr;
  if (!band) {
    result = FirstBand();
    if (result && ResumeTree(result, result)) return result;
    if (TookKeptBack()) return nullptr;
    if (result && result->HasChildBand()) {
      band = result;
      result = nullptr;
      NextInQueue(band, result);
      TookKeptBack();
    }
    return result;
  }
  if (!AdvanceRecord(band)) {
    result = NextRootBand(band);
  } else {
    // A detail band that still queues the bands of its record (a footer that
    // did not fit) has not moved on to its next record: repeating it would
    // place the same record twice.
    const bool queued = !band->PendingBands.empty();
    if (NextInQueue(band, result)) return result;
    if (TookKeptBack()) return nullptr;
    if (!queued && RepeatDetail(band, result)) return result;
    result = NextRootBand(band);
  }
  if (result) {
    if (ResumeTree(result, result)) return result;
    if (TookKeptBack()) return nullptr;
    TKVBand* r = result;
    if (NextInQueue(r, result)) return result;
    if (TookKeptBack()) return nullptr;
    RepeatDetail(r, result);
  }
  return result;
}

bool TCustomReportPage::TookKeptBack() {
  // The page ends here: the queued tree goes on at the top of the next one.
  const bool kept = KeptBack;
  KeptBack = false;
  return kept;
}

bool TCustomReportPage::ResumeTree(TKVBand* root, TKVBand*& result) {
  // The queue travels with the band placed last: when a page break cut it
  // off (a group footer after the record placed last), the tree goes on with
  // it. Starting the tree over would place that record again, and count it
  // twice in the totals.
  for (TKVBand* band : FBands) {
    if (band->PendingBands.empty() || band->Root() != root) continue;
    TKVBand* holder = band;
    ResumingTree = true;
    if (NextInQueue(holder, result)) return true;
    ResumingTree = false;
    return false;
  }
  return false;
}

TKVBand* TCustomReportPage::TopOfChild(TKVBand* band, TRect& rect) {
  int top = INT_MAX;
  TKVBand* candidate = band;
  TKVBand* root = band->Root();
  const TOutputPage& building = GetPageList(BuildPage - 1);
  TBandItem* first = nullptr;
  for (TBandItem* item : building)
    if (item->Band && item->Band->Root() == root && (!first || item->BandRect().Top < first->BandRect().Top))
      first = item;
  if (first) {
    top = first->BandRect().Top;
    candidate = first->Band;
  } else {
    // No instance of the tree on the page (or no page yet): the tree's design top.
    TKVBand* highest = nullptr;
    for (TKVBand* b : FBands)
      if (b->Root() == root && (!highest || b->GetPosRect().Top < highest->GetPosRect().Top)) highest = b;
    if (highest) top = highest->GetPosRect().Top;
  }
  const int gap = band->RowSpace() >= 0 ? band->RowSpace() : band->GetOffsetRect().Height();
  rect = {0, 0, 0, top - gap};
  return candidate;
}

void TCustomReportPage::EnsurePageLists() {
  while (GetPageCount() < BuildPage) FPageList.emplace_back();
}

void TCustomReportPage::AddBand(TKVBand* band) {
  const TRect area = GetAlignRect();
  if (area.Bottom == 0) return;
  if (IsDetail(band) && band->Dataset() && AtEnd(band->Dataset())) return;
  EnsurePageLists();
  bool printable = true;
  if (band->BeforeCalculate.Assigned()) band->BeforeCalculate(band, printable);
  TKVBand* repeated = printable ? HeaderToRepeat(band) : nullptr;
  if (repeated) PlaceInstance(repeated, false);
  if (repeated == band) {
    // Placed as the repeat: its group goes on, so it is not placed as new.
  } else if (printable && band->GroupByChanged()) {
    if (!InPageBreak && band->NewPageBefore()) {
      NewPage(band);
      EnsurePageLists();
    }
    PlaceInstance(band, true);
    if (!InPageBreak && band->NewPageAfter()) NewPage(band);
  } else {
    printable = false;
    SuppressedOnPage = true;
  }
  if (band->AfterCalculate.Assigned()) band->AfterCalculate(band, printable);
}

void TCustomReportPage::PlaceInstance(TKVBand* band, bool restartAggregates) {
  band->SetPrevValue();
  const TRect q = band->GetNextRect();
  CurrentBandRect = q;
  StartOfTree = false;
  ResumingTree = false;
  auto* item = TBandItem::Create(this);
  item->Band = band;
  LinkParentItem(item);
  item->SetTopLeft(q.TopLeft());
  if (TDataSet* data = band->Dataset()) {
    try {
      if (!data->Active()) data->Open();
      item->ItemBookmark = data->GetBookmark();
    } catch (const Exception&) {
      item->ItemBookmark = {};
    }
  }
  item->SetValues(restartAggregates);
  FPageList[BuildPage - 1].push_back(item);
}

// A band below its parent in band order (a nested detail, a group footer)
// belongs to the parent's last instance; one above it (a group header)
// belongs to the parent's next instance, which it heads.
void TCustomReportPage::LinkParentItem(TBandItem* item) {
  TKVBand* band = item->Band;
  if (TKVBand* parent = band->ParentBand()) {
    const auto self = std::find(FBands.begin(), FBands.end(), band);
    const auto master = std::find(FBands.begin(), FBands.end(), parent);
    if (self < master) parent->AwaitingParent.push_back(item);
    else item->ParentItem = parent->LastPlaced;
  }
  for (TBandItem* waiting : band->AwaitingParent) waiting->ParentItem = item;
  band->AwaitingParent.clear();
  band->LastPlaced = item;
}

TKVBand* TCustomReportPage::HeaderToRepeat(TKVBand* band) {
  if (BuildPage < 2 || InPageBreak) return nullptr;
  TKVBand* root = band->Root();
  TKVBand* header = nullptr;
  for (TKVBand* b : FBands)
    if (b->ReprintOnNewPage() && b->BandType() == TBandType::btGroupHeader && b->ParentBand() &&
        IsDetail(b->ParentBand()) && b->Root() == root) {
      header = b;
      break;
    }
  if (!header) return nullptr;
  for (TBandItem* item : FPageList[BuildPage - 1])
    if (item->Band && item->Band->Root() == root) return nullptr;
  // Only a group that began on an earlier page goes on here.
  TDataSet* data = header->ParentBand()->Dataset();
  if (!data || AtEnd(data) || header->PrevValue.empty() || header->GroupValue() != header->PrevValue) return nullptr;
  return header;
}

void TCustomReportPage::NewPage(TKVBand* band) {
  SuppressedOnPage = false;
  if (!band) {
    LastBand = nullptr;
    for (TKVBand* b : FBands) b->CurrentColumn = 1;
    ++BuildPage;
    const TRect area = GetAlignRect();
    CurrentBandRect = {area.Left, 0, area.Right, area.Top};
    InPageBreak = false;
    return;
  }
  if (!band->NewPageAfter() && !band->NewPageBefore()) return;
  const int k = IndexOfBand(band);
  auto repeated = [](TKVBand* b) {
    const TBandType type = b->BandType();
    return IsStandalone(b) && (type == TBandType::btDefault || type == TBandType::btReportHeader ||
                               type == TBandType::btReportFooter);
  };
  const TBandList bands = FBands;
  InPageBreak = true;
  for (int i = k + 1; i < static_cast<int>(bands.size()); ++i)
    if (repeated(bands[i])) AddBand(bands[i]);
  NewPage(nullptr);
  InPageBreak = true;
  for (int i = 0; i < k; ++i)
    if (repeated(bands[i])) AddBand(bands[i]);
  InPageBreak = false;
}

}  // namespace kv
