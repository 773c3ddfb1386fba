/*
 * Maps the toolkit's common dialog models onto Qt's file, color, font and print dialogs.
 * ExecuteQtDialog picks a runner by the model's dynamic type. Each runner copies the model's
 * settings into the Qt dialog and runs it modally over the active window. The user's choice is
 * written back only when the dialog is accepted. QtFileFilter turns the pipe-separated filter into
 * Qt's name-filter string, which RunFileDialog splits again on ";;", and the print runner also
 * updates the global Printer() with the chosen printer and output file.
 */
#include "toolkit/qt/qtdialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "toolkit/controls/dialogs.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/qtconvert.h"
#include "toolkit/graphics/screenmetrics.h"
#include "toolkit/printers/printer.h"

namespace kv {

namespace {
bool RunFileDialog(TOpenDialog* model) {
  // QApplication::activeWindow can be null, and the dialog is then a top-level window of its own.
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(model->Title()),
                     QString::fromStdString(model->InitialDir()));
  QString filter = QtFileFilter(model->Filter());
  QStringList filters = filter.isEmpty() ? QStringList() : filter.split(";;");
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1 and Qt's list from 0, so FilterIndex 2 selects filters[1]; an
    // index of 0 or past the end leaves Qt's default filter.
    int index = model->FilterIndex() - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  }
  TOpenOptions options = model->Options();
  if (model->IsSaveDialog()) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // DontConfirmOverwrite is the inverse of ofOverwritePrompt: without that option, Qt replaces
    // an existing file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.Contains(TOpenOption::ofOverwritePrompt));
  } else {
    // ExistingFile and ExistingFiles accept only files that exist; even with multi-select, only
    // the first selected file is written back below.
    dialog.setFileMode(options.Contains(TOpenOption::ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                                                                         : QFileDialog::ExistingFile);
  }
  if (!model->DefaultExt().empty()) dialog.setDefaultSuffix(QString::fromStdString(model->DefaultExt()));
  if (!model->FileName().empty()) dialog.selectFile(QString::fromStdString(model->FileName()));
  // A dialog accepted with no file selected counts as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  model->SetFileName(model->WithDefaultExt(dialog.selectedFiles().front().toStdString()));
  // indexOf gives -1 when the chosen filter is not in the list, as with no filters, so FilterIndex
  // becomes 0; otherwise the +1 turns it back into a 1-based index.
  model->SetFilterIndex(static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
  return true;
}

bool RunColorDialog(TColorDialog* model) {
  // getColor returns an invalid QColor when the user cancels, which is how a cancel is told apart
  // from a choice.
  QColor chosen = QColorDialog::getColor(ToQColor(model->Color()), QApplication::activeWindow());
  if (!chosen.isValid()) return false;
  model->SetColor(FromQRgb(chosen.rgb()));
  return true;
}

bool RunFontDialog(TFontDialog* model) {
  bool accepted = false;
  QFont chosen = QFontDialog::getFont(&accepted, model->Font()->Handle(), QApplication::activeWindow());
  if (!accepted) return false;
  TFont* font = model->Font();
  font->SetName(chosen.family().toStdString());
  // A font sized in pixels is stored as a negative height; a point size is rounded to whole
  // points, so 10.5 pt becomes 11 and 10.4 pt becomes 10.
  if (chosen.pixelSize() > 0)
    font->SetHeight(-chosen.pixelSize());
  else
    font->SetSize(static_cast<int32_t>(chosen.pointSizeF() + 0.5));
  // The style set is built from scratch, so the chosen font fully replaces the model's bold,
  // italic, underline and strike-out flags.
  TFontStyles style;
  if (chosen.bold()) style.Include(TFontStyle::fsBold);
  if (chosen.italic()) style.Include(TFontStyle::fsItalic);
  if (chosen.underline()) style.Include(TFontStyle::fsUnderline);
  if (chosen.strikeOut()) style.Include(TFontStyle::fsStrikeOut);
  font->SetStyle(style);
  return true;
}

bool RunPrintDialog(TPrintDialog* model) {
  QPrinter printer;
  // Without a stored printer name, the QPrinter keeps the system's default printer.
  if (!Printer()->PrinterName().empty()) printer.setPrinterName(QString::fromStdString(Printer()->PrinterName()));
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  TPrintDialogOptions options = model->Options();
  QAbstractPrintDialog::PrintDialogOptions qtOptions;
  if (options.Contains(TPrintDialogOption::poPageNums)) qtOptions |= QAbstractPrintDialog::PrintPageRange;
  if (options.Contains(TPrintDialogOption::poSelection)) qtOptions |= QAbstractPrintDialog::PrintSelection;
  // Print to file is offered only when it is requested and not disabled.
  if (options.Contains(TPrintDialogOption::poPrintToFile) && !options.Contains(TPrintDialogOption::poDisablePrintToFile))
    qtOptions |= QAbstractPrintDialog::PrintToFile;
  dialog.setOptions(qtOptions);
  // Page limits are passed only when the model gives a maximum page; 0 leaves Qt's limits.
  if (model->MaxPage() > 0) dialog.setMinMax(model->MinPage(), model->MaxPage());
  // A FromPage of 0 means no range was set, so Qt's default range is kept.
  if (model->FromPage() > 0) dialog.setFromTo(model->FromPage(), model->ToPage());
  switch (model->PrintRange()) {
    case TPrintRange::prPageNums: dialog.setPrintRange(QAbstractPrintDialog::PageRange); break;
    case TPrintRange::prSelection: dialog.setPrintRange(QAbstractPrintDialog::Selection); break;
    default: dialog.setPrintRange(QAbstractPrintDialog::AllPages); break;
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  switch (dialog.printRange()) {
    case QAbstractPrintDialog::PageRange:
      model->SetPrintRange(TPrintRange::prPageNums);
      model->SetFromPage(dialog.fromPage());
      model->SetToPage(dialog.toPage());
      break;
    case QAbstractPrintDialog::Selection: model->SetPrintRange(TPrintRange::prSelection); break;
    default: model->SetPrintRange(TPrintRange::prAllPages); break;
  }
  // The copy count is read from the QPrinter the dialog edited, not from the dialog itself.
  model->SetCopies(printer.copyCount());
  // The printer chosen is the one the next job goes to.
  Printer()->SetPrinterName(printer.printerName().toStdString());
  // An output file is recorded only for PDF output with a file name; otherwise the stored output
  // file is left as it was.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    Printer()->SetOutputFile(printer.outputFileName().toStdString());
  return true;
}
}  // namespace

QString QtFileFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  // Parts are read in pairs of description and patterns, and a trailing part without patterns is
  // dropped. Example: "Reports|*.kvr; *.kvx" gives "Reports (*.kvr *.kvx)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      // "*.*" becomes "*", so Qt also matches files with no extension.
      if (p == "*.*") p = "*";
    }
    filters << QString("%1 (%2)").arg(parts[i], patterns.join(' '));
  }
  return filters.join(";;");
}

bool ExecuteQtDialog(TCommonDialog* dialog) {
  // dynamic_cast also accepts classes derived from each model; any other dialog returns false, as
  // if cancelled.
  if (auto* file = dynamic_cast<TOpenDialog*>(dialog)) return RunFileDialog(file);
  if (auto* color = dynamic_cast<TColorDialog*>(dialog)) return RunColorDialog(color);
  if (auto* font = dynamic_cast<TFontDialog*>(dialog)) return RunFontDialog(font);
  if (auto* print = dynamic_cast<TPrintDialog*>(dialog)) return RunPrintDialog(print);
  return false;
}

}  // namespace kv
