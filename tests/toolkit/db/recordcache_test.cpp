// The client-side row store.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/db/recordcache.h"

namespace kvtest {
namespace {

using namespace kv;

// Fills a three-column row store with 20000 rows and checks that ints, floats and byte strings
// read back, including one string of 100000 bytes, and that unset cells read as null. It then
// checks that a dropped and re-appended row starts empty, and that bytes with zeros or no bytes at
// all are not null.
TEST(RecordCacheTest, RowsKeepEveryValueAcrossChunks) {
  TRecordCache cache;
  cache.Reset(3);
  const std::string big(100000, 'x');  // larger than a shared byte chunk
  for (int i = 0; i < 20000; ++i) {
    cache.AppendRow();
    cache.SetInt(0, i * 3);
    // Column 1 is left unset when i is a multiple of 7, including row 0, so those rows read as
    // null there.
    if (i % 7) cache.SetBytes(1, i == 5 ? big : "row " + std::to_string(i));
    cache.SetFloat(2, i / 4.0);
  }
  ASSERT_EQ(cache.RowCount(), 20000);
  // The sample covers row 0, the big row 5, the null row 7 and the last row.
  for (int i : {0, 1, 5, 7, 4095, 4096, 19999}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cache.Int(i, 0), i * 3);
    EXPECT_EQ(cache.IsNull(i, 1), i % 7 == 0);
    if (i % 7) {
      EXPECT_EQ(cache.Bytes(i, 1), i == 5 ? big : "row " + std::to_string(i));
    }
    EXPECT_EQ(cache.Float(i, 2), i / 4.0);
  }
  // A dropped row leaves no trace in the next one.
  cache.DropLastRow();
  cache.AppendRow();
  // After the drop, the new row 19999 has none of the old values: its int is null and its bytes
  // are empty.
  EXPECT_TRUE(cache.IsNull(19999, 0));
  EXPECT_EQ(cache.Bytes(19999, 1), "");
}

TEST(RecordCacheTest, BytesMayHoldZerosAndBeEmpty) {
  TRecordCache cache;
  cache.Reset(2);
  cache.AppendRow();
  cache.SetBytes(0, std::string("a\0b", 3));
  cache.SetBytes(1, "");
  EXPECT_EQ(cache.Bytes(0, 0), std::string("a\0b", 3));
  // An empty byte string is a value, not a null.
  EXPECT_FALSE(cache.IsNull(0, 1));
  EXPECT_EQ(cache.Bytes(0, 1), "");
}

}  // namespace
}  // namespace kvtest
