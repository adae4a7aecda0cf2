// The opening hand: its five tiles, and a larger capacity filled at random
// from the rest of the deck.

#include <gtest/gtest.h>

#include <set>

#include "ai/AITestSupport.h"
#include "ai/BasicHandStrategy.h"
#include "foundation/ZRandom.h"

namespace TavrelAI {
namespace {

using AITestSupport::thrownMessage;
using AITestSupport::tilesOf;
using Tavrel::TileType;
typedef TileType::TileTypeEnum T;

class BasicHandStrategyTest : public ::testing::Test {
protected:
  // Seeds the generator before each test, so the random hands, and the check that two of them
  // differ, come out the same on every run.
  void SetUp() override { ZUtilities::seedRandomGenerator(4357); }
};

TEST_F(BasicHandStrategyTest, ChosenTilesMakeTheHand) {
  const BasicHandStrategy strategy(T::buddha2, T::buddha3, T::buddha4, T::ship1A, T::ship2);
  // The comparison is between sets, so the order in which the hand holds its tiles does not
  // matter.
  EXPECT_EQ((std::set<int>{T::buddha2, T::buddha3, T::buddha4, T::ship1A, T::ship2}),
            tilesOf(strategy.hand()));
  EXPECT_EQ(5, strategy.hand().getHandCapacity().getZLong());
}

TEST_F(BasicHandStrategyTest, ATileNamedTwiceIsRefused) {
  EXPECT_EQ("attempt to draw tile that is not in deck", thrownMessage<ZTypes::ZException>([] {
              // Ronin is both the first and the third tile. The first draw takes it out of the
              // deck, so the second finds none and the constructor throws.
              BasicHandStrategy(T::ronin, T::ship1A, T::ronin, T::ship2, T::rice3);
            }));
}

TEST_F(BasicHandStrategyTest, ARandomHandHoldsFiveDifferentTiles) {
  const BasicHandStrategy first;
  const BasicHandStrategy second;
  EXPECT_EQ(5u, tilesOf(first.hand()).size());
  EXPECT_EQ(5, first.hand().getHandCapacity().getZLong());
  // Two draws from the one random source.
  EXPECT_NE(tilesOf(first.hand()), tilesOf(second.hand()));
}

struct CapacityCase {
  const char* name;
  int capacity;
};

// Five is the size the hand already has and must be accepted as no change; seven adds two random
// tiles, and twenty leaves none in the deck.
const CapacityCase CAPACITIES[] = {{"same", 5}, {"seven", 7}, {"wholeDeck", 20}};

class HandCapacities : public BasicHandStrategyTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(HandCapacities, AGrownHandKeepsItsTilesAndFillsUpAtRandom) {
  const CapacityCase& c = GetParam();
  BasicHandStrategy strategy(T::tavrel3, T::ronin, T::ship1A, T::ship1B, T::ship2);
  strategy.setHandCapacity(Tavrel::HandCapacity(static_cast<ZTypes::ZUByte>(c.capacity)));
  const std::set<int> tiles = tilesOf(strategy.hand());
  // tilesOf merges equal tiles, so reaching the full capacity proves that the random fill repeated
  // neither a kept tile nor one of its own.
  EXPECT_EQ(static_cast<std::size_t>(c.capacity), tiles.size());
  EXPECT_EQ(c.capacity, strategy.hand().getHandCapacity().getZLong());
  for (const int kept : {T::tavrel3, T::ronin, T::ship1A, T::ship1B, T::ship2}) {
    EXPECT_EQ(1u, tiles.count(kept)) << kept;
  }
}

INSTANTIATE_TEST_SUITE_P(Capacities, HandCapacities, ::testing::ValuesIn(CAPACITIES),
                         [](const ::testing::TestParamInfo<CapacityCase>& info) { return info.param.name; });

TEST_F(BasicHandStrategyTest, AHandDoesNotShrink) {
  BasicHandStrategy strategy(T::tavrel3, T::ronin, T::ship1A, T::ship1B, T::ship2);
  strategy.setHandCapacity(Tavrel::HandCapacity(8));
  const Tavrel::Hand before = strategy.hand();
  // Five was the original size, but the hand has since grown to eight, and the current capacity is
  // what counts. The refusal must leave both tiles and capacity as they were.
  EXPECT_EQ("attemp to shrink initial hand",
            thrownMessage<ZTypes::ZException>([&] { strategy.setHandCapacity(Tavrel::HandCapacity(5)); }));
  EXPECT_EQ(tilesOf(before), tilesOf(strategy.hand()));
  EXPECT_EQ(8, strategy.hand().getHandCapacity().getZLong());
}

} // namespace
} // namespace TavrelAI
