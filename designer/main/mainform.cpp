/*
 * Builds the designer's main MDI window in code and routes its commands to the active report
 * window. The constructor creates the tool bar, menu and dialogs; FormCreate hooks
 * application-wide events, registers report classes and starts a three-second timer that writes
 * recovery copies of the open reports, and the destructor undoes those hooks before the form is
 * torn down. UpdateMenuItems, run on each active form change, enables commands only while a
 * visible report is open, refreshes the queries and zoom windows for the active report and keeps
 * the recovery store in step. Handlers that act on a report take it from ActiveChild and return
 * when there is none.
 */
#include "designer/main/mainform.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#include <QPrinterInfo>
#include <QTimer>

#include "controls/stretchhandles.h"
#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportclasses.h"
#include "designer/childwin/recoverystore.h"
#include "designer/childwin/reportfile.h"
#include "designer/dialogs/about.h"
#include "designer/dialogs/bandopt.h"
#include "designer/dialogs/dbform.h"
#include "designer/dialogs/edittext.h"
#include "designer/dialogs/querys.h"
#include "designer/dialogs/zoom.h"
#include "designer/main/recentfiles.h"
#include "designer/main/toolglyphs.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/dialogs.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/screen.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/controls/statusbar.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/scopeguard.h"
#include "toolkit/core/strings.h"
#include "toolkit/core/textutils.h"
#include "toolkit/db/dataset.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/font.h"
#include "toolkit/printers/printer.h"
#include "toolkit/qt/qthost.h"

