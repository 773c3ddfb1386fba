// The report window on screen, driven with the mouse: inserting bands and
// texts, dropping fields, selecting, the page menu and the page navigator.
#include <QAction>
#include <QMenu>

#include "controls/stretchhandles.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "tests/designer/main/designer_test.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/controls/statusbar.h"
#include "toolkit/controls/tabcontrol.h"
#include "toolkit/core/strings.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/db/query.h"
#include "toolkit/qt/qtmenus.h"

using namespace kv;
using namespace kv::testing;

namespace {

class ChildWindow : public Designer {
protected:
  void SetUp() override {
    Designer::SetUp();
    Child = NewReport();
    ASSERT_NE(Child, nullptr);
    Page = Child->KVReport->GetActiveReportPage();
  }
  // A left press and release on a control, at a point of its client area
  // (which must show in the window: the page is taller than the window).
  static void Click(TWinControl* control, TPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* widget = WidgetOf(control);
    ASSERT_NE(widget, nullptr) << control->Name();
    QTest::mouseClick(widget, button, {}, QPoint(at.X, at.Y));
    Settle();
  }
  // A band inserted with the band tool at a point of the page.
  TKVBand* InsertBand(TPoint at) {
    Choose(Main->BandItem);
    EXPECT_EQ(Screen().Cursor(), crDrag);
    const int before = Page->GetBandCount();
    Host.ScriptAnswer(mrCancel);  // the band options
    Click(Page, at);
    EXPECT_EQ(Page->GetBandCount(), before + 1);
    return Page->GetBandCount() > before ? Page->GetBand(Page->GetBandCount() - 1) : nullptr;
  }
  void ShowBanded() {
    Child->TabControl->SetTabIndex(1);
    Child->TabControlChange(Child->TabControl);
    Settle();
  }

  TMDIChild* Child = nullptr;
  TCustomReportPage* Page = nullptr;
};

}  // namespace

TEST_F(ChildWindow, TheBandToolInsertsNamedBandsOnThePageOnly) {
  ShowBanded();
  TKVBand* first = InsertBand({100, 150});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "Default1");
  EXPECT_EQ(first->Parent(), Page);
  EXPECT_EQ(first->BoundsRect().TopLeft(), (TPoint{100, 150}));
  EXPECT_EQ(first->Tag(), TMDIChild::DesignTag);
  EXPECT_EQ(first->PopupMenu(), Child->PMCtrlChange);
  // Back in select mode.
  EXPECT_TRUE(Main->ArrowBtn->Down());
  EXPECT_FALSE(Main->BandBtn->Down());
  EXPECT_EQ(Screen().Cursor(), crDefault);
  TKVBand* second = InsertBand({100, 300});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Name(), "Default2");
  // A press on a band with the band tool inserts nothing.
  Choose(Main->BandItem);
  Click(Page, {100 + 20, 150 + 10});
  EXPECT_EQ(Page->GetBandCount(), 2);
  EXPECT_EQ(first->ControlCount(), 0);
}

