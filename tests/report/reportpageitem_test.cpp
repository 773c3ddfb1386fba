/*
 * Checks the report's paper item against TStandInReport, which records each request the item makes
 * of its owner. The tests cover paper sizes and orientation, margins and dimensions in each unit,
 * the order of owner notifications, and writing and reading the six-number Values list through the
 * text streaming. PaperTest sets the screen resolution before each report is made. It frees every
 * report in TearDown and puts the resolution back to 96, so a test that changes the resolution
 * does not affect the next one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "standins.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/numbers.h"
#include "toolkit/graphics/screenmetrics.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;
using namespace kvtest;

namespace {

constexpr int W = TReportPageItem::WidthIndex;
constexpr int L = TReportPageItem::LengthIndex;

// Joins the given lines with CRLF endings, matching the text that ComponentToText writes.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

// A stand-in report made at a given screen resolution, freed with the fixture.
struct PaperTest : ::testing::Test {
  // TextToComponent creates and resolves the class by its registered name, so the class is
  // registered before each test.
  void SetUp() override { RegisterClass(TStandInReport::StaticClass()); }
  void TearDown() override {
    for (TStandInReport* r : Reports) r->Free();
    SetScreenPixelsPerInch(96);
  }
  TStandInReport* NewReport(int pixelsPerInch = 96) {
    // The resolution is set before creation, so the item and any pixel conversion see this value.
    SetScreenPixelsPerInch(pixelsPerInch);
    Reports.push_back(TStandInReport::Create(nullptr));
    Reports.back()->SetName("Report");
    return Reports.back();
  }
  std::vector<TStandInReport*> Reports;
};

TEST_F(PaperTest, NewItemIsA4PortraitWithoutMarginsInMillimetres) {
  TReportPageItem* item = NewReport()->ReportPageItem();
  EXPECT_EQ(item->GetPaperSize(), TPaperSize::A4);
  EXPECT_EQ(item->Orientation(), TPrinterOrientation::poPortrait);
  EXPECT_EQ(item->GetUnits(), TUnit::MM);
  // The expected list puts length second and width fourth, in tenths of a millimetre, as in the
  // written Values list below: 2970 and 2100 are A4's 297 and 210 mm.
  const long double internal[] = {0, 2970, 0, 2100, 0, 0};
  for (int i = 0; i < TReportPageItem::ValueCount; ++i) EXPECT_EQ(item->InternalValue(i), internal[i]) << i;
  EXPECT_EQ(item->Width(), 210.0L);
  EXPECT_EQ(item->Length(), 297.0L);
  EXPECT_TRUE(item->HorzRuler());
  EXPECT_TRUE(item->VertRuler());
  // Indexes outside 0..5 read as zero instead of failing.
  EXPECT_EQ(item->GetValue(6), 0);
  EXPECT_EQ(item->GetValue(-1), 0);
}

// Every listed size, portrait and landscape, in tenths of a millimetre.
TEST_F(PaperTest, PaperSizesTakeTheirTableDimensionsInEitherOrientation) {
  struct Case {
    TPaperSize size;
    long double width, length;
  };
  const Case cases[] = {
      {TPaperSize::Letter, 2159, 2794},  {TPaperSize::LetterSmall, 2159, 2794}, {TPaperSize::Tabloid, 2794, 4318},
      {TPaperSize::Ledger, 4318, 2794},  {TPaperSize::Legal, 2159, 3556},       {TPaperSize::Statement, 1397, 2159},
      {TPaperSize::Executive, 1905, 2540}, {TPaperSize::A3, 2970, 4200},        {TPaperSize::A4, 2100, 2970},
      {TPaperSize::A4Small, 2100, 2970}, {TPaperSize::A5, 1480, 2100},          {TPaperSize::B4, 2500, 3540},
      {TPaperSize::B5, 1820, 2570},      {TPaperSize::Folio, 2159, 3302},       {TPaperSize::Quarto, 2150, 2750},
      {TPaperSize::qr10X14, 2540, 3556}, {TPaperSize::qr11X17, 2794, 4318},     {TPaperSize::Note, 2159, 2790},
      {TPaperSize::Env9, 984.3L, 2254},  {TPaperSize::Env10, 1048, 2413},       {TPaperSize::Env11, 1143, 2635},
      {TPaperSize::Env12, 1016, 2794},   {TPaperSize::Env14, 1270, 2921},       {TPaperSize::CSheet, 1000, 1000},
      {TPaperSize::DSheet, 1000, 1000},  {TPaperSize::ESheet, 1000, 1000},
  };
  TReportPageItem* item = NewReport()->ReportPageItem();
  for (const Case& c : cases) {
    std::string name = GetEnumName(TypeInfoOf<TPaperSize>(), static_cast<int>(c.size));
    item->SetOrientation(TPrinterOrientation::poPortrait);
    item->SetPaperSize(c.size);
    EXPECT_EQ(item->GetPaperSize(), c.size) << name;
    EXPECT_NEAR(item->InternalValue(W), c.width, 1e-9) << name;
    EXPECT_NEAR(item->InternalValue(L), c.length, 1e-9) << name;
    // Comparing the printed form checks that a fractional entry such as Env9's 984.3 keeps its
    // exact text, which is what the Values list writes.
    EXPECT_EQ(FloatToStr(item->InternalValue(W)), FloatToStr(c.width)) << name;
    item->SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_NEAR(item->InternalValue(W), c.length, 1e-9) << name;
    EXPECT_NEAR(item->InternalValue(L), c.width, 1e-9) << name;
  }
  EXPECT_EQ(TPaperTranslate[0], 0);
  // The translation table maps each size ordinal to itself, from 0 up to ESheet.
  for (int i = 0; i <= static_cast<int>(TPaperSize::ESheet); ++i) EXPECT_EQ(TPaperTranslate[i], i);
  // Default and Custom have no table entry, which is why choosing them keeps the current
  // dimensions.
  EXPECT_EQ(FindPaperMetrics(TPaperSize::Default), nullptr);
  EXPECT_EQ(FindPaperMetrics(TPaperSize::Custom), nullptr);
}

TEST_F(PaperTest, WidthAndLengthAreWritableOnlyForCustomPaper) {
  TReportPageItem* item = NewReport()->ReportPageItem();
  // On A4 the width and length setters are ignored, while margins are always writable: 12.5 mm
  // becomes 125 tenths.
  item->SetWidth(100);
  item->SetLength(100);
  item->SetLeftMargin(12.5L);
  EXPECT_EQ(item->InternalValue(W), 2100);
  EXPECT_EQ(item->InternalValue(L), 2970);
  EXPECT_EQ(item->InternalValue(TReportPageItem::LeftMarginIndex), 125);
  // NaN and infinite margins are rejected, and the margin keeps 125.
  item->SetLeftMargin(std::nanl(""));
  item->SetLeftMargin(HUGE_VALL);
  EXPECT_EQ(item->InternalValue(TReportPageItem::LeftMarginIndex), 125);

  // Custom and Default keep the current dimensions, and orientation leaves them be.
  for (TPaperSize size : {TPaperSize::Custom, TPaperSize::Default}) {
    item->SetPaperSize(TPaperSize::A4);
    item->SetOrientation(TPrinterOrientation::poPortrait);
    item->SetPaperSize(size);
    EXPECT_EQ(item->InternalValue(W), 2100);
    item->SetOrientation(TPrinterOrientation::poLandscape);
    EXPECT_EQ(item->Orientation(), TPrinterOrientation::poLandscape);
    EXPECT_EQ(item->InternalValue(W), 2100);
    EXPECT_EQ(item->InternalValue(L), 2970);
  }
  item->SetPaperSize(TPaperSize::Custom);
  item->SetWidth(100);
  item->SetLength(150.5L);
  EXPECT_EQ(item->InternalValue(W), 1000);
  EXPECT_EQ(item->InternalValue(L), 1505);

  // Ordinals out of range, as a property editor might send them, are ignored.
  SetOrdProp(item, "PaperSize", 99);
  SetOrdProp(item, "Orientation", 5);
  EXPECT_EQ(item->GetPaperSize(), TPaperSize::Custom);
  EXPECT_EQ(item->Orientation(), TPrinterOrientation::poLandscape);
}

// A4 (2100 x 2970) read in each unit, and written back in it.
TEST_F(PaperTest, UnitConversions) {
  struct Case {
    TUnit unit;
    int pixelsPerInch;
    int zoom;
    long double width, length;
  };
  // k is the reciprocal of 2.54 and appears only in the Characters expectations.
  const long double k = 0.3937007874015748L;
  const Case cases[] = {
      {TUnit::MM, 96, 100, 210, 297},
      {TUnit::Inches, 96, 100, 210 / 25.4L, 297 / 25.4L},
      {TUnit::Pixels, 96, 100, 2100 / (254 / 96.0L), 2970 / (254 / 96.0L)},
      {TUnit::Pixels, 120, 100, 2100 / (254 / 120.0L), 2970 / (254 / 120.0L)},
      {TUnit::Pixels, 96, 200, 2 * 2100 / (254 / 96.0L), 2 * 2970 / (254 / 96.0L)},
      // The report's font is 10 points: a character is 80/10 and 145.3/10 times k mm.
      {TUnit::Characters, 96, 100, 210 / (8 * k), 297 / (14.53L * k)},
      {TUnit::Native, 96, 100, 2100, 2970},
  };
  for (const Case& c : cases) {
    TStandInReport* report = NewReport(c.pixelsPerInch);
    report->Font()->SetSize(10);
    TReportPageItem* item = report->ReportPageItem();
    item->SetZoom(c.zoom);
    item->SetUnits(c.unit);
    std::string label = GetEnumName(TypeInfoOf<TUnit>(), static_cast<int>(c.unit)) + " at " +
                        std::to_string(c.pixelsPerInch) + " ppi, zoom " + std::to_string(c.zoom);
    EXPECT_NEAR(item->Width(), c.width, 1e-9) << label;
    EXPECT_NEAR(item->Length(), c.length, 1e-9) << label;
    // The published properties speak the same unit.
    EXPECT_NEAR(GetFloatProp(item, "Width"), c.width, 1e-9) << label;
    item->SetPaperSize(TPaperSize::Custom);
    item->SetWidth(item->Width() / 2);
    // Halving the width in the working unit must land on 1050 internal tenths, half of 2100. This
    // shows that saving undoes loading for every unit, resolution and zoom.
    EXPECT_NEAR(item->InternalValue(W), 1050, 1e-9) << label;
    EXPECT_EQ(item->GetUnits(), c.unit) << label;
  }
  // Pixels at 96 ppi: 2100 × 96 / 254 ≈ 793.70. Inches: 210 / 25.4 ≈ 8.2677.
  EXPECT_NEAR(NewReport()->ReportPageItem()->LoadUnit(TUnit::Inches, true, 2100), 8.26771653543307L, 1e-12);
  EXPECT_NEAR(NewReport()->ReportPageItem()->LoadUnit(TUnit::Pixels, true, 2100), 793.700787401575L, 1e-9);
}

// The report sizes its pages from the paper in pixels: at 120 ppi an A4 page
// is 992 x 1403.
TEST_F(PaperTest, PaperInPixelsAt120PixelsPerInch) {
  TReportPageItem* item = NewReport(120)->ReportPageItem();
  // 2100 × 120 / 254 ≈ 992.1 and 2970 × 120 / 254 ≈ 1403.1, which round to the page size used by
  // the streaming tests.
  EXPECT_EQ(Round(item->LoadUnit(TUnit::Pixels, true, item->InternalValue(W))), 992);
  EXPECT_EQ(Round(item->LoadUnit(TUnit::Pixels, false, item->InternalValue(L))), 1403);
}

// Without a font to count in, the Characters unit is refused, not divided by zero.
TEST_F(PaperTest, CharactersNeedAFontWithASize) {
  TStandInReport* report = NewReport();
  TReportPageItem* item = report->ReportPageItem();
  // With HasFont false, UnitFont returns null, so Characters has no size to divide by.
  report->HasFont = false;
  EXPECT_THROW(item->SetUnits(TUnit::Characters), EConvertError);
  // The refused unit is not stored; the item stays in millimetres.
  EXPECT_EQ(item->GetUnits(), TUnit::MM);
  EXPECT_THROW(item->LoadUnit(TUnit::Characters, true, 2100), EConvertError);
  report->HasFont = true;
  // A zero height is refused just like a missing font.
  report->Font()->SetHeight(0);
  EXPECT_THROW(item->SaveUnit(TUnit::Characters, false, 10), EConvertError);
  // Negative sizes count by their magnitude.
  report->Font()->SetHeight(-20);
  long double positive = item->LoadUnit(TUnit::Characters, true, 2100);
  report->Font()->SetHeight(20);
  EXPECT_NEAR(item->LoadUnit(TUnit::Characters, true, 2100), positive, 1e-12);
}

TEST_F(PaperTest, ItemTellsItsReport) {
  TStandInReport* report = NewReport();
  TReportPageItem* item = report->ReportPageItem();
  report->Calls.clear();
  item->SetTopMargin(5);
  // One margin change produces a single update made while Updating() is true, then a page rebuild.
  // Updating is false again afterwards.
  EXPECT_EQ(report->Calls, (std::vector<std::string>{"update(updating)", "pages"}));
  EXPECT_FALSE(item->Updating());

  report->Calls.clear();
  // Setting the same margin again, a width on table paper and a ruler already on all produce no
  // call.
  item->SetTopMargin(5);
  item->SetWidth(300);  // not Custom paper
  item->SetHorzRuler(true);
  EXPECT_TRUE(report->Calls.empty());

  item->SetHorzRuler(false);
  item->SetVertRuler(false);
  item->SetVertRuler(true);
  item->SetUnits(TUnit::Inches);
  // Ruler switches pass through as they change, and a unit change only invalidates, since the
  // internal values stay the same.
  EXPECT_EQ(report->Calls, (std::vector<std::string>{"horz off", "vert off", "vert on", "invalidate"}));

  // A size from the table sets width, then length, each passed on; the unit
  // the user works in is kept.
  report->Calls.clear();
  item->SetPaperSize(TPaperSize::A3);
  // An invalidate, then one update and page rebuild for the width and another for the length.
  EXPECT_EQ(report->Calls, (std::vector<std::string>{"invalidate", "update(updating)", "pages", "update(updating)",
                                                     "pages"}));
  EXPECT_EQ(item->GetUnits(), TUnit::Inches);

  // Without a report the item stands alone.
  TReportPageItem alone;
  alone.SetPaperSize(TPaperSize::Letter);
  alone.SetHorzRuler(false);
  EXPECT_EQ(alone.InternalValue(W), 2159);
}

TEST_F(PaperTest, WritesItsValuesAsAListOfSixNumbers) {
  TStandInReport* report = NewReport();
  // A fresh item writes only orientation, paper size and the list. HorzRuler appears below only
  // once it is False, and a VertRuler that is still True is not written.
  EXPECT_EQ(ComponentToText(report), Lines({"object Report: TStandInReport", "  ReportPageItem.Orientation = poPortrait",
                                            "  ReportPageItem.PaperSize = A4", "  ReportPageItem.Values = (",
                                            "    0", "    2970", "    0", "    2100", "    0", "    0)", "end"}));

  TReportPageItem* item = report->ReportPageItem();
  item->SetOrientation(TPrinterOrientation::poLandscape);
  item->SetPaperSize(TPaperSize::Env9);
  item->SetUnits(TUnit::Inches);  // the list is internal, whatever the unit
  item->SetBottomMargin(0.5L);
  item->SetLeftMargin(1);
  item->SetTopMargin(0.25L);
  item->SetRightMargin(0.1L);
  item->SetHorzRuler(false);
  std::string text = ComponentToText(report);
  // Worked values in tenths of a millimetre: 0.5 in × 254 = 127 bottom, 0.25 in = 63.5 top, 1 in =
  // 254 left, 0.1 in = 25.4 right. Landscape Env9 gives length 984.3 and width 2254.
  EXPECT_EQ(text, Lines({"object Report: TStandInReport", "  ReportPageItem.Orientation = poLandscape",
                         "  ReportPageItem.PaperSize = Env9", "  ReportPageItem.HorzRuler = False",
                         "  ReportPageItem.Values = (", "    127", "    984.3", "    63.5", "    2254", "    254",
                         "    25.4)", "end"}));

  // Read back: the list comes last and wins over the table; the copy works in millimetres.
  TStandInReport* copy = NewReport();
  TextToComponent(text, copy);
  TReportPageItem* read = copy->ReportPageItem();
  EXPECT_EQ(read->Orientation(), TPrinterOrientation::poLandscape);
  EXPECT_EQ(read->GetPaperSize(), TPaperSize::Env9);
  EXPECT_FALSE(read->HorzRuler());
  EXPECT_TRUE(read->VertRuler());
  // Units are not in the text, so the copy stays in its default millimetres.
  EXPECT_EQ(read->GetUnits(), TUnit::MM);
  for (int i = 0; i < TReportPageItem::ValueCount; ++i)
    EXPECT_EQ(FloatToStr(read->InternalValue(i)), FloatToStr(item->InternalValue(i))) << i;
  // Writing the copy reproduces the text exactly, so a read and write round trip is lossless.
  EXPECT_EQ(ComponentToText(copy), text);
}

TEST_F(PaperTest, ReadsIntegerAndFloatValuesAndTellsTheReport) {
  TStandInReport* report = NewReport();
  report->Calls.clear();
  TextToComponent(Lines({"object Report: TStandInReport", "  ReportPageItem.Orientation = poPortrait",
                         "  ReportPageItem.PaperSize = Custom", "  ReportPageItem.Values = (", "    10", "    1234",
                         "    20.5", "    567", "    1E1", "    0)", "end"}),
                  report);
  TReportPageItem* item = report->ReportPageItem();
  const long double expected[] = {10, 1234, 20.5L, 567, 10, 0};
  // Integers, decimals and exponent notation are all accepted; 1E1 reads as 10.
  for (int i = 0; i < TReportPageItem::ValueCount; ++i) EXPECT_EQ(item->InternalValue(i), expected[i]) << i;
  ASSERT_FALSE(report->Calls.empty());
  // After the list is read, the last notification is a page rebuild.
  EXPECT_EQ(report->Calls.back(), "pages");
}

// A malformed list fails with the line and the property, and leaves the paper as it was.
TEST_F(PaperTest, BadValuesFailAndChangeNothing) {
  struct Case {
    const char* values;
    const char* message;
  };
  // Cases: five numbers, seven numbers, a string in place of a number, a bare number instead of a
  // list, and 1E5000, which exceeds the long double range.
  const Case cases[] = {
      {"(\r\n    1\r\n    2\r\n    3\r\n    4\r\n    5)", "Line 2: Number expected but end of list found"},
      {"(\r\n    1\r\n    2\r\n    3\r\n    4\r\n    5\r\n    6\r\n    7)", "Line 9: End of list expected"},
      {"(\r\n    1\r\n    'x'\r\n    3\r\n    4\r\n    5\r\n    6)", "Line 4: Number expected but string found"},
      {"5", "Line 2: List expected"},
      {"(\r\n    1\r\n    2\r\n    3\r\n    4\r\n    5\r\n    1E5000)", "Line 8: Number expected"},
  };
  for (const Case& c : cases) {
    TStandInReport* report = NewReport();
    std::string text = "object Report: TStandInReport\r\n  ReportPageItem.Values = " + std::string(c.values) +
                       "\r\nend\r\n";
    try {
      TextToComponent(text, report);
      // Reaching this line means the malformed list was accepted, which fails the case.
      ADD_FAILURE() << c.values << ": no error";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
    TReportPageItem* item = report->ReportPageItem();
    // The item keeps A4, and index 0 stays 0 although each list starts with 1, so a partly read
    // list is never applied.
    EXPECT_EQ(item->InternalValue(W), 2100) << c.values;
    EXPECT_EQ(item->InternalValue(L), 2970) << c.values;
    EXPECT_EQ(item->InternalValue(0), 0) << c.values;
  }
}

}  // namespace
