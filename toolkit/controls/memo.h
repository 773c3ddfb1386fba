#pragma once
// TMemo: several lines of editable text. Lines is a string-list view of the
// text: every change through it or through Text, by the user or from code,
// raises OnChange once (not while the form is read).
#include <cstdint>
#include <memory>

#include "toolkit/controls/edit.h"

namespace kv {

class TStrings;

enum class TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
KV_ENUM_DECL(TScrollStyle)

class TCustomMemo : public TCustomEdit {
  KV_CLASS(TCustomMemo, TCustomEdit)
public:
  explicit TCustomMemo(TComponent* owner);
  ~TCustomMemo() override;

  TStrings* Lines() const;
  void SetLines(TStrings* value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool value) { FWantReturns = value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool value) { FWantTabs = value; }

  void KeyPress(char& key) override;

protected:
  void AdjustHeight() override {}  // a memo keeps the height it is given
  void WMGetDlgCode(TMessage& message) override;
  void Paint() override;

private:
  class TMemoStrings;
  std::unique_ptr<TMemoStrings> FLines;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  TScrollStyle FScrollBars = TScrollStyle::ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
  KV_CLASS(TMemo, TCustomMemo)
public:
  using TCustomMemo::TCustomMemo;
};

}  // namespace kv
