#pragma once
// Message dialogs and the common dialogs (open, save, colour, font, print).
// Each is a model the host runs: Execute asks PlatformHost().ExecuteDialog,
// which headless answers false (cancelled) and leaves the values as they were.
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/controls/host.h"
#include "toolkit/core/component.h"
#include "toolkit/core/set.h"
#include "toolkit/core/typinfo.h"
#include "toolkit/graphics/color.h"

namespace kv {

class TFont;

enum class TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
KV_ENUM_DECL(TMsgDlgType)
// The caption of a message dialog of that type ("Warning", "Error", "Information", "Confirm").
std::string MsgDlgCaption(TMsgDlgType type);
// A message box captioned by its type; returns the button's modal result.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgButtons buttons);

class TCommonDialog : public TComponent {
  KV_CLASS(TCommonDialog, TComponent)
public:
  using TComponent::TComponent;
  // Shows the dialog; true when the user accepted it, and the values changed then.
  virtual bool Execute() { return PlatformHost().ExecuteDialog(this); }
};

enum class TOpenOption : uint8_t {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
  ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
  ofNoTestFileCreate
};
KV_ENUM_DECL(TOpenOption)
using TOpenOptions = TSet<TOpenOption>;

class TOpenDialog : public TCommonDialog {
  KV_CLASS(TOpenDialog, TCommonDialog)
public:
  using TCommonDialog::TCommonDialog;
  // "Reports|*.kvr|All files|*.*": pairs of a description and its patterns (";" between several).
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& value) { FFilter = value; }
  int FilterIndex() const { return FFilterIndex; }  // 1-based
  void SetFilterIndex(int value) { FFilterIndex = value; }
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& value) { FDefaultExt = value; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& value) { FFileName = value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& value) { FInitialDir = value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& value) { FTitle = value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions value) { FOptions = value; }
  // The name the user chose, with DefaultExt added when it has no extension.
  std::string WithDefaultExt(const std::string& fileName) const;
  virtual bool IsSaveDialog() const { return false; }

private:
  std::string FFilter;
  int FFilterIndex = 1;
  std::string FDefaultExt;
  std::string FFileName;
  std::string FInitialDir;
  std::string FTitle;
  TOpenOptions FOptions = {TOpenOption::ofHideReadOnly};
};

class TSaveDialog : public TOpenDialog {
  KV_CLASS(TSaveDialog, TOpenDialog)
public:
  using TOpenDialog::TOpenDialog;
  bool IsSaveDialog() const override { return true; }
};

class TColorDialog : public TCommonDialog {
  KV_CLASS(TColorDialog, TCommonDialog)
public:
  using TCommonDialog::TCommonDialog;
  TColor Color() const { return FColor; }
  void SetColor(TColor value) { FColor = value; }

private:
  TColor FColor = clBlack;
};

class TFontDialog : public TCommonDialog {
  KV_CLASS(TFontDialog, TCommonDialog)
public:
  explicit TFontDialog(TComponent* owner);
  ~TFontDialog() override;
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* value);

private:
  std::unique_ptr<TFont> FFont;
};

enum class TPrintRange : uint8_t { prAllPages, prSelection, prPageNums };
KV_ENUM_DECL(TPrintRange)
enum class TPrintDialogOption : uint8_t { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
KV_ENUM_DECL(TPrintDialogOption)
using TPrintDialogOptions = TSet<TPrintDialogOption>;

class TPrintDialog : public TCommonDialog {
  KV_CLASS(TPrintDialog, TCommonDialog)
public:
  using TCommonDialog::TCommonDialog;
  int FromPage() const { return FFromPage; }
  void SetFromPage(int value) { FFromPage = value; }
  int ToPage() const { return FToPage; }
  void SetToPage(int value) { FToPage = value; }
  int MinPage() const { return FMinPage; }
  void SetMinPage(int value) { FMinPage = value; }
  int MaxPage() const { return FMaxPage; }
  void SetMaxPage(int value) { FMaxPage = value; }
  int Copies() const { return FCopies; }
  void SetCopies(int value) { FCopies = value; }
  TPrintDialogOptions Options() const { return FOptions; }
  void SetOptions(TPrintDialogOptions value) { FOptions = value; }
  TPrintRange PrintRange() const { return FPrintRange; }
  void SetPrintRange(TPrintRange value) { FPrintRange = value; }

private:
  int FFromPage = 0;
  int FToPage = 0;
  int FMinPage = 0;
  int FMaxPage = 0;
  int FCopies = 1;
  TPrintDialogOptions FOptions;
  TPrintRange FPrintRange = TPrintRange::prAllPages;
};

}  // namespace kv
