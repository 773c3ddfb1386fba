// Data-aware controls paint their field's value on the current record after
// every move, and stream with a query and a data source.
#include <gtest/gtest.h>

#include <memory>

#include "testdatabase.h"
#include "toolkit/controls/form.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/db/dbimage.h"
#include "toolkit/db/dbmemo.h"
#include "toolkit/db/dbregistration.h"
#include "toolkit/db/query.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/picture.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

namespace kvtest {
namespace {

using namespace kv;

// Checks data-aware edits, memos and images by their pixels. Each test builds a SQLite people
// table with four rows: two with generated PNG photos, one that is all null after the name, and
// one with bytes that are no picture. It then builds a white 400 by 300 form that owns a query on
// that table and a data source. Helpers render a control to a bitmap, count the pixels of a
// colour, find the box around non-background pixels, and compare a control with text the canvas
// draws in the control's font. kLongNote is long enough to wrap in the 185-pixel memo.
const char* const kLongNote = "A much longer note that has to wrap over several lines of the memo box";

// Returns a bitmap of one colour in its saved bytes. The image test counts on its size: 6 by 4 red
// gives 24 pixels, and 20 by 20 blue gives 400.
std::string Png(TColor color, int width, int height) {
  TBitmap bitmap;
  bitmap.SetSize(width, height);
  bitmap.Canvas()->Brush()->SetColor(color);
  bitmap.Canvas()->FillRect(Rect(0, 0, width, height));
  return bitmap.SaveToBytes();
}

// Writes the high nibble and then the low nibble of each byte, so a byte 0x8a becomes "8a", ready
// for an X'...' literal.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : bytes) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

// Renders the control into a bitmap of its own size with its top-left corner at 0,0, so pixel
// coordinates are relative to the control.
std::unique_ptr<TBitmap> Shot(TWinControl* control) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(control->Width(), control->Height());
  control->PaintTo(bitmap->Canvas(), 0, 0);
  return bitmap;
}

int Count(TBitmap& bitmap, TColor color) {
  int n = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) n += bitmap.Canvas()->Pixels(x, y) == color;
  return n;
}

// The rows and columns that hold anything but the background inside area.
TRect InkBox(TBitmap& bitmap, const TRect& area, TColor background) {
  // The box starts inverted, with Left at the right edge and Top at the bottom, so the first ink
  // pixel sets every side through min and max. If there is no ink the box stays inverted. For
  // example, a single ink pixel at 3,4 gives the box 3,4,4,5.
  TRect box{area.Right, area.Bottom, area.Left, area.Top};
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (bitmap.Canvas()->Pixels(x, y) != background)
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
  return box;
}

// Whether the control's painting shows exactly text, laid out by format in area
// in the control's font on a white ground.
::testing::AssertionResult ShowsText(TWinControl* control, const std::string& text, const TRect& area,
                                     TTextFormat format) {
  std::unique_ptr<TBitmap> shot = Shot(control);
  TBitmap expected;
  expected.SetSize(control->Width(), control->Height());
  expected.Canvas()->Font()->Assign(control->Font());
  // The clear brush draws only the glyphs, leaving the ground untouched.
  expected.Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
  expected.Canvas()->TextRect(area, text, format);
  // Only pixels inside area are compared, so the border and the margins outside it are not checked
  // here.
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (shot->Canvas()->Pixels(x, y) != expected.Canvas()->Pixels(x, y))
        return ::testing::AssertionFailure() << control->Name() << " does not show '" << text << "': pixel " << x
                                             << "," << y << " differs";
  return ::testing::AssertionSuccess();
}

enum class TMove { Open, Next, Prior, Last, First };

