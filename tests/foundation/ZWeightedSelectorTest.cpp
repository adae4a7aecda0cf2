/*
 * Tests two weighted selectors, which draw an index from a list of weights: first what they share,
 * then how each one picks, then the factories that create them. Scripted draws program the random
 * values beforehand and check that none is left over, so how many values a draw consumes is tested
 * along with its result. The histogram tests use the seeded generator and allow a tolerance around
 * the expected counts. Programmed values are global state, so the fixture clears them before and
 * after its tests.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ZException.h"
#include "foundation/ZRandom.h"
#include "foundation/ZWeightedBiasedSelector.h"
#include "foundation/ZWeightedRandomGenerator.h"
#include "foundation/ZWeightedSelectorFactory.h"

namespace {

using ZTypes::ZULong;
using ZUtilities::ZWeightedBiasedSelector;
using ZUtilities::ZWeightedRandomGenerator;
using ZUtilities::ZWeightedSelector;
using Weights = std::vector<ZULong>;

// The generator output that a uniform real u stands for.
constexpr ZULong realOutput(double u) {
  // The factor is 2^32, so 0.25 gives 0x40000000. Keep u below 1: a u of 1.0 gives 2^32, one more
  // than 32 bits can hold.
  return static_cast<ZULong>(u * 4294967296.0);
}

class SelectorTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZUtilities::programRandomValues({});
    ZUtilities::seedRandomGenerator(7);
  }
  void TearDown() override { ZUtilities::programRandomValues({}); }

  // Draws with the given values programmed, and checks that the draw used
  // exactly those.
  static unsigned drawScripted(ZWeightedSelector& selector, const Weights& values) {
    ZUtilities::programRandomValues(values);
    const unsigned index = selector();
    // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
    // value; the index is handed back even when values are left.
    EXPECT_EQ(ZUtilities::programmedRandomValuesLeft(), 0u) << "draw used fewer values than scripted";
    return index;
  }

  static std::map<unsigned, int> histogram(ZWeightedSelector& selector, int draws) {
    // An index that was not drawn gets no entry, so count() tells whether it came up at all, and
    // at() throws for it.
    std::map<unsigned, int> counts;
    for (int i = 0; i < draws; ++i) {
      ++counts[selector()];
    }
    return counts;
  }
};

// What both kinds promise.
template <class S> class BothSelectorsTest : public SelectorTest {};
using SelectorKinds = ::testing::Types<ZWeightedRandomGenerator, ZWeightedBiasedSelector>;
TYPED_TEST_SUITE(BothSelectorsTest, SelectorKinds);

TYPED_TEST(BothSelectorsTest, countsWeightsAndDrainsToEmpty) {
  TypeParam selector;
  EXPECT_TRUE(selector.empty());
  EXPECT_TRUE(selector.invariant());

  selector.setWeights({4, 4, 4, 4});
  // Replaces the four earlier weights altogether. Afterwards size() counts all three items, while
  // numPossibilities() counts only the two with a weight above 0.
  selector.setWeights({3, 0, 2});
  EXPECT_EQ(selector.size(), 3u);
  EXPECT_EQ(selector.numPossibilities(), 2u);
  EXPECT_EQ(selector.getWeight(0), 3u);
  EXPECT_EQ(selector.getWeight(1), 0u);
  EXPECT_EQ(selector.getWeight(2), 2u);
  EXPECT_TRUE(selector.invariant());

  // The usual order: draw, then retire what was drawn.
  std::vector<unsigned> drawn;
  while (!selector.empty()) {
    const unsigned index = selector();
    // Stops the test if an item of weight 0 is drawn. Zeroing it again would change nothing, and
    // the loop might not end.
    ASSERT_NE(selector.getWeight(index), 0u);
    selector.zeroWeight(index);
    EXPECT_TRUE(selector.invariant());
    drawn.push_back(index);
  }
  // Sorted because the order of the two draws is left to chance.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<unsigned>{0, 2}));
  EXPECT_EQ(selector.size(), 3u); // the items stay, with weight 0

  selector.clear();
  EXPECT_EQ(selector.size(), 0u);
  EXPECT_TRUE(selector.invariant());
}

TYPED_TEST(BothSelectorsTest, drawingWithNothingToDrawThrows) {
  const Weights cases[] = {{}, {0, 0, 0}};
  for (const Weights& weights : cases) {
    TypeParam selector;
    selector.setWeights(weights);
    EXPECT_THROW(selector(), ZTypes::ZBadParameterException) << weights.size() << " items";
  }
  TypeParam drained;
  drained.setWeights({0, 5});
  // Takes away the only weight above 0, so the selector is as empty as one set to all zeros
  // although it still has two items.
  drained.zeroWeight(1);
  EXPECT_THROW(drained(), ZTypes::ZBadParameterException);
}

TYPED_TEST(BothSelectorsTest, indexBeyondTheItemsThrows) {
  TypeParam selector;
  selector.setWeights({1, 2});
  EXPECT_THROW(selector.getWeight(2), ZTypes::ZBadParameterException);
  EXPECT_THROW(selector.zeroWeight(2), ZTypes::ZBadParameterException);
  // The refused zeroWeight left both weights in place.
  EXPECT_EQ(selector.numPossibilities(), 2u);
}

TEST(SelectorPrintTest, printsTheKindsName) {
  std::ostringstream runningSum;
  ZWeightedRandomGenerator({1}).print(runningSum);
  EXPECT_EQ(runningSum.str(), "ZWeightedRandomGenerator{}");
  std::ostringstream biased;
  ZWeightedBiasedSelector().print(biased);
  EXPECT_EQ(biased.str(), "ZWeightedBiasedSelector{}");
}

// Running-sum generator -------------------------------------------------

struct RunningSumCase {
  ZULong r;
  unsigned expected;
};

class RunningSumDrawTest : public SelectorTest, public ::testing::WithParamInterface<RunningSumCase> {};

// The running sums of 3, 0, 2 are 3, 3, 5. So r = 1 to 3 stops at item 0, and r = 4 or 5 at item
// 2. Item 1 adds nothing to the sum, so item 0 has reached any r that item 1 would.
TEST_P(RunningSumDrawTest, drawsTheFirstItemWhoseRunningSumReachesR) {
  ZWeightedRandomGenerator generator({3, 0, 2});
  EXPECT_EQ(drawScripted(generator, {GetParam().r}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Weights302, RunningSumDrawTest,
                         ::testing::Values(RunningSumCase{1, 0}, RunningSumCase{2, 0}, RunningSumCase{3, 0},
                                           RunningSumCase{4, 2}, RunningSumCase{5, 2}));

TEST_F(SelectorTest, runningSumRIsDrawnFromOneToTheTotal) {
  ZWeightedRandomGenerator generator({3, 0, 2});
  ZUtilities::programRandomValues({0});
  EXPECT_THROW(generator(), ZTypes::ZException); // below 1
  ZUtilities::programRandomValues({6});
  EXPECT_THROW(generator(), ZTypes::ZException); // above the total 5
}

TEST_F(SelectorTest, runningSumDrawsInProportionToTheWeights) {
  ZWeightedRandomGenerator generator({3, 0, 2});
  const std::map<unsigned, int> counts = histogram(generator, 5000);
  EXPECT_EQ(counts.count(1), 0u);
  // 5000 draws at 3/5 and 2/5 give 3000 and 2000. The standard deviation is about 35, so 200
  // leaves ample room for chance.
  EXPECT_NEAR(counts.at(0), 3000, 200);
  EXPECT_NEAR(counts.at(2), 2000, 200);
}

TEST_F(SelectorTest, runningSumZeroingTakesTheWeightOutOfLaterSums) {
  ZWeightedRandomGenerator generator({3, 0, 2});
  generator.zeroWeight(0);
  // A second subtraction of 3 would spoil the total; it has to stay at 5 - 3 = 2.
  generator.zeroWeight(0); // already 0: nothing
  EXPECT_EQ(generator.numPossibilities(), 1u);
  EXPECT_EQ(generator.getWeight(0), 0u);
  EXPECT_EQ(generator.getWeight(2), 2u);
  // The total is now 2: r = 1 and r = 2 both land on item 2.
  EXPECT_EQ(drawScripted(generator, {1}), 2u);
  EXPECT_EQ(drawScripted(generator, {2}), 2u);
  ZUtilities::programRandomValues({3});
  EXPECT_THROW(generator(), ZTypes::ZException);
}

struct OverflowCase {
  const char* name;
  Weights weights;
  bool overflows;
  unsigned drawnAtTotal; // the item that r = total draws when there is no overflow
};

class RunningSumOverflowTest : public SelectorTest, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(RunningSumOverflowTest, aTotalBeyond32BitsLeavesTheGeneratorEmpty) {
  // Starts with weights in place, so that the overflow cases show the old ones are dropped and not
  // kept after the throw.
  ZWeightedRandomGenerator generator({1, 2, 3});
  if (!GetParam().overflows) {
    generator.setWeights(GetParam().weights);
    EXPECT_EQ(generator.size(), GetParam().weights.size());
    // The weights of each case without overflow add up to exactly 0xFFFFFFFF, so this r is the
    // total itself.
    EXPECT_EQ(drawScripted(generator, {0xFFFFFFFFu}), GetParam().drawnAtTotal);
    return;
  }
  try {
    generator.setWeights(GetParam().weights);
    FAIL() << "no throw";
  } catch (const ZTypes::ZBadParameterException& e) {
    // The text tells this refusal from others that throw the same exception type.
    EXPECT_STREQ(e.what(), "running sum overflow");
  }
  EXPECT_EQ(generator.size(), 0u);
  EXPECT_TRUE(generator.empty());
  EXPECT_TRUE(generator.invariant());
  EXPECT_THROW(generator(), ZTypes::ZBadParameterException);
}

// In overMidway the first two weights make 0xFFFFFFF5 and adding 0x10 passes 32 bits, with one
// more weight still to come. In zeroesAfterFull the sum is full at item 0 and the zeros behind it
// must not count as overflow.
INSTANTIATE_TEST_SUITE_P(Totals, RunningSumOverflowTest,
                         ::testing::Values(OverflowCase{"exactlyFull", {0xFFFFFFFEu, 1}, false, 1},
                                           OverflowCase{"oneOver", {0xFFFFFFFFu, 1}, true, 0},
                                           OverflowCase{"overMidway", {5, 0xFFFFFFF0u, 0x10u, 7}, true, 0},
                                           OverflowCase{"zeroesAfterFull", {0xFFFFFFFFu, 0, 0}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Biased selector --------------------------------------------------------

TEST_F(SelectorTest, biasZeroDrawsOnlyAmongTheHighestWeights) {
  ZWeightedBiasedSelector selector;
  selector.setWeights({1, 5, 5, 2, 5});
  // Each draw tests one step down (never taken with bias 0), then picks among
  // the items of weight 5 in index order.
  EXPECT_EQ(drawScripted(selector, {realOutput(0.0), 0}), 1u);
  EXPECT_EQ(drawScripted(selector, {realOutput(0.0), 1}), 2u);
  EXPECT_EQ(drawScripted(selector, {realOutput(0.0), 2}), 4u);

  // The script is used up by now, so these draws come from the seeded generator. Three equal items
  // share 3000 draws, about 1000 each.
  const std::map<unsigned, int> counts = histogram(selector, 3000);
  EXPECT_EQ(counts.size(), 3u);
  for (unsigned index : {1u, 2u, 4u}) {
    EXPECT_NEAR(counts.at(index), 1000, 150) << "item " << index;
  }

  for (unsigned index : {1u, 2u, 4u}) {
    selector.zeroWeight(index);
  }
  // With the fives gone, item 3 is alone at the highest weight, 2. The step down to weight 1 is
  // still tested, which takes one value, but a group of one item needs no value for a pick.
  EXPECT_EQ(drawScripted(selector, {realOutput(0.0)}), 3u);
  selector.zeroWeight(3);
  EXPECT_EQ(drawScripted(selector, {}), 0u); // one group, one item: nothing to draw
}

TEST_F(SelectorTest, biasZeroWithOneHighestItemAlwaysDrawsIt) {
  ZWeightedBiasedSelector selector;
  selector.setWeights({1, 2, 3, 4, 1, 2, 3, 9});
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(selector(), 7u);
  }
}

struct StepCase {
  const char* name;
  float bias;
  Weights weights;
  Weights script; // the reals (as generator outputs), then the pick within the group
  unsigned expected;
};

class BiasedStepTest : public SelectorTest, public ::testing::WithParamInterface<StepCase> {};

// In oneStep the first chance is 4 * 1 / 8 = 0.5. The real 0.25 is below it, so the draw moves to
// weight 4. The next chance is 2 * 1 / 4 = 0.5, and 0.75 stays there, on item 1. In toTheBottom
// two reals are enough, since no group lies below weight 2.
TEST_P(BiasedStepTest, stepsDownWhileTheRealIsBelowLowerTimesBiasOverCurrent) {
  ZWeightedBiasedSelector selector(GetParam().bias);
  selector.setWeights(GetParam().weights);
  EXPECT_EQ(drawScripted(selector, GetParam().script), GetParam().expected);
}

// A script ends with a pick only where the group reached has several items. In realOfOneStays the
// draw stays with the two fours, and the 1 picks the second of them, item 1.
INSTANTIATE_TEST_SUITE_P(Steps, BiasedStepTest,
                         ::testing::Values(
                             // weights 8, 4, 2 with bias 1: each step down has chance 1/2
                             StepCase{"stays", 1.0f, {8, 4, 2}, {realOutput(0.75)}, 0},
                             StepCase{"oneStep", 1.0f, {8, 4, 2}, {realOutput(0.25), realOutput(0.75)}, 1},
                             StepCase{
                                 "toTheBottom", 1.0f, {8, 4, 2}, {realOutput(0.25), realOutput(0.25)}, 2},
                             StepCase{"atTheChanceStays", 1.0f, {8, 4, 2}, {realOutput(0.5)}, 0},
                             // chance 4 * 2 / 4 = 2: taken unless the real is exactly 1
                             StepCase{"chanceAboveOne", 2.0f, {4, 4, 2}, {0xFFFFFF00u}, 2},
                             StepCase{"realOfOneStays", 2.0f, {4, 4, 2}, {0xFFFFFFFFu, 1}, 1},
                             // zeros are no group of their own
                             StepCase{"zeroIsNoGroup", 1.0f, {0, 6, 0}, {}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectorTest, biasedCopiesAreIndependent) {
  ZWeightedBiasedSelector original;
  original.setWeights({5, 5});
  {
    // The inner block ends the life of both copies before the original is used again, so state
    // shared between them would show in the checks after it.
    ZWeightedBiasedSelector copy(original);
    copy.zeroWeight(0);
    EXPECT_EQ(copy.numPossibilities(), 1u);
    ZWeightedBiasedSelector assigned;
    assigned = copy;
    assigned.zeroWeight(1);
    EXPECT_TRUE(assigned.empty());
    EXPECT_EQ(copy.numPossibilities(), 1u);
  }
  EXPECT_EQ(original.numPossibilities(), 2u);
  // Equal weights form one group, so no step down is tested and the single value 0 picks the first
  // item.
  EXPECT_EQ(drawScripted(original, {0}), 0u);
}

// Factories -----------------------------------------------------------------

TEST_F(SelectorTest, factoriesMakeANewEmptySelectorOfTheirKindEachTime) {
  const ZUtilities::BasicZWeightedSelectorFactory<ZWeightedRandomGenerator> runningSum;
  const ZUtilities::BasicZWeightedSelectorFactory<ZWeightedBiasedSelector> biasZero;
  const ZUtilities::BasicZWeightedSelectorFactory1<ZWeightedBiasedSelector, float> biasHalf(0.5f);
  const ZUtilities::ZWeightedSelectorFactory* factories[] = {&runningSum, &biasZero, &biasHalf};
  for (const auto* factory : factories) {
    std::unique_ptr<ZWeightedSelector> first = factory->create();
    std::unique_ptr<ZWeightedSelector> second = factory->create();
    // Both selectors are alive here, so equal addresses could only mean that the factory handed
    // out one object twice.
    ASSERT_NE(first.get(), second.get());
    EXPECT_EQ(first->size(), 0u);
    EXPECT_TRUE(first->empty());
  }
  // The temporary pointer keeps its selector alive until the end of this statement, long enough
  // for the cast and the comparison.
  EXPECT_NE(dynamic_cast<ZWeightedRandomGenerator*>(runningSum.create().get()), nullptr);

  // Weights 2 and 1: the chance of stepping down is 1 * bias / 2.
  std::unique_ptr<ZWeightedSelector> zero = biasZero.create();
  zero->setWeights({2, 1});
  EXPECT_EQ(drawScripted(*zero, {realOutput(0.0)}), 0u);

  std::unique_ptr<ZWeightedSelector> half = biasHalf.create();
  half->setWeights({2, 1});
  // With bias 0.5 the chance is 1 * 0.5 / 2 = 0.25, so 0.2 steps down to item 1 and 0.3 stays on
  // item 0. This shows that the factory passes its argument on to the selectors it creates.
  EXPECT_EQ(drawScripted(*half, {realOutput(0.2)}), 1u);
  EXPECT_EQ(drawScripted(*half, {realOutput(0.3)}), 0u);
}

} // namespace
