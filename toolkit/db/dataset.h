#pragma once
// TDataSet: a set of records with a current record, read through field objects.
//
// Rows are fetched forward as they are needed and kept in a record cache, so
// moving back, First and bookmarks cost nothing. Descendants supply the rows
// (OpenCursor, FetchRow, CloseCursor).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/component.h"
#include "toolkit/core/event.h"
#include "toolkit/db/bookmark.h"
#include "toolkit/db/datalink.h"
#include "toolkit/db/fielddefs.h"

namespace kv {

class TField;
class TDataSource;
class TRecordCache;
class TStrings;

class TDataSet;
using TDataSetNotifyEvent = TEvent<TDataSet*>;

class TDataSet : public TComponent {
  KV_CLASS(TDataSet, TComponent)
public:
  explicit TDataSet(TComponent* owner);
  ~TDataSet() override;

  bool Active() const { return FActive; }
  void SetActive(bool value);
  // A failed Open raises EDatabaseError and leaves the dataset closed.
  void Open();
  void Close();

  void First();
  // At the last record: sets Eof and stays on that record.
  void Next();
  // Moves back one record and clears Eof; at the first record it sets Bof.
  void Prior();
  void Last();
  // Named Eof and Bof: EOF is a macro of the C library. A closed dataset is at
  // neither end (it has no position yet), so code that opens on demand sees work.
  bool Eof();
  bool Bof();
  bool IsEmpty();
  // Fetches every row.
  int RecordCount();
  // 1 for the first record; 0 when closed or empty.
  int RecNo();
  void SetRecNo(int value);

  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField* Fields(int index) const;
  // Raises EDatabaseError naming the field and the dataset.
  TField* FieldByName(const std::string& name) const;
  // Without regard to case; nullptr when absent.
  TField* FindField(const std::string& name) const;
  void GetFieldNames(TStrings* list);
  TFieldDefs& FieldDefs() { return FFieldDefs; }
  // True when the open dataset made its field objects itself (they are then
  // recreated at every opening, so keep FieldNo rather than the object).
  bool DefaultFields() const { return FDefaultFields; }

  // The current record; empty when there are no records. Raises when closed.
  TBookmark GetBookmark();
  // Raises EDatabaseError when the bookmark cannot be reached (freed, taken before
  // the dataset was last closed, or on another master record).
  void GotoBookmark(const TBookmark& bookmark);
  // 0 for the same record (and for two empty bookmarks); -1 or 1 otherwise.
  int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;
  // Freeing an empty, freed or foreign bookmark does nothing.
  void FreeBookmark(const TBookmark& bookmark);
  bool BookmarkValid(const TBookmark& bookmark);

  // Data sources are not told of changes until the matching EnableControls.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  const std::string& Filter() const { return FFilter; }
  virtual void SetFilter(const std::string& filter);
  bool Filtered() const { return FFiltered; }
  virtual void SetFiltered(bool filtered);

  TDataSetNotifyEvent BeforeOpen;
  TDataSetNotifyEvent AfterOpen;
  TDataSetNotifyEvent BeforeClose;
  TDataSetNotifyEvent AfterClose;
  TDataSetNotifyEvent AfterScroll;

  // For fields: the current record's row after any pending refresh, or -1.
  int ActiveRow();
  const TRecordCache& RecordCache() const { return *FCache; }
  // Changes whenever the current record changes (a move, an opening, a re-run),
  // with a value no other dataset ever had; detail datasets compare it.
  uint64_t PositionStamp();
  // For data sources.
  void AddDataSource(TDataSource* dataSource);
  void RemoveDataSource(TDataSource* dataSource);

  void Loaded() override;
  // The dataset's connection is going away: release everything that uses it.
  virtual void Disconnect() { Close(); }
  // The data source whose dataset is this one's master, if any.
  virtual TDataSource* MasterSource() const { return nullptr; }

protected:
  // Runs the query; the result's columns become the field definitions.
  virtual std::vector<TFieldDef> OpenCursor() = 0;
  // Appends the next row to the cache; false at the end.
  virtual bool FetchRow(TRecordCache& cache) = 0;
  virtual void CloseCursor() = 0;
  // Reads the field definitions without opening (the default opens and closes).
  virtual void UpdateFieldDefs();
  // Runs before every read: a detail dataset re-runs here when its master moved.
  virtual void RefreshIfStale() {}
  // Identifies the current result among re-runs (the parameter values); a bookmark
  // reaches only records of the result it was taken in.
  virtual std::string ResultKey() const { return {}; }
  // Re-runs the query while open, on the first record.
  void Requery();
  void CheckActive() const;
  // "Name: message", for errors.
  std::string Prefixed(const std::string& message) const;

private:
  friend class TFieldDefs;
  struct TBookmarkSlot {
    uint32_t Generation = 0;
    bool Used = false;
    uint64_t OpenSerial = 0;
    uint32_t Result = 0;
    int Row = 0;
  };

  void DoOpen();
  void CreateFields(const std::vector<TFieldDef>& defs);
  void DestroyFields();
  void ResetCursorState();
  bool EnsureRow(int row);
  void FetchAll();
  void Scrolled();
  void DataEvent(TDataEvent event);
  void BeginRead();
  const TBookmarkSlot* FindSlot(const TBookmark& bookmark) const;
  uint32_t CurrentResult();
  bool SameColumnTypes(const std::vector<TFieldDef>& defs) const;
  void RefreshBeforeLookup() const;

  bool FActive = false;
  bool FStreamedActive = false;
  bool FDefaultFields = false;
  bool FRefreshing = false;
  std::unique_ptr<TRecordCache> FCache;
  bool FFetchedAll = false;
  int FRow = -1;
  bool FBof = false;
  bool FEof = false;
  uint64_t FStamp = 0;
  uint64_t FOpenSerial = 0;
  std::vector<TField*> FFields;
  std::vector<TField*> FRetiredFields;  // replaced by a requery, freed at closing
  TFieldDefs FFieldDefs;
  std::string FFilter;
  bool FFiltered = false;

  uint32_t FSerial;
  std::vector<TBookmarkSlot> FSlots;
  std::vector<uint32_t> FFreeSlots;
  std::map<std::string, uint32_t> FResults;  // result key -> number, per opening
  uint32_t FResult = 0;

  std::vector<TDataSource*> FDataSources;
  int FDisableCount = 0;
  bool FChangedWhileDisabled = false;
};

}  // namespace kv
