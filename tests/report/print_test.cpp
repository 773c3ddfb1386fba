#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "reportfixture.h"
#include "toolkit/printers/printer.h"

using namespace kvtest;

// A range reaching past the last page prints up to the last page once, not
// the last page again for every number beyond it.
TEST(Print, RangePastTheEndStopsAtTheLastPage) {
  ReportFixture f;
  f.MakeTable("t", 25);
  TQuery* q = f.AddQuery("Q", "SELECT * FROM t ORDER BY Id");
  f.AddBand("Title", TBandType::btDefault, 0, 0, 300, 40);
  f.AddBand("Detail", TBandType::btDetail, 0, 50, 300, 100, q);
  ASSERT_EQ(f.Report->PageCount(), 3);
  const auto pdf = std::filesystem::temp_directory_path() / ("kvprint_" + std::to_string(getpid()) + ".pdf");
  TPrinter printer;
  printer.SetOutputFile(pdf.string());
  f.Report->Print(2, 9, &printer);
  EXPECT_EQ(printer.PageNumber(), 2);
  std::filesystem::remove(pdf);
}

// A detail band whose query cannot be opened places no instance: the layout
// ends instead of filling pages for ever.
TEST(Print, DetailOverAQueryThatCannotOpenPlacesNothing) {
  ReportFixture f;
  TQuery* q = f.AddQuery("Q", "SELECT * FROM NoSuchTable");
  f.AddBand("Title", TBandType::btDefault, 0, 0, 300, 40);
  f.AddBand("Detail", TBandType::btDetail, 0, 50, 300, 100, q);
  EXPECT_EQ(f.Report->PageCount(), 1);
  EXPECT_EQ(f.Bands(1), "Title");
}
