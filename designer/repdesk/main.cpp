// repdesk: the report designer.
//
//   repdesk [FILE.kvr...]                        opens the files named
//   repdesk --screenshot OUT.png [FILE.kvr...]   opens them, saves a picture
//                                                of the window, and quits
//   repdesk --size WxH ...                       the main window's size
//   repdesk --maximized ...                      reports fill the main window
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "designer/childwin/mdichild.h"
#include "designer/main/mainform.h"
#include "toolkit/controls/application.h"
#include "toolkit/qt/qtform.h"
#include "toolkit/qt/qtguard.h"
#include "toolkit/qt/qthost.h"

using namespace kv;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<std::string> files;
  const char* screenshot = nullptr;
  int width = 0, height = 0;
  bool maximized = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
      screenshot = argv[++i];
    else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
      std::sscanf(argv[++i], "%dx%d", &width, &height);
    else if (std::strcmp(argv[i], "--maximized") == 0)
      maximized = true;
    else
      files.push_back(argv[i]);
  }
  TQtHost host;
  Application().SetTitle("Ostraline Report Demo");
  TMainForm* mainForm = TMainForm::Create(&Application());
  Application().SetMainForm(mainForm);
  if (width > 0 && height > 0) mainForm->SetBounds(mainForm->Left(), mainForm->Top(), width, height);
  mainForm->Show();
  // Reports that a crash or a kill left unsaved come back first, if wanted.
  if (!screenshot) Guarded([&] { mainForm->RestoreRecoveredReports(); });
  for (const std::string& file : files)
    Guarded([&] {
      TMDIChild* child = mainForm->OpenReport(file);
      if (maximized) child->SetWindowState(TWindowState::wsMaximized);
    });
  if (screenshot)
    QTimer::singleShot(1500, [&] {
      if (TFormPeer* peer = FormPeerOf(mainForm)) peer->Window()->grab().save(screenshot);
      Application().Terminate();
    });
  Application().Run();
  // The reports go first, then the frame that hosted them.
  for (int i = mainForm->MDIChildCount() - 1; i >= 0; --i) mainForm->MDIChildren(i)->Free();
  mainForm->Free();
  Application().ProcessMessages();
  return 0;
}
