/*
 * Declares the static text control. The base class holds all its state and behaviour, and
 * TStaticText only inherits its constructor.
 */
#pragma once
// TStaticText: a windowed caption with an optional border, optionally sized
// to its text.
#include <cstdint>

#include "toolkit/controls/customcontrol.h"

namespace kv {

// sbsSingle draws a 1-pixel border and sbsSunken a 2-pixel one.
enum class TStaticBorderStyle : uint8_t { sbsNone, sbsSingle, sbsSunken };
KV_ENUM_DECL(TStaticBorderStyle)

class TCustomStaticText : public TCustomControl {
  KV_CLASS(TCustomStaticText, TCustomControl)
public:
  explicit TCustomStaticText(TComponent* owner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TStaticBorderStyle value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);

  std::string DisplayText() const;
  void Notification(TComponent* component, TOperation operation) override;

protected:
  void Paint() override;
  void CMTextChanged(TMessage& message) override;
  void CMFontChanged(TMessage& message) override;
  // Virtual so that a derived class can size itself differently. It is called whenever the text,
  // font, border or accelerator display changes.
  virtual void AdjustBounds();
  int BorderSize() const;

private:
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FAutoSize = true;
  TStaticBorderStyle FBorderStyle = TStaticBorderStyle::sbsNone;
  // Not owned; Notification clears it when that component is removed.
  TWinControl* FFocusControl = nullptr;
  bool FShowAccelChar = true;
};

class TStaticText : public TCustomStaticText {
  KV_CLASS(TStaticText, TCustomStaticText)
public:
  using TCustomStaticText::TCustomStaticText;
};

}  // namespace kv
