/*
 * Checks TCanvas drawing on a TBitmap pixel by pixel. The CanvasTest fixture gives each test a
 * white 24 x 16 bitmap and its canvas. Tests paint with pens, brushes, fonts and copy modes, then
 * read the result back through Pixels or through the bounding box and pixel count that FindInk
 * reports for one colour. Table-driven tests call MakeWhite at the top of each case, so earlier
 * cases leave no ink behind, and they keep the same FCanvas pointer across those calls. The rules
 * checked include right and bottom exclusive corners, lines that leave out their end point, pens
 * centred on the border, and inverting modes that undo themselves when drawn twice.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "painting.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/graphicerrors.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/metafilecanvas.h"
#include "toolkit/graphics/pen.h"

using namespace kv;
using namespace kvtest;

namespace {

class CanvasTest : public ::testing::Test {
protected:
  // SetUp runs before every TEST_F, so each test starts from an all-white bitmap; FCanvas is taken
  // once here and stays in use after later MakeWhite calls repaint the bitmap.
  void SetUp() override {
    MakeWhite(FBitmap, 24, 16);
    FCanvas = FBitmap.Canvas();
  }
  // Both helpers scan only the 24 x 16 area, so a test that enlarges the bitmap calls FindInk
  // itself with the larger size.
  Ink Black() { return FindInk(FCanvas, 24, 16, clBlack); }
  Ink Red() { return FindInk(FCanvas, 24, 16, clRed); }

  TBitmap FBitmap;
  TCanvas* FCanvas = nullptr;
};

}  // namespace

TEST_F(CanvasTest, LinesStopBeforeTheirEndPoint) {
  struct Case {
    TPoint From, To;
    int Width;
    TRect Box;
    int Count;
  };
  // Each line starts at From and stops one pixel short of To in every direction. Rightward
  // (2,2)->(8,2) paints x 2..7, giving Rect(2,2,8,3) and 6 pixels, while leftward (8,2)->(2,2)
  // paints x 8..3, giving Rect(3,2,9,3). A width-3 pen adds one row or column on each side: 7
  // columns by 3 rows is 21. A zero-length line paints nothing but still moves the pen.
  const Case cases[] = {
      {{2, 2}, {8, 2}, 1, Rect(2, 2, 8, 3), 6},     // to the right
      {{8, 2}, {2, 2}, 1, Rect(3, 2, 9, 3), 6},     // to the left
      {{3, 1}, {3, 6}, 1, Rect(3, 1, 4, 6), 5},     // down
      {{3, 6}, {3, 1}, 1, Rect(3, 2, 4, 7), 5},     // up
      {{1, 1}, {6, 6}, 1, Rect(1, 1, 6, 6), 5},     // diagonal
      {{2, 5}, {9, 5}, 3, Rect(2, 4, 9, 7), 21},    // width 3, centred on the row
      {{5, 2}, {5, 10}, 3, Rect(4, 2, 7, 10), 24},  // width 3, centred on the column
      {{4, 4}, {4, 4}, 1, TRect{}, 0},               // no length, nothing painted
  };
  for (const Case& c : cases) {
    MakeWhite(FBitmap, 24, 16);
    FCanvas->Pen()->SetWidth(c.Width);
    FCanvas->MoveTo(c.From.X, c.From.Y);
    FCanvas->LineTo(c.To.X, c.To.Y);
    Ink ink = Black();
    EXPECT_EQ(ink.Box, c.Box) << "line to " << c.To.X << "," << c.To.Y << ": " << Describe(ink);
    EXPECT_EQ(ink.Count, c.Count) << "line to " << c.To.X << "," << c.To.Y;
    EXPECT_EQ(FCanvas->PenPos(), c.To);
  }
}

// The line paints one pixel in each column from 1 to 8 and skips column 9, the end point, so the
// box ends at Right 9 while its rows run from 1 to 4.
TEST_F(CanvasTest, SlantedLineLeavesItsEndPointUnpainted) {
  FCanvas->MoveTo(1, 1);
  FCanvas->LineTo(9, 4);
  EXPECT_EQ(FCanvas->Pixels(1, 1), clBlack);
  EXPECT_EQ(FCanvas->Pixels(9, 4), clWhite);
  EXPECT_EQ(Black().Box, Rect(1, 1, 9, 5));
  EXPECT_EQ(Black().Count, 8);  // one pixel per column
}

// Polyline starts at its first point and ignores the current pen position. The first segment
// paints (2,2) to (9,2), 8 pixels, and the second paints (10,2) to (10,7), 6 pixels; the last
// point (10,8) is left out, like the end of a LineTo.
TEST_F(CanvasTest, PolylineJoinsSegmentsAndKeepsThePenPosition) {
  FCanvas->MoveTo(20, 14);
  FCanvas->Polyline({{2, 2}, {10, 2}, {10, 8}});
  EXPECT_EQ(Black().Count, 8 + 6);
  EXPECT_EQ(FCanvas->Pixels(10, 8), clWhite);
  EXPECT_EQ(FCanvas->PenPos(), (TPoint{20, 14}));
}

TEST_F(CanvasTest, RectangleOutlinesAndFillsExactPixels) {
  struct Case {
    int Width;
    TPenStyle Style;
    TBrushStyle Brush;
    TRect Rect;
    TRect BlackBox;
    int BlackCount;
    int RedCount;
  };
  // Rect(2,2,10,8) is an 8 by 6 box, so the width-1 outline is 2*8 + 2*4 = 24 pixels and the
  // inside is 6 by 4 = 24. At width 3 the pen covers columns 1..3 and 8..10 and rows 1..3 and
  // 6..8, so the box grows to 10 by 8 = 80; the inside x 4..7, y 4..5 leaves 8 red and 72 black.
  // Inside frame keeps the 3-pixel pen within the 10 by 10 Rect(2,2,12,12): 100 - 4*4 = 84 black
  // and 16 red.
  const Case cases[] = {
      // Width 1: the outline is the rectangle's own border, right and bottom exclusive.
      {1, TPenStyle::psSolid, TBrushStyle::bsSolid, Rect(2, 2, 10, 8), Rect(2, 2, 10, 8), 24, 24},
      // Width 3: centred on that border.
      {3, TPenStyle::psSolid, TBrushStyle::bsSolid, Rect(2, 2, 10, 8), Rect(1, 1, 11, 9), 72, 8},
      // Inside frame: the pen stays within the rectangle.
      {3, TPenStyle::psInsideFrame, TBrushStyle::bsSolid, Rect(2, 2, 12, 12), Rect(2, 2, 12, 12), 84, 16},
      // A clear brush leaves the inside alone.
      {1, TPenStyle::psSolid, TBrushStyle::bsClear, Rect(2, 2, 10, 8), Rect(2, 2, 10, 8), 24, 0},
      // No pen: the brush fills the whole rectangle.
      {1, TPenStyle::psClear, TBrushStyle::bsSolid, Rect(2, 2, 10, 8), TRect{}, 0, 48},
      // Corners given the other way round.
      {1, TPenStyle::psSolid, TBrushStyle::bsSolid, Rect(10, 8, 2, 2), Rect(2, 2, 10, 8), 24, 24},
  };
  for (const Case& c : cases) {
    MakeWhite(FBitmap, 24, 16);
    FCanvas->Pen()->SetWidth(c.Width);
    FCanvas->Pen()->SetStyle(c.Style);
    FCanvas->Brush()->SetColor(clRed);
    FCanvas->Brush()->SetStyle(c.Brush);
    FCanvas->Rectangle(c.Rect);
    Ink black = Black();
    EXPECT_EQ(black.Box, c.BlackBox) << "width " << c.Width << ": " << Describe(black);
    EXPECT_EQ(black.Count, c.BlackCount) << "width " << c.Width;
    EXPECT_EQ(Red().Count, c.RedCount) << "width " << c.Width;
  }
}

TEST_F(CanvasTest, RoundRectKeepsStraightEdgesOnTheBorderAndCutsTheCorners) {
  struct Probe {
    int X, Y;
    TColor Color;
  };
  struct Case {
    int Width;
    std::vector<Probe> Probes;
  };
  // RoundRect(2,2,14,12) puts its width-1 straight edges on x 2 and 13 and on y 2 and 11, one
  // short of the right and bottom coordinates, and the probes at (2,2) and (13,11) fall in the
  // rounded-off corners. Width 3 spreads each edge one pixel both ways, so the top edge covers
  // rows 1..3 and the right edge covers columns 12..14.
  const Case cases[] = {
      {1,
       {{8, 2, clBlack}, {8, 11, clBlack}, {2, 7, clBlack}, {13, 7, clBlack},    // edge middles
        {8, 1, clWhite}, {8, 12, clWhite}, {1, 7, clWhite}, {14, 7, clWhite},    // just outside
        {8, 3, clRed}, {12, 7, clRed},                                           // just inside
        {2, 2, clWhite}, {13, 11, clWhite}}},                                    // cut corners
      {3,
       {{8, 1, clBlack}, {8, 2, clBlack}, {8, 3, clBlack}, {8, 0, clWhite}, {8, 4, clRed},
        {12, 7, clBlack}, {13, 7, clBlack}, {14, 7, clBlack}, {15, 7, clWhite}, {11, 7, clRed},
        {1, 1, clWhite}}},
  };
  for (const Case& c : cases) {
    MakeWhite(FBitmap, 24, 16);
    FCanvas->Pen()->SetWidth(c.Width);
    FCanvas->Brush()->SetColor(clRed);
    FCanvas->RoundRect(2, 2, 14, 12, 6, 6);
    for (const Probe& p : c.Probes)
      EXPECT_EQ(FCanvas->Pixels(p.X, p.Y), p.Color) << "width " << c.Width << " at " << p.X << "," << p.Y;
  }
}

TEST_F(CanvasTest, EllipseTouchesTheMiddleOfEachSide) {
  FCanvas->Brush()->SetColor(clRed);
  // Ellipse(2,2,13,13) spans columns and rows 2 to 12, whose middle is 7; the outline touches each
  // side there, the centre gets the brush and the bounding corner stays white.
  FCanvas->Ellipse(2, 2, 13, 13);
  EXPECT_EQ(FCanvas->Pixels(7, 2), clBlack);
  EXPECT_EQ(FCanvas->Pixels(2, 7), clBlack);
  EXPECT_EQ(FCanvas->Pixels(12, 7), clBlack);
  EXPECT_EQ(FCanvas->Pixels(7, 12), clBlack);
  EXPECT_EQ(FCanvas->Pixels(7, 7), clRed);
  EXPECT_EQ(FCanvas->Pixels(2, 2), clWhite);
  EXPECT_EQ(Black().Box, Rect(2, 2, 13, 13));
}

TEST_F(CanvasTest, InvertingModesDrawnTwiceLeaveTheImageAsItWas) {
  // A background with several colours, so that inversion shows everywhere.
  FCanvas->Brush()->SetColor(clNavy);
  FCanvas->FillRect(Rect(0, 0, 12, 16));
  FCanvas->Brush()->SetColor(RGB(10, 200, 90));
  FCanvas->FillRect(Rect(6, 4, 20, 12));
  // copy() takes a deep copy, so drawing on FBitmap afterwards cannot change the reference image
  // used by the comparisons.
  const QImage before = FBitmap.Image().copy();

  using Draw = void (*)(TCanvas*);
  struct Case {
    const char* Name;
    TPenMode Mode;
    TColor Color;
    int Width;
    Draw Paint;
  };
  const Case cases[] = {
      {"not-xor line", TPenMode::pmNotXor, clBlack, 1, [](TCanvas* c) { c->MoveTo(1, 1); c->LineTo(20, 13); }},
      {"not-xor straight lines", TPenMode::pmNotXor, clBlack, 3, [](TCanvas* c) { c->Polyline({{1, 8}, {22, 8}, {22, 1}}); }},
      {"not-xor rectangle", TPenMode::pmNotXor, clBlack, 1, [](TCanvas* c) { c->Rectangle(3, 3, 18, 13); }},
      {"xor rectangle", TPenMode::pmXor, clWhite, 3, [](TCanvas* c) { c->Rectangle(3, 3, 18, 13); }},
      {"focus rectangle", TPenMode::pmCopy, clBlack, 1, [](TCanvas* c) { c->DrawFocusRect(Rect(2, 1, 21, 14)); }},
  };
  // The cases run one after another on the same bitmap, which works only because each case
  // restores the image and sets the mode, colour, width and clear brush anew. The EXPECT_NE
  // rejects a draw that paints nothing, which would otherwise pass the second check trivially. The
  // focus rectangle is expected to invert even with pmCopy.
  for (const Case& c : cases) {
    FCanvas->Pen()->SetMode(c.Mode);
    FCanvas->Pen()->SetColor(c.Color);
    FCanvas->Pen()->SetWidth(c.Width);
    FCanvas->Brush()->SetStyle(TBrushStyle::bsClear);
    c.Paint(FCanvas);
    EXPECT_NE(FBitmap.Image(), before) << c.Name << " drawn once changes nothing";
    c.Paint(FCanvas);
    EXPECT_EQ(FBitmap.Image(), before) << c.Name << " drawn twice leaves a trace";
  }
}

// With pmNotXor each covered pixel becomes not(pen xor pixel). A black pen, 0x000000, over white,
// 0xFFFFFF, gives not(0xFFFFFF) = 0x000000, so white turns black, and the end point (10,3) is left
// unpainted as with any LineTo.
TEST_F(CanvasTest, NotXorWithABlackPenInvertsWhatItCovers) {
  FCanvas->Pen()->SetMode(TPenMode::pmNotXor);
  FCanvas->MoveTo(0, 3);
  FCanvas->LineTo(10, 3);
  EXPECT_EQ(FCanvas->Pixels(0, 3), clBlack);
  EXPECT_EQ(FCanvas->Pixels(10, 3), clWhite);
}

// The outline of Rect(2,2,10,8) has 2*8 + 2*4 = 24 pixels, and every other one is inverted
// starting at the corner (2,2): 12 black dots on white.
TEST_F(CanvasTest, FocusRectangleDotsEveryOtherPixel) {
  FCanvas->DrawFocusRect(Rect(2, 2, 10, 8));
  EXPECT_EQ(FCanvas->Pixels(2, 2), clBlack);
  EXPECT_EQ(FCanvas->Pixels(3, 2), clWhite);
  EXPECT_EQ(FCanvas->Pixels(4, 2), clBlack);
  EXPECT_EQ(FCanvas->Pixels(2, 3), clWhite);
  EXPECT_EQ(FCanvas->Pixels(2, 4), clBlack);
  EXPECT_EQ(FCanvas->Pixels(5, 5), clWhite);  // inside stays
  EXPECT_EQ(Black().Box, Rect(2, 2, 10, 8));
  EXPECT_EQ(Black().Count, 12);
}

// FillRect(1,1,5,4) covers 4 by 3 = 12 pixels. FrameRect draws a one-pixel border in the brush
// colour, 2*6 + 2*2 = 16 pixels for the 6 by 4 Rect(2,2,8,6), and leaves the inside white.
TEST_F(CanvasTest, FillRectAndFrameRectUseTheBrush) {
  FCanvas->Brush()->SetColor(clRed);
  FCanvas->FillRect(Rect(1, 1, 5, 4));
  EXPECT_EQ(Red().Box, Rect(1, 1, 5, 4));
  EXPECT_EQ(Red().Count, 12);
  MakeWhite(FBitmap, 24, 16);
  FCanvas->Brush()->SetColor(clRed);
  FCanvas->FrameRect(Rect(2, 2, 8, 6));
  EXPECT_EQ(Red().Box, Rect(2, 2, 8, 6));
  EXPECT_EQ(Red().Count, 16);
  EXPECT_EQ(FCanvas->Pixels(4, 4), clWhite);
}

TEST_F(CanvasTest, CopyRectCombinesPixelsByCopyMode) {
  const TColor source = RGB(0x0F, 0xF0, 0x33);
  const TColor dest = RGB(0x3C, 0x3C, 0x0F);
  TBitmap sourceBitmap;
  sourceBitmap.SetSize(2, 2);
  sourceBitmap.Canvas()->Brush()->SetColor(source);
  sourceBitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
  struct Case {
    int32_t Mode;
    TColor Expected;
  };
  // Expected channels follow from source (0F,F0,33) and destination (3C,3C,0F): AND gives 0C, 30,
  // 03; OR gives 3F, FC, 3F; XOR gives 33, CC, 3C; NOT of the source alone gives F0, 0F, CC.
  const Case cases[] = {
      {cmSrcCopy, source},
      {cmSrcAnd, RGB(0x0C, 0x30, 0x03)},
      {cmSrcPaint, RGB(0x3F, 0xFC, 0x3F)},
      {cmSrcInvert, RGB(0x33, 0xCC, 0x3C)},
      {cmNotSrcCopy, RGB(0xF0, 0x0F, 0xCC)},
  };
  for (const Case& c : cases) {
    FCanvas->Brush()->SetColor(dest);
    FCanvas->FillRect(Rect(0, 0, 24, 16));
    FCanvas->SetCopyMode(c.Mode);
    // The 2 by 2 source is stretched over the 4 by 4 area (4,4)-(8,8), so (4,4) and (7,7) get the
    // combined colour while (8,8) and (3,4), just outside, keep the destination.
    FCanvas->CopyRect(Rect(4, 4, 8, 8), sourceBitmap.Canvas(), Rect(0, 0, 2, 2));  // stretched 2:1
    EXPECT_EQ(FCanvas->Pixels(4, 4), c.Expected) << "mode " << c.Mode;
    EXPECT_EQ(FCanvas->Pixels(7, 7), c.Expected) << "mode " << c.Mode;
    EXPECT_EQ(FCanvas->Pixels(8, 8), dest) << "mode " << c.Mode;
    EXPECT_EQ(FCanvas->Pixels(3, 4), dest) << "mode " << c.Mode;
  }
}

TEST_F(CanvasTest, CopyRectRefusesWhatItCannotDo) {
  TBitmap source;
  source.SetSize(2, 2);
  // An unsupported raster code makes CopyRect throw EInvalidGraphicOperation instead of drawing,
  // and so does a recording TMetafileCanvas used as the source.
  FCanvas->SetCopyMode(0x00123456);
  EXPECT_THROW(FCanvas->CopyRect(Rect(0, 0, 2, 2), source.Canvas(), Rect(0, 0, 2, 2)), EInvalidGraphicOperation);
  FCanvas->SetCopyMode(cmSrcCopy);
  TMetafile metafile;
  TMetafileCanvas recorder(&metafile);
  EXPECT_THROW(FCanvas->CopyRect(Rect(0, 0, 2, 2), &recorder, Rect(0, 0, 2, 2)), EInvalidGraphicOperation);
}

TEST_F(CanvasTest, CopyRectWithinOneCanvasReadsThePixelsAsTheyWere) {
  FCanvas->Brush()->SetColor(clRed);
  FCanvas->FillRect(Rect(0, 0, 4, 4));
  // The red square (0,0)-(4,4) is copied onto (2,2)-(6,6) of the same canvas. The two 16-pixel
  // squares share the 2 by 2 block (2,2)-(4,4), so 16 + 16 - 4 = 28 pixels end up red.
  FCanvas->CopyRect(Rect(2, 2, 6, 6), FCanvas, Rect(0, 0, 4, 4));
  EXPECT_EQ(Red().Box, Rect(0, 0, 6, 6));
  EXPECT_EQ(Red().Count, 16 + 16 - 4);
}

TEST_F(CanvasTest, TextMetricsScaleWithTheFontSize) {
  FCanvas->Font()->SetName("Arial");
  int previousHeight = 0, previousWidth = 0;
  for (int size : {8, 12, 24, 48}) {
    FCanvas->Font()->SetSize(size);
    TTextMetric tm = FCanvas->TextMetrics();
    TSize extent = FCanvas->TextExtent("Report");
    // The negative font Height is the em height, so internal leading is the cell height minus that
    // em height, and ascent minus internal leading gives the capital height.
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << size;
    EXPECT_EQ(extent.cy, tm.tmHeight) << size;
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - (-FCanvas->Font()->Height())) << size;
    EXPECT_GE(tm.tmInternalLeading, 0) << size;
    EXPECT_GT(tm.tmAscent - tm.tmInternalLeading, 0) << size;  // the capital height
    EXPECT_GT(extent.cy, previousHeight) << size;
    EXPECT_GT(extent.cx, previousWidth) << size;
    previousHeight = extent.cy;
    previousWidth = extent.cx;
  }
  // Doubling the size doubles the extent, give or take the rounding of metrics.
  FCanvas->Font()->SetSize(12);
  TSize small = FCanvas->TextExtent("Report");
  FCanvas->Font()->SetSize(24);
  TSize large = FCanvas->TextExtent("Report");
  EXPECT_NEAR(large.cx, 2 * small.cx, 3);
  EXPECT_NEAR(large.cy, 2 * small.cy, 2);
  EXPECT_EQ(FCanvas->TextWidth(""), 0);
}

TEST_F(CanvasTest, ExtremeFontHeightsAreMeasuredSafely) {
  // The heights include INT32_MIN, whose negation does not fit in int32_t; for each one the
  // reported height must still lie above 1000 and below 10000.
  for (int32_t height : {INT32_MIN, INT32_MAX, -100000, 100000}) {
    FCanvas->Font()->SetHeight(height);
    TTextMetric tm = FCanvas->TextMetrics();
    EXPECT_GT(tm.tmHeight, 1000) << height;
    EXPECT_LT(tm.tmHeight, 10000) << height;
  }
}

// A positive height asks for the cell height, ascent plus descent, so tmHeight may not exceed 20;
// 18 allows for rounding in the font's metrics.
TEST_F(CanvasTest, PositiveHeightIsTheCellHeight) {
  FCanvas->Font()->SetName("Arial");
  FCanvas->Font()->SetHeight(20);
  TTextMetric tm = FCanvas->TextMetrics();
  EXPECT_LE(tm.tmHeight, 20);
  EXPECT_GE(tm.tmHeight, 18);
}

TEST_F(CanvasTest, TextOutFillsItsCellAndAdvancesThePen) {
  // SetSize keeps the white picture and fills the added area with white, so the 80 by 30 surface
  // starts all white.
  MakeWhite(FBitmap, 24, 16);
  FBitmap.SetSize(80, 30);
  FCanvas->Font()->SetName("Arial");
  FCanvas->Font()->SetHeight(-14);
  FCanvas->Font()->SetColor(clBlack);
  FCanvas->Brush()->SetColor(clYellow);
  // With a solid brush, TextOut fills the whole text cell from TextExtent, Bounds(3,2,cx,cy), with
  // the brush colour. It keeps the glyphs inside that cell and moves the pen to the cell's right
  // edge on the same row.
  FCanvas->TextOut(3, 2, "Hi");
  TSize extent = FCanvas->TextExtent("Hi");
  EXPECT_EQ(FCanvas->PenPos(), (TPoint{3 + extent.cx, 2}));
  EXPECT_EQ(FCanvas->Pixels(3, 2), clYellow);  // the top-left of the cell is background
  Ink yellow = FindInk(FCanvas, 80, 30, clYellow);
  EXPECT_EQ(yellow.Box, Bounds(3, 2, extent.cx, extent.cy));
  Ink ink = FindInk(FCanvas, 80, 30, clBlack);
  EXPECT_GT(ink.Count, 0);
  TRect inside;
  EXPECT_TRUE(IntersectRect(inside, ink.Box, Bounds(3, 2, extent.cx, extent.cy)));
  EXPECT_EQ(inside, ink.Box);

  FCanvas->Brush()->SetStyle(TBrushStyle::bsClear);
  FCanvas->TextOut(40, 2, "Hi");
  EXPECT_EQ(FCanvas->Pixels(40, 2), clWhite);
  FCanvas->Font()->SetHeight(-30);  // the text was drawn in the earlier font
  EXPECT_EQ(FCanvas->PenPos(), (TPoint{40 + extent.cx, 2}));
  FCanvas->TextOut(10, 12, "Hi");
  FCanvas->MoveTo(5, 5);
  EXPECT_EQ(FCanvas->PenPos(), (TPoint{5, 5}));
}

TEST_F(CanvasTest, TextRectClipsToItsRectangle) {
  FBitmap.SetSize(80, 30);
  FCanvas->Brush()->SetColor(clWhite);
  FCanvas->FillRect(Rect(0, 0, 80, 30));
  FCanvas->Font()->SetHeight(-16);
  FCanvas->Brush()->SetStyle(TBrushStyle::bsClear);
  // The text runs past x 20 but is cut at the 20-pixel-wide rectangle, and that clip applies only
  // to this call.
  FCanvas->TextRect(Rect(0, 0, 20, 30), 2, 2, "WWWWWWWW");
  Ink ink = FindInk(FCanvas, 80, 30, clBlack);
  EXPECT_GT(ink.Count, 0);
  EXPECT_LE(ink.Box.Right, 20);
  // Drawing goes on unclipped afterwards.
  FCanvas->Pen()->SetColor(clBlack);
  FCanvas->MoveTo(0, 28);
  FCanvas->LineTo(80, 28);
  EXPECT_EQ(FCanvas->Pixels(79, 28), clBlack);
}

TEST_F(CanvasTest, ClipOriginAndPixelsWorkInCanvasCoordinates) {
  EXPECT_EQ(FCanvas->ClipRect(), Rect(0, 0, 24, 16));
  // RestoreState undoes both the IntersectClipRect and the OffsetOrigin. While the origin is moved
  // by (4,2), ClipRect and Pixels use the shifted coordinates, so the clip (4,2,12,10) on the
  // bitmap reads as (0,0,8,8).
  FCanvas->SaveState();
  FCanvas->IntersectClipRect(Rect(4, 2, 12, 10));
  EXPECT_EQ(FCanvas->ClipRect(), Rect(4, 2, 12, 10));
  FCanvas->OffsetOrigin(4, 2);
  EXPECT_EQ(FCanvas->ClipRect(), Rect(0, 0, 8, 8));
  FCanvas->Brush()->SetColor(clRed);
  // The oversized fill is clipped to the 8 by 8 area, which lands at (4,2)-(12,10) on the bitmap.
  FCanvas->FillRect(Rect(-5, -5, 30, 30));
  EXPECT_EQ(FCanvas->Pixels(0, 0), clRed);  // (4, 2) on the bitmap
  FCanvas->RestoreState();
  EXPECT_EQ(FCanvas->ClipRect(), Rect(0, 0, 24, 16));
  EXPECT_EQ(Red().Box, Rect(4, 2, 12, 10));
  // Reading one past the right edge or left of the surface gives -1 rather than a colour.
  EXPECT_EQ(FCanvas->Pixels(24, 0), -1);
  EXPECT_EQ(FCanvas->Pixels(-1, 3), -1);
  FCanvas->SetPixels(23, 15, clRed);
  EXPECT_EQ(FCanvas->Pixels(23, 15), clRed);
}

TEST_F(CanvasTest, DrawAndStretchDrawPlaceABitmap) {
  TBitmap tile;
  tile.SetSize(2, 2);
  tile.Canvas()->Brush()->SetColor(clRed);
  tile.Canvas()->FillRect(Rect(0, 0, 2, 2));
  // Draw places the 2 by 2 tile unscaled with its top-left at (3,4); StretchDraw scales it to the
  // 8 by 4 Rect(2,2,10,6), which is 32 pixels.
  FCanvas->Draw(3, 4, &tile);
  EXPECT_EQ(Red().Box, Rect(3, 4, 5, 6));
  MakeWhite(FBitmap, 24, 16);
  FCanvas->StretchDraw(Rect(2, 2, 10, 6), &tile);
  EXPECT_EQ(Red().Box, Rect(2, 2, 10, 6));
  EXPECT_EQ(Red().Count, 32);
}

TEST(Canvas, WithoutASurfaceDrawingIsAnError) {
  // A default TCanvas has no handle, and a TBitmap with no size gives a canvas with no surface.
  // Both throw on drawing, while measuring empty text still works.
  TCanvas canvas;
  EXPECT_FALSE(canvas.HandleAllocated());
  EXPECT_THROW(canvas.Rectangle(0, 0, 2, 2), EInvalidGraphicOperation);
  TBitmap empty;
  EXPECT_THROW(empty.Canvas()->LineTo(2, 2), EInvalidGraphicOperation);
  EXPECT_EQ(canvas.TextWidth(""), 0);  // measuring needs no surface
}

TEST_F(CanvasTest, DrawingDirectlyWithThePainterDoesNotConfuseTheCanvas) {
  FCanvas->MoveTo(0, 1);
  FCanvas->LineTo(10, 1);
  // Handle exposes the QPainter the canvas draws with. After its pen, brush and composition mode
  // are changed directly, the canvas's next line and rectangle are still expected in its black pen
  // with a white inside.
  QPainter* painter = FCanvas->Handle();
  painter->setPen(QColor(0, 0, 255));
  painter->setBrush(QColor(0, 0, 255));
  painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  FCanvas->MoveTo(0, 3);
  FCanvas->LineTo(10, 3);
  FCanvas->Rectangle(2, 5, 8, 9);
  EXPECT_EQ(FCanvas->Pixels(5, 3), clBlack);
  EXPECT_EQ(FCanvas->Pixels(2, 5), clBlack);
  EXPECT_EQ(FCanvas->Pixels(4, 7), clWhite);
}

TEST_F(CanvasTest, ColourNoneDrawsNothing) {
  // clNone on both the brush and the pen leaves every pixel alone, so all 24 * 16 = 384 stay
  // white.
  FCanvas->Brush()->SetColor(clNone);
  FCanvas->FillRect(Rect(0, 0, 10, 10));
  FCanvas->Pen()->SetColor(clNone);
  FCanvas->Rectangle(2, 2, 8, 8);
  EXPECT_EQ(FindInk(FCanvas, 24, 16, clWhite).Count, 24 * 16);
}
