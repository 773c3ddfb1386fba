#pragma once
// The fixture of the designer's window tests: the main window shown off
// screen through the Qt host, the user's configuration in a temporary folder,
// and helpers that act as the user does.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "designer/childwin/mdichild.h"
#include "designer/main/mainform.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/dialogs.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/screen.h"
#include "toolkit/qt/qtform.h"
#include "toolkit/qt/qtguard.h"
#include "toolkit/qt/qthost.h"
#include "toolkit/qt/qtpeer.h"

namespace kv::testing {

// The Qt host with a user who answers file dialogs with the names queued,
// in order; other dialogs and boxes go to the host's own script.
class TTestHost : public TQtHost {
public:
  std::deque<std::string> FileNames;
  bool ExecuteDialog(TCommonDialog* dialog) override {
    auto* files = dynamic_cast<TOpenDialog*>(dialog);
    if (!files || FileNames.empty()) return TQtHost::ExecuteDialog(dialog);
    files->SetFileName(files->WithDefaultExt(FileNames.front()));
    FileNames.pop_front();
    return true;
  }
};

class Designer : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FConfig.isValid());
    qputenv("XDG_CONFIG_HOME", FConfig.path().toUtf8());
    // Recovery copies go there too, unless a test started this process to
    // leave copies in a folder of its own.
    if (qEnvironmentVariableIsEmpty("KV_RECOVERY_VICTIM")) qputenv("XDG_CACHE_HOME", FConfig.path().toUtf8());
    Folder = FConfig.path().toStdString() + "/work";
    std::filesystem::create_directories(Folder);
    Main = TMainForm::Create(&Application());
    Application().SetMainForm(Main);
    Main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowOf(Main)));
  }
  void TearDown() override {
    for (int i = Main->MDIChildCount() - 1; i >= 0; --i) Main->MDIChildren(i)->Free();
    Main->Free();
    Application().SetMainForm(nullptr);
    Application().ProcessMessages();
    Screen().SetCursor(crDefault);
  }

  static QWidget* WidgetOf(TWinControl* control) {
    TQtWindowPeer* peer = PeerOf(control);
    return peer ? peer->Widget() : nullptr;
  }
  static QWidget* WindowOf(TCustomForm* form) {
    TFormPeer* peer = FormPeerOf(form);
    return peer ? peer->Window() : nullptr;
  }
  // Lets Qt deliver what is queued (activation, paints, released forms).
  static void Settle() {
    QApplication::processEvents();
    Application().ProcessMessages();
  }
  // What the user's click on an enabled menu item does.
  static void Choose(TMenuItem* item) {
    ASSERT_TRUE(item->Enabled()) << item->Name();
    Guarded([item] { item->Click(); });
    Settle();
  }
  TMDIChild* NewReport() {
    Choose(Main->FileNewItem);
    return Main->ActiveChild();
  }
  TMDIChild* OpenSample(const std::string& name) {
    TMDIChild* child = nullptr;
    Guarded([&] { child = Main->OpenReport(std::string(KV_EXAMPLES_DIR) + "/" + name); });
    Settle();
    return child;
  }
  // Answers the next file dialog with a file name, as a user typing it.
  void AnswerFileDialog(const std::string& fileName) { Host.FileNames.push_back(fileName); }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Path(const std::string& name) const { return Folder + "/" + name; }

  TTestHost Host;
  TMainForm* Main = nullptr;
  std::string Folder;

private:
  QTemporaryDir FConfig;
};

}  // namespace kv::testing