class DBControlsTest : public ::testing::Test {
protected:
  void Apply(TMove move) {
    switch (move) {
      case TMove::Open: Query->Open(); break;
      case TMove::Next: Query->Next(); break;
      case TMove::Prior: Query->Prior(); break;
      case TMove::Last: Query->Last(); break;
      case TMove::First: Query->First(); break;
    }
  }
  void SetUp() override {
    // Each test gets a fresh SQLite database, so the rows are the same every time.
    FDb = std::make_unique<TTestDatabase>(TBackend::SQLite);
    FDb->Exec("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(30), amount INTEGER, notes TEXT, photo BLOB)");
    // Row 3 is null in amount, notes and photo; row 4's four bytes are not an image.
    FDb->Exec("INSERT INTO people VALUES (1, 'Ada', 7, 'Short note', X'" + Hex(Png(clRed, 6, 4)) + "'), "
              "(2, 'Bert', 12345, '" + std::string(kLongNote) + "', X'" + Hex(Png(clBlue, 20, 20)) + "'), "
              "(3, 'Cleo', NULL, NULL, NULL), "
              "(4, 'Dan', 5, 'x', X'00112233')");
    Form = TForm::Create(nullptr);
    Form->SetName("PeopleForm");
    // The white form colour is the background that ShowsText and InkBox expect.
    Form->SetColor(clWhite);
    Form->SetBounds(0, 0, 400, 300);
    Form->Font()->SetName("Arial");
    Form->Font()->SetHeight(-13);
    // The query and the data source are owned by the form, so Form->Free in TearDown frees them.
    // That happens before FDb.reset removes the alias the query uses.
    Query = TQuery::Create(Form);
    Query->SetName("People");
    Query->SetDatabaseName(TTestDatabase::Alias);
    Query->SQL()->SetText("SELECT id, name, amount, notes, photo FROM people ORDER BY id");
    Source = TDataSource::Create(Form);
    Source->SetName("DPeople");
    Source->SetDataSet(Query);
  }
  void TearDown() override {
    Form->Free();
    FDb.reset();
  }
  template <typename T>
  T* Bound(const char* name, const char* field, TRect bounds) {
    T* control = T::Create(Form);
    control->SetName(name);
    control->SetParent(Form);
    control->SetBoundsRect(bounds);
    control->SetDataSource(Source);
    control->SetDataField(field);
    return control;
  }

  std::unique_ptr<TTestDatabase> FDb;
  TForm* Form = nullptr;
  TQuery* Query = nullptr;
  TDataSource* Source = nullptr;
};

TEST_F(DBControlsTest, EditsPaintTheirFieldAfterEveryMove) {
  // The field is named in uppercase, but it still binds to the lowercase column.
  TDBEdit* name = Bound<TDBEdit>("NameEdit", "NAME", Bounds(10, 10, 120, 21));
  TDBEdit* amount = Bound<TDBEdit>("AmountEdit", "amount", Bounds(10, 40, 120, 21));
  // The area covers 3 to 117 across and 1 to 20 down, inside the 120 by 21 edit.
  const TRect area = Rect(3, 1, 117, 20);  // inside the border, with a margin
  const TTextFormat left{TTextFormats::tfSingleLine, TTextFormats::tfVerticalCenter};
  const TTextFormat right = left + TTextFormat{TTextFormats::tfRight};
  // Before the query opens, the edit paints no text.
  EXPECT_TRUE(ShowsText(name, "", area, left)) << "closed: blank";

  struct Step {
    TMove Move;
    const char* Name;
    const char* Amount;
  };
  // Cleo's null amount paints nothing. Next on the last row stays on Dan, and Prior from Cleo
  // returns to Bert.
  const Step steps[] = {
      {TMove::Open, "Ada", "7"},    {TMove::Next, "Bert", "12345"}, {TMove::Next, "Cleo", ""},
      {TMove::Prior, "Bert", "12345"}, {TMove::Last, "Dan", "5"},   {TMove::Next, "Dan", "5"},
      {TMove::First, "Ada", "7"},
  };
  for (const Step& step : steps) {
    Apply(step.Move);
    EXPECT_EQ(name->Text(), step.Name);
    EXPECT_TRUE(ShowsText(name, step.Name, area, left));
    EXPECT_TRUE(ShowsText(amount, step.Amount, area, right)) << "numbers are right-aligned";
  }
  std::unique_ptr<TBitmap> shot = Shot(amount);
  // In a 120-pixel edit, the right-aligned figure has no ink left of x=60.
  EXPECT_GT(InkBox(*shot, area, clWhite).Left, 60) << "the figure sits at the right";
  // A frame around 120 by 21 pixels has two rows of 120 and two side columns of 19 between them,
  // which makes at least 278 black pixels.
  EXPECT_EQ(Count(*shot, clBlack) >= 2 * 120 + 2 * 19, true) << "a one-pixel frame";

  // Typing cannot change what the field holds.
  char key = 'x';
  // The last move was First, so the field still reads Ada after the key.
  name->KeyPress(key);
  EXPECT_EQ(name->Text(), "Ada");

  // An evaluated text set by the report engine shows until the next move.
  name->SetTextBuf("Total");
  EXPECT_TRUE(ShowsText(name, "Total", area, left));
  Query->Next();
  EXPECT_TRUE(ShowsText(name, "Bert", area, left));

  // Without a border the text keeps its margin and nothing frames it; AutoSize
  // fits the height to the font without the border.
  name->SetBorderStyle(TBorderStyle::bsNone);
  shot = Shot(name);
  EXPECT_EQ(shot->Canvas()->Pixels(0, 0), clWhite);
  EXPECT_TRUE(ShowsText(name, "Bert", Rect(2, 0, 118, name->Height()), left));
  const int bare = name->Height();
  name->SetBorderStyle(TBorderStyle::bsSingle);
  // The single border adds one pixel at the top and one at the bottom of the auto-sized height.
  EXPECT_EQ(name->Height(), bare + 2);

  // A freed edit leaves its data source; a freed data source blanks its edits.
  amount->Free();
  Query->Next();
  // After the freed amount edit, only the name edit is still linked to the source.
  EXPECT_EQ(Source->DataLinkCount(), 1);
  Source->Free();
  Source = nullptr;
  EXPECT_EQ(name->DataSource(), nullptr);
  // With its source gone, the edit is unbound and blank.
  EXPECT_EQ(name->Text(), "");
  // Moving the query with no data source left must still succeed.
  Query->Next();
}

