/*
 * Builds a report designer child window around a TKVReport, either in code through the constructor
 * or from a file. When loading, ReadState first frees what the constructor made, and Loaded
 * rebinds the component fields by name. A TKVWinProcs hook watches every control of the window;
 * its after-message handler turns left presses on controls tagged DesignTag into selections of a
 * TStretchHandles overlay, which FormCreate makes and the window frees itself. Two popup menus
 * navigate report pages and change, convert or delete placed controls, and dropping a dataset
 * field creates a caption with a DBEdit beside it. Dialogs, tool state, status text and saving go
 * through ChildWinHost().
 */
#include "designer/childwin/mdichild.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/kvwinprocs.h"
#include "controls/stretchhandles.h"
#include "designer/childwin/childwinhost.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/pagecollection.h"
#include "report/reportpage.h"
#include "report/reportpageaccess.h"
#include "report/reportpageitem.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/host.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/scrollingwincontrol.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/controls/tabcontrol.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/core/textutils.h"
#include "toolkit/db/dataset.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/db/dbimage.h"
#include "toolkit/db/dbmemo.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_IMPLEMENT_CLASS(TMDIChild)
void TMDIChild::RegisterMembers(TClassBuilder<TMDIChild>& c) {
  c.Method("FormCreate", &TMDIChild::FormCreate);
  c.Method("FormClose", &TMDIChild::FormClose);
  c.Method("FormCloseQuery", &TMDIChild::FormCloseQuery);
  c.Method("FormDragOver", &TMDIChild::FormDragOver);
  c.Method("FormMouseUp", &TMDIChild::FormMouseUp);
  c.Method("TabControlChange", &TMDIChild::TabControlChange);
  c.Method("SpeedButton1Click", &TMDIChild::SpeedButton1Click);
  c.Method("SpeedButton2Click", &TMDIChild::SpeedButton2Click);
  c.Method("SpeedButton3Click", &TMDIChild::SpeedButton3Click);
  c.Method("SpeedButton4Click", &TMDIChild::SpeedButton4Click);
  c.Method("KVReportMouseDown", &TMDIChild::KVReportMouseDown);
  c.Method("KVReportDragOver", &TMDIChild::KVReportDragOver);
  c.Method("KVReportDragDrop", &TMDIChild::KVReportDragDrop);
  c.Method("KVReportPageChanged", &TMDIChild::KVReportPageChanged);
  c.Method("KVReportReportPageRefresh", &TMDIChild::KVReportReportPageRefresh);
  c.Method("PopupMenu1Popup", &TMDIChild::PopupMenu1Popup);
  c.Method("NextPage1Click", &TMDIChild::NextPage1Click);
  c.Method("PriviousPage1Click", &TMDIChild::PriviousPage1Click);
  c.Method("NewPage1Click", &TMDIChild::NewPage1Click);
  c.Method("DeletePage1Click", &TMDIChild::DeletePage1Click);
  c.Method("PMCtrlChangePopup", &TMDIChild::PMCtrlChangePopup);
  c.Method("FontItemClick", &TMDIChild::FontItemClick);
  c.Method("ColorItemClick", &TMDIChild::ColorItemClick);
  c.Method("EditItemClick", &TMDIChild::EditItemClick);
  c.Method("DBMemoItemClick", &TMDIChild::DBMemoItemClick);
  c.Method("BandOptionsItemClick", &TMDIChild::BandOptionsItemClick);
  c.Method("DeleteItemClick", &TMDIChild::DeleteItemClick);
  c.Method("KVWinProcs1AfterMsg", &TMDIChild::KVWinProcs1AfterMsg);
  c.Method("KVWinProcs1Delete", &TMDIChild::KVWinProcs1Delete);
}

