// Forms on screen: modal loops, MDI frames and children, menus.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "tests/toolkit/qt/qthost_test.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/screen.h"
#include "toolkit/qt/qtmenus.h"

using namespace kv;
using namespace kv::testing;

namespace {

TButton* AddButton(TForm* form, int left, int modalResult) {
  // Every button sits at y = 100 and is 75 × 25; clicking one ends a modal loop with the result
  // given.
  TButton* button = TButton::Create(form);
  button->SetParent(form);
  button->SetBounds(left, 100, 75, 25);
  button->SetModalResult(modalResult);
  return button;
}

TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const std::string& caption) {
  // The owner that frees the item is given apart from the menu that holds it.
  TMenuItem* item = TMenuItem::Create(owner);
  item->SetCaption(caption);
  parent->Add(item);
  return item;
}

// Text is matched exactly, ampersand included; the result is null when nothing matches.
QAction* ActionNamed(const QWidget* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  return nullptr;
}

}  // namespace

TEST_F(QtHostTest, ShowModalReturnsTheModalResultOfTheClickedButtonOrTheKeyPressed) {
  Form->SetBorderStyle(TFormBorderStyle::bsDialog);
  Form->SetPosition(TPosition::poScreenCenter);
  TButton* ok = AddButton(Form, 40, mrOk);
  TButton* cancel = AddButton(Form, 130, mrCancel);
  // Return clicks the default button and Escape the cancel button, so these give mrOk and
  // mrCancel.
  ok->SetDefault(true);
  cancel->SetCancel(true);
  TButton* no = AddButton(Form, 220, mrNo);
  struct TStep {
    std::function<void()> Act;
    int Expected;
  };
  // Four ways to end the loop: clicking a button, Return, Escape, and closing the window, which
  // counts as cancel.
  const TStep steps[] = {
      {[&] { QTest::mouseClick(WidgetOf(no), Qt::LeftButton, {}, QPoint(5, 5)); }, mrNo},
      {[&] { QTest::keyClick(WidgetOf(Form), Qt::Key_Return); }, mrOk},
      {[&] { QTest::keyClick(WidgetOf(Form), Qt::Key_Escape); }, mrCancel},
      {[&] { WindowOf(Form)->close(); }, mrCancel},
  };
  for (const TStep& step : steps) {
    bool modalWhileShown = false;
    // Scheduled before ShowModal, so the lambda runs inside the modal loop, records that the
    // window is modal and visible, and then acts.
    QTimer::singleShot(0, [&] {
      modalWhileShown = WindowOf(Form)->isModal() && WindowOf(Form)->isVisible();
      step.Act();
    });
    EXPECT_EQ(Form->ShowModal(), step.Expected);
    EXPECT_TRUE(modalWhileShown);
    // ShowModal hides the window before it returns.
    EXPECT_FALSE(WindowOf(Form)->isVisible());
  }
}

TEST_F(QtHostTest, ActiveFormFollowsMDIChildrenCreatedActivatedAndClosed) {
  Form->SetFormStyle(TFormStyle::fsMDIForm);
  Application().SetMainForm(Form);
  ShowForm(Form);
  std::vector<std::string> changes;
  Screen().OnActiveFormChange = [&](TObject*) {
    // Each change records the name of the new active form, or "none" when there is none.
    changes.push_back(Screen().ActiveForm() ? Screen().ActiveForm()->Name() : "none");
  };
  auto makeChild = [&](const std::string& name) {
    // Children have no owner: A is freed by closing, and the test frees B.
    TForm* child = TForm::Create(nullptr);
    child->SetName(name);
    child->SetFormStyle(TFormStyle::fsMDIChild);
    child->SetCaption(name);
    child->SetBounds(10, 10, 200, 120);
    child->Show();
    return child;
  };
  TForm* a = makeChild("A");
  TForm* b = makeChild("B");
  EXPECT_EQ(Form->MDIChildCount(), 2);
  EXPECT_EQ(Form->ActiveMDIChild(), b);
  auto* subA = qobject_cast<QMdiSubWindow*>(WindowOf(a));
  ASSERT_NE(subA, nullptr);
  EXPECT_EQ(subA->mdiArea(), FormPeerOf(Form)->MdiArea());
  // Activating A's subwindow from Qt must show up in ActiveMDIChild.
  subA->mdiArea()->setActiveSubWindow(subA);
  EXPECT_EQ(Form->ActiveMDIChild(), a);
  subA->close();  // an MDI child is freed when it closes
  Application().ProcessMessages();
  EXPECT_EQ(Form->MDIChildCount(), 1);
  EXPECT_EQ(Screen().ActiveForm(), b);
  // A and B each become active when shown, then A is activated, and closing it makes B active
  // again.
  EXPECT_EQ(changes, (std::vector<std::string>{"A", "B", "A", "B"}));
  Screen().OnActiveFormChange = nullptr;
  b->Free();
  // The main form is cleared so that later tests do not inherit it.
  Application().SetMainForm(nullptr);
}

