#pragma once
// Helpers for checking what a canvas painted, pixel by pixel.
#include <string>

#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/pen.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/color.h"
#include "toolkit/graphics/rect.h"

namespace kvtest {

// Where a colour appears on a canvas: its bounding box and how many pixels.
struct Ink {
  kv::TRect Box;
  int Count = 0;
};

inline Ink FindInk(kv::TCanvas* canvas, int width, int height, kv::TColor color) {
  Ink ink;
  bool first = true;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (canvas->Pixels(x, y) != color) continue;
      ++ink.Count;
      if (first) {
        ink.Box = kv::Rect(x, y, x + 1, y + 1);
        first = false;
      }
      ink.Box.Left = std::min(ink.Box.Left, x);
      ink.Box.Top = std::min(ink.Box.Top, y);
      ink.Box.Right = std::max(ink.Box.Right, x + 1);
      ink.Box.Bottom = std::max(ink.Box.Bottom, y + 1);
    }
  return ink;
}

inline std::string Describe(const Ink& ink) {
  const kv::TRect& b = ink.Box;
  return "(" + std::to_string(b.Left) + "," + std::to_string(b.Top) + "," + std::to_string(b.Right) + "," +
         std::to_string(b.Bottom) + ") x" + std::to_string(ink.Count);
}

// A white bitmap of the given size whose canvas has the default pen and brush.
inline void MakeWhite(kv::TBitmap& bitmap, int width, int height) {
  bitmap.SetSize(width, height);
  kv::TCanvas* canvas = bitmap.Canvas();
  kv::TPen pen;
  kv::TBrush brush;
  canvas->SetPen(&pen);
  canvas->SetBrush(&brush);
  canvas->FillRect(kv::Rect(0, 0, width, height));
}

}  // namespace kvtest
