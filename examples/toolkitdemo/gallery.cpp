/*
 * Builds a demo form holding one of each standard toolkit control, laid out like the designer's
 * windows. CreateGallery makes an unowned form and adds each control with AddControl under a name,
 * a parent and bounds. It fills the controls with sample data and returns the form for the caller
 * to show and free. DrawPageIcon paints a small page picture on a bitmap and gives it to the
 * TImage.
 */
#include "gallery.h"

#include "toolkit/controls/addcontrol.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/checkbox.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/groupbox.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/radiogroup.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/controls/spinedit.h"
#include "toolkit/controls/splitter.h"
#include "toolkit/controls/statictext.h"
#include "toolkit/controls/statusbar.h"
#include "toolkit/controls/tabcontrol.h"
#include "toolkit/controls/treeview.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/pen.h"
#include "toolkit/graphics/picture.h"

using namespace kv;

namespace {

// A 32 by 32 picture: a page with ruled lines, drawn once.
void DrawPageIcon(TImage* image) {
  TBitmap icon;
  icon.SetSize(32, 32);
  TCanvas* c = icon.Canvas();
  c->Brush()->SetColor(clWindow);
  c->FillRect(Rect(0, 0, 32, 32));
  c->Brush()->SetColor(clWhite);
  c->Pen()->SetColor(RGB(0x1F, 0x3A, 0x60));
  c->Rectangle(6, 2, 26, 30);
  // Ruled lines at y 8, 12, 16, 20 and 24, inside the page that runs from y 2 to 30.
  for (int y = 8; y < 26; y += 4) {
    c->MoveTo(9, y);
    c->LineTo(23, y);
  }
  image->Picture()->SetGraphic(&icon);
}

}  // namespace

