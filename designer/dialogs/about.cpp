/*
 * Builds the designer's info dialog in code: a sunken panel holds a drawn program icon and four
 * labels, and an OK button below it closes the dialog with mrOk.
 */
#include "designer/dialogs/about.h"

#include "designer/dialogs/dialogparts.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/pen.h"
#include "toolkit/graphics/picture.h"

namespace kv {

KV_IMPLEMENT_CLASS(TAboutBox)
void TAboutBox::RegisterMembers(TClassBuilder<TAboutBox>&) {}

namespace {

// The program icon: a report page with a band and ruled lines.
void DrawProgramIcon(TImage* image) {
  // The icon is drawn on a local 32 by 32 bitmap and then handed to the image's picture.
  TBitmap icon;
  icon.SetSize(32, 32);
  TCanvas* c = icon.Canvas();
  c->Brush()->SetColor(clBtnFace);
  // Fills the whole bitmap with the button face colour, so the page appears to sit on the dialog's
  // background.
  c->FillRect(Rect(0, 0, 32, 32));
  c->Brush()->SetColor(clWhite);
  c->Pen()->SetColor(RGB(0x1F, 0x3A, 0x60));
  // The page: a white rectangle with a dark blue outline, 22 pixels wide and 30 pixels high.
  c->Rectangle(5, 1, 27, 31);
  c->Brush()->SetColor(RGB(0xC8, 0xD8, 0xF0));
  // A light blue band across the top of the page.
  c->Rectangle(8, 4, 24, 10);
  // The ruled lines fall at y = 14, 18, 22 and 26, four lines in all, each 14 pixels long.
  for (int y = 14; y < 28; y += 4) {
    c->MoveTo(9, y);
    c->LineTo(23, y);
  }
  image->Picture()->SetGraphic(&icon);
}

}  // namespace

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner) {
  SetName("AboutBox");
  // Sets the title to Info and the client size to 367 by 268.
  SetDialogLook(this, "Info", 367, 268);
  Panel1 = AddControl<TPanel>(this, "Panel1", this, Bounds(8, 8, 351, 210));
  Panel1->SetBevelOuter(TBevelCut::bvLowered);
  Panel1->SetCaption("");
  ProgramIcon = AddControl<TImage>(this, "ProgramIcon", Panel1, Bounds(12, 12, 32, 32));
  DrawProgramIcon(ProgramIcon);
  ProductName = AddControl<TLabel>(this, "ProductName", Panel1, Bounds(60, 16, 280, 16));
  ProductName->SetCaption("Ostraline KVZoziruZeza");
  Version = AddControl<TLabel>(this, "Version", Panel1, Bounds(60, 44, 280, 16));
  Version->SetCaption("Version 1.0");
  Copyright = AddControl<TLabel>(this, "Copyright", Panel1, Bounds(12, 80, 330, 16));
  Copyright->SetCaption("Banded reports designed and printed: kvreport");
  Comments = AddControl<TLabel>(this, "Comments", Panel1, Bounds(12, 110, 330, 80));
  // The comments label starts empty; word wrap lets longer text fill its 80 pixel height.
  Comments->SetCaption("");
  Comments->SetWordWrap(true);
  OKButton = AddControl<TButton>(this, "OKButton", this, Bounds(144, 230, 80, 28));
  OKButton->SetCaption("OK");
  // As the default button, OK answers the Enter key, and its modal result mrOk ends ShowModal.
  OKButton->SetDefault(true);
  OKButton->SetModalResult(mrOk);
  SetActiveControl(OKButton);
}

}  // namespace kv
