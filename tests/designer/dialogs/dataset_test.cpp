// The dataset editor, the table chooser and the queries palette, headless:
// proposing a query's name, refusing bad names, applying or dropping edits,
// master links, deleting a query, and what the palette lists.
#include <gtest/gtest.h>

#include "designer/childwin/mdichild.h"
#include "designer/dialogs/dbform.h"
#include "designer/dialogs/dbselect.h"
#include "designer/dialogs/dialogparts.h"
#include "designer/dialogs/querys.h"
#include "designer/dialogs/sqlpreview.h"
#include "dialogs_test.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/statusbar.h"
#include "toolkit/controls/treeview.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/strings.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/query.h"

namespace kv::testing {
namespace {

// Each test gets a new SQLite file and a new report window that serves as the dialogs' Target;
// message boxes and modal forms go through the script host installed by DialogTest.
class DatasetTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The dotted table name must be quoted in SQL and looks like a file name to ProposedAlias.
    // Customer 1 has orders 10 and 11 and customer 2 has order 12, so a filter of OrderNo > 10
    // keeps two rows.
    Database = MakeSqliteFile("shop.sqlite", {
        "create table \"customer.db\" (CustNo integer, Company text)",
        "insert into \"customer.db\" values (1, 'Ada Ltd'), (2, 'Bert & Co')",
        "create table orders (OrderNo integer, CustNo integer)",
        "insert into orders values (10, 1), (11, 1), (12, 2)",
    });
    // The window is created without an owner, so TearDown must free it; the palette test frees it
    // and creates a new one so that a live window is always there to free.
    Child = TMDIChild::Create(nullptr);
  }
  void TearDown() override {
    // This runs before DialogTest::TearDown, so the window is freed while the script host is still
    // installed.
    Child->Free();
    DialogTest::TearDown();
  }
  int IndexOf(TListBox* list, const std::string& text) { return list->Items()->IndexOf(text); }
  // The user picks the test database and a table in the chooser.
  void ChooseTable(TDbSelect* chooser, const std::string& table) {
    // Selecting the database is what fills DBTablesList, so the table can only be picked after
    // this step.
    chooser->DBList->Items()->Add(Database);  // a path works as a database name
    chooser->DBList->SelectItem(IndexOf(chooser->DBList, Database));
    chooser->DBTablesList->SelectItem(IndexOf(chooser->DBTablesList, table));
  }
  // Searches every tree item in a line and returns the first whose text matches, so the category
  // "Querys" and the query names must not collide.
  TTreeNode* Node(TDBForm* editor, const std::string& text) {
    for (int i = 0; i < editor->DBTV->Items()->Count(); ++i)
      if (editor->DBTV->Items()->Item(i)->Text() == text) return editor->DBTV->Items()->Item(i);
    return nullptr;
  }

  std::string Database;
  TMDIChild* Child = nullptr;
};

// The cases check two rules. A name ending in .db or .dbf, in any case, keeps the text before its
// first dot, so "a.b.dbf" gives "a". Any other dotted name keeps the part after the dot, so
// "sales.orders" gives "orders".
TEST(ProposedAliasTest, FileNamesLoseTheirExtensionQualifiedNamesTheirSchema) {
  const struct {
    const char* Table;
    const char* Alias;
  } cases[] = {{"customer.db", "customer"}, {"sales.orders", "orders"}, {"orders", "orders"},
               {"a.b.dbf", "a"}, {"items.DBF", "items"}};
  for (const auto& c : cases) EXPECT_EQ(ProposedAlias(c.Table), c.Alias) << c.Table;
}

TEST_F(DatasetTest, ChooserProposesTheAliasAndOkWaitsForDatabaseAndTable) {
  TOwnedForm<TDbSelect> chooser(TDbSelect::Create(nullptr));
    chooser->Target = Child;
  // The chooser already lists "Demo" before any database is added.
  EXPECT_GE(IndexOf(chooser->DBList, "Demo"), 0);
  EXPECT_FALSE(chooser->OKBtn->Enabled());
  chooser->DBList->Items()->Add(Database);
  chooser->DBList->SelectItem(IndexOf(chooser->DBList, Database));
  // With a database but no table, OK stays disabled.
  EXPECT_FALSE(chooser->OKBtn->Enabled());
  EXPECT_GE(IndexOf(chooser->DBTablesList, "customer.db"), 0);
  EXPECT_GE(IndexOf(chooser->DBTablesList, "sqlite_master"), 0) << "system tables are listed";
  chooser->DBTablesList->SelectItem(IndexOf(chooser->DBTablesList, "customer.db"));
  EXPECT_TRUE(chooser->OKBtn->Enabled());
  // Picking the table fills the alias with ProposedAlias("customer.db").
  EXPECT_EQ(chooser->EAlias->Text(), "customer");
}

