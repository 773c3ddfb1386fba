/*
 * Tests checkbox, splitter, image and status bar behaviour. It then builds a window holding one of
 * each standard control and writes it to text. That text is read into a fresh window, and writing
 * the copy again must give identical text. TGalleryWindow registers its handlers by name, so the
 * streamed event references resolve to the reading window's own methods. BuildGallery sets the
 * non-default properties whose lines the streaming test looks for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formfixture.h"
#include "toolkit/controls/addcontrol.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/checkbox.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/groupbox.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/input.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radiogroup.h"
#include "toolkit/controls/registration.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/spinedit.h"
#include "toolkit/controls/splitter.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/controls/statusbar.h"
#include "toolkit/controls/tabcontrol.h"
#include "toolkit/controls/treeview.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/picture.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;
using kvtest::FormFixture;

namespace {


}  // namespace

TEST(CheckBox, ClicksAndCodeChangeTheStateAndRaiseOnClick) {
  FormFixture f;
  auto* box = f.Add<TCheckBox>(Bounds(10, 10, 100, 17));
  std::vector<TCheckBoxState> clicks;
  // Records the state at each OnClick, so the order of state changes can be compared at the end.
  box->OnClick = [&](TObject*) { clicks.push_back(box->State()); };
  f.ClickAt({15, 15});
  EXPECT_TRUE(box->Checked());
  f.ClickAt({15, 15});
  EXPECT_FALSE(box->Checked());
  // AllowGrayed lets the state pass through cbGrayed, as the fourth recorded entry shows.
  box->SetAllowGrayed(true);
  box->SetChecked(true);   // from code
  box->SetChecked(true);   // no change: no click
  // Releasing space moves the state from cbChecked to cbGrayed; the following click then goes to
  // cbUnchecked.
  KeyInput(f.Form, WM_KEYUP, VK_SPACE);
  f.ClickAt({15, 15});
  MouseInput(f.Form, WM_LBUTTONDOWN, {15, 15});
  MouseInput(f.Form, WM_LBUTTONUP, {300, 200});  // released outside: nothing
  using S = TCheckBoxState;
  // The five entries come from the two clicks, the first SetChecked, the space key and the last
  // click. The repeated SetChecked and the release outside add nothing.
  EXPECT_EQ(clicks, (std::vector<S>{S::cbChecked, S::cbUnchecked, S::cbChecked, S::cbGrayed, S::cbUnchecked}));
}

TEST(Splitter, DraggingResizesTheControlBesideItWithinMinSize) {
  FormFixture f;
  f.Form->SetClientWidth(400);
  auto* left = f.Add<TPanel>(Bounds(0, 0, 120, 100));
  left->SetAlign(TAlign::alLeft);
  auto* splitter = f.Add<TSplitter>(Bounds(120, 0, 3, 100));
  auto* rest = f.Add<TPanel>(Bounds(200, 0, 10, 10));
  rest->SetAlign(TAlign::alClient);
  ASSERT_EQ(splitter->Left(), 120);
  // The left-aligned panel just before the splitter becomes the control it resizes.
  ASSERT_EQ(splitter->ResizedControl(), left);
  EXPECT_EQ(splitter->Cursor(), crHSplit);
  int moved = 0;
  splitter->OnMoved = [&](TObject*) { ++moved; };
  struct Step {
    int toX, width;
  };
  // The drag starts at x 121: the left panel follows, but keeps 30 pixels and
  // leaves the client panel 30.
  for (Step s : {Step{171, 170}, Step{20, 30}, Step{600, 400 - 3 - 30}}) {
    // Each step presses at x 121, drags with the left button held and releases. The width changes
    // by the drag distance. Dragging to 171 gives 120 + 50 = 170. Dragging to 20 would give 19, so
    // it is raised to 30. Dragging to 600 is capped at 400 - 3 - 30 = 367.
    MouseInput(f.Form, WM_LBUTTONDOWN, {121, 50});
    MouseInput(f.Form, WM_MOUSEMOVE, {s.toX, 50}, MK_LBUTTON);
    MouseInput(f.Form, WM_LBUTTONUP, {s.toX, 50});
    EXPECT_EQ(left->Width(), s.width) << s.toX;
    EXPECT_EQ(splitter->Left(), left->Width()) << s.toX;
    // Restores the width so that every step starts from 120.
    left->SetWidth(120);
  }
  // OnMoved runs once for each completed drag.
  EXPECT_EQ(moved, 3);
}

TEST(Image, DrawsThePictureAtItsSizeCentredOrStretched) {
  FormFixture f;
  auto* image = f.Add<TImage>(Bounds(0, 0, 100, 80));
  TBitmap bitmap;
  bitmap.SetSize(20, 10);
  image->Picture()->SetGraphic(&bitmap);
  // Neither centred nor stretched, the 20 by 10 picture is drawn at the top-left at its own size.
  EXPECT_EQ(image->DestRect(), Bounds(0, 0, 20, 10));
  image->SetCenter(true);
  // Centred means (100 - 20) / 2 = 40 across and (80 - 10) / 2 = 35 down.
  EXPECT_EQ(image->DestRect(), Bounds(40, 35, 20, 10));
  image->SetStretch(true);
  // Stretching fills the whole control and overrides centring.
  EXPECT_EQ(image->DestRect(), Bounds(0, 0, 100, 80));
  image->SetAutoSize(true);
  // AutoSize shrinks the image control itself to the picture's 20 by 10.
  EXPECT_EQ(image->BoundsRect(), Bounds(0, 0, 20, 10));
}

TEST(StatusBar, PanelsShareTheBarAndTheLastTakesTheRest) {
  FormFixture f;
  auto* bar = f.Add<TStatusBar>(Bounds(0, 0, 10, 19));
  EXPECT_EQ(bar->Align(), TAlign::alBottom);
  // The bar defaults to bottom alignment, so it spans the form's client width along the bottom
  // edge.
  EXPECT_EQ(bar->BoundsRect(), Rect(0, f.Form->ClientHeight() - 19, f.Form->ClientWidth(), f.Form->ClientHeight()));
  bar->Panels()->Add()->SetWidth(100);
  bar->Panels()->Add()->SetText("second");
  EXPECT_EQ(bar->PanelRect(0).Left, 0);
  EXPECT_EQ(bar->PanelRect(1).Left, 100);
  // The last panel has no width set, so it reaches to two pixels short of the bar's right edge.
  EXPECT_EQ(bar->PanelRect(1).Right, f.Form->ClientWidth() - 2);
  // Only indexes 0 and 1 exist, so index 2 throws.
  EXPECT_THROW(bar->Panels()->Items(2), EListError);
  bar->Panels()->Items(0)->SetWidth(-4);  // ignored
  // A negative width leaves the earlier width of 100.
  EXPECT_EQ(bar->Panels()->Items(0)->Width(), 100);
}

namespace {

// A window of every standard control, with handlers bound by name.
class TGalleryWindow : public TForm {
  KV_CLASS(TGalleryWindow, TForm)
public:
  using TForm::TForm;
  // Counts OnChange calls, so the test can show that reading raises none and that the handlers are
  // bound afterwards.
  void Changed(TObject*) { ++Changes; }
  void Clicked(TObject*) {}
  void TreeChanging(TObject*, TTreeNode*, bool&) {}
  int Changes = 0;
};
KV_IMPLEMENT_CLASS(TGalleryWindow)
void TGalleryWindow::RegisterMembers(TClassBuilder<TGalleryWindow>& c) {
  // Registering by name lets the writer emit lines such as "OnChange = Changed" and lets the
  // reader find the method again on the window being read.
  c.Method("Changed", &TGalleryWindow::Changed);
  c.Method("Clicked", &TGalleryWindow::Clicked);
  c.Method("TreeChanging", &TGalleryWindow::TreeChanging);
}

TGalleryWindow* BuildGallery() {
  auto* w = TGalleryWindow::Create(nullptr);
  w->SetName("Gallery");
  w->SetCaption("Gallery");
  w->SetClientWidth(600);
  w->SetClientHeight(400);
  // Each event binds the window to one of its methods; the controls below are given these events.
  TNotifyEvent changed(w, &TGalleryWindow::Changed), clicked(w, &TGalleryWindow::Clicked);

  auto* ok = AddControl<TButton>(w, "OK", w, Bounds(500, 360, 75, 25));
  ok->SetCaption("OK");
  ok->SetDefault(true);
  // mrOk streams as "ModalResult = 1", which the streaming test looks for.
  ok->SetModalResult(mrOk);
  ok->OnClick = clicked;
  auto* check = AddControl<TCheckBox>(w, "Rounded", w, Bounds(10, 10, 100, 17));
  check->SetCaption("Rounded");
  check->SetChecked(true);
  auto* grayed = AddControl<TCheckBox>(w, "Grayed", w, Bounds(10, 30, 100, 17));
  grayed->SetAllowGrayed(true);
  // Streams as "State = cbGrayed" and is checked again on the copy.
  grayed->SetState(TCheckBoxState::cbGrayed);
  auto* group = AddControl<TGroupBox>(w, "GroupBox1", w, Bounds(10, 50, 200, 120));
  group->SetCaption("Align");
  // The group box is the parent while the window is the owner; the copy checks that the parent
  // link reads back.
  auto* spin = AddControl<TSpinEdit>(w, "SpCol", group, Bounds(10, 20, 80, 21));
  spin->SetMinValue(1);
  spin->SetMaxValue(100);
  spin->SetValue(3);
  spin->OnChange = changed;
  auto* radio = AddControl<TRadioGroup>(w, "rgBandType", w, Bounds(220, 10, 200, 120));
  radio->SetCaption("Bandtype");
  radio->SetColumns(2);
  for (const char* s : {"Default", "Detail", "ReportHeader"}) radio->Items()->Add(s);
  radio->SetItemIndex(1);
  auto* combo = AddControl<TComboBox>(w, "CbDataset", w, Bounds(10, 180, 120, 21));
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->SetSorted(true);
  // With Sorted on, the items are kept as " ", "Customers", "Orders", so index 2 is "Orders", as
  // the copy confirms.
  for (const char* s : {"Orders", " ", "Customers"}) combo->Items()->Add(s);
  combo->SetItemIndex(2);
  combo->OnChange = changed;
  auto* list = AddControl<TListBox>(w, "DBFieldList", w, Bounds(140, 180, 120, 100));
  list->SetDragMode(TDragMode::dmAutomatic);
  list->Items()->Add("Name");
  list->Items()->Add("City");
  list->SetItemIndex(1);
  auto* tree = AddControl<TTreeView>(w, "DBTV", w, Bounds(270, 180, 150, 100));
  tree->SetReadOnly(true);
  tree->SetRightClickSelect(true);
  tree->SetHideSelection(false);
  tree->SetIndent(20);
  tree->OnChanging = TTVChangingEvent(w, &TGalleryWindow::TreeChanging);
  auto* memo = AddControl<TMemo>(w, "MSql", w, Bounds(430, 10, 160, 80));
  memo->Lines()->Clear();  // a new memo shows its name, as a new edit does
  memo->Lines()->Add("Select * from customers");
  memo->Lines()->Add("where City = 'Bonn'");
  memo->SetScrollBars(TScrollStyle::ssBoth);
  memo->SetWordWrap(false);
  memo->OnChange = changed;
  auto* edit = AddControl<TEdit>(w, "EdText", w, Bounds(430, 100, 160, 21));
  edit->SetText("Static");
  auto* image = AddControl<TImage>(w, "ProgramIcon", w, Bounds(430, 130, 32, 32));
  TBitmap icon;
  icon.SetSize(4, 4);
  // A 4 by 4 bitmap with one red pixel streams as Picture.Data; the copy checks its width of 4.
  icon.Canvas()->SetPixels(1, 2, clRed);
  image->Picture()->SetGraphic(&icon);
  image->SetStretch(true);
  auto* label = AddControl<TLabel>(w, "Label1", w, Bounds(470, 130, 60, 17));
  label->SetCaption("Linked to :");
  auto* text = AddControl<TStaticText>(w, "StaticText1", w, Bounds(470, 150, 60, 17));
  text->SetCaption("Static");
  auto* speed = AddControl<TSpeedButton>(w, "BandBtn", w, Bounds(540, 130, 23, 22));
  speed->SetFlat(true);
  speed->SetGroupIndex(1);
  speed->SetHint("Insert Band");
  auto* tabs = AddControl<TTabControl>(w, "TabControl", w, Bounds(10, 290, 189, 28));
  tabs->Tabs()->Add("Live WYSIWYG");
  tabs->Tabs()->Add("Banded");
  tabs->SetTabIndex(0);
  auto* left = AddControl<TPanel>(w, "Panel1", w, Bounds(0, 0, 100, 10));
  left->SetAlign(TAlign::alLeft);
  auto* splitter = AddControl<TSplitter>(w, "Splitter1", w, Bounds(100, 0, 3, 10));
  splitter->SetMinSize(40);
  auto* status = AddControl<TStatusBar>(w, "StatusBar", w, Bounds(0, 0, 10, 19));
  // The panels still stream while the simple panel is shown; the copy checks its one panel.
  status->SetSimplePanel(true);
  status->SetSimpleText("Current ReportPage : 1");
  status->Panels()->Add()->SetText("unused");
  return w;
}

}  // namespace

TEST(Streaming, AFormOfEveryStandardControlReadsBackEqual) {
  // Registers the control classes before any text is written or read.
  RegisterControlClasses();
  TGalleryWindow* original = BuildGallery();
  std::string text = ComponentToText(original);
  for (const char* expected :
       {"object OK: TButton", "Default = True", "ModalResult = 1", "object Rounded: TCheckBox", "Checked = True",
        "State = cbGrayed", "object GroupBox1: TGroupBox", "MaxValue = 100", "Value = 3", "Columns = 2",
        "ItemIndex = 1", "Style = csDropDownList", "Sorted = True", "DragMode = dmAutomatic",
        "RightClickSelect = True", "Indent = 20", "OnChanging = TreeChanging", "ScrollBars = ssBoth",
        "Picture.Data", "object Splitter1: TSplitter", "MinSize = 40", "SimpleText = 'Current ReportPage : 1'",
        "Panels = <", "OnChange = Changed"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

  auto* copy = TGalleryWindow::Create(nullptr);
  TextToComponent(text, copy);
  // Writing the copy must give the same text, so every written property survives the round trip.
  EXPECT_EQ(ComponentToText(copy), text);
  EXPECT_EQ(copy->Changes, 0);  // reading raises no OnChange

  auto* combo = static_cast<TComboBox*>(copy->FindComponent("CbDataset"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Items()->Strings(0), " ");
  EXPECT_EQ(combo->ItemIndex(), 2);
  // The text of a drop-down list follows its selected item.
  EXPECT_EQ(combo->Text(), "Orders");
  auto* memo = static_cast<TMemo*>(copy->FindComponent("MSql"));
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), "where City = 'Bonn'");
  auto* spin = static_cast<TSpinEdit*>(copy->FindComponent("SpCol"));
  EXPECT_EQ(spin->Value(), 3);
  // The spin edit is found again inside the group box, not directly on the window.
  EXPECT_EQ(spin->Parent(), copy->FindComponent("GroupBox1"));
  auto* radio = static_cast<TRadioGroup*>(copy->FindComponent("rgBandType"));
  EXPECT_EQ(radio->ItemIndex(), 1);
  EXPECT_EQ(static_cast<TCheckBox*>(copy->FindComponent("Grayed"))->State(), TCheckBoxState::cbGrayed);
  auto* image = static_cast<TImage*>(copy->FindComponent("ProgramIcon"));
  ASSERT_NE(image->Picture()->Graphic(), nullptr);
  EXPECT_EQ(image->Picture()->Width(), 4);
  auto* status = static_cast<TStatusBar*>(copy->FindComponent("StatusBar"));
  EXPECT_EQ(status->Panels()->Count(), 1);
  EXPECT_EQ(status->Panels()->Items(0)->Text(), "unused");
  memo->SetText("changed");
  combo->SetItemIndex(0);
  EXPECT_EQ(copy->Changes, 2);  // bound to the copy's own handler
  original->Free();
  copy->Free();
}