namespace {

// The Delete key code, tested in StretchHandlesKeyDown.
constexpr uint16_t VK_DELETE = 0x2E;

// Calls f(field, name) for every component field of the window.
template <typename W, typename F>
void ForEachField(W& w, F&& f) {
  // These names must match the ones the Create functions give, because BindFields looks fields up
  // by them and Notification clears them. A field missing from this list stays unbound after
  // loading and keeps pointing at a removed component.
  f(w.KVReport, "KVReport");
  f(w.Panel1, "Panel1");
  f(w.TabControl, "TabControl");
  f(w.NavPanel, "NavPanel");
  f(w.SpeedButton1, "SpeedButton1");
  f(w.SpeedButton2, "SpeedButton2");
  f(w.SpeedButton3, "SpeedButton3");
  f(w.SpeedButton4, "SpeedButton4");
  f(w.PageCount, "PageCount");
  f(w.KVWinProcs1, "KVWinProcs1");
  f(w.PopupMenu1, "PopupMenu1");
  f(w.NextPage1, "NextPage1");
  f(w.PriviousPage1, "PriviousPage1");
  f(w.N2, "N2");
  f(w.NewPage1, "NewPage1");
  f(w.N3, "N3");
  f(w.DeletePage1, "DeletePage1");
  f(w.PMCtrlChange, "PMCtrlChange");
  f(w.FontItem, "FontItem");
  f(w.ColorItem, "ColorItem");
  f(w.N6, "N6");
  f(w.EditItem, "EditItem");
  f(w.N1, "N1");
  f(w.DBMemoItem, "DBMemoItem");
  f(w.DBImageItem, "DBImageItem");
  f(w.DBEditItem, "DBEditItem");
  f(w.N4, "N4");
  f(w.BandOptionsItem, "BandOptionsItem");
  f(w.N5, "N5");
  f(w.DeleteItem, "DeleteItem");
}

void SetItemEnabled(TMenuItem* item, bool enabled) {
  // Accepts null items, which a loaded file without that item leaves in the field.
  if (item) item->SetEnabled(enabled);
}

// The data link of whichever data-aware control this is.
bool GetDataBinding(TControl* control, TDataSource*& source, std::string& field) {
  if (auto* c = dynamic_cast<TDBEdit*>(control)) {
    source = c->DataSource();
    field = c->DataField();
  } else if (auto* m = dynamic_cast<TDBMemo*>(control)) {
    source = m->DataSource();
    field = m->DataField();
  } else if (auto* i = dynamic_cast<TDBImage*>(control)) {
    source = i->DataSource();
    field = i->DataField();
  } else {
    // Other controls leave source and field as they were.
    return false;
  }
  return true;
}

void SetDataBinding(TControl* control, TDataSource* source, const std::string& field) {
  if (auto* c = dynamic_cast<TDBEdit*>(control)) {
    c->SetDataSource(source);
    c->SetDataField(field);
  } else if (auto* m = dynamic_cast<TDBMemo*>(control)) {
    m->SetDataSource(source);
    m->SetDataField(field);
  } else if (auto* i = dynamic_cast<TDBImage*>(control)) {
    i->SetDataSource(source);
    i->SetDataField(field);
  }
}

// Controls whose font and colour the control menu edits.
bool HasTextLook(TControl* control) {
  // False for nullptr, since no cast succeeds.
  return dynamic_cast<TDBEdit*>(control) || dynamic_cast<TDBMemo*>(control) || dynamic_cast<TStaticText*>(control);
}

}  // namespace

TMDIChild::TMDIChild(TComponent* owner) : TForm(owner) {
  SetFormStyle(TFormStyle::fsMDIChild);
  SetPosition(TPosition::poDefault);
  SetCaption("Ostraline Report");
  Font()->SetName("Arial");
  Font()->SetHeight(-16);
  // Keeps the default position and sets an 838 x 533 size.
  SetBounds(Left(), Top(), 838, 533);
  CreateComponents();
  OnClose = TCloseEvent(this, &TMDIChild::FormClose);
  OnCloseQuery = TCloseQueryEvent(this, &TMDIChild::FormCloseQuery);
  OnCreate = TNotifyEvent(this, &TMDIChild::FormCreate);
  OnDragOver = TDragOverEvent(this, &TMDIChild::FormDragOver);
  OnMouseUp = TMouseEvent(this, &TMDIChild::FormMouseUp);
}

TMDIChild::~TMDIChild() {
  // The overlay is created with no owner in FormCreate, so this window frees it itself; FormClose
  // may already have done so and left the field null.
  if (FStretchHandles) FStretchHandles->Free();
  FStretchHandles = nullptr;
  // The report and its controls go while this window is whole: their
  // notifications reach its handlers on the way out.
  DestroyComponents();
}

TMenuItem* TMDIChild::AddItem(TPopupMenu* menu, TMenuItem*& field, const char* name, const char* caption, int tag) {
  // The field is set as soon as the item exists, and the item is returned so callers can chain an
  // OnClick. Tags 0 to 2 select what DBMemoItemClick creates.
  field = TMenuItem::Create(this);
  field->SetName(name);
  field->SetCaption(caption);
  field->SetTag(tag);
  menu->Items()->Add(field);
  return field;
}

void TMDIChild::CreateComponents() {
  // In the order of the form description: the report first, so that a new
  // report's file lists it first.
  CreateReport();
  CreateBottomBar();
  CreateHooks();
  CreatePageMenu();
  CreateControlMenu();
  // ConnectReport runs last because it hands PopupMenu1 to the report.
  ConnectReport();
}

void TMDIChild::CreateReport() {
  KVReport = TKVReport::Create(this);
  KVReport->SetName("KVReport");
  KVReport->SetParent(this);
  KVReport->SetAlign(TAlign::alClient);
  // Both scroll bars get a fixed range of 4000 with tracking.
  KVReport->HorzScrollBar()->SetRange(4000);
  KVReport->HorzScrollBar()->SetTracking(true);
  KVReport->VertScrollBar()->SetRange(4000);
  KVReport->VertScrollBar()->SetTracking(true);
  KVReport->SetAutoScroll(false);
  KVReport->SetColor(clGray);
  KVReport->SetParentFont(false);
  KVReport->Font()->SetName("Arial");
  KVReport->Font()->SetHeight(-16);
  KVReport->SetZoom(100);
  KVReport->SetSwitchOn(true);
  KVReport->SetShowBounds(true);
  KVReport->GetReportPageItem()->SetOrientation(TPrinterOrientation::poPortrait);
  KVReport->GetReportPageItem()->SetPaperSize(TPaperSize::A4);
  KVReport->SetShowMargins(false);
}

