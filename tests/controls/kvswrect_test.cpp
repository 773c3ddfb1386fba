/*
 * Exercises the shadow rectangle control through its public surface: its state when created, the
 * pixels it paints, which changes invalidate it, how it takes graphic objects, where it lays out
 * aligned children, when it raises OnResize and what it publishes. Painting tests build a Painted
 * fixture, adjust the control, call Paint and then probe single pixels with At. Repaints calls
 * Update before applying a change, so each case sees only the region dirtied by that one change.
 * Every test frees what it creates, either directly or through the owning form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/kvswrect.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/panel.h"
#include "toolkit/core/typinfo.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/pen.h"

using namespace kv;

namespace {

// Yellow differs from every colour the control paints by default (white face, black pen, gray
// shadow), so a pixel that reads yellow is one the rectangle left unpainted.
constexpr TColor kBackground = clYellow;

// A 40 by 30 shadow rectangle painted alone on a white bitmap; the control's
// own background is yellow so that what the rectangle leaves shows.
struct Painted {
  TForm* Form = TForm::Create(nullptr);
  // Owned by Form, so the destructor's Form->Free releases the rectangle too; nothing frees Rect
  // directly.
  TKVShadowRect* Rect = TKVShadowRect::Create(Form);
  TBitmap Bitmap;
  Painted() {
    Rect->SetColor(kBackground);
    Rect->SetBounds(0, 0, 40, 30);
    // The bitmap is 20 pixels wider and taller than the control, leaving a margin the paint must
    // not reach; the "outside the control" case expects it to read white.
    Bitmap.SetSize(60, 50);
  }
  ~Painted() { Form->Free(); }
  // Paints at the bitmap origin, so control and bitmap coordinates are the same in every At call.
  void Paint() { Rect->PaintTo(Bitmap.Canvas(), 0, 0); }
  TColor At(int x, int y) { return Bitmap.Canvas()->Pixels(x, y); }
};

// Update is expected to leave no invalid region, so a non-empty InvalidRect afterwards can only
// come from change; without it, invalidation left by earlier setters would make a no-op setter
// look like a repaint.
bool Repaints(TKVShadowRect* r, const std::function<void()>& change) {
  r->Update();
  change();
  return !r->InvalidRect().IsEmpty();
}

}  // namespace

// A fresh control is 100 by 50 with curve 10 and shadow width 4; FrameOptions equals foAllEdges,
// and the four edge bits of that set give 15.
TEST(ShadowRect, StartsWithItsDocumentedState) {
  TKVShadowRect* r = TKVShadowRect::Create(nullptr);
  EXPECT_EQ(r->Width(), 100);
  EXPECT_EQ(r->Height(), 50);
  EXPECT_EQ(r->Curve(), 10);
  EXPECT_EQ(r->ShadowWidth(), 4);
  EXPECT_TRUE(r->Rounded());
  EXPECT_EQ(r->FrameOptions(), foAllEdges);
  EXPECT_EQ(r->FrameOptions().Bits(), 15u);
  EXPECT_EQ(r->Brush()->Color(), clWhite);
  EXPECT_EQ(r->Pen()->Color(), clBlack);
  EXPECT_EQ(r->Pen()->Width(), 1);
  EXPECT_EQ(r->ShadowBrush()->Color(), clGray);
  EXPECT_EQ(r->ShadowBrush()->Style(), TBrushStyle::bsSolid);
  r->Free();
}

// With square corners and the default shadow width of 4 on a 40 by 30 control, the face outline
// runs at x 1 and 35 and y 25, and the shadow fills out to the last pixel (39, 29); because the
// shadow is offset by its width, (38, 2) and (2, 28) still show the yellow background.
TEST(ShadowRect, PaintsShadowFaceAndOutlineSquare) {
  Painted p;
  p.Rect->SetRounded(false);
  p.Paint();
  struct Case {
    const char* where;
    int x, y;
    TColor color;
  };
  const Case cases[] = {
      {"face", 20, 12, clWhite},         {"face outline left", 1, 12, clBlack},
      {"face outline right", 35, 12, clBlack}, {"face outline bottom", 12, 25, clBlack},
      {"shadow right of face", 37, 12, clGray}, {"shadow below face", 12, 27, clGray},
      {"shadow's last pixel", 39, 29, clGray},  {"above the shadow", 38, 2, kBackground},
      {"left of the shadow", 2, 28, kBackground}, {"outside the control", 45, 12, clWhite},
  };
  // Each case carries its location name so a failing pixel identifies itself.
  for (const Case& c : cases) EXPECT_EQ(p.At(c.x, c.y), c.color) << c.where;
}

// Every combination of frame options: an edge that is on shows a pen line
// beside the outline, an edge that is off is drawn over in the face colour,
// and the outline of the face stays.
TEST(ShadowRect, DrawsEachFrameOptionCombination) {
  // The order of this array matches the probes below: left, top, right, bottom.
  const TFrameOption all[] = {TFrameOption::foDrawLeft, TFrameOption::foDrawTop, TFrameOption::foDrawRight,
                              TFrameOption::foDrawBottom};
  // Bits 0 to 15 cover every subset of the four options.
  for (unsigned bits = 0; bits < 16; ++bits) {
    TFrameOptions options = TFrameOptions::FromBits(bits);
    Painted p;
    p.Rect->SetRounded(false);
    p.Rect->SetFrameOptions(options);
    p.Paint();
    // An edge that is off reads white, the face colour, not the yellow background, because it is
    // drawn over rather than skipped.
    auto expect = [&](TFrameOption o) { return options.Contains(o) ? clBlack : clWhite; };
    EXPECT_EQ(p.At(0, 12), expect(all[0])) << "left, options " << bits;
    EXPECT_EQ(p.At(12, 0), expect(all[1])) << "top, options " << bits;
    // The right and bottom edge lines sit one pixel inside the outline at 35 and 25, so they are
    // probed at 34 and 24.
    EXPECT_EQ(p.At(34, 12), expect(all[2])) << "right, one inside the outline, options " << bits;
    EXPECT_EQ(p.At(12, 24), expect(all[3])) << "bottom, one inside the outline, options " << bits;
    bool corner = options.Contains(all[0]) && options.Contains(all[1]);
    // (0, 0) is black only when both left and top are on; with just one of them, the other edge's
    // face-colour overdraw covers the corner.
    EXPECT_EQ(p.At(0, 0), corner ? clBlack : clWhite) << "a shared corner takes the face colour, options " << bits;
    // These four outline pixels must stay black for all 16 combinations.
    for (auto [x, y] : {std::pair{1, 12}, {35, 12}, {12, 1}, {12, 25}})
      EXPECT_EQ(p.At(x, y), clBlack) << "outline at " << x << "," << y << ", options " << bits;
  }
}

// Rounding cuts the face and shadow corners back to the background and draws no edge lines at all,
// so (0, 12) and (12, 0) show yellow and (34, 12) shows face white.
TEST(ShadowRect, RoundedCornersDrawNoFrameEdges) {
  Painted p;
  // An empty set, so any edge line that did appear would come from rounding rather than from the
  // options.
  p.Rect->SetFrameOptions({});
  p.Rect->SetRounded(true);
  p.Paint();
  EXPECT_EQ(p.At(1, 1), kBackground) << "face corner cut off";
  EXPECT_EQ(p.At(39, 29), kBackground) << "shadow corner cut off";
  EXPECT_EQ(p.At(1, 12), clBlack) << "straight part of the face outline";
  EXPECT_EQ(p.At(0, 12), kBackground) << "no left edge line";
  EXPECT_EQ(p.At(12, 0), kBackground) << "no top edge line";
  EXPECT_EQ(p.At(34, 12), clWhite) << "no right edge line";
  EXPECT_EQ(p.At(20, 12), clWhite);
  EXPECT_EQ(p.At(39, 15), clGray) << "shadow outline in the shadow colour";
}

// Pen width 3 with three distinct colours: red at (38, 12) shows that the shadow's outline uses
// the shadow brush colour, and blue at (35, 12) shows that the face outline keeps the pen colour.
TEST(ShadowRect, ShadowOutlineTakesThePensWidthInTheShadowColour) {
  Painted p;
  p.Rect->SetRounded(false);
  p.Rect->Pen()->SetWidth(3);
  p.Rect->ShadowBrush()->SetColor(clRed);
  p.Rect->Pen()->SetColor(clBlue);
  p.Paint();
  EXPECT_EQ(p.At(38, 12), clRed);
  EXPECT_EQ(p.At(20, 12), clWhite);
  EXPECT_EQ(p.At(35, 12), clBlue);
}

// Only Curve and FrameOptions compare before invalidating, so setting them to their current value
// repaints nothing; ShadowWidth and Rounded invalidate even when unchanged, and changes to the
// pen, brush, shadow brush or position invalidate as well.
TEST(ShadowRect, RepaintsOnChangesAndOnlySomeSettersSkipAnUnchangedValue) {
  TKVShadowRect* r = TKVShadowRect::Create(nullptr);
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool repaints;
  };
  const Case cases[] = {
      {"Curve unchanged", [&] { r->SetCurve(r->Curve()); }, false},
      {"Curve changed", [&] { r->SetCurve(20); }, true},
      {"FrameOptions unchanged", [&] { r->SetFrameOptions(r->FrameOptions()); }, false},
      {"FrameOptions changed", [&] { r->SetFrameOptions({TFrameOption::foDrawTop}); }, true},
      {"ShadowWidth unchanged", [&] { r->SetShadowWidth(r->ShadowWidth()); }, true},
      {"Rounded unchanged", [&] { r->SetRounded(r->Rounded()); }, true},
      {"pen colour", [&] { r->Pen()->SetColor(clRed); }, true},
      {"brush colour", [&] { r->Brush()->SetColor(clRed); }, true},
      {"shadow brush style", [&] { r->ShadowBrush()->SetStyle(TBrushStyle::bsCross); }, true},
      {"moved", [&] { r->SetLeft(r->Left() + 3); }, true},
  };
  // All cases share one control and run in table order, so each starts from the state the previous
  // case left; Repaints keeps their invalidations apart.
  for (const Case& c : cases) EXPECT_EQ(Repaints(r, c.apply), c.repaints) << c.change;
  r->Free();
}

// SetBrush leaves the control's Brush pointer unchanged and brings the colour across; the passed
// objects are stack locals that end with the test while the control keeps its own.
TEST(ShadowRect, SettersCopyGraphicObjectsInsteadOfAdoptingThem) {
  TKVShadowRect* r = TKVShadowRect::Create(nullptr);
  TBrush* own = r->Brush();
  TBrush brush;
  brush.SetColor(clRed);
  r->SetBrush(&brush);
  EXPECT_EQ(r->Brush(), own);
  EXPECT_EQ(r->Brush()->Color(), clRed);
  TPen pen;
  pen.SetWidth(2);
  r->SetPen(&pen);
  EXPECT_EQ(r->Pen()->Width(), 2);
  TBrush shadow;
  shadow.SetColor(clNavy);
  r->SetShadowBrush(&shadow);
  EXPECT_EQ(r->ShadowBrush()->Color(), clNavy);
  r->Free();
}

// The control's created size is 100 by 50 and the panel is 30 by 20; with shadow 4, children align
// within 96 by 46, so alRight puts the panel at x 66 (96 - 30) and alBottom at y 26 (46 - 20),
// while shadow 0 gives the full 100 by 50.
TEST(ShadowRect, AlignedChildrenKeepTheShadowStripFree) {
  struct Case {
    int shadow;
    TAlign align;
    TRect expected;
  };
  const Case cases[] = {{4, TAlign::alRight, {66, 0, 96, 46}},
                        {4, TAlign::alBottom, {0, 26, 96, 46}},
                        {4, TAlign::alClient, {0, 0, 96, 46}},
                        {0, TAlign::alClient, {0, 0, 100, 50}}};
  for (const Case& c : cases) {
    TForm* form = TForm::Create(nullptr);
    TKVShadowRect* r = TKVShadowRect::Create(form);
    r->SetShadowWidth(c.shadow);
    TPanel* child = TPanel::Create(form);
    child->SetBounds(0, 0, 30, 20);
    child->SetParent(r);
    child->SetAlign(c.align);
    EXPECT_EQ(child->BoundsRect(), c.expected) << "shadow " << c.shadow << " align " << static_cast<int>(c.align);
    // The form owns both the rectangle and the panel, so this one call releases each case's
    // controls.
    form->Free();
  }
}

// A pure move, a pure resize and a SetBounds that does both each raise OnResize exactly once; with
// csLoading set, SetBounds raises nothing.
TEST(ShadowRect, RaisesOnResizeOnceAfterEveryMoveOrSizeButNotWhileLoading) {
  TKVShadowRect* r = TKVShadowRect::Create(nullptr);
  int resized = 0;
  r->OnResize = [&](TObject* sender) {
    EXPECT_EQ(sender, r);
    ++resized;
  };
  r->SetLeft(10);
  EXPECT_EQ(resized, 1) << "a move";
  r->SetWidth(120);
  EXPECT_EQ(resized, 2) << "a size change";
  r->SetBounds(0, 0, 50, 50);
  EXPECT_EQ(resized, 3) << "both at once";
  r->IncludeState(TComponentStateItem::csLoading);
  r->SetBounds(5, 5, 60, 60);
  EXPECT_EQ(resized, 3) << "loading";
  r->ExcludeState(TComponentStateItem::csLoading);
  r->Free();
}

TEST(ShadowRect, PublishesItsPropertiesInStreamOrderWithTheirDefaults) {
  std::vector<std::string> names;
  // Collects the published names in the order GetPropList returns them, which the expected list
  // treats as stream order.
  for (const TPropInfo* p : GetPropList(TKVShadowRect::StaticClass())) names.push_back(p->Name);
  const std::vector<std::string> expected{
      "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext", "Align", "DragCursor",
      "DragMode", "Enabled", "Font", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
      "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown",
      "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDrag", "Brush", "Pen", "Curve", "ShadowBrush", "ShadowWidth",
      "Rounded", "FrameOptions"};
  EXPECT_EQ(names, expected);
  TKVShadowRect* r = TKVShadowRect::Create(nullptr);
  // The created size is no reason to leave a size out: it must read back as written.
  for (const char* name : {"Width", "Height", "Curve", "ShadowWidth", "Rounded"})
    EXPECT_FALSE(IsDefaultPropValue(r, GetPropInfo(r, name))) << name << " is always written";
  // A fresh control holds foAllEdges, which counts as the default, so FrameOptions is left out
  // until changed.
  EXPECT_TRUE(IsDefaultPropValue(r, GetPropInfo(r, "FrameOptions")));
  r->SetFrameOptions({TFrameOption::foDrawLeft});
  EXPECT_FALSE(IsDefaultPropValue(r, GetPropInfo(r, "FrameOptions")));
  // A one-member set reads back as just that member's name.
  EXPECT_EQ(GetSetProp(r, "FrameOptions"), "foDrawLeft");
  r->Free();
}

// With no shadow strip, the face reaches the control's last column 39 and last row 29, and the
// right edge line moves in to 38 beside it.
TEST(ShadowRect, ShadowWidthZeroDrawsTheShadowUnderTheFace) {
  Painted p;
  p.Rect->SetRounded(false);
  p.Rect->SetShadowWidth(0);
  p.Paint();
  EXPECT_EQ(p.At(39, 12), clBlack) << "face outline on the control's last column";
  EXPECT_EQ(p.At(38, 12), clBlack) << "right edge line beside it";
  EXPECT_EQ(p.At(20, 29), clBlack) << "face outline on the last row";
  EXPECT_EQ(p.At(20, 12), clWhite);
}
