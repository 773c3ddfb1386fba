/*
 * Tests the stretcher, which scales the bounds, fonts and listed properties of the controls under
 * its stretch control when its zoom changes or the container is resized. The file also tests the
 * free helper routines and the class-typed property list. The Page fixture builds a sheet holding
 * a band with a text panel. Most tests zoom up and back and check that values return exactly, or
 * that controls dropped, moved or destroyed at another zoom are learned or forgotten. Others cover
 * list lines that match only the exact class, grid cells, reference cycles, a setter throwing
 * mid-scale, and freeing the stretch control.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "controls/kvcompsection.h"
#include "controls/kvfakegrid.h"
#include "controls/kvpropli.h"
#include "controls/kvstretcher.h"
#include "controls/kvswrect.h"
#include "controls/kvwinprocs.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/publish.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/graphics/font.h"

using namespace kv;

namespace {

// A grid with the cell sizes the stretcher scales.
class TTestGrid : public TCustomControl, public TFakeGrid {
  KV_CLASS(TTestGrid, TCustomControl)
public:
  using TCustomControl::TCustomControl;
  // The cell sizes the overrides read and write, kept public so tests can inspect them or append a
  // column.
  std::vector<int> Cols{64, 64, 30};
  std::vector<int> Rows{24, 24};
  int ColCount() const override { return static_cast<int>(Cols.size()); }
  int RowCount() const override { return static_cast<int>(Rows.size()); }
  int ColWidths(int i) const override { return Cols[static_cast<size_t>(i)]; }
  void SetColWidths(int i, int v) override { Cols[static_cast<size_t>(i)] = v; }
  int RowHeights(int i) const override { return Rows[static_cast<size_t>(i)]; }
  void SetRowHeights(int i, int v) override { Rows[static_cast<size_t>(i)] = v; }
};
KV_IMPLEMENT_CLASS(TTestGrid)
void TTestGrid::RegisterMembers(TClassBuilder<TTestGrid>& c) { PublishProps(c, {TPub::Font}); }

// A band class derived from the shadow rectangle: "TKVShadowRect.X" lines must not reach it.
class TTestBand : public TKVShadowRect {
  // Derived only, to show that a "TKVShadowRect.X" line leaves its ShadowWidth at 4 while the base
  // class's doubles.
  KV_CLASS(TTestBand, TKVShadowRect)
public:
  using TKVShadowRect::TKVShadowRect;
};
KV_IMPLEMENT_CLASS(TTestBand)
void TTestBand::RegisterMembers(TClassBuilder<TTestBand>&) {}

// Controls that refer to each other through a published property.
class TBuddy : public TCustomControl {
  KV_CLASS(TBuddy, TCustomControl)
public:
  using TCustomControl::TCustomControl;
  TControl* Buddy() const { return FBuddy; }
  void SetBuddy(TControl* value) { FBuddy = value; }
  // Reading gives 10 and writing always throws, so listing "TBuddy.Boom" makes scaling fail
  // partway.
  int32_t Boom() const { return 10; }
  void SetBoom(int32_t) { throw EInvalidOperation("Boom cannot be set"); }

private:
  TControl* FBuddy = nullptr;
};
KV_IMPLEMENT_CLASS(TBuddy)
void TBuddy::RegisterMembers(TClassBuilder<TBuddy>& c) {
  // Published as a control-typed property, so two buddies pointing at each other form a cycle for
  // the stretcher's recording walk.
  c.Prop("Buddy", &TBuddy::Buddy, &TBuddy::SetBuddy);
  c.Prop("Boom", &TBuddy::Boom, &TBuddy::SetBoom);
}

// Owner and parent are separate, so a panel can be owned by the form yet placed on the sheet.
TPanel* NewPanel(TComponent* owner, TWinControl* parent, TRect bounds, const char* name) {
  TPanel* p = TPanel::Create(owner);
  p->SetName(name);
  p->SetBevelOuter(TBevelCut::bvNone);
  p->SetBoundsRect(bounds);
  p->SetParent(parent);
  return p;
}

// A 400 by 300 page with a band at (10, 20, 200 x 100) holding a text panel
// at (5, 6, 50 x 20) with a 10-point font, stretched by the page's stretcher
// with bounds and fonts.
struct Page {
  TForm* Form = TForm::Create(nullptr);
  TPanel* Sheet = NewPanel(Form, Form, Bounds(0, 0, 400, 300), "Sheet");
  TKVShadowRect* Band = TKVShadowRect::Create(Form);
  TPanel* Text = nullptr;
  TKVStretcher* Stretcher = nullptr;
  Page() {
    Band->SetName("Band");
    Band->SetBounds(10, 20, 200, 100);
    Band->SetParent(Sheet);
    Text = NewPanel(Form, Band, Bounds(5, 6, 50, 20), "Text");
    Text->Font()->SetSize(10);
    // Owned by the sheet; a stretcher's stretch control defaults to its owner, so the sheet is
    // what it scales.
    Stretcher = TKVStretcher::Create(Sheet);
    Stretcher->SetStretchBorder(true);
    Stretcher->SetStretchFont(true);
    // With Stretch on, the sheet's controls are watched: their WindowProc no longer points to
    // TControl::WndProc.
    Stretcher->SetStretch(true);
  }
  ~Page() { Form->Free(); }
  // Counts sections that are not bounds, that is property sections such as a font size.
  int PropSections() const {
    int n = 0;
    for (int i = 0; i < Stretcher->Sections()->Count(); ++i) n += Stretcher->Sections()->Items(i)->IsBounds() ? 0 : 1;
    return n;
  }
};

}  // namespace

TEST(StretcherRoutines, FreeRoutines) {
  struct Case {
    const char* text;
    bool first;
    const char* result;
  };
  // GetPropName splits at the first dot: first=true yields the part before it, false the rest, so
  // "A.B.C" gives "B.C". Without a dot both ways give the whole text; a leading dot gives an empty
  // class part.
  const Case cases[] = {{"TFont.Size", true, "TFont"}, {"TFont.Size", false, "Size"},
                        {"NoDot", true, "NoDot"},     {"NoDot", false, "NoDot"},
                        {"A.B.C", false, "B.C"},      {".Size", true, ""}};
  for (const Case& c : cases) {
    // Preset to "stale" so each case proves the routine overwrites the result.
    std::string result = "stale";
    GetPropName('.', c.text, c.first, result);
    EXPECT_EQ(result, c.result) << c.text << " " << c.first;
  }
  Page p;
  EXPECT_TRUE(IsParent(p.Text, p.Sheet));
  EXPECT_FALSE(IsParent(p.Sheet, p.Sheet)) << "the control itself does not count";
  EXPECT_FALSE(IsParent(nullptr, p.Sheet));
  // The band's only child is Text, hence 1; a null control counts 0.
  EXPECT_EQ(ctCount(p.Band), 1);
  EXPECT_EQ(ctCount(nullptr), 0);
  EXPECT_EQ(Max(1.5, 2), 2);
  EXPECT_EQ(Min(1.5, 2), 1.5);
  // The class name is compared in any case, but only against the object's own class, not its
  // ancestors.
  EXPECT_TRUE(ClassNameMatches(p.Band, "tkvshadowrect.ShadowWidth"));
  EXPECT_FALSE(ClassNameMatches(p.Band, "TCustomControl.ShadowWidth")) << "no ancestors";
  EXPECT_FALSE(p.Stretcher->NameEqual(nullptr, "TFont.Size"));
}

TEST(StretcherRoutines, PropInfoListHoldsTheClassTypedPropertiesInOrder) {
  TKVShadowRect* r = TKVShadowRect::Create(nullptr);
  // Built from the object's published properties of class type, in published order.
  TKVPropInfoList list(r, TTypeKinds{TTypeKind::tkClass});
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.Items(i)->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Font", "Brush", "Pen", "ShadowBrush"}));
  // Deleting index 1 drops Brush and shifts Pen down; afterwards index 3 and a negative index are
  // out of range and throw.
  list.Delete(1);
  EXPECT_EQ(list.Get(1)->Name, "Pen");
  EXPECT_EQ(list.Count(), 3);
  EXPECT_THROW(list.Get(3), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  r->Free();
}

TEST(Stretcher, StartsWithItsDocumentedStateAndPublishedOrder) {
  TForm* form = TForm::Create(nullptr);
  TKVStretcher* s = TKVStretcher::Create(form);
  // Created with no stretch control given, so its owner, the form, fills that role.
  EXPECT_EQ(s->StretchControl(), form);
  EXPECT_EQ(s->Zoom(), 100);
  EXPECT_FALSE(s->Stretch());
  // -1 means no unzoomed width has been measured yet.
  EXPECT_EQ(s->OrigWidth(), -1);
  EXPECT_EQ(s->PropList()->Count(), 0);
  ASSERT_NE(s->WinProcs(), nullptr);
  EXPECT_EQ(s->WinProcs()->Owner(), s);
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(TKVStretcher::StaticClass())) names.push_back(p->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "PropList", "StretchControl", "StretchBorder",
                                             "StretchFont", "Zoom", "Stretch"}));
  // 100 is Zoom's default value.
  EXPECT_TRUE(IsDefaultPropValue(s, GetPropInfo(s, "Zoom")));
  form->Free();
}

TEST(Stretcher, Zoom100To200To100ReturnsBoundsAndFontSizes) {
  Page p;
  // Doubling applies to the sheet itself as well as to everything on it, and the text font goes
  // from 10 to 20.
  p.Stretcher->SetZoom(200);
  EXPECT_EQ(p.Sheet->BoundsRect(), Bounds(0, 0, 800, 600));
  EXPECT_EQ(p.Band->BoundsRect(), Bounds(20, 40, 400, 200));
  EXPECT_EQ(p.Text->BoundsRect(), Bounds(10, 12, 100, 40));
  EXPECT_EQ(p.Text->Font()->Size(), 20);
  EXPECT_EQ(p.Stretcher->Zoom(), 200);
  // Back at 100 every bound and the font equal their originals, with no drift from the round trip.
  p.Stretcher->SetZoom(100);
  EXPECT_EQ(p.Sheet->BoundsRect(), Bounds(0, 0, 400, 300));
  EXPECT_EQ(p.Band->BoundsRect(), Bounds(10, 20, 200, 100));
  EXPECT_EQ(p.Text->BoundsRect(), Bounds(5, 6, 50, 20));
  EXPECT_EQ(p.Text->Font()->Size(), 10);
  EXPECT_FALSE(p.Stretcher->Resizing());
}

TEST(Stretcher, ZoomToThePresentValueOrWithStretchOffOrWhileLoadingOnlyStores) {
  Page p;
  p.Stretcher->SetZoom(100);
  EXPECT_FALSE(p.Stretcher->Initialized()) << "nothing recorded for an unchanged zoom";
  p.Stretcher->IncludeState(TComponentStateItem::csLoading);
  // While loading, the new zoom is only stored: the sheet stays at 400.
  p.Stretcher->SetZoom(150);
  EXPECT_EQ(p.Sheet->Width(), 400);
  p.Stretcher->ExcludeState(TComponentStateItem::csLoading);
  p.Stretcher->SetZoom(100);
  p.Stretcher->SetStretch(false);
  // With Stretch off the zoom is stored but no control is scaled.
  p.Stretcher->SetZoom(150);
  EXPECT_EQ(p.Stretcher->Zoom(), 150);
  EXPECT_EQ(p.Sheet->Width(), 400);
  EXPECT_EQ(p.Band->Width(), 200);
}

TEST(Stretcher, AControlDroppedAtZoom200KeepsItsPlaceAndDoublesItsSize) {
  Page p;
  p.Stretcher->SetZoom(200);
  TPanel* dropped = NewPanel(p.Form, p.Sheet, Bounds(50, 60, 40, 30), "Dropped");
  // A control placed at zoom 200 keeps the position it was given but has its size doubled. Going
  // back to 100 halves both, giving (25, 30, 40, 30).
  EXPECT_EQ(dropped->BoundsRect(), Bounds(50, 60, 80, 60));
  p.Stretcher->SetZoom(100);
  EXPECT_EQ(dropped->BoundsRect(), Bounds(25, 30, 40, 30));
}

TEST(Stretcher, AControlDroppedAtZoom100LeavesTheOthersToBeRecordedAtTheNextZoom) {
  Page p;
  // Placed before any zoom, it is scaled with the others from its given bounds, and going back to
  // 100 returns it exactly.
  TPanel* dropped = NewPanel(p.Form, p.Sheet, Bounds(50, 60, 40, 30), "Dropped");
  p.Stretcher->SetZoom(200);
  EXPECT_EQ(dropped->BoundsRect(), Bounds(100, 120, 80, 60));
  EXPECT_EQ(p.Band->BoundsRect(), Bounds(20, 40, 400, 200));
  p.Stretcher->SetZoom(100);
  EXPECT_EQ(dropped->BoundsRect(), Bounds(50, 60, 40, 30));
}

TEST(Stretcher, AControlMovedAtZoom200IsReLearned) {
  Page p;
  p.Stretcher->SetZoom(200);
  // Moved and resized while at 200: going back to 100 halves its new bounds instead of restoring
  // the old ones.
  p.Band->SetBounds(100, 120, 400, 200);
  p.Stretcher->SetZoom(100);
  EXPECT_EQ(p.Band->BoundsRect(), Bounds(50, 60, 200, 100));
  EXPECT_EQ(p.Text->BoundsRect(), Bounds(5, 6, 50, 20)) << "its contents are unchanged";
}

TEST(Stretcher, ResizingTheContainerScalesTheContentsAndMeasuresTheZoom) {
  Page p;
  // Width 400 to 600 is a factor of 1.5 and height stays at 1.0, so the zoom is the mean, 125. The
  // band scales per axis: x 10 to 15 and width 200 to 300, with y and height unchanged. The font
  // follows the smaller factor, 1.0.
  p.Sheet->SetWidth(600);
  EXPECT_EQ(p.Stretcher->Zoom(), 125) << "Round((1 + 1.5) x 50)";
  EXPECT_EQ(p.Band->BoundsRect(), Bounds(15, 20, 300, 100));
  EXPECT_EQ(p.Text->Font()->Size(), 10) << "a property takes the smaller of its two scalings";
  EXPECT_EQ(p.Stretcher->OrigWidth(), 400);
}

TEST(Stretcher, StretchFontOffRemovesTheLineAndFontsKeepTheirSize) {
  Page p;
  // Lower-case spelling of the font line; turning StretchFont off must remove it as well.
  p.Stretcher->PropList()->Add("tfont.size");  // a second spelling goes too
  p.Stretcher->SetZoom(200);
  ASSERT_GT(p.PropSections(), 0);
  // Switching StretchFont off at 200 drops the font sections, so at 100 the font stays 20 while
  // the width returns to 50.
  p.Stretcher->SetStretchFont(false);
  EXPECT_EQ(p.Stretcher->PropList()->IndexOf("TFont.Size"), -1);
  p.Stretcher->SetZoom(100);
  EXPECT_EQ(p.PropSections(), 0);
  EXPECT_EQ(p.Text->Font()->Size(), 20);
  EXPECT_EQ(p.Text->Width(), 50);
}

TEST(Stretcher, StretchOffResetsZoomWithoutMovingAnything) {
  Page p;
  p.Stretcher->SetZoom(200);
  // Turning Stretch off resets the zoom to 100 without moving anything back, empties both section
  // lists and restores the sheet's own WindowProc.
  p.Stretcher->SetStretch(false);
  EXPECT_EQ(p.Stretcher->Zoom(), 100);
  EXPECT_EQ(p.Band->BoundsRect(), Bounds(20, 40, 400, 200));
  EXPECT_EQ(p.Stretcher->Sections()->Count(), 0);
  EXPECT_EQ(p.Stretcher->WinProcs()->Sections()->Count(), 0);
  EXPECT_TRUE(p.Sheet->WindowProc == TWndMethod(p.Sheet, &TControl::WndProc));
}

TEST(Stretcher, AParentFontControlKeepsFollowingItsParent) {
  Page p;
  p.Sheet->Font()->SetSize(9);  // the page's own font; the band takes it
  p.Band->SetParentFont(true);
  ASSERT_EQ(p.Band->Font()->Size(), 9);
  // The band keeps ParentFont and so shows the sheet's 18.
  p.Stretcher->SetZoom(200);
  EXPECT_EQ(p.Sheet->Font()->Size(), 18);
  EXPECT_TRUE(p.Band->ParentFont());
  EXPECT_EQ(p.Band->Font()->Size(), 18);
}

TEST(Stretcher, ListLinesMatchTheExactClassInAnyCase) {
  Page p;
  TTestBand* derived = TTestBand::Create(p.Form);
  derived->SetBounds(10, 150, 100, 50);
  derived->SetParent(p.Sheet);
  TStringList list;
  list.Add("TFont.Size");
  list.Add("tkvshadowrect.SHADOWWIDTH");
  // The class part of a line matches in any case but only the exact class, so the derived band's
  // ShadowWidth is untouched.
  p.Stretcher->SetList(&list);
  p.Stretcher->SetZoom(200);
  EXPECT_EQ(p.Band->ShadowWidth(), 8);
  EXPECT_EQ(derived->ShadowWidth(), 4);
}

TEST(Stretcher, ALineAddedLaterReachesControlsRecordedBeforeWithoutDuplicates) {
  Page p;
  p.Stretcher->SetZoom(200);
  p.Stretcher->SetZoom(100);
  TStringList list;
  list.Add("TFont.Size");
  list.Add("TKVShadowRect.ShadowWidth");
  // Setting the same list twice and toggling StretchBorder must still leave one section for each
  // object and property pair.
  p.Stretcher->SetList(&list);
  p.Stretcher->SetList(&list);
  p.Stretcher->SetStretchBorder(false);
  p.Stretcher->SetStretchBorder(true);
  std::map<std::pair<const TObject*, std::string>, int> pairs;
  for (int i = 0; i < p.Stretcher->Sections()->Count(); ++i) {
    TCompSection* s = p.Stretcher->Sections()->Items(i);
    if (!s->IsBounds()) ++pairs[{s->Instance(), s->PropName()}];
  }
  for (const auto& [pair, count] : pairs) EXPECT_EQ(count, 1) << pair.second;
  p.Stretcher->SetZoom(200);
  // The line added at zoom 100 also scales the band, which was first recorded at an earlier zoom.
  EXPECT_EQ(p.Band->ShadowWidth(), 8);
}

TEST(Stretcher, GridCellsScaleAndALaterColumnIsAppended) {
  Page p;
  TTestGrid* grid = TTestGrid::Create(p.Form);
  grid->SetBounds(0, 200, 200, 100);
  grid->SetParent(p.Sheet);
  p.Stretcher->SetZoom(200);
  EXPECT_EQ(grid->Cols, (std::vector<int>{128, 128, 60}));
  EXPECT_EQ(grid->Rows, (std::vector<int>{48, 48}));
  grid->Cols.push_back(50);  // a column added at zoom 200
  // The paint goes through the stretcher's hook; after it the new 50 is taken as a zoomed width,
  // so at 100 it becomes 25 and at 200 it is 50 again.
  grid->Perform(WM_PAINT);
  p.Stretcher->SetZoom(100);
  EXPECT_EQ(grid->Cols, (std::vector<int>{64, 64, 30, 25}));
  EXPECT_EQ(grid->Rows, (std::vector<int>{24, 24}));
  p.Stretcher->SetZoom(200);
  EXPECT_EQ(grid->Cols, (std::vector<int>{128, 128, 60, 50}));
}

TEST(Stretcher, RecordingStopsAtObjectsAlreadyVisited) {
  Page p;
  TBuddy* a = TBuddy::Create(p.Form);
  TBuddy* b = TBuddy::Create(p.Form);
  a->SetBounds(0, 0, 10, 10);
  b->SetBounds(20, 0, 10, 10);
  a->SetParent(p.Sheet);
  b->SetParent(p.Sheet);
  // Each buddy refers to the other; SetZoom returning with both doubled shows the walk stops at
  // objects it has already visited.
  a->SetBuddy(b);
  b->SetBuddy(a);
  p.Stretcher->SetZoom(200);
  EXPECT_EQ(a->BoundsRect(), Bounds(0, 0, 20, 20));
  EXPECT_EQ(b->BoundsRect(), Bounds(40, 0, 20, 20));
}

TEST(Stretcher, AFailureWhileScalingClearsResizing) {
  Page p;
  TBuddy* a = TBuddy::Create(p.Form);
  a->SetParent(p.Sheet);
  TStringList list;
  list.Add("TBuddy.Boom");
  // The failing setter's exception reaches the caller, and Resizing must still be cleared
  // afterwards.
  p.Stretcher->SetList(&list);
  EXPECT_THROW(p.Stretcher->SetZoom(200), EInvalidOperation);
  EXPECT_FALSE(p.Stretcher->Resizing());
}

TEST(Stretcher, AZeroUnzoomedSizeKeepsThePreviousZoom) {
  TForm* form = TForm::Create(nullptr);
  // Width 0 gives no horizontal factor to measure; after the height doubles, the zoom stays at
  // 100.
  TPanel* sheet = NewPanel(form, form, Bounds(0, 0, 0, 300), "Sheet");
  TKVStretcher* s = TKVStretcher::Create(sheet);
  s->SetStretch(true);
  sheet->SetHeight(600);
  EXPECT_EQ(s->Zoom(), 100);
  EXPECT_FALSE(s->Resizing());
  form->Free();
}

TEST(Stretcher, DestroyedControlsLoseTheirSectionsWatchedOrNot) {
  Page p;
  TPanel* handles = NewPanel(p.Form, p.Sheet, Bounds(1, 1, 10, 10), "Handles");
  // Refused after Stretch is on, so switching Stretch off and on rewatches the sheet without
  // hooking this panel; a zoom still records its bounds.
  p.Stretcher->WinProcs()->NoUseControl()->Add("Handles");
  p.Stretcher->SetStretch(false);
  p.Stretcher->SetStretch(true);  // watches again without the refused control
  p.Stretcher->SetZoom(200);
  ASSERT_GE(p.Stretcher->Sections()->Indexof(handles), 0);
  handles->Free();
  EXPECT_EQ(p.Stretcher->Sections()->Indexof(handles), -1);
  // Freeing the band also removes the sections of its child Text.
  p.Band->Free();
  EXPECT_EQ(p.Stretcher->Sections()->Indexof(p.Text), -1) << "the band's children go with it";
  p.Stretcher->SetZoom(100);  // touches none of them (AddressSanitizer)
  EXPECT_EQ(p.Sheet->Width(), 400);
}

TEST(Stretcher, DestroyingTheStretchControlSwitchesStretchingOff) {
  TForm* form = TForm::Create(nullptr);
  TPanel* sheet = NewPanel(form, form, Bounds(0, 0, 400, 300), "Sheet");
  NewPanel(form, sheet, Bounds(10, 10, 40, 40), "Child");
  TKVStretcher* s = TKVStretcher::Create(form);
  s->SetStretchControl(sheet);
  s->SetStretchBorder(true);
  s->SetStretch(true);
  s->SetZoom(200);
  // Freeing the stretch control clears the link, turns Stretch off, resets the zoom to 100 and
  // empties the sections.
  sheet->Free();
  EXPECT_EQ(s->StretchControl(), nullptr);
  EXPECT_FALSE(s->Stretch());
  EXPECT_EQ(s->Zoom(), 100);
  EXPECT_EQ(s->Sections()->Count(), 0);
  form->Free();
}

TEST(Stretcher, AStretcherOwnedByItsStretchControlRestoresEveryWatchedControl) {
  TForm* form = TForm::Create(nullptr);
  TPanel* outer = NewPanel(form, form, Bounds(0, 0, 400, 300), "Outer");
  TPanel* sheet = NewPanel(outer, outer, Bounds(0, 0, 200, 100), "Sheet");
  TPanel* kept = NewPanel(form, sheet, Bounds(1, 1, 10, 10), "Kept");
  // The stretcher is owned by the sheet it stretches; "Kept" is owned by the form but placed on
  // the sheet, so it gets hooked.
  TKVStretcher* s = TKVStretcher::Create(sheet);
  s->SetStretch(true);
  ASSERT_FALSE(kept->WindowProc == TWndMethod(kept, &TControl::WndProc));
  kept->SetParent(outer);  // leaves the watched tree, vetoed by no one: unhooked
  EXPECT_TRUE(kept->WindowProc == TWndMethod(kept, &TControl::WndProc));
  // Freeing the sheet frees the stretcher with it; only the moved panel is left on the outer
  // panel.
  sheet->Free();
  EXPECT_EQ(outer->ControlCount(), 1);
  form->Free();
}