void TMDIChild::CreateBottomBar() {
  Panel1 = TPanel::Create(this);
  Panel1->SetName("Panel1");
  Panel1->SetCaption("");
  Panel1->SetParent(this);
  Panel1->SetAlign(TAlign::alBottom);
  Panel1->SetHeight(28);
  Panel1->SetBevelOuter(TBevelCut::bvNone);

  TabControl = TTabControl::Create(this);
  TabControl->SetName("TabControl");
  TabControl->SetParent(Panel1);
  TabControl->SetAlign(TAlign::alLeft);
  TabControl->SetWidth(189);
  TabControl->SetTabPosition(TTabPosition::tpBottom);
  TabControl->SetTabHeight(28);
  TabControl->SetHotTrack(true);
  TabControl->Tabs()->Add("Live WYSIWYG");
  TabControl->Tabs()->Add("Banded");
  // Tab 0, Live WYSIWYG, is the tab TabControlChange maps to SwitchOn true, which matches
  // SetSwitchOn(true) in CreateReport.
  TabControl->SetTabIndex(0);
  TabControl->OnChange = TNotifyEvent(this, &TMDIChild::TabControlChange);

  NavPanel = TPanel::Create(this);
  NavPanel->SetName("NavPanel");
  NavPanel->SetCaption("");
  NavPanel->SetParent(Panel1);
  NavPanel->SetAlign(TAlign::alRight);
  NavPanel->SetWidth(257);
  NavPanel->SetBevelOuter(TBevelCut::bvNone);

  struct {
    // A reference to the member, so the loop below fills SpeedButton1 to SpeedButton4 themselves.
    TSpeedButton*& Field;
    const char* Name;
    int Left;
    void (TMDIChild::*Click)(TObject*);
  } buttons[] = {{SpeedButton1, "SpeedButton1", 6, &TMDIChild::SpeedButton1Click},
                 {SpeedButton2, "SpeedButton2", 32, &TMDIChild::SpeedButton2Click},
                 {SpeedButton3, "SpeedButton3", 202, &TMDIChild::SpeedButton3Click},
                 {SpeedButton4, "SpeedButton4", 228, &TMDIChild::SpeedButton4Click}};
  for (auto& b : buttons) {
    b.Field = TSpeedButton::Create(this);
    b.Field->SetName(b.Name);
    b.Field->SetParent(NavPanel);
    b.Field->SetBounds(b.Left, 3, 23, 22);
    b.Field->OnClick = TNotifyEvent(this, b.Click);
  }
  // Runs once the four buttons exist, giving them their captions.
  LabelNavigator();

  PageCount = TEdit::Create(this);
  PageCount->SetName("PageCount");
  PageCount->SetParent(NavPanel);
  PageCount->SetBorderStyle(TBorderStyle::bsNone);
  PageCount->SetAutoSize(false);
  PageCount->SetBounds(60, 5, 139, 20);
  PageCount->SetEnabled(false);
  PageCount->SetParentFont(false);
  PageCount->Font()->SetName("Arial");
  PageCount->Font()->SetHeight(-17);
  PageCount->Font()->SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic});
  PageCount->SetText("Page :1 of 1");
}

void TMDIChild::CreateHooks() {
  KVWinProcs1 = TKVWinProcs::Create(this);
  KVWinProcs1->SetName("KVWinProcs1");
  // UseControl refuses controls listed by name or class name, so the overlay, and anything below
  // it, is never hooked.
  KVWinProcs1->NoUseControl()->SetText("TStretchHandles");
  KVWinProcs1->OnAfterMsg = TKVMsgEvent(this, &TMDIChild::KVWinProcs1AfterMsg);
  // Removals from watched containers reach KVWinProcs1Delete, which drops the control from the
  // selection.
  KVWinProcs1->OnDelete = TKVWinEvent(this, &TMDIChild::KVWinProcs1Delete);
}

void TMDIChild::CreatePageMenu() {
  PopupMenu1 = TPopupMenu::Create(this);
  PopupMenu1->SetName("PopupMenu1");
  // The page menu; ConnectReport makes it the report's popup unless the report already has one.
  PopupMenu1->OnPopup = TNotifyEvent(this, &TMDIChild::PopupMenu1Popup);
  AddItem(PopupMenu1, NextPage1, "NextPage1", "Next ReportPage")->OnClick =
      TNotifyEvent(this, &TMDIChild::NextPage1Click);
  AddItem(PopupMenu1, PriviousPage1, "PriviousPage1", "Privious ReportPage")->OnClick =
      TNotifyEvent(this, &TMDIChild::PriviousPage1Click);
  AddItem(PopupMenu1, N2, "N2", "-");
  AddItem(PopupMenu1, NewPage1, "NewPage1", "&New ReportPage")->OnClick = TNotifyEvent(this, &TMDIChild::NewPage1Click);
  AddItem(PopupMenu1, N3, "N3", "-");
  AddItem(PopupMenu1, DeletePage1, "DeletePage1", "&Delete ReportPage")->OnClick =
      TNotifyEvent(this, &TMDIChild::DeletePage1Click);
}

