/*
 * Tests for TPicture: loading encoded images from bytes and from files, the errors a bad load
 * raises, saving, and holding and copying metafiles. EncodedImage uses Qt to build a small
 * two-colour image in memory, so each test can decode it and check known pixels. TempPath gives
 * scratch files in the system temporary directory, and each test removes them when done. Failed
 * loads must throw EInvalidGraphic or EFilerError, put the file path in the message and leave the
 * graphic already held in place.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "painting.h"
#include "toolkit/graphics/graphicerrors.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/metafilecanvas.h"
#include "toolkit/graphics/picture.h"

using namespace kv;
using namespace kvtest;

namespace {

// A 6 x 4 image, red on the left half and blue on the right, encoded as format.
std::string EncodedImage(const char* format) {
  // Columns 0 to 2 stay red and columns 3 to 5 become blue, so pixel (0,0) and pixel (5,3) fall in
  // different halves.
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 0));
  for (int y = 0; y < 4; ++y)
    for (int x = 3; x < 6; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A format the writer cannot produce fails the test here, but the function still returns
  // whatever bytes were written.
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes.toStdString();
}

std::string TempPath(const std::string& name) {
  // The prefix keeps these names apart from other files in the shared temporary directory.
  return (std::filesystem::temp_directory_path() / ("kv_graphics_" + name)).string();
}

}  // namespace

TEST(Picture, LoadsPngJpegAndBmp) {
  for (const char* format : {"PNG", "JPEG", "BMP"}) {
    TPicture picture;
    int changes = 0;
    // Counting OnChange shows that one successful load fires exactly one change.
    picture.OnChange = [&](TObject*) { ++changes; };
    picture.LoadFromBytes(EncodedImage(format));
    EXPECT_EQ(changes, 1) << format;
    // ASSERT rather than EXPECT, because the lines below dereference the bitmap.
    ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr) << format;
    EXPECT_EQ(picture.Width(), 6) << format;
    EXPECT_EQ(picture.Height(), 4) << format;
    TCanvas* canvas = picture.Bitmap()->Canvas();
    TColor left = canvas->Pixels(0, 0), right = canvas->Pixels(5, 3);
    EXPECT_GT(GetRValue(left), 200) << format;  // JPEG is only near the colour
    EXPECT_LT(GetBValue(left), 60) << format;
    EXPECT_GT(GetBValue(right), 200) << format;
    EXPECT_LT(GetRValue(right), 60) << format;
  }
}

TEST(Picture, UndecodableDataIsAnErrorAndLosesNothing) {
  TPicture picture;
  // A good picture is loaded first so the loop can check that it survives each failed load.
  picture.LoadFromBytes(EncodedImage("PNG"));
  std::string png = EncodedImage("PNG");
  // Three inputs that must not decode: plain text, a PNG cut off after 20 bytes, and the 8-byte
  // PNG signature with no image after it.
  const std::string bad[] = {"this is not a picture", png.substr(0, 20), std::string("\x89PNG\r\n\x1a\n", 8)};
  for (const std::string& data : bad) {
    EXPECT_THROW(picture.LoadFromBytes(data), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 6);  // the picture it held stays
  }
  // Empty bytes are not an error: they clear the graphic.
  picture.LoadFromBytes("");
  EXPECT_EQ(picture.Graphic(), nullptr);
}

TEST(Picture, FileErrorsNameTheFile) {
  TPicture picture;
  const std::string missing = TempPath("missing.png");
  // The file is removed first so it is surely absent, even if an earlier run left one behind.
  std::remove(missing.c_str());
  try {
    picture.LoadFromFile(missing);
    FAIL() << "a missing file loaded";
  } catch (const EFilerError& e) {
    EXPECT_NE(e.Message().find(missing), std::string::npos) << e.Message();
  }
  // An empty file is an error here, unlike LoadFromBytes(""), which clears the picture.
  for (const std::string& content : {std::string("garbage"), std::string()}) {
    const std::string path = TempPath("bad.png");
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // LoadFromFile reads it.
    std::ofstream(path, std::ios::binary) << content;
    try {
      picture.LoadFromFile(path);
      FAIL() << "a bad file loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
    }
    std::remove(path.c_str());
  }
}

TEST(Picture, SavesAndReloadsThroughAFile) {
  TPicture picture;
  picture.LoadFromBytes(EncodedImage("BMP"));
  const std::string path = TempPath("round.png");
  picture.SaveToFile(path);
  TPicture loaded;
  loaded.LoadFromFile(path);
  std::remove(path.c_str());
  EXPECT_EQ(loaded.Width(), 6);
  // Exact equality, unlike the JPEG tolerance above, because the round trip is expected to lose
  // nothing.
  EXPECT_EQ(loaded.Bitmap()->Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(loaded.Bitmap()->Canvas()->Pixels(5, 0), clBlue);
}

TEST(Picture, HoldsMetafilesAndCopiesGraphics) {
  TMetafile metafile;
  metafile.SetWidth(8);
  metafile.SetHeight(8);
  {
    // The inner block ends the canvas's life before the metafile is handed to the picture.
    TMetafileCanvas canvas(&metafile);
    canvas.Rectangle(0, 0, 8, 8);
  }
  TPicture picture;
  picture.SetGraphic(&metafile);
  ASSERT_NE(dynamic_cast<TMetafile*>(picture.Graphic()), nullptr);
  EXPECT_NE(picture.Graphic(), &metafile);  // a copy, not the caller's object
  TPicture reloaded;
  // A trip through bytes must bring back a metafile, not a bitmap.
  reloaded.LoadFromBytes(picture.SaveToBytes());
  ASSERT_NE(dynamic_cast<TMetafile*>(reloaded.Graphic()), nullptr);
  TPicture copy;
  copy.Assign(&reloaded);
  TBitmap bitmap;
  MakeWhite(bitmap, 10, 10);
  bitmap.Canvas()->Draw(0, 0, copy.Graphic());
  // The default pen draws the outline on the edge pixel, and the inside stays white, so the copied
  // graphic carries the recorded drawing.
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clBlack);
  EXPECT_EQ(bitmap.Canvas()->Pixels(4, 4), clWhite);
  // Assigning null empties the picture instead of raising an error.
  copy.Assign(nullptr);
  EXPECT_EQ(copy.Graphic(), nullptr);
}
