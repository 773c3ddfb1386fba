// Every sample report loads, lays out over the demo database and shows real
// data: each detail band is placed, every evaluated text computes, every
// data-aware control finds its field, and the main bands appear once per row
// of the data they stand for: no record is skipped or repeated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "designer/childwin/mdichild.h"
#include "designer/childwin/reportfile.h"
#include "report/banditem.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "report/reportparams.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/db/dbimage.h"
#include "toolkit/db/dbmemo.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/field.h"
#include "toolkit/db/query.h"

using namespace kv;

namespace {

// Only files directly in the examples folder are taken, not those in subfolders. Sorting gives the
// parameterized tests a stable order.
std::vector<std::string> ExampleFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(KV_EXAMPLES_DIR))
    if (entry.path().extension() == ".kvr") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// False for a data-aware control whose field name matches no field.
bool ShowsAField(TComponent* component) {
  // Each cast tries one data-aware class. A component of any other class passes.
  if (auto* edit = dynamic_cast<TDBEdit*>(component)) return edit->Field() != nullptr;
  if (auto* memo = dynamic_cast<TDBMemo*>(component)) return memo->Field() != nullptr;
  if (auto* image = dynamic_cast<TDBImage*>(component)) return image->Field() != nullptr;
  return true;
}

// A sample report read as make demo renders it: with the parameters of its
// ".params" file (NAME=VALUE lines), when it has one.
TMDIChild* ReadSample(const std::string& file) {
  TMDIChild* child = ReadReportFile(file);
  // Without a .params file the stream fails and the loop reads nothing, so the report gets an
  // empty parameter list. Lines with no '=' are skipped, and the value is everything after the
  // first '=', so "A=b=c" gives name A and value "b=c".
  std::ifstream in(std::filesystem::path(file).replace_extension(".params"));
  TReportParams params;
  for (std::string line; std::getline(in, line);)
    if (const size_t equals = line.find('='); equals != std::string::npos)
      params.emplace_back(line.substr(0, equals), line.substr(equals + 1));
  // Parameters are set only when a report was read from the file.
  if (child->KVReport) child->KVReport->SetParams(params);
  return child;
}

class Examples : public ::testing::TestWithParam<std::string> {};

// This guards the parameterized tests: if the folder held no samples, they would have no instances
// and could not fail.
TEST(ExampleFiles, AtLeastFourAreThere) { EXPECT_GE(ExampleFiles().size(), 4u); }

TEST_P(Examples, LaysOutOverTheDemoDatabase) {
  TMDIChild* child = ReadSample(GetParam());
  ASSERT_NE(child->KVReport, nullptr);
  TCustomReportPage* page = child->KVReport->GetActiveReportPage();
  ASSERT_NE(page, nullptr);
  // MakePageList lays the report out into pages of band items. Each item is one placed instance of
  // a band, carrying the values evaluated for it.
  page->MakePageList();
  ASSERT_GE(page->GetPageCount(), 1);

  // Collects the band of every item on every page. Meanwhile it fails on any evaluated value whose
  // text is "ERROR", naming the band, the page and the control it feeds.
  std::vector<TKVBand*> placed;
  for (int p = 0; p < page->GetPageCount(); ++p)
    for (TBandItem* item : page->GetPageList(p)) {
      placed.push_back(item->Band);
      for (const TEvalValue& value : item->ValueList())
        EXPECT_NE(value.Text, "ERROR") << item->Band->Name() << " on page " << p + 1 << " feeding "
                                       << (value.Control ? value.Control->Name() : "nothing");
    }
  // Only detail bands are required to appear at least once and to have every data-aware control
  // bound to a field.
  for (TKVBand* band : page->Bands()) {
    if (band->BandType() != TBandType::btDetail) continue;
    EXPECT_NE(std::find(placed.begin(), placed.end(), band), placed.end()) << band->Name() << " has no instance";
    for (int i = 0; i < band->ControlCount(); ++i)
      EXPECT_TRUE(ShowsAField(band->Controls(i))) << band->Controls(i)->Name() << " shows no field";
  }
  child->Free();
}

