/*
 * Exercises a collection of owned items through a small item type with a text field and a
 * collection subclass that counts its update notifications. Tests build items with Add or Insert,
 * then check indexes, IDs, display names, name paths, batched updates and copying between
 * collections.
 */
#include <gtest/gtest.h>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/collection.h"

using namespace kv;

namespace {

// Item whose display name and copy both come from Text, falling back to the base item when Text is
// empty or the source is not a TNamedItem.
class TNamedItem : public TCollectionItem {
  KV_CLASS(TNamedItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  std::string Text;
  std::string GetDisplayName() const override { return Text.empty() ? TCollectionItem::GetDisplayName() : Text; }
  void Assign(const TPersistent* source) override {
    if (auto* other = dynamic_cast<const TNamedItem*>(source)) {
      Text = other->Text;
      return;
    }
    TCollectionItem::Assign(source);
  }
  // Changed(false) reports this one item, which shows up as a per-item Update call in the counting
  // collection.
  void Touch() { Changed(false); }
};
KV_IMPLEMENT_CLASS(TNamedItem)
void TNamedItem::RegisterMembers(TClassBuilder<TNamedItem>&) {}

// Records each Update call: a null item counts as a whole-collection update, and any other item is
// appended to ItemUpdates.
class TCountingCollection : public TCollection {
public:
  TCountingCollection() : TCollection(TNamedItem::StaticClass()) {}
  int WholeUpdates = 0;
  std::vector<TCollectionItem*> ItemUpdates;

protected:
  void Update(TCollectionItem* item) override {
    if (item)
      ItemUpdates.push_back(item);
    else
      ++WholeUpdates;
  }
};

TNamedItem* AddNamed(TCollection& c, const char* text) {
  auto* item = static_cast<TNamedItem*>(c.Add());
  item->Text = text;
  return item;
}

}  // namespace

// Items get IDs 0, 1 and 2. Moving b (ID 1) to index 0 and then deleting index 0 removes b, so ID
// 2 now sits at index 1 and ID 1 is no longer found.
TEST(Collection, AddDeleteAndIndexMoves) {
  TCountingCollection c;
  AddNamed(c, "a");
  TNamedItem* b = AddNamed(c, "b");
  AddNamed(c, "c");
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(b->Index(), 1);
  EXPECT_EQ(b->ID(), 1);
  b->SetIndex(0);
  EXPECT_EQ(c.Items(0), b);
  EXPECT_EQ(static_cast<TNamedItem*>(c.Items(1))->Text, "a");
  c.Delete(0);
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c.FindItemID(2), c.Items(1));
  EXPECT_EQ(c.FindItemID(1), nullptr);
  TCollectionItem* inserted = c.Insert(0);
  EXPECT_EQ(inserted->Index(), 0);
  EXPECT_EQ(inserted->ID(), 3);  // IDs are never reused
  EXPECT_THROW(c.Items(5), EListError);
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, DisplayNamesDefaultToTheClassName) {
  auto* band = TComponent::Create(nullptr);
  band->SetName("Band1");
  TCollection c(TNamedItem::StaticClass(), band, "Evaluations");
  TNamedItem* item = AddNamed(c, "");
  EXPECT_EQ(item->DisplayName(), "TNamedItem");
  item->Text = "Total";
  EXPECT_EQ(item->DisplayName(), "Total");
  // The path joins the owner's name, the collection's property name and the item's index.
  EXPECT_EQ(item->GetNamePath(), "Band1.Evaluations[0]");
  c.Clear();
  band->Free();
}

// Adding "a" outside a batch gives one whole update and Touch gives one per-item update. Inside
// BeginUpdate/EndUpdate the two adds and the touch add nothing until EndUpdate, which produces a
// single whole update.
TEST(Collection, UpdateNotificationsRespectBeginEndUpdate) {
  TCountingCollection c;
  AddNamed(c, "a");
  EXPECT_EQ(c.WholeUpdates, 1);
  auto* item = static_cast<TNamedItem*>(c.Items(0));
  item->Touch();
  EXPECT_EQ(c.ItemUpdates, (std::vector<TCollectionItem*>{item}));
  c.BeginUpdate();
  AddNamed(c, "b");
  AddNamed(c, "c");
  item->Touch();
  EXPECT_EQ(c.WholeUpdates, 1);
  c.EndUpdate();
  EXPECT_EQ(c.WholeUpdates, 2);
  EXPECT_EQ(c.ItemUpdates.size(), 1u);
}

TEST(Collection, AssignCopiesItems) {
  TCountingCollection source, dest;
  AddNamed(source, "x");
  AddNamed(source, "y");
  AddNamed(dest, "old");
  // Assign replaces dest's "old" item with copies of both source items.
  dest.Assign(&source);
  ASSERT_EQ(dest.Count(), 2);
  EXPECT_EQ(static_cast<TNamedItem*>(dest.Items(1))->Text, "y");
  // Assign with null falls through to the base Assign, which the test expects to throw.
  EXPECT_THROW(dest.Items(0)->Assign(nullptr), EConvertError);
}
