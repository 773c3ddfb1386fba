// Creating and freeing many components with one owner must stay linear: a report
// page owns one component per placed band instance.
#include <benchmark/benchmark.h>

#include "toolkit/core/component.h"

using namespace kv;

static void BM_CreateAndFreeOwnedComponents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TComponent* owner = TComponent::Create(nullptr);
    for (int i = 0; i < count; ++i) TComponent::Create(owner);
    owner->Free();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateAndFreeOwnedComponents)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
