/*
 * Checks component ownership, notifications and naming through TWatcher, which logs every insert
 * and remove notice it hears, plus its own destruction, into a shared vector. Tests compare those
 * logs with expected sequences to show the order in which an owner frees its components, when an
 * insertion is announced, how free-notification links work both ways and how an owner keeps names
 * unique. Other tests cover moving components between owners, state flags spreading down the
 * ownership tree and name lookup after renames, moves and frees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/component.h"

using namespace kv;

namespace {

// Records every notification it receives, and its own destruction.
class TWatcher : public TComponent {
  KV_CLASS(TWatcher, TComponent)
public:
  explicit TWatcher(TComponent* owner, std::vector<std::string>* log = nullptr) : TComponent(owner), FLog(log) {}
  ~TWatcher() override {
    if (FLog) FLog->push_back("destroy " + Name());
  }
  // Calls the base first, then logs notices about other components as its own name, + or -, the
  // component's name and its class. It drops Watched once that component is removed, so tests can
  // see the pointer cleared.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (FLog && component != this)
      FLog->push_back(Name() + (operation == TOperation::opInsert ? " +" : " -") + component->Name() + ":" +
                      component->ClassName());
    if (operation == TOperation::opRemove && component == Watched) Watched = nullptr;
  }
  TComponent* Watched = nullptr;

private:
  std::vector<std::string>* FLog;
};
KV_IMPLEMENT_CLASS(TWatcher)
void TWatcher::RegisterMembers(TClassBuilder<TWatcher>&) {}

// A component whose class is only known once its constructor has finished.
class TLateClass : public TComponent {
  KV_CLASS(TLateClass, TComponent)
public:
  using TComponent::TComponent;
};
KV_IMPLEMENT_CLASS(TLateClass)
void TLateClass::RegisterMembers(TClassBuilder<TLateClass>&) {}

// Sets the name and returns the same pointer, so creation and naming fit in one expression.
TWatcher* Named(TWatcher* w, const char* name) {
  w->SetName(name);
  return w;
}

}  // namespace

TEST(Component, OwnerFreesWhatItOwnsLastInsertedFirst) {
  std::vector<std::string> log;
  auto* owner = TComponent::Create(nullptr);
  Named(TWatcher::Create(owner, &log), "A");
  Named(TWatcher::Create(owner, &log), "B");
  Named(TWatcher::Create(owner, &log), "C");
  ASSERT_EQ(owner->ComponentCount(), 3);
  EXPECT_EQ(owner->Components(1)->Name(), "B");
  EXPECT_EQ(owner->Components(2)->ComponentIndex(), 2);
  // Clearing drops the notices from the creation steps, so only lines written during Free remain.
  log.clear();
  owner->Free();
  std::vector<std::string> destroyed;
  for (const auto& line : log)
    if (line.rfind("destroy", 0) == 0) destroyed.push_back(line);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"destroy C", "destroy B", "destroy A"}));
}

TEST(Component, FreeingAnOwnedComponentLeavesItsOwner) {
  auto* owner = TComponent::Create(nullptr);
  auto* a = TComponent::Create(owner);
  auto* b = TComponent::Create(owner);
  a->Free();
  ASSERT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), b);
  // After a is freed, only index 0 is valid.
  EXPECT_THROW(owner->Components(1), EListError);
  owner->Free();
}

TEST(Component, OwnedComponentsHearOfInsertionAndRemovalWithTheirFullClass) {
  std::vector<std::string> log;
  auto* owner = TComponent::Create(nullptr);
  auto* watcher = Named(TWatcher::Create(owner, &log), "W");
  auto* late = TLateClass::Create(owner);
  late->SetName("L");
  late->Free();
  // The insertion is logged with an empty name, since the name is set afterwards, but already with
  // the class TLateClass rather than a base class.
  EXPECT_EQ(log, (std::vector<std::string>{"W +:TLateClass", "W -L:TLateClass"}));
  EXPECT_EQ(watcher->Owner(), owner);
  owner->Free();
}

TEST(Component, PlainNewIsAnnouncedAtTheOwnersNextChange) {
  std::vector<std::string> log;
  auto* owner = TComponent::Create(nullptr);
  Named(TWatcher::Create(owner, &log), "W");
  // Unlike Create, plain new leaves the insertion unannounced, although the component is already
  // counted.
  auto* late = new TLateClass(owner);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(owner->ComponentCount(), 2);
  // A later change to the owner, here adding and freeing a temporary component, delivers the
  // pending announcement.
  TComponent::Create(owner)->Free();
  EXPECT_NE(std::find(log.begin(), log.end(), "W +:TLateClass"), log.end());
  late->Free();
  owner->Free();
}

TEST(Component, FreeNotificationWorksBothWays) {
  std::vector<std::string> log;
  auto* a = Named(TWatcher::Create(nullptr, &log), "A");
  auto* b = Named(TWatcher::Create(nullptr, &log), "B");
  a->Watched = b;
  b->Watched = a;
  a->FreeNotification(b);
  // The expected log holds one removal line for B, so the second request added no second link.
  a->FreeNotification(b);  // asking twice links once
  b->Free();
  EXPECT_EQ(a->Watched, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"A -B:TWatcher", "destroy B"}));
  log.clear();

  auto* c = Named(TWatcher::Create(nullptr, &log), "C");
  a->FreeNotification(c);
  c->Watched = a;
  // A asked to hear of C, yet C still hears of A being freed.
  a->Free();  // c asked nothing, yet the link works in both directions
  EXPECT_EQ(c->Watched, nullptr);
  log.clear();

  auto* d = Named(TWatcher::Create(nullptr, &log), "D");
  c->FreeNotification(d);
  // Removing the link means D's free sends C no notice; only D's own destruction is logged.
  c->RemoveFreeNotification(d);
  d->Free();
  EXPECT_EQ(log, (std::vector<std::string>{"destroy D"}));
  c->Free();
}

TEST(Component, NamesAreValidatedAndUniquePerOwner) {
  auto* owner = TComponent::Create(nullptr);
  auto* a = TComponent::Create(owner);
  auto* b = TComponent::Create(owner);
  struct Case { const char* name; bool valid; };
  // A name is valid if it is empty or starts with a letter or underscore followed by letters,
  // digits or underscores. A leading digit, a blank, a hyphen or a non-ASCII letter is rejected.
  const Case cases[] = {{"Band1", true}, {"_x", true}, {"", true}, {"1Band", false}, {"a b", false},
                        {"Ä", false},    {"x-y", false}};
  for (const Case& c : cases) {
    if (c.valid) {
      EXPECT_NO_THROW(a->SetName(c.name)) << c.name;
    } else {
      try {
        a->SetName(c.name);
        ADD_FAILURE() << c.name;
      } catch (const EComponentError& e) {
        // The message quotes the rejected name and then adds a fixed text.
        EXPECT_EQ(e.Message(), std::string("'") + c.name + "' ist kein gültiger Komponentenname");
      }
    }
  }
  a->SetName("Query1");
  // Uniqueness ignores case, and the failed rename leaves b's name unchanged.
  EXPECT_THROW(b->SetName("QUERY1"), EComponentError);
  EXPECT_EQ(b->Name(), "");
  a->SetName("query1");  // a new case of its own name is fine
  EXPECT_EQ(owner->FindComponent("QUERY1"), a);
  EXPECT_EQ(owner->FindComponent("nothing"), nullptr);
  // An empty name is never found, even though several components may carry it.
  EXPECT_EQ(owner->FindComponent(""), nullptr);
  owner->Free();
}

TEST(Component, InsertAndRemoveMoveBetweenOwners) {
  std::vector<std::string> log;
  auto* first = TComponent::Create(nullptr);
  auto* second = TComponent::Create(nullptr);
  Named(TWatcher::Create(second, &log), "W");
  auto* c = TComponent::Create(first);
  c->SetName("C");
  // Inserting c into second takes it out of first, and W hears of c both on arrival and on
  // removal.
  second->InsertComponent(c);
  EXPECT_EQ(first->ComponentCount(), 0);
  EXPECT_EQ(c->Owner(), second);
  second->RemoveComponent(c);
  EXPECT_EQ(c->Owner(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"W +C:TComponent", "W -C:TComponent"}));
  c->Free();
  first->Free();
  second->Free();
}

TEST(Component, StateAndDesigningReachOwnedComponents) {
  auto* owner = TComponent::Create(nullptr);
  auto* child = TComponent::Create(owner);
  // Designing reaches existing children and components created afterwards, while Loaded clears
  // csLoading.
  owner->SetDesigning(true);
  EXPECT_TRUE(child->ComponentState().Contains(TComponentStateItem::csDesigning));
  auto* later = TComponent::Create(owner);
  EXPECT_TRUE(later->ComponentState().Contains(TComponentStateItem::csDesigning));
  owner->IncludeState(TComponentStateItem::csLoading);
  owner->Loaded();
  EXPECT_FALSE(owner->ComponentState().Contains(TComponentStateItem::csLoading));
  owner->Free();
}

TEST(Component, ComponentIndexCanBeMoved) {
  auto* owner = TComponent::Create(nullptr);
  auto* a = TComponent::Create(owner);
  auto* b = TComponent::Create(owner);
  auto* c = TComponent::Create(owner);
  // Moving c to index 0 shifts a and b up by one, so the order becomes c, a, b.
  c->SetComponentIndex(0);
  EXPECT_EQ(owner->Components(0), c);
  EXPECT_EQ(owner->Components(1), a);
  EXPECT_EQ(b->ComponentIndex(), 2);
  owner->Free();
}

TEST(Component, StackAndDeletedComponentsStillCleanUp) {
  std::vector<std::string> log;
  auto* watcher = Named(TWatcher::Create(nullptr, &log), "W");
  {
    // Destroying a stack-allocated owner still frees what it owns and notifies the watcher linked
    // to it.
    TComponent owner(nullptr);
    auto* owned = TComponent::Create(&owner);
    watcher->FreeNotification(owned);
    watcher->Watched = owned;
  }
  EXPECT_EQ(watcher->Watched, nullptr);
  delete watcher;
}

TEST(Component, EverythingOwnedKnowsItIsBeingDestroyedBeforeAnyIsFreed) {
  auto* owner = TComponent::Create(nullptr);
  auto* first = TWatcher::Create(owner);
  auto* second = TComponent::Create(owner);
  auto* grandChild = TComponent::Create(first);
  bool firstSawDestroying = false;
  first->FreeNotification(second);
  EXPECT_FALSE(grandChild->ComponentState().Contains(TComponentStateItem::csDestroying));
  // second goes first (last inserted); first hears of it while still waiting its turn.
  first->Watched = second;
  // Destroying marks the whole ownership tree, grandchildren included, before anything is freed.
  owner->Destroying();
  firstSawDestroying = first->ComponentState().Contains(TComponentStateItem::csDestroying) &&
                       grandChild->ComponentState().Contains(TComponentStateItem::csDestroying);
  EXPECT_TRUE(firstSawDestroying);
  owner->Free();
}

// Finding by name follows renames, moves between owners and frees.
TEST(Component, FindComponentFollowsRenamesMovesAndFrees) {
  auto* owner = TComponent::Create(nullptr);
  auto* other = TComponent::Create(nullptr);
  auto* a = TComponent::Create(owner);
  a->SetName("Alpha");
  auto* b = TComponent::Create(owner);
  b->SetName("Beta");
  // The rename drops "Alpha" from lookup and makes "Gamma" findable in any case.
  a->SetName("Gamma");
  EXPECT_EQ(owner->FindComponent("alpha"), nullptr);
  EXPECT_EQ(owner->FindComponent("GAMMA"), a);
  b->SetName("Alpha");  // the old name of a is free again
  EXPECT_EQ(owner->FindComponent("Alpha"), b);
  // Moving a removes its name from owner's lookup and adds it to other's.
  other->InsertComponent(a);
  EXPECT_EQ(owner->FindComponent("Gamma"), nullptr);
  EXPECT_EQ(other->FindComponent("Gamma"), a);
  b->Free();
  EXPECT_EQ(owner->FindComponent("Alpha"), nullptr);
  b = TComponent::Create(owner);
  b->SetName("Alpha");
  EXPECT_EQ(owner->FindComponent("Alpha"), b);
  // Clearing a name removes it from lookup.
  b->SetName("");
  EXPECT_EQ(owner->FindComponent("Alpha"), nullptr);
  owner->Free();
  other->Free();
}

namespace {
// An owner that lets several of its components share a name.
class TLaxOwner : public TComponent {
  KV_CLASS(TLaxOwner, TComponent)
public:
  using TComponent::TComponent;
protected:
  // Accepting every rename lets several owned components keep the same name.
  void ValidateRename(TComponent*, const std::string&, const std::string&) override {}
};
KV_IMPLEMENT_CLASS(TLaxOwner)
void TLaxOwner::RegisterMembers(TClassBuilder<TLaxOwner>&) {}
}  // namespace

TEST(Component, FindComponentWithSharedNamesFindsAnother) {
  auto* owner = TLaxOwner::Create(nullptr);
  auto* a = TComponent::Create(owner);
  a->SetName("Same");
  auto* b = TComponent::Create(owner);
  b->SetName("Same");
  // With shared names, lookup returns the first-inserted match; once that one is freed, the next
  // is found.
  EXPECT_EQ(owner->FindComponent("same"), a);
  a->Free();
  EXPECT_EQ(owner->FindComponent("same"), b);
  owner->Free();
}
