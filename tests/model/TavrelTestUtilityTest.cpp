/*
 * Checks the helpers that bring a board, a recorded game or a player's deck into a known position.
 * The board and game cases fill a GameConfiguration first, construct the state from it, let a
 * helper set it up and then read the result back through the state's own queries. Refused calls
 * are compared with a copy taken beforehand, so a helper that throws halfway through its changes
 * fails the test.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/TavrelTestUtility.h"

namespace {

using ModelTestSupport::thrownMessage;
using namespace Tavrel;

PlayerID seat(int id) {
  return PlayerID(id);
}

// Walks the city numbers from 0 up to and including getMaxCityID and stops at the first city whose
// piece count differs from its capacity. An overfull city therefore counts as a failure too.
bool everyCityFull(const BasicGameState& board) {
  const MapConfiguration& map = board.configuration().getMapConfiguration();
  for (CityID city(0); city <= map.getMaxCityID(); ++city) {
    if (board.getCityContents(city).numPieces() != map.getCityCapacity(city)) {
      return false;
    }
  }
  return true;
}

// What the host's default game set-up does.
TEST(TavrelTestUtilityTest, DefaultGame) {
  GameConfiguration configuration;
  TavrelTestUtility::setupGame(configuration, 2);
  BasicGameState board(configuration);
  board.resetAll();
  TavrelTestUtility::setupDefaultGame(board);
  TavrelTestUtility::drawSpecificTiles(board, seat(0), TileType::tavrel1A, TileType::ship1A,
                                       TileType::buddha3, TileType::rice2, TileType::tile_exchange);
  TavrelTestUtility::drawSpecificTiles(board, seat(1), TileType::tavrel1B, TileType::ship2, TileType::helmet4,
                                       TileType::ronin, TileType::piece_exchange);

  EXPECT_EQ(board.getPlayerState(seat(0)).numTilesInHand(), 5u);
  EXPECT_EQ(board.getPlayerState(seat(1)).numTilesInHand(), 5u);
  EXPECT_TRUE(board.getPlayerState(seat(1)).isTileInHand(TileType::piece_exchange));
  EXPECT_TRUE(everyCityFull(board));
  EXPECT_FALSE(board.hasPiecesToPlace());
  EXPECT_EQ(board.numTwoPieceCitiesNotFull(), 0);
  EXPECT_EQ(board.phase(), GameStatePhaseEnum::gamePlay);
  EXPECT_EQ(board.currentPlayer(), seat(0));
  EXPECT_TRUE(board.internallyConsistent());
  EXPECT_TRUE(board.rigorouslyConsistent());
}

TEST(TavrelTestUtilityTest, DefaultGameNeedsTheTwoPlayerBoard) {
  // Two players are not enough by themselves: the board from setupTestConfiguration is refused
  // just like the three-player one.
  for (const int players : {2, 3}) {
    GameConfiguration configuration;
    if (players == 2) {
      TavrelTestUtility::setupTestConfiguration(configuration);
    } else {
      TavrelTestUtility::setupGame(configuration, 3);
    }
    BasicGameState board(configuration);
    const BasicGameState before = board;
    EXPECT_THROW(TavrelTestUtility::setupDefaultGame(board), ZTypes::ZBadParameterException);
    EXPECT_TRUE(board == before);
  }
}

TEST(TavrelTestUtilityTest, TestBoardState) {
  GameConfiguration configuration;
  TavrelTestUtility::setupTestConfiguration(configuration);
  BasicGameState board(configuration);
  TavrelTestUtility::initTestBasicGameState(board);

  const PlayerState& first = board.getPlayerState(seat(0));
  const PlayerState& second = board.getPlayerState(seat(1));
  // The numbers add up to a deck of 20: 13 left, 5 in hand and 2 played.
  EXPECT_EQ(first.numTilesInDeck(), 13); // rice3 and ship2 played, five in hand
  EXPECT_EQ(first.numTilesInHand(), 5u);
  EXPECT_TRUE(first.hasPlayedTile(TileType::ship2));
  // Again 20 in all: 14 left, 5 in hand and 1 played.
  EXPECT_EQ(second.numTilesInDeck(), 14); // buddha4 played, five in hand
  EXPECT_TRUE(second.isTileInHand(TileType::ronin));
  EXPECT_EQ(board.getPlacedTile(LandID(4)), Tile(seat(0), TileType::rice3));
  EXPECT_EQ(board.getPlacedTile(LandID(0)), Tile(seat(1), TileType::buddha4));
  EXPECT_EQ(board.getPlacedShip(WaterID(8)), Tile(seat(0), TileType::ship2));
  EXPECT_EQ(board.numEmptyLands(), 3);
  EXPECT_TRUE(everyCityFull(board));
  EXPECT_EQ(board.phase(), GameStatePhaseEnum::gamePlay);
  EXPECT_TRUE(board.internallyConsistent());
  EXPECT_TRUE(board.rigorouslyConsistent());
}

TEST(TavrelTestUtilityTest, TestGameStateRecordsTwoTurns) {
  GameConfiguration configuration;
  TavrelTestUtility::setupTestConfiguration(configuration);
  GameState state(configuration);
  TavrelTestUtility::initTestGameState(state);

  // This has to be an ASSERT, because the references below read turns 0 and 1 and need both to
  // exist.
  ASSERT_EQ(state.numTurns(), 2u);
  EXPECT_FALSE(state.isTurnInProgress());
  const Turn& first = state.turn(0);
  const Turn& second = state.turn(1);
  EXPECT_EQ(first.playerID(), seat(0));
  ASSERT_EQ(first.numPlays(), 2u);
  ASSERT_EQ(second.numPlays(), 1u);
  // Holds the play by reference, so the rows are valid only as long as state keeps its turns
  // unchanged.
  struct Recorded {
    const Play& play;
    TileType type;
    int hex;
  };
  // These are the tiles that TestBoardState finds at land 4, water 8 and land 0, given here by hex
  // number.
  const Recorded recorded[] = {{first.play(0), TileType::rice3, 21},
                               {first.play(1), TileType::ship2, 9},
                               {second.play(0), TileType::buddha4, 11}};
  for (const Recorded& r : recorded) {
    ASSERT_EQ(r.play.numEvents(), 1u);
    const GameEvent& event = r.play.event(0);
    EXPECT_EQ(event.type(), GameEventType(GameEventType::tilePlacement));
    EXPECT_FALSE(event.isTranslated());
    // The owner is seat 0 in all three events, even for buddha4 from the second turn, which the
    // board in TestBoardState shows under seat 1.
    EXPECT_EQ(event.tile(), Tile(seat(0), r.type));
    EXPECT_EQ(event.hexID(), HexID(r.hex));
  }
  EXPECT_TRUE(state.rigorouslyConsistent());
}

TEST(TavrelTestUtilityTest, DrawingATileThatLeftTheDeckChangesNothing) {
  PlayerState state;
  // The first draw succeeds and takes helmet2 out of the deck, which makes the second draw the
  // failing one.
  TavrelTestUtility::drawSpecificTile(state, TileType::helmet2);
  const PlayerState before = state;
  EXPECT_EQ(thrownMessage<ZTypes::ZException>(
                [&] { TavrelTestUtility::drawSpecificTile(state, TileType::helmet2); }),
            "attempt to draw tile that is not in deck");
  EXPECT_TRUE(state == before);
}

} // namespace
