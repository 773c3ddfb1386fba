// Text laid out in a rectangle: alignment, wrapping, ellipsis, clipping.
#include <gtest/gtest.h>

#include "painting.h"
#include "toolkit/graphics/font.h"

using namespace kv;
using namespace kvtest;

namespace {

// Size of the bitmap that each test draws on.
constexpr int kW = 160, kH = 90;

class TextRectTest : public ::testing::Test {
protected:
  void SetUp() override {
    // MakeWhite gives the default pen and brush, so the brush style must be set again afterwards.
    MakeWhite(FBitmap, kW, kH);
    C = FBitmap.Canvas();
    C->Font()->SetName("Arial");
    C->Font()->SetHeight(-14);
    C->Font()->SetColor(clBlack);
    C->Brush()->SetStyle(TBrushStyle::bsClear);
    // The height of one line, measured once, is the unit for every expected height below.
    LineHeight = C->TextHeight("Wy");
  }
  // Every pixel that is not white: text is drawn anti-aliased.
  Ink Text() {
    Ink ink;
    bool first = true;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        if (C->Pixels(x, y) == clWhite) continue;
        ++ink.Count;
        if (first) ink.Box = Rect(x, y, x + 1, y + 1);
        first = false;
        ink.Box = {std::min(ink.Box.Left, x), std::min(ink.Box.Top, y), std::max(ink.Box.Right, x + 1),
                   std::max(ink.Box.Bottom, y + 1)};
      }
    return ink;
  }
  bool Inside(const TRect& inner, const TRect& outer) {
    TRect common;
    // The inner rectangle is inside only if its intersection with the outer one is itself, and an
    // empty intersection fails.
    return IntersectRect(common, inner, outer) && common == inner;
  }
  TBitmap FBitmap;
  TCanvas* C = nullptr;
  int LineHeight = 0;
};

TEST_F(TextRectTest, AlignsTheTextInItsRectangle) {
  const TRect box = Rect(10, 10, 150, 80);
  const int w = C->TextWidth("Hi");
  struct Case {
    TTextFormat Format;
    TRect Expected;
  };
  // The box is 140 × 70. With no format, text goes to the top left; centring with w = 20, for
  // example, gives left = 10 + 60 = 70.
  const Case cases[] = {
      {{}, Bounds(10, 10, w, LineHeight)},
      {{TTextFormats::tfLeft, TTextFormats::tfTop}, Bounds(10, 10, w, LineHeight)},
      {{TTextFormats::tfRight}, Rect(150 - w, 10, 150, 10 + LineHeight)},
      {{TTextFormats::tfCenter}, Bounds(10 + (140 - w) / 2, 10, w, LineHeight)},
      {{TTextFormats::tfVerticalCenter}, Bounds(10, 10 + (70 - LineHeight) / 2, w, LineHeight)},
      {{TTextFormats::tfBottom, TTextFormats::tfRight}, Rect(150 - w, 80 - LineHeight, 150, 80)},
  };
  for (const Case& c : cases) {
    MakeWhite(FBitmap, kW, kH);
    // MakeWhite has put back a default brush, so the clear style must be set again before each
    // draw.
    C->Brush()->SetStyle(TBrushStyle::bsClear);
    TRect used = C->TextRect(box, "Hi", c.Format);
    EXPECT_EQ(used, c.Expected) << c.Format.Bits();
    Ink ink = Text();
    // More than ten dark pixels shows that something was drawn.
    EXPECT_GT(ink.Count, 10) << c.Format.Bits();
    EXPECT_TRUE(Inside(ink.Box, used)) << c.Format.Bits() << ": " << Describe(ink);
    // The glyphs fill most of their cell's width: the text really moved.
    EXPECT_GE(ink.Box.Width(), w - 4) << c.Format.Bits();
  }
}

TEST_F(TextRectTest, WrapsAtWordsAndBreaksWordsTooLongForALine) {
  const int two = C->TextWidth("aaa aaa");
  ASSERT_LT(two + 2, C->TextWidth("aaa aaa aaa"));
  // The box is two pixels wider than "aaa aaa", and the assertion above shows that three words do
  // not fit, so four words wrap into two lines.
  TRect box = Rect(5, 5, 5 + two + 2, 85);
  TRect used = C->TextRect(box, "aaa aaa aaa aaa", {TTextFormats::tfWordBreak});
  EXPECT_EQ(used.Height(), 2 * LineHeight);
  Ink ink = Text();
  EXPECT_TRUE(Inside(ink.Box, Rect(5, 5, box.Right, 5 + 2 * LineHeight))) << Describe(ink);
  EXPECT_GT(ink.Box.Bottom, 5 + LineHeight) << "the second line is drawn";

  // One long word: broken between characters, so no part is hidden by the clip.
  MakeWhite(FBitmap, kW, kH);
  C->Brush()->SetStyle(TBrushStyle::bsClear);
  // One pixel more than "WWW" leaves room for three W's per line, so nine W's need three lines.
  const int narrow = C->TextWidth("WWW") + 1;
  used = C->TextRect(Rect(5, 5, 5 + narrow, 85), "WWWWWWWWW", {TTextFormats::tfWordBreak, TTextFormats::tfNoClip});
  EXPECT_EQ(used.Height(), 3 * LineHeight);
  ink = Text();
  // With tfNoClip nothing hides overflow, so ink inside the box proves the word was really broken.
  EXPECT_LE(ink.Box.Right, 5 + narrow) << Describe(ink);

  // Without tfWordBreak the same text runs on in one line.
  EXPECT_EQ(C->TextRect(Rect(5, 5, 5 + narrow, 85), "WWWWWWWWW", {TTextFormats::tfCalcRect}).Width(),
            C->TextWidth("WWWWWWWWW"));
}

