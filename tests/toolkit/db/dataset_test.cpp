// Navigation, fields, bookmarks, filters and errors, on SQLite and PostgreSQL.
#include <vector>

#include "dbfixture.h"
#include "toolkit/core/formatsettings.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/blobfields.h"
#include "toolkit/db/booleanfield.h"
#include "toolkit/db/datetimefields.h"
#include "toolkit/db/dberror.h"
#include "toolkit/db/numericfields.h"
#include "toolkit/db/session.h"
#include "toolkit/db/stringfield.h"

namespace kvtest {
namespace {

using namespace kv;

// Walks from First until Eof, so it leaves the query at Eof; a caller that needs another position
// must move again afterwards.
std::string Names(TQuery* q) {
  std::string out;
  for (q->First(); !q->Eof(); q->Next()) out += q->FieldByName("name")->AsString() + " ";
  return out;
}

TEST_P(DbTest, NextAtTheLastRecordSetsEofAndStaysThere) {
  TQuery* q = NewQuery("SELECT id, name FROM customers ORDER BY id");
  q->Open();
  EXPECT_TRUE(q->Bof());
  EXPECT_FALSE(q->Eof());
  EXPECT_EQ(q->RecNo(), 1);
  q->Next(); q->Next(); q->Next();
  EXPECT_EQ(q->FieldByName("name")->AsString(), "Dan");
  EXPECT_FALSE(q->Eof());
  // Next on the last record does not move: it sets Eof, while the fields and RecNo still show
  // record 4.
  q->Next();
  EXPECT_TRUE(q->Eof());
  EXPECT_EQ(q->FieldByName("name")->AsString(), "Dan");
  EXPECT_EQ(q->RecNo(), 4);
  q->Prior();  // back one record, Eof cleared
  EXPECT_FALSE(q->Eof());
  EXPECT_EQ(q->FieldByName("name")->AsString(), "Cleo");
  q->First();
  // Prior on the first record only sets Bof; the record stays Ada.
  q->Prior();
  EXPECT_TRUE(q->Bof());
  EXPECT_EQ(q->FieldByName("name")->AsString(), "Ada");
  // Last sets Eof as well as moving, unlike stepping onto the final record with Next, which left
  // Eof false.
  q->Last();
  EXPECT_TRUE(q->Eof());
  EXPECT_FALSE(q->Bof());
  EXPECT_EQ(q->FieldByName("name")->AsString(), "Dan");
  EXPECT_EQ(q->RecordCount(), 4);
  q->SetRecNo(2);
  EXPECT_EQ(q->FieldByName("name")->AsString(), "Bert");
  // Valid record numbers run from 1 to RecordCount, so 9 raises.
  EXPECT_THROW(q->SetRecNo(9), EDatabaseError);
  EXPECT_EQ(Names(q), "Ada Bert Cleo Dan ");
}

// With no records, Bof and Eof are both true and RecNo is 0. Moves raise nothing, fields read as
// null with empty text, and the bookmark is empty.
TEST_P(DbTest, AnEmptyResultIsAtBothEnds) {
  TQuery* q = NewQuery("SELECT id, name FROM customers WHERE id < 0");
  q->Open();
  EXPECT_TRUE(q->Bof());
  EXPECT_TRUE(q->Eof());
  EXPECT_TRUE(q->IsEmpty());
  EXPECT_EQ(q->RecordCount(), 0);
  EXPECT_EQ(q->RecNo(), 0);
  q->Next();
  q->Prior();
  q->Last();
  EXPECT_TRUE(q->Eof());
  EXPECT_TRUE(q->FieldByName("name")->IsNull());
  EXPECT_EQ(q->FieldByName("name")->AsString(), "");
  EXPECT_TRUE(q->GetBookmark().Empty());
}

TEST_P(DbTest, AClosedDatasetRefusesToMove) {
  TQuery* q = NewQuery("SELECT id FROM customers", "Customers");
  // Before Open, Eof and RecNo read without raising. Next, GetBookmark and RecordCount do raise,
  // and the message names the query.
  EXPECT_FALSE(q->Eof());
  EXPECT_EQ(q->RecNo(), 0);
  try {
    q->Next();
    FAIL() << "Next on a closed dataset";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("Customers"), std::string::npos) << e.Message();
  }
  EXPECT_THROW(q->GetBookmark(), EDatabaseError);
  EXPECT_THROW(q->RecordCount(), EDatabaseError);
}

TEST_P(DbTest, FieldClassesFollowTheColumnTypes) {
  TQuery* q = NewQuery("SELECT * FROM customers ORDER BY id");
  q->Open();
  struct Case {
    const char* column;
    TClass cls;
    TFieldType type;
    int size;
  };
  const Case cases[] = {
      {"id", TIntegerField::StaticClass(), TFieldType::ftInteger, 0},
      {"name", TStringField::StaticClass(), TFieldType::ftString, 30},
      {"since", TDateField::StaticClass(), TFieldType::ftDate, 0},
      {"vip", TBooleanField::StaticClass(), TFieldType::ftBoolean, 0},
      {"credit", TBCDField::StaticClass(), TFieldType::ftBCD, 2},
      {"rating", TFloatField::StaticClass(), TFieldType::ftFloat, 0},
      {"photo", TBlobField::StaticClass(), TFieldType::ftBlob, 0},
      {"seen", TDateTimeField::StaticClass(), TFieldType::ftDateTime, 0},
      {"level", TSmallintField::StaticClass(), TFieldType::ftSmallint, 0},
      {"opens", TTimeField::StaticClass(), TFieldType::ftTime, 0},
      {"fee", TCurrencyField::StaticClass(), TFieldType::ftCurrency, 0},
  };
  // Size is the declared length for strings (30) and the scale for BCD (2); the other types give
  // 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    TField* f = q->FieldByName(c.column);
    EXPECT_EQ(f->ClassType(), c.cls) << f->ClassName();
    EXPECT_EQ(f->DataType(), c.type);
    EXPECT_EQ(f->Size(), c.size);
  }
  EXPECT_EQ(q->FieldCount(), 12);
  // FieldNo counts from 1 while Fields() indexes from 0, so city is FieldNo 3 and Fields(2).
  // FindField ignores case and returns null, where FieldByName raises with the quoted name.
  EXPECT_EQ(q->FieldByName("city")->FieldNo(), 3);
  EXPECT_EQ(q->FindField("CITY"), q->Fields(2));
  EXPECT_EQ(q->FindField("nope"), nullptr);
  EXPECT_TRUE(q->DefaultFields());
  try {
    q->FieldByName("nope");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("'nope'"), std::string::npos) << e.Message();
  }
}

