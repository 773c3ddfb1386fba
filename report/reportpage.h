#pragma once
// TCustomReportPage: one sheet design of a report. It lists its bands and
// lays them out against their data into output pages of band instances (the
// page list), which it paints one output page at a time. TKVReportPage is
// the published class that report files hold.
#include <memory>
#include <vector>

#include "expr/pagenumbers.h"
#include "report/evalband.h"
#include "report/kvband.h"
#include "toolkit/controls/wincontrol.h"

namespace kv {

class TBandItem;
class TKVReport;
class TKVStretcher;
class TMetafile;
class TMetafileCanvas;

using TOutputPage = std::vector<TBandItem*>;

class TCustomReportPage : public TWinControl, public TEvalPage {
  KV_CLASS(TCustomReportPage, TWinControl)
public:
  explicit TCustomReportPage(TComponent* owner);
  ~TCustomReportPage() override;

  // Flags of the layout and of painting.
  bool EraseOnPaint = true;
  bool WatchControls = true;
  bool StartOfTree = false;
  // The band placed next goes on with a tree that a page break cut off.
  bool ResumingTree = false;
  // The record tree queued last waits for the next page (KeepTogether).
  bool KeptBack = false;
  bool SuppressedOnPage = false;
  bool Finishing = false;
  bool InPageBreak = false;
  bool Printing = false;
  bool TrackBands = true;
  int BuildPage = 0;
  TKVBand* LastBand = nullptr;
  TRect CurrentBandRect;

  // The report container that is the page's parent, if any.
  TKVReport* Report() const;
  // The report's zoom, 100 without one.
  int Zoom() const;

  TKVStretcher* Stretcher() const { return FStretcher; }
  void CreateStretcher();

  TKVBand* GetBand(int index) const { return FBands[index]; }
  int GetBandCount() const { return static_cast<int>(FBands.size()); }
  const TBandList& Bands() const { return FBands; }
  void AddBandToList(TKVBand* band);
  void SortBands();

  int GetPageCount() const { return static_cast<int>(FPageList.size()); }
  // The output page with that 0-based index; an empty list when there are none.
  const TOutputPage& GetPageList(int index) const;
  int PageIndex() const { return FPageIndex; }
  // Writes the displayed output page without showing it.
  void SetPageIndexField(int value) { FPageIndex = value; }
  void SetPageIndex(int value);
  void SetCurrentBandRect(const TRect& r) { CurrentBandRect = r; }
  // PAGE and PAGECOUNT for the displayed output page: numbered over all the
  // report's pages when the page is on a report.
  TPageNumbers PageNumbers() const;

  bool GetShowBounds() const;
  void SetShowBounds(bool value);
  bool ShowMargins() const { return FShowMargins; }
  void SetShowMargins(bool value);

  // The printable area: the client rectangle less the paper's margins.
  TRect GetAlignRect() const;
  void AlignControls(TControl* control, TRect& rect) override;

  // Every dataset of the application's forms and data modules.
  const TQRDataSetList& AllDatasets();
  const TQRDataSetList& DatasetList() const { return FDatasetList; }

  // The layout.
  void MakePageList();
  TKVBand* GetNextBand(TKVBand* band);
  void AddBand(TKVBand* band);
  void NewPage(TKVBand* band);
  TKVBand* TopOfChild(TKVBand* band, TRect& rect);
  void ClearPageList();
  void DeleteBandFromPageList(TKVBand* band);
  void RefreshBandItem(TControl* control);
  TRect GetBandBounds(TKVBand* band) const;
  // Frees the bookmarks of the band's instances (taken on dataset).
  void FreeBookmarks(TKVBand* band, TDataSet* dataset);
  // True while the form that owns the page is being read.
  bool OwnerLoading() const;

  // Painting of one band through the band metafile, and activation.
  void CreateBandBitmap(TKVBand* band);
  void DestroyBandBitmap();
  void PaintMetaFile(TCanvas* canvas, const TRect& rect);
  void DrawBand(TCanvas* canvas, TBandItem* item);
  TKVBand* GetBandatPos(TPoint p, bool activate, const TMessage& message);
  bool SetBandPos(TMessage& message);

  void Notification(TComponent* component, TOperation operation) override;
  std::vector<TEvalCollection*> BandEvaluations() const override;

protected:
  void PaintWindow(TCanvas* canvas) override;
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;
  void CMDesignHitTest(TMessage& message) override;

private:
  // The layout's steps.
  bool IsPlaceable(TKVBand* band);
  TKVBand* FirstBand();
  TKVBand* NextRootBand(TKVBand* band);
  bool NextRecord(TKVBand* band);
  TKVBand* PrevDetailBand(TKVBand* band);
  bool AdvanceRecord(TKVBand*& band);
  bool Collides(const TRect& q, TKVBand* band);
  bool TryNextColumn(TKVBand* band, bool commit);
  bool Fits(TKVBand* band);
  TKVBand* PopQueue(TKVBand* band);
  bool NextInQueue(TKVBand*& band, TKVBand*& result);
  // Moves on the record of the detail that a group band (with no band below
  // it) belongs to; that detail, or nullptr when no detail above has records left.
  TKVBand* NextDetailRecord(TKVBand* band);
  bool RepeatDetail(TKVBand* band, TKVBand*& result);
  // Goes on with the queue of the root's tree that a page break cut off.
  bool ResumeTree(TKVBand* root, TKVBand*& result);
  // Whether NextInQueue kept a tree back for the next page; clears it.
  bool TookKeptBack();
  bool AnyDetailLeft();
  // Whether the page being built shows the same instances of the same
  // records as the page before it: the layout makes no progress.
  bool RepeatsPreviousPage() const;
  void AddJumpBands(int sortPage);
  void AddReportFooters();
  void EnsurePageLists();
  // Places an instance of band below the last one, for the current record.
  void PlaceInstance(TKVBand* band, bool restartAggregates);
  void LinkParentItem(TBandItem* item);
  // The group header (ReprintOnNewPage) to place again before band, the first
  // of its tree on a new page, when its group goes on there; nullptr otherwise.
  TKVBand* HeaderToRepeat(TKVBand* band);
  // The height of the instances that bands tree[from..to) place for the
  // current record of detail, gaps included; nested details with each record.
  int TreeHeight(TKVBand* detail, const TBandList& tree, size_t from, size_t to);
  // Whether the record tree just queued for detail band (PendingBands) is to
  // start on the next page, as KeepTogether asks.
  bool KeepsOffThisPage(TKVBand* band);
  int IndexOfBand(const TKVBand* band) const;
  void ParkVisibleBands();
  void ParkForPrinting();

  TKVStretcher* FStretcher = nullptr;
  int FPageIndex = 1;
  TBandList FBands;
  std::vector<TOutputPage> FPageList;
  TQRDataSetList FDatasetList;
  bool FShowBounds = false;
  bool FShowMargins = false;
  // The band metafile.
  int FBandUseCount = 0;
  std::unique_ptr<TMetafile> FBandMetafile;
  std::unique_ptr<TMetafileCanvas> FBandCanvas;
};

class TKVReportPage : public TCustomReportPage {
  KV_CLASS(TKVReportPage, TCustomReportPage)
public:
  explicit TKVReportPage(TComponent* owner);
  void ReadState(TReader* reader) override;

protected:
  void WMNCHitTest(TMessage& message) override;
};

}  // namespace kv
