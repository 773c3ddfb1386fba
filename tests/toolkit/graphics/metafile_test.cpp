/*
 * Checks TMetafile recording and replay. A TMetafileCanvas records drawing into a metafile, a
 * bitmap canvas later replays it with Draw or StretchDraw, and the tests read the result back
 * pixel by pixel. Further tests cover replacing a recording, the recording canvas's clip, saving
 * and loading the bytes, and Assign.
 */
#include <gtest/gtest.h>

#include <memory>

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

// A 20 x 10 band: a black frame on red, with a black line across row 5.
void RecordBand(TMetafile& metafile) {
  // The size is set before the canvas is created, and the tests rely on the recording being in
  // place once the canvas is destroyed at the end of this function.
  metafile.SetWidth(20);
  metafile.SetHeight(10);
  TMetafileCanvas canvas(&metafile);
  canvas.Brush()->SetColor(clRed);
  canvas.Rectangle(0, 0, 20, 10);
  canvas.MoveTo(5, 5);
  canvas.LineTo(15, 5);
}

struct Probe {
  int X, Y;
  TColor Color;
};

}  // namespace

TEST(Metafile, ReplaysAtOneToOneAndStretchedTwoToOne) {
  TMetafile metafile;
  RecordBand(metafile);
  ASSERT_FALSE(metafile.Empty());
  struct Case {
    TRect Target;
    std::vector<Probe> Probes;
    TRect BlackBox;
  };
  // The target rectangle is counted inclusively, so one pixel more than the
  // frame is its own size.
  const Case cases[] = {
      {Rect(0, 0, 21, 11),
       {{0, 0, clBlack}, {19, 9, clBlack}, {1, 1, clRed}, {5, 5, clBlack}, {14, 5, clBlack}, {15, 5, clRed},
        {4, 5, clRed}, {20, 5, clWhite}, {5, 10, clWhite}},
       Rect(0, 0, 20, 10)},
      {Rect(3, 2, 24, 13), {{3, 2, clBlack}, {22, 11, clBlack}, {4, 3, clRed}, {8, 7, clBlack}, {2, 2, clWhite}},
       Rect(3, 2, 23, 12)},
      {Rect(0, 0, 41, 21),
       {{0, 0, clBlack}, {1, 1, clBlack}, {2, 2, clRed}, {38, 10, clBlack}, {39, 10, clBlack}, {37, 10, clRed},
        {10, 10, clBlack}, {10, 11, clBlack}, {29, 11, clBlack}, {30, 10, clRed}, {9, 10, clRed},
        {10, 12, clRed}},
       Rect(0, 0, 40, 20)},
  };
  // The line recorded from (5,5) to (15,5) covers x 5..14, so at 1:1 (14,5) is black and (15,5)
  // red. In the 41 by 21 target each pixel becomes 2 by 2, so the frame is two pixels thick and
  // the line covers x 10..29 on rows 10 and 11.
  for (const Case& c : cases) {
    TBitmap bitmap;
    MakeWhite(bitmap, 48, 24);
    bitmap.Canvas()->StretchDraw(c.Target, &metafile);
    for (const Probe& p : c.Probes)
      EXPECT_EQ(bitmap.Canvas()->Pixels(p.X, p.Y), p.Color)
          << "target width " << c.Target.Width() << " at " << p.X << "," << p.Y;
    EXPECT_EQ(FindInk(bitmap.Canvas(), 48, 24, clBlack).Box, c.BlackBox);
  }
  // Draw places it at its own size.
  TBitmap bitmap;
  MakeWhite(bitmap, 48, 24);
  // Draw at (4,4) uses the metafile's 20 by 10 size, so the black box is (4,4)-(24,14).
  bitmap.Canvas()->Draw(4, 4, &metafile);
  EXPECT_EQ(FindInk(bitmap.Canvas(), 48, 24, clBlack).Box, Rect(4, 4, 24, 14));
}