TEST_F(DBControlsTest, MemosWrapTheirFieldsText) {
  TDBMemo* memo = Bound<TDBMemo>("NotesMemo", "notes", Bounds(10, 10, 185, 89));
  // The area is the memo's inside, between a 3-pixel left margin and a 2-pixel top margin.
  const TRect area = Rect(3, 2, 182, 87);
  const TTextFormat wrap{TTextFormats::tfWordBreak};
  Query->Open();
  EXPECT_TRUE(ShowsText(memo, "Short note", area, wrap));
  Query->Next();
  EXPECT_TRUE(ShowsText(memo, kLongNote, area, wrap));
  const int lineHeight = Shot(memo)->Canvas()->TextHeight("Wy");
  std::unique_ptr<TBitmap> shot = Shot(memo);
  TRect ink = InkBox(*shot, area, clWhite);
  // More than two line heights of ink means the long note wrapped onto at least three lines.
  EXPECT_GT(ink.Height(), 2 * lineHeight) << "three lines or more";
  // Wrapped lines stay inside the area on the right.
  EXPECT_LE(ink.Right, area.Right);

  memo->SetWordWrap(false);
  memo->SetAlignment(TAlignment::taRightJustify);
  EXPECT_TRUE(ShowsText(memo, kLongNote, area, {TTextFormats::tfRight}));
  shot = Shot(memo);
  // Without wrap, the note is a single line cut off at the area.
  EXPECT_LE(InkBox(*shot, area, clWhite).Height(), lineHeight) << "one line, clipped";

  // This moves to row 3, whose note is null.
  Query->Next();  // a null note
  EXPECT_TRUE(ShowsText(memo, "", area, wrap));
  Query->Close();
  // A closed query leaves the memo's text empty.
  EXPECT_EQ(memo->Text(), "");
}

TEST_F(DBControlsTest, ImagesShowThePictureOfTheCurrentRecord) {
  // At 105 by 105 the control is larger than both photos, so they are shown at their own size.
  TDBImage* image = Bound<TDBImage>("Photo", "photo", Bounds(10, 10, 105, 105));
  struct Step {
    TMove Move;
    int Red, Blue;
    bool Error;
  };
  // Centred at their own size: 6 by 4 red, 20 by 20 blue, nothing for a null.
  const Step steps[] = {
      {TMove::Open, 24, 0, false}, {TMove::Next, 0, 400, false}, {TMove::Next, 0, 0, false},
      {TMove::Next, 0, 0, true},   {TMove::First, 24, 0, false},
  };
  for (const Step& step : steps) {
    Apply(step.Move);
    std::unique_ptr<TBitmap> shot = Shot(image);
    EXPECT_EQ(Count(*shot, clRed), step.Red) << "record " << Query->RecNo();
    EXPECT_EQ(Count(*shot, clBlue), step.Blue) << "record " << Query->RecNo();
    EXPECT_EQ(!image->PictureError().empty(), step.Error) << "record " << Query->RecNo();
  }
  std::unique_ptr<TBitmap> shot = Shot(image);
  // The 6 by 4 picture centred in 105 pixels covers about x 49 to 55 and y 50 to 54, which
  // includes the point 52,52.
  EXPECT_EQ(shot->Canvas()->Pixels(52, 52), clRed) << "centred";
  EXPECT_EQ(shot->Canvas()->Pixels(0, 0), clBlack) << "framed";

  image->SetCenter(false);
  shot = Shot(image);
  // Uncentred, the picture sits just inside the one-pixel frame, covering x 1 to 6 and y 1 to 4.
  EXPECT_EQ(InkBox(*shot, Rect(1, 1, 104, 104), clWhite), Rect(1, 1, 7, 5)) << "at the top-left";
  image->SetStretch(true);
  image->SetBorderStyle(TBorderStyle::bsNone);
  shot = Shot(image);
  // Stretched and without a border, the red picture covers every one of the 105 by 105 pixels.
  EXPECT_EQ(Count(*shot, clRed), 105 * 105) << "stretched over the control";

  // Data that is no picture: the control says so, naming the field.
  Query->Last();
  // The error names the query and the field as People.photo.
  EXPECT_NE(image->PictureError().find("People.photo"), std::string::npos) << image->PictureError();
  EXPECT_TRUE(image->Picture()->Graphic() == nullptr);
  shot = Shot(image);
  EXPECT_GT(Count(*shot, clBlack), 0) << "the message is painted";
  Query->Close();
  // Once the query is closed, the image paints nothing, and with no border it is all white.
  EXPECT_EQ(Count(*Shot(image), clWhite), 105 * 105);
}

