/*
 * Tests reading text form descriptions into component trees through TextToComponent and
 * TTextReader, using the test classes that the fixture registers. Each test builds input with
 * Text, reads it into the fixture's Form or into a new root, and then checks properties, resolved
 * references, the order of Loaded calls in the shared Log, component state flags, collected
 * warnings, or the line and message of the thrown error. The fixture clears Log before each test.
 * After each test it frees Form and resets the global find hook. Tests that free Form themselves
 * set it to null so TearDown skips it.
 */
#include <gtest/gtest.h>

#include <string>

#include "testclasses.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/core/textutils.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;
using namespace kvtest;

namespace {

// Ends each line with CRLF, so {"a", "b"} gives "a\r\nb\r\n" and an empty list gives an empty
// string. Because expected writer output is built with this helper too, the writer is expected to
// end lines with CRLF.
std::string Text(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

struct TReaderFixture : ::testing::Test {
  void SetUp() override {
    RegisterTestClasses();
    // Log is one process-wide vector, so entries left by an earlier test would break the Loaded
    // order checks.
    Log().clear();
    Form = TTestForm::Create(nullptr);
  }
  void TearDown() override {
    if (Form) Form->Free();
    // Clears the hook set by ResolvesNestedAndQualifiedReferences, whose lambda captures a form
    // that the test frees.
    SetFindGlobalComponent(nullptr);
  }
  // Returns null when no component has the name or it is not a TTestWidget.
  TTestWidget* Widget(const char* name) const { return dynamic_cast<TTestWidget*>(Form->FindComponent(name)); }
  // Tests that free Form reset this to null so TearDown does not free it again.
  TTestForm* Form = nullptr;
};

}  // namespace

// References may name components read later; events bind to the root's
// published methods; both are in place when Loaded runs, which it does for
// every component read, root first, in reading order.
TEST_F(TReaderFixture, ResolvesReferencesAndEventsThenRunsLoadedInReadingOrder) {
  TextToComponent(Text({"object Form1: TTestForm",
                        "  OnShow = FormShow",
                        "  object Panel1: TTestWidget",
                        "    Buddy = Query1",
                        "    object Button1: TTestWidget",
                        "      Buddy = Form1",
                        "      OnClick = ButtonClick",
                        "    end",
                        "  end",
                        "  object Query1: TTestData",
                        "    Left = 24",
                        "    Top = 40",
                        "  end",
                        "end"}),
                  Form);
  // Query1 is a TTestData, which registers no Left or Top, so both go into the design info with
  // Top in the high 16 bits: (40 << 16) | 24 = 2621464.
  EXPECT_EQ(Form->FindComponent("Query1")->DesignInfo(), (40 << 16) | 24);
  TTestWidget* panel = Widget("Panel1");
  TTestWidget* button = Widget("Button1");
  ASSERT_TRUE(panel && button);
  // Panel1 names Query1 before Query1 has been read, so the reference can only be resolved after
  // the rest of the tree.
  EXPECT_EQ(panel->Buddy(), Form->FindComponent("Query1"));
  EXPECT_EQ(button->Buddy(), Form);
  EXPECT_EQ(button->GetParentComponent(), panel);
  EXPECT_EQ(button->Owner(), Form);
  // OnClick was bound by name to the form's published ButtonClick, and the test expects the click
  // to be counted on Form.
  button->OnClick(button);
  EXPECT_EQ(Form->Clicks, 1);
  EXPECT_TRUE(Form->OnShow.Assigned());
  // The root logs first and the others follow in reading order. The forms and data show
  // "state=loading " with no "reading", so csReading is already off during Loaded while csLoading
  // is still on. The widgets show that their buddies were already resolved.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Loaded Form1 state=loading ", "Loaded Panel1 buddy=Query1",
                                             "Loaded Button1 buddy=Form1", "Loaded Query1 state=loading "}));
  // While a component is read it shows loading and reading; afterwards neither.
  EXPECT_EQ(button->StateWhileReading, std::vector<std::string>{"loading reading"});
  for (TComponent* c : {static_cast<TComponent*>(Form), static_cast<TComponent*>(button)}) {
    EXPECT_FALSE(c->ComponentState().Contains(TComponentStateItem::csLoading));
    EXPECT_FALSE(c->ComponentState().Contains(TComponentStateItem::csReading));
  }
}