// Messages is the exact list of boxes OK shows, and Raises means OK also throws the
// component-naming error. "KVReport" collides with the name the report component already has in
// the window, and "2nd" shows no box but is still refused as a name.
TEST_F(DatasetTest, ChooserRefusesExistingEmptyAndInvalidAliases) {
  const struct {
    const char* Alias;
    std::vector<std::string> Messages;
    bool Raises;
  } cases[] = {
      {"KVReport", {"This alias already exists !"}, false},
      {"", {"No alias !"}, true},
      {"  ", {"No alias !"}, true},
      {"2nd", {}, true},
  };
  for (const auto& c : cases) {
    TOwnedForm<TDbSelect> chooser(TDbSelect::Create(nullptr));
    chooser->Target = Child;
    ChooseTable(chooser.get(), "orders");
    chooser->EAlias->SetText(c.Alias);
    // Cleared after choosing the table, so only the boxes shown by OK are compared.
    Host.Messages.clear();
    if (c.Raises) {
      try {
        chooser->OKBtnClick(chooser->OKBtn);
        ADD_FAILURE() << "no error for '" << c.Alias << "'";
      } catch (const EComponentError& error) {
        // The quoted alias is not trimmed, so the case of two spaces gives "'  '" in the text.
        EXPECT_EQ(error.Message(), "'" + std::string(c.Alias) + "' ist kein gültiger Komponentenname");
      }
    } else {
      chooser->OKBtnClick(chooser->OKBtn);
    }
    EXPECT_EQ(Host.Messages, c.Messages) << "'" << c.Alias << "'";
    // Every case, including the duplicate that does not throw, must leave ModalResult at mrNone.
    EXPECT_EQ(chooser->ModalResult(), mrNone) << "the chooser stays open for '" << c.Alias << "'";
  }
}

TEST_F(DatasetTest, NewQueryFromTheChooserSelectsAllOfTheTableAsListed) {
  TOwnedForm<TDBForm> editor(TDBForm::Create(nullptr));
  editor->Target = Child;
  editor->Fill();
  editor->DBTV->SetSelected(Node(editor.get(), "Querys"));
  // The popup handler is called directly so that it sets the menu items' enabled state for the
  // selected category node: New is enabled and Delete is not.
  editor->PopupMenu1Popup(editor->PopupMenu1);
  EXPECT_TRUE(editor->New1->Enabled());
  EXPECT_FALSE(editor->Delete1->Enabled());
  // This is queued before the click because New1 shows the chooser modally and the host runs this
  // step inside ShowModal.
  Host.Modal.push_back([&](TCustomForm* form) {
    auto* chooser = dynamic_cast<TDbSelect*>(form);
    ASSERT_TRUE(chooser);
    ChooseTable(chooser, "customer.db");
    chooser->OKBtn->Click();
  });
  editor->New1->Click();
  // The query takes the proposed alias as its name, and its data source is named "D" plus the
  // alias.
  auto* query = dynamic_cast<TQuery*>(Child->FindComponent("customer"));
  ASSERT_TRUE(query);
  // The table name is used as listed, without quotes; the trailing newline comes from the SQL
  // lines' Text.
  EXPECT_EQ(query->SQL()->Text(), "Select * from customer.db\n");
  EXPECT_EQ(query->DatabaseName(), Database);
  EXPECT_TRUE(query->Filtered());
  auto* source = dynamic_cast<TDataSource*>(Child->FindComponent("Dcustomer"));
  ASSERT_TRUE(source);
  EXPECT_EQ(source->DataSet(), query);
  ASSERT_TRUE(Node(editor.get(), "customer"));
  // The category is expanded so that the new node shows.
  EXPECT_TRUE(Node(editor.get(), "Querys")->Expanded());
}

