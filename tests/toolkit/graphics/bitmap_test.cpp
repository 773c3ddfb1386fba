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

// An image that claims 50,000 by 50,000 pixels (a database field or file
// that lies) is refused before its memory is taken, and the old one stays.
TEST(Bitmap, AHugeImageIsRefusedWithoutTakingItsMemory) {
  std::string bmp(54, '\0');
  auto put = [&bmp](size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, 54, 4);      // file size: no pixel data follows
  put(10, 54, 4);     // offset of the pixels
  put(14, 40, 4);     // info header size
  put(18, 50000, 4);  // width
  put(22, 50000, 4);  // height
  put(26, 1, 2);      // planes
  put(28, 24, 2);     // bits per pixel
  TBitmap bitmap;
  MakeWhite(bitmap, 3, 3);
  EXPECT_THROW(bitmap.LoadFromBytes(bmp), EInvalidGraphic);
  EXPECT_EQ(bitmap.Width(), 3);
}
