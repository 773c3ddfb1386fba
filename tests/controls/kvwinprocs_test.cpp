/*
 * Tests the message-hook component, which replaces the WindowProc of a root control and of every
 * control it reaches below, keeping one section per hooked control in Sections. Each hooked
 * message raises OnBeforeMsg, then the control's own handling, then OnAfterMsg; a child inserted
 * into a watched container raises OnAdd and one removed from it raises OnDelete, and either
 * handler can veto by clearing action. NoUseControl lists names and class names that are never
 * hooked. The Tree fixture supplies a small control tree, Log records before and after events for
 * one message, and Hooked tells whether a control's WindowProc has been replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/kvwinprocs.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/core/stringlist.h"

using namespace kv;

namespace {

// A form with a panel holding a label and a nested panel; the nested panel is
// parented by the outer one but owned by the form, so it is reached twice.
struct Tree {
  // The form owns every control in the fixture, so the destructor's single Free releases them all.
  TForm* Form = TForm::Create(nullptr);
  TPanel* Outer = TPanel::Create(Form);
  TLabel* Label = TLabel::Create(Form);
  TPanel* Inner = TPanel::Create(Form);
  Tree() {
    Outer->SetName("Outer");
    Label->SetName("Label1");
    Inner->SetName("Inner");
    Outer->SetParent(Form);
    // Label and Inner both hang below Outer, so hooking Outer reaches them; the form above is
    // never reached.
    Label->SetParent(Outer);
    Inner->SetParent(Outer);
  }
  ~Tree() { Form->Free(); }
};

// Records the events of a hook component as readable lines.
struct Log {
  std::vector<std::string> Lines;
  // Only one message is logged; by default it is CM_CONTROLCHANGE, which the tests expect Outer to
  // receive when a child is inserted into it or removed from it.
  uint32_t Only = CM_CONTROLCHANGE;
  void Bind(TKVWinProcs* w) {
    w->OnBeforeMsg = [this](TControl* c, TMessage& m) {
      // Logs names rather than text, so each line identifies the control.
      if (m.Msg == Only) Lines.push_back("before " + c->Name());
    };
    w->OnAfterMsg = [this](TControl* c, TMessage& m) {
      if (m.Msg == Only) Lines.push_back("after " + c->Name());
    };
  }
};

// Any WindowProc other than the control's own WndProc counts as hooked, including one installed by
// something other than this component.
bool Hooked(TControl* c) { return !(c->WindowProc == TWndMethod(c, &TControl::WndProc)); }

}  // namespace

// Created with Outer as its owner, the component hooks Outer at index 0 and then Label and Inner;
// NoUseControl starts with one entry, and adding an already watched control returns nullptr and
// leaves the count at 3.
TEST(WinProcs, WatchesTheOwnerAndEverythingOwnedOrParentedBelowIt) {
  Tree t;
  TKVWinProcs* w = TKVWinProcs::Create(t.Outer);
  ASSERT_EQ(w->Sections()->Count(), 3);
  EXPECT_EQ(w->Sections()->Controls(0), t.Outer);
  EXPECT_EQ(w->Sections()->IndexofControl(t.Label), 1);
  EXPECT_EQ(w->Sections()->IndexofControl(t.Inner), 2);
  EXPECT_EQ(w->Sections()->IndexofControl(t.Form), -1);
  EXPECT_EQ(w->NoUseControl()->Text(), "TStretchHandles\n");
  EXPECT_EQ(w->Sections()->Add(t.Label), nullptr) << "a second Add changes nothing";
  EXPECT_EQ(w->Sections()->Count(), 3);
}

// The before handler sees the old text and the after handler the new one, so the control handles
// the message between them; the Result set in OnAfterMsg is what Perform returns.
TEST(WinProcs, RaisesBeforeAndAfterAroundTheControlsOwnHandling) {
  Tree t;
  TKVWinProcs* w = TKVWinProcs::Create(nullptr);
  w->Init(t.Outer);
  std::vector<std::string> order;
  w->OnBeforeMsg = [&](TControl* c, TMessage& m) {
    if (m.Msg == WM_SETTEXT) order.push_back("before " + c->Text());
  };
  w->OnAfterMsg = [&](TControl* c, TMessage& m) {
    if (m.Msg == WM_SETTEXT) {
      order.push_back("after " + c->Text());
      m.Result = 42;  // the handler may change the message
    }
  };
  // Gives the control a known text, then clears the log so that only the next message is checked.
  t.Outer->SetText("old");
  order.clear();
  std::string text = "new";
  EXPECT_EQ(t.Outer->Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(&text)), 42);
  EXPECT_EQ(order, (std::vector<std::string>{"before old", "after new"}));
  w->Free();
}

// Entries match names and class names regardless of case; refusing Outer, by name or by class,
// also leaves Label unhooked because nothing below a refused control is reached, while refusing
// Label leaves Outer hooked, and "Other" matches nothing.
TEST(WinProcs, NoUseControlRefusesByNameOrClassInAnyCaseAndNothingBelowIsReached) {
  struct Case {
    const char* entry;
    bool outerWatched, labelWatched;
  };
  const Case cases[] = {{"OUTER", false, false}, {"tpanel", false, false}, {"label1", true, false},
                        {"TLABEL", true, false}, {"Other", true, true}};
  for (const Case& c : cases) {
    Tree t;
    TKVWinProcs* w = TKVWinProcs::Create(nullptr);
    w->NoUseControl()->Add(c.entry);
    w->Init(t.Outer);
    EXPECT_EQ(w->Sections()->IndexofControl(t.Outer) >= 0, c.outerWatched) << c.entry;
    EXPECT_EQ(w->Sections()->IndexofControl(t.Label) >= 0, c.labelWatched) << c.entry;
    // A refused root keeps its own WindowProc.
    EXPECT_EQ(Hooked(t.Outer), c.outerWatched) << c.entry;
    w->Free();
  }
}

// UseControl is false for nullptr, and SetNoUseControl replaces the list, so the default entry is
// gone and only Label1 is refused.
TEST(WinProcs, UseControlAndNoUseControlAssignment) {
  Tree t;
  TKVWinProcs* w = TKVWinProcs::Create(nullptr);
  EXPECT_FALSE(w->UseControl(nullptr));
  EXPECT_TRUE(w->UseControl(t.Label));
  TStringList list;
  list.Add("Label1");
  w->SetNoUseControl(&list);
  EXPECT_EQ(w->NoUseControl()->Text(), "Label1\n") << "assignment replaces the default";
  EXPECT_FALSE(w->UseControl(t.Label));
  EXPECT_TRUE(w->UseControl(t.Outer));
  w->Free();
}

// OnAdd comes before Outer's before and after pair in every case, including a veto and a refusal;
// only the plain case adds a section, and a child that is already watched is not added a second
// time.
TEST(WinProcs, InsertionRaisesOnAddBeforeTheContainersHandlingAndWatchesTheChild) {
  struct Case {
    const char* name;
    bool veto, refuse, already;
    bool watched;
  };
  const Case cases[] = {{"plain", false, false, false, true},
                        {"vetoed", true, false, false, false},
                        {"refused by NoUseControl", false, true, false, false},
                        {"already watched", false, false, true, true}};
  for (const Case& c : cases) {
    Tree t;
    TPanel* child = TPanel::Create(t.Form);
    child->SetName("Child");
    TKVWinProcs* w = TKVWinProcs::Create(nullptr);
    if (c.refuse) w->NoUseControl()->Add("Child");
    w->Init(t.Outer);
    // Adding the child by hand before it is reparented gives the duplicate case.
    if (c.already) w->Sections()->Add(child);
    int before = w->Sections()->Count();
    Log log;
    log.Bind(w);
    w->OnAdd = [&](TControl* sender, TMessage& m, bool& action) {
      EXPECT_EQ(sender, child);
      log.Lines.push_back("add " + sender->Name());
      if (c.veto) action = false;
    };
    child->SetParent(t.Outer);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"add Child", "before Outer", "after Outer"})) << c.name;
    EXPECT_EQ(w->Sections()->IndexofControl(child) >= 0, c.watched) << c.name;
    // The count grows by exactly one only when the child becomes watched and was not watched
    // before.
    EXPECT_EQ(w->Sections()->Count(), before + (c.watched && !c.already ? 1 : 0)) << c.name;
    w->Free();
  }
}

// Moving Inner out of Outer raises OnDelete after Outer's own handling; without a veto, Inner's
// section is freed and its WindowProc restored, with a veto it stays, and in both cases Deep,
// below Inner, keeps its section.
TEST(WinProcs, RemovalRaisesOnDeleteAfterTheContainersHandlingAndFreesOnlyThatSection) {
  struct Case {
    const char* name;
    bool veto;
  };
  for (const Case& c : {Case{"plain", false}, Case{"vetoed", true}}) {
    Tree t;
    TLabel* deep = TLabel::Create(t.Form);
    deep->SetName("Deep");
    deep->SetParent(t.Inner);
    TKVWinProcs* w = TKVWinProcs::Create(nullptr);
    w->Init(t.Outer);
    Log log;
    log.Bind(w);
    w->OnDelete = [&](TControl* sender, TMessage&, bool& action) {
      log.Lines.push_back("delete " + sender->Name());
      if (c.veto) action = false;
    };
    // The form is not in the watched tree, so only Outer, which loses the child, sees the change.
    t.Inner->SetParent(t.Form);
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"before Outer", "after Outer", "delete Inner"})) << c.name;
    EXPECT_EQ(w->Sections()->IndexofControl(t.Inner) >= 0, c.veto) << c.name;
    EXPECT_EQ(Hooked(t.Inner), c.veto) << c.name;
    EXPECT_GE(w->Sections()->IndexofControl(deep), 0) << "sections below the removed control stay";
    w->Free();
  }
}

// Label was refused, so removing it raises no OnDelete even though Outer is watched and handles
// the change.
TEST(WinProcs, RemovingAChildThatIsNotWatchedRaisesNoOnDelete) {
  Tree t;
  TKVWinProcs* w = TKVWinProcs::Create(nullptr);
  w->NoUseControl()->Add("Label1");
  w->Init(t.Outer);
  int deletes = 0;
  w->OnDelete = [&](TControl*, TMessage&, bool&) { ++deletes; };
  t.Label->SetParent(nullptr);
  EXPECT_EQ(deletes, 0);
  w->Free();
}

// Free restores all four controls' own procedures and raises no before, after or delete event
// while doing so.
TEST(WinProcs, DestructionRestoresEveryControlAndRaisesNoEvent) {
  Tree t;
  TKVWinProcs* w = TKVWinProcs::Create(nullptr);
  w->Init(t.Form);
  ASSERT_TRUE(Hooked(t.Form));
  int events = 0;
  w->OnBeforeMsg = [&](TControl*, TMessage&) { ++events; };
  w->OnAfterMsg = [&](TControl*, TMessage&) { ++events; };
  w->OnDelete = [&](TControl*, TMessage&, bool&) { ++events; };
  // Resets the count so that only events raised during Free are counted.
  events = 0;
  w->Free();
  EXPECT_EQ(events, 0);
  for (TControl* c : {static_cast<TControl*>(t.Form), static_cast<TControl*>(t.Outer), static_cast<TControl*>(t.Label),
                      static_cast<TControl*>(t.Inner)})
    EXPECT_FALSE(Hooked(c)) << c->Name();
}

// A second Init drops every earlier section and restores those controls before hooking the new
// root; Inner has no children, so the count is 1, and Init(nullptr) leaves no sections.
TEST(WinProcs, InitReRootsOnAnotherControl) {
  Tree t;
  TKVWinProcs* w = TKVWinProcs::Create(nullptr);
  w->Init(t.Outer);
  w->Init(t.Inner);
  EXPECT_EQ(w->Sections()->Count(), 1);
  EXPECT_FALSE(Hooked(t.Outer));
  EXPECT_TRUE(Hooked(t.Inner));
  w->Init(nullptr);
  EXPECT_EQ(w->Sections()->Count(), 0);
  EXPECT_FALSE(Hooked(t.Inner));
  w->Free();
}

// Three hooks on one control, removed in every order: the remaining ones keep
// seeing every message, and the control ends with its own procedure.
TEST(WinProcs, HooksRemovedInAnyOrderKeepTheOthersWorking) {
  // All six orders in which three hooks can be removed.
  const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}, {1, 2, 0}, {2, 0, 1}};
  for (const auto& order : orders) {
    Tree t;
    TKVWinProcs* hooks[3];
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      hooks[i] = TKVWinProcs::Create(nullptr);
      // All three components hook the same label, so its procedure is layered three deep.
      hooks[i]->Init(t.Label);
      hooks[i]->OnAfterMsg = [&seen, i](TControl*, TMessage& m) {
        if (m.Msg == WM_NULL) ++seen[i];
      };
    }
    bool alive[3] = {true, true, true};
    for (int step = 0; step < 3; ++step) {
      hooks[order[step]]->Free();
      alive[order[step]] = false;
      int before[3] = {seen[0], seen[1], seen[2]};
      t.Label->Perform(WM_NULL);
      // After each removal, every remaining hook sees the WM_NULL exactly once and a freed hook
      // sees it no more, whether the removed hook was at the top, middle or bottom of the layers.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(seen[i] - before[i], alive[i] ? 1 : 0) << "hook " << i << " step " << step;
    }
    EXPECT_FALSE(Hooked(t.Label));
  }
}

// A procedure installed above the section must survive the section's removal: after Free, the
// foreign wrapper still counts the message and the call through saved still sets the label's text.
TEST(WinProcs, AForeignHookAboveKeepsWorkingWhenTheSectionBelowGoes) {
  Tree t;
  TKVWinProcs* w = TKVWinProcs::Create(nullptr);
  w->Init(t.Label);
  TWndMethod saved = t.Label->WindowProc;
  int foreign = 0;
  t.Label->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_SETTEXT) ++foreign;
    saved(m);
  };
  w->Free();
  std::string text = "still dispatched";
  t.Label->Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(&text));
  EXPECT_EQ(foreign, 1);
  EXPECT_EQ(t.Label->Text(), "still dispatched");
  // The wrapper refers to locals that end before Tree, so the label gets its own procedure back
  // before the form is freed.
  t.Label->WindowProc = TWndMethod(t.Label, &TControl::WndProc);
}

// A watched control destroyed first: its section goes without the control
// being touched again (AddressSanitizer reports any access to freed memory).
TEST(WinProcs, AWatchedControlDestroyedFirstIsDropped) {
  Tree t;
  TKVWinProcs* w = TKVWinProcs::Create(nullptr);
  w->Init(t.Outer);
  // Removal vetoed, so the label keeps its section outside the watched tree.
  w->OnDelete = [&](TControl*, TMessage&, bool& action) { action = false; };
  t.Label->SetParent(nullptr);
  ASSERT_GE(w->Sections()->IndexofControl(t.Label), 0);
  t.Label->Free();
  // Freeing the control drops its section, although no removal event reaches the component here.
  EXPECT_EQ(w->Sections()->IndexofControl(t.Label), -1);
  delete t.Inner;  // a plain delete: the notice comes from the base part
  EXPECT_EQ(w->Sections()->IndexofControl(t.Inner), -1);
  w->Free();
}

// The component is owned by the panel and watches the panel and its label; freeing the form must
// finish whatever the order in which the three are destroyed, and reaching SUCCEED is the check.
TEST(WinProcs, AHookOwnedByItsControlGoesWithIt) {
  TForm* form = TForm::Create(nullptr);
  TPanel* panel = TPanel::Create(form);
  panel->SetParent(form);
  TLabel* label = TLabel::Create(form);
  label->SetParent(panel);
  TKVWinProcs* w = TKVWinProcs::Create(panel);
  int after = 0;
  w->OnAfterMsg = [&](TControl*, TMessage&) { ++after; };
  ASSERT_EQ(w->Sections()->Count(), 2);
  form->Free();  // frees the panel, its label and the hook in whatever order the tree gives
  SUCCEED();
}

// Only Name, Tag, the four events and NoUseControl are published, in this order.
TEST(WinProcs, PublishesItsPropertiesInStreamOrder) {
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(TKVWinProcs::StaticClass())) names.push_back(p->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "OnBeforeMsg", "OnAfterMsg", "OnAdd", "OnDelete",
                                             "NoUseControl"}));
}
