/*
 * Implements a numeric edit whose value exists only as text: Value parses it and SetValue writes
 * it. The arrow keys and clicks on the painted arrow column step by Increment, and KeyPress
 * filters typed characters. Leaving the control rewrites the text in range and in plain form.
 * These key and mouse handlers do nothing extra when HasNativePeer reports a native peer.
 */
#include "toolkit/controls/spinedit.h"

#include <algorithm>
#include <charconv>

#include "toolkit/controls/host.h"
#include "toolkit/controls/nativepeer.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/pen.h"

namespace kv {

KV_IMPLEMENT_CLASS(TSpinEdit)
void TSpinEdit::RegisterMembers(TClassBuilder<TSpinEdit>& c) {
  c.Prop("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
  c.Prop("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
  c.Prop("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Default(clWindow)
      .Stored(&TControl::IsColorStored);
  PublishProps(c, {TPub::Ctl3D, TPub::DragCursor, TPub::DragMode});
  c.Prop("EditorEnabled", &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled).Default(true);
  PublishProps(c, {TPub::Enabled, TPub::Font});
  c.Prop("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement).Default(1);
  c.Prop("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  // The limits come before Value, so that a stored value is checked against them.
  c.Prop("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue).Default(0);
  c.Prop("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue).Default(0);
  PublishProps(c, {TPub::ParentColor, TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu});
  c.Prop("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  PublishProps(c, {TPub::ShowHint, TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  c.Prop("Value", &TSpinEdit::Value, &TSpinEdit::SetValue).Default(0);
  PublishProps(c, {TPub::Visible});
  c.Prop("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
  PublishProps(c, {TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag,
                   TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress, TPub::OnKeyUp,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) {
  SetText("0");
  SetBounds(Left(), Top(), 121, Height());
}

// Clamps to the limits, taken in either order, only when they differ, so the default 0 and 0 means
// no limit. It then clamps to the int32 range, so Value plus Increment near INT32_MAX is clamped
// instead of wrapping. Example: min 10, max 0 and value 15 give 10.
int32_t TSpinEdit::CheckValue(int64_t value) const {
  if (FMaxValue != FMinValue)
    value = std::clamp<int64_t>(value, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t TSpinEdit::Value() const {
  // Text that is not a number reads as MinValue.
  const std::string text = Text();
  const char* first = text.data();
  // from_chars accepts a minus sign but not a plus, so one leading plus is skipped. "+7" reads as
  // 7, while "12a", "++1", empty text or an out-of-range number read as MinValue.
  if (!text.empty() && text[0] == '+') ++first;
  int32_t value = 0;
  auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return FMinValue;
  return value;
}

void TSpinEdit::SetValue(int32_t value) {
  // While loading, the value is written unchecked.
  if (!Loading()) value = CheckValue(value);
  SetText(std::to_string(value));
}

void TSpinEdit::KeyDown(uint16_t& key, TShiftState shift) {
  // The arrow keys step first, and the key is then passed on unchanged to the base handler.
  if ((key == VK_UP || key == VK_DOWN) && !ReadOnly() && !HasNativePeer(this)) key == VK_UP ? StepUp() : StepDown();
  TCustomEdit::KeyDown(key, shift);  // OnKeyDown sees every key, the arrows too
}

void TSpinEdit::KeyPress(char& key) {
  // Control characters such as backspace always pass. Other keys that are not digits or signs, or
  // any printable key when EditorEnabled is false, are swallowed with a beep. Signs are accepted
  // anywhere, so typed text may still fail to parse.
  bool control = static_cast<unsigned char>(key) < 0x20;
  bool numeric = (key >= '0' && key <= '9') || key == '-' || key == '+';
  if (!control && (!numeric || !FEditorEnabled) && !HasNativePeer(this)) {
    key = 0;
    PlatformHost().Beep();
  }
  if (key != 0) TCustomEdit::KeyPress(key);
}

void TSpinEdit::CMExit(TMessage& message) {
  TCustomEdit::CMExit(message);
  // Rewrites text that is out of range or not in plain form: "+05" becomes "5", and "abc" becomes
  // MinValue, which SetValue then clamps.
  if (CheckValue(Value()) != Value() || Text() != std::to_string(Value())) SetValue(Value());
}

void TSpinEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A left click in the arrow column steps up in the upper half and down in the lower half. The
  // column is at most 15 pixels wide, or half the width.
  if (button == TMouseButton::mbLeft && x >= Width() - ButtonWidth() && !ReadOnly() && !HasNativePeer(this))
    y < Height() / 2 ? StepUp() : StepDown();
  TCustomEdit::MouseDown(button, shift, x, y);
}

int TSpinEdit::ButtonWidth() const { return std::min(15, Width() / 2); }

void TSpinEdit::Paint() {
  TCustomEdit::Paint();
  TCanvas* canvas = Canvas();
  int border = BorderSize();
  int left = Width() - border - ButtonWidth(), mid = Height() / 2;
  for (int half = 0; half < 2; ++half) {
    // Two raised buttons fill the arrow column inside the border, split at mid-height.
    TRect button{left, half ? mid : border, Width() - border, half ? Height() - border : mid};
    TRect face = Frame3D(canvas, button, clBtnHighlight, cl3DDkShadow, 1);
    FillSolid(canvas, face, clBtnFace);
    canvas->Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
    int cx = (face.Left + face.Right) / 2, cy = (face.Top + face.Bottom) / 2;
    for (int d = 0; d < 3; ++d) {
      // Three rows narrowing by one pixel at each end. In the top half the widest row is lowest,
      // so the arrow points up; in the bottom half it is highest, so the arrow points down.
      int y = half ? cy - 1 + d : cy + 1 - d;
      canvas->MoveTo(cx - 2 + d, y);
      canvas->LineTo(cx + 3 - d, y);
    }
  }
}

}  // namespace kv
