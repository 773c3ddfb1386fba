/*
 * Tests for menu items: how captions yield plain text and hotkeys, how items nest under a popup
 * menu and are freed with their branches, and how clicks depend on the enabled flag. They also
 * check that a popup menu and a form drop their references to components that are freed. Each test
 * makes its objects with a form or a null owner and frees the root at the end, so ownership
 * decides what gets destroyed.
 */
#include <gtest/gtest.h>

#include "toolkit/controls/form.h"
#include "toolkit/controls/menus.h"
#include "toolkit/core/exceptions.h"

using namespace kv;

TEST(Menus, AcceleratorsAndSeparatorsInCaptions) {
  struct Case {
    const char* caption;
    const char* plain;
    char hotkey;
  };
  // A single ampersand marks the next letter as the hotkey and is dropped, while a doubled one
  // stands for a literal ampersand. So "&&Not &this" gives "&Not this" with hotkey 'T'. The
  // expected hotkey is upper case even when the marked letter is lower case. A trailing ampersand
  // marks no letter, so its hotkey is 0.
  const Case cases[] = {
      {"&Delete ReportPage", "Delete ReportPage", 'D'},
      {"as DBEdi&t", "as DBEdit", 'T'},
      {"Fish && Chips", "Fish & Chips", 0},
      {"&&Not &this", "&Not this", 'T'},
      {"Next ReportPage", "Next ReportPage", 0},
      {"trailing&", "trailing", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripHotkey(c.caption), c.plain) << c.caption;
    EXPECT_EQ(GetHotkey(c.caption), c.hotkey) << c.caption;
  }
  // A caption of a single dash makes the item a separator line.
  TMenuItem* line = TMenuItem::Create(nullptr);
  line->SetCaption("-");
  EXPECT_TRUE(line->IsLine());
  line->Free();
}

TEST(Menus, ItemsFormATreeThatFreesItsBranches) {
  TForm* form = TForm::Create(nullptr);
  TPopupMenu* menu = TPopupMenu::Create(form);
  // The form owns all three items, while their place in the menu tree comes from Add and Insert,
  // so ownership and nesting are separate.
  TMenuItem* file = TMenuItem::Create(form);
  TMenuItem* open = TMenuItem::Create(form);
  TMenuItem* save = TMenuItem::Create(form);
  file->SetCaption("&File");
  menu->Items()->Add(file);
  file->Add(open);
  // Inserting at index 0 pushes open to index 1, which the next checks read.
  file->Insert(0, save);
  EXPECT_EQ(file->Items(0), save);
  EXPECT_EQ(open->MenuIndex(), 1);
  EXPECT_EQ(open->GetParentMenu(), menu);
  EXPECT_EQ(file->GetParentComponent(), menu);
  EXPECT_EQ(open->GetParentComponent(), file);
  // A lower-case 'f' finds "&File", so the accelerator lookup ignores case.
  EXPECT_EQ(menu->FindAccelerator('f'), file);
  EXPECT_THROW(open->Add(file), EInvalidOperation);  // no cycles
  EXPECT_THROW(menu->Items()->Add(open), EInvalidOperation);  // one place at a time
  std::vector<TComponent*> children;
  file->GetChildren([&](TComponent* c) { children.push_back(c); }, form);
  EXPECT_EQ(children, (std::vector<TComponent*>{save, open}));
  file->Free();  // takes its sub-items along
  // After file is freed the form still owns the menu, which leaves a count of 1, so save and open
  // went with file.
  EXPECT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(menu->Items()->Count(), 0);
  form->Free();
}

TEST(Menus, ClickRunsOnlyForEnabledItems) {
  TMenuItem* item = TMenuItem::Create(nullptr);
  int clicks = 0;
  item->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, item);
    ++clicks;
  };
  // This first click is counted; the second, made after disabling, is not.
  item->Click();
  item->SetEnabled(false);
  item->Click();
  EXPECT_EQ(clicks, 1);
  item->Free();
}

TEST(Menus, PopupComponentIsForgottenWhenFreed) {
  TForm* form = TForm::Create(nullptr);
  TPopupMenu* menu = TPopupMenu::Create(form);
  TWinControl* box = TWinControl::Create(form);
  menu->SetPopupComponent(box);
  box->Free();
  EXPECT_EQ(menu->PopupComponent(), nullptr);
  form->Free();
}

TEST(Menus, AFormForgetsItsFreedMainMenu) {
  TForm* form = TForm::Create(nullptr);
  TMainMenu* menu = TMainMenu::Create(form);
  form->SetMenu(menu);
  menu->Free();
  EXPECT_EQ(form->Menu(), nullptr);
  form->Free();
}
