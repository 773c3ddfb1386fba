/*
 * Builds the navigator window in code: a dialog-border, stay-on-top form, a client-aligned panel,
 * and four flat speed buttons with drawn arrow glyphs placed around a disabled edit that shows the
 * page text. Each button's click handler is registered on the class by name and wired to its
 * button in the constructor. Every handler turns the click into a page number on Report through
 * IPageNavigable. None of them clamps the number, and they do nothing while Report is null.
 */
#include "controls/fmnavband.h"

#include <string>
#include <vector>

#include "toolkit/controls/edit.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/speedbutton.h"
#include "toolkit/core/classbuilder.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/graphics/font.h"
#include "toolkit/graphics/pen.h"

namespace kv {

KV_IMPLEMENT_CLASS(TFMNavBand)
void TFMNavBand::RegisterMembers(TClassBuilder<TFMNavBand>& c) {
  // Makes the four handlers known to the class under their own names.
  c.Method("SpeedButton1Click", &TFMNavBand::SpeedButton1Click);
  c.Method("SpeedButton2Click", &TFMNavBand::SpeedButton2Click);
  c.Method("SpeedButton3Click", &TFMNavBand::SpeedButton3Click);
  c.Method("SpeedButton4Click", &TFMNavBand::SpeedButton4Click);
}

namespace {

enum class TArrow { First, Previous, Next, Last };

// A 10 x 9 button image: a black triangle, with a bar for first and last.
std::unique_ptr<TBitmap> ArrowGlyph(TArrow arrow) {
  auto glyph = std::make_unique<TBitmap>();
  glyph->SetSize(10, 9);
  TCanvas* canvas = glyph->Canvas();
  // ColorToRGB resolves the button-face colour, so the glyph background is painted in that colour
  // as it is at drawing time.
  canvas->Brush()->SetColor(ColorToRGB(clBtnFace));
  canvas->FillRect({0, 0, 10, 9});
  canvas->Brush()->SetColor(clBlack);
  canvas->Pen()->SetColor(clBlack);
  bool left = arrow == TArrow::First || arrow == TArrow::Previous;
  // Left-pointing arrows get tip x = 2 and base x = 7, so the triangle is (2,4), (7,0), (7,8);
  // right-pointing ones are mirrored with tip x = 7 and base x = 2.
  int tip = left ? 2 : 7, base = left ? 7 : 2;
  canvas->Polygon({{tip, 4}, {base, 0}, {base, 8}});
  // The bar takes columns 0–1 for First and columns 8–9 for Last, on the far side of the tip from
  // the base.
  if (arrow == TArrow::First) canvas->FillRect({0, 0, 2, 9});
  if (arrow == TArrow::Last) canvas->FillRect({8, 0, 10, 9});
  return glyph;
}

}  // namespace

TFMNavBand::TFMNavBand(TComponent* owner) : TForm(owner) {
  SetName("FMNavBand");
  SetCaption("Navigator");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetPosition(TPosition::poScreenCenter);
  SetClientWidth(228);
  SetClientHeight(33);
  Font()->SetName("MS Sans Serif");
  Font()->SetHeight(-13);

  NavPanel = TPanel::Create(this);
  NavPanel->SetName("NavPanel");
  NavPanel->SetParent(this);
  NavPanel->SetAlign(TAlign::alClient);
  NavPanel->SetBevelOuter(TBevelCut::bvNone);
  NavPanel->SetCaption("");

  // Each button is 25 × 25 at top 4, so the lefts 4, 30 and 166, 192 leave a 1-pixel gap within
  // each pair and room for the edit between the pairs.
  auto button = [this](const char* name, int left, TArrow arrow, void (TFMNavBand::*click)(TObject*)) {
    TSpeedButton* b = TSpeedButton::Create(this);
    b->SetName(name);
    b->SetParent(NavPanel);
    b->SetBounds(left, 4, 25, 25);
    b->SetFlat(true);
    // The bitmap returned by ArrowGlyph is destroyed when this statement ends.
    b->SetGlyph(ArrowGlyph(arrow).get());
    b->OnClick = TNotifyEvent(this, click);
    return b;
  };
  SpeedButton1 = button("SpeedButton1", 4, TArrow::First, &TFMNavBand::SpeedButton1Click);
  SpeedButton2 = button("SpeedButton2", 30, TArrow::Previous, &TFMNavBand::SpeedButton2Click);
  PageCount = TEdit::Create(this);
  PageCount->SetName("PageCount");
  PageCount->SetParent(NavPanel);
  PageCount->SetBorderStyle(TBorderStyle::bsNone);
  // The edit keeps its own height and spans x 58 to 163, between the two pairs of buttons.
  PageCount->SetBounds(58, 10, 105, PageCount->Height());
  PageCount->SetEnabled(false);
  PageCount->SetText("Page :");
  SpeedButton3 = button("SpeedButton3", 166, TArrow::Next, &TFMNavBand::SpeedButton3Click);
  SpeedButton4 = button("SpeedButton4", 192, TArrow::Last, &TFMNavBand::SpeedButton4Click);
}

// Without a report the buttons have nothing to page.
void TFMNavBand::SpeedButton1Click(TObject*) {
  // Pages run from 1 to PageCount, so this asks for the first page.
  if (Report) Report->SetPageIndex(1);
}

void TFMNavBand::SpeedButton2Click(TObject*) {
  // Nothing is clamped: on page 1 this asks the report for page 0.
  if (Report) Report->SetPageIndex(Report->GetPageIndex() - 1);
}

void TFMNavBand::SpeedButton3Click(TObject*) {
  if (Report) Report->SetPageIndex(Report->GetPageIndex() + 1);
}

void TFMNavBand::SpeedButton4Click(TObject*) {
  // PageCount is the number of the last page.
  if (Report) Report->SetPageIndex(Report->PageCount());
}

}  // namespace kv
