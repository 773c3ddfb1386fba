#pragma once
// TKVBand: a band of a report page. It is drawn as a shadow rectangle and holds
// the report's controls; the page list repeats it once per record of its
// dataset. Bands with parent bands form trees (a detail band with its group
// headers and footers, a master with its details).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/kvswrect.h"
#include "report/evalband.h"
#include "toolkit/controls/messages.h"
#include "toolkit/core/event.h"
#include "toolkit/core/typinfo.h"

namespace kv {

class TBandItem;
class TCustomReportPage;
class TDataSet;
class TEvalCollection;
class TEvalCollectionItem;
class TKVBand;
class TKVEvaluator;

enum class TBandType : uint8_t { btDefault, btDetail, btReportHeader, btReportFooter, btGroupHeader, btGroupFooter };
KV_ENUM_DECL(TBandType)

// "Default", "Detail", ...; "None" for a value outside the type.
void BandTypeToString(TBandType type, std::string& text);

// List order: two bands by Top, then Left; two band instances as their bands;
// anything else compares equal.
int Compare(const TObject* item1, const TObject* item2);

using TKVBandPrintEvent = TEvent<TKVBand*>;
using TKVBandPaintEvent = TEvent<TKVBand*>;
using TKVBandBeforeCalculateEvent = TEvent<TKVBand*, bool&>;
using TKVBandAfterCalculateEvent = TEvent<TKVBand*, bool&>;

using TBandList = std::vector<TKVBand*>;

// A control of a band that an evaluation of another band feeds (a group
// total fed by the detail band's aggregate).
struct TFedControl {
  TControl* Control;
  TEvalCollectionItem* Item;
};

// Left of a band control parked out of sight.
inline constexpr int ParkedLeft = -10000;

class TKVBand : public TKVShadowRect, public TEvalBand {
  KV_CLASS(TKVBand, TKVShadowRect)
public:
  explicit TKVBand(TComponent* owner);
  ~TKVBand() override;

  TBandType BandType() const { return FBandType; }
  void SetBandType(TBandType value);
  TDataSet* Dataset() const { return FDataset; }
  void SetDataset(TDataSet* value);
  int Copies() const { return FCopies; }
  void SetCopies(int value);
  int Columns() const { return FColumns; }
  void SetColumns(int value);
  int RowSpace() const { return FRowSpace; }
  void SetRowSpace(int value);
  int ColumnSpace() const { return FColumnSpace; }
  void SetColumnSpace(int value);
  TKVBand* ParentBand() const { return FParentBand; }
  void SetParentBand(TKVBand* value);
  const std::string& GroupByExpr() const { return FGroupByExpr; }
  void SetGroupByExpr(const std::string& value);
  bool Jump() const { return FJump; }
  void SetJump(bool value);
  bool NewPageBefore() const { return FNewPageBefore; }
  void SetNewPageBefore(bool value);
  bool NewPageAfter() const { return FNewPageAfter; }
  void SetNewPageAfter(bool value);
  // A group header placed again at the top of each page its group goes on to.
  bool ReprintOnNewPage() const { return FReprintOnNewPage; }
  void SetReprintOnNewPage(bool value);
  // A detail band keeps each record's tree on one page, a group header
  // itself with its group's first record, when that fits on a page.
  bool KeepTogether() const { return FKeepTogether; }
  void SetKeepTogether(bool value);
  TEvalCollection* Evaluations() const { return FEvaluations.get(); }
  void SetEvaluations(TEvalCollection* value);

  TKVBandPrintEvent BeforePrint;
  TKVBandPrintEvent AfterPrint;
  TKVBandPaintEvent BeforePaint;
  TKVBandPaintEvent AfterPaint;
  TKVBandBeforeCalculateEvent BeforeCalculate;
  TKVBandAfterCalculateEvent AfterCalculate;

  // Run state of the layout and of activation, kept by the page.
  bool LaidOut = false;
  TMessage SavedMessage;
  TControl* TargetControl = nullptr;
  TBandItem* ActiveItem = nullptr;
  // While the page list is built: the last instance placed, and the
  // instances of child bands above this one (group headers) that wait for
  // the instance of the record they head.
  TBandItem* LastPlaced = nullptr;
  std::vector<TBandItem*> AwaitingParent;
  TRect SavedBounds;
  bool ForceUpdate = false;
  int DesignLeft = 0;
  int DesignTop = 0;
  int CurrentColumn = 1;
  TBandList PendingBands;
  std::string PrevValue;