TEST_P(DbTest, FieldValuesConvertAndNullsReadEmpty) {
  // The date format is set so the expected texts do not depend on the machine's settings; the
  // saved copy is written back at the end.
  TFormatSettings saved = FormatSettings();
  FormatSettings().ShortDateFormat = "dd.mm.yyyy";
  FormatSettings().DateSeparator = '.';
  TQuery* q = NewQuery("SELECT * FROM customers ORDER BY id");
  q->Open();
  struct Case {
    const char* column;
    const char* text;
    double number;
  };
  // Numbers are days since 1899-12-30, with the time as a fraction. So 43845 is 15 January 2020,
  // 0.4375 of a day is 10:30, and 555/1440 is 9 h 15 min out of a day's 1440 minutes. A number of
  // 0 skips the AsFloat check, which only name uses.
  const Case ada[] = {
      {"id", "1", 1},           {"name", "Ada", 0},       {"since", "15.01.2020", 43845},
      {"vip", "True", 1},       {"credit", "1500.50", 1500.5}, {"rating", "4.5", 4.5},
      {"seen", "01.03.2024 10:30:00", 45352.4375}, {"level", "3", 3},
      {"opens", "09:15:00", 555.0 / 1440}, {"fee", "1234.5", 1234.5},
  };
  for (const Case& c : ada) {
    SCOPED_TRACE(c.column);
    TField* f = q->FieldByName(c.column);
    EXPECT_FALSE(f->IsNull());
    EXPECT_EQ(f->AsString(), c.text);
    if (c.number != 0) {
      EXPECT_DOUBLE_EQ(f->AsFloat(), c.number);
    }
  }
  EXPECT_EQ(q->FieldByName("id")->AsInteger(), 1);
  EXPECT_TRUE(q->FieldByName("vip")->AsBoolean());
  EXPECT_EQ(q->FieldByName("level")->AsInteger(), 3);
  EXPECT_EQ(q->FieldByName("photo")->AsString(), std::string("\x89PNG", 4));
  EXPECT_EQ(q->FieldByName("photo")->DisplayText(), "(Blob)");
  // AsString gives 1234.5, but the currency field's display text keeps two decimals.
  EXPECT_EQ(q->FieldByName("fee")->DisplayText(), "1234.50");
  EXPECT_DOUBLE_EQ(q->FieldByName("since")->AsDateTime(), EncodeDate(2020, 1, 15));
  // Text that is not a number raises EConvertError rather than reading as 0.
  EXPECT_THROW(q->FieldByName("name")->AsInteger(), EConvertError);

  q->SetRecNo(3);  // Cleo: nulls
  for (const char* column : {"since", "vip", "credit", "rating", "photo", "seen", "level", "opens", "fee"}) {
    SCOPED_TRACE(column);
    TField* f = q->FieldByName(column);
    EXPECT_TRUE(f->IsNull());
    EXPECT_EQ(f->AsString(), "");
    EXPECT_EQ(f->DisplayText(), "");
  }
  // Null numeric and boolean fields read as 0 and false, yet a null date asked for a boolean still
  // raises.
  for (const char* column : {"vip", "credit", "rating", "level"}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(q->FieldByName(column)->AsFloat(), 0);
    EXPECT_EQ(q->FieldByName(column)->AsInteger(), 0);
    EXPECT_FALSE(q->FieldByName(column)->AsBoolean());
  }
  EXPECT_THROW(q->FieldByName("since")->AsBoolean(), EConvertError);
  q->SetRecNo(4);
  EXPECT_EQ(q->FieldByName("credit")->AsString(), "-20.25");
  // Read as an integer, -20.25 gives -20.
  EXPECT_EQ(q->FieldByName("credit")->AsInteger(), -20);
  FormatSettings() = saved;
}

