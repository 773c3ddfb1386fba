/*
 * Streams a form holding two shadow rectangles, a hook component and a stretcher through text and
 * back. It checks that the written text names the expected properties and that reading and writing
 * again reproduces it exactly. It also checks that bounds, the navy shadow brush and the
 * stretcher's link to its page are restored. Last, it shows the loaded stretcher is live: zoom 200
 * doubles the framed rectangle's bounds and its shadow width.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/kvstretcher.h"
#include "controls/kvswrect.h"
#include "controls/kvwinprocs.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/registration.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/core/strings.h"
#include "toolkit/graphics/brush.h"
#include "toolkit/stream/textreader.h"
#include "toolkit/stream/textwriter.h"

using namespace kv;

namespace {

// TextToComponent finds classes by name, so these three must be registered beside the standard
// controls before any text is read.
void RegisterClassesUsed() {
  RegisterControlClasses();
  RegisterClasses({TKVShadowRect::StaticClass(), TKVStretcher::StaticClass(), TKVWinProcs::StaticClass()});
}

// A form with a shadow rectangle at its created size, one at another size
// with its own frame, a hook component and a stretcher on a page.
TForm* BuildForm() {
  TForm* form = TForm::Create(nullptr);
  form->SetName("Window");
  TPanel* page = TPanel::Create(form);
  page->SetName("Page");
  page->SetBounds(0, 0, 300, 200);  // inside the form: no scroll ranges
  page->SetParent(form);
  // Left at its created size, which the text is expected to show as 100 x 50 with Curve 10 and
  // ShadowWidth 4.
  TKVShadowRect* plain = TKVShadowRect::Create(form);
  plain->SetName("Plain");
  plain->SetParent(page);
  TKVShadowRect* framed = TKVShadowRect::Create(form);
  framed->SetName("Framed");
  framed->SetBounds(10, 60, 120, 60);
  framed->SetRounded(false);
  framed->SetFrameOptions({TFrameOption::foDrawLeft, TFrameOption::foDrawBottom});
  framed->ShadowBrush()->SetColor(clNavy);
  framed->SetParent(page);
  TKVWinProcs* hooks = TKVWinProcs::Create(form);
  hooks->SetName("Hooks");
  // The rectangle is listed by name, so it is written as a string list holding 'Framed'.
  hooks->NoUseControl()->Add("Framed");
  TKVStretcher* stretcher = TKVStretcher::Create(form);
  stretcher->SetName("Stretcher");
  // A component reference, written as "StretchControl = Page" and resolved to the copy's own page
  // after reading.
  stretcher->SetStretchControl(page);
  // This line lets a zoom scale the rectangles' ShadowWidth; the copy shows it going from 4 to 8
  // at zoom 200.
  stretcher->PropList()->Add("TKVShadowRect.ShadowWidth");
  stretcher->SetStretchBorder(true);
  stretcher->SetStretchFont(true);
  stretcher->SetStretch(true);
  return form;
}

}  // namespace

TEST(CtrlsStreaming, ShadowRectanglesHooksAndStretchersReadBackAsWritten) {
  RegisterClassesUsed();
  TForm* original = BuildForm();
  original->Realign();  // the form's scroll ranges as loading leaves them
  std::string text = ComponentToText(original);
  for (const char* expected : {"object Plain: TKVShadowRect", "Width = 100", "Height = 50", "Curve = 10",
                               "ShadowWidth = 4", "Rounded = True", "FrameOptions = [foDrawLeft, foDrawBottom]",
                               "NoUseControl.Strings = (", "'Framed'", "StretchControl = Page",
                               "'TKVShadowRect.ShadowWidth'", "Stretch = True"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

  TForm* copy = TForm::Create(nullptr);
  TextToComponent(text, copy);
  // Identical text after a second write shows that no property was lost or gained on reading.
  EXPECT_EQ(ComponentToText(copy), text);
  auto* plain = static_cast<TKVShadowRect*>(copy->FindComponent("Plain"));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->BoundsRect(), Bounds(0, 0, 100, 50));
  auto* framed = static_cast<TKVShadowRect*>(copy->FindComponent("Framed"));
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(framed->BoundsRect(), Bounds(10, 60, 120, 60));
  EXPECT_EQ(framed->ShadowBrush()->Color(), clNavy);
  auto* stretcher = static_cast<TKVStretcher*>(copy->FindComponent("Stretcher"));
  ASSERT_NE(stretcher, nullptr);
  EXPECT_EQ(stretcher->StretchControl(), copy->FindComponent("Page"));
  EXPECT_TRUE(stretcher->Stretch());
  // Framed starts at (10, 60, 120, 60), so doubling gives (20, 120, 240, 120).
  stretcher->SetZoom(200);
  EXPECT_EQ(framed->BoundsRect(), Bounds(20, 120, 240, 120));
  EXPECT_EQ(framed->ShadowWidth(), 8);
  copy->Free();
  original->Free();
}
