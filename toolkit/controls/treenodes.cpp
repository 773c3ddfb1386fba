/*
 * Implements a tree of nodes under a hidden root held by the list: top-level nodes are the root's
 * children, and Parent reports nullptr for them. Each node owns its children through unique_ptrs.
 * GetNext walks depth first, and Count, Item and AbsoluteIndex recount from the first node on each
 * call. Edits report through TTreeNodes::Changed, which reaches the view only while no BeginUpdate
 * is open. Delete tells the list, and through it the view, before it frees a subtree.
 */
#include "toolkit/controls/treenodes.h"

#include <algorithm>
#include <functional>

#include "toolkit/controls/treeview.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/textutils.h"

namespace kv {

// Node ---------------------------------------------------------------------

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent) : FOwner(owner), FParent(parent) {}

TTreeNode::~TTreeNode() = default;

// A top-level node's FParent is the hidden root; the IsRoot test turns that into nullptr.
TTreeNode* TTreeNode::Parent() const { return FParent && !FOwner->IsRoot(FParent) ? FParent : nullptr; }

void TTreeNode::Changed() const { FOwner->Changed(); }

void TTreeNode::SetText(const std::string& value) {
  if (FText == value) return;
  FText = value;
  Changed();
}

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return FChildren[static_cast<size_t>(index)].get();
}

int TTreeNode::Index() const {
  // Only the hidden root has no FParent.
  if (!FParent) return -1;
  const auto& siblings = FParent->FChildren;
  // A linear search through the siblings; -1 if this node is not found among them.
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

TTreeNode* TTreeNode::GetNextSibling() const {
  if (!FParent) return nullptr;
  int next = Index() + 1;
  return next < FParent->Count() ? FParent->FChildren[static_cast<size_t>(next)].get() : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  if (!FParent) return nullptr;
  int prev = Index() - 1;
  return prev >= 0 ? FParent->FChildren[static_cast<size_t>(prev)].get() : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
  // Depth first: the first child if there is one, otherwise the next sibling of this node or of
  // its nearest ancestor that has one, stopping at the root. For example, with A(A1, A2) and B,
  // the order is A, A1, A2, B. Collapsed nodes are entered too.
  if (HasChildren()) return GetFirstChild();
  for (const TTreeNode* n = this; n && !FOwner->IsRoot(n); n = n->FParent)
    if (TTreeNode* sibling = n->GetNextSibling()) return sibling;
  return nullptr;
}

int TTreeNode::Level() const {
  int level = 0;
  for (TTreeNode* p = Parent(); p; p = p->Parent()) ++level;
  return level;
}

int TTreeNode::AbsoluteIndex() const {
  int index = 0;
  // Counts positions along GetNext, so the cost grows with the node's place in the tree.
  for (TTreeNode* n = FOwner->GetFirstNode(); n; n = n->GetNext(), ++index)
    if (n == this) return index;
  return -1;
}

void TTreeNode::SetExpanded(bool value) {
  if (FExpanded == value) return;
  FExpanded = value;
  // A collapsed node hides its children: a selection among them moves to it.
  if (!value)
    if (TCustomTreeView* view = TreeView(); view && view->Selected() && view->Selected() != this) {
      // Walks up from the selection; if this node is one of its ancestors, the selection moves
      // here, though the view's OnChanging can still veto it.
      for (TTreeNode* p = view->Selected()->Parent(); p; p = p->Parent())
        if (p == this) {
          view->SetSelected(this);
          break;
        }
    }
  Changed();
}

void TTreeNode::Expand(bool recursive) {
  // This node expands before its children.
  SetExpanded(true);
  if (recursive)
    for (auto& child : FChildren) child->Expand(true);
}

void TTreeNode::Collapse(bool recursive) {
  // Children collapse first; any selection below them is pulled up level by level and ends on this
  // node.
  if (recursive)
    for (auto& child : FChildren) child->Collapse(true);
  SetExpanded(false);
}

bool TTreeNode::IsVisible() const {
  for (TTreeNode* p = Parent(); p; p = p->Parent())
    if (!p->FExpanded) return false;
  return true;
}

void TTreeNode::MakeVisible() {
  // Each ancestor's SetExpanded also calls Changed.
  for (TTreeNode* p = Parent(); p; p = p->Parent()) p->SetExpanded(true);
}

TCustomTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }

