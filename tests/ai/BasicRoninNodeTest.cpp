// The ronin's weights: each placement by its value, keeping the ronin by the
// value of the tile.

#include <gtest/gtest.h>

#include <memory>

#include "ai/AITestSupport.h"
#include "ai/BasicRoninNode.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/NodeTestSupport.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;
typedef Tavrel::TileType::TileTypeEnum T;

struct RoninCase {
  const char* name;
  float value;
  ZTypes::ZULong weight;
};

// The value is truncated toward zero and held within 0 to 65536: 12.9 gives 12, -3 gives 0 and
// 1000000 gives 65536. Both tests run over this table, so placing and keeping share the same
// bounds.
const RoninCase VALUES[] = {
    {"truncated", 12.9f, 12},
    {"negative", -3.0f, 0},
    {"capped", 1.0e6f, 65536},
};

class BasicRoninWeights
    : public ScriptedOpinionNodeTest<BasicRoninNode, ::testing::TestWithParam<RoninCase>> {};

TEST_P(BasicRoninWeights, APlacementWeighsItsValue) {
  const RoninCase& c = GetParam();
  // The callback hands back the scripted value and also checks the question: the node must ask
  // about player 0's ronin on the land it was given, and not as an exchange.
  mOpinion->mPlacement = [&](Tavrel::Tile tile, Tavrel::LandID land, bool exchange) {
    EXPECT_EQ(Tavrel::Tile(P0, T::ronin), tile);
    EXPECT_EQ(3, land());
    EXPECT_FALSE(exchange);
    return c.value;
  };
  EXPECT_EQ(c.weight, mNode->moveWeight(Tavrel::LandID(3)));
}

TEST_P(BasicRoninWeights, KeepingTheRoninWeighsTheTilesValue) {
  const RoninCase& c = GetParam();
  mOpinion->mTile = [&](Tavrel::TileType type) {
    EXPECT_EQ(Tavrel::TileType(T::ronin), type);
    return c.value;
  };
  // The argument must not matter: 0 and 500 give the same weight.
  EXPECT_EQ(c.weight, mNode->skipWeight(0));
  EXPECT_EQ(c.weight, mNode->skipWeight(500));
}

INSTANTIATE_TEST_SUITE_P(Values, BasicRoninWeights, ::testing::ValuesIn(VALUES),
                         [](const ::testing::TestParamInfo<RoninCase>& info) { return info.param.name; });

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