void TMDIChild::CreateControlMenu() {
  PMCtrlChange = TPopupMenu::Create(this);
  PMCtrlChange->SetName("PMCtrlChange");
  PMCtrlChange->OnPopup = TNotifyEvent(this, &TMDIChild::PMCtrlChangePopup);
  AddItem(PMCtrlChange, FontItem, "FontItem", "&Font...", 3)->OnClick = TNotifyEvent(this, &TMDIChild::FontItemClick);
  AddItem(PMCtrlChange, ColorItem, "ColorItem", "&Color...", 4)->OnClick =
      TNotifyEvent(this, &TMDIChild::ColorItemClick);
  AddItem(PMCtrlChange, N6, "N6", "-");
  AddItem(PMCtrlChange, EditItem, "EditItem", "&Edit...", 5)->OnClick = TNotifyEvent(this, &TMDIChild::EditItemClick);
  AddItem(PMCtrlChange, N1, "N1", "-");
  // One handler serves the three conversion items; the item's tag, 0, 1 or 2, decides what it
  // creates.
  const TNotifyEvent convert(this, &TMDIChild::DBMemoItemClick);
  AddItem(PMCtrlChange, DBMemoItem, "DBMemoItem", "as DB&Memo", 0)->OnClick = convert;
  AddItem(PMCtrlChange, DBImageItem, "DBImageItem", "as DB&Image", 1)->OnClick = convert;
  AddItem(PMCtrlChange, DBEditItem, "DBEditItem", "as DBEdi&t", 2)->OnClick = convert;
  AddItem(PMCtrlChange, N4, "N4", "-");
  AddItem(PMCtrlChange, BandOptionsItem, "BandOptionsItem", "&BandOptions...")->OnClick =
      TNotifyEvent(this, &TMDIChild::BandOptionsItemClick);
  AddItem(PMCtrlChange, N5, "N5", "-");
  AddItem(PMCtrlChange, DeleteItem, "DeleteItem", "&Delete")->OnClick = TNotifyEvent(this, &TMDIChild::DeleteItemClick);
}

void TMDIChild::ConnectReport() {
  // Events the file did not bind go to this window's handlers.
  auto bind = [this](auto& event, auto handler) {
    // Only an unassigned event is set, so repeated calls, such as from AddMissingParts, keep any
    // binding a loaded file made. The event type is taken from the member itself.
    if (!event.Assigned()) event = std::remove_reference_t<decltype(event)>(this, handler);
  };
  bind(KVReport->OnDragDrop, &TMDIChild::KVReportDragDrop);
  bind(KVReport->OnDragOver, &TMDIChild::KVReportDragOver);
  bind(KVReport->OnMouseDown, &TMDIChild::KVReportMouseDown);
  bind(KVReport->OnPageChanged, &TMDIChild::KVReportPageChanged);
  bind(KVReport->OnReportPageRefresh, &TMDIChild::KVReportReportPageRefresh);
  if (!KVReport->PopupMenu()) KVReport->SetPopupMenu(PopupMenu1);
}

void TMDIChild::AddMissingParts() {
  // Without the report there is nothing to connect, so nothing is added.
  if (!KVReport) return;
  if (!Panel1) CreateBottomBar();
  if (!KVWinProcs1) CreateHooks();
  if (!PopupMenu1) CreatePageMenu();
  if (!PMCtrlChange) CreateControlMenu();
  ConnectReport();
  // Placed controls get the control menu; bands take insertions and drops.
  for (TComponent* component : ComponentList()) {
    auto* control = dynamic_cast<TControl*>(component);
    // Only placed controls are touched. Existing menus and handlers are kept; only empty ones are
    // filled.
    if (!control || control->Tag() != DesignTag) continue;
    if (!control->PopupMenu()) control->SetPopupMenu(PMCtrlChange);
    if (auto* band = dynamic_cast<TKVBand*>(control)) {
      if (!band->OnDragOver.Assigned()) band->OnDragOver = TDragOverEvent(this, &TMDIChild::KVReportDragOver);
      if (!band->OnDragDrop.Assigned()) band->OnDragDrop = TDragDropEvent(this, &TMDIChild::KVReportDragDrop);
      if (!band->OnMouseDown.Assigned()) band->OnMouseDown = TMouseEvent(this, &TMDIChild::KVReportMouseDown);
    }
  }
  // Brings the page text and the status bar up to date.
  KVReportPageChanged(KVReport);
}

void TMDIChild::BindFields() {
  ForEachField(*this, [this](auto*& field, const char* name) {
    // The cast to the field's own pointer type gives nullptr when the name is absent or the
    // component is of another class.
    field = dynamic_cast<std::remove_reference_t<decltype(field)>>(FindComponent(name));
  });
}

void TMDIChild::Notification(TComponent* component, TOperation operation) {
  TForm::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  // Every field that names the removed component is cleared, so the null checks in the handlers
  // hold.
  ForEachField(*this, [component](auto*& field, const char*) {
    if (field == component) field = nullptr;
  });
  if (component == FStretchHandles) FStretchHandles = nullptr;
}

void TMDIChild::ReadState(TReader* reader) {
  // A file holds the whole window: what the constructor made goes first, so
  // that the file's components do not meet their namesakes.
  while (ComponentCount() > 0) Components(ComponentCount() - 1)->Free();
  // FStretchHandles has no owner, so the loop above leaves it alone.
  TForm::ReadState(reader);
}

void TMDIChild::Loaded() {
  // Fields are bound first, so LabelNavigator and the base Loaded see the loaded components.
  BindFields();
  LabelNavigator();
  TForm::Loaded();
}