TEST_F(QtHostTest, APopupMenuRunsOnPopupBeforeItShowsAndAnItemClickRunsOnClick) {
  TPanel* panel = AddPanel(Form, "Panel", 20, 20, 100, 100);
  TPopupMenu* popup = TPopupMenu::Create(Form);
  TMenuItem* copy = AddItem(Form, popup->Items(), "&Copy");
  // A caption of "-" becomes a separator, as the check on action 1 below shows.
  AddItem(Form, popup->Items(), "-");
  TMenuItem* remove = AddItem(Form, popup->Items(), "&Delete");
  remove->SetEnabled(false);
  panel->SetPopupMenu(popup);
  bool openAtPopup = true;
  TComponent* component = nullptr;
  popup->OnPopup = [&](TObject*) {
    // OnPopup runs before the QMenu opens, so no open menu can be found at that moment.
    openAtPopup = OpenPopupMenu() != nullptr;
    component = popup->PopupComponent();
  };
  int copies = 0;
  copy->OnClick = [&](TObject*) { ++copies; };
  ShowForm(Form);
  QTest::mouseClick(WidgetOf(panel), Qt::RightButton, {}, QPoint(10, 12));
  EXPECT_FALSE(openAtPopup);
  EXPECT_EQ(component, panel);
  QMenu* menu = OpenPopupMenu();
  ASSERT_NE(menu, nullptr);
  // The menu opens at the click point (10,12), mapped from the panel to screen coordinates.
  EXPECT_EQ(menu->pos(), WidgetOf(panel)->mapToGlobal(QPoint(10, 12)));
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_TRUE(menu->actions()[1]->isSeparator());
  EXPECT_FALSE(menu->actions()[2]->isEnabled());
  QAction* action = menu->actions()[0];
  EXPECT_EQ(action->text(), "&Copy");
  // The click at the centre of the action's geometry goes through Qt's own menu handling.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  EXPECT_EQ(copies, 1);
}

TEST_F(QtHostTest, TheMainMenuIsTheMenuBarAndTheWindowMenuListsTheChildren) {
  Form->SetFormStyle(TFormStyle::fsMDIForm);
  Application().SetMainForm(Form);
  TMainMenu* mainMenu = TMainMenu::Create(Form);
  TMenuItem* file = AddItem(Form, mainMenu->Items(), "&File");
  TMenuItem* open = AddItem(Form, file, "&Open...");
  // scCtrl combined with 'O' must become Qt's Ctrl+O.
  open->SetShortCut(scCtrl | 'O');
  // The hint is split at the bar, and hovering the action shows the part after it as the
  // application hint.
  open->SetHint("Open|Opens a report");
  TMenuItem* window = AddItem(Form, mainMenu->Items(), "&Window");
  TMenuItem* cascade = AddItem(Form, window, "&Cascade");
  Form->SetMenu(mainMenu);
  Form->SetWindowMenu(window);
  int opens = 0;
  open->OnClick = [&](TObject*) { ++opens; };
  cascade->OnClick = [&](TObject*) { Form->Cascade(); };
  ShowForm(Form);
  TForm* child = TForm::Create(nullptr);
  child->SetFormStyle(TFormStyle::fsMDIChild);
  child->SetCaption("REPORT1");
  child->Show();

  QMenuBar* bar = FormPeerOf(Form)->MenuBar();
  ASSERT_NE(bar, nullptr);
  QAction* fileAction = ActionNamed(bar, "&File");
  ASSERT_NE(fileAction, nullptr);
  QAction* openAction = ActionNamed(fileAction->menu(), "&Open...");
  ASSERT_NE(openAction, nullptr);
  EXPECT_EQ(openAction->shortcut(), QKeySequence("Ctrl+O"));
  openAction->trigger();
  EXPECT_EQ(opens, 1);
  openAction->hover();
  EXPECT_EQ(Application().Hint(), "Opens a report");

  QMenu* windowMenu = ActionNamed(bar, "&Window")->menu();
  // The window menu lists the children only when it is about to show, so the test emits that
  // signal itself.
  emit windowMenu->aboutToShow();
  QAction* listed = ActionNamed(windowMenu, "&1 REPORT1");
  ASSERT_NE(listed, nullptr);
  // The child's entry is numbered "&1" and checked because it is the active child.
  EXPECT_TRUE(listed->isChecked());
  ActionNamed(windowMenu, "&Cascade")->trigger();  // arranges without complaint
  child->Free();
  Application().SetMainForm(nullptr);
}

TEST_F(QtHostTest, AFormClosesThroughCloseQueryAndOnClose) {
  bool allow = false;
  // The close is allowed only while allow is true; chosen decides what closing does.
  Form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
  TCloseAction chosen = TCloseAction::caHide;
  Form->OnClose = [&](TObject*, TCloseAction& action) { action = chosen; };
  Form->SetCaption("Designer");
  ShowForm(Form);
  EXPECT_EQ(WindowOf(Form)->windowTitle(), "Designer");
  WindowOf(Form)->close();
  // OnCloseQuery refused, so the form stays visible.
  EXPECT_TRUE(Form->Visible());  // refused
  allow = true;
  WindowOf(Form)->close();
  EXPECT_FALSE(Form->Visible());
  EXPECT_FALSE(WindowOf(Form)->isVisible());
  ShowForm(Form);
  chosen = TCloseAction::caFree;
  int forms = Screen().FormCount();
  WindowOf(Form)->close();
  // With caFree the form still exists while the close event runs, and it is freed once later
  // events are processed.
  EXPECT_EQ(Screen().FormCount(), forms);  // freed once the event is over
  QCoreApplication::processEvents();
  EXPECT_EQ(Screen().FormCount(), forms - 1);
  // Form is cleared because the form it pointed to has been freed.
  Form = nullptr;
}

TEST_F(QtHostTest, TheWindowFollowsTheModelAndTheUsersResizeComesBack) {
  Form->SetCaption("Geometry");
  ShowForm(Form);
  Form->SetBounds(60, 70, 300, 200);
  // The model's bounds reach the Qt widget right away.
  EXPECT_EQ(WidgetOf(Form)->size(), QSize(300, 200));
  WindowOf(Form)->resize(400, 250);
  // The resize reaches the model later, so the test waits up to 2000 ms for it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form->Width() == 400; }, 2000));
  EXPECT_EQ(Form->Height(), 250);
  Form->SetWindowState(TWindowState::wsMaximized);
  EXPECT_TRUE(WindowOf(Form)->windowState() & Qt::WindowMaximized);
}