TEST_F(DBControlsTest, AFormWithAQuerySourceAndControlsReadsBackEqual) {
  // The classes are registered so that TextToComponent can create them by the class names in the
  // text.
  RegisterDBClasses();
  // The query is activated so that the text stores "Active = True" and the loaded copy opens it.
  Query->SetActive(true);
  TDBEdit* edit = Bound<TDBEdit>("NameEdit", "name", Bounds(10, 10, 120, 21));
  edit->SetReadOnly(true);
  edit->SetBorderStyle(TBorderStyle::bsNone);
  edit->SetAutoSize(false);
  edit->SetTag(10);
  TDBMemo* memo = Bound<TDBMemo>("NotesMemo", "notes", Bounds(10, 40, 185, 89));
  memo->SetWordWrap(false);
  memo->SetAlignment(TAlignment::taCenter);
  TDBImage* image = Bound<TDBImage>("Photo", "photo", Bounds(200, 40, 105, 105));
  image->SetStretch(true);
  image->SetCenter(false);
  image->SetColor(clYellow);

  const std::string text = ComponentToText(Form);
  for (const char* expected :
       {"object People: TQuery", "DatabaseName = 'kvtest'", "SQL.Strings = (", "Active = True",
        "object DPeople: TDataSource", "DataSet = People", "object NameEdit: TDBEdit", "AutoSize = False",
        "BorderStyle = bsNone", "DataField = 'name'", "DataSource = DPeople", "ReadOnly = True",
        "object NotesMemo: TDBMemo", "Alignment = taCenter", "WordWrap = False", "object Photo: TDBImage",
        "Center = False", "Stretch = True", "Color = clYellow"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // A data-aware edit stores its binding, not the value it shows.
  EXPECT_EQ(text.find("Text ="), std::string::npos) << "the field's value is not stored";

  TForm* copy = TForm::Create(nullptr);
  TextToComponent(text, copy);
  // Writing the loaded copy out gives the same text again, so nothing was lost or added.
  EXPECT_EQ(ComponentToText(copy), text);
  // The stored query opened once loaded, and the controls show its first record.
  auto* copyEdit = static_cast<TDBEdit*>(copy->FindComponent("NameEdit"));
  auto* copyMemo = static_cast<TDBMemo*>(copy->FindComponent("NotesMemo"));
  auto* copyImage = static_cast<TDBImage*>(copy->FindComponent("Photo"));
  ASSERT_TRUE(copyEdit && copyMemo && copyImage);
  EXPECT_EQ(copyEdit->DataSource(), copy->FindComponent("DPeople"));
  EXPECT_EQ(copyEdit->Text(), "Ada");
  EXPECT_EQ(copyMemo->Text(), "Short note");
  // The copy's image shows Ada's 6-pixel-wide photo.
  EXPECT_EQ(copyImage->Picture()->Width(), 6);
  static_cast<TQuery*>(copy->FindComponent("People"))->Next();
  // Moving the copy's query updates the copy's own edit, so the loaded controls are linked to the
  // loaded source.
  EXPECT_EQ(copyEdit->Text(), "Bert");
  copy->Free();
}

}  // namespace
}  // namespace kvtest
