// Date and time values: encoding, database text and display text.
#include <gtest/gtest.h>

#include "toolkit/db/datetime.h"

namespace kvtest {
namespace {

using namespace kv;

TEST(DateTimeTest, IsoTextReadsAsDaysSince1899) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Values are days since 1899-12-30: 2000-01-01 is 36526, and 06:00 and 18:00 add 0.25 and 0.75.
  // A bare time is the fraction alone, and the +01 offset does not shift the value; only the 0.5 s
  // is added.
  const Case cases[] = {
      {"1899-12-30", true, 0},
      {"2000-01-01", true, 36526},
      {"2024-02-29 06:00:00", true, 45351.25},
      {"2024-02-29T18:00", true, 45351.75},
      {"12:00:00", true, 0.5},
      {"2024-03-01 10:30:00.500+01", true, 45352.4375 + 0.5 / 86400},
      {"2023-02-30", false, 0},
      {"2024-13-01", false, 0},
      {"31.12.2024", false, 0},
      {"2024-01-01 25:00", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDateTime v = -1;
    EXPECT_EQ(TryIsoToDateTime(c.text, v), c.ok);
    if (c.ok) {
      EXPECT_NEAR(v, c.value, 1e-9);
    }
  }
}

TEST(DateTimeTest, MasksFormatEveryPart) {
  TDateTime v = EncodeDate(2024, 3, 5) + EncodeTime(7, 8, 9, 0);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", v), "2024-03-05 07:08:09");
  EXPECT_EQ(FormatDateTime("d/m/yy h:n", v), "5/3/24 7:8");
  // 0.1 days is 02:24:00 exactly, not 02:23:59.
  EXPECT_EQ(FormatDateTime("hh:nn:ss", 0.1), "02:24:00");
  // 1600 is divisible by 400, so its 29 February exists; packing y, m and d into one number checks
  // all three at once.
  int y, m, d;
  DecodeDate(EncodeDate(1600, 2, 29), y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 16000229);
}

}  // namespace
}  // namespace kvtest
