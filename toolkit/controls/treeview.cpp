/*
 * Implements a self-drawn tree view over a TTreeNodes list. Rows are the visible nodes in
 * depth-first order, each ItemHeight tall and indented by level, and row geometry is recomputed
 * from VisibleNodes on each call. Selection changes go through SetSelected, which asks OnChanging,
 * expands the node's ancestors and fires OnChange. Node edits reach the view through NodesChanged
 * and NodeDeleting. The mouse and key handlers do no tree work when HasNativePeer reports a peer
 * for the control.
 */
#include "toolkit/controls/treeview.h"

#include <algorithm>

#include "toolkit/controls/nativepeer.h"
#include "toolkit/controls/paintutils.h"
#include "toolkit/controls/publish.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"

namespace kv {

KV_IMPLEMENT_CLASS(TCustomTreeView)
void TCustomTreeView::RegisterMembers(TClassBuilder<TCustomTreeView>&) {}

KV_IMPLEMENT_CLASS(TTreeView)
void TTreeView::RegisterMembers(TClassBuilder<TTreeView>& c) {
  PublishProps(c, {TPub::Align});
  c.Prop("BorderStyle", &TCustomTreeView::BorderStyle, &TCustomTreeView::SetBorderStyle)
      .Default(TBorderStyle::bsSingle);
  c.Prop("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Default(clWindow)
      .Stored(&TControl::IsColorStored);
  PublishProps(c, {TPub::Ctl3D, TPub::DragCursor, TPub::DragMode, TPub::Enabled, TPub::Font});
  c.Prop("HideSelection", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection).Default(true);
  // Pixels of horizontal offset for each level of depth.
  c.Prop("Indent", &TCustomTreeView::Indent, &TCustomTreeView::SetIndent).Default(19);
  PublishProps(c, {TPub::ParentColor, TPub::ParentCtl3D, TPub::ParentFont, TPub::ParentShowHint, TPub::PopupMenu});
  c.Prop("ReadOnly", &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly).Default(false);
  c.Prop("RightClickSelect", &TCustomTreeView::RightClickSelect, &TCustomTreeView::SetRightClickSelect)
      .Default(false);
  c.Prop("ShowButtons", &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons).Default(true);
  PublishProps(c, {TPub::ShowHint});
  c.Prop("ShowLines", &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines).Default(true);
  c.Prop("ShowRoot", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot).Default(true);
  PublishProps(c, {TPub::TabOrder});
  c.Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true);
  PublishProps(c, {TPub::Visible});
  c.Prop("OnChange", &TCustomTreeView::OnChange, &TCustomTreeView::OnChange);
  c.Prop("OnChanging", &TCustomTreeView::OnChanging, &TCustomTreeView::OnChanging);
  PublishProps(c, {TPub::OnClick, TPub::OnDblClick, TPub::OnDragDrop, TPub::OnDragOver, TPub::OnEndDrag,
                   TPub::OnEnter, TPub::OnExit, TPub::OnKeyDown, TPub::OnKeyPress, TPub::OnKeyUp,
                   TPub::OnMouseDown, TPub::OnMouseMove, TPub::OnMouseUp, TPub::OnStartDrag});
}

TCustomTreeView::TCustomTreeView(TComponent* owner)
    : TCustomControl(owner), FNodes(std::make_unique<TTreeNodes>(this)) {
  SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csDoubleClicks, TControlStyleItem::csOpaque});
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
}

TCustomTreeView::~TCustomTreeView() {
  // The selection pointer is dropped before the nodes it points into are freed.
  FSelected = nullptr;
  FNodes.reset();  // before the control's members go: the nodes call back
}

bool TCustomTreeView::CanChange(TTreeNode* node) {
  bool allow = true;
  OnChanging(this, node, allow);
  return allow;
}

