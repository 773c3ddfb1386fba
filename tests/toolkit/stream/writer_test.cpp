/*
 * Builds trees of the test components in memory, writes them with ComponentToText and compares the
 * exact text, line breaks included. Most tests then read that text back with TextToComponent into
 * a fresh root, check the values and write again to get the same text. Each TFormFixture test
 * starts from a new root named Form1 that owns every widget AddWidget makes, and TearDown frees
 * it. Lines builds the expected text so that every line, the last one too, ends in "\r\n", as the
 * writer's output does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "testclasses.h"
#include "toolkit/core/formatsettings.h"
#include "toolkit/stream/formparser.h"
#include "toolkit/stream/formwriter.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;
using namespace kvtest;

namespace {

struct TFormFixture : ::testing::Test {
  void SetUp() override {
    // Registration comes first, so that the reads later in a test can create the classes the text
    // names.
    RegisterTestClasses();
    Form = TTestForm::Create(nullptr);
    Form->SetName("Form1");
  }
  void TearDown() override {
    // Widgets are created with Form as their owner, so none of them is freed on its own here.
    if (Form) Form->Free();
  }
  // The owner is always Form, but the parent is the one given, or Form when none is. The parent
  // decides where the widget is nested in the text; Button1 sits inside Panel1 below, while both
  // are still owned by the form.
  TTestWidget* AddWidget(const char* name, TComponent* parent = nullptr) {
    auto* w = TTestWidget::Create(Form);
    w->SetName(name);
    w->SetParentComponent(parent ? parent : Form);
    return w;
  }
  TTestForm* Form = nullptr;
};

// An empty list gives an empty string; otherwise each line gets "\r\n", so {"a","b"} becomes
// "a\r\nb\r\n".
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

}  // namespace

// Published properties in declaration order, ancestors first; defaults left
// out; sub-objects in place with their path, their defined properties included;
// then the object's defined properties; then the children.
TEST_F(TFormFixture, WritesPropertiesInOrderThenChildren) {
  // 640 differs from the initial 300, so it is written. PixelsPerInch keeps its 96 and still
  // appears, as the expected text shows.
  Form->Width = 640;
  auto* panel = AddWidget("Panel1");
  panel->Left = 8;
  panel->Width = 10;  // the default: not written
  panel->Caption = "Panel";
  panel->Font()->Name = "Courier New";
  panel->Font()->Color = 0xFF;
  panel->Font()->Style = TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline};
  panel->Lines()->Add("one");
  panel->Lines()->Add("two");
  // Bytes are written as hex digits in braces, two digits a byte: {0x01, 0xAB} becomes {01AB}.
  panel->Data = {0x01, 0xAB};
  auto* button = AddWidget("Button1", panel);
  // An event is written as the name of its method, so this one appears as "OnClick = ButtonClick".
  button->OnClick = TNotifyEvent(Form, &TTestForm::ButtonClick);
  // A reference to another component is written as that component's name: Buddy = Panel1.
  button->SetBuddy(panel);
  auto* data = TTestData::Create(Form);
  data->SetName("Query1");
  // The high 16 bits hold the top and the low 16 bits the left: (40 << 16) | 24 comes out as "Left
  // = 24" and "Top = 40", after Sql, for a component with no parent.
  data->SetDesignInfo((40 << 16) | 24);
  data->Sql = "select 1";

  // Left and Top appear even at 0, and Width at 10 does not. Button1 writes its font name 'Arial',
  // and an empty collection is still written as "Evaluations = <>".
  EXPECT_EQ(ComponentToText(Form), Lines({
                                       "object Form1: TTestForm",
                                       "  Width = 640",
                                       "  PixelsPerInch = 96",
                                       "  object Panel1: TTestWidget",
                                       "    Left = 8",
                                       "    Top = 0",
                                       "    Caption = 'Panel'",
                                       "    Font.Color = clRed",
                                       "    Font.Name = 'Courier New'",
                                       "    Font.Style = [fsBold, fsUnderline]",
                                       "    Lines.Strings = (",
                                       "      'one'",
                                       "      'two')",
                                       "    Evaluations = <>",
                                       "    Data = {01AB}",
                                       "    object Button1: TTestWidget",
                                       "      Left = 0",
                                       "      Top = 0",
                                       "      Font.Name = 'Arial'",
                                       "      Buddy = Panel1",
                                       "      Evaluations = <>",
                                       "      OnClick = ButtonClick",
                                       "    end",
                                       "  end",
                                       "  object Query1: TTestData",
                                       "    Sql = 'select 1'",
                                       "    Left = 24",
                                       "    Top = 40",
                                       "  end",
                                       "end",
                                   }));
}

// A root that overrides WriteState writes itself at zoom 100 and keeps its
// zoom in a defined property; the sub-object's list comes in its place.
TEST(Writer, WriteStateOverrideAndDefinedProperties) {
  RegisterTestClasses();
  auto* report = TTestReport::Create(nullptr);
  report->SetName("KVReport");
  // The text expected below holds Zoom = 100, with the 150 moved into the defined FormerZoom
  // property.
  report->Zoom = 150;
  report->PageItem()->HorzRuler = false;
  std::string text = ComponentToText(report);
  EXPECT_EQ(text, Lines({"object KVReport: TTestReport", "  Zoom = 100", "  PageItem.Orientation = poPortrait",
                         "  PageItem.HorzRuler = False", "  PageItem.Values = (", "    0", "    2970", "    0",
                         "    2100", "    0", "    0)", "  FormerZoom = 150", "end"}));
  // Writing leaves the live report at the zoom it had before.
  EXPECT_EQ(report->Zoom, 150);

  // The integers of the list are read into the extended values unchanged; the
  // loaded report shows its former zoom again.
  auto* copy = static_cast<TTestReport*>(TextToComponent(text));
  // Loaded takes the zoom back from FormerZoom, so the copy shows 150 and not the 100 that was
  // written.
  EXPECT_EQ(copy->Zoom, 150);
  EXPECT_EQ(copy->PageItem()->Values[1], 2970.0L);
  EXPECT_EQ(copy->PageItem()->Values[3], 2100.0L);
  EXPECT_FALSE(copy->PageItem()->HorzRuler);
  copy->Free();
  report->Free();
}

// Each value form: written as expected, and read back to the same value.
TEST_F(TFormFixture, ValueFormsWriteAndReadBack) {
  // The 'A' marks the start of the text. The writer splits 100 characters into a first piece of 64
  // ('A' and 63 x) and a second of 36, joined with " +".
  std::string hundred(100, 'x');
  hundred[0] = 'A';
  std::vector<uint8_t> forty(40);
  // The cast wraps at 256, so i = 37 gives 259 - 256 = 3. The 40 bytes are written as 32 on the
  // first line and 8 on the second.
  for (size_t i = 0; i < forty.size(); ++i) forty[i] = static_cast<uint8_t>(i * 7);
  struct Case {
    const char* name;
    std::function<void(TTestWidget*)> set;
    // The expected text is looked for as a substring of the whole output, so the other properties
    // of the form and widget don't matter.
    std::string expected;  // the property's lines, indented as in a child of the form
    std::function<bool(TTestWidget*)> same;
  };
  const Case cases[] = {
      {"negative integer", [](TTestWidget* w) { w->Count = -42; }, "    Count = -42\r\n",
       [](TTestWidget* w) { return w->Count == -42; }},
      {"64-bit integer", [](TTestWidget* w) { w->Big = 1LL << 40; }, "    Big = 1099511627776\r\n",
       [](TTestWidget* w) { return w->Big == 1LL << 40; }},
      {"float without fraction", [](TTestWidget* w) { w->Ratio = 2970.0; }, "    Ratio = 2970\r\n",
       [](TTestWidget* w) { return w->Ratio == 2970.0; }},
      {"float fraction", [](TTestWidget* w) { w->Ratio = 0.1; }, "    Ratio = 0.1\r\n",
       [](TTestWidget* w) { return w->Ratio == 0.1; }},
      {"float exponent", [](TTestWidget* w) { w->Scale = 1E20L; }, "    Scale = 1E20\r\n",
       [](TTestWidget* w) { return w->Scale == 1E20L; }},
      {"small float", [](TTestWidget* w) { w->Scale = -1.5E-7L; }, "    Scale = -1.5E-7\r\n",
       [](TTestWidget* w) { return w->Scale == -1.5E-7L; }},
      {"enumeration", [](TTestWidget* w) { w->Kind = TOrientation::poLandscape; }, "    Kind = poLandscape\r\n",
       [](TTestWidget* w) { return w->Kind == TOrientation::poLandscape; }},
      {"boolean", [](TTestWidget* w) { w->Visible = false; }, "    Visible = False\r\n",
       [](TTestWidget* w) { return !w->Visible; }},
      {"set", [](TTestWidget* w) { w->Options = {TFontStyle::fsItalic}; }, "    Options = [fsItalic]\r\n",
       [](TTestWidget* w) { return w->Options == TFontStyles{TFontStyle::fsItalic}; }},
      {"integer identifier", [](TTestWidget* w) { w->Font()->Color = -16777211; }, "    Font.Color = clWindow\r\n",
       [](TTestWidget* w) { return w->Font()->Color == -16777211; }},
      {"integer without identifier", [](TTestWidget* w) { w->Font()->Color = 0x8844; },
       "    Font.Color = 34884\r\n", [](TTestWidget* w) { return w->Font()->Color == 0x8844; }},
      {"quote inside text", [](TTestWidget* w) { w->Caption = "It's"; }, "    Caption = 'It'#39's'\r\n",
       [](TTestWidget* w) { return w->Caption == "It's"; }},
      {"line breaks", [](TTestWidget* w) { w->Caption = "a\r\nb"; }, "    Caption = 'a'#13#10'b'\r\n",
       [](TTestWidget* w) { return w->Caption == "a\r\nb"; }},
      {"non-ASCII", [](TTestWidget* w) { w->Caption = "Grüße €😀"; },
       "    Caption = 'Gr'#252#223'e '#8364#128512\r\n",
       [](TTestWidget* w) { return w->Caption == "Grüße €😀"; }},
      {"100 characters on two lines",
       [&](TTestWidget* w) { w->Caption = hundred; },
       "    Caption = \r\n      'A" + std::string(63, 'x') + "' +\r\n      '" + std::string(36, 'x') + "'\r\n",
       [&](TTestWidget* w) { return w->Caption == hundred; }},
      {"empty strings in a list",
       [](TTestWidget* w) {
         // An empty string is written as '' and "#" stays quoted as '#', so neither can be
         // mistaken for a character code.
         w->Lines()->Add("");
         w->Lines()->Add("#");
       },
       "    Lines.Strings = (\r\n      ''\r\n      '#')\r\n",
       [](TTestWidget* w) { return w->Lines()->Count() == 2 && w->Lines()->Strings(1) == "#"; }},
      {"binary data of 40 bytes", [&](TTestWidget* w) { w->Data = forty; },
       "    Data = {\r\n      00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\r\n"
       "      E0E7EEF5FC030A11}\r\n",
       [&](TTestWidget* w) { return w->Data == forty; }},
      {"collection",
       [](TTestWidget* w) {
         // The first item sets every field and is written with them, with Control given by the
         // widget's name W. The second Add leaves its item at the defaults, so it is written as a
         // bare item/end pair.
         auto* item = static_cast<TTestEvalItem*>(w->Evaluations()->Add());
         item->Expression = "SUM(Amount)";
         item->Aggreg = true;
         item->Control = w;
         w->Evaluations()->Add();
       },
       "    Evaluations = <\r\n      item\r\n        Expression = 'SUM(Amount)'\r\n        Control = W\r\n"
       "        Aggreg = True\r\n      end\r\n      item\r\n      end>\r\n",
       [](TTestWidget* w) {
         auto* item = static_cast<TTestEvalItem*>(w->Evaluations()->Items(0));
         return w->Evaluations()->Count() == 2 && item->Expression == "SUM(Amount)" && item->Aggreg &&
                item->Control == w;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts over from one widget named W. Children is a plain vector on the form and is
    // emptied here alongside.
    Form->DestroyComponents();
    Form->Children.clear();
    TTestWidget* w = AddWidget("W");
    c.set(w);
    std::string text = ComponentToText(Form);
    // The leading "\r\n" ties the match to the start of a line.
    EXPECT_NE(text.find("\r\n" + c.expected), std::string::npos) << text;
    // The document form lays out exactly as the component writer does.
    EXPECT_EQ(WriteFormDocument(*ParseFormDocument(text)), text);

    auto* copy = TTestForm::Create(nullptr);
    std::vector<TReadWarning> warnings;
    // Reading goes into an existing root, and warnings are collected instead of thrown; any
    // warning fails the case.
    ASSERT_NO_THROW(TextToComponent(text, copy, &warnings)) << text;
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(copy->Children.size(), 1u);
    EXPECT_TRUE(c.same(copy->Children[0])) << text;
    // A second write of the copy must match the first, so the round trip loses nothing the writer
    // emits.
    EXPECT_EQ(ComponentToText(copy), text);
    copy->Free();
  }
}

// Numbers are written and read with "." whatever the decimal separator is.
TEST_F(TFormFixture, NumbersIgnoreTheDecimalSeparator) {
  TTestWidget* w = AddWidget("W");
  w->Ratio = 2.5;
  // Inside this scope the global decimal separator is ','. The checks after the write and after
  // the read show that neither of them changed it.
  TDecimalSeparatorGuard comma(',');
  std::string text = ComponentToText(Form);
  EXPECT_NE(text.find("Ratio = 2.5\r\n"), std::string::npos);
  EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
  auto* copy = TTestForm::Create(nullptr);
  TextToComponent(text, copy);
  EXPECT_EQ(copy->Children.at(0)->Ratio, 2.5);
  EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
  copy->Free();
}

// A number the text cannot spell is refused, naming the property, instead of
// giving a file that does not read back.
TEST_F(TFormFixture, RefusesToWriteNonFiniteNumbers) {
  TTestWidget* w = AddWidget("W");
  // A NaN has no spelling in the text form, so the write must throw.
  w->Ratio = std::numeric_limits<double>::quiet_NaN();
  try {
    ComponentToText(Form);
    // Reached only when ComponentToText returns without throwing.
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_NE(std::string(e.what()).find("Ratio"), std::string::npos) << e.what();
  }
  // The writing state flag must be cleared even when the write stops on an error.
  EXPECT_FALSE(w->ComponentState().Contains(TComponentStateItem::csWriting));
}