void TMDIChild::LabelNavigator() {
  // First, previous, next and last page; files from elsewhere may have
  // buttons with neither a picture nor a caption.
  const std::pair<TSpeedButton*, const char*> labels[] = {
      {SpeedButton1, "|\u25C4"}, {SpeedButton2, "\u25C4"}, {SpeedButton3, "\u25BA"}, {SpeedButton4, "\u25BA|"}};
  for (const auto& [button, caption] : labels)
    if (button && button->Caption().empty() && button->Glyph()->Empty()) button->SetCaption(caption);
}

void TMDIChild::SetUniqueName(TComponent* control, std::string base) {
  // Blanks and control characters only count for the emptiness test; the
  // base itself must be an identifier as given.
  const bool blank = std::all_of(base.begin(), base.end(), [](char c) { return static_cast<unsigned char>(c) < 33; });
  // An empty base also counts as blank, since all_of is true on an empty range. The fallback drops
  // the first letter of the class name, so TStaticText gives StaticText.
  if (blank || !IsValidIdent(base)) base = control->ClassName().substr(1);
  // Tries base1, base2 and so on until SetName accepts one: with Band1 and Band2 taken, the base
  // Band gives Band3. A valid base is used as given, so texts named from their class name become
  // TStaticText1, TStaticText2 and so on.
  for (int n = 1;; ++n) {
    try {
      control->SetName(base + std::to_string(n));
      return;
    } catch (const Exception&) {
      // taken: count on
    }
  }
}

TDataSource* TMDIChild::FindDataSource(TDataSet* dataset) const {
  // Returns the first data source the window owns whose DataSet matches; a null dataset matches a
  // source with no dataset set.
  for (TComponent* c : ComponentList())
    if (auto* source = dynamic_cast<TDataSource*>(c))
      if (source->DataSet() == dataset) return source;
  return nullptr;
}

template <typename F>
void TMDIChild::WithoutWatching(F&& change) {
  // Without an active page, the change runs as it is.
  TCustomReportPage* page = KVReport ? KVReport->GetActiveReportPage() : nullptr;
  if (!page) {
    change();
    return;
  }
  // The active page stops watching its controls while the change runs; TRestore puts the old value
  // back when this scope ends.
  TRestore watching(page->WatchControls, false);
  change();
}

// The window ------------------------------------------------------------------

void TMDIChild::FormCreate(TObject*) {
  // Made only once, with no owner. The free notification lets Notification clear the field if the
  // overlay is freed elsewhere.
  if (!FStretchHandles) {
    FStretchHandles = TStretchHandles::Create(nullptr);
    FStretchHandles->FreeNotification(this);
    FStretchHandles->OnMouseUp = TMouseEvent(this, &TMDIChild::FormMouseUp);
    // Sends the overlay's key presses, including Delete and the arrow keys, to this window.
    FStretchHandles->OnKeyDown = TKeyEvent(this, &TMDIChild::StretchHandlesKeyDown);
  }
  // Turns on the save question in FormCloseQuery.
  AskOnClose = true;
}

void TMDIChild::FormClose(TObject*, TCloseAction&) {
  if (!FStretchHandles) return;
  // Clearing first drops the overlay's notifications on the selected controls and takes it off its
  // container.
  FStretchHandles->ClearSelection();
  FStretchHandles->OnMouseUp.Clear();
  TStretchHandles* handles = FStretchHandles;
  // The field is null before Free runs, so handlers that test FStretchHandles skip the overlay
  // while it is freed.
  FStretchHandles = nullptr;
  handles->Free();
}

void TMDIChild::FormCloseQuery(TObject*, bool& canClose) {
  if (!AskOnClose) return;
  const int answer = PlatformHost().MessageBox("Save changes of " + Caption() + " ?", Caption(),
                                               TMsgButtons::mbYesNoCancel);
  // No closes without saving, and Cancel or any other answer keeps the window open. Yes closes
  // only when the host saved the window, so with the headless host Yes keeps it open.
  if (answer == mrNo) return;
  if (answer != mrYes) {
    canClose = false;
    return;
  }
  // Save writes to the window's file, or asks for one; a cancelled or failed
  // save keeps the window open.
  canClose = ChildWinHost().SaveChild(this);
}

void TMDIChild::FormDragOver(TObject*, TObject*, int x, int y, TDragState, bool& accept) {
  TCustomReportPage* page = KVReport ? KVReport->GetActiveReportPage() : nullptr;
  TMessage message;
  // Only LParam carries data: the point that SetBandPos reads. With no active page the drag is
  // refused.
  message.LParam = PointToLParam({x, y});
  accept = page && page->SetBandPos(message);
}

void TMDIChild::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int) {}

// View switch and navigator ---------------------------------------------------

void TMDIChild::TabControlChange(TObject*) {
  if (!KVReport || !TabControl) return;
  // Tab 0 turns SwitchOn on and any other tab turns it off; the whole page is then invalidated
  // with erasing so it redraws in the new view.
  KVReport->SetSwitchOn(TabControl->TabIndex() == 0);
  if (TCustomReportPage* page = KVReport->GetActiveReportPage()) page->InvalidateRect(page->ClientRect(), true);
}

void TMDIChild::SpeedButton1Click(TObject*) {
  // Navigator pages count from 1: the first is 1 and the last is PageCount(). Report pages, used
  // by the page menu, count from 0.
  if (KVReport) KVReport->SetPageIndex(1);
}