// Components read inside a frame are owned by it and named "Frame1.Button1"
// from outside; components of another root are found through the global hook.
TEST_F(TReaderFixture, ResolvesNestedAndQualifiedReferences) {
  // other is not owned by Form, so the reader can reach Form2 only through the global hook.
  auto* other = TTestForm::Create(nullptr);
  other->SetName("Form2");
  auto* query = TTestData::Create(other);
  query->SetName("Query9");
  // Matches the name case-insensitively and returns null for any other name.
  SetFindGlobalComponent([other](std::string_view name) -> TComponent* {
    return SameText(name, other->Name()) ? other : nullptr;
  });
  std::string text = Text({"object Form1: TTestForm",
                           "  object Frame1: TTestFrame",
                           "    object Button1: TTestWidget",
                           "      Buddy = Form2.Query9",
                           "    end",
                           "  end",
                           "  object Label1: TTestWidget",
                           "    Buddy = Frame1.Button1",
                           "  end",
                           "end"});
  // Label1 names Frame1.Button1 because Button1 is owned by Frame1, where Form->FindComponent
  // alone would not find it.
  TextToComponent(text, Form);
  auto* frame = Form->FindComponent("Frame1");
  ASSERT_TRUE(frame);
  auto* button = dynamic_cast<TTestWidget*>(frame->FindComponent("Button1"));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->Buddy(), query);
  EXPECT_EQ(Widget("Label1")->Buddy(), button);
  // Written back the same way.
  EXPECT_EQ(ComponentToText(Form), Text({"object Form1: TTestForm",
                                         "  Width = 300",
                                         "  PixelsPerInch = 96",
                                         "  object Frame1: TTestFrame",
                                         "    Left = 0",
                                         "    Top = 0",
                                         "    Font.Name = 'Arial'",
                                         "    Evaluations = <>",
                                         "    object Button1: TTestWidget",
                                         "      Left = 0",
                                         "      Top = 0",
                                         "      Font.Name = 'Arial'",
                                         "      Buddy = Form2.Query9",
                                         "      Evaluations = <>",
                                         "    end",
                                         "  end",
                                         "  object Label1: TTestWidget",
                                         "    Left = 0",
                                         "    Top = 0",
                                         "    Font.Name = 'Arial'",
                                         "    Buddy = Frame1.Button1",
                                         "    Evaluations = <>",
                                         "  end",
                                         "end"}));
  // Form is freed and nulled here so TearDown skips it; other is freed separately because it has
  // no owner.
  Form->Free();
  Form = nullptr;
  other->Free();
}

// A root written at 120 pixels per inch is scaled to the reader's 96.
TEST_F(TReaderFixture, ScalesARootWrittenAtAnotherResolution) {
  // The file is written at 120 pixels per inch and read at 96, so every length is multiplied by
  // 96/120: Width 600 becomes 480, Left 120 becomes 96, Top 30 becomes 24 and Panel1's Width 200
  // becomes 160.
  std::string text = Text({"object Form1: TTestForm", "  Width = 600", "  PixelsPerInch = 120",
                           "  object Panel1: TTestWidget", "    Left = 120", "    Top = 30", "    Width = 200",
                           "  end", "end"});
  TTextReader reader(text);
  // This is the target that TTestForm::ReadState gets back from reader->PixelsPerInch().
  reader.SetPixelsPerInch(96);
  reader.ReadRootComponent(Form);
  EXPECT_EQ(Form->PixelsPerInch, 96);
  EXPECT_EQ(Form->Width, 480);
  EXPECT_EQ(Widget("Panel1")->Left, 96);
  EXPECT_EQ(Widget("Panel1")->Top, 24);
  EXPECT_EQ(Widget("Panel1")->Width, 160);

  // At the same resolution nothing changes.
  auto* same = TTestForm::Create(nullptr);
  TTextReader again(text);
  // Equal resolutions skip the scaling branch in ReadState, so Width stays 600.
  again.SetPixelsPerInch(120);
  again.ReadRootComponent(same);
  EXPECT_EQ(same->Width, 600);
  same->Free();
}

// A new root is made from its registered class; a class that is not
// registered stops loading with the line of its header.
TEST_F(TReaderFixture, CreatesANewRootByClassName) {
  // No root is passed, so the reader creates a TTestReport from the registry. Zoom is first read
  // as 100, FormerZoom = 75 is read by the defined property, and Loaded then copies FormerZoom
  // into Zoom, giving 75.
  auto* root = TextToComponent(Text({"object Report: TTestReport", "  Zoom = 100", "  FormerZoom = 75", "end"}));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->ClassName(), "TTestReport");
  EXPECT_EQ(root->Name(), "Report");
  EXPECT_EQ(static_cast<TTestReport*>(root)->Zoom, 75);
  root->Free();

  try {
    TextToComponent(Text({"object Form1: TTestForm", "  object X: TNotRegistered", "  end", "end"}));
    FAIL() << "no error";
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Line 2: Class TNotRegistered not found");
  }
}

