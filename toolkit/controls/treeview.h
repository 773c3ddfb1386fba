#pragma once
// TTreeView: a tree of nodes with buttons to expand and collapse them. The
// selection moves by click, by arrow key or from code; OnChanging may refuse
// the move, which keeps the old node selected, and OnChange follows a move.
#include <memory>
#include <vector>

#include "toolkit/controls/customcontrol.h"
#include "toolkit/controls/treenodes.h"

namespace kv {

using TTVChangingEvent = TEvent<TObject*, TTreeNode*, bool&>;
using TTVChangedEvent = TEvent<TObject*, TTreeNode*>;

class TCustomTreeView : public TCustomControl {
  KV_CLASS(TCustomTreeView, TCustomControl)
public:
  explicit TCustomTreeView(TComponent* owner);
  ~TCustomTreeView() override;

  TTreeNodes* Items() const { return FNodes.get(); }
  TTreeNode* Selected() const { return FSelected; }
  // Moves the selection when OnChanging allows it; nullptr clears it.
  void SetSelected(TTreeNode* node);
  void AlphaSort() { FNodes->AlphaSort(true); }
  void FullExpand();
  void FullCollapse();

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  bool RightClickSelect() const { return FRightClickSelect; }
  void SetRightClickSelect(bool value) { FRightClickSelect = value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  // The indentation of each level in pixels; negative values are ignored.
  int Indent() const { return FIndent; }
  void SetIndent(int value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool value);
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool value);
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);

  // The nodes shown as rows, top to bottom: those whose parents are expanded.
  std::vector<TTreeNode*> VisibleNodes() const;
  int ItemHeight() const;
  TTreeNode* GetNodeAt(int x, int y) const;
  // The row of a visible node (its text from the indentation on); empty when hidden.
  TRect NodeRect(const TTreeNode* node) const;

  TTVChangingEvent OnChanging;
  TTVChangedEvent OnChange;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;

  // Called by the nodes.
  void NodesChanged();
  void NodeDeleting(TTreeNode* node);

protected:
  virtual bool CanChange(TTreeNode* node);
  virtual void Change(TTreeNode* node) { OnChange(this, node); }
  void Paint() override;
  void WMGetDlgCode(TMessage& message) override { message.Result = DLGC_WANTARROWS; }
  int BorderSize() const { return FBorderStyle == TBorderStyle::bsSingle ? 2 : 0; }
  // Where a node's row starts: its level's indentation.
  int NodeIndent(const TTreeNode* node) const;

private:
  std::unique_ptr<TTreeNodes> FNodes;
  TTreeNode* FSelected = nullptr;
  bool FReadOnly = false;
  bool FRightClickSelect = false;
  bool FHideSelection = true;
  int FIndent = 19;
  bool FShowButtons = true;
  bool FShowLines = true;
  bool FShowRoot = true;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
};

class TTreeView : public TCustomTreeView {
  KV_CLASS(TTreeView, TCustomTreeView)
public:
  using TCustomTreeView::TCustomTreeView;
};

}  // namespace kv