// Runs a one-value query on the Demo database and returns its first field as an integer. The cases
// below use it for COUNT queries.
int CountInDemo(const std::string& sql) {
  TQuery* query = TQuery::Create(nullptr);
  query->SetDatabaseName("Demo");
  query->SQL()->SetText(sql);
  query->Open();
  const int count = query->Fields(0)->AsInteger();
  query->Free();
  return count;
}

// The bool comparison adds 0 or 1, so the result is the number of placed items of that band over
// all pages.
int Instances(TCustomReportPage* page, const std::string& bandName) {
  int count = 0;
  for (int p = 0; p < page->GetPageCount(); ++p)
    for (TBandItem* item : page->GetPageList(p)) count += item->Band->Name() == bandName;
  return count;
}

TEST(Examples, MainBandsAppearOncePerRowOfTheirData) {
  // A shared date filter, appended to the SQL of the cases that read orders.
  const std::string q4 = "o.order_date BETWEEN '2024-10-01' AND '2024-12-31'";
  struct Case {
    const char* File;
    const char* Band;
    std::string Sql;
  } cases[] = {
      {"customers", "Detail1", "SELECT COUNT(*) FROM customers"},
      {"invoices", "CustomerBand", "SELECT COUNT(DISTINCT o.customer_id) FROM orders o WHERE " + q4},
      {"invoices", "OrderBand", "SELECT COUNT(*) FROM orders o WHERE " + q4},
      {"invoices", "ItemBand", "SELECT COUNT(*) FROM orders o JOIN order_items i ON i.order_id = o.id WHERE " + q4},
      {"invoices", "OrderFooter", "SELECT COUNT(*) FROM orders o WHERE " + q4},
      {"sales_by_country", "CountryHeader",
       "SELECT COUNT(DISTINCT c.country) FROM customers c JOIN orders o ON o.customer_id = c.id"},
      {"sales_by_country", "SalesBand", "SELECT COUNT(DISTINCT customer_id) FROM orders"},
      {"sales_by_country", "CountryFooter",
       "SELECT COUNT(DISTINCT c.country) FROM customers c JOIN orders o ON o.customer_id = c.id"},
      {"phone_list", "EmployeeBand", "SELECT COUNT(*) FROM employees"},
      {"customer_invoices", "CustomerBand", "SELECT COUNT(*) FROM customers WHERE id = 37"},
      {"customer_invoices", "OrderBand", "SELECT COUNT(*) FROM orders o WHERE o.customer_id = 37 AND " + q4},
  };
  for (const Case& c : cases) {
    // ReadSample applies each sample's .params file, so the layout uses the same selection that
    // the SQL counts assume. For example, the customer_invoices counts are limited to customer 37.
    TMDIChild* child = ReadSample(std::string(KV_EXAMPLES_DIR) + "/" + c.File + ".kvr");
    EXPECT_EQ(Instances(child->KVReport->GetActiveReportPage(), c.Band), CountInDemo(c.Sql))
        << c.File << " " << c.Band;
    child->Free();
  }
}

// Drawing an instance puts its dataset back on the instance's record: the
// amount evaluated when the instance was laid out is the amount of the record
// that its data-aware edits show, on every page.
TEST(Examples, AnInstanceDrawsTheRecordItWasLaidOutWith) {
  TMDIChild* child = ReadSample(std::string(KV_EXAMPLES_DIR) + "/invoices.kvr");
  TCustomReportPage* page = child->KVReport->GetActiveReportPage();
  // The casts assume the named components have these classes. The assertion only checks that both
  // were found.
  auto* itemNo = static_cast<TDBEdit*>(child->FindComponent("ItemNoEdit"));
  auto* amount = static_cast<TControl*>(child->FindComponent("AmountText"));
  ASSERT_TRUE(itemNo && amount);
  TDataSet* items = itemNo->Field()->DataSet();
  int checked = 0;
  for (int p = 0; p < page->GetPageCount(); ++p)
    for (TBandItem* item : page->GetPageList(p)) {
      // Only instances of the band that holds ItemNoEdit are checked.
      if (item->Band != itemNo->Parent()) continue;
      // SyncDS moves the dataset back to the instance's record. After that, the edit's text and
      // the dataset fields must agree with the AmountText value evaluated at layout.
      item->SyncDS();
      std::string laidOut = amount->Text();
      // Commas are removed so stod can parse a grouped number, for example "1,234.50" becomes
      // 1234.50. The 0.005 tolerance allows for the rounding of two decimals.
      std::erase(laidOut, ',');
      ASSERT_NEAR(std::stod(laidOut), items->FieldByName("amount")->AsFloat(), 0.005) << "page " << p + 1;
      ASSERT_EQ(itemNo->Text(), items->FieldByName("item_no")->AsString()) << "page " << p + 1;
      ++checked;
    }
  // More than 20 checked instances show that the loop did not pass vacuously.
  EXPECT_GT(checked, 20);
  child->Free();
}