TEST_F(DatasetTest, MovingOnAppliesDropsOrKeepsTheEditsAsAnswered) {
  // The queries start as "Select * from" plus the table text given here, as the checks at the end
  // expect.
  TQuery* customers = CreateQuery(Child, Database, "\"customer.db\"", "customers");
  TQuery* orders = CreateQuery(Child, Database, "orders", "orders");
  // Links orders to customers as its master through the customers' data source.
  orders->SetDataSource(dynamic_cast<TDataSource*>(Child->FindComponent("Dcustomers")));
  TOwnedForm<TDBForm> editor(TDBForm::Create(nullptr));
  editor->Target = Child;
  editor->Fill();
  // The " " entry comes first and stands for no master.
  EXPECT_EQ(editor->CBDatasets->Items()->CommaText(), "\" \",customers,orders");
  editor->DBTV->SetSelected(Node(editor.get(), "orders"));
  // Selecting the detail shows its master in the combo box.
  EXPECT_EQ(editor->CBDatasets->Text(), "customers");
  EXPECT_TRUE(editor->MSql->Enabled());
  EXPECT_FALSE(editor->Modified());

  // No: the query stays as it was, the selection moves.
  editor->MSql->SetText("Select OrderNo from orders");
  // One answer is queued, and the question's text is recorded in Messages.
  Host.Answers = {mrNo};
  editor->DBTV->SetSelected(Node(editor.get(), "customers"));
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Apply Sql Changes ?"});
  // No discards the typed SQL, yet the selection still moves.
  EXPECT_EQ(orders->SQL()->Text(), "Select * from orders\n");
  EXPECT_EQ(editor->DBTV->Selected()->Text(), "customers");

  // Cancel: nothing applied and the selection stays.
  editor->DBTV->SetSelected(Node(editor.get(), "orders"));
  editor->MFilter->SetText("OrderNo > 10");
  // Cancel vetoes the move, and the filter typed here stays in the memo, so the Yes step below
  // writes it.
  Host.Answers = {mrCancel};
  editor->DBTV->SetSelected(Node(editor.get(), "customers"));
  EXPECT_EQ(editor->DBTV->Selected()->Text(), "orders");
  EXPECT_EQ(orders->Filter(), "");

  // Yes with the " " master: SQL, filter and master are written, the link is gone.
  editor->MSql->SetText("Select OrderNo from orders");
  editor->CBDatasets->SelectItem(editor->CBDatasets->Items()->IndexOf(" "));
  Host.Answers = {mrYes};
  editor->DBTV->SetSelected(Node(editor.get(), "customers"));
  EXPECT_EQ(orders->SQL()->Text(), "Select OrderNo from orders\n");
  EXPECT_EQ(orders->Filter(), "OrderNo > 10");
  EXPECT_EQ(orders->DataSource(), nullptr);
  // Applying leaves the query closed.
  EXPECT_FALSE(orders->Active());
  // Rows 10, 11 and 12 pass through OrderNo > 10 as 11 and 12, so the read gives two rows.
  EXPECT_EQ(ReadPreview(*orders, 50).Rows.size(), 2u) << "the filter holds";
  // After the move, the preview shows the columns of the newly selected customers query.
  EXPECT_EQ(editor->Preview->Table().Columns, (std::vector<std::string>{"CustNo", "Company"}));
  // The other query keeps its SQL, quotes included.
  EXPECT_EQ(customers->SQL()->Text(), "Select * from \"customer.db\"\n");
}

TEST_F(DatasetTest, ClosingWithEditsAsksAndCancelKeepsTheEditorOpen) {
  CreateQuery(Child, Database, "orders", "orders");
  TOwnedForm<TDBForm> editor(TDBForm::Create(nullptr));
  editor->Target = Child;
  editor->Fill();
  editor->DBTV->SetSelected(Node(editor.get(), "orders"));
  editor->MSql->SetText("Select * from orders where CustNo = 1");
  Host.Answers = {mrCancel};
  // With Cancel the editor refuses to close.
  EXPECT_FALSE(editor->CloseQuery());
  Host.Answers = {mrYes};
  // With Yes it closes and applies the SQL first.
  EXPECT_TRUE(editor->CloseQuery());
  EXPECT_EQ(dynamic_cast<TQuery*>(Child->FindComponent("orders"))->SQL()->Text(),
            "Select * from orders where CustNo = 1\n");
}

