#include "controls/kvruler.h"

#include <gtest/gtest.h>

#include "screenhost.h"
#include "toolkit/controls/form.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/font.h"

using namespace kv;
using kv::testing::TScreenHost;

namespace {

// A shown form at (100, 50) with a 240 x 20 ruler at (10, 20): the ruler's
// client area starts at screen point (110, 70).
struct Scene {
  TScreenHost Host;
  TForm* Form = TForm::Create(nullptr);
  TKVRuler* R = TKVRuler::Create(Form);
  TBitmap Image;

  Scene() {
    Form->SetBounds(100, 50, 400, 300);
    R->SetParent(Form);
    R->SetBounds(10, 20, 240, 20);
    R->Font()->SetName("Arial");
    Form->Show();
  }
  ~Scene() { Form->Free(); }
  // Paints the ruler alone onto a fresh image.
  void Paint() {
    Image.SetSize(R->Width(), R->Height());
    Image.Canvas()->Brush()->SetColor(clFuchsia);
    Image.Canvas()->FillRect({0, 0, R->Width(), R->Height()});
    R->PaintTo(Image.Canvas(), 0, 0);
  }
  TColor At(int x, int y) { return Image.Canvas()->Pixels(x, y); }
  // True when some pixel of the rectangle has the colour.
  bool Any(const TRect& r, TColor color) {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (At(x, y) == color) return true;
    return false;
  }
  // True when some pixel of the rectangle is not white (text is anti-aliased).
  bool Inked(const TRect& r) {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (At(x, y) != clWhite) return true;
    return false;
  }
};

TColor Rgb(TColor c) { return ColorToRGB(c); }

TEST(KVRuler, StartsWithItsDefaults) {
  Scene s;
  TKVRuler* r = TKVRuler::Create(nullptr);
  EXPECT_EQ(r->Width(), 121);
  EXPECT_EQ(r->Height(), 15);
  EXPECT_EQ(r->BaseExtent(), 254);
  EXPECT_EQ(r->ScaleExtent(), 254);
  EXPECT_EQ(r->ScaleDivision(), 25);
  EXPECT_EQ(r->ScaleInterval(), 100);
  EXPECT_EQ(r->ScaleUnit(), 100);
  EXPECT_EQ(r->Size(), -1);
  EXPECT_EQ(r->Max(), INT32_MAX);
  EXPECT_EQ(r->Color(), clWindow);
  EXPECT_EQ(r->Font()->Name(), "Small Fonts");
  EXPECT_EQ(r->Font()->Size(), 7);
  EXPECT_EQ(r->BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_FALSE(r->Transparent());
  EXPECT_EQ(r->CursorPos(), -1);
  EXPECT_EQ(r->MousePos(), -1);
  r->Free();
}

TEST(KVRuler, ExtentsDefaultToTheFormResolution) {
  Scene s;
  s.Form->SetPixelsPerInch(120);
  s.R->AdjustFontMetrics();
  EXPECT_EQ(s.R->EffPixelExtent(), 120);
  EXPECT_EQ(s.R->EffBaseExtent(), 254);
  s.R->SetBaseExtent(0);
  EXPECT_EQ(s.R->EffBaseExtent(), 120);
  s.R->SetPixelExtent(100);
  EXPECT_EQ(s.R->EffPixelExtent(), 100);
  EXPECT_EQ(s.R->EffBaseExtent(), 100);
  s.R->SetScaleExtent(0);
  EXPECT_EQ(s.R->EffScaleExtent(), 120);
  s.R->SetScalePixelExtent(50);
  EXPECT_EQ(s.R->EffScaleExtent(), 50);
  EXPECT_GT(s.R->FontCapHeight(), 0);
}

TEST(KVRuler, StepSettersIgnoreZeroAndNegativeValues) {
  Scene s;
  using Getter = int (TKVRuler::*)() const;
  using Setter = void (TKVRuler::*)(int);
  struct Case { Getter Get; Setter Set; };
  for (Case c : {Case{&TKVRuler::ScaleDivision, &TKVRuler::SetScaleDivision},
                 {&TKVRuler::ScaleInterval, &TKVRuler::SetScaleInterval},
                 {&TKVRuler::ScaleUnit, &TKVRuler::SetScaleUnit}}) {
    (s.R->*c.Set)(40);
    (s.R->*c.Set)(0);
    (s.R->*c.Set)(-5);
    EXPECT_EQ((s.R->*c.Get)(), 40);
  }
}

TEST(KVRuler, OptionsRepaintOnlyWhenWhatIsShownChanges) {
  Scene s;
  s.R->Update();
  ASSERT_TRUE(s.R->InvalidRect().IsEmpty());
  s.R->SetOptions({TKVRulerOption::roTabEditing});
  EXPECT_TRUE(s.R->InvalidRect().IsEmpty());
  s.R->SetOptions({TKVRulerOption::roTabEditing, TKVRulerOption::roShowTabMarks});
  EXPECT_FALSE(s.R->InvalidRect().IsEmpty());
  EXPECT_EQ(s.R->Options(), (TKVRulerOptions{TKVRulerOption::roTabEditing, TKVRulerOption::roShowTabMarks}));
}

TEST(KVRuler, KindSwapsWidthAndHeightExceptWhileLoading) {
  Scene s;
  s.R->SetKind(TKVRulerKind::rbVertical);
  EXPECT_EQ(s.R->Width(), 20);
  EXPECT_EQ(s.R->Height(), 240);
  s.R->SetKind(TKVRulerKind::rbVertical);  // unchanged: no swap
  EXPECT_EQ(s.R->Width(), 20);
  s.R->IncludeState(TComponentStateItem::csLoading);
  s.R->SetKind(TKVRulerKind::rbHorizontal);
  s.R->ExcludeState(TComponentStateItem::csLoading);
  EXPECT_EQ(s.R->Width(), 20);
  EXPECT_EQ(s.R->Height(), 240);
}

TEST(KVRuler, BackgroundShowsScaleStartAndActiveRange) {
  Scene s;
  s.R->SetBorderStyle(TBorderStyle::bsNone);
  s.R->SetColor(clWhite);
  s.R->SetPixelOrigin(20);  // P(0) = 20
  s.Paint();
  // Left of P(0) button shadow, from it to the right edge the ruler's colour.
  EXPECT_EQ(s.At(0, 2), Rgb(clBtnShadow));
  EXPECT_EQ(s.At(19, 19), Rgb(clBtnShadow));
  EXPECT_EQ(s.At(20, 0), clWhite);
  EXPECT_EQ(s.At(239, 19), clWhite);

  // Min 100 -> 58, Max 300 -> 133, Size 400 -> 171.
  s.R->SetMin(100);
  s.R->SetMax(300);
  s.R->SetSize(400);
  s.Paint();
  struct Px { int X; TColor Want; };
  for (Px p : {Px{19, Rgb(clBtnShadow)}, {20, Rgb(clBtnFace)}, {57, Rgb(clBtnFace)}, {58, clWhite},
               {132, clWhite}, {133, Rgb(clBtnFace)}, {170, Rgb(clBtnFace)}, {171, Rgb(clBtnShadow)},
               {239, Rgb(clBtnShadow)}})
    EXPECT_EQ(s.At(p.X, 1), p.Want) << p.X;
}

TEST(KVRuler, FramedThreeDimensionalBandsHaveOutlineAndShadow) {
  Scene s;
  s.R->SetColor(clWhite);
  s.R->SetPixelOrigin(20);
  s.Paint();
  EXPECT_EQ(s.At(0, 0), Rgb(clWindowFrame));     // outline of the shadow band
  EXPECT_EQ(s.At(10, 10), Rgb(clBtnShadow));     // its inside
  EXPECT_EQ(s.At(19, 10), Rgb(clBtnFace));       // its inner shadow line, right
  EXPECT_EQ(s.At(10, 19), Rgb(clBtnFace));       // and bottom
  EXPECT_EQ(s.At(20, 0), Rgb(clWindowFrame));    // outline of the active band
  EXPECT_EQ(s.At(239, 10), Rgb(clBtnFace));
  EXPECT_EQ(s.At(21, 2), clWhite);
}

TEST(KVRuler, DefaultScaleDrawsTicksEveryQuarterCentimetreAndLabelsEveryCentimetre) {
  Scene s;
  s.R->SetBorderStyle(TBorderStyle::bsNone);
  s.R->SetColor(clWhite);
  s.Paint();
  TColor ink = Rgb(s.R->Font()->Color());
  // At 96 pixels per inch, 2.5 mm is 9.45 pixels: ticks at 9, 19 (half
  // centimetre: medium), 28, then the label "1" at 38, 47, 57 (medium), 66.
  struct Tick { int X, From, To; };
  for (Tick t : {Tick{9, 6, 8}, {19, 5, 10}, {28, 6, 8}, {47, 6, 8}, {57, 5, 10}, {66, 6, 8}}) {
    EXPECT_NE(s.At(t.X, t.From - 1), ink) << t.X;
    for (int y = t.From; y < t.To; ++y) EXPECT_EQ(s.At(t.X, y), ink) << t.X << "," << y;
    EXPECT_NE(s.At(t.X, t.To), ink) << t.X;
  }
  EXPECT_EQ(s.At(10, 7), clWhite);
  // Labels "1" and "2" around 38 and 76.
  EXPECT_TRUE(s.Inked({33, 0, 44, 20}));
  EXPECT_TRUE(s.Inked({70, 0, 82, 20}));
  EXPECT_FALSE(s.Inked({42, 5, 46, 20}));  // nothing between the label and the next tick
}

TEST(KVRuler, VerticalRulerDrawsItsTicksAcross) {
  Scene s;
  s.R->SetKind(TKVRulerKind::rbVertical);
  s.R->SetBorderStyle(TBorderStyle::bsNone);
  s.R->SetColor(clWhite);
  s.Paint();
  TColor ink = Rgb(s.R->Font()->Color());
  struct Tick { int Y, From, To; };
  for (Tick t : {Tick{9, 6, 8}, {19, 5, 10}, {28, 6, 8}}) {
    EXPECT_NE(s.At(t.From - 1, t.Y), ink) << t.Y;
    for (int x = t.From; x < t.To; ++x) EXPECT_EQ(s.At(x, t.Y), ink) << x << "," << t.Y;
    EXPECT_NE(s.At(t.To, t.Y), ink) << t.Y;
  }
  EXPECT_TRUE(s.Inked({0, 30, 20, 46}));  // the label "1" around 38
}

TEST(KVRuler, LabelThatDoesNotFitIsLeftOutWithItsTick) {
  Scene s;
  s.R->SetBorderStyle(TBorderStyle::bsNone);
  s.R->SetColor(clWhite);
  s.R->SetSize(104);  // the scale ends at pixel 39, just after the "1" at 38
  s.Paint();
  TColor ink = Rgb(s.R->Font()->Color());
  EXPECT_TRUE(s.Any({28, 6, 29, 8}, ink));   // the tick before it stays
  EXPECT_FALSE(s.Inked({30, 0, 39, 20}));  // neither label nor tick
}

TEST(KVRuler, LabelsLeftOfTheScaleOriginCarryNoSign) {
  Scene s;
  s.R->SetBorderStyle(TBorderStyle::bsNone);
  s.R->SetColor(clWhite);
  s.R->SetScaleOrigin(500);  // scale 0 at pixel 189: "1" at 151 and at 227
  s.Paint();
  for (int dx = -8; dx <= 8; ++dx)
    for (int y = 0; y < 20; ++y) ASSERT_EQ(s.At(151 + dx, y), s.At(227 + dx, y)) << dx << "," << y;
  EXPECT_TRUE(s.Inked({143, 0, 160, 20}));
}

TEST(KVRuler, PaintingRaisesOnPaintAfterTheScale) {
  Scene s;
  int painted = 0;
  s.R->OnPaint = [&](TObject* sender) {
    EXPECT_EQ(sender, s.R);
    ++painted;
  };
  s.Paint();
  EXPECT_EQ(painted, 1);
}

TEST(KVRuler, MouseLineIsShownAndHiddenByInverting) {
  Scene s;
  s.R->SetOptions({TKVRulerOption::roShowMousePos});
  TColor line = Rgb(clBtnFace);  // not-xor of button face over white
  s.R->SetMousePos(50);
  EXPECT_EQ(s.Host.At(160, 71), line);
  EXPECT_EQ(s.Host.At(160, 88), line);
  EXPECT_EQ(s.Host.At(160, 70), clWhite);  // the line spares the ruler's edges
  EXPECT_EQ(s.Host.At(160, 89), clWhite);
  s.R->SetMousePos(60);
  EXPECT_EQ(s.Host.At(160, 80), clWhite);
  EXPECT_EQ(s.Host.At(170, 80), line);
  s.R->SetMousePos(-1);
  EXPECT_EQ(s.Host.At(170, 80), clWhite);

  // A paint shows the line where the mouse is.
  s.R->SetBorderStyle(TBorderStyle::bsNone);
  s.R->SetColor(clWhite);
  s.R->SetMousePos(50);
  s.Paint();
  EXPECT_EQ(s.At(50, 3), line);
  EXPECT_EQ(s.At(50, 0), clWhite);
  // Without the option nothing is drawn.
  s.R->SetOptions({});
  s.R->SetMousePos(70);
  EXPECT_EQ(s.Host.At(180, 80), clWhite);
}

TEST(KVRuler, CursorMarkerIsDrawnThroughItsMaskInTheRulerColour) {
  Scene s;
  s.R->SetBorderStyle(TBorderStyle::bsNone);
  s.R->SetColor(clYellow);
  s.R->SetOptions({TKVRulerOption::roShowCursorPos});
  s.R->SetCursorPos(100);  // the marker cell at (97, 13)
  s.Paint();
  // The triangle's apex at (100, 13); its outline takes the ruler's colour,
  // its inside is black from the mask, around it the background stays.
  EXPECT_EQ(s.At(100, 13), clYellow);
  EXPECT_EQ(s.At(100, 14), clBlack);
  EXPECT_EQ(s.At(100, 17), clBlack);
  EXPECT_EQ(s.At(99, 14), clYellow);
  EXPECT_EQ(s.At(98, 14), clYellow);
  EXPECT_EQ(s.At(97, 19), clYellow);  // the base line
  EXPECT_EQ(s.At(101, 19), clYellow);

  // On the screen, moving the marker restores what it covered.
  Scene t;
  t.R->SetOptions({TKVRulerOption::roShowCursorPos});
  t.R->SetCursorPos(100);  // cell at screen (207, 83)
  EXPECT_EQ(t.Host.At(210, 85), clBlack);
  t.R->SetCursorPos(120);
  EXPECT_EQ(t.Host.At(210, 85), clWhite);
  EXPECT_EQ(t.Host.At(230, 85), clBlack);
  t.R->SetCursorPos(-1);
  EXPECT_EQ(t.Host.At(230, 85), clWhite);
}

TEST(KVRuler, VerticalRulerUsesTheLeftPointingMarker) {
  Scene s;
  s.R->SetKind(TKVRulerKind::rbVertical);  // 20 x 240
  s.R->SetBorderStyle(TBorderStyle::bsNone);
  s.R->SetColor(clYellow);
  s.R->SetOptions({TKVRulerOption::roShowCursorPos});
  s.R->SetCursorPos(100);  // the cell at (13, 97), apex at (13, 100)
  s.Paint();
  EXPECT_EQ(s.At(13, 100), clYellow);
  EXPECT_EQ(s.At(14, 100), clBlack);
  EXPECT_EQ(s.At(19, 97), clYellow);
}

TEST(KVRuler, TransparentRulerPaintsWhileErasingAndAsksForATransparentWindow) {
  Scene s;
  s.R->SetTransparent(true);
  s.R->HandleNeeded();
  EXPECT_TRUE(s.Host.ExStyles[s.R] & WS_EX_TRANSPARENT);
  s.R->SetBorderStyle(TBorderStyle::bsNone);
  s.Image.SetSize(240, 20);
  s.Image.Canvas()->Brush()->SetColor(clWhite);
  s.Image.Canvas()->FillRect({0, 0, 240, 20});
  int painted = 0;
  s.R->OnPaint = [&](TObject*) { ++painted; };
  s.R->Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(s.Image.Canvas()));
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(s.Any({19, 5, 20, 10}, Rgb(s.R->Font()->Color())));
  s.R->Perform(WM_PAINT, reinterpret_cast<intptr_t>(s.Image.Canvas()));
  EXPECT_EQ(painted, 1);
}

TEST(KVRuler, ColumnsAreCopiesKeptUntilTheLastIsRemoved) {
  Scene s;
  EXPECT_EQ(s.R->GetColumnCount(), 0);
  TKVRulerColumn a{10, 20}, b{30, 40};
  s.R->InsertColumn(a);
  s.R->InsertColumn(b);
  a.Value1 = 99;
  EXPECT_EQ(s.R->GetColumn(0), (TKVRulerColumn{10, 20}));
  EXPECT_EQ(s.R->GetColumnCount(), 2);
  s.R->RemoveColumn({10, 20});
  EXPECT_EQ(s.R->GetColumn(0), b);
  s.R->RemoveColumn(b);
  EXPECT_EQ(s.R->GetColumnCount(), 0);
  EXPECT_THROW(s.R->GetColumn(0), EListError);
}

}  // namespace
