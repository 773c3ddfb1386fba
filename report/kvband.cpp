/*
 * Implements the report band: the property setters, the bands' tree of parent bands, placing
 * instances while the page list is built, the band window in the live view, group breaks and
 * moving datasets on. Design positions are kept at zoom 100 in DesignLeft/DesignTop and converted
 * through Zoomed/Unzoomed at the page's zoom. While the page builds its list, GetNextRect reads
 * and writes the page's layout state (CurrentBandRect, StartOfTree, ResumingTree,
 * SuppressedOnPage, BuildPage) and calls GetAlignRect and GetOffsetRect. Most setters end in
 * Changed, which rebuilds the page list unless the owner is loading. Notification clears each
 * pointer to a component that goes away.
 */
#include "report/kvband.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "controls/kvstretcher.h"
#include "expr/kvevaluator.h"
#include "report/banditem.h"
#include "report/evalcollection.h"
#include "report/flagoff.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/scrollingwincontrol.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/controls/publish.h"
#include "toolkit/db/dataset.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"

namespace kv {

KV_ENUM_IMPL(TBandType, "btDefault", "btDetail", "btReportHeader", "btReportFooter", "btGroupHeader",
             "btGroupFooter")

void BandTypeToString(TBandType type, std::string& text) {
  // Indexed by the enumerator's underlying value, so the entries follow TBandType's declaration
  // order.
  static const char* const names[] = {"Default", "Detail", "ReportHeader", "ReportFooter", "GroupHeader",
                                      "GroupFooter"};
  text = "None";
  // Example: btGroupFooter is 5 and gives "GroupFooter"; a value of 6 or more keeps "None".
  const auto index = static_cast<unsigned>(type);
  if (index < std::size(names)) text = names[index];
}

int Compare(const TObject* item1, const TObject* item2) {
  // Maps a band to itself and a band instance to its Band; any other object gives null.
  auto bandOf = [](const TObject* item) -> const TKVBand* {
    if (auto* band = dynamic_cast<const TKVBand*>(item)) return band;
    if (auto* instance = dynamic_cast<const TBandItem*>(item)) return instance->Band;
    return nullptr;
  };
  const TKVBand* a = bandOf(item1);
  const TKVBand* b = bandOf(item2);
  // An object that is neither a band nor an instance compares equal to everything, so the stable
  // sort in GetChildList leaves such entries where they were.
  if (!a || !b) return 0;
  // By the design position: in the live view a band window sits over one of
  // its instances, wherever that is, and the order of a tree must not follow it.
  if (a->DesignTop != b->DesignTop) return a->DesignTop < b->DesignTop ? -1 : 1;
  // Example: two bands at Top 10 with Left 50 and Left 20 order the second one first.
  if (a->DesignLeft != b->DesignLeft) return a->DesignLeft < b->DesignLeft ? -1 : 1;
  return 0;
}

// Example: zoom 150, stored 41 gives 61.5, which rounds to 62; stored 43 gives 64.5, which rounds
// to 64.
int Zoomed(int zoom, int stored) { return static_cast<int>(Round(static_cast<long double>(zoom) * stored / 100)); }

// A zoom of zero or below returns the value unchanged instead of dividing by it. Example: zoom
// 150, zoomed 62 gives 41.33, which rounds to 41.
int Unzoomed(int zoom, int zoomed) {
  if (zoom <= 0) return zoomed;
  return static_cast<int>(Round(static_cast<long double>(zoomed) * 100 / zoom));
}

KV_IMPLEMENT_CLASS(TKVBand)
void TKVBand::RegisterMembers(TClassBuilder<TKVBand>& c) {
  c.Prop("BandType", &TKVBand::BandType, &TKVBand::SetBandType);
  c.Prop("Dataset", &TKVBand::Dataset, &TKVBand::SetDataset);
  c.Prop("Copies", &TKVBand::Copies, &TKVBand::SetCopies).Default(1);
  c.Prop("Columns", &TKVBand::Columns, &TKVBand::SetColumns);
  c.Prop("RowSpace", &TKVBand::RowSpace, &TKVBand::SetRowSpace);
  c.Prop("ColumnSpace", &TKVBand::ColumnSpace, &TKVBand::SetColumnSpace);
  c.Prop("ParentBand", &TKVBand::ParentBand, &TKVBand::SetParentBand);
  c.Prop("GroupByExpr", &TKVBand::GroupByExpr, &TKVBand::SetGroupByExpr);
  c.Prop("Jump", &TKVBand::Jump, &TKVBand::SetJump);
  // Each event property names the same field for reading and for writing.
  c.Prop("BeforePrint", &TKVBand::BeforePrint, &TKVBand::BeforePrint);
  c.Prop("AfterPrint", &TKVBand::AfterPrint, &TKVBand::AfterPrint);
  c.Prop("BeforePaint", &TKVBand::BeforePaint, &TKVBand::BeforePaint);
  c.Prop("AfterPaint", &TKVBand::AfterPaint, &TKVBand::AfterPaint);
  c.Prop("BeforeCalculate", &TKVBand::BeforeCalculate, &TKVBand::BeforeCalculate);
  c.Prop("AfterCalculate", &TKVBand::AfterCalculate, &TKVBand::AfterCalculate);
  c.Prop("Evaluations", &TKVBand::Evaluations, &TKVBand::SetEvaluations);
  PublishProps(c, {TPub::Align});
  c.Prop("Color", &TControl::Color, &TControl::SetColor).Type(ColorTypeInfo()).Default(clWindow);
  c.Prop("NewPageBefore", &TKVBand::NewPageBefore, &TKVBand::SetNewPageBefore);
  c.Prop("NewPageAfter", &TKVBand::NewPageAfter, &TKVBand::SetNewPageAfter);
  c.Prop("ReprintOnNewPage", &TKVBand::ReprintOnNewPage, &TKVBand::SetReprintOnNewPage).Default(false);
  c.Prop("KeepTogether", &TKVBand::KeepTogether, &TKVBand::SetKeepTogether).Default(false);
  PublishProps(c, {TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

// The evaluation collection gets this band as its band, so TEvalBand's EvalDataSets and
// EvaluationsChanged reach it; the group evaluator starts with no expression.
TKVBand::TKVBand(TComponent* owner)
    : TKVShadowRect(owner),
      FEvaluations(std::make_unique<TEvalCollection>(this)),
      FGroupEvaluator(std::make_unique<TKVEvaluator>()) {
  Font()->SetName("Arial");
  Pen()->SetColor(clGray);
  SetShadowWidth(0);
  SetRounded(false);
  SetBounds(Left(), Top(), 185, 41);
  SetColor(clWhite);
  TControlStyle style = ControlStyle();
  style.Include(TControlStyleItem::csAcceptsControls);
  style.Include(TControlStyleItem::csOpaque);
  SetControlStyle(style);
}

TKVBand::~TKVBand() {
  FGroupEvaluator.reset();
  FEvaluations.reset();
}

// Without a page the zoom is 100, so the design position and the shown position coincide.
int TKVBand::Zoom() const { return FReportPage ? FReportPage->Zoom() : 100; }

void TKVBand::Changed() {
  // While the page's owner loads, every property read would otherwise rebuild the page list.
  if (!FReportPage || FReportPage->OwnerLoading()) return;
  FReportPage->MakePageList();
  FReportPage->Invalidate();
}

void TKVBand::SetBandType(TBandType value) {
  if (value == FBandType) return;
  FBandType = value;
  Changed();
}

void TKVBand::SetJump(bool value) {
  if (value == FJump) return;
  FJump = value;
  Changed();
}

void TKVBand::SetNewPageBefore(bool value) {
  if (value == FNewPageBefore) return;
  FNewPageBefore = value;
  Changed();
}

void TKVBand::SetNewPageAfter(bool value) {
  if (value == FNewPageAfter) return;
  FNewPageAfter = value;
  Changed();
}

void TKVBand::SetReprintOnNewPage(bool value) {
  if (value == FReprintOnNewPage) return;
  FReprintOnNewPage = value;
  Changed();
}

void TKVBand::SetKeepTogether(bool value) {
  if (value == FKeepTogether) return;
  FKeepTogether = value;
  Changed();
}

void TKVBand::SetParentBand(TKVBand* value) {
  // Making a band its own parent is ignored silently; a cycle throws, and FParentBand then stays
  // unchanged. Example: with A the parent of B, A.SetParentBand(B) finds A above B and throws.
  if (value == FParentBand || value == this) return;
  // A band below itself would have the layout climb the chain for ever.
  for (const TKVBand* up = value; up; up = up->FParentBand)
    if (up == this)
      throw EInvalidOperation("Band " + value->Name() + " lies below " + Name() + " and cannot be its parent band");
  FParentBand = value;
  // The parent band will notify this band when it is destroyed, and Notification then clears
  // FParentBand.
  if (value) value->FreeNotification(this);
  Changed();
}

void TKVBand::SetCopies(int value) {
  // Zero or a negative value is ignored, except when FCopies is 0, where it becomes 1. Example:
  // SetCopies(0) keeps 3 when FCopies is 3.
  if (value <= 0 && FCopies == 0) value = 1;
  if (value == FCopies || value <= 0) return;
  FCopies = value;
  Changed();
}

void TKVBand::SetColumns(int value) {
  if (value <= 0 && FColumns == 0) value = 1;
  if (value == FColumns || value <= 0) return;
  FColumns = value;
  Changed();
}

void TKVBand::SetRowSpace(int value) {
  // Here -1 is allowed and anything lower is ignored; in GetNextRect a negative RowSpace uses the
  // design gap above the band instead of a fixed gap.
  if (value == FRowSpace || value < -1) return;
  FRowSpace = value;
  Changed();
}

void TKVBand::SetColumnSpace(int value) {
  if (value == FColumnSpace || value < -1) return;
  FColumnSpace = value;
  Changed();
}

void TKVBand::SetDataset(TDataSet* value) {
  if (value == FDataset) return;
  // Bookmarks belong to the dataset that made them: release them before it is
  // replaced, also when another dataset takes its place.
  if (FDataset && FReportPage) FReportPage->FreeBookmarks(this, FDataset);
  FDataset = value;
  if (value) value->FreeNotification(this);
  Changed();
}

void TKVBand::SetGroupByExpr(const std::string& value) {
  if (value == FGroupByExpr) return;
  FGroupByExpr = value;
  try {
    FGroupEvaluator->Prepare(value);
  } catch (const Exception&) {
    // A malformed number leaves the evaluator unprepared; it then reads "ERROR".
  }
  // Runs whether the expression parsed or not.
  Changed();
}

// The band keeps owning its own collection and never stores value itself.
void TKVBand::SetEvaluations(TEvalCollection* value) { FEvaluations->Assign(value); }

const TQRDataSetList* TKVBand::EvalDataSets() const {
  return FReportPage ? &FReportPage->AllDatasets() : nullptr;
}

void TKVBand::EvaluationsChanged() { Changed(); }

// The datasets are handed over before the expression is prepared again; a parse failure is
// swallowed here and GroupValue later returns "ERROR".
void TKVBand::Prepare() {
  FGroupEvaluator->SetDataSets(EvalDataSets());
  try {
    FGroupEvaluator->Prepare(FGroupByExpr);
  } catch (const Exception&) {
  }
  FEvaluations->Prepare();
  // Rebuilt on each Prepare: every control of this band whose evaluation, the first one
  // GetEvaluationItem finds, belongs to another band's collection.
  FFedControls.clear();
  for (int i = 0; i < ControlCount(); ++i) {
    TEvalCollectionItem* item = GetEvaluationItem(Controls(i));
    if (item && item->Collection() != FEvaluations.get()) FFedControls.push_back({Controls(i), item});
  }
}

void TKVBand::UnPrepare() {
  FGroupEvaluator->UnPrepare();
  FEvaluations->UnPrepare();
}

std::string TKVBand::GroupValue() {
  // An expression with aggregates is prepared afresh, so that they start over
  // with every record; one without reads the same either way.
  if (!FGroupEvaluator->Prepared() || FGroupEvaluator->HasAggregates()) {
    FGroupEvaluator->UnPrepare();
    try {
      // A failed preparation leaves the evaluator unprepared, so the next call tries again.
      FGroupEvaluator->Prepare(FGroupByExpr);
    } catch (const Exception&) {
      return "ERROR";
    }
  }
  return FGroupEvaluator->StringValue();
}

TKVBand* TKVBand::Root(const TKVBand* stop) {
  TKVBand* band = this;
  // A cycle of parent bands (only possible through damaged files) ends the walk.
  for (int guard = 0; band->FParentBand && guard < 10000; ++guard) {
    if (band == stop) return band;
    band = band->FParentBand;
  }
  return band;
}

bool TKVBand::HasChildBand() {
  if (!FReportPage) return false;
  for (TKVBand* band : FReportPage->Bands())
    if (band != this && band->Root(this) == this) return true;
  return false;
}

// Two bands are related when they share a root; a null band never is.
bool TKVBand::IsRelated(TKVBand* band) { return band && band->Root() == Root(); }

TBandList& TKVBand::GetChildList(bool directOnly, bool includeSelf) {
  // PendingBands is refilled on each call, so the returned list is only valid until the next call.
  PendingBands.clear();
  if (includeSelf) PendingBands.push_back(this);
  if (FReportPage)
    for (TKVBand* band : FReportPage->Bands()) {
      if (band == this || band->Root(this) != this) continue;
      if (directOnly && band->FParentBand != this) continue;
      PendingBands.push_back(band);
    }
  std::stable_sort(PendingBands.begin(), PendingBands.end(),
                   [](const TKVBand* a, const TKVBand* b) { return Compare(a, b) < 0; });
  return PendingBands;
}

int TKVBand::GetChildCount(bool directOnly, bool includeSelf) {
  return static_cast<int>(GetChildList(directOnly, includeSelf).size());
}

TPoint TKVBand::GetTopLeft() const {
  const int zoom = Zoom();
  return {Zoomed(zoom, DesignLeft), Zoomed(zoom, DesignTop)};
}

void TKVBand::SetTopLeft(TPoint p) {
  const int zoom = Zoom();
  DesignLeft = Unzoomed(zoom, p.X);
  DesignTop = Unzoomed(zoom, p.Y);
}

TRect TKVBand::GetPosRect() const {
  const TPoint p = GetTopLeft();
  return Bounds(p.X, p.Y, Width(), Height());
}

// Both rectangles are moved to top 0, so only their horizontal extents count; touching edges
// overlap. Example: 0..100 and 100..200 overlap.
bool TKVBand::OverlapsHorizontally(const TRect& a, const TRect& b) {
  return Touches(OffsetRect(a, 0, -a.Top), OffsetRect(b, 0, -b.Top));
}

TRect TKVBand::GetOffsetRect() {
  if (!FReportPage) return {};
  const TBandList& bands = FReportPage->Bands();
  const auto self = std::find(bands.begin(), bands.end(), this);
  if (self == bands.end()) return {};
  const TRect p = GetPosRect();
  // Walks back from this band through the page's band list; the nearest band above that overlaps
  // horizontally gives the gap. Example: that band ends at 50 and this one starts at 70, so the
  // gap is 20 high.
  for (auto it = std::make_reverse_iterator(self); it != bands.rend(); ++it) {
    const TRect above = (*it)->GetPosRect();
    if (OverlapsHorizontally(above, p)) return {p.Left, above.Bottom, p.Left + Width(), p.Top};
  }
  // With no band above, the gap runs from the top of the page's align rectangle.
  return {p.Left, 0, p.Left + Width(), p.Top - FReportPage->GetAlignRect().Top};
}

TRect TKVBand::GetAlignRect(bool& found) {
  found = false;
  if (!FReportPage) return {};
  const TBandList& bands = FReportPage->Bands();
  const auto self = std::find(bands.begin(), bands.end(), this);
  if (self == bands.end()) return {};
  const TRect p = GetPosRect();
  const TRect none{p.Left, 0, p.Left + Width(), FReportPage->GetAlignRect().Top};
  if (self == bands.begin()) return none;
  // Instances of the page being built; BuildPage counts from 1.
  const TOutputPage& building = FReportPage->GetPageList(FReportPage->BuildPage - 1);
  for (auto it = std::make_reverse_iterator(self); it != bands.rend(); ++it) {
    TKVBand* above = *it;
    if (!OverlapsHorizontally(above->GetPosRect(), p)) continue;
    // The newest instance of the band above wins, so the band goes below its last placed instance.
    for (auto item = building.rbegin(); item != building.rend(); ++item)
      if ((*item)->Band == above) {
        found = true;
        return (*item)->BandRect();
      }
  }
  return none;
}

TRect TKVBand::GetNextRect() {
  // A jump band lies at its design position on every page, whatever was
  // refused on the page before it.
  if (!FReportPage || FJump) return GetPosRect();
  TCustomReportPage* page = FReportPage;
  TKVBand* root = Root();
  // Each jump band can push the instance below it once; the bound keeps two
  // jump bands that overlap each other from taking turns for ever.
  for (int restarts = 0; restarts <= page->GetBandCount(); ++restarts) {
    TRect c = page->CurrentBandRect;
    if (page->StartOfTree) {
      // A group band that a page break cut off from its tree goes on below
      // what the new page holds, not at its design position further down.
      const bool resumed = page->ResumingTree && FBandType != TBandType::btDetail;
      // Outside these cases the first band of a tree starts at its design position.
      if (!page->SuppressedOnPage && !resumed) return GetPosRect();
      bool found;
      c = GetAlignRect(found);
    }
    TRect r = GetPosRect();
    // Example: the last instance ends at 120 and RowSpace is 5, so the top is 125; with RowSpace
    // -1 the design gap from GetOffsetRect is added instead.
    r.Top = FRowSpace >= 0 ? c.Bottom + FRowSpace : c.Bottom + GetOffsetRect().Height();
    r.Bottom = r.Top + Height();
    const int k = root->CurrentColumn;
    const TPoint design = GetTopLeft();
    // Columns run from the root's CurrentColumn. Example: design X 20, width 100, ColumnSpace 10
    // and column 3 give 20 + 2 × 110 = 240.
    r.Left = FColumnSpace >= 0 ? design.X + (k - 1) * (Width() + FColumnSpace) : design.X + (k - 1) * Width();
    r.Right = r.Left + Width();
    // An instance that starts on a jump band's bottom edge lies below it: with
    // the edge counted as touching it would be pushed to the same place again.
    TKVBand* jump = nullptr;
    for (TKVBand* band : page->Bands()) {
      // Jump bands of the instance's own tree never push it.
      if (!band->FJump || band->Root() == root) continue;
      const TRect area = band->GetPosRect();
      if (Touches(area, r) && r.Top < area.Bottom) {
        jump = band;
        break;
      }
    }
    if (!jump) return r;
    // The next pass places the instance as if the jump band were the last instance placed.
    page->CurrentBandRect = jump->GetPosRect();
    // A jump band met at the start of a tree pushes the instance below it too.
    page->StartOfTree = false;
  }
  // When the bound is used up, the band falls back to its design position.
  return GetPosRect();
}

TRect TKVBand::NewPosRect(bool activate) {
  // The parked rectangle: the band window is put out of sight at ParkedLeft.
  TRect r = Bounds(ParkedLeft, Top(), Width(), Height());
  if (activate && !TargetControl) return r;
  if (!FReportPage) return r;
  // When the band is parked, its position before parking, kept in SavedBounds, is what gets
  // matched.
  const TRect b = Left() == ParkedLeft ? SavedBounds : BoundsRect();
  const TOutputPage& shown = FReportPage->GetPageList(FReportPage->PageIndex() - 1);
  TBandItem* best = nullptr;
  int64_t bestDy = INT64_MAX;
  int64_t bestDx = INT64_MAX;
  for (TBandItem* item : shown) {
    if (item->Band != this) continue;
    const TRect rect = item->BandRect();
    const int64_t dy = std::llabs(static_cast<int64_t>(rect.Top) - b.Top);
    const int64_t dx = std::llabs(static_cast<int64_t>(rect.Left) - b.Left);
    // An instance replaces best only when it is nearer in both directions at once.
    if (dy < bestDy && dx < bestDx) {
      best = item;
      bestDy = dy;
      bestDx = dx;
    }
    // The first instance that touches the band's rectangle is taken at once, before any nearer one
    // found later.
    if (Touches(rect, b)) {
      item->SyncDS();
      return rect;
    }
  }
  if (best) {
    r = best->BandRect();
    best->SyncDS();
  }
  return r;
}

void TKVBand::Parking(bool activate) {
  if (ComponentState().Contains(TComponentStateItem::csDestroying) || !LaidOut || !FReportPage) return;
  // With TrackBands off, SetBounds moves only the window and leaves the design position alone.
  TFlagOff track(&FReportPage->TrackBands);
  TKVReport* report = FReportPage->Report();
  const TRect target = report && report->SwitchOn() ? NewPosRect(activate) : GetPosRect();
  if (target != BoundsRect()) {
    // Going into the parked position, the bounds before it are kept for NewPosRect and Restore.
    if (target.Left == ParkedLeft) SavedBounds = BoundsRect();
    SetBoundsRect(target);
  }
}

void TKVBand::Restore() {
  if (!TargetControl || !FReportPage) return;
  TFlagOff watch(&FReportPage->WatchControls);
  TFlagOff track(&FReportPage->TrackBands);
  TControl* target = TargetControl;
  // Cleared before the message is replayed, so a later Restore does nothing until a new target is
  // set.
  TargetControl = nullptr;
  if (ActiveItem) ActiveItem->SyncDS();
  ActiveItem = nullptr;
  SetBoundsRect(SavedBounds);
  // SavedMessage's point is in band coordinates; it is carried through screen coordinates into the
  // target's coordinates.
  const TPoint screen = ClientToScreen(LParamToPoint(SavedMessage.LParam));
  const TPoint local = target->ScreenToClient(screen);
  target->Perform(SavedMessage.Msg, SavedMessage.WParam, PointToLParam(local));
}

void TKVBand::ResetBounds() {
  TFlagOff track(FReportPage ? &FReportPage->TrackBands : nullptr);
  // With tracking off, putting the window at its design position does not write that position back
  // onto itself.
  SetBoundsRect(GetPosRect());
}

bool TKVBand::IsVisible() {
  TKVReport* report = FReportPage ? FReportPage->Report() : nullptr;
  if (!report) return false;
  const int dx = report->HorzScrollBar()->Margin();
  const int dy = report->VertScrollBar()->Margin();
  // The scroll bars' margins widen the band, so a band just outside the client area still counts
  // as visible.
  TRect r = InflateRect(ClientRect(), dx, dy);
  const TPoint offset = ClientOrigin() - report->ClientOrigin();
  r = OffsetRect(r, offset.X, offset.Y);
  // A band counts as visible when it is not entirely left of or above the report's client origin
  // and does not start past the client's right or bottom edge.
  if (r.Right < 0 || r.Bottom < 0) return false;
  const TRect client = report->ClientRect();
  return r.Top <= client.Bottom && r.Left <= client.Right;
}

bool TKVBand::GroupByChanged() {
  if (!FReportPage) return true;
  TCustomReportPage* page = FReportPage;
  switch (FBandType) {
    case TBandType::btReportHeader: {
      TKVReport* report = page->Report();
      // A report header is placed only on the first page built, and only on the report's first
      // report page, or on any page when there is no report.
      return page->BuildPage == 1 && (!report || report->GetReportPages(0) == page);
    }
    case TBandType::btReportFooter:
      return page->Finishing;
    default:
      break;
  }
  const bool grouped = (FBandType == TBandType::btGroupHeader || FBandType == TBandType::btGroupFooter) &&
                       FParentBand && FParentBand->FDataset && FParentBand->FBandType == TBandType::btDetail;
  if (!grouped) return true;
  // A header without an expression is placed for every record; otherwise it is placed when the
  // value differs from the one SetPrevValue stored.
  if (FBandType == TBandType::btGroupHeader) return FGroupByExpr.empty() || GroupValue() != PrevValue;
  TDataSet* data = FParentBand->FDataset;
  try {
    if (data->Eof()) return true;
    const std::string v1 = GroupValue();
    // Looks ahead one record in the parent band's dataset; Prior moves back so the caller keeps
    // its position.
    data->Next();
    // The look-ahead ran past the last record: this is the last record of the
    // last group, which closes with its footer too. Next stayed on the record.
    if (data->Eof()) return true;
    const std::string v2 = GroupValue();
    data->Prior();
    return v1 != v2;
  } catch (const Exception&) {
    // Any dataset or evaluator failure counts as a break, so the footer is placed.
    return true;
  }
}

void TKVBand::SetPrevValue() { PrevValue = GroupValue(); }

void TKVBand::UpdateDatasetForced() {
  TRestore force(ForceUpdate, true);
  UpdateDataset();
}

void TKVBand::UpdateDataset() {
  // A band with child bands only moves on when forced, that is, when it is reached from a child.
  if (HasChildBand() && !ForceUpdate) return;
  if (FDataset) {
    if (!FDataset->Eof()) {
      FDataset->Next();
    } else if (FParentBand) {
      FParentBand->UpdateDatasetForced();
      return;
    }
  } else if (FParentBand) {
    FParentBand->UpdateDatasetForced();
  }
  // A detail band that still has records stops here; otherwise the parent is asked in turn,
  // unforced.
  if (!FDataset || (!FDataset->Eof() && FBandType == TBandType::btDetail)) return;
  if (FParentBand) FParentBand->UpdateDataset();
}

void TKVBand::SetBounds(int left, int top, int width, int height) {
  TCustomReportPage* page = FReportPage;
  // No page, tracking off, or a resize by the stretcher: only the window moves and the design
  // position stays.
  if (!page || !page->TrackBands || (page->Stretcher() && page->Stretcher()->Resizing())) {
    TKVShadowRect::SetBounds(left, top, width, height);
    return;
  }
  const TPoint g = GetTopLeft();
  // A band at its own design position, or a non-detail band without a parent, takes the new
  // position as its design position.
  if ((g.X == Left() && g.Y == Top()) || (FBandType != TBandType::btDetail && !FParentBand)) {
    SetTopLeft({left, top});
  } else {
    // The band sits over an instance: the design position moves as far as the band.
    TPoint design = g;
    const int y = g.Y + (top - Top());
    const int x = g.X + (left - Left());
    const TRect area = page->GetAlignRect();
    // Each axis follows the move only while the band stays on the page: the bottom not above 10
    // and the top not past the align area. Example: design Y 100, band at 300 moved to 320 gives a
    // design Y of 120.
    if (!(y + height < 10 || y > area.Bottom)) design.Y = y;
    if (!(x + width < 10 || x > area.Right)) design.X = x;
    SetTopLeft(design);
  }
  TKVShadowRect::SetBounds(left, top, width, height);
  page->SortBands();
  page->MakePageList();
  page->Invalidate();
}

void TKVBand::SetParent(TWinControl* parent) {
  TKVShadowRect::SetParent(parent);
  TCustomReportPage* page = nullptr;
  // The nearest report page among the window's ancestors; with none, or the same page, nothing
  // more happens.
  for (TWinControl* p = parent; p && !page; p = p->Parent()) page = dynamic_cast<TCustomReportPage*>(p);
  if (!page || page == FReportPage) return;
  if (FReportPage) FReportPage->Notification(this, TOperation::opRemove);
  FReportPage = page;
  page->AddBandToList(this);
  FreeNotification(page);
  // The current position becomes the design position at the new page's zoom.
  SetTopLeft({Left(), Top()});
}

void TKVBand::WriteState(TWriter* writer) {
  // The shadow rectangle's own SetBounds: these moves are no user moves.
  const int left = Left();
  const int top = Top();
  // The design position is written, unzoomed; the scope guard moves the window back afterwards,
  // also on an exception.
  TKVShadowRect::SetBounds(DesignLeft, DesignTop, Width(), Height());
  TScopeExit moveBack([&] { TKVShadowRect::SetBounds(left, top, Width(), Height()); });
  TKVShadowRect::WriteState(writer);
}

void TKVBand::Notification(TComponent* component, TOperation operation) {
  TKVShadowRect::Notification(component, operation);
  if (component == this) return;
  if (operation == TOperation::opInsert) {
    // Only components of the band's own owner are taken up.
    if (component->Owner() != Owner()) return;
    if (auto* dataset = dynamic_cast<TDataSet*>(component)) dataset->FreeNotification(this);
    // A file states each control's ParentFont: while it is read, the
    // window's other controls keep theirs.
    else if (auto* control = dynamic_cast<TControl*>(component);
             control && !ComponentState().Contains(TComponentStateItem::csLoading))
      control->SetParentFont(false);
    return;
  }
  const bool destroying = ComponentState().Contains(TComponentStateItem::csDestroying);
  // Once the page goes away, the rest of this notification is skipped.
  if (component == FReportPage) {
    FReportPage = nullptr;
    return;
  }
  if (component == FDataset) {
    // Bookmarks are released while FDataset still names the dataset they came from.
    if (FReportPage) FReportPage->FreeBookmarks(this, FDataset);
    FDataset = nullptr;
    if (!destroying) Changed();
  }
  if (component == FParentBand) FParentBand = nullptr;
  if (auto* control = dynamic_cast<TControl*>(component)) {
    // A control that goes away leaves the fed list, the evaluations and the page's band instances.
    std::erase_if(FFedControls, [control](const TFedControl& fed) { return fed.Control == control; });
    if (FEvaluations) FEvaluations->Refresh(control);
    if (FReportPage && !FReportPage->ComponentState().Contains(TComponentStateItem::csDestroying))
      FReportPage->RefreshBandItem(control);
  }
}

void TKVBand::AfterClose(TDataSet*) {
  // A closed dataset changes the page list, so the page is laid out again.
  if (!ComponentState().Contains(TComponentStateItem::csDestroying)) Changed();
}

void TKVBand::CreateParams(TCreateParams& params) {
  TKVShadowRect::CreateParams(params);
  // Keeps the band's painting off its controls; without the class styles, a size change does not
  // redraw the whole window.
  params.Style |= WS_CLIPCHILDREN;
  params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TKVBand::WMPaint(TMessage& message) {
  // The band paints like any control; while it does, moves of its controls do
  // not make the page repaint.
  TFlagOff watch(FReportPage ? &FReportPage->WatchControls : nullptr);
  TKVShadowRect::WMPaint(message);
}

}  // namespace kv