TEST_P(DbTest, BookmarksReturnToTheirRecordUntilFreed) {
  TQuery* q = NewQuery("SELECT id, name FROM customers ORDER BY id");
  q->Open();
  q->Next();
  TBookmark bert = q->GetBookmark();
  // Two bookmarks of one record are separate handles that compare equal; freeing one leaves the
  // other valid, as the later check of bertAgain shows.
  TBookmark bertAgain = q->GetBookmark();
  q->Last();
  TBookmark dan = q->GetBookmark();
  EXPECT_EQ(q->CompareBookmarks(bert, bertAgain), 0);
  EXPECT_NE(q->CompareBookmarks(bert, dan), 0);
  // Comparison is antisymmetric, and two empty bookmarks compare as 0.
  EXPECT_EQ(q->CompareBookmarks(bert, dan), -q->CompareBookmarks(dan, bert));
  EXPECT_EQ(q->CompareBookmarks(TBookmark{}, TBookmark{}), 0);

  q->GotoBookmark(bert);
  EXPECT_EQ(q->FieldByName("name")->AsString(), "Bert");
  EXPECT_FALSE(q->Eof());
  EXPECT_TRUE(q->BookmarkValid(bert));

  q->FreeBookmark(bert);
  EXPECT_FALSE(q->BookmarkValid(bert));
  EXPECT_THROW(q->GotoBookmark(bert), EDatabaseError);
  q->FreeBookmark(bert);  // twice: nothing happens
  // A freed entry is reused, but the old handle stays dead.
  TBookmark reused = q->GetBookmark();
  // The new bookmark takes the freed slot, yet the old handle is still refused, so a matching slot
  // alone does not make a bookmark valid.
  EXPECT_EQ(reused.Slot, bert.Slot);
  EXPECT_FALSE(q->BookmarkValid(bert));
  EXPECT_TRUE(q->BookmarkValid(bertAgain));

  // Another dataset's bookmark is not this one's.
  TQuery* other = NewQuery("SELECT id FROM customers");
  other->Open();
  // A dataset refuses another dataset's bookmark, and freeing it there leaves the owner's bookmark
  // intact.
  EXPECT_THROW(other->GotoBookmark(dan), EDatabaseError);
  other->FreeBookmark(dan);
  EXPECT_TRUE(q->BookmarkValid(dan));

  // Closing ends the records the bookmarks pointed at; freeing still works.
  q->Close();
  q->Open();
  EXPECT_FALSE(q->BookmarkValid(dan));
  EXPECT_THROW(q->GotoBookmark(dan), EDatabaseError);
  // Each of the three handles can be freed after reopening without raising.
  for (TBookmark b : {dan, bertAgain, reused}) q->FreeBookmark(b);
}