void TMDIChild::SpeedButton2Click(TObject*) {
  if (KVReport) KVReport->SetPageIndex(KVReport->GetPageIndex() - 1);
}

void TMDIChild::SpeedButton3Click(TObject*) {
  if (KVReport) KVReport->SetPageIndex(KVReport->GetPageIndex() + 1);
}

void TMDIChild::SpeedButton4Click(TObject*) {
  if (KVReport) KVReport->SetPageIndex(KVReport->PageCount());
}

void TMDIChild::KVReportReportPageRefresh(TCustomReportPage*) {
  if (!KVReport || !PageCount) return;
  // Writes the report's page text into the PageCount edit.
  KVReport->ShowText(PageCount, KVReport->PageText());
}

void TMDIChild::KVReportPageChanged(TObject*) {
  KVReportReportPageRefresh(KVReport ? KVReport->GetActiveReportPage() : nullptr);
  // The status bar shows the 0-based report page index plus 1.
  if (KVReport) ChildWinHost().SetStatusText("Current ReportPage : " + std::to_string(KVReport->ReportPageIndex() + 1));
}

// Inserting bands, texts and fields -------------------------------------------

void TMDIChild::KVReportMouseDown(TObject* sender, TMouseButton, TShiftState, int x, int y) {
  // Serves presses on the report and on every band bound to this handler.
  TCustomReportPage* page = KVReport ? KVReport->GetActiveReportPage() : nullptr;
  if (!page) return;
  TChildWinHost& host = ChildWinHost();
  // A point of the container in the page's client coordinates.
  auto onPage = [&] { return page->ScreenToClient(KVReport->ClientToScreen({x, y})); };
  // A band is inserted only by a press on the report itself, never on a band. It is named after
  // its band type, and its options dialog opens at once.
  if (host.BandToolDown() && sender == KVReport) {
    auto* band = TKVBand::Create(this);
    band->SetParent(page);
    const TPoint p = onPage();
    band->SetTop(p.Y);
    band->SetLeft(p.X);
    band->SetPopupMenu(PMCtrlChange);
    band->SetTag(DesignTag);
    host.ReturnToSelectMode();
    band->OnDragOver = TDragOverEvent(this, &TMDIChild::KVReportDragOver);
    band->OnDragDrop = TDragDropEvent(this, &TMDIChild::KVReportDragDrop);
    band->OnMouseDown = TMouseEvent(this, &TMDIChild::KVReportMouseDown);
    std::string typeName;
    BandTypeToString(band->BandType(), typeName);
    SetUniqueName(band, typeName);
    host.EditBandOptions(band);
  }
  // Text insertion also runs after a band insertion if the host still reports the text tool as
  // down.
  if (!host.TextToolDown()) return;
  const bool onContainer = sender == KVReport;
  // On a band, the text goes into the band at the press point as given; on the report, it goes
  // into the active page.
  TWinControl* parent = onContainer ? page : dynamic_cast<TWinControl*>(sender);
  if (!parent) return;
  auto* text = TStaticText::Create(this);
  SetUniqueName(text, text->ClassName());
  const TPoint p = onContainer ? onPage() : TPoint{x, y};
  text->SetParent(parent);
  text->SetTop(p.Y);
  text->SetLeft(p.X);
  text->SetPopupMenu(PMCtrlChange);
  text->SetTag(DesignTag);
  host.ReturnToSelectMode();
  // Making the text the menu's popup component lets EditItemClick find it and open the text
  // editor.
  if (PMCtrlChange) PMCtrlChange->SetPopupComponent(text);
  EditItemClick(this);
}

// Every drag is accepted here; KVReportDragDrop decides what a drop does.
void TMDIChild::KVReportDragOver(TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; }

void TMDIChild::KVReportDragDrop(TObject* sender, TObject* source, int x, int y) {
  std::string fieldName;
  TDataSet* dataset = nullptr;
  if (!ChildWinHost().DraggedField(source, fieldName, dataset)) return;
  // Drops on the report go into the active page, and drops on a band go into the band.
  TWinControl* target = sender == KVReport && KVReport ? KVReport->GetActiveReportPage()
                                                       : dynamic_cast<TWinControl*>(sender);
  if (!target) return;
  auto* text = TStaticText::Create(this);
  text->SetParent(target);
  auto* edit = TDBEdit::Create(this);
  edit->SetBorderStyle(TBorderStyle::bsNone);
  edit->SetAutoSize(false);
  edit->SetParent(text->Parent());
  text->SetCaption(fieldName);
  text->SetColor(clWhite);
  TDataSource* source2 = FindDataSource(dataset);
  edit->SetDataSource(source2);
  // If this window owns no data source for the field's dataset, both new controls are freed again
  // and a message tells the user.
  if (!source2) {
    edit->Free();
    text->Free();
    PlatformHost().MessageBox("Can not find Datasource !", Caption(), TMsgButtons::mbOK);
    return;
  }
  edit->SetDataField(text->Caption());
  text->SetLeft(x);
  text->SetTop(y);
  // The edit sits 10 pixels right of the caption: a caption at x 40 with width 60 puts it at x
  // 110.
  edit->SetLeft(x + text->Width() + 10);
  edit->SetTop(y);
  for (TControl* c : {static_cast<TControl*>(text), static_cast<TControl*>(edit)}) {
    c->SetTag(DesignTag);
    c->SetPopupMenu(PMCtrlChange);
  }
  edit->SetReadOnly(true);
  // Opens a closed dataset so the new edit shows data at once.
  if (TDataSet* data = source2->DataSet(); data && !data->Active()) data->Open();
}

