/*
 * Keeps the bookkeeping around a report page's layout: a band list without duplicates, sorted with
 * Compare, and an owned list of output pages made of band items, which the page frees itself.
 * Display state such as the shown page index, bounds and margins triggers repaints, and
 * GetAlignRect narrows child alignment to the paper margins. When a listed band is removed, the
 * page drops it and frees its items, then rebuilds the page list and repaints unless it is being
 * destroyed. TKVReportPage publishes the caption, starts hidden and joins the report it is read
 * into.
 */
#include "report/reportpage.h"

#include <algorithm>

#include "controls/kvstretcher.h"
#include "report/banditem.h"
#include "report/kvreport.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/publish.h"
#include "toolkit/controls/screen.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/filer.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/dataset.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/metafilecanvas.h"

namespace kv {

KV_IMPLEMENT_CLASS(TCustomReportPage)
void TCustomReportPage::RegisterMembers(TClassBuilder<TCustomReportPage>&) {}

TCustomReportPage::TCustomReportPage(TComponent* owner) : TWinControl(owner) {
  // csAcceptsControls lets bands be placed on the page as children; csOpaque marks the page as
  // filling its own client area.
  SetControlStyle(ControlStyle() + TControlStyle{TControlStyleItem::csAcceptsControls, TControlStyleItem::csOpaque});
  SetBounds(20, 20, Width(), Height());
}

TCustomReportPage::~TCustomReportPage() {
  // The page's own band items go first; then each band still listed is told, with opRemove and
  // this page, that the page is leaving, before the list is emptied.
  ClearPageList();
  for (TKVBand* band : FBands) band->Notification(this, TOperation::opRemove);
  FBands.clear();
  FBandCanvas.reset();
  FBandMetafile.reset();
}

// nullptr whenever the parent is not a TKVReport.
TKVReport* TCustomReportPage::Report() const { return dynamic_cast<TKVReport*>(Parent()); }

int TCustomReportPage::Zoom() const {
  TKVReport* report = Report();
  return report ? report->GetZoom() : 100;
}

TPageNumbers TCustomReportPage::PageNumbers() const {
  TKVReport* report = Report();
  // Without a report the numbers are local: page FPageIndex of GetPageCount().
  if (!report) return {FPageIndex, GetPageCount()};
  return {report->GlobalPageNumber(this, FPageIndex), report->PageCount()};
}

bool TCustomReportPage::OwnerLoading() const {
  return Owner() && Owner()->ComponentState().Contains(TComponentStateItem::csLoading);
}

void TCustomReportPage::CreateStretcher() {
  if (FStretcher) return;
  FStretcher = TKVStretcher::Create(this);
  FStretcher->SetStretchBorder(true);
  FStretcher->SetStretchFont(true);
  FStretcher->PropList()->Add("TKVBand.ShadowWidth");
  FStretcher->SetStretchControl(this);
}

void TCustomReportPage::AddBandToList(TKVBand* band) {
  if (std::find(FBands.begin(), FBands.end(), band) == FBands.end()) FBands.push_back(band);
}

void TCustomReportPage::SortBands() {
  std::stable_sort(FBands.begin(), FBands.end(), [](const TKVBand* a, const TKVBand* b) { return Compare(a, b) < 0; });
}

int TCustomReportPage::IndexOfBand(const TKVBand* band) const {
  const auto it = std::find(FBands.begin(), FBands.end(), band);
  return it == FBands.end() ? -1 : static_cast<int>(it - FBands.begin());
}

const TOutputPage& TCustomReportPage::GetPageList(int index) const {
  static const TOutputPage none;
  // Any index out of range, negative ones included, gets one shared static empty page, so callers
  // can loop over the result without a check.
  if (index < 0 || index >= GetPageCount()) return none;
  return FPageList[index];
}

void TCustomReportPage::ParkVisibleBands() {
  // The loop runs over a copy of the band list, so changes to FBands during Parking do not disturb
  // it.
  for (TKVBand* band : TBandList(FBands))
    if (band->IsVisible()) band->Parking(false);
}

void TCustomReportPage::SetPageIndex(int value) {
  // Takes 1-based numbers: with 3 pages, 5 is ignored, 0 or -2 become 1, and 3 stays 3.
  if (value > GetPageCount()) return;
  FPageIndex = value <= 0 ? 1 : value;
  ParkVisibleBands();
  InvalidateRect(ClientRect(), EraseOnPaint);
}

bool TCustomReportPage::GetShowBounds() const {
  // While the page sits on a report, the report's setting wins over FShowBounds, which
  // SetShowBounds still stores.
  if (TKVReport* report = Report()) return report->GetShowBounds();
  return FShowBounds;
}

void TCustomReportPage::SetShowBounds(bool value) {
  if (value == FShowBounds) return;
  FShowBounds = value;
  Invalidate();
}

void TCustomReportPage::SetShowMargins(bool value) {
  if (value == FShowMargins) return;
  FShowMargins = value;
  Repaint();
}

TRect TCustomReportPage::GetAlignRect() const {
  TRect r = ClientRect();
  TKVReport* report = Report();
  // Without a report or its paper item, the whole client rectangle is used.
  if (!report || !report->GetReportPageItem()) return r;
  r.Left += report->GetPaperValue(5);
  r.Top += report->GetPaperValue(3);
  r.Right -= report->GetPaperValue(4);
  r.Bottom -= report->GetPaperValue(2);
  return r;
}

void TCustomReportPage::AlignControls(TControl* control, TRect& rect) {
  // Only a request for the full client rectangle is swapped for the margin-reduced one; a
  // rectangle that is already narrower passes through as given.
  if (rect == ClientRect()) rect = GetAlignRect();
  TWinControl::AlignControls(control, rect);
}

const TQRDataSetList& TCustomReportPage::AllDatasets() {
  // Rebuilt on every call; DatasetList returns the result of the last call.
  FDatasetList.clear();
  // A dataset found more than once is kept once, at the place it was first found.
  auto addOwnedBy = [this](const TComponent* owner) {
    for (TComponent* c : owner->ComponentList())
      if (auto* dataset = dynamic_cast<TDataSet*>(c))
        if (std::find(FDatasetList.begin(), FDatasetList.end(), dataset) == FDatasetList.end())
          FDatasetList.push_back(dataset);
  };
  for (int i = 0; i < Screen().FormCount(); ++i) addOwnedBy(Screen().Forms(i));
  for (int i = 0; i < Screen().DataModuleCount(); ++i) addOwnedBy(Screen().DataModules(i));
  // A report whose owner is no form (a report made in code) reads the
  // datasets that its owner holds.
  const TComponent* root = this;
  while (root->Owner()) root = root->Owner();
  // root equals this only when the page has no owner, and then nothing more is added.
  if (root != this) addOwnedBy(root);
  return FDatasetList;
}

void TCustomReportPage::ClearPageList() {
  // Items are freed last to first, page by page from the last page.
  for (auto page = FPageList.rbegin(); page != FPageList.rend(); ++page)
    for (auto item = page->rbegin(); item != page->rend(); ++item) (*item)->Free();
  FPageList.clear();
}

void TCustomReportPage::DeleteBandFromPageList(TKVBand* band) {
  for (TOutputPage& page : FPageList)
    std::erase_if(page, [band](TBandItem* item) {
      if (item->Band != band) return false;
      item->Free();
      return true;
    });
  if (band->ActiveItem && band->ActiveItem->Band == band) band->ActiveItem = nullptr;
}

void TCustomReportPage::RefreshBandItem(TControl* control) {
  // Every item on every output page is told to drop the control.
  for (TOutputPage& page : FPageList)
    for (TBandItem* item : page) item->RemoveControl(control);
}

void TCustomReportPage::FreeBookmarks(TKVBand* band, TDataSet* dataset) {
  // Nothing happens unless the band reads from this dataset.
  if (band->Dataset() != dataset) return;
  for (TOutputPage& page : FPageList)
    for (TBandItem* item : page)
      if (item->Band == band) item->FreeBookmark();
}

TRect TCustomReportPage::GetBandBounds(TKVBand* band) const {
  // The top is never above CurrentBandRect.Top: a band at 10 with the current top at 40 gets a
  // rectangle that starts at 40.
  return Bounds(band->Left(), std::max(CurrentBandRect.Top, band->Top()), band->Width(), band->Height());
}

void TCustomReportPage::Notification(TComponent* component, TOperation operation) {
  // The base class sees every notification; only the removal of a band listed here goes further.
  TWinControl::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  auto* band = dynamic_cast<TKVBand*>(component);
  if (!band) return;
  const auto it = std::find(FBands.begin(), FBands.end(), band);
  if (it == FBands.end()) return;
  band->Notification(this, TOperation::opRemove);  // the band forgets its page
  FBands.erase(it);
  DeleteBandFromPageList(band);
  // During destruction the page is neither laid out again nor repainted, and a repaint needs a
  // window handle.
  if (!ComponentState().Contains(TComponentStateItem::csDestroying)) {
    MakePageList();
    if (HandleAllocated()) Repaint();
  }
}

std::vector<TEvalCollection*> TCustomReportPage::BandEvaluations() const {
  std::vector<TEvalCollection*> result;
  result.reserve(FBands.size());
  // One entry per band, in the order of FBands.
  for (TKVBand* band : FBands) result.push_back(band->Evaluations());
  return result;
}

void TCustomReportPage::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // WS_CLIPCHILDREN keeps the page's painting off its band child windows; dropping CS_HREDRAW and
  // CS_VREDRAW stops the whole window from repainting on every resize.
  params.Style |= WS_CLIPCHILDREN;
  params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

KV_IMPLEMENT_CLASS(TKVReportPage)
void TKVReportPage::RegisterMembers(TClassBuilder<TKVReportPage>& c) {
  // TabOrder and Visible are registered but not stored, so report files never hold them.
  PublishProps(c, {TPub::Caption});
  c.Prop("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Stored(false);
  c.Prop("Visible", &TControl::Visible, &TControl::SetVisible).Stored(false);
}

TKVReportPage::TKVReportPage(TComponent* owner) : TCustomReportPage(owner) {
  SetVisible(false);
  SetAlign(TAlign::alNone);
  SetColor(clWhite);
}

void TKVReportPage::ReadState(TReader* reader) {
  // When read into a report, the page is added to the report's pages before its own state is read.
  if (auto* report = dynamic_cast<TKVReport*>(reader->Parent())) report->AddReportPage(this);
  TCustomReportPage::ReadState(reader);
}

}  // namespace kv