TEST_F(ChildWindow, TheTextToolPutsATextIntoThePressedBandAtThePressedPoint) {
  ShowBanded();
  TKVBand* band = InsertBand({60, 100});
  ASSERT_NE(band, nullptr);
  Host.ScriptAnswer(mrOk);  // the text editor
  Choose(Main->TextItem);
  Click(Page, {60 + 30, 100 + 12});
  ASSERT_EQ(band->ControlCount(), 1);
  auto* text = dynamic_cast<TStaticText*>(band->Controls(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Name(), "TStaticText1");
  EXPECT_EQ(text->BoundsRect().TopLeft(), (TPoint{30, 12}));
  EXPECT_EQ(text->Tag(), TMDIChild::DesignTag);
  EXPECT_TRUE(Main->ArrowBtn->Down());
  // On the page beside the band: onto the page, at the point of the page.
  Host.ScriptAnswer(mrOk);
  Choose(Main->TextItem);
  Click(Page, {400, 300});
  auto* second = dynamic_cast<TStaticText*>(Child->FindComponent("TStaticText2"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Parent(), Page);
  EXPECT_EQ(second->BoundsRect().TopLeft(), (TPoint{400, 300}));
}

TEST_F(ChildWindow, ClickingTheSecondOfASelectionKeepsItAndTheFirstSelectsItAlone) {
  ShowBanded();
  TKVBand* band = InsertBand({40, 100});
  ASSERT_NE(band, nullptr);
  band->SetBounds(band->Left(), band->Top(), 500, 80);
  TStaticText* texts[2];
  for (int i = 0; i < 2; ++i) {
    texts[i] = TStaticText::Create(Child);
    Child->SetUniqueName(texts[i], "Label");
    texts[i]->SetParent(band);
    texts[i]->SetBounds(20 + 200 * i, 20, 120, 24);
    texts[i]->SetTag(TMDIChild::DesignTag);
  }
  Settle();
  TStretchHandles* handles = Child->StretchHandles();
  handles->Select(texts[0]);
  handles->Select(texts[1]);
  ASSERT_EQ(handles->SelectedCount(), 2);
  // The hook sees the press on the second member: the selection stays.
  TMessage press{WM_LBUTTONDOWN, 0, PointToLParam({5, 5})};
  Child->KVWinProcs1AfterMsg(texts[1], press);
  EXPECT_EQ(handles->SelectedCount(), 2);
  Child->KVWinProcs1AfterMsg(texts[0], press);
  ASSERT_EQ(handles->SelectedCount(), 1);
  EXPECT_EQ(handles->Selected(0), texts[0]);
  EXPECT_EQ(Main->StatusBar->SimpleText(), "Attaching TStaticText Name = Label1");
  // A real click on the other text, where the page shows it, selects it.
  handles->ClearSelection();
  Click(Page, {40 + 220 + 5, 100 + 20 + 5});
  ASSERT_EQ(handles->SelectedCount(), 1);
  EXPECT_EQ(handles->Selected(0), texts[1]);
  // A click on the page, which is not placed by the designer, clears it.
  Click(Page, {600, 400});
  EXPECT_FALSE(handles->HasSelection());
}

TEST_F(ChildWindow, AFieldDroppedOnABandGivesItsLabelAndAnEditBesideIt) {
  ShowBanded();
  TKVBand* band = InsertBand({40, 100});
  ASSERT_NE(band, nullptr);
  auto* query = TQuery::Create(Child);
  query->SetName("Customers");
  query->SetDatabaseName("Demo");
  query->SQL()->SetText("SELECT company FROM customers");
  auto* source = TDataSource::Create(Child);
  source->SetName("DCustomers");
  source->SetDataSet(query);
  // The palette's fields list: the field's name, and its query as the item's object.
  TListBox* fields = TListBox::Create(Child);
  fields->Items()->AddObject("company", query);
  fields->SetItemIndex(0);

  Guarded([&] { Child->KVReportDragDrop(band, fields, 25, 8); });
  ASSERT_EQ(band->ControlCount(), 2);
  auto* label = dynamic_cast<TStaticText*>(band->Controls(0));
  auto* edit = dynamic_cast<TDBEdit*>(band->Controls(1));
  ASSERT_TRUE(label && edit);
  EXPECT_EQ(label->Caption(), "company");
  EXPECT_EQ(label->BoundsRect().TopLeft(), (TPoint{25, 8}));
  EXPECT_EQ(edit->Left(), label->BoundsRect().Right + 10);
  EXPECT_EQ(edit->Top(), 8);
  EXPECT_EQ(edit->DataSource(), source);
  EXPECT_EQ(edit->DataField(), "company");
  EXPECT_TRUE(query->Active());

  // A query the window has no data source for.
  TListBox* orphanFields = TListBox::Create(Child);
  orphanFields->Items()->AddObject("company", TQuery::Create(Child));
  orphanFields->SetItemIndex(0);
  Host.ScriptAnswer(mrOk);
  Guarded([&] { Child->KVReportDragDrop(band, orphanFields, 25, 40); });
  EXPECT_EQ(band->ControlCount(), 2);
  ASSERT_EQ(Host.ShownMessages.size(), 1u);
  EXPECT_EQ(Host.ShownMessages[0], "Can not find Datasource !");
  // Anything but a list box is no field.
  Guarded([&] { Child->KVReportDragDrop(band, band, 25, 40); });
  EXPECT_EQ(band->ControlCount(), 2);
}

TEST_F(ChildWindow, ThePageMenuEnablesByTheReportPageShown) {
  ShowBanded();
  Choose(Child->NewPage1);
  Choose(Child->NewPage1);
  ASSERT_EQ(Child->KVReport->ReportPageCount(), 3);
  struct {
    int Index;
    bool Next, Previous, Delete;
  } const cases[] = {{0, true, false, false}, {1, true, true, true}, {2, false, true, true}};
  for (const auto& c : cases) {
    Child->KVReport->SetReportPageIndex(c.Index);
    Settle();
    // The user's right click on the report opens the menu.
    Click(Child->KVReport, {5, 5}, Qt::RightButton);
    QMenu* menu = OpenPopupMenu();
    ASSERT_NE(menu, nullptr) << c.Index;
    auto enabled = [menu](const char* caption) {
      for (QAction* action : menu->actions())
        if (action->text() == caption) return action->isEnabled();
      ADD_FAILURE() << caption;
      return false;
    };
    EXPECT_EQ(enabled("Next ReportPage"), c.Next) << c.Index;
    EXPECT_EQ(enabled("Privious ReportPage"), c.Previous) << c.Index;
    EXPECT_EQ(enabled("&Delete ReportPage"), c.Delete) << c.Index;
    EXPECT_TRUE(enabled("&New ReportPage")) << c.Index;
    menu->close();
    Settle();
  }
  // The View menu's page commands go through the same handlers.
  Choose(Main->PriviousReportPageItem);
  EXPECT_EQ(Child->KVReport->ReportPageIndex(), 1);
  EXPECT_EQ(Main->StatusBar->SimpleText(), "Current ReportPage : 2");
}

TEST_F(ChildWindow, ThePageTextFollowsTheNavigatorAndARebuild) {
  TMDIChild* report = OpenSample("invoices.kvr");
  ASSERT_NE(report, nullptr);
  const int count = report->KVReport->PageCount();
  const std::string of = " of " + std::to_string(count);
  EXPECT_EQ(report->PageCount->Text(), "Page : 1" + of);
  struct {
    TSpeedButton* Button;
    std::string Text;
  } const steps[] = {{report->SpeedButton3, "Page : 2" + of},
                     {report->SpeedButton3, "Page : 3" + of},
                     {report->SpeedButton4, "Page : " + std::to_string(count) + of},
                     {report->SpeedButton2, "Page : " + std::to_string(count - 1) + of},
                     {report->SpeedButton1, "Page : 1" + of}};
  for (const auto& s : steps) {
    QTest::mouseClick(WidgetOf(report->NavPanel), Qt::LeftButton, {},
                      QPoint(s.Button->Left() + 5, s.Button->Top() + 5));
    Settle();
    EXPECT_EQ(report->PageCount->Text(), s.Text) << s.Button->Name();
  }
  // A rebuild (the view switched to banded and back) starts at page 1 again.
  QTest::mouseClick(WidgetOf(report->NavPanel), Qt::LeftButton, {},
                    QPoint(report->SpeedButton3->Left() + 5, report->SpeedButton3->Top() + 5));
  Settle();
  ASSERT_EQ(report->PageCount->Text(), "Page : 2" + of);
  for (int tab : {1, 0}) {
    report->TabControl->SetTabIndex(tab);
    report->TabControlChange(report->TabControl);
  }
  EXPECT_EQ(report->PageCount->Text(), "Page : 1" + of);
}

TEST_F(ChildWindow, ArrowKeysMoveTheSelectionAndDeleteRemovesIt) {
  ShowBanded();
  TKVBand* band = InsertBand({40, 100});
  ASSERT_NE(band, nullptr);
  band->SetBounds(band->Left(), band->Top(), 400, 60);
  auto* text = TStaticText::Create(Child);
  Child->SetUniqueName(text, "Label");
  text->SetParent(band);
  text->SetBounds(20, 20, 120, 24);
  text->SetTag(TMDIChild::DesignTag);
  Settle();
  Click(Page, {40 + 20 + 5, 100 + 20 + 5});
  TStretchHandles* handles = Child->StretchHandles();
  ASSERT_EQ(handles->SelectedCount(), 1);
  QWidget* keys = WidgetOf(handles);
  ASSERT_NE(keys, nullptr);
  QTest::keyClick(keys, Qt::Key_Right);
  QTest::keyClick(keys, Qt::Key_Down);
  Settle();
  EXPECT_EQ(text->BoundsRect().TopLeft(), (TPoint{21, 21}));
  QTest::keyClick(keys, Qt::Key_Delete);
  Settle();
  EXPECT_EQ(Child->FindComponent("Label1"), nullptr);
  EXPECT_EQ(band->ControlCount(), 0);
  EXPECT_FALSE(handles->HasSelection());
}
