#include "toolkit/graphics/font.h"

#include <QFont>
#include <QFontMetrics>
#include <map>
#include <unordered_map>
#include <tuple>

#include "toolkit/core/classbuilder.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/textutils.h"
#include "toolkit/graphics/screenmetrics.h"

namespace kv {

KV_ENUM_IMPL(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
KV_ENUM_IMPL(TFontPitch, "fpDefault", "fpVariable", "fpFixed")

namespace {

struct TCharsetName {
  int Value;
  const char* Name;
};

constexpr TCharsetName kCharsets[] = {
    {0, "ANSI_CHARSET"},        {1, "DEFAULT_CHARSET"},     {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},        {128, "SHIFTJIS_CHARSET"},  {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},     {134, "GB2312_CHARSET"},    {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},     {162, "TURKISH_CHARSET"},   {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},    {178, "ARABIC_CHARSET"},    {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"},   {222, "THAI_CHARSET"},      {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};

// The pixel size whose cell height (ascent + descent) is at most cellHeight.
int PixelSizeForCell(QFont font, int cellHeight) {
  font.setPixelSize(cellHeight);
  int full = QFontMetrics(font).height();
  int size = full > 0 ? std::max(1, cellHeight * cellHeight / full) : cellHeight;
  for (;;) {
    font.setPixelSize(size + 1);
    if (QFontMetrics(font).height() > cellHeight) break;
    ++size;
  }
  for (;;) {
    font.setPixelSize(size);
    if (size <= 1 || QFontMetrics(font).height() <= cellHeight) break;
    --size;
  }
  return size;
}

}  // namespace

const TTypeInfo* FontCharsetTypeInfo() {
  static const TIdentMap map{[](int64_t value, std::string& ident) {
                               for (const auto& c : kCharsets)
                                 if (c.Value == value) {
                                   ident = c.Name;
                                   return true;
                                 }
                               return false;
                             },
                             [](std::string_view ident, int64_t& value) {
                               for (const auto& c : kCharsets)
                                 if (SameText(c.Name, ident)) {
                                   value = c.Value;
                                   return true;
                                 }
                               return false;
                             }};
  static const TTypeInfo* type = MakeIntegerTypeInfo("TFontCharset", &map);
  return type;
}

KV_IMPLEMENT_CLASS(TFont)
void TFont::RegisterMembers(TClassBuilder<TFont>& c) {
  // Only Pitch has a stream default and Size is never stored (Height carries it),
  // so a font is written as Charset, Color, Height, Name and Style.
  c.Prop("Charset", &TFont::Charset, &TFont::SetCharset).Type(FontCharsetTypeInfo());
  c.Prop("Color", &TFont::Color, &TFont::SetColor).Type(ColorTypeInfo());
  c.Prop("Height", &TFont::Height, &TFont::SetHeight);
  c.Prop("Name", &TFont::Name, &TFont::SetName);
  c.Prop("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(TFontPitch::fpDefault);
  c.Prop("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  c.Prop("Style", &TFont::Style, &TFont::SetStyle);
}

TFont::TFont() : FPixelsPerInch(ScreenPixelsPerInch()) { FHeight = -MulDiv(8, FPixelsPerInch, 72); }

TFont::~TFont() = default;

void TFont::Assign(const TPersistent* source) {
  if (auto* font = dynamic_cast<const TFont*>(source)) {
    // The size in points is what carries over between resolutions.
    int32_t height =
        font->FPixelsPerInch == FPixelsPerInch ? font->FHeight : -MulDiv(font->Size(), FPixelsPerInch, 72);
    if (font->FCharset == FCharset && font->FColor == FColor && font->FName == FName && font->FPitch == FPitch &&
        font->FStyle == FStyle && height == FHeight)
      return;
    FCharset = font->FCharset;
    FColor = font->FColor;
    FName = font->FName;
    FPitch = font->FPitch;
    FStyle = font->FStyle;
    FHeight = height;
    Changed();
    return;
  }
  inherited::Assign(source);
}

void TFont::SetCharset(TFontCharset value) {
  if (value == FCharset) return;
  FCharset = value;
  Changed();
}

void TFont::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TFont::SetHeight(int32_t value) {
  if (value == FHeight) return;
  FHeight = value;
  Changed();
}

void TFont::SetName(const std::string& value) {
  if (value.empty() || value == FName) return;
  FName = value;
  Changed();
}

void TFont::SetPitch(TFontPitch value) {
  if (value == FPitch) return;
  FPitch = value;
  Changed();
}

int32_t TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int32_t value) { SetHeight(-MulDiv(value, FPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

void TFont::SetPixelsPerInch(int value) {
  if (value > 0) FPixelsPerInch = value;
}

void TFont::Changed() {
  FData = nullptr;
  inherited::Changed();
}

namespace {

// What a Qt font is made from.
struct TFontKey {
  std::string Name;
  int32_t Height;
  int PixelsPerInch;  // counts only for the default height
  uint8_t Style;
  bool Fixed;
  auto operator<=>(const TFontKey&) const = default;
};

QFont MakeFont(const TFontKey& key, TFontStyles style) {
  QFont font(QString::fromStdString(key.Name));
  font.setBold(style.Contains(TFontStyle::fsBold));
  font.setItalic(style.Contains(TFontStyle::fsItalic));
  font.setUnderline(style.Contains(TFontStyle::fsUnderline));
  font.setStrikeOut(style.Contains(TFontStyle::fsStrikeOut));
  if (key.Fixed) {
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
  }
  // Metrics are rounded to whole pixels on every device, as text layout expects.
  font.setHintingPreference(QFont::PreferFullHinting);
  // Heights from damaged files are kept, but drawn no larger than this.
  constexpr int32_t kLargestPixelSize = 4096;
  if (key.Height < 0)
    font.setPixelSize(key.Height < -kLargestPixelSize ? kLargestPixelSize : -key.Height);
  else if (key.Height > 0)
    font.setPixelSize(PixelSizeForCell(font, std::min(key.Height, kLargestPixelSize)));
  else
    font.setPixelSize(MulDiv(8, key.PixelsPerInch, 72));
  return font;
}

}  // namespace

// The Qt side of a font, made once per distinct font and kept for the
// process: fonts are assigned for every control painted, and a shared font is
// found at once by painters and metrics. Reports use a few fonts.
struct TFontData {
  explicit TFontData(const QFont& font) : Font(font), Metrics(font) {}
  const QFont Font;
  const QFontMetrics Metrics;
  // Widths of texts drawn in it: the same captions and values recur.
  std::unordered_map<std::string, int32_t> Widths;
};

TFontData& TFont::Data() const {
  if (FData) return *FData;
  static std::map<TFontKey, TFontData> fonts;
  const TFontKey key{FName, FHeight, FHeight == 0 ? FPixelsPerInch : 0, static_cast<uint8_t>(FStyle.Bits()),
                     FPitch == TFontPitch::fpFixed};
  auto found = fonts.find(key);
  if (found == fonts.end()) found = fonts.emplace(key, TFontData(MakeFont(key, FStyle))).first;
  FData = &found->second;
  return *FData;
}

const QFont& TFont::Handle() const { return Data().Font; }

const QFontMetrics& TFont::Metrics() const { return Data().Metrics; }

int32_t TFont::TextWidth(const std::string& text) const {
  TFontData& data = Data();
  auto found = data.Widths.find(text);
  if (found != data.Widths.end()) return found->second;
  constexpr size_t kMostWidths = 4096;
  if (data.Widths.size() >= kMostWidths) data.Widths.clear();
  const int32_t width = data.Metrics.horizontalAdvance(QString::fromStdString(text));
  data.Widths.emplace(text, width);
  return width;
}

}  // namespace kv
