// The designer's dialogs on screen: the dataset editor and its table chooser
// make a query of the Demo database that the palette then lists with its
// fields; the band options and the zoom window act on the report.
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "designer/dialogs/bandopt.h"
#include "designer/dialogs/dbform.h"
#include "designer/dialogs/dbselect.h"
#include "designer/dialogs/querys.h"
#include "designer/dialogs/sqlpreview.h"
#include "designer/dialogs/zoom.h"
#include "designer_test.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/radiogroup.h"
#include "toolkit/controls/spinedit.h"
#include "toolkit/controls/treeview.h"
#include "toolkit/core/strings.h"
#include "toolkit/db/query.h"

namespace kv::testing {
namespace {

// Adds helpers that answer modal forms. Each answer is scheduled before the call that shows the
// form, because that call stays in the form's modal loop until the form has a modal result.
class Dialogs : public Designer {
protected:
  // Runs act on the next modal form of class T once it is on screen.
  template <typename T>
  void WhenShown(std::function<void(T*)> act) {
    // A zero-delay timer fires on the next pass of the event loop, which is the modal loop of the
    // form shown next. The lambda holds its own copy of act, so it outlives this call.
    QTimer::singleShot(0, [this, act] {
      // Takes the first visible form of class T on the screen's list and passes over hidden ones
      // of the same class.
      for (int i = 0; i < Screen().FormCount(); ++i)
        if (auto* form = dynamic_cast<T*>(Screen().Forms(i)); form && form->Visible()) {
          QWidget* window = WindowOf(form);
          EXPECT_TRUE(window && window->isVisible() && window->isModal());
          // Guarded runs the step the way a handler runs, so that an exception thrown inside it
          // does not escape the timer.
          Guarded([&] { act(form); });
          // A step that failed must not leave the test waiting on the form.
          if (form->ModalResult() == mrNone) form->SetModalResult(mrCancel);
          return;
        }
      ADD_FAILURE() << "the modal form is not on screen";
    });
  }
  // A text missing from the list fails the assertion, which returns from this helper before
  // SelectItem, so index -1 is never selected.
  static void ClickItem(TListBox* list, const std::string& text) {
    const int index = list->Items()->IndexOf(text);
    ASSERT_GE(index, 0) << text;
    list->SelectItem(index);
  }
  // Press and release go through the button's Qt widget at (6, 6) near its corner, as a user's
  // click does, so the button's own click handling runs.
  static void ClickButton(TButton* button) { QTest::mouseClick(WidgetOf(button), Qt::LeftButton, {}, QPoint(6, 6)); }
};

TEST_F(Dialogs, TheDatasetEditorMakesADemoQueryThatThePaletteLists) {
  TMDIChild* child = NewReport();
  ASSERT_TRUE(child);
  // The handlers nest: Datasets shows the editor, and inside the editor's handler the chooser's
  // handler is queued before New1 opens the chooser in its own modal loop.
  WhenShown<TDBForm>([this](TDBForm* editor) {
    editor->DBTV->SetSelected(editor->DBTV->Items()->Item(0));
    WhenShown<TDbSelect>([](TDbSelect* chooser) {
      EXPECT_FALSE(chooser->OKBtn->Enabled());
      ClickItem(chooser->DBList, "Demo");
      ClickItem(chooser->DBTablesList, "customers");
      EXPECT_EQ(chooser->EAlias->Text(), "customers");
      ClickButton(chooser->OKBtn);
    });
    // Returns once the chooser's OK has closed it, and the new query then appears as the first
    // child of the editor's first tree node.
    editor->New1->Click();
    TTreeNode* node = editor->DBTV->Items()->Item(0)->Item(0);
    ASSERT_EQ(node->Text(), "customers");
    editor->DBTV->SetSelected(node);
    // More than one row in the preview shows the query ran against the Demo database.
    EXPECT_GT(editor->Preview->Table().Rows.size(), 1u);
    // KV_SCREENSHOTS names a folder for the README's picture of the editor.
    if (const char* folder = std::getenv("KV_SCREENSHOTS")) {
      Settle();
      WindowOf(editor)->grab().save(QString(folder) + "/dataset-editor.png");
    }
    // Closing the editor ends its modal loop, so Choose(Main->Datasets) below returns.
    editor->Close();
  });
  Choose(Main->Datasets);
  // The query is a component of the report window, named after the alias typed in the chooser.
  auto* query = dynamic_cast<TQuery*>(child->FindComponent("customers"));
  ASSERT_TRUE(query);
  EXPECT_EQ(query->SQL()->Text(), "Select * from customers\n");
  EXPECT_EQ(query->DatabaseName(), "Demo");

  Choose(Main->FieldItem);
  TFmQuerys* palette = Main->QuerysForm;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowOf(palette)));
  EXPECT_EQ(palette->DBQueryList->Items()->CommaText(), "customers");
  ClickItem(palette->DBQueryList, "customers");
  Settle();
  EXPECT_GE(palette->DBFieldList->Items()->IndexOf("Company"), 0);
  // Each field's object points back to the query it came from.
  EXPECT_EQ(palette->DBFieldList->Items()->Objects(0), query);
  // Closing the report empties the palette.
  child->Free();
  Settle();
  EXPECT_EQ(palette->DBQueryList->Items()->Count(), 0);
}

TEST_F(Dialogs, BandOptionsOnScreenMakeADetailBandOfTheQuery) {
  TMDIChild* child = NewReport();
  TQuery* query = CreateQuery(child, "Demo", "customers", "customers");
  auto* band = TKVBand::Create(child);
  band->SetName("Band1");
  band->SetParent(child->KVReport->GetActiveReportPage());
  band->SetBounds(20, 20, 400, 40);
  WhenShown<TFmBandOpt>([](TFmBandOpt* dialog) {
    // Item 1 of the band type group is the detail type, as the check on BandType below expects.
    dialog->rgBandType->SetItemIndex(1);
    dialog->CbDataset->SetItemIndex(dialog->CbDataset->Items()->IndexOf("customers"));
    ClickButton(dialog->Button1);
  });
  // Shows the dialog modally, and the queued handler answers it with Button1.
  Guarded([&] { Main->EditBandOptions(band); });
  EXPECT_EQ(band->BandType(), TBandType::btDetail);
  EXPECT_EQ(band->Dataset(), query);
}

TEST_F(Dialogs, TheZoomWindowAppliesTheZoomOnEnter) {
  TMDIChild* child = NewReport();
  Choose(Main->ZoomItem);
  TFMZoom* zoom = Main->ZoomForm;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowOf(zoom)));
  EXPECT_TRUE(zoom->SPZoom->Enabled());
  QWidget* spin = WidgetOf(zoom->SPZoom);
  spin->setFocus();
  // Ctrl+A selects the current value, so the typed 150 replaces it rather than being added to it.
  QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(spin, "150");
  QTest::keyClick(spin, Qt::Key_Return);
  Settle();
  EXPECT_EQ(child->KVReport->GetZoom(), 150);
}

}  // namespace
}  // namespace kv::testing
