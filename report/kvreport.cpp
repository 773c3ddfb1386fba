/*
 * Hosts a set of report pages in a scroll box, shows one of them at a time, and numbers the output
 * pages of all of them with one global page number. The number is handed out round-robin: page 1
 * of each report page in list order, then page 2 of each page that has one, and so on.
 * FindGlobalPage and GlobalPageNumber convert between that number and a report page with its local
 * number, and SetPageIndex uses them to switch pages and refresh the navigator text. Zoom goes to
 * each page's stretcher and to the rulers' scale; it is set to 100 while streaming out and applied
 * again in Loaded.
 */
#include "report/kvreport.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "controls/kvruler.h"
#include "controls/kvstretcher.h"
#include "controls/kvwinprocs.h"
#include "report/banditem.h"
#include "report/pagecollection.h"
#include "report/reportpage.h"
#include "report/reportpageaccess.h"
#include "report/reportpageitem.h"
#include "report/reportparams.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/input.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/core/filer.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/metafilecanvas.h"
#include "toolkit/printers/printer.h"

namespace kv {

KV_IMPLEMENT_CLASS(TKVReport)
void TKVReport::RegisterMembers(TClassBuilder<TKVReport>& c) {
  // The usual control properties and events are published by the scroll box.
  c.Prop("ReportPageIndex", &TKVReport::ReportPageIndex, &TKVReport::SetReportPageIndex).Default(0);
  c.Prop("ReportPageColl", &TKVReport::GetPageCollection, &TKVReport::SetPageCollection).Stored(false);
  c.Prop("PageIndex", &TKVReport::GetPageIndexValue, &TKVReport::SetPageIndex).Stored(false);
  c.Prop("Zoom", &TKVReport::GetZoom, &TKVReport::SetZoom);
  c.Prop("SwitchOn", &TKVReport::SwitchOn, &TKVReport::SetSwitchOn);
  c.Prop("ShowBounds", &TKVReport::GetShowBounds, &TKVReport::SetShowBounds);
  c.Prop("ReportPageItem", &TKVReport::GetReportPageItem, &TKVReport::SetReportPageItem);
  c.Prop("ShowMargins", &TKVReport::ShowMargins, &TKVReport::SetShowMargins);
  c.Prop("OnPageChanged", &TKVReport::OnPageChanged, &TKVReport::OnPageChanged);
  c.Prop("OnReportPageRefresh", &TKVReport::OnReportPageRefresh, &TKVReport::OnReportPageRefresh);
}

// The 550 by 550 size is only the initial bounds. FReportPageIndex starts at -1, so the
// SetReportPageIndex(0) call below is not skipped as unchanged.
TKVReport::TKVReport(TComponent* owner) : TScrollBox(owner) {
  SetBounds(Left(), Top(), 550, 550);
  FHorzRuler = TKVRuler::Create(this);
  FHorzRuler->SetParent(this);
  FHorzRuler->SetKind(TKVRulerKind::rbHorizontal);
  FHorzRuler->SetOptions({TKVRulerOption::roShowMousePos});
  FVertRuler = TKVRuler::Create(this);
  FVertRuler->SetParent(this);
  FVertRuler->SetKind(TKVRulerKind::rbVertical);
  FVertRuler->SetOptions({TKVRulerOption::roShowMousePos});
  AlignRulers();
  FWinProcs = TKVWinProcs::Create(this);
  // The hook passes messages of child controls to ControlsChanged, which repaints the active page
  // when a watched control moves or changes its look.
  FWinProcs->OnAfterMsg = TKVMsgEvent(this, &TKVReport::ControlsChanged);
  // The navigator is created without an owner, so the destructor frees it itself.
  FNavigator = TFMNavBand::Create(nullptr);
  FNavigator->Report = this;
  HorzScrollBar()->SetTracking(true);
  VertScrollBar()->SetTracking(true);
  SetColor(clGray);
  FReportPageItem = std::make_unique<TReportPageItem>(this);
  FPageAccess = std::make_unique<TKVReportPageAccess>(FReportPages, this);
  FPageAccess->Add("ReportPage0");
  SetReportPageIndex(0);
  SetComponentStyle(ComponentStyle() - TComponentStyle{TComponentStyleItem::csInheritable});
  RegisterClass(TKVReportPage::StaticClass());
  FPageCollection = std::make_unique<TPageCollection>(this);
  FWinProcs->Init(this);
}

TKVReport::~TKVReport() {
  if (FWinProcs) FWinProcs->Free();
  FWinProcs = nullptr;
  if (FNavigator) FNavigator->Free();
  FNavigator = nullptr;
  // The pages go while the report is whole: their bands and instances ask it
  // for the zoom and the paper on the way out.
  for (TComponent* page : TReportPageList(FReportPages)) page->Free();
  // The loop above ran over a copy of the list, so a page leaving the list while it is freed does
  // not disturb it; the list is emptied afterwards.
  FReportPages.clear();
  FPageAccess.reset();
  FReportPageItem.reset();
  FPageCollection.reset();
}

// Report pages.

TCustomReportPage* TKVReport::GetReportPages(int index) const {
  if (FReportPages.empty()) return nullptr;
  // An index outside 0..count-1 falls back to the first page, so with two pages index 5 returns
  // page 0. The result is nullptr only when there are no pages.
  if (index < 0 || index >= static_cast<int>(FReportPages.size())) index = 0;
  return static_cast<TCustomReportPage*>(FReportPages[index]);
}

TCustomReportPage* TKVReport::GetActiveReportPage() const {
  if (FReportPageIndex < 0) return nullptr;
  return GetReportPages(FReportPageIndex);
}

int TKVReport::ReportPageCount() const { return FPageAccess ? FPageAccess->Count() : 0; }

void TKVReport::ActivatePage(TCustomReportPage* page) {
  page->BringToFront();
  page->SetVisible(true);
  page->SetAlign(TAlign::alNone);
}

void TKVReport::SetReportPageIndex(int value) {
  // While streaming in, the index is only stored; ReadState checks it against the pages read and
  // then activates that page.
  if (Loading()) {
    FReportPageIndex = value;
    return;
  }
  if (value == FReportPageIndex || value < 0 || value >= ReportPageCount()) return;
  TCustomForm* form = ParentForm();
  // If focus is inside the report, it is moved onto the report itself, so hiding the old page does
  // not leave focus on a hidden control. SelectFirst then moves it on once the new page is
  // current.
  const bool focusInside = form && form->ActiveControl() && ContainsControl(form->ActiveControl());
  if (focusInside) form->SetActiveControl(this);
  // The new page is shown before the old one is hidden. The old index is range-checked because it
  // is -1 before any page was active.
  ActivatePage(GetReportPages(value));
  if (FReportPageIndex >= 0 && FReportPageIndex < ReportPageCount()) GetReportPages(FReportPageIndex)->SetVisible(false);
  FReportPageIndex = value;
  if (form && form->ActiveControl() == this) SelectFirst();
  OnPageChanged(this);
}

void TKVReport::ShowControl(TControl* control) {
  const auto it = std::find(FReportPages.begin(), FReportPages.end(), control);
  if (it != FReportPages.end()) SetReportPageIndex(static_cast<int>(it - FReportPages.begin()));
  else TScrollBox::ShowControl(control);
}

std::string TKVReport::GetActivePage() const {
  TCustomReportPage* page = GetActiveReportPage();
  return page ? page->Caption() : std::string();
}

void TKVReport::SetActivePage(const std::string& name) {
  // SetReportPageIndex ignores an index outside the page range, but the report is repainted either
  // way.
  SetReportPageIndex(FPageAccess->IndexOf(name));
  Repaint();
}

TStrings* TKVReport::StrPages() { return FPageAccess.get(); }

void TKVReport::SetStrPages(TStrings* value) { FPageAccess->Assign(value); }

TPageCollection* TKVReport::GetPageCollection() const {
  // The collection is rebuilt on every read so its items match the names in StrPages. The method
  // is const, but the collection is reached through a unique_ptr and can still change.
  FPageCollection->Rebuild();
  return FPageCollection.get();
}

void TKVReport::AddReportPage(TCustomReportPage* page) {
  if (std::find(FReportPages.begin(), FReportPages.end(), page) == FReportPages.end()) FReportPages.push_back(page);
}

TComponent* TKVReport::NewReportPage(const std::string& caption) {
  auto* page = TKVReportPage::Create(this);
  page->SetParent(this);
  page->SetCaption(caption);
  const int zoom = FZoom;
  // The page is sized to the paper width (paper index 0) and length (index 1) in pixels at 100
  // percent; the stretcher scales it only when the zoom is not 100.
  page->SetBounds(page->Left(), page->Top(), GetPaperValue(0), GetPaperValue(1));
  page->CreateStretcher();
  page->Stretcher()->SetStretch(true);
  if (zoom != 100) page->Stretcher()->SetZoom(zoom);
  SetRange();
  return page;
}

// Global pages.

int TKVReport::PageCount() {
  int count = 0;
  // The sum of the output pages of all report pages, which is also the highest global page number.
  for (TComponent* page : FReportPages) count += static_cast<TCustomReportPage*>(page)->GetPageCount();
  return count;
}

bool TKVReport::FindGlobalPage(int value, int& reportPage, int& number) const {
  int total = 0;
  std::vector<int> counts;
  for (TComponent* page : FReportPages) {
    counts.push_back(static_cast<TCustomReportPage*>(page)->GetPageCount());
    total += counts.back();
  }
  if (total == 0) return false;
  // Values are clamped, so 0 gives global page 1 and anything past the end gives the last one.
  // Because total is positive, the walk below always reaches value and returns.
  value = std::clamp(value, 1, total);
  // Round r hands out page r of every report page that has one.
  int passed = 0;
  // With counts {3, 1}: global 1 is report page 0 page 1, 2 is report page 1 page 1, 3 is report
  // page 0 page 2, and 4 is report page 0 page 3.
  for (int round = 1;; ++round)
    for (size_t r = 0; r < counts.size(); ++r) {
      if (counts[r] < round) continue;
      if (++passed == value) {
        reportPage = static_cast<int>(r);
        number = round;
        return true;
      }
    }
}

int TKVReport::GetPageIndex() {
  TCustomReportPage* active = GetActiveReportPage();
  // The active page's own output page is mapped to its global number; with no active page the
  // result is 1.
  return active ? GlobalPageNumber(active, active->PageIndex()) : 1;
}

int TKVReport::GlobalPageNumber(const TCustomReportPage* page, int number) {
  // This is the reverse of FindGlobalPage: with counts {3, 1}, report page 0 number 3 gives 4. A
  // null page, a number outside the page's own range, or a page not in the list gives 1.
  if (!page || number < 1 || number > page->GetPageCount()) return 1;
  const int total = PageCount();
  int passed = 0;
  for (int round = 1; passed < total; ++round)
    for (TComponent* p : FReportPages) {
      auto* other = static_cast<TCustomReportPage*>(p);
      if (other->GetPageCount() < round) continue;
      ++passed;
      if (other == page && round == number) return passed;
    }
  return 1;
}

void TKVReport::SetPageIndex(int value) {
  if (PageCount() == 0 || value == FGlobalPage) return;
  int r = 0;
  int n = 0;
  if (!FindGlobalPage(value, r, n)) return;
  // FindGlobalPage clamped only its own copy, so value is clamped again and FGlobalPage holds the
  // number actually shown.
  value = std::clamp(value, 1, PageCount());
  TCustomReportPage* page = GetReportPages(r);
  // This is computed before SetReportPageIndex and page->SetPageIndex. At this point it is false
  // unless the target lies on the report page already shown, and it compares the output page now
  // shown with the target. After page->SetPageIndex both would be the same page.
  page->EraseOnPaint = GetOutPutChanged(page, n);
  SetReportPageIndex(r);
  page->SetPageIndex(n);
  FGlobalPage = value;
  UpdateNav();
  OnPageChanged(this);
}

TCustomReportPage* TKVReport::GetPageFromPageIndex(int value) {
  int r = 0;
  int n = 0;
  if (!FindGlobalPage(value, r, n)) return nullptr;
  TCustomReportPage* page = GetReportPages(r);
  // The report page is moved to output page n without becoming the active report page; Print puts
  // the active page's number back afterwards.
  page->SetPageIndexField(n);
  return page;
}

bool TKVReport::GetOutPutChanged(TCustomReportPage* page, int number) {
  // Only a move within the active report page to a different output page can need an erase.
  if (page != GetActiveReportPage() || number == page->PageIndex()) return false;
  const TOutputPage& current = page->GetPageList(page->PageIndex() - 1);
  const TOutputPage& target = page->GetPageList(number - 1);
  // Items are compared by position. A target with fewer items, or an item with a different band or
  // band rectangle at the same position, means a change; for example, 3 current items and 2 target
  // items give true. Items without a band on either side are skipped, and extra target items are
  // not looked at.
  if (target.size() < current.size()) return true;
  for (size_t i = 0; i < current.size(); ++i) {
    TBandItem* a = current[i];
    TBandItem* b = target[i];
    if (!a->Band || !b->Band) continue;
    if (a->Band != b->Band || a->BandRect() != b->BandRect()) return true;
  }
  return false;
}

void TKVReport::MakePagesNew() {
  // Iterates copies of the page and band lists: each page rebuilds its output page list and every
  // band is parked. Afterwards the view goes to global page 1 unless the report is loading.
  for (TComponent* p : TReportPageList(FReportPages)) {
    auto* page = static_cast<TCustomReportPage*>(p);
    page->MakePageList();
    for (TKVBand* band : TBandList(page->Bands())) band->Parking(true);
  }
  if (!Loading()) SetPageIndex(1);
}

void TKVReport::SetParams(const std::vector<std::pair<std::string, std::string>>& params) {
  // The report is laid out again only when there is an owner and SetReportParams reports success.
  if (Owner() && SetReportParams(Owner(), params)) MakePagesNew();
}

void TKVReport::PageRefreshed(TCustomReportPage* page) {
  UpdateNav();
  OnReportPageRefresh(page);
}

// Views.

void TKVReport::SetSwitchOn(bool value) {
  // Switching between the live and the banded view changes the layout, so the pages are rebuilt;
  // an unchanged value does nothing.
  if (value == FSwitchOn) return;
  FSwitchOn = value;
  MakePagesNew();
  Invalidate();
}

void TKVReport::SetShowBounds(bool value) {
  FShowBounds = value;
  for (TComponent* page : FReportPages) static_cast<TCustomReportPage*>(page)->SetShowBounds(value);
}

void TKVReport::SetShowMargins(bool value) {
  FShowMargins = value;
  for (TComponent* page : FReportPages) static_cast<TCustomReportPage*>(page)->SetShowMargins(value);
}

// Zoom.

void TKVReport::SetZoom(int value) {
  // Zero and negative zooms are rejected, so the ruler division below never divides by zero.
  if (value == FZoom || value < 1) return;
  FZoom = value;
  for (TComponent* p : FReportPages) {
    auto* page = static_cast<TCustomReportPage*>(p);
    if (page->Stretcher()) page->Stretcher()->SetZoom(value);
    // Bands parked out of sight were scaled with the rest: park them again.
    for (TKVBand* band : TBandList(page->Bands()))
      if (band->Left() != ParkedLeft && band->LaidOut && FSwitchOn && !band->TargetControl &&
          band->BoundsRect() != band->GetPosRect()) {
        // A band stays where it is only when an item of the page's current output page shows that
        // band with exactly its present bounds. Otherwise a scaled band is parked again if it is
        // laid out, not parked, has no target control and is off its position rectangle, and the
        // switch is on.
        bool onInstance = false;
        for (TBandItem* item : page->GetPageList(page->PageIndex() - 1))
          onInstance = onInstance || (item->Band == band && item->BandRect() == band->BoundsRect());
        if (!onInstance) band->Parking(true);
      }
  }
  // The ruler scale extent is inversely proportional to the zoom: 254 at 100 percent, 127 at 200
  // and 508 at 50.
  const int extent = static_cast<int>(Round(254 / (value * 0.01L)));
  FHorzRuler->SetScaleExtent(extent);
  FVertRuler->SetScaleExtent(extent);
  if (TCustomReportPage* page = GetActiveReportPage()) page->InvalidateRect(page->ClientRect(), true);
}

// Paper.

int TKVReport::GetPaperValue(int index) const {
  // Maps a paper index to a field of the report page item and to the axis its pixel size is
  // measured on: 0 width, 1 length, 2 bottom margin, 3 top margin, 4 right margin, 5 left margin.
  static constexpr struct {
    int Value;
    bool Horizontal;
  } table[] = {{TReportPageItem::WidthIndex, true},       {TReportPageItem::LengthIndex, false},
               {TReportPageItem::BottomMarginIndex, false}, {TReportPageItem::TopMarginIndex, false},
               {TReportPageItem::RightMarginIndex, true},  {TReportPageItem::LeftMarginIndex, true}};
  // Any other index, or a missing page item, gives 0.
  if (index < 0 || index >= static_cast<int>(std::size(table)) || !FReportPageItem) return 0;
  const long double internal = FReportPageItem->InternalValue(table[index].Value);
  return static_cast<int>(Round(FReportPageItem->LoadUnit(TUnit::Pixels, table[index].Horizontal, internal)));
}

void TKVReport::UpdatePaperValue() {
  const int zoom = FZoom;
  bool changed = false;
  for (TComponent* p : FReportPages) {
    auto* page = static_cast<TCustomReportPage*>(p);
    changed = changed || page->Width() != GetPaperValue(0) || page->Height() != GetPaperValue(1);
  }
  auto stretchAll = [this](bool on) {
    for (TComponent* p : FReportPages)
      if (TKVStretcher* s = static_cast<TCustomReportPage*>(p)->Stretcher()) s->SetStretch(on);
  };
  // Pages are resized at zoom 100 with stretching off, so the new paper size becomes their
  // unscaled size; stretching and the saved zoom are then restored, which scales them again. When
  // no size changed, SetZoom with the current value does nothing.
  if (changed) {
    SetZoom(100);
    stretchAll(false);
  }
  for (TComponent* p : FReportPages) {
    auto* page = static_cast<TCustomReportPage*>(p);
    page->SetBounds(page->Left(), page->Top(), GetPaperValue(0), GetPaperValue(1));
  }
  if (changed) stretchAll(true);
  SetZoom(zoom);
  // The pages are laid out again only while the page item reports Updating.
  if (FReportPageItem && FReportPageItem->Updating()) MakePagesNew();
}

void TKVReport::SetReportPageItem(TReportPageItem* value) {
  // The item is edited in place; a foreign item is copied into it.
  if (value && value != FReportPageItem.get()) FReportPageItem->Assign(value);
}

const TFont* TKVReport::UnitFont() const { return Font(); }

void TKVReport::SetRulerVisible(bool horizontal, bool visible) {
  (horizontal ? FHorzRuler : FVertRuler)->SetVisible(visible);
  // Realign lets AlignControls place the rulers again after one is shown or hidden.
  Realign();
}

// Rulers and navigator.

void TKVReport::AlignControls(TControl* control, TRect& rect) {
  // The rulers are docked to the top and left edge for the base alignment; AlignRulers then
  // undocks them and sizes them to the scroll range.
  if (FHorzRuler) FHorzRuler->SetAlign(TAlign::alTop);
  if (FVertRuler) FVertRuler->SetAlign(TAlign::alLeft);
  TScrollBox::AlignControls(control, rect);
  AlignRulers();
}

void TKVReport::AlignRulers() {
  if (FHorzRuler && FHorzRuler->Visible()) {
    FHorzRuler->SetAlign(TAlign::alNone);
    // The horizontal ruler stays at top 0 and spans the whole horizontal scroll range, and the
    // vertical one stays at left 0 and spans the vertical range. Each is brought in front of the
    // pages.
    FHorzRuler->SetBounds(FHorzRuler->Left(), 0, HorzScrollBar()->Range(), FHorzRuler->Height());
    FHorzRuler->BringToFront();
  }
  if (FVertRuler && FVertRuler->Visible()) {
    FVertRuler->SetAlign(TAlign::alNone);
    FVertRuler->SetBounds(0, FVertRuler->Top(), FVertRuler->Width(), VertScrollBar()->Range());
    FVertRuler->BringToFront();
  }
}

void TKVReport::SetRange() {
  // The range is a fixed 4000 in both directions, whatever the paper size or zoom.
  HorzScrollBar()->SetRange(4000);
  VertScrollBar()->SetRange(4000);
}

std::string TKVReport::PageText() {
  return "Page : " + std::to_string(GetPageIndex()) + " of " + std::to_string(PageCount());
}

void TKVReport::ShowText(TControl* control, const std::string& text) {
  // A free notification is requested only when Show returns true, so that Notification can drop
  // the control's entry when the control is destroyed.
  if (FDesignTexts.Show(control, text)) control->FreeNotification(this);
}

void TKVReport::Notification(TComponent* component, TOperation operation) {
  TScrollBox::Notification(component, operation);
  if (operation == TOperation::opRemove) FDesignTexts.Forget(component);
}

void TKVReport::UpdateNav() {
  // Without a navigator, or without its page-count control, there is nothing to update.
  if (!FNavigator || !FNavigator->PageCount) return;
  FNavigator->PageCount->SetText(PageText());
}

bool TKVReport::GetNavShow() const { return FNavigator && FNavigator->Visible(); }

void TKVReport::SetNavShow(bool value) {
  if (!FNavigator) return;
  FNavigator->SetVisible(value);
  if (value) {
    // The text is refreshed before the navigator is shown.
    UpdateNav();
    FNavigator->Show();
  }
}

// Other.

void TKVReport::FreeBookmark(TKVBand* band, TDataSet* dataset) {
  for (TComponent* page : FReportPages) static_cast<TCustomReportPage*>(page)->FreeBookmarks(band, dataset);
}

void TKVReport::Print(int fromPage, int toPage) { Print(fromPage, toPage, Printer()); }

TCustomReportPage* TKVReport::PaintPage(int pageIndex, TMetafile& metafile) {
  // GetPageFromPageIndex clamps; a page past the end is none, not the last one.
  if (pageIndex < 1 || pageIndex > PageCount()) return nullptr;
  TCustomReportPage* page = GetPageFromPageIndex(pageIndex);
  if (!page) return nullptr;
  metafile.SetWidth(page->Width());
  metafile.SetHeight(page->Height());
  TMetafileCanvas canvas(&metafile);
  {
    // Printing is true only while the page paints into the metafile canvas, and TRestore resets it
    // even if painting throws.
    TRestore printing(page->Printing, true);
    page->PaintTo(&canvas, 0, 0);
  }
  return page;
}

void TKVReport::Print(int fromPage, int toPage, TPrinter* printer) {
  TCustomReportPage* active = GetActiveReportPage();
  const int saved = active ? active->PageIndex() : 1;
  // GetPageFromPageIndex moves report pages to other output pages. On any exit, only the active
  // report page's number is put back.
  TScopeExit restorePage([&] {
    if (active) active->SetPageIndexField(saved);
  });
  printer->BeginDoc();
  {
    // If painting or drawing throws, the print job is aborted before the exception leaves, and
    // EndDoc is not reached.
    TScopeFail abort([printer] { printer->Abort(); });
    for (int i = fromPage; i <= toPage; ++i) {
      TMetafile metafile;
      // The loop stops at the first number past the last global page. A range that starts outside
      // the pages prints nothing but still begins and ends a document.
      if (!PaintPage(i, metafile)) break;
      // A new sheet is started before each page except the first.
      if (i > fromPage) printer->NewPage();
      DrawPage(printer, metafile);
    }
  }
  printer->EndDoc();
}

void TKVReport::ControlsChanged(TControl* control, TMessage& message) {
  // The report's own bands, pages and rulers, and the report itself, are ignored. Only moves, size
  // changes and changes of visibility, enabled state, colour, font, 3D look or text are passed on.
  if (!control || dynamic_cast<TKVBand*>(control) || dynamic_cast<TCustomReportPage*>(control) ||
      dynamic_cast<TKVReport*>(control) || dynamic_cast<TKVRuler*>(control))
    return;
  switch (message.Msg) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_CTL3DCHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGE:
      break;
    default:
      return;
  }
  TCustomReportPage* page = GetActiveReportPage();
  // Only controls on the active page count, and only when that page watches its controls.
  if (!page || !page->WatchControls || !page->ContainsControl(control)) return;
  if (control->MouseCapture()) return;  // the user is still dragging it
  page->InvalidateRect(page->ClientRect(), false);
}

