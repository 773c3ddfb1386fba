// The standard controls on screen: their native widgets, what the user does
// in them, and the model's changes showing in them.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include "tests/toolkit/qt/qthost_test.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/checkbox.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/groupbox.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/radiogroup.h"
#include "toolkit/controls/spinedit.h"
#include "toolkit/controls/statusbar.h"
#include "toolkit/controls/treeview.h"
#include "toolkit/core/stringlist.h"

using namespace kv;
using namespace kv::testing;

namespace {

// Fixture for the standard controls. Add creates a control of type T owned by the form, so the
// form frees it, then sets its bounds and parents it to the given control or to the form. Native
// fetches the control's peer widget as the Qt class W.
class StandardPeers : public QtHostTest {
protected:
  template <typename T>
  T* Add(TRect bounds, TWinControl* parent = nullptr) {
    T* c = T::Create(Form);
    c->SetBoundsRect(bounds);
    c->SetParent(parent ? parent : Form);
    return c;
  }
  template <typename W>
  W* Native(TWinControl* control) {
    // qobject_cast yields null when the widget is not a W. The expectation then records a failure
    // naming the control's class, and the null is returned.
    auto* widget = qobject_cast<W*>(WidgetOf(control));
    EXPECT_NE(widget, nullptr) << control->ClassName();
    return widget;
  }
};

}  // namespace

// In the edit, OnKeyPress sets 'x' to 0 so it is never typed: four key presses give three changes
// and the text "abc". In the memo, a, b, Return and c make four changes and two lines. The spin
// starts at 99 with a maximum of 100: the first Up reaches 100 and the second changes nothing, yet
// both key downs reach OnKeyDown.
TEST_F(StandardPeers, TypingIntoEditsUpdatesTheModelAndRaisesEachEventOnce) {
  auto* edit = Add<TEdit>(Bounds(10, 10, 120, 24));
  auto* memo = Add<TMemo>(Bounds(10, 40, 120, 80));
  auto* spin = Add<TSpinEdit>(Bounds(10, 130, 80, 24));
  spin->SetMinValue(1);
  spin->SetMaxValue(100);
  spin->SetValue(99);
  ShowForm(Form);
  int editChanges = 0, editKeys = 0, memoChanges = 0, spinChanges = 0, spinKeys = 0;
  edit->OnChange = [&](TObject*) { ++editChanges; };
  edit->OnKeyPress = [&](TObject*, char& key) {
    ++editKeys;
    if (key == 'x') key = 0;  // a handler may swallow a character
  };
  memo->OnChange = [&](TObject*) { ++memoChanges; };
  spin->OnChange = [&](TObject*) { ++spinChanges; };
  spin->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++spinKeys; };

  auto* line = Native<QLineEdit>(edit);
  line->setFocus();
  QTest::keyClicks(line, "abxc");
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_EQ(line->text(), "abc");
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(editChanges, 3);
  EXPECT_EQ(editKeys, 4);

  auto* plain = Native<QPlainTextEdit>(memo);
  plain->setFocus();
  QTest::keyClicks(plain, "ab");
  QTest::keyClick(plain, Qt::Key_Return);
  QTest::keyClicks(plain, "c");
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), "c");
  EXPECT_EQ(memoChanges, 4);

  auto* box = Native<QSpinBox>(spin);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Up);
  QTest::keyClick(box, Qt::Key_Up);  // at the limit: no change
  EXPECT_EQ(spin->Value(), 100);
  EXPECT_EQ(spinChanges, 1);
  EXPECT_EQ(spinKeys, 2);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(spinKeys, 3);  // Enter reaches OnKeyDown, as the zoom window needs

  // The model's changes show in the widgets.
  edit->SetText("from code");
  memo->Lines()->Add("d");
  spin->SetValue(5);
  EXPECT_EQ(line->text(), "from code");
  EXPECT_EQ(plain->toPlainText(), "ab\nc\nd");
  EXPECT_EQ(box->value(), 5);
}

