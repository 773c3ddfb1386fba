/*
 * Implements the dataset's cursor over rows that descendants fetch lazily into a record cache
 * through OpenCursor and FetchRow. Opening binds field objects to the column definitions and moves
 * to the first row. Navigation fetches only as far as it needs, and every read first lets
 * RefreshIfStale re-run a stale query. Each position change takes a fresh process-wide stamp and
 * notifies the data sources; while controls are disabled, one change event is sent once they are
 * enabled again. Bookmarks are reusable table slots, checked against the opening, result and
 * generation they were taken in.
 */
#include "toolkit/db/dataset.h"

#include <algorithm>
#include <tuple>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/strings.h"
#include "toolkit/core/textutils.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/field.h"
#include "toolkit/db/recordcache.h"

namespace kv {

KV_IMPLEMENT_CLASS(TDataSet)
void TDataSet::RegisterMembers(TClassBuilder<TDataSet>& c) {
  c.Prop("BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::BeforeOpen);
  c.Prop("AfterOpen", &TDataSet::AfterOpen, &TDataSet::AfterOpen);
  c.Prop("BeforeClose", &TDataSet::BeforeClose, &TDataSet::BeforeClose);
  c.Prop("AfterClose", &TDataSet::AfterClose, &TDataSet::AfterClose);
  c.Prop("AfterScroll", &TDataSet::AfterScroll, &TDataSet::AfterScroll);
}

namespace {
// Process-wide, so that a stamp or opening serial never repeats across datasets.
uint64_t NextStamp() {
  static uint64_t counter = 0;
  return ++counter;
}
uint32_t NextDataSetSerial() {
  // Serials start at 1, so the default bookmark's Owner of 0 matches no dataset.
  static uint32_t counter = 0;
  return ++counter;
}
}  // namespace

TDataSet::TDataSet(TComponent* owner)
    : TComponent(owner), FCache(std::make_unique<TRecordCache>()), FFieldDefs(this), FSerial(NextDataSetSerial()) {}

TDataSet::~TDataSet() {
  // Descendants close in their destructors while their cursor still exists.
  DestroyFields();
  while (!FDataSources.empty()) FDataSources.back()->SetDataSet(nullptr);
}

std::string TDataSet::Prefixed(const std::string& message) const {
  return Name().empty() ? message : Name() + ": " + message;
}

void TDataSet::CheckActive() const {
  if (!FActive) throw EDatabaseError(Prefixed("Cannot perform this operation on a closed dataset"));
}

void TDataSet::SetActive(bool value) {
  if (ComponentState().Contains(TComponentStateItem::csLoading)) {
    FStreamedActive = value;  // opened by Loaded, once the references are fixed up
    return;
  }
  if (value) Open();
  else Close();
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (FStreamedActive) {
    FStreamedActive = false;
    Open();
  }
}

void TDataSet::Open() {
  if (FActive) return;
  // The order is BeforeOpen, the opening, AfterOpen, the active-change notice, then AfterScroll; a
  // BeforeOpen handler that throws stops the opening before anything changes.
  BeforeOpen(this);
  DoOpen();
  AfterOpen(this);
  DataEvent(TDataEvent::deActiveChange);
  AfterScroll(this);
}

void TDataSet::ResetCursorState() {
  FFetchedAll = false;
  FRow = -1;
  FBof = FEof = false;
}

void TDataSet::DoOpen() {
  ResetCursorState();
  // If OpenCursor or field creation throws, everything done so far is undone, leaving the dataset
  // closed with an empty cache.
  TScopeFail undo([this] {
    FActive = false;
    DestroyFields();
    CloseCursor();
    FCache->Reset(0);
    ResetCursorState();
  });
  std::vector<TFieldDef> defs = OpenCursor();
  FFieldDefs.Assign(defs);
  FCache->Reset(static_cast<int>(defs.size()));
  // A new opening serial invalidates bookmarks taken in earlier openings; result numbers restart
  // from 1.
  FOpenSerial = NextStamp();
  FResults.clear();
  FActive = true;
  CreateFields(defs);
  FResult = CurrentResult();
  // Fetches at most one row: an empty result leaves Eof set and the row at -1, otherwise the
  // cursor sits on row 0 with Bof set.
  FEof = !EnsureRow(0);
  FBof = true;
  FRow = FEof ? -1 : 0;
  FStamp = NextStamp();
}

// Re-runs the query in place, keeping the dataset open; any failure inside the block closes it.
void TDataSet::Requery() {
  if (!FActive) return;
  {
    TScopeFail close([this] { Close(); });
    // While set, BeginRead and RefreshBeforeLookup skip RefreshIfStale, so reads made during the
    // re-run do not start another one.
    TRestore refreshing(FRefreshing, true);
    CloseCursor();
    ResetCursorState();
    std::vector<TFieldDef> defs = OpenCursor();
    // The column count must stay the same; only the column types may change, which is handled
    // below.
    if (static_cast<int>(defs.size()) != FCache->ColumnCount())
      throw EDatabaseError(Prefixed("The query's columns changed while it was open"));
    // A column without a declared type is typed by its first value; a detail
    // query that first ran empty learns the real type only now. Its own fields
    // are made anew; the old objects stay until the dataset closes, reading as
    // null, for callers that still hold them. Fields the user made keep their
    // objects, so a type they cannot hold is an error.
    if (!SameColumnTypes(defs)) {
      if (!FDefaultFields) throw EDatabaseError(Prefixed("The query's column types changed while it was open"));
      FFieldDefs.Assign(defs);
      for (TField* field : FFields) field->Retire();
      FRetiredFields.insert(FRetiredFields.end(), FFields.begin(), FFields.end());
      FFields.clear();
      CreateFields(defs);
    }
    // Cached rows belong to the previous run and are dropped.
    FCache->Reset(static_cast<int>(defs.size()));
    FResult = CurrentResult();
    FEof = !EnsureRow(0);
    FBof = true;
    FRow = FEof ? -1 : 0;
    FStamp = NextStamp();
  }
  // Outside the guarded block, so notices go out only after the re-run succeeded, and a handler
  // that throws does not close the dataset.
  DataEvent(TDataEvent::deDataSetChange);
  AfterScroll(this);
}

bool TDataSet::SameColumnTypes(const std::vector<TFieldDef>& defs) const {
  // Columns are compared by position and data type only; names are not checked.
  if (static_cast<int>(defs.size()) != FFieldDefs.Count()) return false;
  for (int i = 0; i < FFieldDefs.Count(); ++i)
    if (defs[static_cast<size_t>(i)].DataType != FFieldDefs.Items(i).DataType) return false;
  return true;
}

void TDataSet::Close() {
  if (!FActive) return;
  // During destruction no handlers or notices run; only the cursor, fields and cache are released.
  const bool destroying = ComponentState().Contains(TComponentStateItem::csDestroying);
  if (!destroying) BeforeClose(this);
  CloseCursor();
  DestroyFields();
  FCache->Reset(0);
  FActive = false;
  ResetCursorState();
  // Closing also takes a new stamp, so a reader comparing PositionStamp sees the change.
  FStamp = NextStamp();
  if (destroying) return;
  AfterClose(this);
  DataEvent(TDataEvent::deActiveChange);
}

namespace {
// Pops each field before freeing it, so the vector holds no freed pointer while Free runs.
void FreeFields(std::vector<TField*>& fields) {
  while (!fields.empty()) {
    TField* field = fields.back();
    fields.pop_back();
    field->Free();
  }
}
}  // namespace

// Replaces any current fields with one default field per column, whose class is chosen from the
// data type.
void TDataSet::CreateFields(const std::vector<TFieldDef>& defs) {
  FreeFields(FFields);
  for (const TFieldDef& def : defs) {
    TField* field = CreateFieldForType(def.DataType, this);
    field->Bind(this, def.FieldNo, def.Name, def.DataType, def.Size);
    FFields.push_back(field);
  }
  FDefaultFields = true;
}


void TDataSet::DestroyFields() {
  FreeFields(FFields);
  // Fields retired by Requery are freed only here.
  FreeFields(FRetiredFields);
  FDefaultFields = false;
}

// Reads the column definitions without opening the dataset: the cursor is opened and closed again
// even if OpenCursor throws. An open dataset keeps its definitions.
void TDataSet::UpdateFieldDefs() {
  if (FActive) return;
  std::vector<TFieldDef> defs;
  {
    TScopeExit close([this] { CloseCursor(); });
    defs = OpenCursor();
  }
  FFieldDefs.Assign(std::move(defs));
}

// Fetches one row at a time until the cache holds the index: asking for row 2 with one row cached
// fetches two more. It returns false if the source runs out first, and FFetchedAll then stops
// further fetch attempts.
bool TDataSet::EnsureRow(int row) {
  while (FCache->RowCount() <= row) {
    if (FFetchedAll) return false;
    if (!FetchRow(*FCache)) FFetchedAll = true;
  }
  return true;
}

void TDataSet::FetchAll() {
  while (!FFetchedAll)
    if (!FetchRow(*FCache)) FFetchedAll = true;
}

void TDataSet::BeginRead() {
  if (!FRefreshing) RefreshIfStale();
}

int TDataSet::ActiveRow() {
  if (!FActive) return -1;
  BeginRead();
  return FRow;
}

uint64_t TDataSet::PositionStamp() {
  if (FActive) BeginRead();
  return FStamp;
}

void TDataSet::Scrolled() {
  // The new stamp is taken before listeners run, so they already see it.
  FStamp = NextStamp();
  DataEvent(TDataEvent::deDataSetScroll);
  AfterScroll(this);
}

void TDataSet::First() {
  CheckActive();
  BeginRead();
  const int old = FRow;
  FRow = EnsureRow(0) ? 0 : -1;
  // Bof is set even on an empty dataset, where Eof is set as well.
  FBof = true;
  FEof = FRow < 0;
  if (FRow != old) Scrolled();
}

void TDataSet::Next() {
  CheckActive();
  BeginRead();
  // At the end Next does nothing; the first step past the last row only sets Eof, without moving
  // or notifying.
  if (FEof) return;
  if (EnsureRow(FRow + 1)) {
    ++FRow;
    FBof = false;
    Scrolled();
  } else {
    FEof = true;
  }
}

void TDataSet::Prior() {
  CheckActive();
  BeginRead();
  if (FRow < 0) return;  // empty
  FEof = false;
  // On the first row Prior only sets Bof and stays; Eof is cleared either way.
  if (FRow > 0) {
    --FRow;
    FBof = false;
    Scrolled();
  } else {
    FBof = true;
  }
}

void TDataSet::Last() {
  CheckActive();
  BeginRead();
  // Fetches every remaining row to find the last one; an empty dataset ends at row -1 with both
  // Bof and Eof set.
  FetchAll();
  const int old = FRow;
  FRow = FCache->RowCount() - 1;
  FEof = true;
  FBof = FRow < 0;
  if (FRow != old) Scrolled();
}

bool TDataSet::Eof() {
  if (!FActive) return false;
  BeginRead();
  return FEof;
}

bool TDataSet::Bof() {
  if (!FActive) return false;
  BeginRead();
  return FBof;
}

bool TDataSet::IsEmpty() {
  if (!FActive) return true;
  BeginRead();
  return FRow < 0;
}

int TDataSet::RecordCount() {
  CheckActive();
  BeginRead();
  FetchAll();
  return FCache->RowCount();
}

int TDataSet::RecNo() {
  if (!FActive) return 0;
  BeginRead();
  // Row -1 of an empty dataset gives RecNo 0.
  return FRow + 1;
}

void TDataSet::SetRecNo(int value) {
  CheckActive();
  BeginRead();
  // RecNo counts from 1: a value of 3 needs row index 2, fetched if necessary; 0 or a number past
  // the end raises.
  if (value < 1 || !EnsureRow(value - 1))
    throw EDatabaseError(Prefixed("Record " + std::to_string(value) + " not found"));
  const int old = FRow;
  FRow = value - 1;
  FBof = FEof = false;
  if (FRow != old) Scrolled();
}

// A detail that waits to run again may make new fields when it does: run it
// first, so that a field looked up now is the one its records are read by.
void TDataSet::RefreshBeforeLookup() const {
  // const_cast because lookups are const, while a refresh changes the dataset.
  if (FActive && !FRefreshing) const_cast<TDataSet*>(this)->RefreshIfStale();
}

TField* TDataSet::Fields(int index) const {
  RefreshBeforeLookup();
  if (index < 0 || index >= FieldCount()) RaiseListIndexError(index);
  return FFields[static_cast<size_t>(index)];
}

TField* TDataSet::FindField(const std::string& name) const {
  RefreshBeforeLookup();
  for (TField* field : FFields)
    if (SameText(field->FieldName(), name)) return field;
  return nullptr;
}

TField* TDataSet::FieldByName(const std::string& name) const {
  if (TField* field = FindField(name)) return field;
  throw EDatabaseError(Prefixed("Field '" + name + "' not found"));
}

void TDataSet::GetFieldNames(TStrings* list) {
  list->BeginUpdate();
  list->Clear();
  // A closed dataset lists names from its field definitions instead of field objects.
  if (FActive) {
    for (TField* field : FFields) list->Add(field->FieldName());
  } else {
    FFieldDefs.Update();
    for (int i = 0; i < FFieldDefs.Count(); ++i) list->Add(FFieldDefs.Items(i).Name);
  }
  list->EndUpdate();
}

uint32_t TDataSet::CurrentResult() {
  // emplace leaves an existing key's number in place, so each distinct ResultKey gets the next
  // number once: keys A, B, A give 1, 2, 1, and bookmarks from an earlier master record stay
  // usable when it returns.
  auto [it, added] = FResults.emplace(ResultKey(), static_cast<uint32_t>(FResults.size() + 1));
  return it->second;
}

const TDataSet::TBookmarkSlot* TDataSet::FindSlot(const TBookmark& bookmark) const {
  // A bookmark is honoured only by the dataset that made it and only while its slot keeps the same
  // generation; freeing bumps the generation, so old copies fail.
  if (bookmark.Empty() || bookmark.Owner != FSerial || bookmark.Slot > FSlots.size()) return nullptr;
  const TBookmarkSlot& slot = FSlots[bookmark.Slot - 1];
  return slot.Used && slot.Generation == bookmark.Generation ? &slot : nullptr;
}

TBookmark TDataSet::GetBookmark() {
  CheckActive();
  BeginRead();
  if (FRow < 0) return {};
  uint32_t index;
  // Freed slots are reused before the table grows; slot numbers start at 1 because 0 marks the
  // empty bookmark.
  if (!FFreeSlots.empty()) {
    index = FFreeSlots.back();
    FFreeSlots.pop_back();
  } else {
    FSlots.emplace_back();
    index = static_cast<uint32_t>(FSlots.size());
  }
  TBookmarkSlot& slot = FSlots[index - 1];
  slot.Used = true;
  slot.OpenSerial = FOpenSerial;
  slot.Result = FResult;
  slot.Row = FRow;
  return TBookmark{FSerial, index, slot.Generation};
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  // Validity is checked before CheckActive, so a foreign or freed bookmark reports 'Invalid
  // bookmark' even on a closed dataset.
  const TBookmarkSlot* slot = FindSlot(bookmark);
  if (!slot) throw EDatabaseError(Prefixed("Invalid bookmark"));
  CheckActive();
  BeginRead();
  if (slot->OpenSerial != FOpenSerial)
    throw EDatabaseError(Prefixed("The bookmark was taken before the dataset was closed"));
  if (slot->Result != FResult) throw EDatabaseError(Prefixed("The bookmark belongs to another master record"));
  // The row is fetched if needed; a re-run that returned fewer rows can leave it missing.
  if (!EnsureRow(slot->Row)) throw EDatabaseError(Prefixed("The bookmark's record no longer exists"));
  const int old = FRow;
  FRow = slot->Row;
  FBof = FEof = false;
  if (FRow != old) Scrolled();
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
  // Empty bookmarks sort before the others and equal each other.
  if (a.Empty() || b.Empty()) return a.Empty() == b.Empty() ? 0 : (a.Empty() ? -1 : 1);
  const TBookmarkSlot* sa = FindSlot(a);
  const TBookmarkSlot* sb = FindSlot(b);
  if (!sa || !sb) throw EDatabaseError(Prefixed("Invalid bookmark"));
  // Orders by opening, then by result, then by row.
  auto ka = std::tie(sa->OpenSerial, sa->Result, sa->Row);
  auto kb = std::tie(sb->OpenSerial, sb->Result, sb->Row);
  return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

void TDataSet::FreeBookmark(const TBookmark& bookmark) {
  // Unknown, foreign or already freed bookmarks are ignored, so freeing twice does nothing.
  if (!FindSlot(bookmark)) return;
  TBookmarkSlot& slot = FSlots[bookmark.Slot - 1];
  slot.Used = false;
  ++slot.Generation;
  FFreeSlots.push_back(bookmark.Slot);
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) {
  const TBookmarkSlot* slot = FindSlot(bookmark);
  if (!slot || !FActive) return false;
  BeginRead();
  return slot->OpenSerial == FOpenSerial && slot->Result == FResult && EnsureRow(slot->Row);
}

void TDataSet::SetFilter(const std::string& filter) { FFilter = filter; }
void TDataSet::SetFiltered(bool filtered) { FFiltered = filtered; }

void TDataSet::DisableControls() { ++FDisableCount; }

void TDataSet::EnableControls() {
  // Extra EnableControls calls are ignored instead of driving the count below zero.
  if (FDisableCount == 0) return;
  // Every change made while disabled collapses into one deDataSetChange, whatever its kind.
  if (--FDisableCount == 0 && FChangedWhileDisabled) {
    FChangedWhileDisabled = false;
    DataEvent(TDataEvent::deDataSetChange);
  }
}

void TDataSet::AddDataSource(TDataSource* dataSource) {
  if (std::find(FDataSources.begin(), FDataSources.end(), dataSource) == FDataSources.end())
    FDataSources.push_back(dataSource);
}

void TDataSet::RemoveDataSource(TDataSource* dataSource) { std::erase(FDataSources, dataSource); }

void TDataSet::DataEvent(TDataEvent event) {
  if (FDisableCount > 0) {
    FChangedWhileDisabled = true;
    return;
  }
  // A handler may detach a data source: walk a copy.
  const std::vector<TDataSource*> sources = FDataSources;
  // A source that an earlier handler detached is skipped.
  for (TDataSource* source : sources)
    if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end()) source->DataEvent(event);
}

}  // namespace kv
