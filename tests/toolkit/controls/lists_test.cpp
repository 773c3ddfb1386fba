/*
 * Tests the standard list and text controls placed on a FormFixture form. Table-driven cases check
 * three things: changes made from code raise OnChange once, sorted lists keep each item's object
 * and move the selection with its item, and out-of-range item indexes are ignored. Further tests
 * cover memo lines, clicks and keys in list boxes, combo boxes and radio groups, and the spin
 * edit's limits. Events are counted through published properties, so one helper serves every
 * control type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "formfixture.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/radiogroup.h"
#include "toolkit/controls/spinedit.h"
#include "toolkit/controls/tabcontrol.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/core/typinfo.h"

using namespace kv;
using kvtest::FormFixture;

namespace {


// Counts the calls of a control's published OnChange (or OnClick).
int* CountEvent(TControl* control, const char* event) {
  // The counter lives on the heap and the caller takes ownership, as the tests do with unique_ptr.
  // SetMethodProp finds the event by its published name, so the same helper fits any control type
  // without a cast.
  auto* count = new int(0);
  SetMethodProp(control, event, TNotifyEvent([count](TObject*) { ++*count; }).ToMethod());
  return count;
}

void AddItems(TStrings* items) {
  for (const char* s : {"one", "two", "three"}) items->Add(s);
}

}  // namespace

TEST(StandardControls, ChangesFromCodeRaiseOnChangeOnceAsTheUsersDo) {
  struct Case {
    const char* name;
    std::function<TControl*(FormFixture&)> make;
    std::function<void(TControl*)> change;
    int expected;
    std::string text;  // the control's text afterwards
  };
  auto combo = [](TComboBoxStyle style) {
    return [style](FormFixture& f) {
      auto* c = f.Add<TComboBox>(Bounds(0, 0, 100, 21));
      c->SetStyle(style);
      AddItems(c->Items());
      return c;
    };
  };
  auto memo = [](FormFixture& f) {
    auto* m = f.Add<TMemo>(Bounds(0, 0, 100, 60));
    m->SetText("a\nb");
    return m;
  };
  auto asCombo = [](TControl* c) { return static_cast<TComboBox*>(c); };
  auto asMemo = [](TControl* c) { return static_cast<TMemo*>(c); };
  const TComboBoxStyle dropDown = TComboBoxStyle::csDropDown, list = TComboBoxStyle::csDropDownList;
  // The counter is attached after make, so setup such as the memo's first text is never counted.
  // Text equal to the current text raises nothing, and an item index past the three items is
  // ignored. A list-only combo accepts text only when it names an item, compared without regard to
  // case, and then shows the item's own spelling, so THREE becomes three.
  const Case cases[] = {
      {"edit text", [](FormFixture& f) { return f.Add<TEdit>(Bounds(0, 0, 100, 21)); },
       [](TControl* c) { c->SetText("typed"); }, 1, "typed"},
      {"edit, the same text again", [](FormFixture& f) { return f.Add<TEdit>(Bounds(0, 0, 100, 21)); },
       [](TControl* c) { c->SetText(""); }, 0, ""},
      {"memo text", memo, [](TControl* c) { c->SetText("x"); }, 1, "x"},
      {"memo line added", memo, [&](TControl* c) { asMemo(c)->Lines()->Add("c"); }, 1, "a\nb\nc"},
      {"memo line replaced", memo, [&](TControl* c) { asMemo(c)->Lines()->Put(0, "z"); }, 1, "z\nb"},
      {"memo lines assigned", memo,
       [&](TControl* c) {
         // Assigning three CRLF-separated lines counts as a single change, and the trailing line
         // break leaves no empty last line.
         TStringList lines;
         lines.SetText("1\r\n2\r\n3\r\n");
         asMemo(c)->Lines()->Assign(&lines);
       },
       1, "1\n2\n3"},
      {"memo lines cleared", memo, [&](TControl* c) { asMemo(c)->Lines()->Clear(); }, 1, ""},
      {"combo item index", combo(dropDown), [&](TControl* c) { asCombo(c)->SetItemIndex(1); }, 1, "two"},
      {"combo item index out of range", combo(dropDown), [&](TControl* c) { asCombo(c)->SetItemIndex(3); }, 0, ""},
      {"combo free text", combo(dropDown), [](TControl* c) { c->SetText("four"); }, 1, "four"},
      {"list-only combo text names an item", combo(list), [](TControl* c) { c->SetText("THREE"); }, 1, "three"},
      {"list-only combo text names no item", combo(list), [](TControl* c) { c->SetText("four"); }, 0, ""},
      {"spin edit value", [](FormFixture& f) { return f.Add<TSpinEdit>(Bounds(0, 0, 100, 21)); },
       [](TControl* c) { static_cast<TSpinEdit*>(c)->SetValue(7); }, 1, "7"},
  };
  for (const Case& c : cases) {
    FormFixture f;
    TControl* control = c.make(f);
    // Counts only what change does, since the control is fully built by now.
    std::unique_ptr<int> changes(CountEvent(control, "OnChange"));
    c.change(control);
    EXPECT_EQ(*changes, c.expected) << c.name;
    EXPECT_EQ(control->Text(), c.text) << c.name;
  }
}

TEST(StandardControls, MemoLinesAreItsTextSplitAtLineBreaks) {
  FormFixture f;
  auto* memo = f.Add<TMemo>(Bounds(0, 0, 100, 60));
  // CRLF input is stored with LF breaks and the final break adds no empty line, so there are two
  // lines.
  memo->Lines()->SetText("Select *\r\nfrom customers\r\n");
  EXPECT_EQ(memo->Text(), "Select *\nfrom customers");
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), "from customers");
  memo->Lines()->Insert(1, "-- all");
  EXPECT_EQ(memo->Lines()->Strings(1), "-- all");
  memo->Lines()->Delete(0);
  EXPECT_EQ(memo->Text(), "-- all\nfrom customers");
  // Index 5 is past the two lines, so Delete throws EListError.
  EXPECT_THROW(memo->Lines()->Delete(5), EListError);
  // Typing Enter starts a new line; a read-only memo takes nothing.
  memo->SetFocus();
  KeyInput(f.Form, WM_CHAR, '\r');
  KeyInput(f.Form, WM_CHAR, 'x');
  // Enter followed by x gives a third line holding x, so the typing went in at the end of the
  // text.
  EXPECT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(memo->Lines()->Strings(2), "x");
  memo->SetReadOnly(true);
  KeyInput(f.Form, WM_CHAR, 'y');
  EXPECT_EQ(memo->Lines()->Strings(2), "x");
}

TEST(StandardControls, SortedListsKeepObjectsAndTheSelectionFollowsItsItem) {
  struct Case {
    const char* name;
    std::function<TControl*(FormFixture&)> make;
    std::function<TStrings*(TControl*)> items;
    std::function<int(TControl*)> index;
    std::function<void(TControl*, int)> select;
    std::function<void(TControl*, bool)> sort;
  };
  const Case cases[] = {
      {"list box", [](FormFixture& f) { return f.Add<TListBox>(Bounds(0, 0, 100, 100)); },
       [](TControl* c) { return static_cast<TListBox*>(c)->Items(); },
       [](TControl* c) { return static_cast<TListBox*>(c)->ItemIndex(); },
       [](TControl* c, int i) { static_cast<TListBox*>(c)->SetItemIndex(i); },
       [](TControl* c, bool s) { static_cast<TListBox*>(c)->SetSorted(s); }},
      {"combo box", [](FormFixture& f) { return f.Add<TComboBox>(Bounds(0, 0, 100, 21)); },
       [](TControl* c) { return static_cast<TComboBox*>(c)->Items(); },
       [](TControl* c) { return static_cast<TComboBox*>(c)->ItemIndex(); },
       [](TControl* c, int i) { static_cast<TComboBox*>(c)->SetItemIndex(i); },
       [](TControl* c, bool s) { static_cast<TComboBox*>(c)->SetSorted(s); }},
  };
  TStringList a, b, c3;  // any objects will do as the items' objects
  for (const Case& c : cases) {
    FormFixture f;
    TControl* control = c.make(f);
    TStrings* items = c.items(control);
    // Added out of order with customers first; its object c3 must stay with it through sorting.
    items->AddObject("customers", &c3);
    items->AddObject("Aliases", &a);
    items->AddObject("bands", &b);
    c.select(control, 0);
    // Sorting gives Aliases, bands, customers, so the selected customers moves from index 0 to 2.
    c.sort(control, true);
    ASSERT_EQ(items->Count(), 3) << c.name;
    EXPECT_EQ(items->Strings(0), "Aliases") << c.name;
    EXPECT_EQ(items->Objects(0), &a) << c.name;
    EXPECT_EQ(items->Objects(1), &b) << c.name;
    EXPECT_EQ(items->Objects(2), &c3) << c.name;
    EXPECT_EQ(c.index(control), 2) << c.name;
    items->AddObject("accounts", nullptr);  // sorted in before the selection
    // accounts sorts before Aliases, so the comparison ignores case; by plain character codes, A
    // would come before a.
    EXPECT_EQ(items->IndexOf("accounts"), 0) << c.name;
    // The selection follows customers again, from 2 to 3.
    EXPECT_EQ(c.index(control), 3) << c.name;
    EXPECT_EQ(items->Objects(3), &c3) << c.name;
    items->Delete(3);  // the selected item goes: nothing is selected
    EXPECT_EQ(c.index(control), -1) << c.name;
  }
}

TEST(StandardControls, ItemIndexMinusOneClearsTheSelectionAndOutOfRangeIsIgnored) {
  struct Case {
    const char* name;
    std::function<TControl*(FormFixture&)> make;
    std::function<int(TControl*)> get;
    std::function<void(TControl*, int)> set;
  };
  const Case cases[] = {
      {"list box",
       [](FormFixture& f) {
         auto* c = f.Add<TListBox>(Bounds(0, 0, 100, 100));
         AddItems(c->Items());
         return c;
       },
       [](TControl* c) { return static_cast<TListBox*>(c)->ItemIndex(); },
       [](TControl* c, int i) { static_cast<TListBox*>(c)->SetItemIndex(i); }},
      {"combo box",
       [](FormFixture& f) {
         auto* c = f.Add<TComboBox>(Bounds(0, 0, 100, 21));
         AddItems(c->Items());
         return c;
       },
       [](TControl* c) { return static_cast<TComboBox*>(c)->ItemIndex(); },
       [](TControl* c, int i) { static_cast<TComboBox*>(c)->SetItemIndex(i); }},
      {"radio group",
       [](FormFixture& f) {
         auto* c = f.Add<TRadioGroup>(Bounds(0, 0, 100, 100));
         AddItems(c->Items());
         return c;
       },
       [](TControl* c) { return static_cast<TRadioGroup*>(c)->ItemIndex(); },
       [](TControl* c, int i) { static_cast<TRadioGroup*>(c)->SetItemIndex(i); }},
      {"tab control",
       [](FormFixture& f) {
         auto* c = f.Add<TTabControl>(Bounds(0, 0, 100, 100));
         AddItems(c->Tabs());
         return c;
       },
       [](TControl* c) { return static_cast<TTabControl*>(c)->TabIndex(); },
       [](TControl* c, int i) { static_cast<TTabControl*>(c)->SetTabIndex(i); }},
  };
  for (const Case& c : cases) {
    FormFixture f;
    TControl* control = c.make(f);
    EXPECT_EQ(c.get(control), -1) << c.name;
    // Starting with no selection, 2 selects the third item; 3 and -2 are out of range and leave 2;
    // -1 clears the selection; 0 selects the first item.
    for (auto [set, expected] : std::vector<std::pair<int, int>>{{2, 2}, {3, 2}, {-2, 2}, {-1, -1}, {0, 0}}) {
      c.set(control, set);
      EXPECT_EQ(c.get(control), expected) << c.name << " after " << set;
    }
  }
}

TEST(StandardControls, UserChoicesInListsSelectAndRaiseTheirEvents) {
  FormFixture f;
  auto* list = f.Add<TListBox>(Bounds(0, 0, 100, 100));
  AddItems(list->Items());
  std::unique_ptr<int> clicks(CountEvent(list, "OnClick"));
  std::unique_ptr<int> doubles(CountEvent(list, "OnDblClick"));
  // ItemRect is in the list's coordinates; the list sits at the form's origin, so they are also
  // the form's coordinates for ClickAt.
  TRect second = list->ItemRect(1);
  f.ClickAt({second.Left + 5, second.Top + 2});
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(*clicks, 1);
  MouseInput(f.Form, WM_LBUTTONDBLCLK, {second.Left + 5, second.Top + 2});
  EXPECT_EQ(*doubles, 1);
  // Moving with the arrow key is a user choice and raises OnClick.
  KeyInput(f.Form, WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(*clicks, 2);
  list->SetItemIndex(0);  // from code: no click
  EXPECT_EQ(*clicks, 2);
  f.ClickAt({5, 95});  // below the last item: nothing changes
  EXPECT_EQ(list->ItemIndex(), 0);

  auto* combo = f.Add<TComboBox>(Bounds(150, 0, 100, 21));
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  AddItems(combo->Items());
  std::vector<std::string> events;
  combo->OnClick = [&](TObject*) { events.push_back("click " + combo->Text()); };
  combo->OnChange = [&](TObject*) { events.push_back("change " + combo->Text()); };
  // SelectItem acts like a user's pick, raising OnClick before OnChange.
  combo->SelectItem(2);
  combo->SetFocus();
  // The arrow moves from three to two, then the typed o picks one.
  KeyInput(f.Form, WM_KEYDOWN, VK_UP);
  KeyInput(f.Form, WM_CHAR, 'o');  // the next item starting with "o"
  EXPECT_EQ(events, (std::vector<std::string>{"click three", "change three", "click two", "change two",
                                              "click one", "change one"}));

  auto* group = f.Add<TRadioGroup>(Bounds(260, 0, 120, 100));
  AddItems(group->Items());
  std::unique_ptr<int> groupClicks(CountEvent(group, "OnClick"));
  TRect third = group->ButtonRect(2);
  // ButtonRect is relative to the group, which sits at x 260 and y 0, so only the left edge needs
  // the offset.
  f.ClickAt({third.Left + 260 + 3, third.Top + 3});
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(*groupClicks, 1);
  group->SetItemIndex(0);  // from code, too
  // Unlike the list box, the radio group raises OnClick for a change made from code.
  EXPECT_EQ(*groupClicks, 2);
  group->SetColumns(40);
  // A request for 40 columns is clamped to 16.
  EXPECT_EQ(group->Columns(), 16);
  group->SetColumns(2);
  EXPECT_EQ(group->ButtonRect(2).Top, group->ButtonRect(0).Top);  // rows of two: the third heads column 2
}

TEST(StandardControls, SpinEditKeepsItsValueWithinTheLimits) {
  struct Case {
    int min, max, set, expected;
  };
  // Values below min or above max are clamped. When min and max are both 0 there are no limits, so
  // any value is kept.
  const Case cases[] = {
      {1, 100, 0, 1}, {1, 100, 101, 100}, {1, 100, 50, 50}, {-1, 10000, -1, -1}, {0, 0, -5, -5},  // no limits
      {0, 0, 123456, 123456},
  };
  FormFixture f;
  auto* spin = f.Add<TSpinEdit>(Bounds(0, 0, 100, 21));
  for (const Case& c : cases) {
    spin->SetMinValue(c.min);
    spin->SetMaxValue(c.max);
    spin->SetValue(c.set);
    EXPECT_EQ(spin->Value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
  spin->SetMinValue(1);
  spin->SetMaxValue(100);
  spin->SetValue(100);
  int keys = 0;
  spin->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++keys; };
  spin->SetFocus();
  KeyInput(f.Form, WM_KEYDOWN, VK_UP);  // the arrows stop at the limit
  EXPECT_EQ(spin->Value(), 100);
  KeyInput(f.Form, WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(spin->Value(), 99);
  KeyInput(f.Form, WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(keys, 3);  // OnKeyDown sees every key
  // Typed text: only digits and signs, brought into range when the focus leaves.
  spin->SetText("");
  // The x is dropped as neither digit nor sign, leaving 250, which is above the maximum but kept
  // as text while the spin edit has the focus.
  for (char ch : std::string("2x50")) KeyInput(f.Form, WM_CHAR, static_cast<uint8_t>(ch));
  EXPECT_EQ(spin->Text(), "250");
  auto* other = f.Add<TEdit>(Bounds(0, 40, 100, 21));
  other->SetFocus();
  // When the focus leaves, 250 is clamped to 100 and the text is rewritten to match.
  EXPECT_EQ(spin->Value(), 100);
  EXPECT_EQ(spin->Text(), "100");
}
