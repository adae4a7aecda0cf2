/*
 * Checks the board state's counters, refusals, comparison and two consistency checks. A fixture
 * gives each test a fresh two-player board bound to a configuration; some tests build their own
 * board on the three-player or the small test map instead. Tests write to the board and then read
 * back counters that the writes must keep in step. Where a write must be refused, a copy taken
 * beforehand is compared with the board afterwards. Phase matters throughout: stock counting
 * belongs to hand selection, so tests switch to game play where they need the other behaviour.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ModelTestSupport.h"
#include "model/BasicGameState.h"
#include "model/TavrelTestUtility.h"

namespace {

using namespace ModelTestSupport;
using namespace Tavrel;

// On the built-in two-player board: city 2 holds two pieces, city 7 three,
// city 0 one.
const CityID ONE_PIECE_CITY(0);
const CityID TWO_PIECE_CITY(2);
const CityID THREE_PIECE_CITY(7);

class BasicGameStateTest : public testing::Test {
protected:
  // Declared before the board because members are initialised in this order and the board is
  // constructed from it. The board refers to this object instead of holding its own copy, so the
  // configuration must also outlive it.
  GameConfiguration mConfiguration; // the built-in two-player board
  BasicGameState mBoard{mConfiguration};
};

TEST_F(BasicGameStateTest, FreshBoard) {
  EXPECT_TRUE(mBoard.isInitialized());
  EXPECT_EQ(mBoard.phase(), GameStatePhaseEnum::handSelection);
  EXPECT_EQ(mBoard.currentPlayer(), seat(0));
  EXPECT_EQ(mBoard.playerStates().size(), 2u);
  for (ZTypes::ZSByte p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
    EXPECT_EQ(mBoard.getPiecesToPlace()[Piece(p)], 7);
    EXPECT_EQ(mBoard.getDiscardPile()[Piece(p)], 0);
  }
  EXPECT_TRUE(mBoard.hasPiecesToPlace());
  // City ids therefore run from 0 to 16, land ids from 0 to 29 and water ids from 0 to 43, limits
  // that the refusal test further down steps just beyond.
  EXPECT_EQ(mBoard.numOpenCities(), 17);
  EXPECT_EQ(mBoard.numEmptyLands(), 30);
  // The two are cities 2 and 12. An empty city counts as not full, so the number starts at its
  // highest.
  EXPECT_EQ(mBoard.numTwoPieceCitiesNotFull(), 2);
  EXPECT_EQ(mBoard.landHexContents().size(), 30u);
  EXPECT_EQ(mBoard.waterHexContents().size(), 44u);
  for (const Tile& tile : mBoard.landHexContents()) {
    EXPECT_EQ(tile, NULL_TILE);
  }
  EXPECT_TRUE(mBoard.internallyConsistent());
  EXPECT_TRUE(mBoard.rigorouslyConsistent());
}

TEST_F(BasicGameStateTest, OnlyTheSecondPieceFillsATwoPieceCity) {
  mBoard.placePiece(TWO_PIECE_CITY, BUDDHA);
  // One of two pieces still leaves the city not full. The stock of buddhas has already dropped
  // from 7 to 6, since it is charged for each placement in hand selection.
  EXPECT_EQ(mBoard.numTwoPieceCitiesNotFull(), 2);
  EXPECT_EQ(mBoard.getPiecesToPlace()[BUDDHA], 6);
  mBoard.placePiece(TWO_PIECE_CITY, RICE);
  EXPECT_EQ(mBoard.numTwoPieceCitiesNotFull(), 1);
  mBoard.placePiece(THREE_PIECE_CITY, HELMET);
  mBoard.placePiece(ONE_PIECE_CITY, HELMET);
  // Two helmets are on the board by now, but the one in the three-piece city is not counted here.
  EXPECT_EQ(mBoard.piecesInOnePieceCities()[HELMET], 1);
  EXPECT_TRUE(mBoard.internallyConsistent());
  EXPECT_TRUE(mBoard.rigorouslyConsistent());

  // A piece exchange in game play moves pieces without touching the count.
  mBoard.startGamePlayPhase();
  // The city drops to one piece for a moment, and the count of unfilled two-piece cities must not
  // rise for it.
  mBoard.removePiece(TWO_PIECE_CITY, RICE);
  mBoard.placePiece(TWO_PIECE_CITY, HELMET);
  EXPECT_EQ(mBoard.numTwoPieceCitiesNotFull(), 1);
  // Seven helmets less the two placed during hand selection. The third, placed in game play, is
  // not charged to the stock.
  EXPECT_EQ(mBoard.getPiecesToPlace()[HELMET], 5);
}

TEST_F(BasicGameStateTest, RunningOutOfAPieceKindChangesNothing) {
  // Seven different cities, 0 to 6, take one rice each, which uses up the whole stock of seven.
  for (int city = 0; city < 7; ++city) {
    mBoard.placePiece(CityID(city), RICE);
  }
  ASSERT_EQ(mBoard.getPiecesToPlace()[RICE], 0);
  // Copied after the stock is used up, so the comparison below shows the effect of the refused
  // call alone.
  const BasicGameState before = mBoard;
  const CityID otherTwoPieceCity(12);
  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { mBoard.placePiece(otherTwoPieceCity, RICE); }),
            "ran out of the requested type of piece to place");
  EXPECT_TRUE(mBoard == before);
  // City 12 has room for a rice; it is the empty stock that refuses it. The stock test must come
  // before the city is changed, or the city would hold a piece that was never counted.
  EXPECT_FALSE(mBoard.getCityContents(otherTwoPieceCity).hasRice());

  // In game play the pieces to place are no longer counted.
  mBoard.startGamePlayPhase();
  mBoard.placePiece(CityID(8), RICE);
  EXPECT_TRUE(mBoard.getCityContents(CityID(8)).hasRice());
  EXPECT_EQ(mBoard.getPiecesToPlace()[RICE], 0);
}

TEST_F(BasicGameStateTest, RefusedWritersLeaveTheBoardAsItWas) {
  // One row per bad argument: a label for the failure trace, the call to make and the exact text
  // expected from the exception.
  struct Refusal {
    const char* name;
    std::function<void(BasicGameState&)> write;
    const char* message;
  };
  const Tile rice(seat(0), TileType::rice2);
  // Ids are tested at both ends of their range, with separate messages: a negative id is illegal,
  // and one equal to the number of hexes is too big. With 30 lands the last good id is 29, so
  // LandID(30) is the first to be refused. The other rows pair a good hex with a wrong tile, owner
  // or piece.
  const Refusal refusals[] = {
      {"negative city", [](BasicGameState& b) { b.placePiece(CityID(-1), BUDDHA); }, "illegal CityID"},
      {"city beyond the map", [](BasicGameState& b) { b.closeCity(CityID(17)); }, "CityID too big"},
      {"bad piece", [](BasicGameState& b) { b.removePiece(ONE_PIECE_CITY, ILLEGAL_PIECE); }, "illegal piece"},
      {"negative land", [=](BasicGameState& b) { b.placeLandTile(LandID(-1), rice); }, "illegal land ID"},
      {"land beyond the map", [](BasicGameState& b) { b.removeLandTile(LandID(30)); }, "LandID too big"},
      {"negative water",
       [](BasicGameState& b) { b.placeShipTile(WaterID(-1), Tile(seat(0), TileType::ship2)); },
       "illegal water ID"},
      {"water beyond the map",
       [](BasicGameState& b) { b.placeShipTile(WaterID(44), Tile(seat(0), TileType::ship2)); },
       "WaterID too big"},
      {"ship on land", [](BasicGameState& b) { b.placeLandTile(LandID(3), Tile(seat(0), TileType::ship2)); },
       "wrong tile type for land"},
      {"land tile on water", [=](BasicGameState& b) { b.placeShipTile(WaterID(3), rice); },
       "wrong tile type for water"},
      {"tile without owner",
       [](BasicGameState& b) { b.placeLandTile(LandID(3), Tile(SYSTEM_PLAYER, TileType::rice2)); },
       "bad PlayerID"},
      {"third player", [](BasicGameState& b) { b.addCapturedPiece(seat(2), HELMET); }, "PlayerID too big"},
      {"no tile", [](BasicGameState& b) { b.playTile(seat(1), TileType::nothing); }, "bad tile"},
  };
  mBoard.startGamePlayPhase();
  // Taken after the phase change, which would otherwise be able to show up as a difference.
  const BasicGameState before = mBoard;
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { refusal.write(mBoard); }), refusal.message);
    // The same board serves all rows, so it is compared after each one. A partial write is then
    // reported under the row that caused it.
    EXPECT_TRUE(mBoard == before);
  }
  // Reading a hex goes through a range check too, with the same message as writing.
  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { mBoard.getPlacedTile(LandID(30)); }),
            "LandID too big");
}

TEST_F(BasicGameStateTest, SurroundedCitiesCountOnlyLandHexes) {
  // The small map has few hexes per city, so a single tile can complete the surrounding.
  GameConfiguration test;
  test.setupTestMap(2);
  BasicGameState board(test);
  TavrelTestUtility::initTestBasicGameState(board);
  // City 3 borders lands 3 and 4; rice3 already stands on land 4.
  const CityID city(3);
  EXPECT_FALSE(board.isCitySurrounded(city));
  TavrelTestUtility::drawAndPlaceShipTile(board, Tile(seat(1), TileType::ship1A), WaterID(14));
  // The ship leaves the answer unchanged, because a city is surrounded by its land hexes and water
  // does not enter into it.
  EXPECT_FALSE(board.isCitySurrounded(city));
  board.placeLandTile(LandID(3), Tile(seat(1), TileType::helmet2));
  // Land 4 was taken from the start, so filling land 3 leaves the city without an empty land
  // neighbour.
  EXPECT_TRUE(board.isCitySurrounded(city));

  const ZTypes::ZUByte empty = board.numEmptyLands();
  // Removal hands back the tile that stood there and undoes the placement fully: the hex holds the
  // null tile again, the count of empty lands goes up by one, and the city is no longer
  // surrounded.
  EXPECT_EQ(board.removeLandTile(LandID(3)), Tile(seat(1), TileType::helmet2));
  EXPECT_EQ(board.numEmptyLands(), empty + 1);
  EXPECT_EQ(board.getPlacedTile(LandID(3)), NULL_TILE);
  EXPECT_FALSE(board.isCitySurrounded(city));
}

TEST_F(BasicGameStateTest, AdvancingGoesRoundThePlayers) {
  GameConfiguration three;
  three.setupOriginalMap(3);
  BasicGameState board(three);
  // Starting from seat 0, four steps with three players pass the wrap once: after seat 2 comes
  // seat 0, not 3.
  const int expected[] = {1, 2, 0, 1};
  for (const int next : expected) {
    board.advanceCurrentPlayer();
    EXPECT_EQ(board.currentPlayer(), seat(next));
  }
}

TEST_F(BasicGameStateTest, PiecesLeftAndRemaining) {
  // The fixture's board is still in hand selection, where this count is refused.
  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { mBoard.numPiecesLeft(BUDDHA); }),
            "game play phase is required for current operation");

  TavrelTestUtility::setupDefaultGame(mBoard);
  EXPECT_EQ(mBoard.numPiecesLeft(BUDDHA), 7);
  EXPECT_EQ(mBoard.getRemainingPieces()[BUDDHA], 7);

  // City 0 holds a buddha; city 7 a buddha, a helmet and a rice.
  mBoard.closeCity(ONE_PIECE_CITY);
  mBoard.discardPiece(ONE_PIECE_CITY, BUDDHA);
  mBoard.closeCity(THREE_PIECE_CITY);
  mBoard.removePiece(THREE_PIECE_CITY, BUDDHA);
  mBoard.addCapturedPiece(seat(1), BUDDHA);
  EXPECT_EQ(mBoard.numOpenCities(), 15);
  // Seven buddhas less one discarded and one captured by seat 1.
  EXPECT_EQ(mBoard.numPiecesLeft(BUDDHA), 5);
  EXPECT_EQ(mBoard.getDiscardPile()[BUDDHA], 1);
  EXPECT_EQ(mBoard.getScoreMatrix()[BUDDHA][seat(1)], 1);
  // The helmet and rice still in the closed city do not count.
  EXPECT_EQ(mBoard.getRemainingPieces()[BUDDHA], 5);
  EXPECT_EQ(mBoard.getRemainingPieces()[HELMET], 6);
}

TEST_F(BasicGameStateTest, AssignmentKeepsTheTargetsConfiguration) {
  GameConfiguration equal;
  BasicGameState other(equal);
  TavrelTestUtility::setupDefaultGame(mBoard);
  EXPECT_FALSE(other == mBoard);
  // Copies the game state but leaves the target bound to the configuration it was constructed
  // with, which the address comparison below confirms.
  other = mBoard;
  EXPECT_TRUE(other == mBoard);
  EXPECT_EQ(&other.configuration(), &equal);

  // Comparison reads the configurations by value.
  equal.setClassicRules(true);
  // Nothing was written to either board. The change is seen because the target still refers to the
  // changed configuration.
  EXPECT_FALSE(other == mBoard);
}

TEST_F(BasicGameStateTest, ResetAllEqualsResetOnAPlainBoard) {
  TavrelTestUtility::setupDefaultGame(mBoard);
  mBoard.resetAll();
  EXPECT_FALSE(mBoard.isFullReset());
  // The new board shares the configuration, so equality here rests on the game state alone.
  EXPECT_TRUE(mBoard == BasicGameState(mConfiguration));
}

// Board facts that no counter shows: the rebuild from the hexes finds them.
TEST(BasicGameStateConsistencyTest, RigorousCheckFindsWhatTheCountersHide) {
  struct Case {
    const char* name;
    std::function<void(BasicGameState&)> damage;
    // What the check of the counters should answer. The rigorous check has no column because it
    // must fail in each row.
    bool internally;
  };
  const Case cases[] = {
      {"duplicated tile",
       [](BasicGameState& b) { b.placeLandTile(LandID(2), Tile(seat(0), TileType::rice3)); }, true},
      {"played tile off the board",
       [](BasicGameState& b) {
         // Drawn first so that the player holds the tile. Playing it then takes it from the player
         // without any hex receiving it, a loss that the counters alone do not reveal.
         TavrelTestUtility::drawSpecificTile(b.playerState(seat(1)), TileType::tavrel3);
         b.playTile(seat(1), TileType::tavrel3);
       },
       true},
      {"surrounded city still open",
       [](BasicGameState& b) {
         // The tile completes the land around a city, but the helper does not close that city, as
         // a finished turn would have to.
         TavrelTestUtility::drawAndPlaceLandTile(b, Tile(seat(1), TileType::tavrel3), LandID(1));
       },
       true},
      {"open city short of a piece", [](BasicGameState& b) { b.removePiece(CityID(1), RICE); }, false},
  };
  GameConfiguration test;
  test.setupTestMap(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new board for each row keeps one kind of damage from hiding or causing the next.
    BasicGameState board(test);
    TavrelTestUtility::initTestBasicGameState(board);
    // The starting position must pass, or the failure expected below would prove nothing about the
    // damage.
    ASSERT_TRUE(board.rigorouslyConsistent());
    c.damage(board);
    EXPECT_EQ(board.internallyConsistent(), c.internally);
    EXPECT_FALSE(board.rigorouslyConsistent());
  }
}

} // namespace
