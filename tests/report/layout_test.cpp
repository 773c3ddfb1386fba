#include <gtest/gtest.h>

#include "reportfixture.h"

using namespace kvtest;

TEST(Layout, DetailRecordsFlowOntoNewPages) {
  ReportFixture f;
  f.MakeTable("t", 25);
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  f.AddBand("Title", TBandType::btDefault, 0, 0, 300, 40);
  f.AddBand("Detail", TBandType::btDetail, 0, 50, 300, 100, q);
  // 1123 px of A4 at 96 ppi: the title and ten records fit on a page.
  EXPECT_EQ(f.Page()->GetPageCount(), 3);
  EXPECT_EQ(f.Bands(1), "Title,Detail,Detail,Detail,Detail,Detail,Detail,Detail,Detail,Detail,Detail");
  EXPECT_EQ(f.Bands(3), "Title,Detail,Detail,Detail,Detail,Detail");
  EXPECT_EQ(f.Layout(3), "Title:0 Detail:50 Detail:150 Detail:250 Detail:350 Detail:450");
}