TForm* CreateGallery() {
  // No owner, so the caller frees the form.
  TForm* w = TForm::Create(nullptr);
  w->SetName("Gallery");
  w->SetCaption("Standard controls");
  w->SetBounds(40, 40, 640, 470);

  auto* status = AddControl<TStatusBar>(w, "StatusBar", w, Bounds(0, 0, 10, 20));
  status->SetSimplePanel(true);
  status->SetSimpleText("Current ReportPage : 1");

  auto* fields = AddControl<TListBox>(w, "DBFieldList", w, Bounds(0, 0, 130, 10));
  fields->SetAlign(TAlign::alLeft);
  fields->SetDragMode(TDragMode::dmAutomatic);
  for (const char* s : {"CustNo", "Company", "Addr1", "City", "State", "Country", "Phone"}) fields->Items()->Add(s);
  fields->SetItemIndex(1);
  // The splitter starts at x 130, the list's right edge, and both align left, so it sits between
  // the list and the rest of the form.
  auto* splitter = AddControl<TSplitter>(w, "Splitter1", w, Bounds(130, 0, 4, 10));
  splitter->SetAlign(TAlign::alLeft);
  splitter->SetMinSize(60);

  auto* tools = AddControl<TPanel>(w, "ToolPanel", w, Bounds(0, 0, 10, 30));
  tools->SetAlign(TAlign::alTop);
  tools->SetCaption("");
  const char* hints[] = {"Select", "Insert Band", "Insert Text"};
  for (int i = 0; i < 3; ++i) {
    // Buttons are 24 wide on a 25-pixel pitch, at x 4, 29 and 54, and are named Tool0 to Tool2.
    auto* speed = AddControl<TSpeedButton>(w, ("Tool" + std::to_string(i)).c_str(), tools, Bounds(4 + 25 * i, 3, 24, 24));
    speed->SetFlat(true);
    // All three share group index 1, and only the first starts down.
    speed->SetGroupIndex(1);
    // Captions are the single letters S, B and T, taken from the string by index.
    speed->SetCaption(std::string(1, "SBT"[i]));
    speed->SetHint(hints[i]);
    speed->SetShowHint(true);
    speed->SetDown(i == 0);
  }

  // Left edge of the right-hand controls, just past the 130-pixel list and the 4-pixel splitter.
  const int x = 144;
  auto* radio = AddControl<TRadioGroup>(w, "rgBandType", w, Bounds(x, 40, 250, 96));
  radio->SetCaption("Bandtype");
  // Two columns for six items; index 1 is Detail.
  radio->SetColumns(2);
  for (const char* s : {"Default", "Detail", "ReportHeader", "ReportFooter", "GroupHeader", "GroupFooter"})
    radio->Items()->Add(s);
  radio->SetItemIndex(1);

  // x + 260 = 404, and with width 210 the box ends at 614, inside the 640-wide form.
  auto* group = AddControl<TGroupBox>(w, "GroupBox1", w, Bounds(x + 260, 40, 210, 96));
  group->SetCaption("Columns");
  auto* colLabel = AddControl<TLabel>(w, "Label1", group, Bounds(12, 26, 70, 17));
  colLabel->SetCaption("Columns :");
  auto* spin = AddControl<TSpinEdit>(w, "SpCol", group, Bounds(100, 22, 70, 24));
  spin->SetMinValue(1);
  spin->SetMaxValue(10);
  spin->SetValue(2);
  auto* keep = AddControl<TCheckBox>(w, "KeepTogether", group, Bounds(12, 56, 200, 20));
  keep->SetCaption("Keep together");
  keep->SetChecked(true);

  auto* dsLabel = AddControl<TLabel>(w, "Label2", w, Bounds(x, 148, 80, 17));
  dsLabel->SetCaption("Dataset :");
  auto* combo = AddControl<TComboBox>(w, "CbDataset", w, Bounds(x + 80, 144, 150, 24));
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->SetSorted(true);
  for (const char* s : {"Orders", "Customers", "Items"}) combo->Items()->Add(s);
  combo->SetItemIndex(0);
  auto* edit = AddControl<TEdit>(w, "EdGroupBy", w, Bounds(x + 240, 144, 230, 24));
  edit->SetText("[Customers.Country]");

  auto* tree = AddControl<TTreeView>(w, "DBTV", w, Bounds(x, 178, 230, 150));
  tree->SetReadOnly(true);
  tree->SetHideSelection(false);
  // Customers and Parts are roots; Orders sits under Customers, and Items under Orders.
  TTreeNode* customers = tree->Items()->Add(nullptr, "Customers");
  TTreeNode* orders = tree->Items()->AddChild(customers, "Orders");
  tree->Items()->AddChild(orders, "Items");
  tree->Items()->Add(nullptr, "Parts");
  customers->Expand(true);
  tree->SetSelected(orders);

  auto* memo = AddControl<TMemo>(w, "MSql", w, Bounds(x + 240, 178, 230, 110));
  // The newlines split the text into three lines.
  memo->Lines()->SetText("Select * from customers\nwhere Country = 'Germany'\norder by Company");
  memo->SetScrollBars(TScrollStyle::ssVertical);
  // 32 by 32, to match the bitmap DrawPageIcon draws.
  auto* image = AddControl<TImage>(w, "ProgramIcon", w, Bounds(x + 240, 296, 32, 32));
  DrawPageIcon(image);
  auto* text = AddControl<TStaticText>(w, "StaticText1", w, Bounds(x + 280, 302, 190, 20));
  text->SetCaption("kvreport");

  auto* tabs = AddControl<TTabControl>(w, "TabControl", w, Bounds(x, 340, 200, 28));
  tabs->Tabs()->Add("Live WYSIWYG");
  tabs->Tabs()->Add("Banded");
  tabs->SetTabIndex(0);
  auto* ok = AddControl<TButton>(w, "OK", w, Bounds(x + 310, 370, 80, 28));
  ok->SetCaption("OK");
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  // Cancel ends at 144 + 400 + 80 = 624, the same right edge region as the group box.
  auto* cancel = AddControl<TButton>(w, "Cancel", w, Bounds(x + 400, 370, 80, 28));
  cancel->SetCaption("Cancel");
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  return w;
}
