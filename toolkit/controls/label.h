#pragma once
// TLabel: a caption painted on its parent, optionally sized to its text.
#include <cstdint>

#include "toolkit/controls/graphiccontrol.h"

namespace kv {

class TWinControl;

enum class TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
KV_ENUM_DECL(TTextLayout)

class TCustomLabel : public TGraphicControl {
  KV_CLASS(TCustomLabel, TGraphicControl)
public:
  explicit TCustomLabel(TComponent* owner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);

  // The caption as shown: without accelerator marks when they are shown.
  std::string DisplayText() const;
  void Notification(TComponent* component, TOperation operation) override;

protected:
  void Paint() override;
  void CMTextChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  // Sizes the label to its text when AutoSize is set. Not while loading:
  // stored bounds read back exactly as written.
  virtual void AdjustBounds();

private:
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FAutoSize = true;
  TWinControl* FFocusControl = nullptr;
  TTextLayout FLayout = TTextLayout::tlTop;
  bool FShowAccelChar = true;
  bool FTransparent = false;
  bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
  KV_CLASS(TLabel, TCustomLabel)
public:
  using TCustomLabel::TCustomLabel;
};

}  // namespace kv
