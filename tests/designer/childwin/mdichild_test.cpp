// The report child window as a file: its default content writes and reads
// back unchanged, a file replaces what the window held, and bad files fail
// with the line of the fault.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "designer/childwin/childwinhost.h"
#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportclasses.h"
#include "designer/childwin/reportfile.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/tabcontrol.h"
#include "controls/kvwinprocs.h"
#include "toolkit/graphics/font.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/db/dbmemo.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/query.h"
#include "toolkit/stream/formparser.h"
#include "toolkit/stream/streamfile.h"
#include "toolkit/stream/textwriter.h"

namespace {

using namespace kv;

// Frees a window at the end of a test.
struct Owned {
  explicit Owned(TMDIChild* c) : Child(c) {}
  // Runs on every exit from the test's scope, including an ASSERT that returns early, so the
  // window is freed even when a check fails.
  ~Owned() { Child->Free(); }
  TMDIChild* operator->() const { return Child; }
  TMDIChild* Child;
};

// A designer stand-in: every drag carries field "Name" of Dataset.
class DragHost : public TChildWinHost {
public:
  // Handed out by every DraggedField call; it stays null until a test sets it, and a test may swap
  // it between drops.
  TDataSet* Dataset = nullptr;
  // Always reports a drag (returns true) naming field "Name"; the dragged object is ignored.
  bool DraggedField(TObject*, std::string& fieldName, TDataSet*& dataset) override {
    fieldName = "Name";
    dataset = Dataset;
    return true;
  }
};

// Installs the host for its own lifetime and clears it on destruction, so a host living on a
// test's stack is not left registered after the test.
struct HostScope {
  explicit HostScope(TChildWinHost* host) { SetChildWinHost(host); }
  ~HostScope() { SetChildWinHost(nullptr); }
};

// Keeps the last status text.
class StatusHost : public TChildWinHost {
public:
  std::string Status;
  void SetStatusText(const std::string& text) override { Status = text; }
};

// Counts the owner's components whose name equals name; it gives 0 when none match and 2 or more
// when a read doubled a component.
int CountNamed(TComponent* owner, const std::string& name) {
  int n = 0;
  for (TComponent* c : owner->ComponentList()) n += c->Name() == name;
  return n;
}

class ChildWin : public ::testing::Test {
protected:
  // The classes are registered before any window is read from text, since a class that is not
  // registered fails the read. The folder name carries the process id, so suites running in
  // different processes use different folders.
  void SetUp() override {
    RegisterReportClasses();
    FFolder = std::filesystem::temp_directory_path() / ("kvchildwin_" + std::to_string(getpid()));
    std::filesystem::create_directories(FFolder);
  }
  // Removes the folder and everything written into it, including the database files.
  void TearDown() override { std::filesystem::remove_all(FFolder); }

  // An SQLite file with a table T of count rows (Id 1..count).
  std::string MakeDatabase(int count) {
    // A new file each time: the session keeps connections open by file name.
    static int counter = 0;
    // The counter is static, so it keeps counting across tests in one process even though each
    // test's folder is removed. For example, the third call in a process writes data3.sqlite.
    const std::string file = (FFolder / ("data" + std::to_string(++counter) + ".sqlite")).string();
    std::ofstream(file).close();
    // Created without an owner, so it is freed by hand once the rows are in.
    TQuery* q = TQuery::Create(nullptr);
    q->SetDatabaseName(file);
    q->SQL()->SetText("CREATE TABLE T (Id INTEGER)");
    q->ExecSQL();
    // One INSERT per row: a count of 3 gives Ids 1, 2, 3, and a count of 0 leaves the table empty.
    for (int i = 1; i <= count; ++i) {
      q->SQL()->SetText("INSERT INTO T VALUES (" + std::to_string(i) + ")");
      q->ExecSQL();
    }
    q->Free();
    return file;
  }

