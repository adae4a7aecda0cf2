// The piece-exchange level: which city pairs swap which pieces, in which
// order, and when keeping the tile may be drawn. The weights here come from
// a script.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/NodeTestSupport.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;
typedef Tavrel::TileType::TileTypeEnum T;
typedef std::vector<std::tuple<int, int, int, int>> Exchanges; // city1, city2, piece1, piece2

// Lists the swaps a node offers, in its own order. Slot 0 stands for keeping the tile and is no
// swap, so the walk starts at 1; a node with nothing but the skip gives an empty list.
Exchanges movesOf(const PieceExchangeNode& node) {
  Exchanges moves;
  for (std::size_t i = 1; i < node.moves().size(); ++i) {
    const PieceExchangeNode::Move& move = node.moves()[i];
    moves.emplace_back(move.mCity1(), move.mCity2(), move.mPiece1(), move.mPiece2());
  }
  return moves;
}

// Plain ints keep the tables below short; put() casts them to the piece's own type.
constexpr int B = 0, H = 1, R = 2;

// The built-in two-player board in game play with only the pieces a test
// puts there; one tile lies on the land, player 0 moves holding the tile.
class PieceExchangeNodeTest : public ::testing::Test {
protected:
  // Builds the board by hand so that its cities start without pieces. The land is still empty
  // afterwards: a test that wants swaps offered lays a tile before it calls analyze().
  void SetUp() override {
    mBoard.reset(new Board);
    mBoard->configuration.setupOriginalMap(2);
    mBoard->state.resetAll();
    mBoard->state.startGamePlayPhase();
    mBoard->draw(P0, {T::piece_exchange, T::buddha2});
  }
  void put(int city, std::vector<int> pieces) {
    for (const int piece : pieces) {
      mBoard->state.placePiece(Tavrel::CityID(city), Tavrel::Piece(static_cast<ZTypes::ZSByte>(piece)));
    }
  }
  // Analyzes the board as it stands, so pieces, closed cities and land must be in place first. The
  // analyzer is kept in a member to outlive the turn a test builds on it; another call replaces it
  // and ends the earlier reference.
  GameStateAnalyzer& analyze() {
    mAnalyzer.reset(new GameStateAnalyzer(mBoard->state, 0.0f));
    return *mAnalyzer;
  }

  std::unique_ptr<Board> mBoard;
  std::unique_ptr<GameStateAnalyzer> mAnalyzer;
};

TEST_F(PieceExchangeNodeTest, WhileTheLandIsEmptyOnlyTheSkipIsOfferedUnlessNothingElseCanBePlayed) {
  put(0, {B});
  put(1, {H});
  const CompressedTurnAnalyzer turn(analyze());
  const auto node = makeScriptedNode<ScriptedPieceExchangeNode>(turn, false, 1);
  // The skip's weight of 1 is the node's own: the script was never asked, and would have answered
  // 7 as in SKIPS.
  EXPECT_EQ(std::vector<ZTypes::ZULong>{1}, branchWeights(*node));
  EXPECT_TRUE(node->mScript.mSumsSeen.empty());
  // The last level of an empty turn: the exchange is the only play left.
  const auto last = makeScriptedNode<ScriptedPieceExchangeNode>(turn, true, 1);
  // Now the skip weighs 0 and can't be drawn, which leaves the single swap of cities 0 and 1.
  EXPECT_EQ((std::vector<ZTypes::ZULong>{0, 1}), branchWeights(*last));
}

// Pieces by city, the cities to close, and the swaps expected. The order of the swaps counts too.
struct PairCase {
  const char* name;
  std::vector<std::pair<int, std::vector<int>>> cities;
  std::vector<int> closed;
  Exchanges expected;
};

