#pragma once
// The common dialogs and message boxes over Qt's: QFileDialog, QColorDialog,
// QFontDialog, QPrintDialog and QMessageBox.
#include <string>

#include <QString>

namespace kv {

class TCommonDialog;

// A filter of the platform's form ("Reports|*.kvr|All files|*.*") as QFileDialog's
// ("Reports (*.kvr);;All files (*)"); an empty filter gives an empty string.
QString QtFileFilter(const std::string& filter);
// Runs the Qt dialog for a common dialog model; true when accepted.
bool ExecuteQtDialog(TCommonDialog* dialog);

}  // namespace kv
