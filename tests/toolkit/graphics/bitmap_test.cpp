#include <gtest/gtest.h>

#include "painting.h"
#include "toolkit/graphics/graphicerrors.h"

using namespace kv;
using namespace kvtest;

TEST(Bitmap, ResizingKeepsThePictureAndAddsWhite) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  bitmap.SetSize(4, 3);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(clRed);
  canvas->FillRect(Rect(0, 0, 4, 3));
  int changes = 0;
  bitmap.OnChange = [&](TObject*) { ++changes; };
  bitmap.SetSize(6, 5);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(canvas->Pixels(3, 2), clRed);  // the same canvas goes on working
  EXPECT_EQ(canvas->Pixels(5, 4), clWhite);
  EXPECT_EQ(canvas->Pixels(4, 0), clWhite);
  canvas->SetPixels(5, 4, clBlue);
  EXPECT_EQ(canvas->Pixels(5, 4), clBlue);
  bitmap.SetSize(6, 5);  // unchanged: no change announced
  EXPECT_EQ(changes, 1);
  bitmap.SetSize(0, 5);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_THROW(canvas->FillRect(Rect(0, 0, 1, 1)), EInvalidGraphicOperation);
}

TEST(Bitmap, AssignCopiesThePixels) {
  TBitmap original;
  MakeWhite(original, 3, 3);
  original.Canvas()->SetPixels(1, 1, clGreen);
  TBitmap copy;
  copy.Assign(&original);
  original.Canvas()->SetPixels(1, 1, clRed);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Canvas()->Pixels(1, 1), clGreen);
  EXPECT_EQ(original.Canvas()->Pixels(1, 1), clRed);
}

TEST(Bitmap, SavesAndLoadsItsPixels) {
  TBitmap original;
  MakeWhite(original, 5, 2);
  original.Canvas()->SetPixels(4, 1, RGB(12, 34, 56));
  TBitmap loaded;
  loaded.LoadFromBytes(original.SaveToBytes());
  EXPECT_EQ(loaded.Width(), 5);
  EXPECT_EQ(loaded.Height(), 2);
  EXPECT_EQ(loaded.Canvas()->Pixels(4, 1), RGB(12, 34, 56));
  EXPECT_EQ(loaded.Canvas()->Pixels(0, 0), clWhite);
  EXPECT_THROW(loaded.LoadFromBytes("nonsense"), EInvalidGraphic);
  EXPECT_EQ(loaded.Width(), 5);
}
