/*
 * Checks TFont, TPen and TBrush. It covers how a font's point Size and pixel Height convert
 * through its pixels per inch, which properties each class publishes and which a stream writer
 * would write, and that OnChange fires only when a setter or Assign changes a value. ScreenPpi
 * swaps the global screen resolution for one scope, because a new TFont takes its pixels per inch
 * from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/core/exceptions.h"
#include "toolkit/core/typinfo.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"
#include "toolkit/graphics/screenmetrics.h"

using namespace kv;

namespace {

// Sets the screen resolution for one test and puts it back.
class ScreenPpi {
public:
  // The saved resolution is read before the new one is set, and the destructor restores it even
  // when an assertion ends the test early.
  explicit ScreenPpi(int ppi) : FSaved(ScreenPixelsPerInch()) { SetScreenPixelsPerInch(ppi); }
  ~ScreenPpi() { SetScreenPixelsPerInch(FSaved); }

private:
  int FSaved;
};

std::vector<std::string> PropNames(TClass cls) {
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(cls)) names.push_back(p->Name);
  return names;
}

// The properties a stream writer would write: stored and not at their default.
std::vector<std::string> WrittenProps(const TObject* object) {
  std::vector<std::string> names;
  // A property is written only if it is stored for this object and differs from its default.
  for (const TPropInfo* p : GetPropList(object->ClassType()))
    if (p->IsStored(object) && !IsDefaultPropValue(object, p)) names.push_back(p->Name);
  return names;
}

}  // namespace

TEST(Font, SizeAndHeightConvertThroughPixelsPerInch) {
  struct Case {
    int Ppi;
    int32_t Size;
    int32_t Height;
  };
  // Height is minus the size times ppi over 72, rounded: 8 pt at 96 ppi is 10.67 pixels, so -11,
  // and 10 pt at 120 ppi is 16.67 pixels, so -17. In each case, setting that height gives back the
  // same size.
  const Case cases[] = {
      {96, 8, -11}, {96, 10, -13}, {96, 12, -16}, {120, 8, -13}, {120, 10, -17}, {120, 12, -20},
  };
  for (const Case& c : cases) {
    ScreenPpi screen(c.Ppi);
    TFont font;
    EXPECT_EQ(font.PixelsPerInch(), c.Ppi);
    font.SetSize(c.Size);
    EXPECT_EQ(font.Height(), c.Height) << c.Ppi << " ppi, " << c.Size << " pt";
    font.SetHeight(c.Height);
    EXPECT_EQ(font.Size(), c.Size) << c.Ppi << " ppi, height " << c.Height;
  }
  ScreenPpi screen(120);
  TFont font;
  font.SetHeight(-16);
  EXPECT_EQ(font.Size(), 10);  // 9.6 points, rounded
  // A positive height is the cell height and gives a negative size.
  font.SetHeight(20);
  // 20 * 72 / 120 = 12 points, negated because the height was positive.
  EXPECT_EQ(font.Size(), -12);
}

TEST(Font, AssignKeepsThePointSizeAcrossResolutions) {
  TFont screenFont;  // 96 ppi
  screenFont.SetName("Times New Roman");
  screenFont.SetSize(12);
  screenFont.SetStyle({TFontStyle::fsBold, TFontStyle::fsUnderline});
  screenFont.SetColor(clRed);
  TFont printerFont;
  // Assign carries the point size rather than the height, so 12 pt at 600 ppi becomes 12 * 600 /
  // 72 = 100 pixels, which gives Height -100.
  printerFont.SetPixelsPerInch(600);
  printerFont.Assign(&screenFont);
  EXPECT_EQ(printerFont.Height(), -100);
  EXPECT_EQ(printerFont.Size(), 12);
  EXPECT_EQ(printerFont.Name(), "Times New Roman");
  EXPECT_EQ(printerFont.Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
  EXPECT_EQ(printerFont.Color(), clRed);
  int changes = 0;
  printerFont.OnChange = [&](TObject*) { ++changes; };
  printerFont.Assign(&screenFont);  // nothing differs
  EXPECT_EQ(changes, 0);
  // A differing size makes Assign announce exactly one change, and assigning from a TPen throws
  // EConvertError.
  screenFont.SetSize(13);
  printerFont.Assign(&screenFont);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(printerFont.Size(), 13);
  TPen pen;
  EXPECT_THROW(printerFont.Assign(&pen), EConvertError);
}

TEST(Font, PublishesWhatTheStreamWriterNeeds) {
  EXPECT_EQ(PropNames(TFont::StaticClass()),
            (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}));
  ScreenPpi screen(120);
  TFont font;
  font.SetName("Arial");
  font.SetHeight(-16);
  // Everything but Pitch (at its default) and Size (carried by Height) is written.
  EXPECT_EQ(WrittenProps(&font), (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Style"}));
  const TPropInfo* charset = GetPropInfo(&font, "Charset");
  std::string ident;
  // Charset and Color are integer properties whose type info maps values to identifiers; a new
  // font's colour reads as clWindowText.
  ASSERT_TRUE(IntToIdent(charset->PropType, GetOrdProp(&font, charset), ident));
  EXPECT_EQ(ident, "DEFAULT_CHARSET");
  int64_t value = 0;
  ASSERT_TRUE(IdentToInt(charset->PropType, "SYMBOL_CHARSET", value));
  EXPECT_EQ(value, SYMBOL_CHARSET);
  const TPropInfo* color = GetPropInfo(&font, "Color");
  ASSERT_TRUE(IntToIdent(color->PropType, GetOrdProp(&font, color), ident));
  EXPECT_EQ(ident, "clWindowText");
  EXPECT_EQ(GetOrdProp(&font, "Height"), -16);
  EXPECT_EQ(GetStrProp(&font, "Name"), "Arial");
  EXPECT_EQ(GetSetProp(&font, "Style", true), "[]");
  // Set properties are read and written as bracketed lists of element names, and Pitch is written
  // once it leaves its default.
  SetSetProp(&font, "Style", "[fsBold, fsStrikeOut]");
  EXPECT_EQ(font.Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsStrikeOut}));
  SetEnumProp(&font, "Pitch", "fpFixed");
  EXPECT_EQ(font.Pitch(), TFontPitch::fpFixed);
  EXPECT_EQ(WrittenProps(&font),
            (std::vector<std::string>{"Charset", "Color", "Height", "Name", "Pitch", "Style"}));
}

TEST(PenAndBrush, PublishDefaultsThatAreNotWritten) {
  TPen pen;
  EXPECT_EQ(PropNames(TPen::StaticClass()), (std::vector<std::string>{"Color", "Mode", "Style", "Width"}));
  // A new pen has every property at its default, so nothing is written; after the three setters
  // Style is still left out because it keeps its default.
  EXPECT_TRUE(WrittenProps(&pen).empty());
  pen.SetColor(clGray);
  pen.SetWidth(3);
  pen.SetMode(TPenMode::pmNotXor);
  EXPECT_EQ(WrittenProps(&pen), (std::vector<std::string>{"Color", "Mode", "Width"}));
  EXPECT_EQ(GetEnumProp(&pen, "Mode"), "pmNotXor");
  std::string ident;
  ASSERT_TRUE(IntToIdent(GetPropInfo(&pen, "Color")->PropType, pen.Color(), ident));
  EXPECT_EQ(ident, "clGray");

  TBrush brush;
  EXPECT_EQ(PropNames(TBrush::StaticClass()), (std::vector<std::string>{"Color", "Style"}));
  EXPECT_TRUE(WrittenProps(&brush).empty());
  SetEnumProp(&brush, "Style", "bsClear");
  EXPECT_EQ(WrittenProps(&brush), (std::vector<std::string>{"Style"}));
}

TEST(PenAndBrush, ChangesAreAnnouncedOnlyWhenSomethingChanges) {
  TPen pen;
  int changes = 0;
  pen.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &pen);
    ++changes;
  };
  // Setting the values a new pen already has announces nothing, and a negative width is ignored;
  // each of the two real changes announces once, with the pen as sender.
  pen.SetColor(clBlack);
  pen.SetWidth(1);
  pen.SetWidth(-2);  // ignored
  EXPECT_EQ(changes, 0);
  pen.SetColor(clRed);
  pen.SetStyle(TPenStyle::psDot);
  EXPECT_EQ(changes, 2);
  TPen other;
  other.Assign(&pen);
  EXPECT_EQ(other.Color(), clRed);
  EXPECT_EQ(other.Style(), TPenStyle::psDot);
  pen.Assign(&other);  // the same values: no change
  EXPECT_EQ(changes, 2);

  TBrush brush;
  brush.SetStyle(TBrushStyle::bsClear);
  brush.SetColor(clYellow);  // a colour makes a clear brush solid
  EXPECT_EQ(brush.Style(), TBrushStyle::bsSolid);
}
