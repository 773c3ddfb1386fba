// kvrender: renders a report file without a window: a PDF, PNG pages and a
// JSON dump of the layout.
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <iostream>
#include <string>
#include <vector>

#include "tools/render/pendingfile.h"
#include "tools/render/renderjob.h"
#include "tools/render/renderoptions.h"

namespace {

// Qt's messages go to standard error as usual, except its notice that it
// picked a runtime folder itself (as it does for scripts and services, which
// have none): that is no concern of the person running a report.
void QtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
  std::cerr << qFormatLogMessage(type, context, message).toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts and images need a GUI application, but never a screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QtMessage);
  const std::vector<std::string> args(argv + 1, argv + argc);
  kv::TRenderOptions options;
  try {
    options = kv::ParseRenderOptions(args);
  } catch (const kv::EUsageError& e) {
    std::cerr << "kvrender: " << e.Message() << "\n\n" << kv::RenderUsage;
    return 2;
  }
  if (options.Help) {
    std::cout << kv::RenderUsage;
    return 0;
  }
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  kv::RemovePendingFilesOnInterrupt();
  try {
    kv::TRenderJob job(options);
    job.Run();
  } catch (const kv::EUsageError& e) {
    std::cerr << "kvrender: " << e.Message() << "\n\n" << kv::RenderUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