namespace kv {

KV_IMPLEMENT_CLASS(TMainForm)
void TMainForm::RegisterMembers(TClassBuilder<TMainForm>&) {}

namespace {

constexpr const char* MainCaption = "Ostraline Report Demo";
constexpr const char* ReportFilter = "KVReport (*.kvr)|*.kvr";

// The class name of an exception without its namespace ("EFCreateError").
std::string ExceptionClassName(const std::exception& error) {
  // typeid of a reference to a polymorphic base yields the dynamic type, so a derived exception's
  // own class name is found.
  const char* mangled = typeid(error).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // A failed demangle falls back to the mangled name; free accepts the nullptr it may then get.
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  const size_t colon = name.rfind("::");
  // Only the part after the last "::" stays: "kv::EAccessViolation" gives "EAccessViolation".
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A file name as a menu caption: "&" stays a plain character.
std::string MenuCaptionOf(const std::string& text) {
  std::string caption;
  // Each "&" is doubled so the menu shows it instead of taking it as an accelerator: "R&D.kvr"
  // becomes "R&&D.kvr".
  for (char c : text) caption += c == '&' ? std::string("&&") : std::string(1, c);
  return caption;
}

}  // namespace

TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
  SetName("MainForm");
  SetFormStyle(TFormStyle::fsMDIForm);
  SetCaption(MainCaption);
  SetColor(clAppWorkSpace);
  Font()->SetName("MS Sans Serif");
  Font()->SetHeight(-14);
  SetPosition(TPosition::poScreenCenter);
  // Centres a 931 by 576 window: on a 1920 by 1080 screen it starts at 494, 252.
  SetBounds((Screen().Width() - 931) / 2, (Screen().Height() - 576) / 2, 931, 576);
  // These three calls set the button, menu and dialog fields that later handlers use without null
  // checks.
  CreateToolBar();
  CreateMenu();
  CreateDialogs();
  OnCreate = TNotifyEvent(this, &TMainForm::FormCreate);
}

TMainForm::~TMainForm() {
  // Here and not from OnDestroy, which the form raises once this part is gone.
  FormDestroy(this);
}

void TMainForm::CreateToolBar() {
  SpeedPanel = TPanel::Create(this);
  SpeedPanel->SetName("SpeedPanel");
  SpeedPanel->SetCaption("");
  SpeedPanel->SetParent(this);
  SpeedPanel->SetAlign(TAlign::alTop);
  SpeedPanel->SetHeight(37);
  SpeedPanel->SetBevelOuter(TBevelCut::bvNone);
  SpeedPanel->SetShowHint(true);

  // Left to right: file and print commands, the insert modes, datasets, exit.
  struct TTool {
    // A reference, so the loop below stores each created button in its TMainForm field.
    TSpeedButton*& Field;
    const char* Name;
    const char* Hint;
    int Tag;
    int Group;
    bool Enabled;
    TToolImage Image;
    // Bound to this form as the button's click handler; PrintBtn opens the print dialog and
    // PrinttoBtn prints all pages, as their hints say.
    void (TMainForm::*Click)(TObject*);
    int Gap;  // space before the button
  } tools[] = {
      {OpenBtn, "OpenBtn", "\xC3\x96" "ffnen|", 0, 0, true, TToolImage::Open, &TMainForm::FileOpenItemClick, 4},
      {SaveBtn, "SaveBtn", "Speichern|", 0, 0, false, TToolImage::Save, &TMainForm::FileSaveItemClick, 0},
      {PrintBtn, "PrintBtn", "Print to...", 0, 0, false, TToolImage::PrintTo, &TMainForm::PrinttoItemClick, 8},
      {PrinttoBtn, "PrinttoBtn", "Print", 0, 0, false, TToolImage::Print, &TMainForm::PrintItemClick, 0},
      {ArrowBtn, "ArrowBtn", "Select", 1, 1, false, TToolImage::Select, &TMainForm::ArrowBtnClick, 8},
      {BandBtn, "BandBtn", "Insert Band", 1, 1, false, TToolImage::Band, &TMainForm::BandBtnClick, 0},
      {FieldBtn, "FieldBtn", "Insert Field", 2, 1, false, TToolImage::Field, &TMainForm::FieldBtnClick, 0},
      {TextBtn, "TextBtn", "Insert Text", 3, 1, false, TToolImage::Text, &TMainForm::TextBtnClick, 0},
      {RefreshBtn, "RefreshBtn", "Refresh", 0, 0, false, TToolImage::Refresh, &TMainForm::RefreshBtnClick, 8},
      {DSBtn, "DSBtn", "Edit Datasets", 0, 0, false, TToolImage::Datasets, &TMainForm::DSBtnClick, 0},
      {ExitBtn, "ExitBtn", "Beenden|", 0, 0, true, TToolImage::Exit, &TMainForm::FileExitItemClick, 8},
  };
  int left = 0;
  for (TTool& t : tools) {
    // The gap is added before each button and 30 after it: OpenBtn lands at 4, SaveBtn at 34,
    // PrintBtn at 72.
    left += t.Gap;
    t.Field = TSpeedButton::Create(this);
    t.Field->SetName(t.Name);
    t.Field->SetParent(SpeedPanel);
    t.Field->SetBounds(left, 4, 30, 30);
    t.Field->SetHint(t.Hint);
    t.Field->SetTag(t.Tag);
    // Select, Band, Field and Text share group index 1; the band and text handlers read that
    // group's Down state to choose the cursor.
    t.Field->SetGroupIndex(t.Group);
    t.Field->SetFlat(true);
    // Only Open and Exit start enabled; UpdateMenuItems enables the rest while a report is open.
    t.Field->SetEnabled(t.Enabled);
    LoadToolGlyph(t.Field->Glyph(), t.Image);
    t.Field->OnClick = TNotifyEvent(this, t.Click);
    left += 30;
  }

  StatusBar = TStatusBar::Create(this);
  StatusBar->SetName("StatusBar");
  StatusBar->SetParent(this);
  StatusBar->SetAlign(TAlign::alBottom);
  StatusBar->SetSimplePanel(true);
  StatusBar->SetParentFont(false);
  StatusBar->Font()->SetName("MS Sans Serif");
  StatusBar->Font()->SetHeight(-15);
}

void TMainForm::CreateMenu() {
  MainMenu1 = TMainMenu::Create(this);
  MainMenu1->SetName("MainMenu1");
  struct TItem {
    // A reference, as in the tool table, so add stores each item in its field.
    TMenuItem*& Field;
    TMenuItem* Parent;  // nullptr: the menu bar
    const char* Name;
    const char* Caption;
    const char* Hint;
    int Tag;
    void (TMainForm::*Click)(TObject*);
    TShortCut ShortCut;
  };
  auto add = [this](const TItem& i) {
    i.Field = TMenuItem::Create(this);
    i.Field->SetName(i.Name);
    i.Field->SetCaption(i.Caption);
    i.Field->SetHint(i.Hint);
    i.Field->SetTag(i.Tag);
    i.Field->SetShortCut(i.ShortCut);
    // Headers and separators carry no handler.
    if (i.Click) i.Field->OnClick = TNotifyEvent(this, i.Click);
    (i.Parent ? i.Parent : MainMenu1->Items())->Add(i.Field);
  };
  // Each header is added before its item list is built, because the items' Parent entries read the
  // header's field when the list is constructed.
  add({File1, nullptr, "File1", "&File", "Dateibefehle", 0, nullptr, scNone});
  for (const TItem& i : std::initializer_list<TItem>{
           {FileNewItem, File1, "FileNewItem", "&New", "New Report", 0, &TMainForm::FileNewItemClick, scCtrl | 'N'},
           {FileOpenItem, File1, "FileOpenItem", "&Open", "Open Report", 0, &TMainForm::FileOpenItemClick, scCtrl | 'O'},
           {FileCloseItem, File1, "FileCloseItem", "&Close", "Close Report", 0, &TMainForm::FileCloseItemClick, scNone},
           {FileSaveItem, File1, "FileSaveItem", "&Save", "Save Report", 0, &TMainForm::FileSaveItemClick, scCtrl | 'S'},
           {FileSaveAsItem, File1, "FileSaveAsItem", "Save &as", "Save Report as...", 0,
            &TMainForm::FileSaveAsItemClick, scNone},
           {N1, File1, "N1", "-", "", 0, nullptr, scNone},
           {PrintItem, File1, "PrintItem", "&Print", "", 0, &TMainForm::PrintItemClick, scCtrl | 'P'},
           {PrinttoItem, File1, "PrinttoItem", "Print &to...", "", 0, &TMainForm::PrinttoItemClick, scNone},
           {N2, File1, "N2", "-", "", 0, nullptr, scNone},
           {FileExitItem, File1, "FileExitItem", "&Exit", "Terminate Application", 0, &TMainForm::FileExitItemClick,
            scCtrl | 'Q'}})
    add(i);
  add({View1, nullptr, "View1", "&View", "", 0, nullptr, scNone});
  for (const TItem& i : std::initializer_list<TItem>{
           {NextReportPageItem, View1, "NextReportPageItem", "&NextReportPage", "", 0, &TMainForm::NextReportPageClick,
            scNone},
           {PriviousReportPageItem, View1, "PriviousReportPageItem", "&PriviousReportPage", "", 0,
            &TMainForm::PriviousReportPageClick, scNone},
           {N3, View1, "N3", "-", "", 0, nullptr, scNone},
           {ZoomItem, View1, "ZoomItem", "&Zoom", "", 0, &TMainForm::ZoomClick, scNone}})
    add(i);
  add({Insert1, nullptr, "Insert1", "&Insert", "", 0, nullptr, scNone});
  for (const TItem& i : std::initializer_list<TItem>{
           {Datasets, Insert1, "Datasets", "&Datasets...", "", 0, &TMainForm::DatasetsClick, scNone},
           {N5, Insert1, "N5", "-", "", 0, nullptr, scNone},
           {BandItem, Insert1, "BandItem", "&Band", "", 1, &TMainForm::BandItemClick, scNone},
           {FieldItem, Insert1, "FieldItem", "&Field", "", 2, &TMainForm::FieldBtnClick, scNone},
           {TextItem, Insert1, "TextItem", "&Text", "", 0, &TMainForm::TextItemClick, scNone}})
    add(i);
  add({Window1, nullptr, "Window1", "&Window", "Befehle zum Anordnen von Fenstern", 0, nullptr, scNone});
  for (const TItem& i : std::initializer_list<TItem>{
           {WindowCascadeItem, Window1, "WindowCascadeItem", "&Cascade", "", 0, &TMainForm::WindowCascadeItemClick,
            scNone},
           {WindowTileItem, Window1, "WindowTileItem", "&Tile", "", 0, &TMainForm::WindowTileItemClick, scNone},
           {WindowArrangeItem, Window1, "WindowArrangeItem", "&Arrange Icons", "", 0,
            &TMainForm::WindowArrangeItemClick, scNone},
           {WindowMinimizeItem, Window1, "WindowMinimizeItem", "&Min All", "", 0, &TMainForm::WindowMinimizeItemClick,
            scNone}})
    add(i);
  add({Help1, nullptr, "Help1", "&Help", "Hilfethemen", 0, nullptr, scNone});
  add({HelpAboutItem, Help1, "HelpAboutItem", "Inf&o", "", 0, &TMainForm::HelpAboutItemClick, scNone});
  // Save and Save As stay disabled until UpdateMenuItems finds an open report.
  FileSaveItem->SetEnabled(false);
  FileSaveAsItem->SetEnabled(false);
  SetMenu(MainMenu1);
  SetWindowMenu(Window1);
}

void TMainForm::CreateDialogs() {
  OpenDialog = TOpenDialog::Create(this);
  OpenDialog->SetName("OpenDialog");
  OpenDialog->SetFilter(ReportFilter);
  SaveDialog = TSaveDialog::Create(this);
  SaveDialog->SetName("SaveDialog");
  SaveDialog->SetFilter(ReportFilter);
  SaveDialog->SetDefaultExt("kvr");
  ColorDialog = TColorDialog::Create(this);
  ColorDialog->SetName("ColorDialog");
  PrintDialog1 = TPrintDialog::Create(this);
  PrintDialog1->SetName("PrintDialog1");
  FontDialog = TFontDialog::Create(this);
  FontDialog->SetName("FontDialog");
  // Owned by the main form, yet freed explicitly in FormDestroy.
  QuerysForm = TFmQuerys::Create(this);
  ZoomForm = TFMZoom::Create(this);
  AboutBox = TAboutBox::Create(this);
}

// Start and end ---------------------------------------------------------------

void TMainForm::FormCreate(TObject*) {
  Application().OnHint = TNotifyEvent(this, &TMainForm::DisplayHint);
  Application().OnException = TExceptionEvent(this, &TMainForm::HandleAppException);
  Screen().OnActiveFormChange = TNotifyEvent(this, &TMainForm::UpdateMenuItems);
  RegisterReportClasses();
  SetChildWinHost(this);
  // The recent list is loaded before UpdateRecentMenu, which reads it.
  FRecentFiles = std::make_unique<TRecentFiles>(DefaultRecentFilesPath());
  UpdateRecentMenu();
  FRecovery = std::make_unique<TRecoveryStore>();
  FRecoveryTimer = std::make_unique<QTimer>();
  // Every 3000 ms UpdateRecoveryCopies hands the open reports to the recovery store.
  FRecoveryTimer->setInterval(3000);
  QObject::connect(FRecoveryTimer.get(), &QTimer::timeout, [this] { UpdateRecoveryCopies(); });
  FRecoveryTimer->start();
}

void TMainForm::FormDestroy(TObject*) {
  // The timer goes first, so no recovery update runs while windows are torn down.
  FRecoveryTimer.reset();
  Screen().OnActiveFormChange.Clear();
  // The tool windows go while the main window, their Qt parent, still stands.
  if (QuerysForm) std::exchange(QuerysForm, nullptr)->Free();
  // std::exchange nulls each field before the free, so UpdateMenuItems and the other null checks
  // never reach a freed window.
  if (ZoomForm) std::exchange(ZoomForm, nullptr)->Free();
  if (AboutBox) std::exchange(AboutBox, nullptr)->Free();
  Application().OnHint.Clear();
  Application().OnException.Clear();
  // The host is released only while it is still this form.
  if (&ChildWinHost() == this) SetChildWinHost(nullptr);
}

// The status bar shows the long part of the application's current hint.
void TMainForm::DisplayHint(TObject*) { StatusBar->SetSimpleText(GetLongHint(Application().Hint())); }

void TMainForm::HandleAppException(TObject*, const std::exception& error) {
  // Exceptions whose class is named EAccessViolation, compared without case, are dropped without a
  // message; all others go to the standard box.
  if (CompareText(ExceptionClassName(error), "EAccessViolation") == 0) return;
  Application().ShowException(error);
}

// The rule that enables commands ----------------------------------------------

TMDIChild* TMainForm::ActiveChild() const {
  auto* child = dynamic_cast<TMDIChild*>(ActiveMDIChild());
  // A hidden active child counts as none, so commands pass it by.
  return child && child->Visible() ? child : nullptr;
}

int TMainForm::OpenReportCount() const {
  int count = 0;
  for (int i = 0; i < MDIChildCount(); ++i) {
    TCustomForm* child = MDIChildren(i);
    // A window being destroyed still counts among the MDI children; leaving it out lets the
    // commands switch off while it goes.
    count += child->Visible() && !child->ComponentState().Contains(TComponentStateItem::csDestroying);
  }
  return count;
}

void TMainForm::UpdateMenuItems(TObject*) {
  // A window that closed takes its recovery copy along.
  if (FRecovery) FRecovery->Retain(OpenReports());
  const bool open = OpenReportCount() > 0;
  for (TMenuItem* item : {FileCloseItem, FileSaveItem, FileSaveAsItem, TextItem, PriviousReportPageItem,
                          NextReportPageItem, PrintItem, PrinttoItem, ZoomItem, BandItem, FieldItem, Datasets,
                          WindowCascadeItem, WindowTileItem, WindowArrangeItem, WindowMinimizeItem})
    item->SetEnabled(open);
  for (TSpeedButton* button :
       {SaveBtn, RefreshBtn, DSBtn, BandBtn, FieldBtn, TextBtn, ArrowBtn, PrintBtn, PrinttoBtn})
    button->SetEnabled(open);
  // The title names the report being worked on.
  TMDIChild* child = ActiveChild();
  // Both tool windows follow the active report, or empty themselves when there is none.
  if (QuerysForm) QuerysForm->Refresh(child);
  if (ZoomForm) ZoomForm->Refresh(child);
  // An active window "REPORT1" gives the main caption followed by " - REPORT1"; with none the
  // plain caption stays.
  SetCaption(child ? std::string(MainCaption) + " - " + child->Caption() : MainCaption);
}

// Files -------------------------------------------------------------------------

TMDIChild* TMainForm::CreateReportWindow(const std::string& caption) {
  // Owned by the application, not the main form, like windows read from files.
  auto* child = TMDIChild::Create(&Application());
  child->SetCaption(caption);
  child->Show();
  // A new window starts marked as saved in the recovery store, as an opened file does.
  if (FRecovery) FRecovery->SetSaved(child);
  return child;
}

void TMainForm::FileNewItemClick(TObject*) {
  // With two windows open the new one is named "REPORT3".
  CreateReportWindow("REPORT" + std::to_string(MDIChildCount() + 1));
}

void TMainForm::FileOpenItemClick(TObject*) {
  if (!OpenDialog->Execute()) return;
  OpenReport(OpenDialog->FileName());
}

TMDIChild* TMainForm::OpenReport(const std::string& fileName) {
  TMDIChild* child = ReadReportFile(fileName, &Application());
  // A read error raises out of ReadReportFile before the window, the recent list or the menus are
  // touched.
  child->AddMissingParts();
  child->Show();
  if (FRecovery) FRecovery->SetSaved(child);
  FRecentFiles->Add(fileName);
  UpdateRecentMenu();
  UpdateMenuItems();
  return child;
}

std::vector<TMDIChild*> TMainForm::OpenReports() const {
  std::vector<TMDIChild*> open;
  for (int i = 0; i < MDIChildCount(); ++i)
    if (auto* child = dynamic_cast<TMDIChild*>(MDIChildren(i));
        child && child->Visible() && !child->ComponentState().Contains(TComponentStateItem::csDestroying))
      open.push_back(child);
  return open;
}

void TMainForm::UpdateRecoveryCopies() {
  if (!FRecovery) return;
  try {
    FRecovery->Update(OpenReports());
  } catch (const Exception& e) {
    // A full cache folder must not stop the work: the status bar tells.
    StatusBar->SetSimpleText("No recovery copy: " + e.Message());
  }
}

int TMainForm::RestoreRecoveredReports() {
  int restored = 0;
  // Each recovered copy is offered once: No discards it, Yes reads it back.
  for (const TRecoveredReport& report : FRecovery->Recovered()) {
    // Named by its caption, or by its file name when the caption is empty.
    const std::string name = report.Caption.empty() ? report.FileName : report.Caption;
    const int answer = Application().MessageBox(
        "The report " + name + " was not saved when the designer last ended.\nRestore it?", MainCaption,
        TMsgButtons::mbYesNo);
    if (answer != mrYes) {
      TRecoveryStore::Discard(report);
      continue;
    }
    try {
      TMDIChild* child = ReadReportFile(report.CopyPath, &Application());
      child->AddMissingParts();
      // The window takes the report's own file name, so Save writes there rather than over the
      // copy, and it is marked unsaved.
      child->SetFileName(report.FileName);
      child->SetCaption(name);
      child->Show();
      FRecovery->SetUnsaved(child);
      // Discarded only once the window is up; a failed read keeps the copy.
      TRecoveryStore::Discard(report);
      ++restored;
    } catch (const Exception& e) {
      // The copy stays for another try; the error names it and its line.
      Application().ShowException(e);
    }
  }
  // Runs once after the loop, so the commands reflect every restored window.
  UpdateMenuItems();
  return restored;
}

void TMainForm::FileCloseItemClick(TObject*) {
  if (TMDIChild* child = ActiveChild()) child->Close();
}

void TMainForm::FileSaveItemClick(TObject*) {
  if (TMDIChild* child = ActiveChild()) SaveReport(child);
}

void TMainForm::FileSaveAsItemClick(TObject*) {
  if (TMDIChild* child = ActiveChild()) SaveReportAs(child);
}

bool TMainForm::SaveReport(TMDIChild* target) {
  // Only a window that came from a file or was saved has a file to go to; a
  // new report's caption never names one, whatever lies in the folder.
  if (target->FileName().empty()) return SaveReportAs(target);
  WriteReportFile(target, target->FileName());
  return true;
}

bool TMainForm::SaveReportAs(TMDIChild* target) {
  // Cleared each time, so the dialog never proposes another report's file name.
  SaveDialog->SetFileName("");
  if (!SaveDialog->Execute()) return false;
  // Cancel returns false without writing anything.
  WriteReportFile(target, SaveDialog->FileName());
  return true;
}

void TMainForm::WriteReportFile(TMDIChild* target, const std::string& fileName) {
  // Written first; a raising write leaves the recovery mark, the recent list and the menus as they
  // were.
  kv::WriteReportFile(target, fileName);
  if (FRecovery) FRecovery->SetSaved(target);
  FRecentFiles->Add(fileName);
  UpdateRecentMenu();
  UpdateMenuItems();
}

void TMainForm::UpdateRecentMenu() {
  // The entries sit between Print to and the separator before Exit.
  while (File1->IndexOf(N2) > File1->IndexOf(PrinttoItem) + 1) File1->Items(File1->IndexOf(PrinttoItem) + 1)->Free();
  // With no recent files not even the separator is added.
  if (FRecentFiles->Files().empty()) return;
  int index = File1->IndexOf(N2);
  FRecentLine = TMenuItem::Create(this);
  FRecentLine->SetCaption("-");
  // The separator takes N2's place and pushes it down; the entries follow, numbered from 1.
  File1->Insert(index++, FRecentLine);
  int number = 0;
  for (const std::string& file : FRecentFiles->Files()) {
    TMenuItem* item = TMenuItem::Create(this);
    item->SetCaption("&" + std::to_string(++number) + " " + MenuCaptionOf(file));
    item->SetHint(file);
    // The lambda holds its own copy of the file name, so each entry opens the file it shows.
    item->OnClick = [this, file](TObject*) { OpenReport(file); };
    File1->Insert(index++, item);
  }
}

void TMainForm::FileExitItemClick(TObject*) { Close(); }

// Printing ----------------------------------------------------------------------

void TMainForm::PrintPages(int fromPage, int toPage) {
  TMDIChild* child = ActiveChild();
  if (!child || !child->KVReport) return;
  TPrinter* printer = Printer();
  // An output file already set, or at least one installed printer, prints straight away.
  if (!printer->OutputFile().empty() || !QPrinterInfo::availablePrinters().isEmpty()) {
    child->KVReport->Print(fromPage, toPage);
    return;
  }
  // A laptop without printers: a PDF file is what can be printed.
  if (Application().MessageBox("No printer is installed. Save the pages as a PDF file instead?", MainCaption,
                               TMsgButtons::mbYesNo) != mrYes)
    return;
  TSaveDialog* pdf = TSaveDialog::Create(nullptr);
  // The guard frees the dialog on every way out, a cancelled dialog or a raising print included.
  TScopeExit freeDialog([pdf] { pdf->Free(); });
  pdf->SetFilter("PDF (*.pdf)|*.pdf");
  pdf->SetDefaultExt("pdf");
  pdf->SetOptions({TOpenOption::ofOverwritePrompt});
  if (!pdf->Execute()) return;
  printer->SetOutputFile(pdf->FileName());
  // The output file is reset after printing, also when Print raises, so later prints go to a
  // printer again.
  TScopeExit toPrinter([printer] { printer->SetOutputFile(""); });
  child->KVReport->Print(fromPage, toPage);
}

void TMainForm::PrintItemClick(TObject*) {
  // Prints pages 1 to the report's page count.
  if (TMDIChild* child = ActiveChild(); child && child->KVReport) PrintPages(1, child->KVReport->PageCount());
}

void TMainForm::PrinttoItemClick(TObject*) {
  TMDIChild* child = ActiveChild();
  if (!child || !child->KVReport) return;
  TKVReport* report = child->KVReport;
  // Printing to a file offers the PDF printer beside the system's.
  PrintDialog1->SetOptions(
      {TPrintDialogOption::poPageNums, TPrintDialogOption::poSelection, TPrintDialogOption::poPrintToFile});
  PrintDialog1->SetFromPage(1);
  PrintDialog1->SetMinPage(1);
  PrintDialog1->SetToPage(report->PageCount());
  PrintDialog1->SetMaxPage(report->PageCount());
  if (!PrintDialog1->Execute()) return;
  switch (PrintDialog1->PrintRange()) {
    // All pages means the dialog's min and max, set to 1 and the page count above.
    case TPrintRange::prAllPages: PrintPages(PrintDialog1->MinPage(), PrintDialog1->MaxPage()); break;
    // Selection prints only the page the report shows now.
    case TPrintRange::prSelection: PrintPages(report->GetPageIndex(), report->GetPageIndex()); break;
    case TPrintRange::prPageNums: PrintPages(PrintDialog1->FromPage(), PrintDialog1->ToPage()); break;
  }
}

// Insert modes --------------------------------------------------------------------

void TMainForm::ArrowBtnClick(TObject*) { Screen().SetCursor(crDefault); }

void TMainForm::BandBtnClick(TObject* sender) {
  auto* button = dynamic_cast<TSpeedButton*>(sender);
  // A pressed band button gives the drag cursor; a released one, or a sender that is no speed
  // button, restores the default.
  Screen().SetCursor(button && button->Down() ? crDrag : crDefault);
}

void TMainForm::BandItemClick(TObject*) {
  // The button is pressed first so BandBtnClick finds it down.
  BandBtn->SetDown(true);
  BandBtnClick(BandBtn);
}

void TMainForm::TextBtnClick(TObject* sender) {
  auto* button = dynamic_cast<TSpeedButton*>(sender);
  if (!button || !button->Down()) {
    Screen().SetCursor(crDefault);
    return;
  }
  Screen().SetCursor(crDrag);
  // Entering text mode drops the report's selection.
  if (TMDIChild* child = ActiveChild(); child && child->StretchHandles() && child->StretchHandles()->HasSelection())
    child->StretchHandles()->ClearSelection();
}

void TMainForm::TextItemClick(TObject*) {
  TextBtn->SetDown(true);
  TextBtnClick(TextBtn);
}

void TMainForm::FieldBtnClick(TObject*) {
  if (QuerysForm) QuerysForm->Show();
  // Showing the fields palette ends any insert mode, since fields are placed by dragging from it.
  ReturnToSelectMode();
}

void TMainForm::ReturnToSelectMode() {
  ArrowBtnClick(ArrowBtn);
  // Called after the default cursor is set, leaving the Select button down.
  ArrowBtn->SetDown(true);
}

bool TMainForm::BandToolDown() const { return BandBtn->Down(); }

bool TMainForm::TextToolDown() const { return TextBtn->Down(); }

// View and window commands ---------------------------------------------------------

void TMainForm::NextReportPageClick(TObject*) {
  if (TMDIChild* child = ActiveChild()) child->NextPage1Click(child);
}

void TMainForm::PriviousReportPageClick(TObject*) {
  if (TMDIChild* child = ActiveChild()) child->PriviousPage1Click(child);
}

void TMainForm::ZoomClick(TObject*) {
  if (ZoomForm) ZoomForm->Show();
}

void TMainForm::DatasetsClick(TObject*) {
  TMDIChild* child = ActiveChild();
  if (!child) return;
  OpenDatasetEditor(child);
  // Refreshed after the modal editor closes, so new and deleted queries appear in the palette.
  QuerysForm->Refresh(child);
}

void TMainForm::DSBtnClick(TObject* sender) { DatasetsClick(sender); }

void TMainForm::RefreshBtnClick(TObject*) {
  TMDIChild* child = ActiveChild();
  if (!child) return;
  if (child->StretchHandles() && child->StretchHandles()->HasSelection()) child->StretchHandles()->ClearSelection();
  // Only the active page is repainted.
  if (TCustomReportPage* page = child->KVReport ? child->KVReport->GetActiveReportPage() : nullptr)
    page->Invalidate();
}

void TMainForm::WindowCascadeItemClick(TObject*) { Cascade(); }

void TMainForm::WindowTileItemClick(TObject*) { Tile(); }

void TMainForm::WindowArrangeItemClick(TObject*) { ArrangeIcons(); }

void TMainForm::WindowMinimizeItemClick(TObject*) {
  for (int i = MDIChildCount() - 1; i >= 0; --i) MDIChildren(i)->SetWindowState(TWindowState::wsMinimized);
}

void TMainForm::HelpAboutItemClick(TObject*) { AboutBox->ShowModal(); }

// What a report window asks of the designer -------------------------------------

void TMainForm::SetStatusText(const std::string& text) { StatusBar->SetSimpleText(text); }

bool TMainForm::ChooseFont(TFont* font) {
  // The dialog starts from the given font; on Cancel the font stays as it was.
  FontDialog->Font()->Assign(font);
  if (!FontDialog->Execute()) return false;
  font->Assign(FontDialog->Font());
  return true;
}

bool TMainForm::ChooseColor(TColor& color) {
  // Same pattern as ChooseFont: on Cancel the colour stays as it was.
  ColorDialog->SetColor(color);
  if (!ColorDialog->Execute()) return false;
  color = ColorDialog->Color();
  return true;
}

void TMainForm::EditText(TStaticText* text) { EditStaticText(text); }

void TMainForm::EditBandOptions(TKVBand* band) { ShowBandOptions(band); }

bool TMainForm::DraggedField(TObject* source, std::string& fieldName, TDataSet*& dataset) {
  // Only a list box with a selected item counts. The item's object gives the dataset, for the
  // fields palette the query stored with each field name; true is returned even when that object
  // is no dataset and dataset becomes nullptr.
  auto* list = dynamic_cast<TCustomListBox*>(source);
  if (!list || list->ItemIndex() < 0) return false;
  fieldName = list->Items()->Get(list->ItemIndex());
  dataset = dynamic_cast<TDataSet*>(list->Items()->Objects(list->ItemIndex()));
  return true;
}

}  // namespace kv
