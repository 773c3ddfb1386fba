// Creating and freeing many components with one owner must stay linear: a report
// page owns one component per placed band instance. The baseline allocates and
// frees plain objects of the same size in the same pattern, to show what the
// machine's memory alone costs at each size.
#include <benchmark/benchmark.h>

#include <vector>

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

namespace {
struct TPlainObject {
  virtual ~TPlainObject() = default;
  char Payload[sizeof(TComponent) - sizeof(void*)];
};
}  // namespace

static void BM_BaselinePlainAllocation(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<TPlainObject*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(new TPlainObject());
    while (!objects.empty()) {
      delete objects.back();
      objects.pop_back();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BaselinePlainAllocation)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
