#pragma once
// TMainForm: the designer's MDI frame. It holds the tool bar, the main menu
// and the status bar, runs the file, print, insert-mode and window commands
// on the active report window, and answers what a report window asks of the
// designer around it (its tools, status bar, dialogs and saving).
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "designer/childwin/childwinhost.h"
#include "toolkit/controls/form.h"

class QTimer;

namespace kv {

class TAboutBox;
class TColorDialog;
class TFMZoom;
class TFmQuerys;
class TFontDialog;
class TMainMenu;
class TMDIChild;
class TMenuItem;
class TOpenDialog;
class TPanel;
class TPrintDialog;
class TRecentFiles;
class TRecoveryStore;
class TSaveDialog;
class TSpeedButton;
class TStatusBar;

class TMainForm : public TForm, public TChildWinHost {
  KV_CLASS(TMainForm, TForm)
public:
  explicit TMainForm(TComponent* owner);
  ~TMainForm() override;

  TPanel* SpeedPanel = nullptr;
  TSpeedButton* OpenBtn = nullptr;
  TSpeedButton* SaveBtn = nullptr;
  TSpeedButton* PrintBtn = nullptr;
  TSpeedButton* PrinttoBtn = nullptr;
  TSpeedButton* BandBtn = nullptr;
  TSpeedButton* ExitBtn = nullptr;
  TSpeedButton* FieldBtn = nullptr;
  TSpeedButton* ArrowBtn = nullptr;
  TSpeedButton* TextBtn = nullptr;
  TSpeedButton* RefreshBtn = nullptr;
  TSpeedButton* DSBtn = nullptr;
  TStatusBar* StatusBar = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* FileNewItem = nullptr;
  TMenuItem* FileOpenItem = nullptr;
  TMenuItem* FileCloseItem = nullptr;
  TMenuItem* FileSaveItem = nullptr;
  TMenuItem* FileSaveAsItem = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* PrintItem = nullptr;
  TMenuItem* PrinttoItem = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* FileExitItem = nullptr;
  TMenuItem* View1 = nullptr;
  TMenuItem* NextReportPageItem = nullptr;
  TMenuItem* PriviousReportPageItem = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* ZoomItem = nullptr;
  TMenuItem* Insert1 = nullptr;
  TMenuItem* Datasets = nullptr;
  TMenuItem* N5 = nullptr;
  TMenuItem* BandItem = nullptr;
  TMenuItem* FieldItem = nullptr;
  TMenuItem* TextItem = nullptr;
  TMenuItem* Window1 = nullptr;
  TMenuItem* WindowCascadeItem = nullptr;
  TMenuItem* WindowTileItem = nullptr;
  TMenuItem* WindowArrangeItem = nullptr;
  TMenuItem* WindowMinimizeItem = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* HelpAboutItem = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TSaveDialog* SaveDialog = nullptr;
  TColorDialog* ColorDialog = nullptr;
  TPrintDialog* PrintDialog1 = nullptr;
  TFontDialog* FontDialog = nullptr;
  // The queries palette and the zoom window; shown by their commands.
  TFmQuerys* QuerysForm = nullptr;
  TFMZoom* ZoomForm = nullptr;
  TAboutBox* AboutBox = nullptr;

  void FormCreate(TObject* sender);
  void FormDestroy(TObject* sender);
  void FileNewItemClick(TObject* sender);
  void FileOpenItemClick(TObject* sender);
  void FileCloseItemClick(TObject* sender);
  void FileSaveItemClick(TObject* sender);
  void FileSaveAsItemClick(TObject* sender);
  void FileExitItemClick(TObject* sender);
  void PrintItemClick(TObject* sender);
  void PrinttoItemClick(TObject* sender);
  void NextReportPageClick(TObject* sender);
  void PriviousReportPageClick(TObject* sender);
  void ZoomClick(TObject* sender);
  void DatasetsClick(TObject* sender);
  void DSBtnClick(TObject* sender);
  void BandBtnClick(TObject* sender);
  void BandItemClick(TObject* sender);
  void FieldBtnClick(TObject* sender);
  void TextBtnClick(TObject* sender);
  void TextItemClick(TObject* sender);
  void ArrowBtnClick(TObject* sender);
  void RefreshBtnClick(TObject* sender);
  void WindowCascadeItemClick(TObject* sender);
  void WindowTileItemClick(TObject* sender);
  void WindowArrangeItemClick(TObject* sender);
  void WindowMinimizeItemClick(TObject* sender);
  void HelpAboutItemClick(TObject* sender);
  // Enables the commands by whether a report is open; runs at every change
  // of the active form.
  void UpdateMenuItems(TObject* sender = nullptr);

  // The active report window, if any.
  TMDIChild* ActiveChild() const;
  // Report windows that are open (shown and not going away).
  int OpenReportCount() const;
  TMDIChild* CreateReportWindow(const std::string& caption);
  // Open's steps for a named file: from the dialog, the command line or the
  // recent files. A file that fails to read leaves no window; the error names
  // the file (and the line).
  TMDIChild* OpenReport(const std::string& fileName);
  // Save and Save as on a given window; true when it was written.
  bool SaveReport(TMDIChild* target);
  bool SaveReportAs(TMDIChild* target);
  TRecentFiles* RecentFiles() const { return FRecentFiles.get(); }
  // Copies of the reports that differ from their files, written a few
  // seconds after each change; a run that ended without saving them leaves
  // them for the next start, which offers each for restoring.
  TRecoveryStore* Recovery() const { return FRecovery.get(); }
  void UpdateRecoveryCopies();
  // Asks for each report left by an earlier run whether to restore it; the
  // restored ones open as unsaved windows. Returns how many were restored.
  int RestoreRecoveredReports();

  // TChildWinHost
  bool BandToolDown() const override;
  bool TextToolDown() const override;
  void ReturnToSelectMode() override;
  void SetStatusText(const std::string& text) override;
  bool ChooseFont(TFont* font) override;
  bool ChooseColor(TColor& color) override;
  void EditText(TStaticText* text) override;
  void EditBandOptions(TKVBand* band) override;
  bool DraggedField(TObject* source, std::string& fieldName, TDataSet*& dataset) override;
  bool SaveChild(TMDIChild* child) override { return SaveReport(child); }
  bool SaveChildAs(TMDIChild* child) override { return SaveReportAs(child); }

private:
  void CreateToolBar();
  void CreateMenu();
  void CreateDialogs();
  void DisplayHint(TObject* sender);
  void HandleAppException(TObject* sender, const std::exception& error);
  void WriteReportFile(TMDIChild* target, const std::string& fileName);
  // Prints pages from..to of the active report; without a system printer
  // the user may save them as a PDF file instead.
  void PrintPages(int fromPage, int toPage);
  // The File menu's list of recently opened files, after Print to.
  void UpdateRecentMenu();

  std::vector<TMDIChild*> OpenReports() const;

  std::unique_ptr<TRecentFiles> FRecentFiles;
  std::unique_ptr<TRecoveryStore> FRecovery;
  std::unique_ptr<QTimer> FRecoveryTimer;
  TMenuItem* FRecentLine = nullptr;
};

}  // namespace kv
