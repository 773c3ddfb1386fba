#pragma once
// TGroupBox: a captioned frame around other controls. Its children are
// aligned inside the frame, below the caption.
#include "toolkit/controls/customcontrol.h"

namespace kv {

class TCustomGroupBox : public TCustomControl {
  KV_CLASS(TCustomGroupBox, TCustomControl)
public:
  explicit TCustomGroupBox(TComponent* owner);
  void AdjustClientRect(TRect& rect) const override;

protected:
  void Paint() override;
  void CMFontChanged(TMessage& message) override;
  // The height of the caption line, which the frame's top edge runs through.
  int CaptionHeight() const;
};

class TGroupBox : public TCustomGroupBox {
  KV_CLASS(TGroupBox, TCustomGroupBox)
public:
  using TCustomGroupBox::TCustomGroupBox;
};

}  // namespace kv