// The reader takes what other writers produce.
TEST_F(TReaderFixture, AcceptsTheVariantsOfOtherWriters) {
  // The input mixes several accepted forms: keywords in any case, LF line ends, $ hex integers, a
  // bracketed suffix after a class name, and a string joined by + across lines with a #33
  // character code and a doubled quote. It also has an "s" suffix on a float, an enum name in
  // upper case, list items without commas, and hex bytes in mixed case split over two lines.
  std::string text =
      "OBJECT Form1: TTestForm\n"
      "  Width = $1F4\n"
      "  Object Panel1: TTestWidget [0]\n"
      "    Caption = 'Gr\xC3\xBC\xC3\x9F' + 'e'#33 +\n"
      "      ' it''s'\n"
      "    Font.Color = $FF\n"
      "    Ratio = 2\n"
      "    Scale = 1.5s\n"
      "    Kind = POLANDSCAPE\n"
      "    Lines.Strings = ('a' 'b')\n"
      "    Data = {0a0B\n"
      "      0C}\n"
      "  End\n"
      "END\n";
  TextToComponent(text, Form);
  TTestWidget* panel = Widget("Panel1");
  ASSERT_TRUE(panel);
  // $1F4 is 500.
  EXPECT_EQ(Form->Width, 500);
  EXPECT_EQ(panel->Caption, "Grüße! it's");
  EXPECT_EQ(panel->Font()->Color, 0xFF);
  EXPECT_EQ(panel->Ratio, 2.0);
  EXPECT_EQ(panel->Scale, 1.5L);
  EXPECT_EQ(panel->Kind, TOrientation::poLandscape);
  // Each of the two list strings comes back followed by a newline.
  EXPECT_EQ(panel->Lines()->Text(), "a\nb\n");
  EXPECT_EQ(panel->Data, (std::vector<uint8_t>{0x0A, 0x0B, 0x0C}));

  // A file that is not valid UTF-8 has its raw bytes read as Windows-1252.
  auto* form2 = TTestForm::Create(nullptr);
  // The test expects these bytes, which are not valid UTF-8, to be decoded as Windows-1252.
  TextToComponent("object F: TTestForm\n object P: TTestWidget\n  Caption = '\x80 \xE9'\n end\nend\n", form2);
  EXPECT_EQ(dynamic_cast<TTestWidget*>(form2->FindComponent("P"))->Caption, "€ é");
  form2->Free();
}

// An unknown property is skipped with a warning naming it and its line;
// everything else is read.
TEST_F(TReaderFixture, SkipsUnknownPropertiesWithAWarning) {
  std::vector<TReadWarning> warnings;
  // The optional third argument collects warnings instead of failing on unknown properties.
  TextToComponent(Text({"object Form1: TTestForm", "  Colour = clRed", "  object Panel1: TTestWidget",
                        "    Font.Weight = 700", "    Nothing.Here = 1", "    Caption = 'kept'",
                        "    Evaluations = <", "      item", "        Weight = 1", "      end>", "  end", "end"}),
                  Form, &warnings);
  // The four warnings are Colour (no such property), Font.Weight (TTestFont has no Weight),
  // Nothing.Here and Weight inside the first collection item. The item's path carries its index
  // [0], and the item is still created.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0].Line, 2);
  EXPECT_EQ(warnings[0].Property, "Form1.Colour");
  EXPECT_EQ(warnings[1].Line, 4);
  EXPECT_EQ(warnings[1].Property, "Panel1.Font.Weight");
  EXPECT_EQ(warnings[2].Line, 5);
  EXPECT_EQ(warnings[3].Line, 9);
  EXPECT_EQ(warnings[3].Property, "Panel1.Evaluations[0].Weight");
  EXPECT_EQ(Widget("Panel1")->Evaluations()->Count(), 1);
  EXPECT_EQ(Widget("Panel1")->Caption, "kept");
}

