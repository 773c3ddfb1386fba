/*
 * Implements a tab strip control whose captions live in an owned string list; the list's OnChange
 * clamps the selection and lays the control out again. Geometry is worked out on each call, not
 * cached: TabRect lays tabs end to end along the edge TabPosition names, with StripHeight as their
 * thickness, and DisplayRect is what remains inside the frame. IndexOfTabAt, MouseDown and Paint
 * all build on TabRect. A left click on another tab asks CanChange, which raises OnChanging,
 * before selecting it, and then fires Change. While streaming, TabIndex is stored unchecked and
 * repaired in Loaded.
 */
#include "toolkit/controls/tabcontrol.h"

#include <algorithm>

#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/core/stringlist.h"

namespace kv {

KV_ENUM_IMPL(TTabPosition, "tpTop", "tpBottom", "tpLeft", "tpRight")

KV_IMPLEMENT_CLASS(TCustomTabControl)
void TCustomTabControl::RegisterMembers(TClassBuilder<TCustomTabControl>&) {}

KV_IMPLEMENT_CLASS(TTabControl)
void TTabControl::RegisterMembers(TClassBuilder<TTabControl>& c) {
  PublishProps(c, {TPub::Align, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font});
  c.Prop("HotTrack", &TCustomTabControl::HotTrack, &TCustomTabControl::SetHotTrack).Default(false);
  c.Prop("MultiLine", &TCustomTabControl::MultiLine, &TCustomTabControl::SetMultiLine).Default(false);
  PublishProps(c, {TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu, TPub::ShowHint});
  c.Prop("TabHeight", &TCustomTabControl::TabHeight, &TCustomTabControl::SetTabHeight).Default(0);
  PublishProps(c, {TPub::TabOrder});
  c.Prop("TabPosition", &TCustomTabControl::TabPosition, &TCustomTabControl::SetTabPosition)
      .Default(TTabPosition::tpTop);
  // Tabs come before TabIndex, so that a stored index finds its tab.
  c.Prop("Tabs", &TCustomTabControl::Tabs, &TCustomTabControl::SetTabs);
  c.Prop("TabIndex", &TCustomTabControl::TabIndex, &TCustomTabControl::SetTabIndex).Default(-1);
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  c.Prop("TabWidth", &TCustomTabControl::TabWidth, &TCustomTabControl::SetTabWidth).Default(0);
  PublishProps(c, {TPub::Visible});
  c.Prop("OnChange", &TCustomTabControl::OnChange, &TCustomTabControl::OnChange);
  c.Prop("OnChanging", &TCustomTabControl::OnChanging, &TCustomTabControl::OnChanging);
  PublishProps(c, {TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag, TPub::OnEnter, TPub::OnExit,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

namespace {
// Thickness of the frame around the display area; tabs also start this far in from the control's
// edge.
constexpr int FrameWidth = 2;
// Added to a caption's text width for each tab; half of it is added to the text height to give the
// default strip thickness.
constexpr int TabPadding = 12;
}  // namespace

TCustomTabControl::TCustomTabControl(TComponent* owner)
    : TCustomControl(owner), FTabs(std::make_unique<TStringList>()) {
  SetControlStyle({TControlStyleItem::csAcceptsControls, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csClickEvents, TControlStyleItem::csDoubleClicks,
                   TControlStyleItem::csOpaque});
  // Edits to the owned tab list reach TabsChanged through this handler.
  FTabs->OnChange = TNotifyEvent(this, &TCustomTabControl::TabsChanged);
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

// Unhooks the handler, so the list, which is destroyed after this body, cannot call back into a
// control being torn down.
TCustomTabControl::~TCustomTabControl() { FTabs->OnChange = nullptr; }

TStrings* TCustomTabControl::Tabs() const { return FTabs.get(); }

// Copies the strings into the owned list; the control keeps its own list and does not hold on to
// value.
void TCustomTabControl::SetTabs(TStrings* value) { FTabs->Assign(value); }

void TCustomTabControl::TabsChanged(TObject*) {
  // Outside loading, a selection past the end moves to the last tab, or to -1 when no tabs are
  // left. For example, with 3 tabs, index 2 and one tab removed, the index becomes 1.
  if (!Loading() && FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
  Realign();
  Invalidate();
}

void TCustomTabControl::SetTabIndex(int value) {
  if (Loading()) {
    FTabIndex = value;  // checked once the tabs are all read
    return;
  }
  // Accepts -1 (no tab) through Count-1. Unlike a click, this path neither asks OnChanging nor
  // fires OnChange.
  if (value < -1 || value >= FTabs->Count() || value == FTabIndex) return;
  FTabIndex = value;
  Invalidate();
}

void TCustomTabControl::Loaded() {
  TCustomControl::Loaded();
  // Repairs an index read from the stream: a value out of range becomes the first tab, or -1 when
  // there are no tabs.
  if (FTabIndex < -1 || FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() > 0 ? 0 : -1;
}

void TCustomTabControl::SetTabPosition(TTabPosition value) {
  if (FTabPosition == value) return;
  FTabPosition = value;
  Realign();
  Invalidate();
}

void TCustomTabControl::SetTabHeight(int value) {
  if (FTabHeight == value || value < 0) return;
  FTabHeight = value;
  Realign();
  Invalidate();
}

void TCustomTabControl::SetTabWidth(int value) {
  if (FTabWidth == value || value < 0) return;
  // Tab width changes only the extents along the strip, not DisplayRect, so no Realign is needed,
  // unlike TabHeight.
  FTabWidth = value;
  Invalidate();
}

int TCustomTabControl::StripHeight() const {
  // The default thickness is the font's text height plus half the padding; for example, 16 + 6 =
  // 22.
  return FTabHeight > 0 ? FTabHeight : TextExtentOf(Font(), "Wy").cy + TabPadding / 2;
}

int TCustomTabControl::TabExtent(int index) const {
  if (FTabWidth > 0) return FTabWidth;
  // For example, a caption 40 pixels wide gives a tab 52 pixels wide.
  return TextExtentOf(Font(), FTabs->Strings(index)).cx + TabPadding;
}

TRect TCustomTabControl::TabRect(int index) const {
  if (index < 0 || index >= FTabs->Count()) return {};
  int start = FrameWidth;
  // Tabs sit end to end, so the offset adds up every earlier extent, measuring the text again on
  // each call.
  for (int i = 0; i < index; ++i) start += TabExtent(i);
  int extent = TabExtent(index);
  int strip = StripHeight();
  switch (FTabPosition) {
    case TTabPosition::tpBottom: return Bounds(start, Height() - strip, extent, strip);
    // Side positions swap the axes: the strip becomes a column as wide as the strip thickness, and
    // each tab's extent runs downward.
    case TTabPosition::tpLeft: return Bounds(0, start, strip, extent);
    case TTabPosition::tpRight: return Bounds(Width() - strip, start, strip, extent);
    default: return Bounds(start, 0, extent, strip);
  }
}

int TCustomTabControl::IndexOfTabAt(int x, int y) const {
  for (int i = 0; i < FTabs->Count(); ++i)
    if (TabRect(i).Contains({x, y})) return i;
  return -1;
}

TRect TCustomTabControl::DisplayRect() const {
  // Starts just inside the frame, then gives up the strip on the side where the tabs sit.
  TRect r{FrameWidth, FrameWidth, Width() - FrameWidth, Height() - FrameWidth};
  int strip = StripHeight();
  switch (FTabPosition) {
    case TTabPosition::tpBottom: r.Bottom -= strip; break;
    case TTabPosition::tpLeft: r.Left += strip; break;
    case TTabPosition::tpRight: r.Right -= strip; break;
    default: r.Top += strip; break;
  }
  // Clamping turns a control smaller than frame plus strip into an empty rectangle instead of an
  // inverted one.
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

void TCustomTabControl::AdjustClientRect(TRect& rect) const { rect = DisplayRect(); }

bool TCustomTabControl::CanChange() {
  bool allow = true;
  // A handler may set allow to false to veto the change.
  OnChanging(this, allow);
  return allow;
}

void TCustomTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    int index = IndexOfTabAt(x, y);
    // The click must hit a tab other than the selected one, and OnChanging must agree, before the
    // index moves and Change fires.
    if (index >= 0 && index != FTabIndex && CanChange()) {
      FTabIndex = index;
      Invalidate();
      Change();
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomTabControl::MouseMove(TShiftState shift, int x, int y) {
  if (FHotTrack) {
    int hot = IndexOfTabAt(x, y);
    // Repaints only when the hot tab actually changes, including moving off every tab to -1.
    if (hot != FHotIndex) {
      FHotIndex = hot;
      Invalidate();
    }
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomTabControl::Dispatch(TMessage& message) {
  // Clears the hot tab when the mouse leaves, so no tab stays highlighted; the message still goes
  // on to the base class.
  if (message.Msg == CM_MOUSELEAVE && FHotIndex >= 0) {
    FHotIndex = -1;
    Invalidate();
  }
  TCustomControl::Dispatch(message);
}

void TCustomTabControl::Paint() {
  TCanvas* canvas = Canvas();
  FillSolid(canvas, ClientRect(), Color());
  TRect display = DisplayRect();
  // The display rectangle grown back by FrameWidth on every side gives the outer frame.
  Frame3D(canvas, {display.Left - FrameWidth, display.Top - FrameWidth, display.Right + FrameWidth,
                   display.Bottom + FrameWidth},
          clBtnHighlight, cl3DDkShadow, 1);
  // A snapshot of the canvas font, restored before each tab, so that a hot or disabled colour does
  // not carry over to later tabs.
  TFont normal;
  normal.Assign(canvas->Font());
  auto drawTab = [&](int i, bool selected) {
    TRect r = TabRect(i);
    // The selected tab stands out a little and joins the display area.
    if (selected) r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
    FillSolid(canvas, r, Color());
    Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
    canvas->Font()->Assign(&normal);
    if (FHotTrack && i == FHotIndex) canvas->Font()->SetColor(clHighlight);
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    DrawCaption(canvas, r, FTabs->Strings(i), TAlignment::taCenter);
  };
  // The selected tab is drawn last, so its rectangle, enlarged by 2 on each side, covers the edges
  // of its neighbours.
  for (int i = 0; i < FTabs->Count(); ++i)
    if (i != FTabIndex) drawTab(i, false);
  if (FTabIndex >= 0) drawTab(FTabIndex, true);
}

}  // namespace kv
