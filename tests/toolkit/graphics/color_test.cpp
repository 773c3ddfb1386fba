/*
 * Checks conversion between TColor values and their cl identifiers, their text form, their RGB
 * value and the colour type info. Names convert both ways, and aliases and any letter case are
 * accepted when reading. A colour without a name is written as '$' and eight hex digits.
 */
#include <gtest/gtest.h>

#include "toolkit/core/exceptions.h"
#include "toolkit/core/typinfo.h"
#include "toolkit/graphics/color.h"

using namespace kv;

TEST(ColorNames, ConvertBothWays) {
  struct Case {
    TColor Color;
    const char* Name;
  };
  const Case cases[] = {
      {clBlack, "clBlack"},           {clWhite, "clWhite"},           {clGray, "clGray"},
      {clSilver, "clSilver"},         {clRed, "clRed"},               {clBlue, "clBlue"},
      {clNone, "clNone"},             {clDefault, "clDefault"},       {clWindow, "clWindow"},
      {clWindowText, "clWindowText"}, {clBtnFace, "clBtnFace"},       {clAppWorkSpace, "clAppWorkSpace"},
      {clInfoBk, "clInfoBk"},         {cl3DDkShadow, "cl3DDkShadow"},
  };
  for (const Case& c : cases) {
    std::string ident;
    ASSERT_TRUE(ColorToIdent(c.Color, ident)) << c.Name;
    EXPECT_EQ(ident, c.Name);
    TColor back = 0;
    ASSERT_TRUE(IdentToColor(c.Name, back)) << c.Name;
    EXPECT_EQ(back, c.Color) << c.Name;
  }
  // Aliases read but the first name is written.
  TColor alias = 0;
  // clLtGray reads as clSilver, and identifier lookup ignores letter case.
  ASSERT_TRUE(IdentToColor("clLtGray", alias));
  EXPECT_EQ(alias, clSilver);
  ASSERT_TRUE(IdentToColor("CLWINDOWTEXT", alias));
  EXPECT_EQ(alias, clWindowText);
  std::string ident;
  EXPECT_FALSE(ColorToIdent(RGB(1, 2, 3), ident));
  EXPECT_FALSE(IdentToColor("clPink", alias));
}

TEST(ColorNames, TextFormIsTheNameOrEightHexDigits) {
  struct Case {
    TColor Color;
    const char* Text;
  };
  // The hex form prints the whole 32-bit value with red in the lowest byte, so RGB(0x12,0x34,0x56)
  // becomes $00563412 and -1 becomes $FFFFFFFF.
  const Case cases[] = {
      {clBlack, "clBlack"},
      {clWindowText, "clWindowText"},
      {RGB(0x12, 0x34, 0x56), "$00563412"},
      {TColor(0x80000030u), "$80000030"},  // a system colour index without a name
      {-1, "$FFFFFFFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorToString(c.Color), c.Text);
    EXPECT_EQ(StringToColor(c.Text), c.Color) << c.Text;
  }
  // Plain decimal text is read too: 255 sets only the red byte, which gives clRed.
  EXPECT_EQ(StringToColor("255"), clRed);
  EXPECT_THROW(StringToColor("clNotAColour"), EConvertError);
  EXPECT_THROW(StringToColor(""), EConvertError);
}

TEST(ColorNames, SystemColoursResolveToTheLightPalette) {
  // System colours resolve to fixed light-palette values, while an ordinary RGB colour comes back
  // unchanged.
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clBtnFace), clSilver);
  EXPECT_EQ(ColorToRGB(clBtnShadow), clGray);
  EXPECT_EQ(ColorToRGB(clBtnHighlight), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowFrame), clBlack);
  EXPECT_EQ(ColorToRGB(clAppWorkSpace), clGray);
  EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST(ColorNames, StreamTypeMapsIdentifiers) {
  // The colour type is an integer kind that maps values through the same identifiers, so a stream
  // can write clWindowText and read clGray back.
  const TTypeInfo* type = ColorTypeInfo();
  EXPECT_EQ(type->Kind, TTypeKind::tkInteger);
  std::string ident;
  ASSERT_TRUE(IntToIdent(type, clWindowText, ident));
  EXPECT_EQ(ident, "clWindowText");
  EXPECT_FALSE(IntToIdent(type, RGB(1, 2, 3), ident));
  int64_t value = 0;
  ASSERT_TRUE(IdentToInt(type, "clGray", value));
  EXPECT_EQ(value, clGray);
}