// Malformed input: an error naming the line and what was expected, never a
// crash or a hang.
TEST_F(TReaderFixture, MalformedInputFailsWithTheLine) {
  std::string deepList = "object F: TTestForm\n object P: TTestWidget\n  Lines.Strings = " + std::string(100000, '(');
  std::string deepObjects = "object F: TTestForm\n";
  for (int i = 0; i < 5000; ++i) deepObjects += "object W" + std::to_string(i) + ": TTestWidget\n";
  struct Case {
    std::string text;
    int line;
    // Only a substring of Detail() is compared, so wording around it may vary.
    const char* message;  // part of the message
  };
  const Case cases[] = {
      {"object F: TTestForm\n  Width 640\nend\n", 2, "'=' expected but number 640 found"},
      {"object F: TTestForm\n  Width = @\nend\n", 2, "Property value expected but '@' found"},
      {"object F: TTestForm\n\n  Width = ;\nend\n", 3, "Property value expected"},
      {"object : TTestForm\nend\n", 1, "Object name or class name expected but ':' found"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Caption = 'abc\n  end\nend\n", 3, "Unterminated string"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Caption = 'a' +\n  end\nend\n", 4,
       "String expected but 'end' found"},
      {"object F: TTestForm\n  Width = 1\n", 3, "Property name, 'object' or 'end' expected but end of file found"},
      {"object F: TTestForm\n  object P: TTestWidget\n", 3, "expected but end of file found"},
      {"object F: TTestForm\n  Wid", 2, "'=' expected but end of file found"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Data = {ABC}\n  end\nend\n", 3, "odd number"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Data = {AB\n  end\nend\n", 4, "hexadecimal digit expected"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Data = {AB", 3, "Unterminated binary value"},
      {"object F: TTestForm\n  Width = 99999999999999999999999\nend\n", 2, "out of range"},
      {"object F: TTestForm\n  Width = 4294967296\nend\n", 2, "out of range"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Small = 256\n  end\nend\n", 3, "out of range"},
      {"object F: TTestForm\n  Width = 'wide'\nend\n", 2, "Invalid property value"},
      {"object F: TTestForm\n  Width = 1.5\nend\n", 2, "Invalid property value"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Kind = poSideways\n  end\nend\n", 3,
       "Invalid property value poSideways"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Options = [fsBold, fsNone]\n  end\nend\n", 3,
       "Invalid set element fsNone"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Options = [fsBold fsItalic]\n  end\nend\n", 3,
       "',' expected"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Buddy = Nowhere\n  end\nend\n", 3,
       "Component Nowhere not found"},
      {"object F: TTestForm\n  object P: TTestWidget\n    OnClick = NoSuchMethod\n  end\nend\n", 3,
       "Method NoSuchMethod not found in TTestForm"},
      {"object F: TTestForm\n  object P: TTestWidget\n    OnClick = Resized\n  end\nend\n", 3,
       "does not match the event"},
      {"object F: TTestForm\n  object P: TTestWidget\n  end\n  object P: TTestWidget\n  end\nend\n", 4,
       "already exists"},
      {"object F: TTestForm\n  object 1P: TTestWidget\n  end\nend\n", 2, "Invalid number"},
      {"object F: TTestForm\n  inherited P: TTestWidget\n  end\nend\n", 2, "ancestor"},
      {"object F: TTestForm\nend\nobject G: TTestForm\nend\n", 3, "End of file expected"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Caption = #99999999\n  end\nend\n", 3,
       "Invalid character code"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Lines.Strings = (1)\n  end\nend\n", 3,
       "String expected but integer found"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Evaluations = <\n      item\n        Aggreg = 3\n"
       "      end>\n  end\nend\n",
       5, "Invalid property value"},
      {"object F: TTestForm\n  object P: TTestWidget\n    Evaluations = <\n      iten\n      end>\n  end\nend\n", 4,
       "'item' or '>' expected"},
      {deepList, 3, "nested too deeply"},
      {deepObjects, 202, "nested too deeply"},
  };
  for (const Case& c : cases) {
    // Limited to 200 characters because the deep inputs are very long.
    SCOPED_TRACE(c.text.substr(0, 200));
    // A fresh root for every case keeps a partly read tree from affecting the next case.
    auto* root = TTestForm::Create(nullptr);
    try {
      TextToComponent(c.text, root);
      ADD_FAILURE() << "no error";
    } catch (const ETextFormError& e) {
      EXPECT_EQ(e.Line(), c.line) << e.what();
      EXPECT_NE(e.Detail().find(c.message), std::string::npos) << e.what();
      // what() must begin with "Line N: ", where N is the line the error reports.
      EXPECT_EQ(std::string(e.what()).rfind("Line " + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
    root->Free();
  }
}

// Loading stops at an error; what was read before it stays, out of the
// loading state.
TEST_F(TReaderFixture, KeepsWhatWasReadBeforeAnError) {
  EXPECT_THROW(TextToComponent(Text({"object Form1: TTestForm", "  object A: TTestWidget", "    Caption = 'a'",
                                     "  end", "  object B: TTestWidget", "    Caption = 'b'", "    Count = 'x'",
                                     "  end", "end"}),
                               Form),
               EReadError);
  ASSERT_TRUE(Widget("A"));
  ASSERT_TRUE(Widget("B"));
  EXPECT_EQ(Widget("A")->Caption, "a");
  EXPECT_EQ(Widget("B")->Caption, "b");
  // The loading and reading states are cleared even though reading failed.
  EXPECT_TRUE(Widget("A")->ComponentState().Empty());
  EXPECT_TRUE(Form->ComponentState().Empty());
  EXPECT_TRUE(Log().empty());  // no Loaded for a tree that failed
}

// A second root read from the same file into the same owner gets a name of its own.
TEST_F(TReaderFixture, GivesASecondRootAUniqueName) {
  // first and second share app as owner, so their names must be unique among app's components.
  auto* app = TComponent::Create(nullptr);
  std::string text = Text({"object Child: TTestForm", "end"});
  auto* first = TTestForm::Create(app);
  auto* second = TTestForm::Create(app);
  TextToComponent(text, first);
  TextToComponent(text, second);
  EXPECT_EQ(first->Name(), "Child");
  // The second root already reading the name Child under app gets a numbered suffix.
  EXPECT_EQ(second->Name(), "Child_1");
  // Reading into first again keeps Child, because the name already belongs to that component.
  TextToComponent(text, first);
  EXPECT_EQ(first->Name(), "Child");
  app->Free();
}

// References pending on objects freed while reading go with them: a collection
// read twice, a component freed by another's property. Nothing freed is Loaded.
TEST_F(TReaderFixture, DropsFixupsOfObjectsFreedWhileReading) {
  // A's Buddy = B and the first collection item's Control = A are pending when the second
  // Evaluations replaces the collection and frees that item. B's Drop = 'A' then frees A with its
  // own pending reference. Only the reference from the surviving item to P is resolved.
  TextToComponent(Text({"object Form1: TTestForm",
                        "  object A: TTestWidget",
                        "    Buddy = B",
                        "  end",
                        "  object P: TTestWidget",
                        "    Evaluations = <",
                        "      item",
                        "        Control = A",
                        "      end>",
                        "    Evaluations = <",
                        "      item",
                        "        Control = P",
                        "      end>",
                        "  end",
                        "  object B: TTestData",
                        "    Drop = 'A'",
                        "  end",
                        "end"}),
                  Form);
  EXPECT_EQ(Form->FindComponent("A"), nullptr);
  TTestWidget* p = Widget("P");
  ASSERT_TRUE(p);
  ASSERT_EQ(p->Evaluations()->Count(), 1);
  EXPECT_EQ(static_cast<TTestEvalItem*>(p->Evaluations()->Items(0))->Control, p);
  // A is never Loaded, and P reports a nil buddy.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Loaded Form1 state=loading ", "Loaded P buddy=nil",
                                             "Loaded B state=loading "}));
  // A's pending reference to B was dropped before SetBuddy ran, so B was never asked for a free
  // notification.
  EXPECT_FALSE(Form->FindComponent("B")->ComponentState().Contains(TComponentStateItem::csFreeNotification));
}

// A property that frees the object being read stops reading with an error
// instead of writing into freed memory.
TEST_F(TReaderFixture, StopsWhenTheObjectBeingReadIsFreed) {
  try {
    // D is owned by Frame1, which does not find itself by name, so SetDrop goes up to Form1 and
    // frees Frame1 together with D. Reading D's Sql on the next line would then touch the freed
    // object.
    TextToComponent(Text({"object Form1: TTestForm", "  object Frame1: TTestFrame", "    object D: TTestData",
                          "      Drop = 'Frame1'", "      Sql = 'x'", "    end", "  end", "end"}),
                    Form);
    ADD_FAILURE() << "no error";
  } catch (const ETextFormError& e) {
    EXPECT_EQ(e.Line(), 4);
  }
  EXPECT_EQ(Form->FindComponent("Frame1"), nullptr);
  EXPECT_TRUE(Log().empty());
}

// An inherited object named twice is read into twice but loaded once.
TEST_F(TReaderFixture, ReadsAnInheritedObjectTwiceAndLoadsItOnce) {
  // "inherited" reads into this existing Base rather than creating a component.
  auto* existing = TTestWidget::Create(Form);
  existing->SetName("Base");
  TextToComponent(Text({"object Form1: TTestForm", "  inherited Base: TTestWidget", "    Caption = 'one'", "  end",
                        "  inherited Base: TTestWidget", "    Count = 2", "  end", "end"}),
                  Form);
  EXPECT_EQ(existing->Caption, "one");
  EXPECT_EQ(existing->Count, 2);
  // Both blocks were applied to Base, but it is Loaded only once.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Loaded Form1 state=loading ", "Loaded Base buddy=nil"}));
}