TEST_P(DbTest, ParametersTakeTheirValues) {
  TQuery* q = NewQuery("SELECT name FROM customers WHERE city = :City AND id > :MinId ORDER BY id");
  ASSERT_EQ(q->ParamCount(), 2);
  // Params keep the case they were written in, but ParamByName finds them in any case.
  EXPECT_EQ(q->Params().Items(0).Name(), "City");
  q->ParamByName("city").SetAsString("London");
  q->ParamByName("MINID").SetAsInteger(1);
  q->Open();
  // The London customers are Ada and Cleo; id > 1 leaves only Cleo.
  EXPECT_EQ(Names(q), "Cleo ");
  EXPECT_THROW(q->ParamByName("nope"), EDatabaseError);
  // Changing the SQL closes the query and keeps values of names that stay.
  q->SQL()->SetText("SELECT name FROM customers WHERE city = :city ORDER BY id");
  EXPECT_FALSE(q->Active());
  ASSERT_EQ(q->ParamCount(), 1);
  q->Open();
  // :city matches the old :City despite the case, so it keeps London and both London customers
  // return.
  EXPECT_EQ(Names(q), "Ada Cleo ");
}

TEST_P(DbTest, FilterRestrictsTheResultAndRerunsWhenChanged) {
  // Filtering works although this SQL ends with a semicolon and a newline, and a later filter ends
  // in a -- comment.
  TQuery* q = NewQuery("SELECT id, name, city FROM customers ORDER BY id;\n");
  q->SetFilter("city = 'London'");
  q->Open();
  EXPECT_EQ(q->RecordCount(), 4);  // not Filtered yet
  // Turning Filtered on while open re-runs the query at once and leaves it active.
  q->SetFiltered(true);
  EXPECT_TRUE(q->Active());
  EXPECT_EQ(Names(q), "Ada Cleo ");
  q->First();
  TBookmark ada = q->GetBookmark();  // the first record under this filter
  q->SetFilter("id >= 2 -- a trailing comment");
  EXPECT_EQ(Names(q), "Bert Cleo Dan ");
  EXPECT_FALSE(q->BookmarkValid(ada)) << "the first record is another one now";
  q->FreeBookmark(ada);
  // An empty filter gives back all four records while Filtered stays on.
  q->SetFilter("");
  EXPECT_EQ(q->RecordCount(), 4);
  EXPECT_THROW(q->SetFilter("no_such_column = 1"), EDatabaseError);
  EXPECT_FALSE(q->Active()) << "a failed re-run closes the dataset";
  try {
    q->Open();
    FAIL() << "a bad filter opened";
  } catch (const EDatabaseError& e) {
    // The message carries the filter text, not only the SQL.
    EXPECT_NE(e.Message().find("no_such_column = 1"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(q->Active());
}

TEST_P(DbTest, FailedOpenRaisesWithTheDriverMessageAndSqlAndStaysClosed) {
  TQuery* q = NewQuery("SELECT nonsense FROM no_such_table", "Broken");
  try {
    q->Open();
    FAIL() << "opened";
  } catch (const EDatabaseError& e) {
    // The message carries the driver's text, which names the missing table, and the component's
    // name.
    EXPECT_NE(e.Message().find("no_such_table"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("Broken"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(q->Active());
  // A failed open leaves no fields behind.
  EXPECT_EQ(q->FieldCount(), 0);
  // The query is usable again once its SQL is fixed.
  q->SQL()->SetText("SELECT id FROM customers");
  q->Open();
  EXPECT_EQ(q->RecordCount(), 4);

  TQuery* unknown = NewQuery("SELECT 1");
  // An unknown alias is reported by name on Open.
  unknown->SetDatabaseName("NoSuchAlias");
  try {
    unknown->Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("NoSuchAlias"), std::string::npos) << e.Message();
  }
  TQuery* empty = NewQuery("  ");
  // SQL of only blanks raises on Open, and so does an UPDATE, which returns no rows; the query
  // stays closed.
  EXPECT_THROW(empty->Open(), EDatabaseError);
  TQuery* update = NewQuery("UPDATE orders SET amount = 1 WHERE id = 0");
  EXPECT_THROW(update->Open(), EDatabaseError);
  EXPECT_FALSE(update->Active());
}

TEST_P(DbTest, EventsComeInOrder) {
  TQuery* q = NewQuery("SELECT id FROM customers ORDER BY id");
  std::vector<std::string> log;
  // record returns a handler that appends its event name, and all the handlers share log by
  // reference.
  auto record = [&log](const char* what) { return [&log, what](TDataSet*) { log.push_back(what); }; };
  q->BeforeOpen = record("BeforeOpen");
  q->AfterOpen = record("AfterOpen");
  q->AfterScroll = record("AfterScroll");
  q->BeforeClose = record("BeforeClose");
  q->AfterClose = record("AfterClose");
  q->Open();
  q->Next();
  q->Close();
  // AfterScroll fires once when Open lands on the first record and once for Next; both close
  // events follow it.
  EXPECT_EQ(log, (std::vector<std::string>{"BeforeOpen", "AfterOpen", "AfterScroll", "AfterScroll", "BeforeClose",
                                           "AfterClose"}));
}

TEST_P(DbTest, ExecSqlChangesDataAndReportsRows) {
  TQuery* q = NewQuery("UPDATE orders SET amount = amount + 1 WHERE customer_id = :cust");
  q->ParamByName("cust").SetAsInteger(1);
  q->ExecSQL();
  // Customer 1 owns two orders, so two rows change, and order 11 goes from 250.50 to 251.50.
  EXPECT_EQ(q->RowsAffected(), 2);
  TQuery* check = NewQuery("SELECT amount FROM orders WHERE id = 11");
  check->Open();
  EXPECT_EQ(check->Fields(0)->AsString(), "251.50");
}

TEST_P(DbTest, FieldNamesComeFromTheDatabaseWhenClosed) {
  TQuery* q = NewQuery("SELECT id, name AS customer FROM customers");
  kv::TStringList names;
  // Field names come from the database without opening the query, and the alias customer replaces
  // name.
  q->GetFieldNames(&names);
  EXPECT_FALSE(q->Active());
  EXPECT_EQ(names.CommaText(), "id,customer");
  ASSERT_EQ(q->FieldDefs().Count(), 2);
  EXPECT_EQ(q->FieldDefs().Items(1).DataType, TFieldType::ftString);
}

TEST_P(DbTest, TableNamesListTheDatabasesTables) {
  kv::TStringList names;
  Session().GetTableNames(TTestDatabase::Alias, "", false, false, &names);
  EXPECT_EQ(names.CommaText(), "customers,orders");
  // The second call replaces the list rather than adding to it, since only orders remains.
  Session().GetTableNames(TTestDatabase::Alias, "ord*", false, false, &names);
  EXPECT_EQ(names.CommaText(), "orders");
}

TEST_P(DbTest, PreparedQueriesReopen) {
  TQuery* q = NewQuery("SELECT name FROM customers WHERE id = :id");
  // The query stays prepared across two Open and Close rounds, each with a different id.
  q->Prepare();
  EXPECT_TRUE(q->Prepared());
  for (int id : {2, 4}) {
    q->ParamByName("id").SetAsInteger(id);
    q->Open();
    EXPECT_EQ(q->Fields(0)->AsString(), id == 2 ? "Bert" : "Dan");
    q->Close();
  }
  q->UnPrepare();
  EXPECT_FALSE(q->Prepared());
}

INSTANTIATE_TEST_SUITE_P(Databases, DbTest, ::testing::Values(TBackend::SQLite, TBackend::PostgreSQL),
                         BackendParamName);

}  // namespace
}  // namespace kvtest
