/*
 * Turns colours into RGB values and converts them to and from names and text. System colours index
 * a fixed light palette of 25 entries. Names come from one table that is searched front to back in
 * both directions, so where two names share a value, the first one is the name that value gets.
 * ColorToString and StringToColor fall back to "$" hexadecimal output and TryStrToInt parsing when
 * no name matches. ColorTypeInfo wraps the two name lookups so that properties can stream colours
 * as identifiers.
 */
#include "toolkit/graphics/color.h"

#include <array>
#include <cstdio>

#include "toolkit/core/exceptions.h"
#include "toolkit/core/numbers.h"
#include "toolkit/core/textutils.h"
#include "toolkit/core/typinfo.h"

namespace kv {

namespace {

// The light palette system colours resolve to (index = system colour index).
constexpr std::array<TColor, 25> kSystemPalette = {
    clSilver,             // scroll bar
    RGB(0, 128, 128),     // desktop background
    clNavy,               // active caption
    clGray,               // inactive caption
    clSilver,             // menu
    clWhite,              // window
    clBlack,              // window frame
    clBlack,              // menu text
    clBlack,              // window text
    clWhite,              // caption text
    clSilver,             // active border
    clSilver,             // inactive border
    clGray,               // application workspace
    clNavy,               // highlight
    clWhite,              // highlight text
    clSilver,             // button face
    clGray,               // button shadow
    clGray,               // gray text
    clBlack,              // button text
    clSilver,             // inactive caption text
    clWhite,              // button highlight
    clBlack,              // 3D dark shadow
    RGB(223, 223, 223),   // 3D light
    clBlack,              // info text
    RGB(255, 255, 225),   // info background
};

// One name of a colour value; kColorNames is searched in the order written.
struct TColorName {
  TColor Value;
  const char* Name;
};

// Where two names share a value, the first one is the value's name.
constexpr TColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

}  // namespace

// Non-negative values pass through unchanged: RGB colours, clNone and clDefault. A negative value
// has the system-colour high bit set, and its low byte picks the palette entry. For example,
// clWindowText is SystemColor(8), so it picks entry 8, clBlack. An index of 25 or more also gives
// clBlack.
TColor ColorToRGB(TColor color) {
  if (color >= 0) return color;
  uint32_t index = uint32_t(color) & 0xFF;
  return index < kSystemPalette.size() ? kSystemPalette[index] : clBlack;
}

// This is a linear scan, so a value listed twice returns its first name: clSilver reads back as
// "clSilver", never "clLtGray". ident is left untouched when the result is false.
bool ColorToIdent(TColor color, std::string& ident) {
  for (const auto& entry : kColorNames)
    if (entry.Value == color) {
      ident = entry.Name;
      return true;
    }
  return false;
}

// Names are compared with SameText, and the first matching entry wins; color is left untouched
// when the result is false.
bool IdentToColor(std::string_view ident, TColor& color) {
  for (const auto& entry : kColorNames)
    if (SameText(entry.Name, ident)) {
      color = entry.Value;
      return true;
    }
  return false;
}

std::string ColorToString(TColor color) {
  std::string ident;
  if (ColorToIdent(color, ident)) return ident;
  char text[16];
  // Unnamed values print as their unsigned 32-bit pattern. RGB(1, 2, 3) is 0x00030201 and prints
  // as "$00030201"; SystemColor(30) has no name and prints as "$8000001E".
  std::snprintf(text, sizeof text, "$%.8X", static_cast<unsigned>(color));
  return text;
}

TColor StringToColor(std::string_view text) {
  TColor color;
  if (IdentToColor(text, color)) return color;
  int32_t value;
  // Text that is neither a name nor accepted by TryStrToInt raises an error, and the message
  // quotes the text as it was given.
  if (!TryStrToInt(text, value)) throw EConvertError("'" + std::string(text) + "' is not a valid colour");
  return value;
}

const TTypeInfo* ColorTypeInfo() {
  // Function-local statics are built once, on the first call, so every call returns the same type
  // info. The lambdas narrow the streamed 64-bit value to TColor and widen it back.
  static const TIdentMap map{
      [](int64_t value, std::string& ident) { return ColorToIdent(static_cast<TColor>(value), ident); },
      [](std::string_view ident, int64_t& value) {
        TColor color;
        if (!IdentToColor(ident, color)) return false;
        value = color;
        return true;
      }};
  static const TTypeInfo* type = MakeIntegerTypeInfo("TColor", &map);
  return type;
}

}  // namespace kv
