#pragma once
// TEdit: a single line of editable text. Typed characters go to the end of
// the text; Backspace removes the last one.
#include <cstdint>

#include "toolkit/controls/customcontrol.h"

namespace kv {

enum class TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
KV_ENUM_DECL(TEditCharCase)

class TCustomEdit : public TCustomControl {
  KV_CLASS(TCustomEdit, TCustomControl)
public:
  explicit TCustomEdit(TComponent* owner);

  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value) { FAutoSelect = value; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase value);
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  bool Modified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }

  TNotifyEvent OnChange;

  void KeyPress(char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
  virtual void Change() { OnChange(this); }
  // Sizes the height to the font when AutoSize is set. Not while loading:
  // stored bounds read back exactly as written.
  virtual void AdjustHeight();
  void CMTextChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  // The width of the border drawn inside the bounds.
  virtual int BorderSize() const;
  void WMSetText(TMessage& message) override;
  void WMGetDlgCode(TMessage& message) override;
  void Paint() override;
  void CreateParams(TCreateParams& params) override;

private:
  std::string Cased(std::string text) const;

  bool FAutoSelect = true;
  bool FAutoSize = true;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  TEditCharCase FCharCase = TEditCharCase::ecNormal;
  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FModified = false;
};

class TEdit : public TCustomEdit {
  KV_CLASS(TEdit, TCustomEdit)
public:
  using TCustomEdit::TCustomEdit;
};

}  // namespace kv
