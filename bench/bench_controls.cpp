// Moving a control on a form whose WindowProc a hook has replaced: every
// SetBounds sends window-position-changed, move and size through the hook.
#include <benchmark/benchmark.h>

#include "toolkit/controls/form.h"
#include "toolkit/controls/panel.h"

using namespace kv;

static void BM_SetBoundsUnderHook(benchmark::State& state) {
  TForm* form = TForm::Create(nullptr);
  TPanel* panel = TPanel::Create(form);
  panel->SetParent(form);
  int seen = 0;
  TWndMethod saved = panel->WindowProc;
  panel->WindowProc = [&seen, saved](TMessage& m) {
    ++seen;
    saved(m);
  };
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) panel->SetBounds(i % 300, i % 200, 50 + i % 7, 40 + i % 5);
  }
  benchmark::DoNotOptimize(seen);
  state.SetItemsProcessed(state.iterations() * 10000);
  panel->WindowProc = saved;
  form->Free();
}
BENCHMARK(BM_SetBoundsUnderHook)->Unit(benchmark::kMillisecond);
