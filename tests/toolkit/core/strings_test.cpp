/*
 * Tests the string list: positional edits with attached objects, sorted lookup and duplicate
 * handling, text and name=value parsing, comma-text quoting and change-notification batching.
 */
#include <gtest/gtest.h>

#include "toolkit/core/exceptions.h"
#include "toolkit/core/stringlist.h"

using namespace kv;

TEST(StringList, AddsInsertsDeletesAndKeepsObjects) {
  TStringList list;
  TStringList marker;
  list.Add("one");
  list.AddObject("two", &marker);
  list.Insert(0, "zero");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Strings(0), "zero");
  EXPECT_EQ(list.Objects(2), &marker);
  EXPECT_EQ(list.IndexOf("TWO"), 2);  // without regard to case
  EXPECT_EQ(list.IndexOfObject(&marker), 2);
  // Moving "two" to the front carries its object along, and Text ends every line with a newline.
  list.Move(2, 0);
  EXPECT_EQ(list.Text(), "two\nzero\none\n");
  EXPECT_EQ(list.Objects(0), &marker);
  list.Exchange(0, 2);
  EXPECT_EQ(list.Strings(0), "one");
  list.Delete(1);
  EXPECT_EQ(list.Count(), 2);
  // Exchange leaves one, zero, two and Delete(1) leaves two items, so both -1 and 2 are out of
  // range.
  for (int bad : {-1, 2}) {
    try {
      list.Strings(bad);
      ADD_FAILURE();
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(bad) + ")");
    }
  }
}

TEST(StringList, SortedListsFindAndApplyTheDuplicatesPolicy) {
  TStringList list;
  list.SetSorted(true);
  // Sorting ignores case, so "apple" matches "Apple" and is dropped under the default policy.
  for (const char* s : {"pear", "Apple", "fig", "apple"}) list.Add(s);
  EXPECT_EQ(list.CommaText(), "Apple,fig,pear");  // "apple" ignored as a duplicate
  int index = -1;
  EXPECT_TRUE(list.Find("FIG", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(list.Find("banana", index));
  // A failed Find leaves index at the place where "banana" would be inserted, between Apple and
  // fig.
  EXPECT_EQ(index, 1);
  // Inserting at a chosen position is refused while the list is sorted.
  EXPECT_THROW(list.Insert(0, "x"), EStringListError);
  list.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(list.Add("PEAR"), EStringListError);
  list.SetDuplicates(TDuplicates::dupAccept);
  list.Add("PEAR");
  EXPECT_EQ(list.Count(), 4);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("pear"), 3);
  EXPECT_EQ(list.IndexOf("Pear"), -1);
}

TEST(StringList, TextAssignmentAndNameValuePairs) {
  TStringList list;
  // CRLF, a lone CR and a lone LF all break lines, and the final unterminated line is kept.
  list.SetText("a=1\r\nb=2\rc=3\nlast");
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Values("B"), "2");
  EXPECT_EQ(list.Names(2), "c");
  list.SetValue("b", "20");
  list.SetValue("d", "4");
  // An empty value removes the pair, while a new name is appended at the end.
  list.SetValue("a", "");
  EXPECT_EQ(list.CommaText(), "b=20,c=3,last,d=4");
  TStringList copy;
  copy.Add("old");
  copy.Assign(&list);
  EXPECT_TRUE(copy.Equals(&list));
  // Inside quotes, a doubled quote stands for one quote character. Writing back quotes the strings
  // that contain blanks or quotes.
  copy.SetCommaText("\"with blank\",plain,\"quote\"\"d\"");
  EXPECT_EQ(copy.Strings(0), "with blank");
  EXPECT_EQ(copy.Strings(2), "quote\"d");
  EXPECT_EQ(copy.CommaText(), "\"with blank\",plain,\"quote\"\"d\"");
}

TEST(StringList, ChangeEventsFireOncePerUpdate) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&changes](TObject*) { ++changes; };
  list.Add("a");
  EXPECT_EQ(changes, 1);
  list.BeginUpdate();
  list.Add("b");
  list.Add("c");
  list.Delete(0);
  EXPECT_EQ(changes, 1);
  list.EndUpdate();
  EXPECT_EQ(changes, 2);
}
