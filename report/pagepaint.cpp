// Painting of a report page's displayed output page, instance by instance,
// and activation: a click on an instance brings the real band over it.
#include "report/banditem.h"
#include "report/flagoff.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/metafilecanvas.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/pen.h"

namespace kv {

// Reference-counted: the first caller makes a metafile sized to its band and a recording canvas on
// it, and later callers reuse that metafile, opening a new canvas when PaintMetaFile has closed
// the last one.
void TCustomReportPage::CreateBandBitmap(TKVBand* band) {
  if (FBandUseCount == 0) {
    FBandMetafile = std::make_unique<TMetafile>();
    FBandMetafile->SetWidth(band->Width());
    FBandMetafile->SetHeight(band->Height());
    FBandCanvas = std::make_unique<TMetafileCanvas>(FBandMetafile.get());
  } else if (!FBandCanvas) {
    FBandCanvas = std::make_unique<TMetafileCanvas>(FBandMetafile.get());
  }
  ++FBandUseCount;
}

// Extra calls at a count of zero do nothing; only the last release frees anything, the canvas
// before the metafile it records into.
void TCustomReportPage::DestroyBandBitmap() {
  if (FBandUseCount <= 0) return;
  if (--FBandUseCount > 0) return;
  FBandCanvas.reset();
  FBandMetafile.reset();
}

void TCustomReportPage::PaintMetaFile(TCanvas* canvas, const TRect& rect) {
  FBandCanvas.reset();  // closes the recording
  if (FBandMetafile) canvas->StretchDraw({rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1}, FBandMetafile.get());
}

// On paper the band paints itself straight onto the canvas at the instance's position and fires
// the Print events; on screen it records at the origin into the shared metafile, fires the Paint
// events, and the recording is then stretched onto the instance's bounds.
void TCustomReportPage::DrawBand(TCanvas* canvas, TBandItem* item) {
  TKVBand* band = item->Band;
  if (!band) return;
  const TPoint p = item->GetTopLeft();
  if (Printing) {
    item->SyncDS();
    if (band->BeforePrint.Assigned()) band->BeforePrint(band);
    band->PaintTo(canvas, p.X, p.Y);
    if (band->AfterPrint.Assigned()) band->AfterPrint(band);
    return;
  }
  CreateBandBitmap(band);
  // Balances CreateBandBitmap even when a paint event throws, so the use count cannot drift
  // upward.
  struct Release {
    TCustomReportPage* Page;
    ~Release() { Page->DestroyBandBitmap(); }
  } release{this};
  const TRect target = Bounds(p.X, p.Y, band->Width(), band->Height());
  item->SyncDS();
  if (band->BeforePaint.Assigned()) band->BeforePaint(band);
  band->PaintTo(FBandCanvas.get(), 0, 0);
  if (band->AfterPaint.Assigned()) band->AfterPaint(band);
  PaintMetaFile(canvas, target);
}

void TCustomReportPage::PaintWindow(TCanvas* canvas) {
  if (OwnerLoading() || ComponentState().Contains(TComponentStateItem::csLoading)) return;
  TFlagOff watch(&WatchControls);
  // A band not laid out means the page list is stale, so the list is rebuilt and painting waits
  // for the new invalidation.
  for (TKVBand* band : FBands)
    if (!band->LaidOut) {
      MakePageList();
      Invalidate();
      return;
    }
  if (FShowMargins && !Printing) {
    canvas->Pen()->SetColor(clSilver);
    canvas->Pen()->SetStyle(TPenStyle::psDot);
    canvas->Brush()->SetStyle(TBrushStyle::bsClear);
    const TRect area = GetAlignRect();
    canvas->Rectangle(area.Left, area.Top, area.Right, area.Bottom);
  }
  if (Printing) ParkForPrinting();
  if (FPageList.empty()) return;
  const TRect clip = canvas->ClipRect();
  // A copy of the displayed output page, so the loops below go over a list of their own.
  const TOutputPage shown = GetPageList(FPageIndex - 1);
  for (TBandItem* item : shown) {
    if (!item->Band) continue;
    // When printing, every instance is drawn, whatever the clip rectangle.
    if (Printing || Touches(item->BandRect(), clip)) DrawBand(canvas, item);
    // A pending click completes on the screen, not on paper.
    if (item->Band->TargetControl && !Printing) item->Band->Restore();
  }
  if (Printing) return;
  // An instance that lies exactly under a visible band window is drawn again after all the others,
  // so it ends up on top.
  for (TBandItem* item : shown)
    if (item->Band && item->BandRect() == item->Band->BoundsRect() && item->Band->IsVisible()) DrawBand(canvas, item);
}

void TCustomReportPage::ParkForPrinting() {
  // Every band window leaves the page, so that each instance is printed once.
  // A band with a click pending keeps it: Restore brings it back on screen.
  for (TKVBand* band : TBandList(FBands)) {
    band->Parking(true);
    // A band already at ParkedLeft is not moved again.
    if (band->Left() == ParkedLeft) continue;
    TFlagOff track(&TrackBands);
    band->SetBounds(ParkedLeft, band->Top(), band->Width(), band->Height());
  }
}

// The first instance in page order that contains p wins; p is then made local to it, e.g. p (120,
// 340) on an instance at (100, 300) gives (20, 40), which picks the band's first child control
// under it, or the band itself.
TKVBand* TCustomReportPage::GetBandatPos(TPoint p, bool activate, const TMessage& message) {
  TBandItem* hit = nullptr;
  for (TBandItem* item : GetPageList(FPageIndex - 1))
    if (item->Band && item->BandRect().Contains(p)) {
      hit = item;
      break;
    }
  if (!hit) return nullptr;
  TKVBand* band = hit->Band;
  const TRect rect = hit->BandRect();
  const TPoint local{p.X - rect.Left, p.Y - rect.Top};
  TControl* target = band;
  for (int i = 0; i < band->ControlCount(); ++i)
    if (band->Controls(i)->BoundsRect().Contains(local)) {
      target = band->Controls(i);
      break;
    }
  if (activate) {
    band->SavedMessage = message;
    band->SavedMessage.LParam = PointToLParam(local);
    band->SavedBounds = rect;
    band->TargetControl = target;
    band->ActiveItem = hit;
    // Every other band is parked, so that only the clicked band stays active.
    for (TKVBand* other : TBandList(FBands))
      if (other != band) other->Parking(true);
  }
  return band;
}

bool TCustomReportPage::SetBandPos(TMessage& message) {
  TFlagOff track(&TrackBands);
  TKVBand* band = GetBandatPos(LParamToPoint(message.LParam), true, message);
  if (!band) return false;
  InvalidateRect(band->SavedBounds, false);
  return true;
}

// Mouse presses and double clicks first set up the band under the cursor and then still reach the
// default handler; WM_USER + 1 only sets WatchControls and is not passed on.
void TCustomReportPage::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      SetBandPos(message);
      break;
    case WM_USER + 1:
      WatchControls = true;
      return;
    default:
      break;
  }
  TWinControl::WndProc(message);
}

void TCustomReportPage::CMDesignHitTest(TMessage& message) {
  if (GetBandatPos(LParamToPoint(message.LParam), false, message)) message.Result = 1;
  else TWinControl::CMDesignHitTest(message);
}

// The message carries screen coordinates; outside the designer, a point over no instance reports
// HTTRANSPARENT, so the mouse goes to the window beneath.
void TKVReportPage::WMNCHitTest(TMessage& message) {
  TCustomReportPage::WMNCHitTest(message);
  if (Designing()) return;
  const TPoint p = ScreenToClient(LParamToPoint(message.LParam));
  if (!GetBandatPos(p, false, message)) message.Result = HTTRANSPARENT;
}

}  // namespace kv
