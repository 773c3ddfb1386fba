/*
 * Tests a tree view whose fixture builds a root "Querys" with three child nodes, each carrying a
 * pointer into Data. Every OnChanging and OnChange is recorded as a line of text in Events. Allow
 * decides what OnChanging answers, so a test can first refuse a selection change and then allow
 * it. ClickOn clicks just inside a node's rect, so its clicks go through the form's mouse
 * handling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/treeview.h"
#include "toolkit/core/exceptions.h"

using namespace kv;

namespace {

// A dataset editor's tree: a root "Querys" with a node per query.
struct TreeFixture {
  TForm* Form = TForm::Create(nullptr);
  TTreeView* Tree = TTreeView::Create(Form);
  TTreeNode* Root;
  // Node data points at these elements, so the sorting test can check that each node kept its own
  // pointer.
  int Data[3] = {1, 2, 3};
  std::vector<std::string> Events;
  bool Allow = true;

  TreeFixture() {
    Form->SetBounds(0, 0, 300, 300);
    Form->Show();
    Tree->SetBounds(0, 0, 200, 200);
    Tree->SetParent(Form);
    Root = Tree->Items()->Add(nullptr, "Querys");
    Tree->Items()->AddChildObject(Root, "orders", &Data[0]);
    Tree->Items()->AddChildObject(Root, "Customers", &Data[1]);
    Tree->Items()->AddChildObject(Root, "items", &Data[2]);
    Tree->OnChanging = [this](TObject*, TTreeNode* node, bool& allow) {
      Events.push_back("changing " + (node ? node->Text() : std::string("-")));
      allow = Allow;
    };
    Tree->OnChange = [this](TObject*, TTreeNode* node) {
      Events.push_back("change " + (node ? node->Text() : std::string("-")));
    };
  }
  ~TreeFixture() {
    // Clears any mouse capture before the form and its tree are freed.
    SetCaptureControl(nullptr);
    Form->Free();
  }
  void ClickOn(TTreeNode* node, uint32_t down = WM_LBUTTONDOWN, uint32_t up = WM_LBUTTONUP) {
    TRect r = Tree->NodeRect(node);
    // The offsets 4 and 2 put the point just inside the node's rect.
    MouseInput(Form, down, {r.Left + 4, r.Top + 2});
    MouseInput(Form, up, {r.Left + 4, r.Top + 2});
  }
};

}  // namespace

TEST(TreeView, NodesKeepTheirDataThroughSortingAndCountAtEveryLevel) {
  TreeFixture t;
  EXPECT_EQ(t.Tree->Items()->Count(), 4);
  EXPECT_EQ(t.Root->Count(), 3);
  t.Tree->AlphaSort();
  std::vector<std::string> texts;
  for (int i = 0; i < t.Root->Count(); ++i) texts.push_back(t.Root->Item(i)->Text());
  // Sorting reorders the root's children by their text.
  EXPECT_EQ(texts, (std::vector<std::string>{"Customers", "items", "orders"}));
  EXPECT_EQ(t.Root->Item(0)->Data(), &t.Data[1]);
  EXPECT_EQ(t.Root->Item(2)->Data(), &t.Data[0]);
  // Items() numbers nodes in tree order across levels: the root is 0 and its children follow, so
  // after sorting index 3 is "orders".
  EXPECT_EQ(t.Tree->Items()->Item(3)->Text(), "orders");
  EXPECT_EQ(t.Root->Item(1)->Level(), 1);
  EXPECT_EQ(t.Root->Item(1)->Parent(), t.Root);
  EXPECT_EQ(t.Root->Parent(), nullptr);
  EXPECT_THROW(t.Root->Item(3), EListError);
  // The tree has four nodes, so index 4 throws, just as child index 3 does.
  EXPECT_THROW(t.Tree->Items()->Item(4), EListError);
  // Children are hidden until their parent is expanded.
  EXPECT_EQ(t.Tree->VisibleNodes().size(), 1u);
  t.Root->Expand(true);
  EXPECT_EQ(t.Tree->VisibleNodes().size(), 4u);
}

TEST(TreeView, OnChangingThatRefusesKeepsTheOldNodeSelected) {
  struct Case {
    const char* name;
    std::function<void(TreeFixture&, TTreeNode*)> select;
  };
  const Case cases[] = {
      {"from code", [](TreeFixture& t, TTreeNode* n) { t.Tree->SetSelected(n); }},
      {"by a click", [](TreeFixture& t, TTreeNode* n) { t.ClickOn(n); }},
      {"by the arrow key", [](TreeFixture& t, TTreeNode*) { KeyInput(t.Form, WM_KEYDOWN, VK_DOWN); }},
  };
  for (const Case& c : cases) {
    TreeFixture t;
    // Expanded so that clicks and the arrow key can reach the children.
    t.Root->Expand(false);
    t.Tree->SetSelected(t.Root);
    t.Tree->SetFocus();
    // Drops the events raised while setting up.
    t.Events.clear();
    TTreeNode* orders = t.Root->Item(0);
    t.Allow = false;
    // The arrow-key case ignores the node: moving down from the root reaches "orders", the first
    // child.
    c.select(t, orders);
    EXPECT_EQ(t.Tree->Selected(), t.Root) << c.name;
    // A refused change raises only OnChanging, and the selection stays on the root.
    EXPECT_EQ(t.Events, std::vector<std::string>{"changing orders"}) << c.name;
    t.Allow = true;
    c.select(t, orders);
    EXPECT_EQ(t.Tree->Selected(), orders) << c.name;
    EXPECT_TRUE(orders->Selected()) << c.name;
    EXPECT_EQ(t.Events, (std::vector<std::string>{"changing orders", "changing orders", "change orders"})) << c.name;
  }
}

TEST(TreeView, MouseSelectsExpandsAndRightClickSelectsOnlyWhenAsked) {
  TreeFixture t;
  t.ClickOn(t.Root, WM_LBUTTONDBLCLK, WM_LBUTTONUP);  // a double click expands
  EXPECT_TRUE(t.Root->Expanded());
  TTreeNode* customers = t.Root->Item(1);
  t.ClickOn(customers, WM_RBUTTONDOWN, WM_RBUTTONUP);
  // Without RightClickSelect, a right click leaves the selection alone.
  EXPECT_NE(t.Tree->Selected(), customers);
  t.Tree->SetRightClickSelect(true);
  t.ClickOn(customers, WM_RBUTTONDOWN, WM_RBUTTONUP);
  EXPECT_EQ(t.Tree->Selected(), customers);
  // The button left of a node with children expands and collapses it; the
  // selection inside a collapsed node moves up to it.
  TRect root = t.Tree->NodeRect(t.Root);
  // Half an indent to the left of the node's rect hits its expand button.
  MouseInput(t.Form, WM_LBUTTONDOWN, {root.Left - t.Tree->Indent() / 2, root.Top + 2});
  MouseInput(t.Form, WM_LBUTTONUP, {root.Left - t.Tree->Indent() / 2, root.Top + 2});
  EXPECT_FALSE(t.Root->Expanded());
  EXPECT_EQ(t.Tree->Selected(), t.Root);
}

TEST(TreeView, DeletingOrClearingDropsTheSelectionWithoutEvents) {
  TreeFixture t;
  TTreeNode* items = t.Root->Item(2);
  t.Tree->SetSelected(items);
  EXPECT_TRUE(t.Root->Expanded());  // selecting makes the node visible
  t.Events.clear();
  t.Root->Item(0)->Delete();
  // Deleting a different node keeps the selection.
  EXPECT_EQ(t.Tree->Selected(), items);
  t.Tree->Items()->Delete(t.Root);
  // Deleting the root with its children clears the selection and empties the tree.
  EXPECT_EQ(t.Tree->Selected(), nullptr);
  EXPECT_EQ(t.Tree->Items()->Count(), 0);
  t.Tree->Items()->Add(nullptr, "again");
  t.Tree->SetSelected(t.Tree->Items()->GetFirstNode());
  t.Events.clear();
  t.Tree->Items()->Clear();
  EXPECT_EQ(t.Tree->Selected(), nullptr);
  // Neither deleting nor clearing raises selection events.
  EXPECT_TRUE(t.Events.empty());
}
