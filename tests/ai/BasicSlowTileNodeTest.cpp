// The slow tiles' weights: a placement against the worth of its tile, an
// exchange by its gain against the worth of the exchange tile, and a skip of
// weight 1.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ai/AITestSupport.h"
#include "ai/BasicSlowTileNode.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/NodeTestSupport.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;
typedef Tavrel::TileType::TileTypeEnum T;

// The small test board in game play; player 0 has a buddha4 on land 1.
class BasicSlowTileNodeTest : public ScriptedOpinionNodeTest<BasicSlowTileNode> {
protected:
  // Gives the exchange tests a tile to move, since they name land 1 as the source.
  void prepareBoard(Board& board) override { board.placeLand(P0, T::buddha4, 1); }
};

struct PlacementCase {
  const char* name;
  float placement;
  float tile;
  ZTypes::ZULong weight;
};

const float INF = std::numeric_limits<float>::infinity();

// The weight is 16 times placement over tile, truncated and held within 0 to 65536: 16 x 4097 is
// 65552 and is cut to 65536. A tile worth 0 is still divided by: 2 / 0 is infinite and takes the
// cap, while 0 / 0 is not a number, which ordinary comparisons do not bound, and must give 0.
const PlacementCase PLACEMENTS[] = {
    {"worthItsTile", 3.0f, 3.0f, 16},      {"halfItsTile", 1.5f, 3.0f, 8},
    {"truncated", 1.0f, 3.0f, 5},     // 16 / 3
    {"capped", 4097.0f, 1.0f, 65536}, // above 4096 times the tile
    {"negative", -2.0f, 3.0f, 0},          {"tileWorthNothing", 2.0f, 0.0f, 65536}, // infinite
    {"nothingOverNothing", 0.0f, 0.0f, 0},                                          // not a number
    {"infinitelyBad", -INF, 1.0f, 0},
};

class PlacementWeights : public BasicSlowTileNodeTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementWeights, SixteenTimesThePlacementOverTheTile) {
  const PlacementCase& c = GetParam();
  // Filled in by the callbacks and compared after the call, which shows that both the placement
  // and the tile's worth were asked for rice4.
  Tavrel::Tile asked;
  Tavrel::TileType valued;
  mOpinion->mPlacement = [&](Tavrel::Tile tile, Tavrel::LandID, bool exchange) {
    asked = tile;
    EXPECT_FALSE(exchange);
    return c.placement;
  };
  mOpinion->mTile = [&](Tavrel::TileType type) {
    valued = type;
    return c.tile;
  };
  EXPECT_EQ(c.weight, mNode->placementWeight(Tavrel::Tile(P0, T::rice4), Tavrel::LandID(2)));
  EXPECT_EQ(Tavrel::Tile(P0, T::rice4), asked);
  EXPECT_EQ(Tavrel::TileType(T::rice4), valued);
}

INSTANTIATE_TEST_SUITE_P(Placements, PlacementWeights, ::testing::ValuesIn(PLACEMENTS),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

struct ExchangeCase {
  const char* name;
  float destination;
  float source;
  float exchangeTile;
  ZTypes::ZULong weight;
};

// The weight is (destination - source) / exchange tile: (10 - 4) / 2 is 3, while (5 - 4) / 2 is
// 0.5 and truncates to 0, where a placement's factor of 16 would make it 8. A loss is negative and
// gives 0.
const ExchangeCase EXCHANGES[] = {
    {"gain", 10.0f, 4.0f, 2.0f, 3},
    {"truncatedWithoutTheSixteen", 5.0f, 4.0f, 2.0f, 0},
    {"loss", 4.0f, 10.0f, 2.0f, 0},
    {"capped", 70000.0f, 0.0f, 1.0f, 65536},
};

class ExchangeWeights : public BasicSlowTileNodeTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeWeights, TheGainOfMovingTheTileOverTheExchangeTile) {
  const ExchangeCase& c = GetParam();
  mOpinion->mPlacement = [&](Tavrel::Tile tile, Tavrel::LandID land, bool exchange) {
    // The tile lying on the source is valued at both ends.
    EXPECT_EQ(Tavrel::Tile(P0, T::buddha4), tile);
    // The flag tells the two questions apart: true asks about the tile where it lies now, false
    // about the destination, so mixing up the lands or the flags fails here.
    if (exchange) {
      EXPECT_EQ(1, land());
      return c.source;
    }
    EXPECT_EQ(2, land());
    return c.destination;
  };
  mOpinion->mTile = [&](Tavrel::TileType type) {
    EXPECT_EQ(Tavrel::TileType(T::tile_exchange), type);
    return c.exchangeTile;
  };
  EXPECT_EQ(c.weight, mNode->exchangeWeight(Tavrel::LandID(1), Tavrel::LandID(2)));
}

INSTANTIATE_TEST_SUITE_P(Exchanges, ExchangeWeights, ::testing::ValuesIn(EXCHANGES),
                         [](const ::testing::TestParamInfo<ExchangeCase>& info) { return info.param.name; });

TEST_F(BasicSlowTileNodeTest, TheSkipWeighsOneWhateverTheMoves) {
  // The sum handed in runs from nothing to a million and must leave the skip at 1.
  for (const ZTypes::ZULong sum : {0ul, 1ul, 16ul, 1000000ul}) {
    EXPECT_EQ(1u, mNode->skipWeight(sum)) << sum;
  }
}

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
