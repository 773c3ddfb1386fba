// The native peer of the tree view: a QTreeWidget mirroring the nodes.
#include <QHeaderView>
#include <QTreeWidget>
#include <unordered_map>

#include "toolkit/controls/treeview.h"
#include "toolkit/qt/nativepeer.h"
#include "toolkit/qt/standardpeers.h"

namespace kv {

namespace {

// Mirrors the model's nodes into QTreeWidgetItems, with FNodes mapping each item to its node. Sync
// rebuilds the items only when the structure differs; otherwise it updates text and expansion in
// place.
class TTreeViewPeer : public TNativePeer {
public:
  TTreeViewPeer(TTreeView* tree, QWidget* parent) : TNativePeer(tree, new QTreeWidget(parent)), FTree(tree) {
    auto* widget = static_cast<QTreeWidget*>(Widget());
    widget->setHeaderHidden(true);
    widget->setColumnCount(1);
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A null current item gives a null node, which is passed on as the selection.
    QObject::connect(widget, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* current) {
      TTreeNode* node = NodeOf(current);
      FromUser([this, node] { FTree->SetSelected(node); });  // OnChanging may refuse
    });
    QObject::connect(widget, &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* item) {
      // Items with no node in FNodes are ignored.
      FromUser([this, item] { if (TTreeNode* n = NodeOf(item)) n->SetExpanded(true); });
    });
    QObject::connect(widget, &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* item) {
      FromUser([this, item] { if (TTreeNode* n = NodeOf(item)) n->SetExpanded(false); });
    });
    // A right press selects only with RightClickSelect.
    ForwardMouse(widget->viewport(), [this] { return !FTree->RightClickSelect(); });
    ForwardKeys(widget);
    SyncNow();
  }

protected:
  void Sync() override {
    auto* widget = static_cast<QTreeWidget*>(Widget());
    // Items are rebuilt only when the shape differs, so a sync that changes only text or expansion
    // keeps the existing items.
    if (!SameShape()) Rebuild();
    for (auto& [item, node] : FNodes) {
      // Text is set only when it differs, which avoids needless item changes.
      if (item->text(0) != QString::fromStdString(node->Text())) item->setText(0, QString::fromStdString(node->Text()));
      item->setExpanded(node->Expanded());
    }
    // ItemOf gives nullptr when nothing is selected or the node has no item; with no selection,
    // clearSelection then removes any highlight that is left.
    widget->setCurrentItem(ItemOf(FTree->Selected()));
    if (!FTree->Selected()) widget->clearSelection();
    widget->setIndentation(FTree->Indent());
    widget->setRootIsDecorated(FTree->ShowRoot());
  }

private:
  // Returns nullptr for a null item or one that is not in the map.
  TTreeNode* NodeOf(QTreeWidgetItem* item) const {
    auto it = FNodes.find(item);
    return it == FNodes.end() ? nullptr : it->second;
  }
  // A linear scan over every item, so each lookup costs time in proportion to the node count.
  QTreeWidgetItem* ItemOf(const TTreeNode* node) const {
    for (auto& [item, n] : FNodes)
      if (n == node) return item;
    return nullptr;
  }
  // The widget's items still stand for the same nodes, in the same order.
  bool SameShape() const {
    auto* widget = static_cast<QTreeWidget*>(Widget());
    // Walks the items in the widget's order alongside the nodes in GetNext order. At each step the
    // item must map to that node and have the item of the node's parent as its parent; for root
    // nodes both sides are null.
    QTreeWidgetItemIterator it(widget);
    for (TTreeNode* node = FTree->Items()->GetFirstNode(); node; node = node->GetNext(), ++it)
      if (!*it || NodeOf(*it) != node || (node->Parent() != NodeOf((*it)->parent()))) return false;
    // Items left over after the last node mean the widget has more items than the model.
    return !*it;
  }
  void Rebuild() {
    auto* widget = static_cast<QTreeWidget*>(Widget());
    // clear deletes every item, so the map's now dangling keys are cleared next.
    widget->clear();
    FNodes.clear();
    std::unordered_map<const TTreeNode*, QTreeWidgetItem*> items;
    for (TTreeNode* node = FTree->Items()->GetFirstNode(); node; node = node->GetNext()) {
      // The parent's item comes from items, which relies on GetNext reaching a parent before its
      // children.
      QTreeWidgetItem* item = node->Parent() ? new QTreeWidgetItem(items[node->Parent()])
                                             : new QTreeWidgetItem(widget);
      item->setText(0, QString::fromStdString(node->Text()));
      items[node] = item;
      FNodes[item] = node;
    }
  }

  TTreeView* FTree;
  // Keyed by item, because the widget's signals report items.
  std::unordered_map<QTreeWidgetItem*, TTreeNode*> FNodes;
};

}  // namespace

void RegisterTreePeer() {
  RegisterPeerFactory(TTreeView::StaticClass(), [](TWinControl* c, QWidget* parent) -> std::unique_ptr<TQtWindowPeer> {
    return std::make_unique<TTreeViewPeer>(static_cast<TTreeView*>(c), parent);
  });
}

}  // namespace kv
