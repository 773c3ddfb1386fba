#include <gtest/gtest.h>

#include "report/kvband.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/graphics/color.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;

namespace {

// The band's colour is a colour property: report files name it (clWhite) or
// give it in hexadecimal, as every other control's colour.
TEST(BandStream, ColorIsWrittenAndReadAsAColour) {
  RegisterClass(TKVBand::StaticClass());
  TKVBand* band = TKVBand::Create(nullptr);
  band->SetName("Band1");
  EXPECT_NE(ComponentToText(band).find("\r\n  Color = clWhite\r\n"), std::string::npos);
  band->Free();

  struct Case {
    const char* text;
    TColor color;
  };
  for (const Case& c : {Case{"clWhite", clWhite}, Case{"clSilver", clSilver}, Case{"$00F4EDE6", TColor(0xF4EDE6)}}) {
    const std::string text = std::string("object Band1: TKVBand\r\n  Color = ") + c.text + "\r\nend\r\n";
    auto* read = static_cast<TKVBand*>(TextToComponent(text));
    EXPECT_EQ(read->Color(), c.color) << c.text;
    read->Free();
  }
}

}  // namespace
