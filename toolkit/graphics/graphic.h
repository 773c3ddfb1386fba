#pragma once
// TGraphic: a picture that can be drawn stretched into a rectangle, loaded and saved.
#include <cstdint>
#include <string>

#include "toolkit/core/event.h"
#include "toolkit/core/persistent.h"
#include "toolkit/graphics/rect.h"

namespace kv {

class TCanvas;

class TGraphic : public TPersistent {
  KV_CLASS(TGraphic, TPersistent)
public:
  virtual bool Empty() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual void SetWidth(int32_t value) = 0;
  virtual void SetHeight(int32_t value) = 0;

  // The file's bytes through LoadFromBytes; errors name the file. On any error
  // the graphic keeps what it held.
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;
  // Raises EInvalidGraphic when the data cannot be decoded.
  virtual void LoadFromBytes(const std::string& data) = 0;
  virtual std::string SaveToBytes() const = 0;

  TNotifyEvent OnChange;

protected:
  friend class TCanvas;
  // Draws the whole graphic stretched into rect on the canvas's painter.
  virtual void Draw(TCanvas* canvas, const TRect& rect) const = 0;
  // Draws the graphic at its own size with its top-left at (x, y).
  virtual void DrawAt(TCanvas* canvas, int32_t x, int32_t y) const { Draw(canvas, Bounds(x, y, Width(), Height())); }
  virtual void Changed();
};

// The bytes of a file; raises EFilerError naming the file when it cannot be read.
std::string ReadFileBytes(const std::string& fileName);
void WriteFileBytes(const std::string& fileName, const std::string& data);

}  // namespace kv
