// The ships' weights: the power a ship adds against the strongest other
// player, with the bonus for taking the lead, and ending ship placement
// growing likelier with the open coastal water.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/BasicNodeFactory.h"
#include "ai/BasicShipNode.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/NodeTestSupport.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;
typedef Tavrel::TileType::TileTypeEnum T;

struct SkipCase {
  const char* name;
  bool defaultBoard; // else the small test board, 14 coastal water hexes
  std::vector<int> closedCities;
  std::vector<int> shipsOfPlayer1;
  int open;
  ZTypes::ZULong skip;
};

const SkipCase SKIPS[] = {
    {"allFourteenOpen", false, {}, {}, 14, 3},            // 4 x 11 / 14
    {"tenOpen", false, {3}, {}, 10, 2},                   // 4 x 7 / 14
    {"sevenOpen", false, {0}, {8, 10, 12}, 7, 1},         // 4 x 4 / 14
    {"sixOpen", false, {0, 3}, {}, 6, 0},                 // 4 x 3 / 14
    {"fourOpen", false, {0, 3}, {8, 10}, 4, 0},           // 4 x 1 / 14
    {"threeOpenNeverSkips", false, {0, 1, 3}, {}, 3, 0},  // at most three
    {"thirtyNineOpenOnTheBigBoard", true, {}, {}, 39, 3}, // 4 x 36 / 39
};

class BasicShipSkipTest : public ::testing::TestWithParam<SkipCase> {};

TEST_P(BasicShipSkipTest, ScalesTheOpenCoastalWaterAboveThree) {
  const SkipCase& c = GetParam();
  std::unique_ptr<Board> board;
  if (c.defaultBoard) {
    board = defaultGame();
  } else {
    board.reset(new Board);
    Tavrel::TavrelTestUtility::setupTestConfiguration(board->configuration);
    board->state.resetAll();
    board->state.startGamePlayPhase();
  }
  for (const int city : c.closedCities) {
    board->state.closeCity(Tavrel::CityID(city));
  }
  for (std::size_t i = 0; i < c.shipsOfPlayer1.size(); ++i) {
    const T ships[] = {T::ship1A, T::ship1B, T::ship2};
    board->placeShip(P1, ships[i], c.shipsOfPlayer1[i]);
  }
  board->draw(P0, {T::buddha2, T::ship2});
  const GameStateAnalyzer analyzer(board->state, 0.0f);
  ASSERT_EQ(c.open, analyzer.numOpenCoastalWaterHexes());

  // A turn that holds a tile may end its ships.
  CompressedTurnAnalyzer turn(analyzer);
  turn.addLandTilePlacement(T::buddha2, Tavrel::LandID(2));
  const Opinion opinion(board->configuration);
  const BasicNodeFactory<BasicShipNode> factory(&opinion, proportionalSelectors());
  const std::unique_ptr<Node> node = factory.newNode(turn);
  EXPECT_EQ(c.skip, dynamic_cast<const BasicShipNode&>(*node).branchWeight(0));
  EXPECT_EQ(SHIP_SKIP_SCALE, dynamic_cast<const BasicShipNode&>(*node).skipScale());
}

INSTANTIATE_TEST_SUITE_P(Skips, BasicShipSkipTest, ::testing::ValuesIn(SKIPS),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

// The ship gain written out water by water: for each city next to the water
// and each piece it holds, the own gain in power less the rival's (the other
// player gaining most), truncated as the sum grows, and 8 more when the ship
// takes the lead. leads counts the bonuses.
int shipGain(const GameStateAnalyzer& analyzer, Tavrel::TileType ship, Tavrel::WaterID water, int& leads) {
  using namespace Tavrel;
  const PlayerID me = analyzer.currentPlayer();
  const Tile tile(me, ship);
  int weight = 0;
  for (const CityID city : analyzer.configuration().getMapConfiguration().getWaterNeighborCities(water)) {
    for (ZTypes::ZSByte p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
      const Piece piece(p);
      if (!analyzer.getCityContents(city).hasPiece(piece)) {
        continue;
      }
      const float pMe = analyzer.power(me, city, piece);
      const float eMe = analyzer.adjustedExtrapolatedPower(me, city, piece, tile);
      float pRival = 0.0f;
      float eRival = 0.0f;
      for (ZTypes::ZSByte q = 0; q < analyzer.configuration().getPlayerCount(); ++q) {
        const float e = analyzer.adjustedExtrapolatedPower(PlayerID(q), city, piece, tile);
        if (PlayerID(q) != me && e > eRival) {
          eRival = e;
          pRival = analyzer.power(PlayerID(q), city, piece);
        }
      }
      weight = static_cast<int>(static_cast<float>(weight) + (eMe - pMe) - (eRival - pRival));
      if (pRival >= pMe && eMe > eRival) {
        weight += 8;
        ++leads;
      }
    }
  }
  return weight < 0 ? 0 : weight;
}

TEST(BasicShipNodeTest, WeighsEveryShipMoveByItsGainAgainstTheRival) {
  const std::unique_ptr<Board> board = defaultGame();
  board->placeLand(P0, T::helmet4, 3);
  board->placeLand(P1, T::buddha4, 0);
  board->placeLand(P1, T::rice3, 13);
  board->placeShip(P1, T::ship2, 22);
  board->draw(P0, {T::buddha2, T::ship1A, T::ship2});
  const GameStateAnalyzer analyzer(board->state, 0.0f);
  CompressedTurnAnalyzer turn(analyzer);
  turn.addLandTilePlacement(T::buddha2, Tavrel::LandID(20));
  const Opinion opinion(board->configuration);
  const auto node = makeNode<BasicShipNode>(turn, true, &opinion);

  // Moves that weigh 0 (water next to no city among them) get no branch.
  std::map<std::pair<int, int>, ZTypes::ZULong> stored;
  for (std::size_t i = 1; i < node->moves().size(); ++i) {
    stored[{node->moves()[i].mShip(), node->moves()[i].mWater()}] =
        node->branchWeight(static_cast<unsigned>(i));
  }
  std::map<std::pair<int, int>, ZTypes::ZULong> expected;
  int leads = 0;
  for (const T ship : {T::ship1A, T::ship2}) {
    for (int water = 0; water <= 43; ++water) {
      if (water == 22) {
        continue;
      }
      const int weight = shipGain(analyzer, ship, Tavrel::WaterID(water), leads);
      if (weight > 0) {
        expected[{ship, water}] = static_cast<ZTypes::ZULong>(weight);
      }
    }
  }
  EXPECT_GT(expected.size(), 10u);
  EXPECT_EQ(expected, stored);
  EXPECT_GT(leads, 0);
  for (const int lonely : {16, 23, 31, 36, 37}) {
    EXPECT_EQ(0u, stored.count({T::ship1A, lonely})) << "water " << lonely;
  }
}

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
