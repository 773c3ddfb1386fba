/*
 * Tests that render controls off screen with PaintTo onto a white bitmap and read back pixels.
 * They check that each child is clipped to its bounds, that windowed children lie above graphic
 * ones, and that hidden or far-off controls are skipped. They also check that the caller's canvas
 * state is restored, that bevels and captions are drawn, that colour and font follow the parent,
 * and that labels size and wrap to their caption. TSpill overfills its canvas, so a missing clip
 * shows as lime outside its rectangle. PlainPanel gives bevel-less panels of one solid colour, and
 * Surface wraps the bitmap for pixel lookups.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/graphiccontrol.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/registration.h"
#include "toolkit/controls/scrollbox.h"
#include "toolkit/controls/tabcontrol.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/core/strings.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"

using namespace kv;
using kv::testing::TRecorder;

namespace {

// A graphic control that fills far more than its bounds: only its own
// rectangle may show.
class TSpill : public TGraphicControl {
  KV_CLASS(TSpill, TGraphicControl)
public:
  using TGraphicControl::TGraphicControl;
  TColor Fill = clLime;

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Fill);
    // The fill reaches far past any bounds used in these tests, so only clipping keeps the lime
    // inside the control.
    Canvas()->FillRect(Rect(-50, -50, 500, 500));
  }
};
KV_IMPLEMENT_CLASS(TSpill)
void TSpill::RegisterMembers(TClassBuilder<TSpill>&) {}

// With no outer bevel the panel's face is one solid colour up to its edge. A null parent leaves it
// top-level, for use as the PaintTo root.
TPanel* PlainPanel(TComponent* owner, TWinControl* parent, TRect bounds, TColor color) {
  TPanel* p = TPanel::Create(owner);
  p->SetBevelOuter(TBevelCut::bvNone);
  p->SetColor(color);
  p->SetBoundsRect(bounds);
  if (parent) p->SetParent(parent);
  return p;
}

struct Surface {
  TBitmap Bitmap;
  Surface(int w, int h) {
    Bitmap.SetSize(w, h);  // white
  }
  TCanvas* Canvas() { return Bitmap.Canvas(); }
  TColor At(int x, int y) { return Bitmap.Canvas()->Pixels(x, y); }
};

}  // namespace

TEST(PaintTo, PaintsAPanelAndItsChildrenEachClippedToItsBounds) {
  TForm* owner = TForm::Create(nullptr);
  TPanel* panel = PlainPanel(owner, nullptr, Bounds(0, 0, 100, 60), clRed);
  PlainPanel(owner, panel, Bounds(80, 40, 50, 50), clBlue);  // reaches past the panel
  TSpill* spill = TSpill::Create(owner);
  spill->SetBounds(10, 10, 20, 15);
  spill->SetParent(panel);
  Surface s(200, 150);
  // The panel's 100 by 60 face lands at x 10..109 and y 20..79.
  panel->PaintTo(s.Canvas(), 10, 20);
  struct Case {
    const char* where;
    int x, y;
    TColor color;
  };
  // The blue child spans 80..129 by 40..89 in panel terms, but it is clipped at the panel's last
  // pixel, (99,59), which becomes (109,79). The spill's 20 by 15 box at (10,10) ends at (29,24),
  // which becomes (39,44). One step past either edge shows the surrounding colour.
  const Case cases[] = {
      {"panel face", 10 + 50, 20 + 5, clRed},
      {"panel's last pixel", 10 + 79, 20 + 59, clRed},
      {"child inside", 10 + 85, 20 + 45, clBlue},
      {"child's last visible pixel", 10 + 99, 20 + 59, clBlue},
      {"child past the panel's right", 10 + 100, 20 + 45, clWhite},
      {"child past the panel's bottom", 10 + 85, 20 + 60, clWhite},
      {"graphic child", 10 + 10, 20 + 10, clLime},
      {"graphic child's last pixel", 10 + 29, 20 + 24, clLime},
      {"beside the graphic child", 10 + 30, 20 + 10, clRed},
      {"below the graphic child", 10 + 10, 20 + 25, clRed},
      {"left of the panel", 9, 25, clWhite},
      {"above the panel", 15, 19, clWhite},
  };
  for (const Case& c : cases) EXPECT_EQ(s.At(c.x, c.y), c.color) << c.where;
  owner->Free();
}

TEST(PaintTo, WindowedChildrenLieAboveGraphicOnesInZOrder) {
  TForm* owner = TForm::Create(nullptr);
  TPanel* panel = PlainPanel(owner, nullptr, Bounds(0, 0, 100, 100), clWhite);
  PlainPanel(owner, panel, Bounds(0, 0, 50, 50), clBlue);
  TPanel* top = PlainPanel(owner, panel, Bounds(25, 25, 50, 50), clYellow);
  TSpill* spill = TSpill::Create(owner);
  spill->SetBounds(40, 40, 50, 50);
  // Blue covers 0..49, yellow 25..74 and lime 40..89. Point (30,30) lies in blue and yellow, and
  // shows yellow because it was added later. Point (45,45) lies in all three and shows yellow,
  // because windowed controls sit above graphic ones. Point (85,85) lies only under the spill.
  spill->SetParent(panel);  // inserted last, yet under both panels
  Surface s(100, 100);
  panel->PaintTo(s.Canvas(), 0, 0);
  EXPECT_EQ(s.At(30, 30), clYellow);
  EXPECT_EQ(s.At(45, 45), clYellow);
  EXPECT_EQ(s.At(85, 85), clLime);
  top->SendToBack();
  panel->PaintTo(s.Canvas(), 0, 0);
  // Once yellow is sent to the back, blue is on top at (30,30).
  EXPECT_EQ(s.At(30, 30), clBlue);
  owner->Free();
}

TEST(PaintTo, AControlParkedAtMinus10000IsNotPainted) {
  TForm* owner = TForm::Create(nullptr);
  TPanel* page = PlainPanel(owner, nullptr, Bounds(0, 0, 100, 100), clWhite);
  TPanel* band = PlainPanel(owner, page, Bounds(10, 10, 50, 30), clBlue);
  TSpill* label = TSpill::Create(owner);
  label->SetBounds(5, 5, 10, 10);
  label->SetParent(band);
  {
    TRecorder rec;
    rec.Watch(band);
    rec.Watch(label);
    Surface s(100, 100);
    page->PaintTo(s.Canvas(), 0, 0);
    EXPECT_EQ(s.At(20, 30), clBlue);
    // One paint each, for the band and its label.
    EXPECT_EQ(rec.Numbers({WM_PAINT}).size(), 2u);
    // Moving the band to -10000 takes it, and the label inside it, out of painting altogether.
    band->SetLeft(-10000);
    rec.Records.clear();
    Surface parked(100, 100);
    page->PaintTo(parked.Canvas(), 0, 0);
    EXPECT_TRUE(rec.Numbers({WM_PAINT, WM_ERASEBKGND}).empty());  // not even asked
    // These points lie inside the band's old area (10..59 by 10..39), where the label was, and
    // beside it; all must stay white.
    for (TPoint p : {TPoint{20, 30}, TPoint{0, 10}, TPoint{16, 16}}) EXPECT_EQ(parked.At(p.X, p.Y), clWhite);
  }
  owner->Free();
}

TEST(PaintTo, HiddenChildrenAreNotPainted) {
  TForm* owner = TForm::Create(nullptr);
  TPanel* panel = PlainPanel(owner, nullptr, Bounds(0, 0, 50, 50), clWhite);
  TPanel* child = PlainPanel(owner, panel, Bounds(0, 0, 50, 50), clBlue);
  TSpill* spill = TSpill::Create(owner);
  spill->SetBounds(0, 0, 10, 10);
  spill->SetParent(panel);
  // Point (5,5) lies under both hidden children and (25,25) only under the panel child, so both
  // must show the white panel.
  child->Hide();
  spill->Hide();
  Surface s(50, 50);
  panel->PaintTo(s.Canvas(), 0, 0);
  EXPECT_EQ(s.At(5, 5), clWhite);
  EXPECT_EQ(s.At(25, 25), clWhite);
  owner->Free();
}

TEST(PaintTo, LeavesTheCallersCanvasAsItWas) {
  TForm* owner = TForm::Create(nullptr);
  TPanel* panel = PlainPanel(owner, nullptr, Bounds(0, 0, 50, 50), clBlue);
  panel->SetCaption("Text");
  panel->Font()->SetColor(clYellow);
  TSpill* spill = TSpill::Create(owner);
  spill->SetBounds(0, 0, 10, 10);
  spill->SetParent(panel);
  Surface s(60, 60);
  TCanvas* c = s.Canvas();
  c->Pen()->SetColor(clMaroon);
  c->Brush()->SetColor(clTeal);
  c->Font()->SetName("Courier New");
  // The panel draws at offset (5,5) with its own colours and font.
  panel->PaintTo(c, 5, 5);
  EXPECT_EQ(c->Pen()->Color(), clMaroon);
  EXPECT_EQ(c->Brush()->Color(), clTeal);
  EXPECT_EQ(c->Font()->Name(), "Courier New");
  // The origin and clipping are back too.
  c->FillRect(Rect(0, 0, 60, 60));
  EXPECT_EQ(s.At(0, 0), clTeal);
  EXPECT_EQ(s.At(59, 59), clTeal);
  owner->Free();
}

TEST(PaintTo, RaisedBevelsAndTheCaptionShow) {
  TForm* owner = TForm::Create(nullptr);
  TPanel* panel = TPanel::Create(owner);
  panel->SetBounds(0, 0, 80, 30);
  panel->SetColor(clSilver);
  panel->SetCaption("Hello");
  panel->Font()->SetColor(clBlack);
  Surface s(80, 30);
  panel->PaintTo(s.Canvas(), 0, 0);
  // A raised bevel is lit on the left and shaded on the right, and (3,3) is already on the face.
  EXPECT_EQ(s.At(0, 10), ColorToRGB(clBtnHighlight));  // lit left edge
  EXPECT_EQ(s.At(79, 10), ColorToRGB(clBtnShadow));    // shaded right edge
  EXPECT_EQ(s.At(3, 3), clSilver);
  int dark = 0;
  for (int x = 20; x < 60; ++x)
    for (int y = 5; y < 25; ++y)
      if (TColor c = s.At(x, y); GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) ++dark;
  EXPECT_GT(dark, 10) << "the caption is drawn in the middle";
  owner->Free();
}

TEST(Inheritance, ColourAndFontFollowTheParentUntilSetOwn) {
  TForm* form = TForm::Create(nullptr);
  TPanel* panel = TPanel::Create(form);
  panel->SetParent(form);
  TLabel* follower = TLabel::Create(form);
  follower->SetParent(panel);
  TLabel* own = TLabel::Create(form);
  own->SetParent(panel);
  // Setting its own colour and font clears the label's ParentColor and ParentFont flags, so the
  // panel's later changes skip it.
  own->SetColor(clRed);
  own->Font()->SetName("Courier New");
  panel->SetColor(clYellow);
  panel->Font()->SetHeight(-20);
  EXPECT_EQ(follower->Color(), clYellow);
  EXPECT_EQ(follower->Font()->Height(), -20);
  EXPECT_TRUE(follower->ParentColor());
  EXPECT_TRUE(follower->ParentFont());
  EXPECT_EQ(own->Color(), clRed);
  EXPECT_FALSE(own->ParentColor());
  EXPECT_FALSE(own->ParentFont());
  EXPECT_NE(own->Font()->Height(), -20);
  // Turning ParentFont back on copies the panel's whole font, so the height and the name now
  // match.
  own->SetParentFont(true);
  EXPECT_EQ(own->Font()->Height(), -20);
  EXPECT_EQ(own->Font()->Name(), panel->Font()->Name());
  // Panels keep their own colour: windowed controls do not follow by default.
  TPanel* inner = TPanel::Create(form);
  inner->SetParent(panel);
  EXPECT_EQ(inner->Color(), clBtnFace);
  form->Free();
}

TEST(AutoSize, LabelsFitTheirCaption) {
  TForm* form = TForm::Create(nullptr);
  TLabel* label = TLabel::Create(form);
  label->SetParent(form);
  label->SetCaption("Hi");
  // With AutoSize on, the width follows the caption.
  int narrow = label->Width();
  label->SetCaption("Hello, wide world");
  EXPECT_GT(label->Width(), narrow);
  EXPECT_GT(label->Height(), 5);
  label->SetAutoSize(false);
  label->SetCaption("x");
  // With AutoSize off, the shorter caption keeps the wider size.
  EXPECT_GT(label->Width(), narrow);
  form->Free();
}

TEST(AutoSize, WrappingLabelsKeepTheirWidthAndPaintEveryLine) {
  TForm* form = TForm::Create(nullptr);
  form->SetBounds(0, 0, 200, 200);
  form->SetColor(clWhite);
  TLabel* label = TLabel::Create(form);
  label->SetParent(form);
  label->SetColor(clWhite);
  label->SetCaption("one two three four five six seven eight");
  // With AutoSize on and no wrap, the caption sits on one line, so this is one line's height.
  int oneLine = label->Height();
  label->SetAutoSize(false);
  label->SetBounds(0, 0, 60, 20);
  label->SetWordWrap(true);
  // Turning AutoSize back on with WordWrap keeps the 60-pixel width and grows the height to fit
  // the wrapped lines.
  label->SetAutoSize(true);
  EXPECT_EQ(label->Width(), 60);
  EXPECT_GE(label->Height(), 3 * oneLine);
  Surface s(200, 200);
  form->PaintTo(s.Canvas(), 0, 0);
  // Counts the non-white pixels across the full width in rows top up to, but not including,
  // bottom.
  auto inkInRows = [&s](int top, int bottom) {
    int ink = 0;
    for (int x = 0; x < 200; ++x)
      for (int y = top; y < bottom; ++y)
        if (s.At(x, y) != clWhite) ++ink;
    return ink;
  };
  EXPECT_GT(inkInRows(2 * oneLine, 3 * oneLine), 5) << "a third line is painted";
  EXPECT_EQ(inkInRows(label->Height() + 2, 200), 0) << "nothing below the label";
  for (int y = 0; y < label->Height(); ++y)
    for (int x = 61; x < 200; ++x) ASSERT_EQ(s.At(x, y), clWhite) << "nothing right of the label at " << x << "," << y;
  form->Free();
}

TEST(StandardControls, EachPaintsItselfVisibly) {
  // Registration lets FindClass find each class by name. CreateComponent then makes a form-owned
  // instance.
  RegisterControlClasses();
  for (const char* className :
       {"TPanel", "TLabel", "TStaticText", "TEdit", "TSpeedButton", "TTabControl", "TScrollBox"}) {
    TForm* form = TForm::Create(nullptr);
    form->SetBounds(0, 0, 200, 100);
    form->SetColor(clWhite);
    auto* control = static_cast<TControl*>(CreateComponent(FindClass(className), form));
    control->SetParent(form);
    control->SetBounds(10, 10, 120, 40);
    control->SetCaption("Text");
    if (auto* tabs = dynamic_cast<TTabControl*>(control)) {
      tabs->Tabs()->Add("One");
      tabs->Tabs()->Add("Two");
      tabs->SetTabIndex(0);
    }
    // A range of 500, wider than the box's 120 pixels.
    if (auto* box = dynamic_cast<TScrollBox*>(control)) box->HorzScrollBar()->SetRange(500);
    Surface s(200, 100);
    form->PaintTo(s.Canvas(), 0, 0);
    int marked = 0;
    for (int x = 10; x < 130; ++x)
      for (int y = 10; y < 50; ++y)
        if (s.At(x, y) != clWhite) ++marked;
    // There must be more than 20 non-white pixels inside the control's 120 by 40 rectangle, while
    // a point outside it stays white.
    EXPECT_GT(marked, 20) << className;
    EXPECT_EQ(s.At(150, 70), clWhite) << className << " stays inside its bounds";
    form->Free();
  }
}
