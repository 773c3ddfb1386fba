/*
 * TCustomMemo is an edit control whose Text holds several lines joined by line feeds. Lines is a
 * TMemoStrings that keeps no lines of its own: each read splits the memo's current Text, and each
 * change rebuilds the whole text and writes it with a single SetText. KeyPress adds returns and
 * tabs at the end of the text when the memo wants them, and WMGetDlgCode reports the same wishes
 * to keyboard routing. Paint draws one line per row from the top until the space runs out.
 */
#include "toolkit/controls/memo.h"

#include <algorithm>
#include <vector>

#include "toolkit/controls/nativepeer.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_ENUM_IMPL(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")

// The memo's text seen as lines. The text holds the lines joined by line
// feeds, without one after the last line; every change is one new text.
class TCustomMemo::TMemoStrings : public TStrings {
public:
  // The pointer does not own the memo; the memo owns this object through FLines.
  explicit TMemoStrings(TCustomMemo* memo) : FMemo(memo) {}

  std::string Get(int index) const override {
    // Every index read splits the whole text again, so a loop over Count and Strings splits it
    // once per call.
    auto lines = Split();
    if (index < 0 || index >= static_cast<int>(lines.size())) RaiseListIndexError(index);
    return lines[static_cast<size_t>(index)];
  }
  int GetCount() const override { return static_cast<int>(Split().size()); }
  void Put(int index, const std::string& s) override {
    auto lines = Split();
    if (index < 0 || index >= static_cast<int>(lines.size())) RaiseListIndexError(index);
    lines[static_cast<size_t>(index)] = s;
    Join(lines);
  }
  void Insert(int index, const std::string& s) override {
    auto lines = Split();
    // Unlike Put and Delete, index == Count is accepted and appends a line.
    if (index < 0 || index > static_cast<int>(lines.size())) RaiseListIndexError(index);
    lines.insert(lines.begin() + index, s);
    Join(lines);
  }
  void Delete(int index) override {
    auto lines = Split();
    if (index < 0 || index >= static_cast<int>(lines.size())) RaiseListIndexError(index);
    lines.erase(lines.begin() + index);
    Join(lines);
  }
  // Empty text reads back as zero lines.
  void Clear() override { FMemo->SetText(""); }
  void Assign(const TPersistent* source) override {
    if (auto* strings = dynamic_cast<const TStrings*>(source)) {
      // Copying through Text makes an assignment from any TStrings a single text change.
      SetText(strings->Text());
      return;
    }
    TStrings::Assign(source);
  }
  void SetText(std::string_view text) override {
    // One change for the whole text: split as the lists do, join with line feeds.
    TStringList lines;
    lines.SetText(text);
    std::vector<std::string> all;
    for (int i = 0; i < lines.Count(); ++i) all.push_back(lines.Strings(i));
    Join(all);
  }

private:
  std::vector<std::string> Split() const {
    std::vector<std::string> lines;
    const std::string text = FMemo->Text();
    // Empty text gives no lines rather than one empty line, so Join of a single empty line writes
    // "" and Count then reads 0.
    if (text.empty()) return lines;
    size_t start = 0;
    while (true) {
      size_t end = text.find('\n', start);
      // "a\nb" gives "a" and "b", and a text that ends in a line feed gets a final empty line:
      // "a\n" gives "a" and "".
      lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }
  void Join(const std::vector<std::string>& lines) {
    std::string text;
    // {"a", "b"} becomes "a\nb", with no line feed after the last line.
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    FMemo->SetText(text);
  }

  TCustomMemo* FMemo;
};

KV_IMPLEMENT_CLASS(TCustomMemo)
void TCustomMemo::RegisterMembers(TClassBuilder<TCustomMemo>&) {}

KV_IMPLEMENT_CLASS(TMemo)
void TMemo::RegisterMembers(TClassBuilder<TMemo>& c) {
  PublishProps(c, {TPub::Align});
  c.Prop("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment).Default(TAlignment::taLeftJustify);
  c.Prop("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(TBorderStyle::bsSingle);
  c.Prop("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Default(clWindow)
      .Stored(&TControl::IsColorStored);
  PublishProps(c, {TPub::Ctl3D, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font});
  c.Prop("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
  c.Prop("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  PublishProps(c, {TPub::ParentColor, TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu});
  c.Prop("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  c.Prop("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).Default(TScrollStyle::ssNone);
  PublishProps(c, {TPub::ShowHint, TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  PublishProps(c, {TPub::Visible});
  c.Prop("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns).Default(true);
  c.Prop("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(false);
  c.Prop("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(true);
  c.Prop("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
  PublishProps(c, {TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag,
                   TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress, TPub::OnKeyUp,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), FLines(std::make_unique<TMemoStrings>(this)) {
  // Without AutoSize and csFixedHeight, the memo can be any height; it starts at 185 x 89 at its
  // current position.
  SetAutoSize(false);
  SetControlStyle(ControlStyle() - TControlStyle{TControlStyleItem::csFixedHeight});
  SetBounds(Left(), Top(), 185, 89);
}

// The destructor is defined here, where TMemoStrings is a complete type, because destroying the
// unique_ptr needs it.
TCustomMemo::~TCustomMemo() = default;

TStrings* TCustomMemo::Lines() const { return FLines.get(); }

void TCustomMemo::SetLines(TStrings* value) { FLines->Assign(value); }

void TCustomMemo::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
  if (FScrollBars == value) return;
  FScrollBars = value;
  Invalidate();
}

void TCustomMemo::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  Invalidate();
}

void TCustomMemo::KeyPress(char& key) {
  if (key == '\r' || key == '\t') {
    // OnKeyPress can set key to 0 to cancel the key before anything is inserted.
    TCustomControl::KeyPress(key);  // OnKeyPress
    bool wanted = key == '\r' ? FWantReturns : FWantTabs;
    if (key == 0 || !wanted || ReadOnly() || HasNativePeer(this)) return;
    SetModified(true);
    // A return is stored as a line feed, so Lines sees a new line; the character is always added
    // at the end of the text.
    SetText(Text() + (key == '\r' ? "\n" : "\t"));
    return;
  }
  // Every other key goes to the edit's own handling.
  TCustomEdit::KeyPress(key);
}

void TCustomMemo::WMGetDlgCode(TMessage& message) {
  message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (FWantTabs) message.Result |= DLGC_WANTTAB;
  // KeyInput checks DLGC_WANTALLKEYS both for Enter and Escape and for Tab, so with WantReturns
  // on, Tab does not move the focus either.
  if (FWantReturns) message.Result |= DLGC_WANTALLKEYS;
}

void TCustomMemo::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  if (BorderSize() > 0) {
    r = Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    r = Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
  }
  FillSolid(canvas, r, Color());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  // Rows are the height of "Wy" with no added pixel, starting one pixel below the border.
  int lineHeight = TextExtentOf(canvas->Font(), "Wy").cy;
  int y = r.Top + 1;
  // The loop stops at the first row that would start below the frame, and the last row drawn is
  // cut at the frame.
  for (int i = 0; i < FLines->Count() && y < r.Bottom; ++i, y += lineHeight)
    DrawCaption(canvas, {r.Left + 2, y, r.Right - 2, std::min(y + lineHeight, r.Bottom)}, FLines->Strings(i),
                FAlignment, false);
}

}  // namespace kv