// The combo is sorted, so items added as "Orders", " ", "Customers" become " ", "Customers",
// "Orders", and each object follows its string: index 0 holds &objects[1]. The string lists serve
// only as distinct addresses. Key Down chooses index 0 and raises OnClick, then OnChange, both
// with the text " ". Clicking the list's selected row again raises OnClick once more without
// changing ItemIndex.
TEST_F(StandardPeers, ChoosingInListsSelectsInTheModelAndRaisesEachEventOnce) {
  auto* combo = Add<TComboBox>(Bounds(10, 10, 120, 24));
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->SetSorted(true);
  TStringList objects[3];
  combo->Items()->AddObject("Orders", &objects[0]);
  combo->Items()->AddObject(" ", &objects[1]);
  combo->Items()->AddObject("Customers", &objects[2]);
  auto* list = Add<TListBox>(Bounds(140, 10, 120, 100));
  for (const char* s : {"Name", "City", "Country"}) list->Items()->Add(s);
  auto* group = Add<TRadioGroup>(Bounds(10, 120, 200, 100));
  group->SetCaption("Bandtype");
  for (const char* s : {"Default", "Detail", "ReportHeader"}) group->Items()->Add(s);
  ShowForm(Form);
  std::vector<std::string> events;
  combo->OnClick = [&](TObject*) { events.push_back("combo click " + combo->Text()); };
  combo->OnChange = [&](TObject*) { events.push_back("combo change " + combo->Text()); };
  list->OnClick = [&](TObject*) { events.push_back("list click " + std::to_string(list->ItemIndex())); };
  group->OnClick = [&](TObject*) { events.push_back("group click " + std::to_string(group->ItemIndex())); };

  auto* comboWidget = Native<QComboBox>(combo);
  EXPECT_EQ(comboWidget->itemText(0), " ");  // sorted, as the model
  comboWidget->setFocus();
  QTest::keyClick(comboWidget, Qt::Key_Down);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Items()->Objects(combo->ItemIndex()), &objects[1]);

  auto* listWidget = Native<QListWidget>(list);
  QRect second = listWidget->visualItemRect(listWidget->item(1));
  QTest::mouseClick(listWidget->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(list->ItemIndex(), 1);
  QTest::mouseClick(listWidget->viewport(), Qt::LeftButton, {}, second.center());  // again: a click, no change

  auto* groupWidget = Native<QGroupBox>(group);
  auto buttons = groupWidget->findChildren<QRadioButton*>();
  ASSERT_EQ(buttons.size(), 3);
  // Clicks near the left edge of the third radio button, at half its height, choosing item 2.
  QTest::mouseClick(buttons[2], Qt::LeftButton, {}, QPoint(5, buttons[2]->height() / 2));
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"combo click  ", "combo change  ", "list click 1", "list click 1",
                                              "group click 2"}));

  // The model's changes show in the widgets.
  combo->SetItemIndex(2);
  EXPECT_EQ(comboWidget->currentText(), "Orders");
  combo->SetItemIndex(-1);
  EXPECT_EQ(comboWidget->currentIndex(), -1);
  // Inserting "Id" at 0 moves City from row 1 to row 2, and the widget's current row moves with
  // it.
  list->Items()->Insert(0, "Id");
  EXPECT_EQ(listWidget->item(0)->text(), "Id");
  EXPECT_EQ(listWidget->currentRow(), 2);  // the selection followed its item
  group->SetItemIndex(0);
  EXPECT_TRUE(buttons[0]->isChecked());
  // ItemIndex -1 leaves no radio button checked.
  group->SetItemIndex(-1);
  EXPECT_FALSE(buttons[0]->isChecked());
}