bool TTreeNode::Selected() const { return TreeView() && TreeView()->Selected() == this; }

void TTreeNode::SetSelected(bool value) {
  TCustomTreeView* view = TreeView();
  if (!view) return;
  if (value) view->SetSelected(this);
  else if (view->Selected() == this) view->SetSelected(nullptr);
}

void TTreeNode::AlphaSort(bool recursive) {
  // stable_sort keeps texts that compare equal, ignoring case, in their current order.
  std::stable_sort(FChildren.begin(), FChildren.end(), [](const auto& a, const auto& b) {
    return CompareText(a->FText, b->FText) < 0;
  });
  if (recursive)
    for (auto& child : FChildren) child->AlphaSort(true);
  Changed();
}

TTreeNode* TTreeNode::Insert(int index, const std::string& text, void* data) {
  auto node = std::make_unique<TTreeNode>(FOwner, this);
  node->FText = text;
  node->FData = data;
  TTreeNode* result = node.get();
  // index must lie in 0..Count(): callers pass Count() to append, or a sibling's Index to go
  // before it.
  FChildren.insert(FChildren.begin() + index, std::move(node));
  Changed();
  return result;
}

void TTreeNode::Delete() {
  if (!FParent) return;  // the hidden root goes with its list
  // The view drops a selection inside this subtree while its pointers are still valid.
  FOwner->Deleting(this);
  // Kept in a local because this node is freed below and its members cannot be read afterwards.
  TTreeNodes* owner = FOwner;
  auto& siblings = FParent->FChildren;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<TTreeNode> self = std::move(*it);
  siblings.erase(it);
  self.reset();  // frees this node and its children
  owner->Changed();
}

// List ---------------------------------------------------------------------

TTreeNodes::TTreeNodes(TCustomTreeView* owner)
    : FOwner(owner), FRoot(std::make_unique<TTreeNode>(this, nullptr)) {
  FRoot->FExpanded = true;
}

TTreeNodes::~TTreeNodes() = default;

int TTreeNodes::Count() const {
  int count = 0;
  // Walks the whole tree on every call.
  for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext()) ++count;
  return count;
}

TTreeNode* TTreeNodes::Item(int index) const {
  if (index >= 0) {
    int i = 0;
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext(), ++i)
      if (i == index) return n;
  }
  // Reached for a negative index or one past the last node.
  RaiseListIndexError(index);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, void* data) {
  // The new node joins the end of sibling's parent, which is the hidden root for a top-level
  // sibling.
  TTreeNode* parent = sibling ? sibling->FParent : FRoot.get();
  return parent->Insert(parent->Count(), text, data);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data) {
  TTreeNode* p = parent ? parent : FRoot.get();
  return p->Insert(p->Count(), text, data);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* sibling, const std::string& text, void* data) {
  if (!sibling) return AddObject(nullptr, text, data);
  // Inserting at sibling's own position moves sibling one place later.
  return sibling->FParent->Insert(sibling->Index(), text, data);
}

void TTreeNodes::Clear() {
  if (!FRoot->HasChildren()) return;
  // Batched, so the view hears a single change at EndUpdate instead of one for each deleted node.
  BeginUpdate();
  while (TTreeNode* first = GetFirstNode()) first->Delete();
  EndUpdate();
}

void TTreeNodes::Assign(const TTreeNodes& source) {
  // Nests with Clear's own BeginUpdate; the view is told only at the final EndUpdate.
  BeginUpdate();
  Clear();
  // Rebuilds the tree recursively with Insert; Data pointer values are copied, not the data they
  // point to.
  std::function<void(const TTreeNode*, TTreeNode*)> copy = [&](const TTreeNode* from, TTreeNode* to) {
    for (const auto& child : from->FChildren) {
      TTreeNode* node = to->Insert(to->Count(), child->FText, child->FData);
      node->FExpanded = child->FExpanded;
      copy(child.get(), node);
    }
  };
  copy(source.FRoot.get(), FRoot.get());
  EndUpdate();
}

void TTreeNodes::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes negative.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TTreeNodes::Changed() {
  // FOwner may be nullptr for a list without a view.
  if (FUpdateCount == 0 && FOwner) FOwner->NodesChanged();
}

void TTreeNodes::Deleting(TTreeNode* node) {
  if (FOwner) FOwner->NodeDeleting(node);
}

}  // namespace kv
