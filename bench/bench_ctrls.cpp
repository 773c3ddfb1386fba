// Zooming a report page: 50 bands of 6 controls each, from 100 to 200 percent and back.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/kvstretcher.h"
#include "controls/kvswrect.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/panel.h"
#include "toolkit/core/stringlist.h"
#include "toolkit/graphics/font.h"

using namespace kv;

namespace {

// Fixture shared by both zoom benchmarks. Form is declared before Page because Page's initializer
// passes Form as owner. Every band and control below is also created with Form as owner, so the
// destructor's Form->Free releases the whole tree.
struct ZoomedPage {
  TForm* Form = TForm::Create(nullptr);
  TPanel* Page = TPanel::Create(Form);
  TKVStretcher* Stretcher = nullptr;

  ZoomedPage() {
    Page->SetBounds(0, 0, 794, 1123);
    Page->SetParent(Form);
    // Band b sits at top 10 + 22b with height 20, so the last band (b = 49) spans 1088 to 1108 and
    // stays inside the page height of 1123.
    for (int b = 0; b < 50; ++b) {
      TKVShadowRect* band = TKVShadowRect::Create(Form);
      band->SetBounds(20, 10 + b * 22, 750, 20);
      band->SetParent(Page);
      for (int c = 0; c < 6; ++c) {
        // Even c gives labels and odd c gives panels, alternating across the band. Cell c starts
        // at 5 + 120c, so c = 5 ends at 715, inside the 750-wide band.
        TControl* control = c % 2 == 0 ? static_cast<TControl*>(TLabel::Create(Form))
                                       : static_cast<TControl*>(TPanel::Create(Form));
        control->SetBounds(5 + c * 120, 2, 110, 14);
        control->Font()->SetSize(9);
        control->SetParent(band);
      }
    }
    // Stretching is switched on only after all 50 bands and 300 controls exist. The first zoom
    // after that records the whole page.
    Stretcher = TKVStretcher::Create(Page);
    Stretcher->SetStretchBorder(true);
    Stretcher->SetStretchFont(true);
    // Adds the bands' ShadowWidth property to the stretcher's property list, alongside the border
    // and font stretching set just above.
    Stretcher->PropList()->Add("TKVShadowRect.ShadowWidth");
    Stretcher->SetStretch(true);
  }
  ~ZoomedPage() { Form->Free(); }
};

void BM_ZoomPage100To200AndBack(benchmark::State& state) {
  ZoomedPage page;
  page.Stretcher->SetZoom(200);  // records the page once, outside the timing
  page.Stretcher->SetZoom(100);
  for (auto _ : state) {
    page.Stretcher->SetZoom(200);
    page.Stretcher->SetZoom(100);
  }
  // Each iteration ends at zoom 100, so the page must be back at the width of 794 given in the
  // constructor.
  if (page.Page->Width() != 794) state.SkipWithError("the page did not return to its size");
}
BENCHMARK(BM_ZoomPage100To200AndBack)->Unit(benchmark::kMillisecond);

// The first zoom after stretching is switched on also records every control.
void BM_FirstZoomWithRecording(benchmark::State& state) {
  for (auto _ : state) {
    // Building and deleting the page are paused out of the timing. Only the first zoom pair, with
    // its recording, is measured.
    state.PauseTiming();
    auto* page = new ZoomedPage();
    state.ResumeTiming();
    page->Stretcher->SetZoom(200);
    page->Stretcher->SetZoom(100);
    state.PauseTiming();
    delete page;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstZoomWithRecording)->Unit(benchmark::kMillisecond);

}  // namespace