// Group headers and footers show the group they head and close, in print
// order, though a page with a jump band is drawn band by band.
TEST(Examples, GroupBandsShowTheirOwnGroup) {
  // The expected text is the sorted distinct countries that have orders, joined with '|', such as
  // "A|B|C".
  TQuery* truth = TQuery::Create(nullptr);
  truth->SetDatabaseName("Demo");
  truth->SQL()->SetText(
      "SELECT group_concat(country, '|') FROM (SELECT DISTINCT c.country FROM customers c "
      "JOIN orders o ON o.customer_id = c.id ORDER BY 1)");
  truth->Open();
  const std::string countries = truth->Fields(0)->AsString();
  truth->Free();
  TMDIChild* child = ReadSample(std::string(KV_EXAMPLES_DIR) + "/sales_by_country.kvr");
  TCustomReportPage* page = child->KVReport->GetActiveReportPage();
  struct Case {
    const char* Band;
    const char* Control;
    const char* Prefix;
  } cases[] = {{"CountryHeader", "CountryEdit", ""}, {"CountryFooter", "CountryTotalCaption", "Total "}};
  for (const Case& c : cases) {
    auto* control = static_cast<TControl*>(child->FindComponent(c.Control));
    ASSERT_NE(control, nullptr) << c.Control;
    std::string shown;
    for (int p = 0; p < page->GetPageCount(); ++p) {
      // A copy of the page list is sorted by ItemTop to get print order. stable_sort keeps items
      // with equal tops in list order.
      TOutputPage list = page->GetPageList(p);
      std::stable_sort(list.begin(), list.end(), [](TBandItem* a, TBandItem* b) { return a->ItemTop < b->ItemTop; });
      for (TBandItem* item : list)
        if (item->Band && item->Band->Name() == c.Band) {
          item->SyncDS();
          std::string text = control->Text();
          // The std::min keeps substr in range when the text is shorter than the prefix. For
          // example, "Total X" gives "X".
          shown += (shown.empty() ? "" : "|") + text.substr(std::min(text.size(), std::strlen(c.Prefix)));
        }
    }
    EXPECT_EQ(shown, countries) << c.Band;
  }
  child->Free();
}

// Every sample has a page footer that reads "Page n of m" on each page as printed.
TEST_P(Examples, PageFootersNumberEveryPage) {
  TMDIChild* child = ReadSample(GetParam());
  TKVReport* report = child->KVReport;
  auto* text = dynamic_cast<TControl*>(child->FindComponent("PageNumberText"));
  ASSERT_NE(text, nullptr);
  const int count = report->PageCount();
  // Pages are painted one by one with 1-based numbers. After each paint, the footer text must show
  // that page and the total from PageCount.
  for (int i = 1; i <= count; ++i) {
    TMetafile metafile;
    ASSERT_NE(report->PaintPage(i, metafile), nullptr);
    EXPECT_EQ(text->Text(), "Page " + std::to_string(i) + " of " + std::to_string(count));
  }
  child->Free();
}

// Each instance is named by the file's stem, so invoices.kvr runs as
// "Reports/Examples.…/invoices".
INSTANTIATE_TEST_SUITE_P(Reports, Examples, ::testing::ValuesIn(ExampleFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