void TCustomTreeView::SetSelected(TTreeNode* node) {
  // Selecting the same node again does nothing; if OnChanging vetoes, the old selection stays.
  if (node == FSelected || !CanChange(node)) return;
  FSelected = node;
  // Expanding the ancestors puts the new selection on a visible row; each expansion also triggers
  // a repaint.
  if (node) node->MakeVisible();
  Invalidate();
  Change(node);
}

void TCustomTreeView::NodesChanged() {
  // Checks FNodes, so a call made while the destructor resets the list does not repaint.
  if (FNodes) Invalidate();
}

void TCustomTreeView::NodeDeleting(TTreeNode* node) {
  // The selection goes with its node, silently: nothing is left to ask about.
  for (TTreeNode* n = FSelected; n; n = n->Parent())
    if (n == node) {
      // Matches either the selection itself or one of its ancestors.
      FSelected = nullptr;
      break;
    }
}

void TCustomTreeView::FullExpand() {
  // Only top-level nodes are walked here; Expand(true) reaches into each subtree.
  for (TTreeNode* n = FNodes->GetFirstNode(); n; n = n->GetNextSibling()) n->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  for (TTreeNode* n = FNodes->GetFirstNode(); n; n = n->GetNextSibling()) n->Collapse(true);
}

void TCustomTreeView::SetHideSelection(bool value) {
  if (FHideSelection == value) return;
  FHideSelection = value;
  Invalidate();
}

void TCustomTreeView::SetIndent(int value) {
  if (value < 0 || value == FIndent) return;
  FIndent = value;
  Invalidate();
}

void TCustomTreeView::SetShowButtons(bool value) {
  if (FShowButtons == value) return;
  FShowButtons = value;
  Invalidate();
}

void TCustomTreeView::SetShowLines(bool value) {
  if (FShowLines == value) return;
  FShowLines = value;
  Invalidate();
}

void TCustomTreeView::SetShowRoot(bool value) {
  if (FShowRoot == value) return;
  FShowRoot = value;
  Invalidate();
}

void TCustomTreeView::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  Invalidate();
}

std::vector<TTreeNode*> TCustomTreeView::VisibleNodes() const {
  std::vector<TTreeNode*> rows;
  for (TTreeNode* n = FNodes->GetFirstNode(); n; n = n->GetNext())
    if (n->IsVisible()) rows.push_back(n);
  return rows;
}

// Row height is the text height plus two pixels.
int TCustomTreeView::ItemHeight() const { return TextExtentOf(Font(), "Wy").cy + 2; }

int TCustomTreeView::NodeIndent(const TTreeNode* node) const {
  // For example, with BorderSize 2, Indent 19 and a level-1 node with ShowRoot set: 2 + 2*19 = 40.
  return BorderSize() + (node->Level() + (FShowRoot ? 1 : 0)) * FIndent;
}

TRect TCustomTreeView::NodeRect(const TTreeNode* node) const {
  auto rows = VisibleNodes();
  auto it = std::find(rows.begin(), rows.end(), node);
  if (it == rows.end()) return {};
  // The row's position in the visible list times the row height gives its top.
  int top = BorderSize() + static_cast<int>(it - rows.begin()) * ItemHeight();
  return {NodeIndent(node), top, Width() - BorderSize(), top + ItemHeight()};
}

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const {
  if (y < BorderSize()) return nullptr;
  auto rows = VisibleNodes();
  // Integer division maps y to a row; with border 2 and height 18, y = 40 gives (40-2)/18 = 2. x
  // plays no part.
  size_t row = static_cast<size_t>((y - BorderSize()) / ItemHeight());
  return row < rows.size() ? rows[row] : nullptr;
}

void TCustomTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Takes focus first, so the selection paints in focused colours.
  if (CanFocus() && !Focused()) SetFocus();
  if (TTreeNode* node = GetNodeAt(x, y); node && !HasNativePeer(this)) {
    // The button area is the Indent-wide column just left of the node's indent, and it exists only
    // for nodes with children.
    bool onButton = node->HasChildren() && x < NodeIndent(node) && x >= NodeIndent(node) - FIndent;
    // A left click on the button, or a left double-click, toggles expansion without selecting; any
    // other left click, or a right click when RightClickSelect is set, selects.
    if (button == TMouseButton::mbLeft && (onButton || shift.Contains(TShiftStateItem::ssDouble)))
      node->SetExpanded(!node->Expanded());
    else if (button == TMouseButton::mbLeft || (button == TMouseButton::mbRight && FRightClickSelect))
      SetSelected(node);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomTreeView::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (HasNativePeer(this)) return;
  auto rows = VisibleNodes();
  if (rows.empty()) return;
  // index is -1 when nothing is selected, so both Down and Up then pick row 0.
  auto at = std::find(rows.begin(), rows.end(), FSelected);
  int index = at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
  switch (key) {
    // Down stops at the last row: with 5 rows, index 4 stays at 4.
    case VK_DOWN: SetSelected(rows[static_cast<size_t>(std::min<int>(index + 1, rows.size() - 1))]); break;
    case VK_UP: SetSelected(rows[static_cast<size_t>(std::max(index - 1, 0))]); break;
    case VK_RIGHT:
      // Right expands one level only.
      if (FSelected) FSelected->Expand(false);
      break;
    case VK_LEFT:
      // Left collapses an expanded node first; a second press moves the selection to its parent.
      if (FSelected && FSelected->Expanded()) FSelected->Collapse(false);
      else if (FSelected && FSelected->Parent()) SetSelected(FSelected->Parent());
      break;
    // Other keys return with key unchanged.
    default: return;
  }
  // Handled keys are set to zero to mark them as used.
  key = 0;
}

void TCustomTreeView::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  if (FBorderStyle == TBorderStyle::bsSingle) {
    // Two nested one-pixel frames; each call returns the rectangle inside its frame.
    r = Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    r = Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
  }
  FillSolid(canvas, r, Color());
  // Saved before the loop, because each row sets its own font colour on the canvas.
  TColor text = canvas->Font()->Color();
  int h = ItemHeight(), top = r.Top;
  for (TTreeNode* node : VisibleNodes()) {
    // Painting ends at the first row that starts at or below the bottom of the client area.
    if (top >= r.Bottom) break;
    int left = NodeIndent(node);
    if (FShowButtons && node->HasChildren()) {
      // A small box with a minus (expanded) or a plus (collapsed).
      TRect box = Bounds(left - FIndent / 2 - 4, top + h / 2 - 4, 9, 9);
      Frame3D(canvas, box, clBtnShadow, clBtnShadow, 1);
      canvas->Pen()->SetColor(clWindowText);
      canvas->MoveTo(box.Left + 2, box.Top + 4);
      // The horizontal stroke is the minus; a collapsed node also gets the vertical stroke, which
      // makes a plus.
      canvas->LineTo(box.Right - 2, box.Top + 4);
      if (!node->Expanded()) {
        canvas->MoveTo(box.Left + 4, box.Top + 2);
        canvas->LineTo(box.Left + 4, box.Bottom - 2);
      }
    }
    TSize extent = TextExtentOf(canvas->Font(), node->Text());
    TRect label = Bounds(left + 2, top, extent.cx + 4, h);
    // A selection shows when the control is focused, or also when unfocused if HideSelection is
    // off, then in button-face colour.
    bool selected = node == FSelected && (Focused() || !FHideSelection);
    if (selected) FillSolid(canvas, label, Focused() ? clHighlight : clBtnFace);
    // Disabled text is grey first of all; a selected row in a focused control takes the highlight
    // text colour; every other row keeps the saved colour.
    canvas->Font()->SetColor(!Enabled() ? clGrayText : selected && Focused() ? clHighlightText : text);
    DrawCaption(canvas, {label.Left + 2, label.Top, label.Right, label.Bottom}, node->Text(),
                TAlignment::taLeftJustify);
    top += h;
  }
}

}  // namespace kv