  TCustomReportPage* ReportPage() const { return FReportPage; }
  TKVEvaluator* GroupEvaluator() const { return FGroupEvaluator.get(); }

  void Prepare();
  void UnPrepare();
  // Found when the band prepares.
  const std::vector<TFedControl>& FedControls() const { return FFedControls; }

  // The top-most ancestor, or stop as soon as it is met on the way up.
  TKVBand* Root(const TKVBand* stop = nullptr);
  bool HasParentBand() const { return FParentBand != nullptr; }
  bool HasChildBand();
  bool IsRelated(TKVBand* band);
  // Fills PendingBands with the band's descendants (or only its children),
  // itself first when includeSelf, sorted by Compare.
  TBandList& GetChildList(bool directOnly, bool includeSelf);
  int GetChildCount(bool directOnly, bool includeSelf);

  // The design position at the report's zoom.
  TPoint GetTopLeft() const;
  void SetTopLeft(TPoint p);
  TRect GetPosRect() const;
  // The design gap above the band.
  TRect GetOffsetRect();
  // The last placed instance of the band above on the page being built;
  // found is false when there is none.
  TRect GetAlignRect(bool& found);
  // Where the next instance of the band goes.
  TRect GetNextRect();
  // Which instance the band control sits on in the live view.
  TRect NewPosRect(bool activate);
  void Parking(bool activate);
  // Completes a click on an instance: the band moves onto it and the click
  // goes on to the control under the point.
  void Restore();
  void ResetBounds();
  bool IsVisible();
  // Whether the band's type lets this instance be placed.
  bool GroupByChanged();
  void SetPrevValue();
  // Moves the datasets of the tree on when a detail band ran out of records.
  void UpdateDataset();
  // UpdateDataset with ForceUpdate set: also a band that has child bands moves on.
  void UpdateDatasetForced();
  // The group-by expression's text on the current record.
  std::string GroupValue();

  void SetBounds(int left, int top, int width, int height) override;
  void SetParent(TWinControl* parent) override;
  void WriteState(TWriter* writer) override;
  void Notification(TComponent* component, TOperation operation) override;
  void AfterClose(TDataSet* dataset);

  const TQRDataSetList* EvalDataSets() const override;
  void EvaluationsChanged() override;

protected:
  void CreateParams(TCreateParams& params) override;
  void WMPaint(TMessage& message) override;
  void WMNCHitTest(TMessage& message) override { message.Result = HTCLIENT; }
  void WMEraseBkgnd(TMessage& message) override { message.Result = 1; }

private:
  // Lays the page out again and repaints it, unless it is loading.
  void Changed();
  // Whether another band lies above (or below) this one horizontally.
  static bool OverlapsHorizontally(const TRect& a, const TRect& b);
  int Zoom() const;

  TBandType FBandType = TBandType::btDefault;
  TDataSet* FDataset = nullptr;
  int FCopies = 1;
  int FColumns = 1;
  int FRowSpace = 0;
  int FColumnSpace = 0;
  TKVBand* FParentBand = nullptr;
  std::string FGroupByExpr;
  bool FJump = false;
  bool FNewPageBefore = false;
  bool FNewPageAfter = false;
  bool FReprintOnNewPage = false;
  bool FKeepTogether = false;
  TCustomReportPage* FReportPage = nullptr;
  std::unique_ptr<TEvalCollection> FEvaluations;
  std::unique_ptr<TKVEvaluator> FGroupEvaluator;
  std::vector<TFedControl> FFedControls;
};

// Rectangles that share only an edge touch.
inline bool Touches(const TRect& a, const TRect& b) {
  return !(b.Bottom < a.Top || a.Bottom < b.Top || b.Right < a.Left || a.Right < b.Left);
}

// The zoomed and the stored (zoom 100) value, halves to even.
int Zoomed(int zoom, int stored);
int Unzoomed(int zoom, int zoomed);

}  // namespace kv
