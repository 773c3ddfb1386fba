// Message boxes and common dialogs over Qt's, answered by a scripted user.
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "tests/toolkit/qt/qthost_test.h"
#include "toolkit/controls/dialogs.h"
#include "toolkit/qt/qtdialogs.h"

using namespace kv;
using namespace kv::testing;

namespace {
// Runs answer on the modal dialog that opens next.
template <typename Dialog, typename F>
void WhenShown(F answer) {
  // A zero timer fires once the event loop runs again, which happens inside the modal loop of the
  // dialog that the caller opens next.
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // ASSERT only leaves the lambda, so answer is not called with a null dialog.
    ASSERT_NE(dialog, nullptr);
    answer(dialog);
  });
}
}  // namespace

TEST(QtDialogs, FiltersTakeQtsForm) {
  struct {
    const char* Filter;
    const char* Expected;
  } cases[] = {
      {"Reports|*.kvr|All files|*.*", "Reports (*.kvr);;All files (*)"},
      {"Images|*.bmp;*.png", "Images (*.bmp *.png)"},
      {"", ""},
      {"Dangling description", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(QtFileFilter(c.Filter).toStdString(), c.Expected) << c.Filter;
}

TEST(QtDialogs, DefaultExtIsAddedToANameWithoutExtension) {
  TSaveDialog* dialog = TSaveDialog::Create(nullptr);
  dialog->SetDefaultExt("kvr");
  EXPECT_EQ(dialog->WithDefaultExt("/tmp/report"), "/tmp/report.kvr");
  EXPECT_EQ(dialog->WithDefaultExt("/tmp/report.txt"), "/tmp/report.txt");
  // Only the file name is checked for an extension, so the dot in the directory "v1.2" does not
  // count.
  EXPECT_EQ(dialog->WithDefaultExt("/tmp/v1.2/report"), "/tmp/v1.2/report.kvr");
  // The dialog has no owner, so the test must free it.
  dialog->Free();
}

TEST_F(QtHostTest, MessageDlgShowsTheTextCaptionAndButtonsAndReturnsTheClickedOne) {
  ShowForm(Form);
  std::string title, text;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle().toStdString();
    text = box->text().toStdString();
    EXPECT_NE(box->button(QMessageBox::Cancel), nullptr);
    box->button(QMessageBox::No)->click();
  });
  // The box returns the result of the button clicked, and a confirmation uses "Confirm" as its
  // title.
  EXPECT_EQ(MessageDlg("Save changes of REPORT1 ?", TMsgDlgType::mtConfirmation, TMsgButtons::mbYesNoCancel), mrNo);
  EXPECT_EQ(title, "Confirm");
  EXPECT_EQ(text, "Save changes of REPORT1 ?");
  Host.ScriptAnswer(mrYes);  // scripted: no box at all
  EXPECT_EQ(Application().MessageBox("Delete?", "Report", TMsgButtons::mbYesNo), mrYes);
  // Scripted answers still record the message text in ShownMessages.
  EXPECT_EQ(Host.ShownMessages.back(), "Delete?");
}

TEST_F(QtHostTest, TheSaveDialogReturnsTheChosenNameWithTheDefaultExtension) {
  QTemporaryDir dir;
  TSaveDialog* dialog = TSaveDialog::Create(Form);
  dialog->SetFilter("Reports|*.kvr|All files|*.*");
  dialog->SetDefaultExt("kvr");
  dialog->SetInitialDir(dir.path().toStdString());
  dialog->SetOptions({TOpenOption::ofOverwritePrompt});
  WhenShown<QFileDialog>([&](QFileDialog* files) {
    EXPECT_EQ(files->nameFilters(), (QStringList{"Reports (*.kvr)", "All files (*)"}));
    EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
    // The name is chosen without an extension, so the dialog must add "kvr".
    files->selectFile(dir.filePath("sales"));
    static_cast<QDialog*>(files)->accept();
  });
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), dir.filePath("sales.kvr").toStdString());
  WhenShown<QFileDialog>([](QFileDialog* files) { files->reject(); });
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), dir.filePath("sales.kvr").toStdString());  // unchanged when cancelled
}

TEST_F(QtHostTest, TheColorDialogReturnsTheChosenColour) {
  TColorDialog* dialog = TColorDialog::Create(Form);
  dialog->SetColor(clBlue);
  WhenShown<QColorDialog>([](QColorDialog* colors) {
    // clBlue set on the wrapper must reach Qt as pure blue.
    EXPECT_EQ(colors->currentColor(), QColor(0, 0, 255));
    colors->setCurrentColor(QColor(255, 0, 0));
    colors->accept();
  });
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->Color(), clRed);
}
