/*
 * Implements a band instance whose position is stored unzoomed and converted through the page's
 * zoom on every read and write. SetValues captures the band's evaluation texts for the current
 * record, and SetControlValues later writes them into the band's shared controls. SyncDS first
 * syncs the parent band's instance the same way, then moves a detail band's dataset back to this
 * instance's bookmark, so that controls and fields show this instance's record.
 */
#include "report/banditem.h"

#include <algorithm>

#include "expr/kvevaluator.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/db/dataset.h"
#include "toolkit/controls/host.h"

namespace kv {

KV_IMPLEMENT_CLASS(TBandItem)
void TBandItem::RegisterMembers(TClassBuilder<TBandItem>&) {}

TBandItem::TBandItem(TComponent* page) : TComponent(page) {}

// FreeBookmark does nothing without a band, a dataset or a bookmark.
TBandItem::~TBandItem() { FreeBookmark(); }

TCustomReportPage* TBandItem::Page() const { return Band ? Band->ReportPage() : nullptr; }

const TEvalValues& TBandItem::ValueList() const {
  // A shared static empty list is returned when nothing is stored, so callers always get a list.
  static const TEvalValues none;
  return FValues ? *FValues : none;
}

void TBandItem::RemoveControl(const TComponent* control) {
  if (!FValues) return;
  std::erase_if(*FValues, [control](const TEvalValue& v) { return v.Control == control; });
}

void TBandItem::FreeBookmark() {
  if (!Band || !Band->Dataset() || ItemBookmark.Empty()) return;
  // Dataset errors are swallowed; the bookmark is cleared either way, so it is never freed twice.
  try {
    Band->Dataset()->FreeBookmark(ItemBookmark);
  } catch (const Exception&) {
  }
  ItemBookmark = {};
}

void TBandItem::SetTopLeft(TPoint p) {
  if (!Band) return;
  // Falls back to zoom 100 when the band is on no page.
  const int zoom = Page() ? Page()->Zoom() : 100;
  ItemLeft = Unzoomed(zoom, p.X);
  ItemTop = Unzoomed(zoom, p.Y);
}

TPoint TBandItem::GetTopLeft() const {
  if (!Band) return {};
  const int zoom = Page() ? Page()->Zoom() : 100;
  return {Zoomed(zoom, ItemLeft), Zoomed(zoom, ItemTop)};
}

TRect TBandItem::BandRect() const {
  const TPoint p = GetTopLeft();
  // The full band size placed at the instance's zoomed position; without a band the result is an
  // empty rectangle at the origin.
  return Bounds(p.X, p.Y, Band ? Band->Width() : 0, Band ? Band->Height() : 0);
}

void TBandItem::SetValues(bool restartAggregates) {
  if (!Band) return;
  TEvalCollection* evaluations = Band->Evaluations();
  const std::vector<TFedControl>& fed = Band->FedControls();
  // Texts are kept only when the band has evaluations or fed controls; otherwise the list is
  // dropped, so SetControlValues writes nothing.
  if (evaluations->Count() > 0 || !fed.empty()) {
    if (!FValues) FValues = std::make_unique<TEvalValues>();
    // Cleared first, because an instance may be set again for another record.
    FValues->clear();
    evaluations->GetValues(*FValues);
    // A control that another band's evaluation feeds keeps the text it has
    // now: the instances of a page are drawn in any order, and a group total
    // drawn after the next group's records must still show its own group.
    for (const TFedControl& f : fed) {
      std::string text;
      // LastValue fails until the feeding evaluation has computed once; the control's current text
      // is used then.
      if (!f.Item->LastValue(text)) text = f.Control->Text();
      FValues->push_back({std::move(text), f.Control});
    }
    FValues->shrink_to_fit();
  } else {
    FValues.reset();
  }
  // ResetGroupAggregates resets only controls whose evaluation is marked Aggreg.
  if (restartAggregates &&
      (Band->BandType() == TBandType::btGroupHeader || Band->BandType() == TBandType::btGroupFooter)) {
    std::vector<TComponent*> controls;
    for (int i = 0; i < Band->ControlCount(); ++i) controls.push_back(Band->Controls(i));
    ResetGroupAggregates(controls);
  }
}

void TBandItem::SetControlValues() {
  // Nothing is written when no texts were stored or the component is being destroyed.
  if (!FValues || ComponentState().Contains(TComponentStateItem::csDestroying)) return;
  TCustomReportPage* page = Page();
  TKVReport* report = page ? page->Report() : nullptr;
  // With a report the text goes through ShowText; otherwise it is set on the control directly.
  // Components that are not controls are skipped.
  auto setText = [report](TComponent* control, const std::string& text) {
    auto* c = dynamic_cast<TControl*>(control);
    if (c && report) report->ShowText(c, text);
    else if (c) c->SetTextBuf(text);
  };
  ApplyEvalValues(*FValues, setText);
  // Page numbers are known only when the instance is drawn: evaluations that
  // read them are computed now, for the page being drawn.
  TEvalCollection* evaluations = Band->Evaluations();
  TEvalValues values;
  // Without a page, this loop does not run.
  for (int i = 0; page && i < evaluations->Count(); ++i) {
    TEvalCollectionItem* item = evaluations->Items(i);
    if (!item->Control() || !item->Evaluator()->ReadsPageNumbers()) continue;
    // The scope object lives for this one iteration only, around this single evaluation.
    TPageNumbersScope numbers(page->PageNumbers());
    values.push_back({item->Evaluator()->StringValue(), item->Control()});
  }
  // Applied after the stored texts, so these values replace any stored text for the same controls.
  ApplyEvalValues(values, setText);
}

void TBandItem::SyncDS() {
  // The parent instance is restored first, so its record is current before this band's dataset
  // moves.
  SyncParent();
  TDataSet* data = Band ? Band->Dataset() : nullptr;
  // Only detail bands move their dataset.
  if (data && Band->BandType() == TBandType::btDetail) {
    try {
      if (!data->Active()) data->Open();
    } catch (const Exception&) {
      // If the dataset cannot be opened, returning here leaves the controls untouched.
      return;
    }
    try {
      const TBookmark current = data->GetBookmark();
      // The bookmark taken for comparison is freed when the block is left, even when GotoBookmark
      // throws.
      TScopeExit freeCurrent([&] { data->FreeBookmark(current); });
      // Moves only when the record differs; a failure to compare or move beeps and still shows the
      // stored texts.
      if (data->CompareBookmarks(current, ItemBookmark) != 0) data->GotoBookmark(ItemBookmark);
    } catch (const Exception&) {
      PlatformHost().Beep();
    }
  }
  SetControlValues();
}

void TBandItem::SyncParent() {
  TCustomReportPage* page = Page();
  if (!page || !Band->ParentBand()) return;
  TKVBand* parent = Band->ParentBand();
  // A remembered instance of the current parent band is used directly, without searching the
  // pages.
  if (ParentItem && ParentItem->Band == parent) {
    ParentItem->SyncDS();
    return;
  }
  // The instance is searched on the output page that holds it: the displayed
  // one first, since that is where painting finds it.
  const int pages = page->GetPageCount();
  // PageIndex() - 1 is used as the index of the displayed page in the page lists; if it is out of
  // range or the instance is not there, the pages are searched from the first.
  int p = page->PageIndex() - 1;
  int i = -1;
  auto indexOn = [&](int index) {
    const TOutputPage& list = page->GetPageList(index);
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
  };
  if (p >= 0 && p < pages) i = indexOn(p);
  for (int q = 0; i < 0 && q < pages; ++q)
    if ((i = indexOn(q)) >= 0) p = q;
  if (i < 0) return;
  TBandItem* found = nullptr;
  const TBandList& bands = page->Bands();
  const auto self = std::find(bands.begin(), bands.end(), Band);
  const auto master = std::find(bands.begin(), bands.end(), parent);
  // When this band precedes its parent in the band list, the search runs forward from this
  // instance; otherwise it runs backward. For example, for this instance at index 3 of page 2, the
  // backward search scans page 2 from index 3 down, then page 1 from its last entry.
  if (self < master) {
    for (int q = p; q < pages && !found; ++q) {
      const TOutputPage& list = page->GetPageList(q);
      for (size_t k = q == p ? i : 0; k < list.size(); ++k)
        if (list[k]->Band == parent) {
          found = list[k];
          break;
        }
    }
  } else {
    for (int q = p; q >= 0 && !found; --q) {
      const TOutputPage& list = page->GetPageList(q);
      for (int k = q == p ? i : static_cast<int>(list.size()) - 1; k >= 0; --k)
        if (list[k]->Band == parent) {
          found = list[k];
          break;
        }
    }
  }
  // The recursion climbs the parent chain, and each level restores its own record.
  if (found) found->SyncDS();
}

}  // namespace kv
