/*
 * Tests numeric helpers against tables of inputs and expected results: rounding, scaled integer
 * multiply-divide, float formatting and parsing, integer parsing and the decimal-separator guard.
 */
#include <gtest/gtest.h>

#include "toolkit/core/exceptions.h"
#include "toolkit/core/formatsettings.h"
#include "toolkit/core/numbers.h"

using namespace kv;

TEST(Round, HalvesGoToTheEvenNeighbour) {
  struct Case { long double value; int64_t expected; };
  // The last case computes 150*33/100 = 49.5, which lies halfway between two integers and so goes
  // to the even 50.
  const Case cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
                        {2.4999L, 2}, {2.5001L, 3}, {-2.6L, -3}, {1234567.5L, 1234568}, {150.0L * 33 / 100, 50}};
  for (const Case& c : cases) EXPECT_EQ(Round(c.value), c.expected) << static_cast<double>(c.value);
}

TEST(MulDiv, RoundsHalvesAwayFromZeroWithA64BitProduct) {
  struct Case { int32_t a, b, c, expected; };
  // 2000000000*3 does not fit in 32 bits, but the 64-bit product divided by 4 gives 1500000000. A
  // zero divisor or a result beyond 32 bits gives -1.
  const Case cases[] = {{5, 1, 2, 3},     {-5, 1, 2, -3},  {7, 1, 2, 4},   {3, 1, 2, 2},
                        {100000, 100000, 100000, 100000}, {2000000000, 3, 4, 1500000000},
                        {10, 3, 0, -1},   {2000000000, 2000000000, 1, -1}, {150, 992, 100, 1488}};
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(FloatToStr, WritesGeneralFormatWith15DigitsAndADot) {
  struct Case { long double value; const char* text; };
  // At most 15 significant digits are written: 1E14 still prints in full but 1E15 switches to
  // exponent form, and 123456789012345678 rounds to 1.23456789012346E17.
  const Case cases[] = {{2970.0L, "2970"},   {0.1L, "0.1"},       {1E20L, "1E20"},         {1E-5L, "1E-5"},
                        {0.0001L, "0.0001"}, {-1.5E-7L, "-1.5E-7"}, {0, "0"},              {-12.25L, "-12.25"},
                        {1E15L, "1E15"},     {1E14L, "100000000000000"}, {1.0L / 3, "0.333333333333333"},
                        {123456789012345678.0L, "1.23456789012346E17"}, {2.0L / 3 * 100, "66.6666666666667"}};
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text);
}

TEST(FloatToStr, IgnoresTheLocaleDecimalSeparator) {
  // Even with a comma set as the decimal separator, the output keeps the dot.
  TDecimalSeparatorGuard comma(',');
  EXPECT_EQ(FloatToStr(2.5L), "2.5");
}

TEST(StrToFloat, ReadsDotNotationOnlyAndRoundTrips) {
  EXPECT_EQ(StrToFloat("2970"), 2970.0L);
  EXPECT_EQ(StrToFloat(" -1.5E-7 "), -1.5E-7L);
  EXPECT_EQ(StrToFloat("+.5"), 0.5L);
  for (const char* bad : {"", "1,5", "abc", "1.5x", "0x10", "INF", "--1"})
    EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
  // Formatting, parsing and formatting again gives back the same text.
  for (long double v : {0.1L, 1E20L, 2970.0L, 123.456L, -7.25E-9L})
    EXPECT_EQ(FloatToStr(StrToFloat(FloatToStr(v))), FloatToStr(v));
}

TEST(StrToInt, ReadsDecimalAndHexadecimal) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt("-7"), -7);
  EXPECT_EQ(StrToInt("$FF"), 255);
  // Hex digits after $ fill 32 bits, so all bits set reads as -1. A decimal value beyond that
  // range throws.
  EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
  EXPECT_THROW(StrToInt("4x"), EConvertError);
  EXPECT_THROW(StrToInt("99999999999"), EConvertError);
}

TEST(FormatSettings, DecimalSeparatorGuardRestores) {
  char before = FormatSettings().DecimalSeparator;
  {
    TDecimalSeparatorGuard guard(',');
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
  }
  EXPECT_EQ(FormatSettings().DecimalSeparator, before);
}
