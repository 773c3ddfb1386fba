/*
 * Implements a status bar that draws either one line of simple text or a row of panels. Panels
 * come from the owned TStatusPanels collection. PanelRect lays them end to end by width, and Paint
 * draws each with its bevel and aligned text, or only SimpleText when SimplePanel is on.
 */
#include "toolkit/controls/statusbar.h"

#include <algorithm>

#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"

namespace kv {

KV_IMPLEMENT_CLASS(TStatusBar)
void TStatusBar::RegisterMembers(TClassBuilder<TStatusBar>& c) {
  c.Prop("Align", &TControl::Align, &TControl::SetAlign).Default(TAlign::alBottom);
  PublishProps(c, {TPub::Color, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font});
  c.Prop("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
  PublishProps(c, {TPub::ParentColor, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu, TPub::ShowHint});
  c.Prop("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
  c.Prop("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
  c.Prop("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
  PublishProps(c, {TPub::Visible, TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver,
                   TPub::OnEndDrag, TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnResize,
                   TPub::OnStartDrag});
}

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner), FPanels(std::make_unique<TStatusPanels>(this)) {
  SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csDoubleClicks, TControlStyleItem::csOpaque});
  SetBounds(0, 0, 200, 19);
  SetColor(clBtnFace);
  SetAlign(TAlign::alBottom);
}

TStatusBar::~TStatusBar() = default;

// Copies the given collection's contents into the owned one; the passed pointer is not kept.
void TStatusBar::SetPanels(TStatusPanels* value) { FPanels->Assign(value); }

void TStatusBar::SetSimplePanel(bool value) {
  if (FSimplePanel == value) return;
  FSimplePanel = value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& value) {
  if (FSimpleText == value) return;
  FSimpleText = value;
  Invalidate();
}

void TStatusBar::SetSizeGrip(bool value) {
  if (FSizeGrip == value) return;
  FSizeGrip = value;
  Invalidate();
}

// Each panel starts after the widths of those before it, with a 2-pixel gap at the top and on the
// right. Example: with widths 50, 80 and 60, panel 1 runs from x 50 to 128. An index out of range
// gives an empty rect.
TRect TStatusBar::PanelRect(int index) const {
  if (index < 0 || index >= FPanels->Count()) return {};
  int left = 0;
  for (int i = 0; i < index; ++i) left += FPanels->Items(i)->Width();
  bool last = index == FPanels->Count() - 1;
  // The last panel stretches to the bar's right edge; max keeps right at or past left when the
  // earlier panels overflow the bar.
  int right = last ? std::max(left, Width()) : left + FPanels->Items(index)->Width();
  return {left, 2, right - 2, Height()};
}

void TStatusBar::Paint() {
  TCanvas* canvas = Canvas();
  FillSolid(canvas, ClientRect(), Color());
  if (!Enabled()) canvas->Font()->SetColor(clGrayText);
  auto panel = [&](TRect r, TStatusPanelBevel bevel, const std::string& text, TAlignment alignment) {
    if (bevel != TStatusPanelBevel::pbNone) {
      bool raised = bevel == TStatusPanelBevel::pbRaised;
      // Frame3D returns the inner rect, and the text is inset a further 2 pixels on each side.
      r = Frame3D(canvas, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, 1);
    }
    DrawCaption(canvas, {r.Left + 2, r.Top, r.Right - 2, r.Bottom}, text, alignment);
  };
  // Simple mode skips the panels and draws SimpleText flat and left-aligned.
  if (FSimplePanel) {
    panel({0, 2, Width(), Height()}, TStatusPanelBevel::pbNone, FSimpleText, TAlignment::taLeftJustify);
    return;
  }
  for (int i = 0; i < FPanels->Count(); ++i) {
    TStatusPanel* p = FPanels->Items(i);
    panel(PanelRect(i), p->Bevel(), p->Text(), p->Alignment());
  }
}

}  // namespace kv