TEST(Metafile, ReplayLeavesTheTargetCanvasStateAlone) {
  TMetafile metafile;
  RecordBand(metafile);
  TBitmap bitmap;
  MakeWhite(bitmap, 48, 24);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Pen()->SetColor(clBlue);
  canvas->MoveTo(0, 20);
  canvas->LineTo(10, 20);
  // Replay must leave the target's pen and pen position as they were: the LineTo after StretchDraw
  // continues from (10,20) in blue.
  canvas->StretchDraw(Rect(0, 0, 21, 11), &metafile);
  canvas->LineTo(20, 20);  // still the blue pen, at the origin
  EXPECT_EQ(canvas->Pixels(15, 20), clBlue);
  EXPECT_EQ(canvas->Pixels(5, 20), clBlue);
}

TEST(Metafile, ARecreatedCanvasReplacesTheRecording) {
  TMetafile metafile;
  RecordBand(metafile);
  {
    // A new canvas takes over the recording only when it is destroyed. Until then Draw still shows
    // the red band, and a second canvas on the same metafile throws.
    TMetafileCanvas canvas(&metafile);
    // While recording, the metafile still shows what it held.
    TBitmap during;
    MakeWhite(during, 20, 10);
    during.Canvas()->Draw(0, 0, &metafile);
    EXPECT_EQ(during.Canvas()->Pixels(1, 1), clRed);
    EXPECT_THROW(TMetafileCanvas second(&metafile), EInvalidGraphicOperation);
    canvas.Pen()->SetColor(clBlue);
    canvas.MoveTo(0, 2);
    canvas.LineTo(20, 2);
  }
  TBitmap bitmap;
  MakeWhite(bitmap, 20, 10);
  bitmap.Canvas()->Draw(0, 0, &metafile);
  // The blue line across row 2 is 20 pixels wide, and nothing red or black from the first
  // recording remains.
  EXPECT_EQ(FindInk(bitmap.Canvas(), 20, 10, clBlue).Count, 20);
  EXPECT_EQ(FindInk(bitmap.Canvas(), 20, 10, clRed).Count, 0);
  EXPECT_EQ(FindInk(bitmap.Canvas(), 20, 10, clBlack).Count, 0);
}

TEST(Metafile, CanvasClipRectIsTheMetafileFrame) {
  TMetafile metafile;
  metafile.SetWidth(30);
  metafile.SetHeight(12);
  TMetafileCanvas canvas(&metafile);
  EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 30, 12));
}

TEST(Metafile, CanvasOutlivingItsMetafileIsSafe) {
  auto metafile = std::make_unique<TMetafile>();
  auto canvas = std::make_unique<TMetafileCanvas>(metafile.get());
  canvas->Rectangle(0, 0, 4, 4);
  // The metafile is destroyed while its canvas still exists, and destroying the canvas afterwards
  // is expected to finish without an error.
  metafile.reset();
  canvas.reset();
}

TEST(Metafile, SavesAndLoadsItsRecording) {
  TMetafile metafile;
  RecordBand(metafile);
  std::string bytes = metafile.SaveToBytes();
  ASSERT_FALSE(bytes.empty());
  TMetafile copy;
  copy.LoadFromBytes(bytes);
  EXPECT_EQ(copy.Width(), 20);
  EXPECT_EQ(copy.Height(), 10);
  TBitmap bitmap;
  MakeWhite(bitmap, 20, 10);
  bitmap.Canvas()->Draw(0, 0, &copy);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
  EXPECT_EQ(bitmap.Canvas()->Pixels(5, 5), clBlack);

  // A failed load throws EInvalidGraphic and keeps the previous recording and size.
  EXPECT_THROW(copy.LoadFromBytes("QPIC but not really"), EInvalidGraphic);
  EXPECT_FALSE(copy.Empty());  // kept what it held
  EXPECT_EQ(copy.Width(), 20);
}

TEST(Metafile, AssignCopiesTheRecording) {
  TMetafile metafile;
  RecordBand(metafile);
  TMetafile copy;
  // Clearing the original after Assign leaves the copy still drawing the red band.
  copy.Assign(&metafile);
  metafile.Clear();
  TBitmap bitmap;
  MakeWhite(bitmap, 20, 10);
  bitmap.Canvas()->Draw(0, 0, &copy);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clRed);
  EXPECT_TRUE(metafile.Empty());
}
