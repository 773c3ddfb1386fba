#include <gtest/gtest.h>

#include "expr/formatnumeric.h"
#include "toolkit/core/formatsettings.h"

using namespace kv;

TEST(FormatNumeric, Masks) {
  struct Case {
    const char* mask;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {"0", 1234.5, "1235"},  // halves away from zero
      {"0", -1234.5, "-1235"},
      {"0.00", 1234.5, "1234.50"},
      {"0.00", 2.675, "2.68"},  // rounded in decimal, as written
      {"0.00", 1.005, "1.01"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", 999, "999"},
      {"#,##0", 1000, "1,000"},
      {"#,##0", -1234, "-1,234"},
      {"#,##0", 1E15, "1,000,000,000,000,000"},
      {"#.##", 0.5, ".5"},
      {"0.##", 1, "1"},
      {"0.##", 1.2, "1.2"},
      {"0.0#", 1, "1.0"},
      {"000", 7, "007"},
      {"00", 12345, "12345"},  // more digits than places
      {".00", 12.5, "12.50"},
      {"0.0", 0.05, "0.1"},
      {"0.0", -0.04, "0.0"},  // no minus for what shows as zero
      {"0.00", 1E-10, "0.00"},
      {"\"$\"#,##0.00", 1234.5, "$1,234.50"},
      {"\"$\"#,##0.00", -5, "-$5.00"},
      {"'Total: '0", 12, "Total: 12"},
      {"0 'kg'", 3, "3 kg"},
      {"'a;b' 0", 3, "a;b 3"},  // quotes protect the section separator
      {"0.00E+00", 1234.5, "1.23E+03"},
      {"0.00E+00", 0.000123, "1.23E-04"},
      {"0.00E+00", 9.999, "1.00E+01"},
      {"0.00E+00", 0, "0.00E+00"},
      {"0.0E-0", 1234, "1.2E3"},
      {"0.0e+000", -0.5, "-5.0e-001"},
      {"00.0E+0", 1234, "12.3E+2"},
      {"0.0E+0 0#.", 1234, "1.2E+3 0#."},  // after the exponent everything is text
      {"0E+0E+00", 5, "5E+0E+00"},
      {"0.00;(0.00);'zero'", 5, "5.00"},
      {"0.00;(0.00);'zero'", -5, "(5.00)"},
      {"0.00;(0.00);'zero'", 0, "zero"},
      {"0.00;(0.00);'zero'", 0.001, "zero"},  // rounds to zero in the first section
      {"0.00;;'nil'", -5, "-5.00"},           // an empty negative section falls back to the first
      {"0.00;(0.00)", 0, "0.00"},
      {"0.00;(0.00);", 0, "0.00"},
      {"'none'", 5, "none"},
      {"", 2.5, "2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumeric(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatNumeric, UsesTheSeparatorsOfTheFormatSettings) {
  TFormatSettings saved = FormatSettings();
  FormatSettings().DecimalSeparator = ',';
  FormatSettings().ThousandSeparator = '.';
  EXPECT_EQ(FormatNumeric("#,##0.00", 1234567.5), "1.234.567,50");
  EXPECT_EQ(FormatNumeric("0.0E+00", 1500), "1,5E+03");
  FormatSettings() = saved;
}