void TKVReport::CreateParams(TCreateParams& params) {
  TScrollBox::CreateParams(params);
  // Children are clipped out of the report's painting. The redraw-on-resize class styles are
  // removed, so a change of width or height does not redraw the whole window.
  params.Style |= WS_CLIPCHILDREN;
  params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TKVReport::WndProc(TMessage& message) {
  TScrollBox::WndProc(message);
  // After normal handling, each mouse move over the report sends its x to the horizontal ruler and
  // its y to the vertical ruler.
  if (message.Msg == WM_MOUSEMOVE) {
    const TPoint p = LParamToPoint(message.LParam);
    if (FHorzRuler) FHorzRuler->SetMousePos(p.X);
    if (FVertRuler) FVertRuler->SetMousePos(p.Y);
  }
}

// Streaming.

void TKVReport::GetChildren(const TGetChildProc& proc, TComponent*) {
  // Report pages are streamed as the report's children, iterating over a copy of the list.
  for (TComponent* page : TReportPageList(FReportPages)) proc(page);
}

// FormerZoom is streamed as an extra property: WriteState sets it to the zoom in use, and Loaded
// applies it again.
void TKVReport::DefineProperties(TFiler* filer) {
  filer->DefineProperty(
      "FormerZoom", [this](TReader* reader) { FFormerZoom = reader->ReadInteger(); },
      [this](TWriter* writer) { writer->WriteInteger(FFormerZoom); }, true);
  TScrollBox::DefineProperties(filer);
}

void TKVReport::WriteState(TWriter* writer) {
  // Pages are written at zoom 100, so their stored bounds are unscaled. The real zoom is written
  // as FormerZoom and restored after writing, even on an exception.
  FFormerZoom = FZoom;
  SetZoom(100);
  TScopeExit restoreZoom([this] { SetZoom(FFormerZoom); });
  TScrollBox::WriteState(writer);
}

void TKVReport::ReadState(TReader* reader) {
  // The page name list is cleared before the stream is read.
  FPageAccess->Clear();
  TScrollBox::ReadState(reader);
  // The index stored while loading is checked now that the pages exist; an out-of-range value
  // leaves no active page (-1).
  if (FReportPageIndex >= 0 && FReportPageIndex < static_cast<int>(FReportPages.size()))
    ActivatePage(GetReportPages(FReportPageIndex));
  else
    FReportPageIndex = -1;
}

void TKVReport::Loaded() {
  TScrollBox::Loaded();
  for (TComponent* p : FReportPages) {
    auto* page = static_cast<TCustomReportPage*>(p);
    page->CreateStretcher();
    // Each page gets a stretcher with stretching on before any zoom is applied.
    if (!page->Stretcher()->Stretch()) page->Stretcher()->SetStretch(true);
  }
  const int zoom = FFormerZoom;
  // FZoom is set to 100 to match the unscaled bounds read from the stream. SetZoom then scales
  // from there and is not skipped as unchanged; for example, a saved zoom of 150 scales the pages
  // to 150.
  FZoom = 100;
  SetZoom(zoom);
  Realign();
  // Passes the loaded ShowBounds value to the pages that were read, then lays all pages out.
  SetShowBounds(FShowBounds);
  MakePagesNew();
}

}  // namespace kv
