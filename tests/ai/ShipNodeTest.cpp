// A ship level: which ships go where, in which order, and when ending ship
// placement may be drawn. The weights here come from a script.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/NodeTestSupport.h"

namespace TavrelAI {
namespace DecisionTree {
namespace {

using namespace AITestSupport;
using Tavrel::TileType;
typedef TileType::TileTypeEnum T;
typedef std::vector<std::pair<int, int>> ShipMoves; // tile type, water

// Starts at entry 1 because entry 0 stands for ending ship placement: indexToMove(0) ends it and
// places no ship. The node's own order is kept, so comparing with the result checks order as well
// as content.
ShipMoves movesOf(const ShipNode& node) {
  ShipMoves moves;
  for (std::size_t i = 1; i < node.moves().size(); ++i) {
    moves.emplace_back(node.moves()[i].mShip(), node.moves()[i].mWater());
  }
  return moves;
}

// Every water hex from first up to the last of the two-player board but the
// ones taken, for one ship.
ShipMoves everyWater(T ship, int first, std::vector<int> taken = {}) {
  // The two-player board numbers its water 0 to 43, so an untouched call gives 44 moves, and each
  // taken hex at or above first removes one.
  ShipMoves moves;
  for (int water = first; water <= 43; ++water) {
    if (std::find(taken.begin(), taken.end(), water) == taken.end()) {
      moves.emplace_back(ship, water);
    }
  }
  return moves;
}

// Appends b behind a. The order of the operands matters, since the tests compare the lists element
// by element.
ShipMoves operator+(ShipMoves a, const ShipMoves& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The built-in two-player board in game play; player 0 moves.
class ShipNodeTest : public ::testing::Test {
protected:
  void SetUp() override { mBoard = defaultGame(); }
  // Call this after the hand and the board are set up, as the tests do, so that the analyzer is
  // built from the finished position. A second call destroys the analyzer returned by the first.
  GameStateAnalyzer& analyze() {
    mAnalyzer.reset(new GameStateAnalyzer(mBoard->state, 0.0f));
    return *mAnalyzer;
  }

  // Declared ahead of the analyzer built from its state, so it is destroyed after it.
  std::unique_ptr<Board> mBoard;
  std::unique_ptr<GameStateAnalyzer> mAnalyzer;
};

TEST_F(ShipNodeTest, OffersEveryShipOfTheHandOnEveryFreeWaterInKindOrder) {
  mBoard->draw(P0, {T::ship2, T::ship1A});
  mBoard->placeShip(P1, T::ship1A, 3);
  const CompressedTurnAnalyzer turn(analyze());
  const auto node = makeScriptedNode<ScriptedShipNode>(turn, false, 1);
  // The hand was drawn with ship2 first, yet the ship1A moves are expected first: kind decides the
  // order, not the draw. Water 3 is occupied, which leaves 43 moves for each ship.
  EXPECT_EQ(everyWater(T::ship1A, 0, {3}) + everyWater(T::ship2, 0, {3}), movesOf(*node));
  // An empty turn may not end its ships.
  EXPECT_EQ(0u, node->branchWeight(0));
  EXPECT_EQ(1u, node->branchWeight(1));
}

TEST_F(ShipNodeTest, AfterShip1AShip1BGoesOnlyOnHigherWaterAndNoShipComesTwice) {
  mBoard->draw(P0, {T::ship1A, T::ship1B, T::ship2});
  CompressedTurnAnalyzer turn(analyze());
  turn.addShipTilePlacement(T::ship1A, Tavrel::WaterID(7));
  const auto node = makeScriptedNode<ScriptedShipNode>(turn, true, 2);
  // With ship1A on 7, ship1B gets 8 to 43, which is 36 moves, while ship2 gets every water but 7,
  // which is 43. Water 5 is thus offered to ship2 and not to ship1B.
  EXPECT_EQ(everyWater(T::ship1B, 8) + everyWater(T::ship2, 0, {7}), movesOf(*node));
  // The turn holds a ship, so the skip may come, weighed from the moves.
  EXPECT_EQ(7u, node->branchWeight(0));
  // Each of the 79 moves weighs 2, so skipWeight is asked once, with 158.
  EXPECT_EQ(std::vector<ZTypes::ZULong>{2 * (36 + 43)}, node->mScript.mSumsSeen);
}

TEST_F(ShipNodeTest, AfterShip2NoShipIsLeftToOffer) {
  mBoard->draw(P0, {T::ship1A, T::ship2});
  CompressedTurnAnalyzer turn(analyze());
  turn.addShipTilePlacement(T::ship2, Tavrel::WaterID(0));
  const auto node = makeScriptedNode<ScriptedShipNode>(turn, true, 1);
  // ship1A is still in hand, but a ship of an earlier kind is not offered once ship2 is placed.
  // Only the skip remains, with the script's 7.
  EXPECT_EQ(ShipMoves(), movesOf(*node));
  EXPECT_EQ(std::vector<ZTypes::ZULong>{7}, branchWeights(*node));
}

// One weighting of a level whose hand holds a single ship. An empty sums list means that
// skipWeight was not asked at all, which differs from {0}, where it was asked with a sum of zero.
struct SkipCase {
  const char* name;
  bool emptyTurn;
  ZTypes::ZULong moveWeight;
  ZTypes::ZULong skip;              // branch 0
  ZTypes::ZULong storedWeight;      // each move's branch; 0: no move stored
  std::vector<ZTypes::ZULong> sums; // what skipWeight was asked with
};

// On an empty turn the skip stays at 0, so if all moves weighed 0 nothing could be drawn; the
// moves then get weight 1 instead. A played turn can fall back on its skip and needs no such
// retry. In the last row 44 waters at weight 2 give the sum 88.
const SkipCase SKIPS[] = {
    {"emptyTurnAllZeroRetriesWithWeightOne", true, 0, 0, 1, {}},
    {"emptyTurnKeepsItsWeights", true, 3, 0, 3, {}},
    {"playedTurnAllZeroOffersOnlyTheSkip", false, 0, 7, 0, {0}},
    {"playedTurnSkipWeighsTheSum", false, 2, 7, 2, {2 * 44}},
};

class ShipSkipTest : public ShipNodeTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(ShipSkipTest, SkipsOnlyATurnThatHoldsAMove) {
  const SkipCase& c = GetParam();
  mBoard->draw(P0, {T::buddha2, T::ship1A});
  CompressedTurnAnalyzer turn(analyze());
  if (!c.emptyTurn) {
    // A land tile is enough to make the turn count as played, and it leaves ship1A free to be
    // offered on all 44 waters.
    turn.addLandTilePlacement(T::buddha2, Tavrel::LandID(0));
  }
  const auto node = makeScriptedNode<ScriptedShipNode>(turn, false, c.moveWeight);
  EXPECT_EQ(c.skip, node->branchWeight(0));
  // 45 branches are the skip and one for each water, so branch 44 below is the last move, on water
  // 43.
  EXPECT_EQ(c.storedWeight == 0 ? 1u : 45u, node->numBranches());
  if (c.storedWeight != 0) {
    EXPECT_EQ(c.storedWeight, node->branchWeight(44));
  }
  EXPECT_EQ(c.sums, node->mScript.mSumsSeen);
}

INSTANTIATE_TEST_SUITE_P(Skips, ShipSkipTest, ::testing::ValuesIn(SKIPS),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

TEST_F(ShipNodeTest, AnEndedShipPlacementOffersItsEndAlone) {
  mBoard->draw(P0, {T::buddha2, T::ship1A});
  CompressedTurnAnalyzer turn(analyze());
  turn.addLandTilePlacement(T::buddha2, Tavrel::LandID(0));
  turn.endShipPlacement();
  const auto node = makeScriptedNode<ScriptedShipNode>(turn, false, 5);
  // The end gets a fixed weight of 1, without asking the script, and the move weight of 5 goes
  // unused.
  EXPECT_EQ(std::vector<ZTypes::ZULong>{1}, branchWeights(*node));
  EXPECT_TRUE(node->mScript.mSumsSeen.empty());
  const ZTypes::ZUByte stage = turn.stage();
  node->indexToMove(0, turn);
  // Drawing the end again on a turn whose ship placement has already ended leaves the stage as it
  // was.
  EXPECT_EQ(stage, turn.stage());
}

TEST_F(ShipNodeTest, WithoutAFreeWaterHexTheLevelHasNoLiveBranch) {
  const std::unique_ptr<Board> lonely = lonelyCityGame();
  lonely->draw(P0, {T::ship1A});
  // This ship leaves no free water on the small board. The turn is empty as well, so the skip
  // cannot be drawn either, and the node counts as explored from the start.
  lonely->placeShip(P1, T::ship2, 0);
  const GameStateAnalyzer analyzer(lonely->state, 0.0f);
  const auto node = makeScriptedNode<ScriptedShipNode>(CompressedTurnAnalyzer(analyzer), true, 1);
  EXPECT_EQ(0u, node->numUnexploredChildren());
  EXPECT_TRUE(node->isExplored());
}

TEST_F(ShipNodeTest, ATurnOfFivePartsOffersOnlyTheEndOfShipPlacement) {
  // Only a whole deck in hand reaches five parts before the last ship.
  Tavrel::PlayerState& hand = mBoard->state.playerState(P0);
  // The capacity is raised before the draw so that the hand can take all six tiles.
  hand.setHandCapacity(Tavrel::HandCapacity(20));
  mBoard->draw(P0, {T::buddha2, T::ronin, T::ship1A, T::ship1B, T::ship2, T::piece_exchange});
  mBoard->placeLand(P1, T::rice2, 29);
  CompressedTurnAnalyzer turn(analyze());
  turn.addPieceExchange(BUDDHA, Tavrel::CityID(0), HELMET, Tavrel::CityID(1));
  turn.addLandTilePlacement(T::buddha2, Tavrel::LandID(5));
  turn.addRoninTilePlacement(Tavrel::LandID(6));
  turn.addShipTilePlacement(T::ship1A, Tavrel::WaterID(0));
  // Copied before the fifth part is added: the exchange, the land tile, the ronin and ship1A make
  // four.
  CompressedTurnAnalyzer fourParts(turn);
  turn.addShipTilePlacement(T::ship1B, Tavrel::WaterID(1));

  const auto full = makeScriptedNode<ScriptedShipNode>(turn, true, 1);
  // ship2 is still in hand and free water remains, so it is the count of five parts that removes
  // the moves. The four-part copy below still has moves to offer.
  EXPECT_EQ(std::vector<ZTypes::ZULong>{1}, branchWeights(*full));
  const auto four = makeScriptedNode<ScriptedShipNode>(fourParts, false, 1);
  EXPECT_GT(four->numBranches(), 1u);
}

TEST_F(ShipNodeTest, AMoveIndexPastTheMovesThrows) {
  mBoard->draw(P0, {T::ship1A});
  CompressedTurnAnalyzer turn(analyze());
  const auto node = makeScriptedNode<ScriptedShipNode>(turn, true, 1);
  // Entry 0 and the 44 waters make 45 entries, so 44 is the highest valid index and 45 the first
  // to throw.
  ASSERT_EQ(45u, node->moves().size());
  EXPECT_EQ("attempt to access out of bounds move",
            thrownMessage<ZTypes::ZBadParameterException>([&] { node->indexToMove(45, turn); }));
  node->indexToMove(44, turn);
  EXPECT_EQ(TileType(T::ship1A), turn.ship1TileType());
  // Entry 0 shifts the moves by one, so index 44 places the ship on water 43.
  EXPECT_EQ(43, turn.ship1TileLocation()());
  node->indexToMove(0, turn);
  EXPECT_TRUE(turn.isShipPlacementEnded());
}

} // namespace
} // namespace DecisionTree
} // namespace TavrelAI
