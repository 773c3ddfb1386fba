// Data sources and data links, and the published properties that stream.
#include <gtest/gtest.h>

#include <memory>

#include "testdatabase.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/core/component.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/core/typinfo.h"
#include "toolkit/db/datalink.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/field.h"
#include "toolkit/db/query.h"

namespace kvtest {
namespace {

using namespace kv;

// What a data-aware edit does: show its field's text after every change.
struct FakeEdit {
  TFieldDataLink Link;
  std::string Text;
  // Counts handler calls, so a test can see when a change was held back.
  int Paints = 0;
  // The handler captures this, so a FakeEdit is used in place or behind a pointer rather than
  // copied. With no linked field, it shows empty text.
  FakeEdit() {
    Link.OnDataChange = [this] {
      TField* f = Link.Field();
      Text = f ? f->DisplayText() : "";
      ++Paints;
    };
  }
};

class DataSourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    FDb = std::make_unique<TTestDatabase>(TBackend::SQLite);
    FDb->CreateSampleTables();
    Root = new TComponent(nullptr);
    Query = TQuery::Create(Root);
    Query->SetName("Customers");
    Query->SetDatabaseName(TTestDatabase::Alias);
    Query->SQL()->SetText("SELECT id, name FROM customers ORDER BY id");
    Source = TDataSource::Create(Root);
    Source->SetName("DCustomers");
    Source->SetDataSet(Query);
  }
  void TearDown() override {
    // Root owns the query and the data source, so freeing it frees both before the database is
    // reset.
    Root->Free();
    FDb.reset();
  }
  std::unique_ptr<TTestDatabase> FDb;
  TComponent* Root = nullptr;
  TQuery* Query = nullptr;
  TDataSource* Source = nullptr;
};

TEST_F(DataSourceTest, AFieldLinkShowsTheCurrentRecordAfterEveryMove) {
  FakeEdit edit;
  edit.Link.SetDataSource(Source);
  edit.Link.SetFieldName("name");
  // Linking to a closed dataset shows nothing. Open paints the first record, and Close clears the
  // text again.
  EXPECT_EQ(edit.Text, "");
  Query->Open();
  EXPECT_EQ(edit.Text, "Ada");
  const char* expected[] = {"Bert", "Cleo", "Dan"};
  for (const char* name : expected) {
    Query->Next();
    EXPECT_EQ(edit.Text, name);
  }
  Query->First();
  EXPECT_EQ(edit.Text, "Ada");
  TBookmark dan = Query->GetBookmark();
  Query->Last();
  EXPECT_EQ(edit.Text, "Dan");
  Query->FreeBookmark(dan);
  Query->Close();
  EXPECT_EQ(edit.Text, "");
}

TEST_F(DataSourceTest, DisabledControlsAreToldOnceWhenEnabledAgain) {
  FakeEdit edit;
  edit.Link.SetDataSource(Source);
  edit.Link.SetFieldName("name");
  Query->Open();
  Query->DisableControls();
  // While controls are disabled, moves do not call the handler, so the text stays Ada.
  // EnableControls then calls it once, for Cleo, two records on.
  const int before = edit.Paints;
  Query->Next();
  Query->Next();
  EXPECT_EQ(edit.Paints, before);
  EXPECT_EQ(edit.Text, "Ada");
  Query->EnableControls();
  EXPECT_EQ(edit.Paints, before + 1);
  EXPECT_EQ(edit.Text, "Cleo");
  // A disabled data source shows nothing.
  Source->SetEnabled(false);
  EXPECT_EQ(edit.Text, "");
  Source->SetEnabled(true);
  EXPECT_EQ(edit.Text, "Cleo");
}

TEST_F(DataSourceTest, OnDataChangeFiresOnMovesAndLinksSurviveTheirSource) {
  int changes = 0;
  Source->OnDataChange = [&changes](TObject*, TField*) { ++changes; };
  Query->Open();
  Query->Next();
  // Open and one Next give a count of 1.
  EXPECT_EQ(changes, 1);
  auto edit = std::make_unique<FakeEdit>();
  edit->Link.SetDataSource(Source);
  EXPECT_EQ(Source->DataLinkCount(), 1);
  // Freeing the source clears the link's pointer to it. The later Next must reach neither the
  // freed source nor the destroyed edit.
  Source->Free();
  EXPECT_EQ(edit->Link.DataSource(), nullptr);
  edit.reset();  // its link no longer refers to the freed source
  Query->Next();
}

TEST_F(DataSourceTest, PublishedPropertiesStreamAndActiveOpensInLoaded) {
  struct Case {
    TClass cls;
    const char* names;
  };
  const Case cases[] = {
      {TQuery::StaticClass(),
       "Name,Tag,BeforeOpen,AfterOpen,BeforeClose,AfterClose,AfterScroll,DatabaseName,DataSource,Filter,Filtered,SQL,"
       "Active"},
      {TDataSource::StaticClass(), "Name,Tag,DataSet,Enabled,OnDataChange,OnStateChange"},
  };
  for (const Case& c : cases) {
    std::string names;
    // GetPropList yields the published properties in the order the expected strings list them.
    for (const TPropInfo* p : GetPropList(c.cls)) names += (names.empty() ? "" : ",") + p->Name;
    EXPECT_EQ(names, c.names);
  }

  // What the stream reader does: create by class, set properties while loading,
  // fix references, then Loaded.
  RegisterClasses<TQuery, TDataSource>();
  auto* q = static_cast<TQuery*>(CreateComponent(FindClass("TQuery"), Root));
  // With csLoading set, writing Active only records the request; Active() and the Active property
  // both read false until Loaded.
  q->IncludeState(TComponentStateItem::csLoading);
  SetStrProp(q, "DatabaseName", TTestDatabase::Alias);
  static_cast<TStrings*>(GetObjectProp(q, "SQL"))->SetText("SELECT name FROM customers WHERE id = :id");
  SetStrProp(q, "Filter", "name <> ''");
  SetOrdProp(q, "Filtered", 1);
  SetObjectProp(q, "DataSource", Source);
  SetOrdProp(q, "Active", 1);
  EXPECT_FALSE(q->Active()) << "opens only once loaded";
  EXPECT_EQ(GetOrdProp(q, "Active"), 0);
  // The master is opened before Loaded, so :id takes Ada's id 1 through the data source and the
  // filter keeps her.
  Query->Open();
  q->Loaded();
  EXPECT_TRUE(q->Active());
  EXPECT_EQ(q->Fields(0)->AsString(), "Ada");
  // Enabled holds its default value.
  EXPECT_TRUE(IsDefaultPropValue(Source, GetPropInfo(Source, "Enabled")));
  EXPECT_EQ(GetObjectProp(Source, "DataSet"), Query);
}

}  // namespace
}  // namespace kvtest
