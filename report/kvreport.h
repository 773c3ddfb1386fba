#pragma once
// TKVReport: the report container. A scroll box holding the report pages (one
// shown at a time), two rulers, the paper, a window-procedure hook and the
// band navigator. It numbers the output pages of all its report pages with
// one global page number, switches between the live and the banded view,
// zooms, prints a range of pages and streams itself with its pages.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/fmnavband.h"
#include "report/designtexts.h"
#include "report/pagesowner.h"
#include "report/paperowner.h"
#include "toolkit/controls/scrollbox.h"
#include "toolkit/core/event.h"

namespace kv {

class TCustomReportPage;
class TFMNavBand;
class TKVBand;
class TKVReportPageAccess;
class TKVRuler;
class TKVWinProcs;
class TMetafile;
class TPageCollection;
class TDataSet;
class TPrinter;
class TReportPageItem;
class TStrings;

using TKVReportPageEvent = TEvent<TCustomReportPage*>;

class TKVReport : public TScrollBox, public TPaperOwner, public TPagesOwner, public IPageNavigable {
  KV_CLASS(TKVReport, TScrollBox)
public:
  explicit TKVReport(TComponent* owner);
  ~TKVReport() override;

  TKVReportPageEvent OnReportPageRefresh;
  TNotifyEvent OnPageChanged;

  // Report pages.
  TCustomReportPage* GetReportPages(int index) const;
  TCustomReportPage* GetActiveReportPage() const;
  int ReportPageCount() const;
  int ReportPageIndex() const { return FReportPageIndex; }
  void SetReportPageIndex(int value) override;
  void ShowControl(TControl* control) override;
  std::string GetActivePage() const;
  void SetActivePage(const std::string& name);
  TStrings* StrPages() override;
  void SetStrPages(TStrings* value);
  // Mirrors the pages afresh and hands the collection out.
  TPageCollection* GetPageCollection() const;
  void SetPageCollection(TPageCollection*) {}
  // Adds a page that was read from a stream to the list.
  void AddReportPage(TCustomReportPage* page);

  // Global pages.
  int PageCount() override;
  int GetPageIndex() override;
  // The global number of output page number (from 1) of page; 1 when the
  // page has no such output page.
  int GlobalPageNumber(const TCustomReportPage* page, int number);
  int GetPageIndexValue() const { return const_cast<TKVReport*>(this)->GetPageIndex(); }
  void SetPageIndex(int value) override;
  TCustomReportPage* GetPageFromPageIndex(int value);
  bool GetOutPutChanged(TCustomReportPage* page, int number);
  void MakePagesNew() override;
  // Gives the parameters to the queries of the form that owns the report
  // (SetReportParams) and lays the report out again; raises EReportParameter.
  void SetParams(const std::vector<std::pair<std::string, std::string>>& params);

  // Views.
  bool SwitchOn() const { return FSwitchOn; }
  void SetSwitchOn(bool value);
  bool GetShowBounds() const { return FShowBounds; }
  void SetShowBounds(bool value);
  bool ShowMargins() const { return FShowMargins; }
  void SetShowMargins(bool value);

  // Zoom.
  int GetZoom() const { return FZoom; }
  void SetZoom(int value);
  int FormerZoom() const { return FFormerZoom; }

  // Paper.
  int GetPaperValue(int index) const;
  void SetPaperValue(int) { UpdatePaperValue(); }
  void UpdatePaperValue() override;
  TReportPageItem* GetReportPageItem() const { return FReportPageItem.get(); }
  void SetReportPageItem(TReportPageItem* value);

  // Rulers, navigator.
  TKVRuler* HorzRuler() const { return FHorzRuler; }
  TKVRuler* VertRuler() const { return FVertRuler; }
  void AlignControls(TControl* control, TRect& rect) override;
  void AlignRulers();
  void SetRange();
  TFMNavBand* Navigator() const { return FNavigator; }
  // "Page : " global page " of " page count, as the navigators show it.
  std::string PageText();
  void UpdateNav();
  bool GetNavShow() const;
  void SetNavShow(bool value);
  TKVWinProcs* WinProcs() const { return FWinProcs; }
  // Texts the report shows in controls (evaluated values, the page text);
  // the texts the controls were designed with are written instead.
  void ShowText(TControl* control, const std::string& text);
  const TDesignTexts& DesignTexts() const { return FDesignTexts; }

  void FreeBookmark(TKVBand* band, TDataSet* dataset);
  // Paints global page pageIndex as printed into metafile, sized to the page;
  // the report page that holds it, or nullptr when there is no such page.
  TCustomReportPage* PaintPage(int pageIndex, TMetafile& metafile);
  // Prints global pages fromPage..toPage (inclusive) on printer, one job.
  void Print(int fromPage, int toPage, TPrinter* printer);
  void Print(int fromPage, int toPage);
  void ControlsChanged(TControl* control, TMessage& message);
  // Lets a report page tell the report that it rebuilt its page list.
  void PageRefreshed(TCustomReportPage* page);

  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  TComponent* GetChildOwner() override { return this; }
  void DefineProperties(TFiler* filer) override;
  void WriteState(TWriter* writer) override;
  void ReadState(TReader* reader) override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

  // TPaperOwner, TPagesOwner.
  void InvalidatePaper() override { Invalidate(); }
  void SetRulerVisible(bool horizontal, bool visible) override;
  const TFont* UnitFont() const override;
  TComponent* NewReportPage(const std::string& caption) override;
  void PagesModified() override {}

protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;

private:
  // Walks the round-robin order of output pages up to global page value; the
  // report page index and its page number, or false when there are none.
  bool FindGlobalPage(int value, int& reportPage, int& number) const;
  void ActivatePage(TCustomReportPage* page);

  TKVWinProcs* FWinProcs = nullptr;
  TReportPageList FReportPages;
  TFMNavBand* FNavigator = nullptr;
  std::unique_ptr<TKVReportPageAccess> FPageAccess;
  int FReportPageIndex = -1;
  std::unique_ptr<TReportPageItem> FReportPageItem;
  bool FShowBounds = true;
  std::unique_ptr<TPageCollection> FPageCollection;
  bool FSwitchOn = true;
  int FGlobalPage = 1;
  bool FShowMargins = false;
  TKVRuler* FHorzRuler = nullptr;
  TKVRuler* FVertRuler = nullptr;
  int FZoom = 100;
  int FFormerZoom = 100;
  TDesignTexts FDesignTexts;
};

}  // namespace kv
