#pragma once
// TTreeNode and TTreeNodes: the items of a tree view. Nodes own their
// children; the tree view owns the list of top-level nodes. Each node has a
// text and an untyped Data pointer that the node does not own.
#include <memory>
#include <string>
#include <vector>

namespace kv {

class TCustomTreeView;
class TTreeNodes;

class TTreeNode {
public:
  TTreeNode(TTreeNodes* owner, TTreeNode* parent);
  ~TTreeNode();
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  const std::string& Text() const { return FText; }
  void SetText(const std::string& value);
  void* Data() const { return FData; }
  void SetData(void* value) { FData = value; }

  // The parent node; nullptr for a top-level node.
  TTreeNode* Parent() const;
  int Count() const { return static_cast<int>(FChildren.size()); }
  bool HasChildren() const { return !FChildren.empty(); }
  // A child by index; a bad index raises EListError.
  TTreeNode* Item(int index) const;
  TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front().get(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // The next node in the whole tree, depth first.
  TTreeNode* GetNext() const;
  int Index() const;  // among its siblings
  int Level() const;  // 0 for a top-level node
  int AbsoluteIndex() const;

  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool value);
  void Expand(bool recursive);
  void Collapse(bool recursive);
  // True when every parent is expanded.
  bool IsVisible() const;
  void MakeVisible();
  bool Selected() const;
  void SetSelected(bool value);
  // Orders the children by text (without regard to case), and their children.
  void AlphaSort(bool recursive = true);
  // Removes the node and its children from the tree and frees them.
  void Delete();

  TTreeNodes* Owner() const { return FOwner; }
  TCustomTreeView* TreeView() const;

private:
  friend class TTreeNodes;
  TTreeNode* Insert(int index, const std::string& text, void* data);
  void Changed() const;

  TTreeNodes* FOwner;
  TTreeNode* FParent;  // the hidden root for a top-level node
  std::string FText;
  void* FData = nullptr;
  bool FExpanded = false;
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

class TTreeNodes {
public:
  explicit TTreeNodes(TCustomTreeView* owner);
  ~TTreeNodes();

  // The number of all nodes, at every level.
  int Count() const;
  // A node by absolute index (depth first); a bad index raises EListError.
  TTreeNode* Item(int index) const;
  TTreeNode* GetFirstNode() const { return FRoot->GetFirstChild(); }
  int TopCount() const { return FRoot->Count(); }

  // A node added as the last sibling of sibling (a top-level node when sibling
  // is nullptr), or as the last child of parent.
  TTreeNode* Add(TTreeNode* sibling, const std::string& text) { return AddObject(sibling, text, nullptr); }
  TTreeNode* AddObject(TTreeNode* sibling, const std::string& text, void* data);
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text) { return AddChildObject(parent, text, nullptr); }
  TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, void* data);
  // A node inserted just before sibling (at the end of the top level when nullptr).
  TTreeNode* Insert(TTreeNode* sibling, const std::string& text) { return InsertObject(sibling, text, nullptr); }
  TTreeNode* InsertObject(TTreeNode* sibling, const std::string& text, void* data);
  void Delete(TTreeNode* node) { if (node) node->Delete(); }
  void Clear();
  void AlphaSort(bool recursive = true) { FRoot->AlphaSort(recursive); }
  // Copies texts, data and expansion of another list.
  void Assign(const TTreeNodes& source);

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  TCustomTreeView* Owner() const { return FOwner; }

private:
  friend class TTreeNode;
  bool IsRoot(const TTreeNode* node) const { return node == FRoot.get(); }
  // The tree changed: the view repaints unless an update is running.
  void Changed();
  // A node and its children are about to go.
  void Deleting(TTreeNode* node);

  TCustomTreeView* FOwner;
  std::unique_ptr<TTreeNode> FRoot;
  int FUpdateCount = 0;
};

}  // namespace kv
