#pragma once
// TMDIChild: the window of one report being designed. It holds the report
// container filling the window, a bottom bar with the view switch and the
// output-page navigator, the page and control popup menus, and it owns every
// object of the report (pages, bands, band controls, queries, data sources).
// A report file is this window's component tree. Everything that needs the
// designer (its tools, dialogs, status bar, saving) goes through
// ChildWinHost(), so the window also works headless.
#include <cstdint>
#include <string>

#include "toolkit/controls/controltypes.h"
#include "toolkit/controls/form.h"

namespace kv {

class TCustomReportPage;
class TDataSet;
class TDataSource;
class TEdit;
class TKVReport;
class TKVWinProcs;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TStretchHandles;
class TTabControl;

class TMDIChild : public TForm {
  KV_CLASS(TMDIChild, TForm)
public:
  // The Tag of every control the designer places; only those can be selected.
  static constexpr int DesignTag = 10;

  explicit TMDIChild(TComponent* owner);
  ~TMDIChild() override;

  // The components of the window, by their names. A file may lack some of
  // them: those are then null.
  TKVReport* KVReport = nullptr;
  TPanel* Panel1 = nullptr;
  TTabControl* TabControl = nullptr;
  TPanel* NavPanel = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;
  TSpeedButton* SpeedButton3 = nullptr;
  TSpeedButton* SpeedButton4 = nullptr;
  TEdit* PageCount = nullptr;
  TKVWinProcs* KVWinProcs1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* NextPage1 = nullptr;
  TMenuItem* PriviousPage1 = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* NewPage1 = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* DeletePage1 = nullptr;
  TPopupMenu* PMCtrlChange = nullptr;
  TMenuItem* FontItem = nullptr;
  TMenuItem* ColorItem = nullptr;
  TMenuItem* N6 = nullptr;
  TMenuItem* EditItem = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* DBMemoItem = nullptr;
  TMenuItem* DBImageItem = nullptr;
  TMenuItem* DBEditItem = nullptr;
  TMenuItem* N4 = nullptr;
  TMenuItem* BandOptionsItem = nullptr;
  TMenuItem* N5 = nullptr;
  TMenuItem* DeleteItem = nullptr;

  // Selection handles of the placed controls; never written to a file.
  TStretchHandles* StretchHandles() const { return FStretchHandles; }
  bool AskOnClose = false;
  // The file the window was read from or last written to; empty for a report
  // that was never saved, which therefore has no file to save to.
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& value) { FFileName = value; }

  // A file written elsewhere may hold only the report and its datasets: this
  // adds what it lacks of the window's own parts (bottom bar, hooks, menus),
  // binds the report's unbound events, and gives placed controls the control
  // menu, so that the report can be edited.
  void AddMissingParts();

  // Names control base + 1, 2, ... with the first number no other component
  // of the window holds; an unusable base becomes the class name without
  // its first letter.
  void SetUniqueName(TComponent* control, std::string base);
  // The first data source of the window whose DataSet is dataset.
  TDataSource* FindDataSource(TDataSet* dataset) const;

  // Event handlers, published by name so that a file's bindings resolve.
  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormCloseQuery(TObject* sender, bool& canClose);
  void FormDragOver(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept);
  void FormMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void TabControlChange(TObject* sender);
  void SpeedButton1Click(TObject* sender);
  void SpeedButton2Click(TObject* sender);
  void SpeedButton3Click(TObject* sender);
  void SpeedButton4Click(TObject* sender);
  void KVReportMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void KVReportDragOver(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept);
  void KVReportDragDrop(TObject* sender, TObject* source, int x, int y);
  void KVReportPageChanged(TObject* sender);
  void KVReportReportPageRefresh(TCustomReportPage* sender);
  void PopupMenu1Popup(TObject* sender);
  void NextPage1Click(TObject* sender);
  void PriviousPage1Click(TObject* sender);
  void NewPage1Click(TObject* sender);
  void DeletePage1Click(TObject* sender);
  void PMCtrlChangePopup(TObject* sender);
  void FontItemClick(TObject* sender);
  void ColorItemClick(TObject* sender);
  void EditItemClick(TObject* sender);
  void DBMemoItemClick(TObject* sender);
  void BandOptionsItemClick(TObject* sender);
  void DeleteItemClick(TObject* sender);
  void KVWinProcs1AfterMsg(TControl* sender, TMessage& message);
  void KVWinProcs1Delete(TControl* sender, TMessage& message, bool& action);
  // Delete removes the selected controls; the handles move them by arrow keys.
  void StretchHandlesKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  // Frees the selected controls and repaints the page.
  void DeleteSelection();

  void Notification(TComponent* component, TOperation operation) override;
  // Frees every component the window owns, then reads the file's ones.
  void ReadState(TReader* reader) override;
  void Loaded() override;

private:
  void CreateComponents();
  void CreateReport();
  void CreateBottomBar();
  void CreateHooks();
  void CreatePageMenu();
  void CreateControlMenu();
  void ConnectReport();
  // Gives the navigator buttons their arrows where they have no picture.
  void LabelNavigator();
  // Points every component field at the owned component of its name.
  void BindFields();
  TMenuItem* AddItem(TPopupMenu* menu, TMenuItem*& field, const char* name, const char* caption, int tag = 0);
  // The control the control menu was opened on.
  TControl* PopupControl() const;
  // Hands a press that a report page took on to the band it activated.
  void ForwardPress(TCustomReportPage* page, const TMessage& message);
  // Runs a selection change with the active page's WatchControls off.
  template <typename F>
  void WithoutWatching(F&& change);

  TStretchHandles* FStretchHandles = nullptr;
  bool FSelecting = false;
  std::string FFileName;
};

}  // namespace kv
