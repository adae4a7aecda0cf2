// Building selectors and drawing from them the way a move-tree node does:
// set a few dozen weights, then draw and retire items until none is left.

#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/ZRandom.h"
#include "foundation/ZWeightedBiasedSelector.h"
#include "foundation/ZWeightedRandomGenerator.h"

namespace {

using ZTypes::ZULong;

std::vector<ZULong> nodeWeights(int count) {
  std::vector<ZULong> weights;
  for (int i = 0; i < count; ++i) {
    // A spread of values with repeats and some zeros, like valued moves.
    weights.push_back(static_cast<ZULong>((i * 7919) % 13) * 100);
  }
  return weights;
}

template <class Selector> void drainSelector(benchmark::State& state, Selector& selector) {
  ZUtilities::seedRandomGenerator(4357);
  const std::vector<ZULong> weights = nodeWeights(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    selector.setWeights(weights);
    while (!selector.empty()) {
      const unsigned index = selector();
      selector.zeroWeight(index);
      benchmark::DoNotOptimize(index);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Selector> void drawOnly(benchmark::State& state, Selector& selector) {
  ZUtilities::seedRandomGenerator(4357);
  selector.setWeights(nodeWeights(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(selector());
  }
}

void BM_RunningSumBuildAndDrain(benchmark::State& state) {
  ZUtilities::ZWeightedRandomGenerator selector;
  drainSelector(state, selector);
}

void BM_BiasedBuildAndDrain(benchmark::State& state) {
  ZUtilities::ZWeightedBiasedSelector selector(0.5f);
  drainSelector(state, selector);
}

void BM_RunningSumDraw(benchmark::State& state) {
  ZUtilities::ZWeightedRandomGenerator selector;
  drawOnly(state, selector);
}

void BM_BiasedDraw(benchmark::State& state) {
  ZUtilities::ZWeightedBiasedSelector selector(0.5f);
  drawOnly(state, selector);
}

} // namespace

BENCHMARK(BM_RunningSumBuildAndDrain)->Arg(12)->Arg(48);
BENCHMARK(BM_BiasedBuildAndDrain)->Arg(12)->Arg(48);
BENCHMARK(BM_RunningSumDraw)->Arg(12)->Arg(48);
BENCHMARK(BM_BiasedDraw)->Arg(12)->Arg(48);
