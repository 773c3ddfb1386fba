/*
 * Names the dialog enumerations for streaming, chooses message-box captions, hands message boxes
 * to the platform host, and registers the published properties of each common dialog. The defaults
 * given at registration match the initial field values in dialogs.h, so a changed initial value
 * must be changed in both places. TOpenDialog also supplies WithDefaultExt, which adds DefaultExt
 * to a chosen file name that has no extension.
 */
#include "toolkit/controls/dialogs.h"

#include "toolkit/controls/application.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_ENUM_IMPL(TMsgDlgType, "mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom")
KV_ENUM_IMPL(TOpenOption, "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir", "ofShowHelp",
             "ofNoValidate", "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist", "ofFileMustExist",
             "ofCreatePrompt", "ofShareAware", "ofNoReadOnlyReturn", "ofNoTestFileCreate")
KV_ENUM_IMPL(TPrintRange, "prAllPages", "prSelection", "prPageNums")
KV_ENUM_IMPL(TPrintDialogOption, "poPrintToFile", "poPageNums", "poSelection", "poWarning", "poHelp",
             "poDisablePrintToFile")

std::string MsgDlgCaption(TMsgDlgType type) {
  // mtCustom, and any value not listed, fall back to the application's title.
  switch (type) {
    case TMsgDlgType::mtWarning: return "Warning";
    case TMsgDlgType::mtError: return "Error";
    case TMsgDlgType::mtInformation: return "Information";
    case TMsgDlgType::mtConfirmation: return "Confirm";
    default: return Application().Title();
  }
}

// The result is whatever modal result the host reports for the button that was pressed.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgButtons buttons) {
  return PlatformHost().MessageDlg(text, type, buttons);
}

KV_IMPLEMENT_CLASS(TCommonDialog)
void TCommonDialog::RegisterMembers(TClassBuilder<TCommonDialog>&) {}

KV_IMPLEMENT_CLASS(TOpenDialog)
void TOpenDialog::RegisterMembers(TClassBuilder<TOpenDialog>& c) {
  c.Prop("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  c.Prop("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  c.Prop("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  // Default(1) must equal the initial FFilterIndex of 1, because the index is 1-based.
  c.Prop("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
  c.Prop("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  c.Prop("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions);
  c.Prop("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
}

// Only a dot after the last '/' counts as an extension. With DefaultExt "kvr", "dir.v2/report"
// becomes "dir.v2/report.kvr", while "notes.txt" and "report." stay unchanged. An empty name or an
// empty DefaultExt returns the input as it is.
std::string TOpenDialog::WithDefaultExt(const std::string& fileName) const {
  size_t slash = fileName.find_last_of('/');
  size_t dot = fileName.find_last_of('.');
  bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (hasExt || FDefaultExt.empty() || fileName.empty()) return fileName;
  return fileName + "." + FDefaultExt;
}

KV_IMPLEMENT_CLASS(TSaveDialog)
void TSaveDialog::RegisterMembers(TClassBuilder<TSaveDialog>&) {}

KV_IMPLEMENT_CLASS(TColorDialog)
void TColorDialog::RegisterMembers(TClassBuilder<TColorDialog>& c) {
  // Type(ColorTypeInfo()) makes the colour stream through the colour type info rather than as a
  // bare number; clBlack matches FColor's initial value.
  c.Prop("Color", &TColorDialog::Color, &TColorDialog::SetColor).Type(ColorTypeInfo()).Default(clBlack);
}

KV_IMPLEMENT_CLASS(TFontDialog)
void TFontDialog::RegisterMembers(TClassBuilder<TFontDialog>& c) {
  c.Prop("Font", &TFontDialog::Font, &TFontDialog::SetFont);
}

// The dialog owns its font for its whole life.
TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(std::make_unique<TFont>()) {}
TFontDialog::~TFontDialog() = default;
// The given font's values are copied into the owned font with Assign; the pointer itself is not
// kept.
void TFontDialog::SetFont(TFont* value) { FFont->Assign(value); }

KV_IMPLEMENT_CLASS(TPrintDialog)
void TPrintDialog::RegisterMembers(TClassBuilder<TPrintDialog>& c) {
  // Each default matches the initial value of its field in dialogs.h: one copy, pages 0 and
  // prAllPages.
  c.Prop("Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies).Default(1);
  c.Prop("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage).Default(0);
  c.Prop("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage).Default(0);
  c.Prop("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage).Default(0);
  c.Prop("Options", &TPrintDialog::Options, &TPrintDialog::SetOptions);
  c.Prop("PrintRange", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange).Default(TPrintRange::prAllPages);
  c.Prop("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage).Default(0);
}

}  // namespace kv