TEST_F(TextRectTest, LineBreaksMakeLinesUnlessSingleLine) {
  struct Case {
    const char* Text;
    TTextFormat Format;
    int Lines;
    const char* Widest;
  };
  // A lone \r and \r\n each end a line, so the second case gives one, two, an empty line and
  // three. tfSingleLine draws the break as a space, and empty text has no lines.
  const Case cases[] = {
      {"one\ntwo", {}, 2, "two"},
      {"one\r\ntwo\r\r\nthree", {}, 4, "three"},
      {"one\ntwo", {TTextFormats::tfSingleLine}, 1, "one two"},
      {"", {}, 0, ""},
  };
  for (const Case& c : cases) {
    TRect used = C->TextRect(Rect(0, 0, 150, 85), c.Text, c.Format + TTextFormat{TTextFormats::tfCalcRect});
    EXPECT_EQ(used.Height(), c.Lines * LineHeight) << c.Text;
    // "one" is part of every case that has text, so it bounds the widest line too.
    const int widest = c.Lines ? std::max(C->TextWidth(c.Widest), C->TextWidth("one")) : 0;
    EXPECT_EQ(used.Width(), widest) << c.Text;
  }
  EXPECT_EQ(Text().Count, 0) << "measuring draws nothing";
}

TEST_F(TextRectTest, EndEllipsisCutsWhatDoesNotFit) {
  const std::string text = "A sentence far too long for the box";
  // The box is one line tall and 60 pixels wide.
  const TRect box = Rect(10, 10, 70, 10 + LineHeight);
  TRect cut = C->TextRect(box, text, {TTextFormats::tfEndEllipsis, TTextFormats::tfNoClip});
  EXPECT_LE(cut.Right, 70);
  // Even without clipping, the drawn ink stops at the box edge, because the ellipsis replaced the
  // rest.
  EXPECT_LE(Text().Box.Right, 70);
  MakeWhite(FBitmap, kW, kH);
  C->Brush()->SetStyle(TBrushStyle::bsClear);
  C->TextRect(box, text, {TTextFormats::tfNoClip});
  EXPECT_GT(Text().Box.Right, 100) << "without it the text runs on";

  // Wrapped text taller than the box keeps the lines that fit.
  TRect twoLines = Rect(10, 10, 70, 10 + 2 * LineHeight + LineHeight / 2);
  TRect used = C->TextRect(twoLines, text,
                           {TTextFormats::tfWordBreak, TTextFormats::tfEndEllipsis, TTextFormats::tfCalcRect});
  EXPECT_EQ(used.Height(), 2 * LineHeight);
  EXPECT_LE(used.Right, 70);
}

TEST_F(TextRectTest, ClipsToTheRectangleAndFillsTheBackground) {
  C->Brush()->SetStyle(TBrushStyle::bsSolid);
  C->Brush()->SetColor(clYellow);
  // The box is half a line tall, so the centred glyphs must be cut at both its top and its bottom.
  const TRect box = Rect(20, 20, 60, 20 + LineHeight / 2);
  C->TextRect(box, "Clipped text", {TTextFormats::tfVerticalCenter});
  Ink ink = Text();
  // The yellow fill covers exactly the box, and no glyph pixel lies outside it.
  EXPECT_EQ(ink.Box, box) << Describe(ink);  // the fill, and no glyph outside it
  EXPECT_EQ(FindInk(C, kW, kH, clYellow).Box, box);
  // Fewer yellow pixels than the box area shows that glyphs were drawn over the fill.
  EXPECT_LT(FindInk(C, kW, kH, clYellow).Count, box.Width() * box.Height()) << "text drawn over the fill";
  // An empty rectangle draws nothing.
  MakeWhite(FBitmap, kW, kH);
  C->Brush()->SetColor(clYellow);
  // A zero-width rectangle draws neither the fill nor the text.
  C->TextRect(Rect(30, 30, 30, 50), "x", {});
  EXPECT_EQ(Text().Count, 0);
}

}  // namespace