// Cities 0, 1, 3, 5 hold one piece, 2 and 12 two, 7 is the three-piece city.
const PairCase PAIRS[] = {
    {"oneEach", {{1, {B}}, {2, {H}}}, {}, {{1, 2, B, H}}},
    {"samePieces", {{0, {B}}, {3, {B}}}, {}, {}},
    {"threePieceCityNever", {{0, {B}}, {7, {H}}}, {}, {}},
    {"closedCityNever", {{0, {B}}, {1, {H}}}, {1}, {}},
    {"lowerCityFirstThenPieceOrder",
     {{0, {B}}, {2, {B, H}}, {5, {R}}, {12, {H, R}}},
     {},
     {{0, 5, B, R}, {0, 12, B, H}, {0, 12, B, R}, {2, 5, B, R}, {2, 5, H, R}, {2, 12, B, R}}},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class PieceExchangePairs : public PieceExchangeNodeTest, public ::testing::WithParamInterface<PairCase> {};

// In the last case cities 0 {B} and 2 {B, H} offer nothing, since trading B for H would leave city
// 2 with B twice. Cities 2 and 12 {H, R} can trade only B for R, giving {R, H} and {H, B}.
TEST_P(PieceExchangePairs, SwapsSoThatNeitherCityHoldsAKindTwice) {
  const PairCase& c = GetParam();
  for (const auto& city : c.cities) {
    put(city.first, city.second);
  }
  for (const int city : c.closed) {
    mBoard->state.closeCity(Tavrel::CityID(city));
  }
  // With an empty land only the skip would be offered, and every expected list would have to be
  // empty.
  mBoard->placeLand(P1, T::rice2, 29);
  const CompressedTurnAnalyzer turn(analyze());
  EXPECT_EQ(c.expected, movesOf(*makeScriptedNode<ScriptedPieceExchangeNode>(turn, false, 1)));
}

INSTANTIATE_TEST_SUITE_P(Pairs, PieceExchangePairs, ::testing::ValuesIn(PAIRS),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; });

// The script gives each swap moveWeight; skip is the weight expected for branch 0, and sums are
// the totals the script was shown when asked for it.
struct SkipCase {
  const char* name;
  bool lastLevel;
  ZTypes::ZULong moveWeight;
  ZTypes::ZULong skip;
  ZTypes::ZULong storedWeight; // 0: no move stored
  std::vector<ZTypes::ZULong> sums;
};

// On the last level the skip weighs 0 and the script sees no sum; if the swap weighs 0 as well, it
// is stored with weight 1 so that something can be drawn. Elsewhere a swap of weight 0 is dropped,
// and the script sees the sum, 0 or 5, and answers 7.
const SkipCase SKIPS[] = {
    {"lastLevelRetriesWithWeightOne", true, 0, 0, 1, {}},
    {"lastLevelKeepsItsWeights", true, 5, 0, 5, {}},
    {"levelBelowLetsTheTurnSkip", false, 0, 7, 0, {0}},
    {"skipWeighsTheSum", false, 5, 7, 5, {5}},
};

class PieceExchangeSkipTest : public PieceExchangeNodeTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(PieceExchangeSkipTest, TheLastLevelNeverLetsTheEmptyTurnPass) {
  const SkipCase& c = GetParam();
  put(1, {B});
  put(2, {H});
  mBoard->placeLand(P1, T::rice2, 29);
  const CompressedTurnAnalyzer turn(analyze());
  const auto node = makeScriptedNode<ScriptedPieceExchangeNode>(turn, c.lastLevel, c.moveWeight);
  EXPECT_EQ(c.skip, node->branchWeight(0));
  // The skip counts as a branch even when it weighs 0, so one swap makes two. Branch 1 is read
  // only when a swap was stored.
  EXPECT_EQ(c.storedWeight == 0 ? 1u : 2u, node->numBranches());
  if (c.storedWeight != 0) {
    EXPECT_EQ(c.storedWeight, node->branchWeight(1));
  }
  EXPECT_EQ(c.sums, node->mScript.mSumsSeen);
}

INSTANTIATE_TEST_SUITE_P(Skips, PieceExchangeSkipTest, ::testing::ValuesIn(SKIPS),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

TEST_F(PieceExchangeNodeTest, AMoveBecomesThePieceExchangeOfTheTurn) {
  put(1, {B});
  put(2, {H});
  mBoard->placeLand(P1, T::rice2, 29);
  // Not const, because indexToMove() writes the chosen swap into it.
  CompressedTurnAnalyzer turn(analyze());
  const auto node = makeScriptedNode<ScriptedPieceExchangeNode>(turn, true, 1);
  // The node has branches 0 and 1, so 2 is the first index out of bounds.
  EXPECT_EQ("attempt to access out of bounds move",
            thrownMessage<ZTypes::ZBadParameterException>([&] { node->indexToMove(2, turn); }));
  node->indexToMove(1, turn);
  EXPECT_TRUE(turn.pieceExchange());
  EXPECT_EQ(1, turn.pExCity1()());
  EXPECT_EQ(2, turn.pExCity2()());
  EXPECT_EQ(BUDDHA, turn.pExPiece1());
  EXPECT_EQ(HELMET, turn.pExPiece2());
  // The turn already shows the cities as they are after the swap: city 1 held only B and now has
  // the helmet.
  EXPECT_TRUE(turn.getCityContents(Tavrel::CityID(1)).hasPiece(HELMET));
}

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