  std::filesystem::path FFolder;
};

TEST_F(ChildWin, DefaultWindowHoldsTheReportAndTheBottomBarAsDescribed) {
  Owned w(TMDIChild::Create(nullptr));
  EXPECT_EQ(w->Caption(), "Ostraline Report");
  EXPECT_EQ(w->FormStyle(), TFormStyle::fsMDIChild);
  EXPECT_EQ(w->Position(), TPosition::poDefault);
  EXPECT_EQ(w->Font()->Name(), "Arial");
  EXPECT_EQ(w->Font()->Height(), -16);
  EXPECT_EQ(w->Width(), 838);
  EXPECT_EQ(w->Height(), 533);
  // The report comes first, in the components and in the tab order.
  EXPECT_EQ(w->Components(0), w->KVReport);
  EXPECT_EQ(w->KVReport->TabOrder(), 0);
  EXPECT_EQ(w->KVReport->Align(), TAlign::alClient);
  EXPECT_EQ(w->KVReport->Color(), clGray);
  EXPECT_EQ(w->KVReport->HorzScrollBar()->Range(), 4000);
  EXPECT_TRUE(w->KVReport->VertScrollBar()->Tracking());
  EXPECT_FALSE(w->KVReport->AutoScroll());
  EXPECT_EQ(w->KVReport->PopupMenu(), w->PopupMenu1);
  EXPECT_EQ(w->KVReport->GetZoom(), 100);
  EXPECT_TRUE(w->KVReport->SwitchOn());
  EXPECT_TRUE(w->KVReport->GetShowBounds());
  EXPECT_FALSE(w->KVReport->ShowMargins());
  // ASSERT rather than EXPECT, because the page is dereferenced by the checks that follow.
  TCustomReportPage* page = w->KVReport->GetActiveReportPage();
  ASSERT_NE(page, nullptr);
  // Sized to A4 at the screen's resolution.
  EXPECT_EQ(page->BoundsRect().TopLeft(), (TPoint{20, 20}));
  // Portrait: taller than wide, whatever the screen's resolution.
  EXPECT_GT(page->Height(), page->Width());
  EXPECT_EQ(page->Caption(), "ReportPage0");
  // The bottom bar.
  EXPECT_EQ(w->Panel1->Align(), TAlign::alBottom);
  EXPECT_EQ(w->Panel1->Height(), 28);
  EXPECT_EQ(w->TabControl->Parent(), w->Panel1);
  EXPECT_EQ(w->TabControl->Width(), 189);
  EXPECT_EQ(w->TabControl->Tabs()->Text(), "Live WYSIWYG\nBanded\n");
  EXPECT_EQ(w->TabControl->TabIndex(), 0);
  EXPECT_EQ(w->TabControl->TabPosition(), TTabPosition::tpBottom);
  EXPECT_EQ(w->NavPanel->Align(), TAlign::alRight);
  EXPECT_EQ(w->NavPanel->Width(), 257);
  const TSpeedButton* buttons[] = {w->SpeedButton1, w->SpeedButton2, w->SpeedButton3, w->SpeedButton4};
  // Each left pairs with the button at the same index; the streamed index names which button
  // failed.
  const int lefts[] = {6, 32, 202, 228};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(buttons[i]->Parent(), w->NavPanel);
    EXPECT_EQ(buttons[i]->Left(), lefts[i]) << i;
  }
  EXPECT_EQ(w->PageCount->Width(), 139);
  EXPECT_FALSE(w->PageCount->Enabled());
  EXPECT_EQ(w->PageCount->Font()->Height(), -17);
  EXPECT_TRUE(w->PageCount->Font()->Style().Contains(TFontStyle::fsBold));
  EXPECT_TRUE(w->PageCount->Font()->Style().Contains(TFontStyle::fsItalic));
  // The default stored text, spaced differently from what the refresh handler writes later ("Page
  // : 1 of 0").
  EXPECT_EQ(w->PageCount->Text(), "Page :1 of 1");
  // One class name, and like the tab list's Text it ends with a newline.
  EXPECT_EQ(w->KVWinProcs1->NoUseControl()->Text(), "TStretchHandles\n");
}

