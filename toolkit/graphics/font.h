#pragma once
// TFont: typeface, size, colour and style of text.
//
// Height is in pixels: negative for the character height (the size of the em),
// positive for the cell height (internal leading included). Size is in points,
// converted through the font's PixelsPerInch: Height = -MulDiv(Size, ppi, 72).
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/core/set.h"
#include "toolkit/core/typinfo.h"
#include "toolkit/graphics/color.h"
#include "toolkit/graphics/graphicsobject.h"

class QFont;
class QFontMetrics;

namespace kv {

struct TFontData;

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
KV_ENUM_DECL(TFontStyle)
using TFontStyles = TSet<TFontStyle>;

enum class TFontPitch { fpDefault, fpVariable, fpFixed };
KV_ENUM_DECL(TFontPitch)

// Character sets stream by their identifiers (DEFAULT_CHARSET); text itself is
// always UTF-8, so the character set does not change how text is drawn.
using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset OEM_CHARSET = 255;
const TTypeInfo* FontCharsetTypeInfo();

class TFont : public TGraphicsObject {
  KV_CLASS(TFont, TGraphicsObject)
public:
  TFont();
  ~TFont() override;

  void Assign(const TPersistent* source) override;

  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t value);
  const std::string& Name() const { return FName; }
  void SetName(const std::string& value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch value);
  int32_t Size() const;
  void SetSize(int32_t value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles value);

  // The resolution Size converts through; the screen's when the font is created.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int value);

  // The Qt font for drawing and its metrics; fonts of equal values share them.
  const QFont& Handle() const;
  const QFontMetrics& Metrics() const;
  // The advance of text in pixels (remembered for the texts drawn lately).
  int32_t TextWidth(const std::string& text) const;

protected:
  void Changed() override;

private:
  TFontCharset FCharset = DEFAULT_CHARSET;
  TColor FColor = clWindowText;
  int32_t FHeight = 0;
  std::string FName = "Arial";
  TFontPitch FPitch = TFontPitch::fpDefault;
  TFontStyles FStyle;
  int FPixelsPerInch = 96;
  TFontData& Data() const;

  mutable TFontData* FData = nullptr;  // found on first use after each change
};

}  // namespace kv