// OnChanging sets allowChange from allow. The first click on customers is refused, so the model
// and the widget both keep orders. With allow set to true, the second click raises OnChanging and
// then OnChange. customersItem is the second child of the single top-level item.
TEST_F(StandardPeers, ATreeShowsItsNodesAndARefusedChangeKeepsTheOldSelection) {
  auto* tree = Add<TTreeView>(Bounds(10, 10, 200, 200));
  TTreeNode* root = tree->Items()->Add(nullptr, "Querys");
  TTreeNode* orders = tree->Items()->AddChild(root, "orders");
  TTreeNode* customers = tree->Items()->AddChild(root, "customers");
  root->Expand(true);
  tree->SetSelected(orders);
  ShowForm(Form);
  bool allow = false;
  std::vector<std::string> events;
  tree->OnChanging = [&](TObject*, TTreeNode* node, bool& allowChange) {
    events.push_back("changing " + node->Text());
    allowChange = allow;
  };
  tree->OnChange = [&](TObject*, TTreeNode* node) { events.push_back("change " + node->Text()); };
  auto* widget = Native<QTreeWidget>(tree);
  ASSERT_EQ(widget->topLevelItemCount(), 1);
  QTreeWidgetItem* customersItem = widget->topLevelItem(0)->child(1);
  EXPECT_EQ(customersItem->text(0), "customers");
  EXPECT_EQ(widget->currentItem()->text(0), "orders");
  QPoint at = widget->visualItemRect(customersItem).center();
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(tree->Selected(), orders);
  EXPECT_EQ(widget->currentItem()->text(0), "orders");
  allow = true;
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(tree->Selected(), customers);
  EXPECT_EQ(events, (std::vector<std::string>{"changing customers", "changing customers", "change customers"}));
  // The model's changes show in the widget.
  tree->Items()->AddChild(root, "items");
  customers->SetText("Customers");
  EXPECT_EQ(widget->topLevelItem(0)->childCount(), 3);
  EXPECT_EQ(widget->topLevelItem(0)->child(1)->text(0), "Customers");
  EXPECT_EQ(widget->currentItem()->text(0), "Customers");
  root->Collapse(false);
  EXPECT_FALSE(widget->topLevelItem(0)->isExpanded());
}

// A user click checks the box and raises OnClick; SetChecked(false) from code raises OnClick as
// well, which gives two clicks. The label is parented to the group box. The status bar, in
// simple-panel mode, shows SimpleText as the QStatusBar's current message.
TEST_F(StandardPeers, CheckBoxGroupBoxAndStatusBarFollowTheModel) {
  auto* box = Add<TCheckBox>(Bounds(10, 10, 120, 20));
  box->SetCaption("Rounded");
  auto* group = Add<TGroupBox>(Bounds(10, 40, 200, 80));
  group->SetCaption("Align");
  auto* label = Add<TLabel>(Bounds(10, 30, 60, 17), group);
  label->SetCaption("Columns");
  auto* status = Add<TStatusBar>(Bounds(0, 0, 10, 20));
  status->SetSimplePanel(true);
  ShowForm(Form);
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  auto* check = Native<QCheckBox>(box);
  EXPECT_EQ(check->text(), "Rounded");
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 1);
  box->SetChecked(false);
  EXPECT_FALSE(check->isChecked());
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Native<QGroupBox>(group)->title(), "Align");
  status->SetSimpleText("Current ReportPage : 2");
  EXPECT_EQ(Native<QStatusBar>(status)->currentMessage(), "Current ReportPage : 2");
}

// ShowModal runs its own loop and returns only when the form closes, so the click is queued with a
// zero timer and runs inside that loop. The click raises OnClick once and, through the button's
// ModalResult, closes the form with mrOk as ShowModal's result. ASSERT_NE inside the lambda
// returns only from the lambda.
TEST_F(StandardPeers, AButtonWithModalResultClosesAModalForm) {
  auto* ok = Add<TButton>(Bounds(10, 100, 75, 25));
  ok->SetCaption("OK");
  ok->SetModalResult(mrOk);
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  QTimer::singleShot(0, [&] {
    auto* button = qobject_cast<QPushButton*>(WidgetOf(ok));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "OK");
    QTest::mouseClick(button, Qt::LeftButton);
  });
  EXPECT_EQ(Form->ShowModal(), mrOk);
  EXPECT_EQ(clicks, 1);
}