// The page menu ---------------------------------------------------------------

void TMDIChild::PopupMenu1Popup(TObject*) {
  if (!KVReport) return;
  // Report page indices count from 0: the first page has neither Delete nor Previous, and the last
  // has no Next. With 3 pages at index 2, only Previous, New and Delete are enabled.
  const int index = KVReport->ReportPageIndex();
  SetItemEnabled(DeletePage1, index > 0);
  SetItemEnabled(NextPage1, index < KVReport->ReportPageCount() - 1);
  SetItemEnabled(PriviousPage1, index > 0);
  SetItemEnabled(NewPage1, true);
}

void TMDIChild::NextPage1Click(TObject*) {
  if (KVReport) KVReport->SetReportPageIndex(KVReport->ReportPageIndex() + 1);
}

void TMDIChild::PriviousPage1Click(TObject*) {
  if (KVReport) KVReport->SetReportPageIndex(KVReport->ReportPageIndex() - 1);
}

void TMDIChild::NewPage1Click(TObject*) {
  if (KVReport) KVReport->GetPageCollection()->AddPage();
}

void TMDIChild::DeletePage1Click(TObject*) {
  // Deletes the active report page through the Delete of the page access class.
  if (KVReport) static_cast<TKVReportPageAccess*>(KVReport->StrPages())->Delete(KVReport->ReportPageIndex());
}

// The control menu ------------------------------------------------------------

TControl* TMDIChild::PopupControl() const {
  // The control the menu popped up over; nullptr when there is no menu or the popup component is
  // not a control.
  return PMCtrlChange ? dynamic_cast<TControl*>(PMCtrlChange->PopupComponent()) : nullptr;
}

void TMDIChild::PMCtrlChangePopup(TObject*) {
  // Opening the control menu ends any selection.
  if (FStretchHandles && FStretchHandles->HasSelection()) FStretchHandles->ClearSelection();
  TControl* control = PopupControl();
  // font, colour, edit, as DBEdit, as DBMemo, as DBImage, band options, delete
  bool on[8] = {true, true, dynamic_cast<TStaticText*>(control) != nullptr, false, false, false, false, true};
  auto set = [&on](std::initializer_list<bool> values) { std::copy(values.begin(), values.end(), on); };
  // Defaults: font, colour and delete are on, and edit is on only for a text. Each data-aware kind
  // offers conversion to the other two, never to itself, and bands swap font for band options. Any
  // other control, or nullptr, keeps the defaults.
  if (dynamic_cast<TDBEdit*>(control)) set({true, true, false, false, true, true, false, true});
  else if (dynamic_cast<TDBMemo*>(control)) set({true, true, false, true, false, true, false, true});
  else if (dynamic_cast<TDBImage*>(control)) set({true, true, false, true, true, false, false, true});
  else if (dynamic_cast<TKVBand*>(control)) set({false, true, false, false, false, false, true, true});
  // Same order as on, so each flag enables its own item.
  TMenuItem* items[8] = {FontItem, ColorItem, EditItem, DBEditItem, DBMemoItem, DBImageItem, BandOptionsItem, DeleteItem};
  for (int i = 0; i < 8; ++i) SetItemEnabled(items[i], on[i]);
}

void TMDIChild::FontItemClick(TObject*) {
  TControl* control = PopupControl();
  if (!HasTextLook(control)) return;
  TFont font;
  // A copy is edited, so a cancelled dialog leaves the control's font as it was.
  font.Assign(control->Font());
  if (ChildWinHost().ChooseFont(&font)) control->Font()->Assign(&font);
}

void TMDIChild::ColorItemClick(TObject*) {
  TControl* control = PopupControl();
  auto* band = dynamic_cast<TKVBand*>(control);
  if (!band && !HasTextLook(control)) return;
  // Bands keep their colour in the brush; the other controls keep it in Color.
  TColor color = band ? band->Brush()->Color() : control->Color();
  if (!ChildWinHost().ChooseColor(color)) return;
  if (band) band->Brush()->SetColor(color);
  else control->SetColor(color);
}

void TMDIChild::EditItemClick(TObject*) {
  if (auto* text = dynamic_cast<TStaticText*>(PopupControl())) ChildWinHost().EditText(text);
}

void TMDIChild::DBMemoItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  TControl* old = PopupControl();
  if (!item || !old) return;
  TDataSource* source = nullptr;
  std::string field;
  // A control with no data binding leaves source null and field empty, so the new control starts
  // unbound.
  GetDataBinding(old, source, field);
  TControl* made = nullptr;
  // Tag 0 makes a DBMemo, 1 a DBImage and 2 a DBEdit, each read-only and borderless; any other tag
  // returns before anything is made.
  switch (item->Tag()) {
    case 0: {
      auto* memo = TDBMemo::Create(this);
      memo->SetReadOnly(true);
      memo->SetBorderStyle(TBorderStyle::bsNone);
      made = memo;
      break;
    }
    case 1: {
      auto* image = TDBImage::Create(this);
      image->SetReadOnly(true);
      image->SetBorderStyle(TBorderStyle::bsNone);
      image->SetStretch(true);
      made = image;
      break;
    }
    case 2: {
      auto* edit = TDBEdit::Create(this);
      edit->SetReadOnly(true);
      edit->SetBorderStyle(TBorderStyle::bsNone);
      made = edit;
      break;
    }
    default: return;
  }
  made->SetParent(old->Parent());
  SetDataBinding(made, source, field);
  // Takes the old control's position but keeps its own default size.
  made->SetBounds(old->Left(), old->Top(), made->Width(), made->Height());
  made->SetPopupMenu(PMCtrlChange);
  made->SetTag(DesignTag);
  SetUniqueName(made, made->ClassName());
  // The old control is freed last, after its replacement is in place.
  old->Free();
}