TEST_F(DatasetTest, SqlThatFailsShowsTheDatabaseMessageAndAnEmptyGrid) {
  CreateQuery(Child, Database, "nosuchtable", "broken");
  TOwnedForm<TDBForm> editor(TDBForm::Create(nullptr));
  editor->Target = Child;
  editor->Fill();
  editor->DBTV->SetSelected(Node(editor.get(), "broken"));
  // The database's error text, which names the missing table, is shown in the status bar.
  EXPECT_NE(editor->StatusBar1->SimpleText().find("nosuchtable"), std::string::npos)
      << editor->StatusBar1->SimpleText();
  EXPECT_TRUE(editor->Preview->Table().Columns.empty());
}

TEST_F(DatasetTest, DeleteAsksThenFreesTheQueryItsSourceAndTheBandsLink) {
  TQuery* orders = CreateQuery(Child, Database, "orders", "orders");
  // The band is owned by the window and bound to the query so that the delete can be seen to
  // unlink it.
  TKVBand* band = TKVBand::Create(Child);
  band->SetName("Band1");
  band->SetDataset(orders);
  TOwnedForm<TDBForm> editor(TDBForm::Create(nullptr));
  editor->Target = Child;
  editor->Fill();
  editor->DBTV->SetSelected(Node(editor.get(), "orders"));
  editor->PopupMenu1Popup(editor->PopupMenu1);
  ASSERT_TRUE(editor->Delete1->Enabled());
  // No keeps everything; the second click, answered Yes, deletes.
  Host.Answers = {mrNo};
  editor->Delete1->Click();
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Delete query orders ?"});
  ASSERT_EQ(Child->FindComponent("orders"), orders);
  Host.Answers = {mrYes};
  editor->Delete1->Click();
  EXPECT_EQ(Child->FindComponent("orders"), nullptr);
  EXPECT_EQ(Child->FindComponent("Dorders"), nullptr);
  // Deleting the query also clears the band's dataset.
  EXPECT_EQ(band->Dataset(), nullptr);
  EXPECT_EQ(Node(editor.get(), "orders"), nullptr);
}

TEST_F(DatasetTest, PaletteListsTheWindowsQueriesAndTheFieldsOfTheOneClicked) {
  TOwnedForm<TFmQuerys> palette(TFmQuerys::Create(nullptr));
  // With no window, both lists are empty.
  palette->Refresh(nullptr);
  EXPECT_EQ(palette->DBQueryList->Items()->Count(), 0);
  EXPECT_EQ(palette->DBFieldList->Items()->Count(), 0);
  TQuery* orders = CreateQuery(Child, Database, "orders", "orders");
  CreateQuery(Child, Database, "\"customer.db\"", "customers");
  palette->Refresh(Child);
  // The queries are listed sorted by name, not in the order they were created.
  EXPECT_EQ(palette->DBQueryList->Items()->CommaText(), "customers,orders");
  palette->DBQueryList->SelectItem(palette->DBQueryList->Items()->IndexOf("orders"));
  // The table declares OrderNo first, so the fields are listed sorted. Each field item carries its
  // query as the item's object.
  EXPECT_EQ(palette->DBFieldList->Items()->CommaText(), "CustNo,OrderNo");
  EXPECT_EQ(palette->DBFieldList->Items()->Objects(0), orders);
  // A query going away leaves the lists; so does the window.
  orders->Free();
  EXPECT_EQ(palette->DBQueryList->Items()->CommaText(), "customers");
  EXPECT_EQ(palette->DBFieldList->Items()->Count(), 0);
  Child->Free();
  Child = TMDIChild::Create(nullptr);
  // After the window is freed the palette holds no window and does not take up the new one.
  EXPECT_EQ(palette->DBQueryList->Items()->Count(), 0);
  EXPECT_EQ(palette->Child(), nullptr);
}

}  // namespace
}  // namespace kv::testing