TEST_F(ChildWin, DefaultWindowWritesAndReadsBackTheSameText) {
  Owned first(TMDIChild::Create(nullptr));
  // The first window is only written and is never read into, so this text is the reference for the
  // checks that follow.
  const std::string text = ComponentToText(first.Child);
  // The window's own components and event bindings are in the file.
  for (const char* line : {"object KVReport: TKVReport", "OnPageChanged = KVReportPageChanged",
                           "OnReportPageRefresh = KVReportReportPageRefresh", "OnMouseDown = KVReportMouseDown",
                           "object TabControl: TTabControl", "OnChange = TabControlChange",
                           "object KVWinProcs1: TKVWinProcs", "OnAfterMsg = KVWinProcs1AfterMsg",
                           "object PMCtrlChange: TPopupMenu", "object DBMemoItem: TMenuItem",
                           "OnClick = DBMemoItemClick", "Caption = 'ReportPage0'", "OnCreate = FormCreate"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  // The second window already holds all the default components before anything is read into it.
  Owned second(TMDIChild::Create(nullptr));
  // Taken before the read so that any doubled component would show as a larger count afterwards.
  const int components = second->ComponentCount();
  ReadReportText(second.Child, text);
  // The text must match exactly, so any property lost or added by the read fails here.
  EXPECT_EQ(ComponentToText(second.Child), text);
  // Read into the window that already had them: nothing is doubled, and the
  // fields point at what the file made.
  EXPECT_EQ(second->ComponentCount(), components);
  EXPECT_EQ(CountNamed(second.Child, "KVReport"), 1);
  ASSERT_NE(second->KVReport, nullptr);
  EXPECT_EQ(second->KVReport, second->FindComponent("KVReport"));
  EXPECT_EQ(second->KVReport->ReportPageCount(), 1);
  ASSERT_NE(second->PageCount, nullptr);
  // Bindings resolved to the new window's methods.
  EXPECT_TRUE(second->KVReport->OnReportPageRefresh.Assigned());
  // Calling the bound handler directly makes it rewrite PageCount from the active page, which
  // shows the binding reaches the second window's own fields.
  second->KVReport->OnReportPageRefresh(second->KVReport->GetActiveReportPage());
  // A page without bands has no output pages.
  EXPECT_EQ(second->PageCount->Text(), "Page : 1 of 0");
}

TEST_F(ChildWin, FileNamingAnUnregisteredClassFailsWithItsLine) {
  Owned child(TMDIChild::Create(nullptr));
  const std::string text =
      "object MDIChild1: TMDIChild\r\n"
      "  Caption = 'x'\r\n"
      "  object Gadget1: TNoSuchGadget\r\n"
      "  end\r\n"
      "end\r\n";
  // FAIL is reached only if the read returns; an exception of another type leaves the test and
  // fails it.
  try {
    ReadReportText(child.Child, text);
    FAIL() << "read a class that is not registered";
  } catch (const ETextFormError& e) {
    EXPECT_EQ(e.Line(), 3);
    EXPECT_NE(e.Detail().find("TNoSuchGadget"), std::string::npos) << e.Detail();
  }
}

TEST_F(ChildWin, FileWithOnlyAReportAndAQueryReads) {
  // Three rows, which the band later repeats into three entries.
  const std::string database = MakeDatabase(3);
  std::string text;
  {
    // A window whose bar, menus and hooks are gone: only the report, a band and its query.
    Owned source(TMDIChild::Create(nullptr));
    // FindComponent's result is used without a check, so each of these names must exist in a
    // default window; freeing them removes them from the written text.
    for (const char* name : {"Panel1", "PopupMenu1", "PMCtrlChange", "KVWinProcs1"})
      source->FindComponent(name)->Free();
    // Owned by the window, so the query is written with it and freed with it.
    auto* query = TQuery::Create(source.Child);
    query->SetName("Query1");
    query->SetDatabaseName(database);
    query->SQL()->SetText("SELECT Id FROM T ORDER BY Id");
    auto* band = TKVBand::Create(source.Child);
    band->SetName("Detail1");
    band->SetBounds(40, 40, 300, 30);
    band->SetParent(source->KVReport->GetActiveReportPage());
    band->SetBandType(TBandType::btDetail);
    band->SetDataset(query);
    // Written while the window still lives; the scope then ends and frees it before the file is
    // read.
    text = ComponentToText(source.Child);
  }
  // Confirms the freed bar really left the text before the file is used.
  ASSERT_EQ(text.find("Panel1"), std::string::npos);

  const std::string file = (FFolder / "partial.kvr").string();
  WriteTextFile(file, text);
  // Reading the file makes a new window; its caption becomes the file's path.
  Owned child(ReadReportFile(file));
  EXPECT_EQ(child->Caption(), file);
  ASSERT_NE(child->KVReport, nullptr);
  // Fields of components that the file lacks are left null rather than made from the defaults.
  EXPECT_EQ(child->Panel1, nullptr);
  EXPECT_EQ(child->PageCount, nullptr);
  auto* query = dynamic_cast<TQuery*>(child->FindComponent("Query1"));
  ASSERT_NE(query, nullptr);
  TCustomReportPage* page = child->KVReport->GetActiveReportPage();
  ASSERT_EQ(page->GetBandCount(), 1);
  EXPECT_EQ(page->GetBand(0)->Dataset(), query);
  // The band repeats once per record.
  ASSERT_GE(page->GetPageCount(), 1);
  // Three entries, one for each row made by MakeDatabase(3).
  EXPECT_EQ(page->GetPageList(0).size(), 3u);
  // The handlers cope with the missing components and still say which page shows.
  StatusHost host;
  // Declared after host, so it is destroyed first and clears the registration before host goes.
  HostScope scope(&host);
  child->KVReport->OnPageChanged(child->KVReport);
  EXPECT_EQ(host.Status, "Current ReportPage : 1");
}

TEST_F(ChildWin, MissingFileFailsNamingIt) {
  const std::string file = (FFolder / "none.kvr").string();
  try {
    ReadReportFile(file);
    FAIL() << "read a missing file";
  } catch (const EFOpenError& e) {
    // The path must appear in the message, so a user can tell which file failed.
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
  }
}

TEST_F(ChildWin, PlacedControlsAreNamedByCountingUp) {
  Owned child(TMDIChild::Create(nullptr));
  TCustomReportPage* page = child->KVReport->GetActiveReportPage();
  struct Case {
    std::string Base;
    std::string Expected;
  };
  // "Default" gives Default1 and then Default2, counting past the name already taken. Blank bases,
  // a base padded with whitespace and one starting with a digit all fall back to KVBand, numbered
  // 1, 2, 3 across those three cases.
  const Case cases[] = {{"Default", "Default1"}, {"Default", "Default2"}, {" \tDetail\r\n", "KVBand1"},
                        {" ", "KVBand2"},          {"9lives", "KVBand3"}};
  for (const Case& c : cases) {
    // Each band is owned by the window and parented to the page before it is named.
    auto* band = TKVBand::Create(child.Child);
    band->SetParent(page);
    child->SetUniqueName(band, c.Base);
    EXPECT_EQ(band->Name(), c.Expected) << "base '" << c.Base << "'";
  }
}

TEST_F(ChildWin, PageMenuEnablesByReportPage) {
  Owned child(TMDIChild::Create(nullptr));
  // Adds a second page, so both the first and the last page can be tried.
  child->NewPage1Click(nullptr);
  ASSERT_EQ(child->KVReport->ReportPageCount(), 2);
  struct Case {
    int Index;
    bool Next, Previous, Delete;
  };
  // Page 0 may only go forward and cannot be deleted; page 1, the last, may only go back and can
  // be deleted.
  for (Case c : {Case{0, true, false, false}, Case{1, false, true, true}}) {
    child->KVReport->SetReportPageIndex(c.Index);
    // Every item's state is flipped first, so the checks pass only if PopupMenu1Popup sets each
    // state rather than leaving it as it was.
    for (TMenuItem* item : {child->NextPage1, child->PriviousPage1, child->NewPage1, child->DeletePage1})
      item->SetEnabled(!item->Enabled());
    child->PopupMenu1Popup(nullptr);
    EXPECT_EQ(child->NextPage1->Enabled(), c.Next) << c.Index;
    EXPECT_EQ(child->PriviousPage1->Enabled(), c.Previous) << c.Index;
    EXPECT_EQ(child->DeletePage1->Enabled(), c.Delete) << c.Index;
    // New page is offered on either page.
    EXPECT_TRUE(child->NewPage1->Enabled());
  }
  child->DeletePage1Click(nullptr);
  // The page count drops from 2 to 1.
  EXPECT_EQ(child->KVReport->ReportPageCount(), 1);
}

}  // namespace

namespace {


TEST_F(ChildWin, DroppedFieldMakesALabelAndAnEditOnTheBand) {
  Owned child(TMDIChild::Create(nullptr));
  auto* query = TQuery::Create(child.Child);
  query->SetDatabaseName(MakeDatabase(1));
  query->SQL()->SetText("SELECT Id AS Name FROM T");
  // The drop finds the edit's data source by its dataset; this source is the one the edit gets.
  auto* source = TDataSource::Create(child.Child);
  source->SetDataSet(query);
  auto* band = TKVBand::Create(child.Child);
  band->SetBounds(0, 100, 400, 60);
  band->SetParent(child->KVReport->GetActiveReportPage());
  DragHost host;
  HostScope scope(&host);
  // Set after the scope is in place, before the first drop asks the host for its dataset.
  host.Dataset = query;
  const int before = child->ComponentCount();
  // The drop point (30, 12) becomes the label's top-left within the band.
  child->KVReportDragDrop(band, nullptr, 30, 12);
  ASSERT_EQ(band->ControlCount(), 2);
  auto* text = dynamic_cast<TStaticText*>(band->Controls(0));
  auto* edit = dynamic_cast<TDBEdit*>(band->Controls(1));
  ASSERT_TRUE(text && edit);
  EXPECT_EQ(text->Caption(), "Name");
  EXPECT_EQ(text->BoundsRect().TopLeft(), (TPoint{30, 12}));
  // The edit starts 10 pixels past the label's right edge: for a label 40 wide it would start at
  // 30 + 40 + 10 = 80.
  EXPECT_EQ(edit->Left(), 30 + text->Width() + 10);
  EXPECT_EQ(edit->Top(), 12);
  EXPECT_EQ(edit->DataSource(), source);
  EXPECT_EQ(edit->DataField(), "Name");
  EXPECT_TRUE(edit->ReadOnly());
  EXPECT_EQ(edit->Tag(), TMDIChild::DesignTag);
  EXPECT_EQ(text->PopupMenu(), child->PMCtrlChange);
  EXPECT_EQ(child->ComponentCount(), before + 2);
  EXPECT_TRUE(query->Active());  // opened for the edit to show its field

  // A query without a data source in the window: nothing stays.
  host.Dataset = TQuery::Create(child.Child);
  child->KVReportDragDrop(band, nullptr, 30, 40);
  // The band still has two controls, and the count rises by only one, for the new query itself, so
  // nothing made by the drop stays.
  EXPECT_EQ(band->ControlCount(), 2);
  EXPECT_EQ(child->ComponentCount(), before + 3);
}

TEST_F(ChildWin, ConversionReplacesTheControlKeepingPlaceAndData) {
  Owned child(TMDIChild::Create(nullptr));
  auto* source = TDataSource::Create(child.Child);
  auto* band = TKVBand::Create(child.Child);
  band->SetBounds(0, 0, 400, 80);
  band->SetParent(child->KVReport->GetActiveReportPage());
  auto* edit = TDBEdit::Create(child.Child);
  edit->SetParent(band);
  edit->SetBounds(25, 7, 90, 20);
  edit->SetDataSource(source);
  edit->SetDataField("Name");
  // Acts as if the menu had opened over the edit.
  child->PMCtrlChange->SetPopupComponent(edit);
  // Only conversion to the other kind is offered: memo on, while both edit items are off for a
  // data edit.
  child->PMCtrlChangePopup(nullptr);
  EXPECT_TRUE(child->DBMemoItem->Enabled());
  EXPECT_FALSE(child->DBEditItem->Enabled());
  EXPECT_FALSE(child->EditItem->Enabled());
  child->DBMemoItemClick(child->DBMemoItem);
  ASSERT_EQ(band->ControlCount(), 1);
  auto* memo = dynamic_cast<TDBMemo*>(band->Controls(0));
  ASSERT_NE(memo, nullptr);
  // The new control is named from its class name counted up from 1, not from the old control's
  // name.
  EXPECT_EQ(memo->Name(), "TDBMemo1");
  // It takes the old control's place, its data source and its field.
  EXPECT_EQ(memo->BoundsRect().TopLeft(), (TPoint{25, 7}));
  EXPECT_EQ(memo->DataSource(), source);
  EXPECT_EQ(memo->DataField(), "Name");
  EXPECT_TRUE(memo->ReadOnly());
  EXPECT_EQ(memo->Tag(), TMDIChild::DesignTag);
  EXPECT_EQ(child->PMCtrlChange->PopupComponent(), nullptr);  // the old control is gone
}

}  // namespace

namespace {

TEST_F(ChildWin, AWindowWithBandsReadsBackToTheSameText) {
  std::string text;
  {
    Owned first(TMDIChild::Create(nullptr));
    auto* band = TKVBand::Create(first.Child);
    band->SetName("Band1");
    band->SetParent(first->KVReport->GetActiveReportPage());
    auto* label = TStaticText::Create(first.Child);
    label->SetName("Label1");
    label->SetParent(band);
    Owned second(TMDIChild::Create(nullptr));
    // The first window's text is read into a fresh default window.
    ReadReportText(second.Child, ComponentToText(first.Child));
    text = ComponentToText(second.Child);
  }
  // The controls of the window keep their fonts; the band's text has its own.
  EXPECT_EQ(text.find("Font.Height = -11"), text.rfind("Font.Height = -11")) << text;
  Owned third(TMDIChild::Create(nullptr));
  ReadReportText(third.Child, text);
  // A second round trip gives the same text again, so reading is stable.
  EXPECT_EQ(ComponentToText(third.Child), text);
}

}  // namespace