void TMDIChild::BandOptionsItemClick(TObject*) {
  if (auto* band = dynamic_cast<TKVBand*>(PopupControl())) ChildWinHost().EditBandOptions(band);
}

void TMDIChild::DeleteItemClick(TObject*) {
  // Cleared first so the overlay holds no control that is about to be freed.
  if (FStretchHandles) FStretchHandles->ClearSelection();
  if (TControl* control = PopupControl()) control->Free();
  if (TCustomReportPage* page = KVReport ? KVReport->GetActiveReportPage() : nullptr) page->Invalidate();
}

// Selection -------------------------------------------------------------------

void TMDIChild::KVWinProcs1AfterMsg(TControl* sender, TMessage& message) {
  // Runs after every message of every hooked control. Nothing happens while loading, while
  // destroying, or when there is no overlay.
  if (ComponentState().Contains(TComponentStateItem::csLoading) ||
      ComponentState().Contains(TComponentStateItem::csDestroying) || !FStretchHandles)
    return;
  // A right press anywhere drops the selection.
  if (message.Msg == WM_RBUTTONDOWN && FStretchHandles->HasSelection()) FStretchHandles->ClearSelection();
  // Only left presses select. FSelecting turns away the messages that changing the selection sends
  // back through this handler.
  if (message.Msg != WM_LBUTTONDOWN || !sender || FSelecting || sender == FStretchHandles) return;
  if (sender->Tag() == DesignTag) {
    // With A and B selected, a press on B keeps both. A press on A, the first member, or on an
    // unselected control selects only that control.
    if (FStretchHandles->IndexOfSelected(sender) > 0) return;  // a later member keeps the whole selection
    TRestore selecting(FSelecting, true);
    WithoutWatching([&] {
      FStretchHandles->ClearSelection();
      FStretchHandles->Select(sender);
      if (FStretchHandles->SelectedCount() > 0) {
        TControl* first = FStretchHandles->Selected(0);
        ChildWinHost().SetStatusText("Attaching " + first->ClassName() + " Name = " + first->Name());
      }
    });
  } else if (FStretchHandles->HasSelection()) {
    // A press on anything without DesignTag, such as the page itself, ends the selection.
    WithoutWatching([&] { FStretchHandles->ClearSelection(); });
  }
  // Presses on a page go on to whatever lies under the mouse.
  if (auto* page = dynamic_cast<TCustomReportPage*>(sender)) ForwardPress(page, message);
}

void TMDIChild::ForwardPress(TCustomReportPage* page, const TMessage& message) {
  // A press on a band instance has brought the band onto it: the press goes
  // on to what now lies under the mouse, so that one click both activates a
  // band and selects, inserts into or starts to move it.
  const TPoint at = LParamToPoint(message.LParam);
  TControl* target = FindMouseTarget(page, at);
  // Sending the press back to the page would start this forwarding again.
  if (!target || target == page) return;
  // The point passes from page client coordinates, through the screen, into the target's client
  // coordinates.
  target->Perform(message.Msg, message.WParam, PointToLParam(target->ScreenToClient(page->ClientToScreen(at))));
}

void TMDIChild::StretchHandlesKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (key == VK_DELETE) {
    // Setting the key to 0 keeps it from being handled any further.
    key = 0;
    DeleteSelection();
    return;
  }
  // Moving the selection takes the handles down and up again, and the focus
  // with them: they keep it, so that the next arrow key moves on.
  if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && FStretchHandles->HasSelection() &&
      FStretchHandles->CanFocus())
    FStretchHandles->SetFocus();
}

void TMDIChild::DeleteSelection() {
  if (!FStretchHandles || !FStretchHandles->HasSelection()) return;
  // Copied first, since ClearSelection empties the list the loop below frees from.
  std::vector<TControl*> selected;
  for (int i = 0; i < FStretchHandles->SelectedCount(); ++i) selected.push_back(FStretchHandles->Selected(i));
  // Cleared before freeing, so the overlay's notifications find nothing left to deselect.
  WithoutWatching([&] { FStretchHandles->ClearSelection(); });
  // The selection holds children of one container, so none goes with another.
  for (TControl* control : selected) control->Free();
  if (TCustomReportPage* page = KVReport ? KVReport->GetActiveReportPage() : nullptr) page->Invalidate();
}

void TMDIChild::KVWinProcs1Delete(TControl* sender, TMessage&, bool&) {
  // Action is left true, so the removal goes ahead; only a selected child is deselected.
  if (FStretchHandles && sender && FStretchHandles->IndexOfSelected(sender) >= 0) FStretchHandles->Deselect(sender);
}

}  // namespace kv
