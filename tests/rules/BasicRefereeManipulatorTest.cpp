/*
 * Runs a BasicRefereeManipulator straight against a game state and checks both the state it leaves
 * and the events it records. A fixture builds the game and binds the manipulator to that same
 * state; a test lays or hands out tiles, makes the call, then compares. Closing a city and
 * capturing its pieces are two steps: closeSurroundedCities appends capture events to a Play, and
 * capturePiece later moves the pieces. The computer turn tests cover processAITurn, which performs
 * placements, exchanges, closings and captures in one call and can return them grouped into plays.
 */
#include "rules/BasicRefereeManipulator.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/ZRandom.h"
#include "rules/ManipulatorTestSupport.h"

namespace Tavrel {
namespace {

using namespace ManipulatorTestSupport;

const Piece BUDDHA(0), HELMET(1), RICE(2);
// NOBODY is a default-constructed PlayerID. A capture event carries this value when no player
// strictly leads, and the piece then goes to the discard pile.
const PlayerID P0(static_cast<ZTypes::ZSByte>(0)), P1(static_cast<ZTypes::ZSByte>(1)), NOBODY;

struct Capture {
  int city;
  Piece piece;
  PlayerID capturer;
};

// Reduces a play to values that can be compared as a vector. Pass it captures only: a placement in
// the play fails the type check. The checks are non-fatal, so a wrong event is reported and the
// rest are still converted. A capture names a city and no hex, hence the hex id of -1.
std::vector<Capture> capturesOf(const Play& play) {
  std::vector<Capture> result;
  for (ZTypes::ZULong i = 0; i < play.numEvents(); ++i) {
    const GameEvent& e = play.event(i);
    EXPECT_EQ(e.type(), GameEventType::pieceCapture);
    EXPECT_TRUE(e.isTranslated());
    EXPECT_EQ(e.hexID(), HexID(-1));
    result.push_back({e.cityID()(), e.piece(), e.playerID()});
  }
  return result;
}

// The comparison of two vectors of Capture uses this operator for their elements, so the expected
// lists below depend on it.
bool operator==(const Capture& a, const Capture& b) {
  return a.city == b.city && a.piece == b.piece && a.capturer == b.capturer;
}

struct TileOnLand {
  PlayerID player;
  TileType type;
  int land;
};

// One city-closing scenario: the tiles in before are laid first, then the ships, then the closing
// tile. The captures must be in event order and must not be empty, because the first one names the
// city under test.
struct ClosingCase {
  const char* name;
  std::vector<TileOnLand> before;
  TileOnLand closing;
  std::vector<int> waterShips; // player 0's ship1A on these water hexes first
  std::vector<Capture> captures;
};

class CityClosing : public ::testing::Test {
protected:
  // The manipulator is built from *game.state, so game has to stay declared before it: members are
  // initialized in declaration order.
  CityClosing() : game(testBoardGame()), manipulator(*game.state) { setupTestBoardPieces(*game.state); }

  Game game;
  BasicRefereeManipulator manipulator;
};

TEST_F(CityClosing, CapturesGoToTheStrictLeaderOrAreDiscarded) {
  const ClosingCase cases[] = {
      // City 2 holds all three kinds: buddha 4 against 3, helmet 0 against 3,
      // rice 3 against 3.
      {"leader, leader, tie",
       {{P0, TileType::buddha4, 1}, {P1, TileType::tavrel3, 2}},
       {P0, TileType::rice3, 4},
       {},
       {{2, BUDDHA, P0}, {2, HELMET, P1}, {2, RICE, NOBODY}}},
      // City 0's buddha: only rice and helmet influence around it.
      {"no influence", {{P0, TileType::rice2, 1}}, {P1, TileType::helmet2, 0}, {}, {{0, BUDDHA, NOBODY}}},
      // City 3's helmet: 2 + a ship of 1 against 3.
      {"ship ties", {{P0, TileType::helmet2, 3}}, {P1, TileType::helmet3, 4}, {14}, {{3, HELMET, NOBODY}}},
      {"ship leads", {{P0, TileType::helmet3, 3}}, {P1, TileType::helmet3, 4}, {14}, {{3, HELMET, P0}}},
  };
  for (const ClosingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture state and three of them close on land 4, so the board has to be
    // set up afresh for each.
    setupTestBoardPieces(*game.state);
    for (const TileOnLand& t : c.before) {
      putTile(*game.state, t.player, t.type, LandID(t.land));
    }
    for (int water : c.waterShips) {
      TavrelTestUtility::drawAndPlaceShipTile(*game.state, Tile(P0, TileType::ship1A), WaterID(water));
    }
    // The set-up leaves P0 to move, but in three of the four cases the closing tile belongs to P1.
    game.state->setCurrentPlayer(c.closing.player);
    giveTile(*game.state, c.closing.player, c.closing.type);
    // Read after this case's own set-up, so the drop by one below counts only the city closed
    // here.
    const ZTypes::ZUByte openBefore = game.state->numOpenCities();

    GameEvent placement;
    // This event only supplies the details for placeLandTile. It is not added to the play, which
    // therefore holds nothing but captures when capturesOf reads it.
    placement.initTilePlacement(Tile(c.closing.player, c.closing.type), LandID(c.closing.land));
    manipulator.placeLandTile(placement.tileDetails());
    Play play;
    // Closing is a separate call after the placement. It is given the land just filled, closes the
    // cities beside it that have no empty land left, and appends one capture for each piece in
    // them.
    manipulator.closeSurroundedCities(play, LandID(c.closing.land));

    EXPECT_EQ(capturesOf(play), c.captures);
    const CityID city(c.captures[0].city);
    EXPECT_TRUE(game.state->isCityClosed(city));
    // Land 4 borders both city 2 and city 3, yet just one of them closes in a case: the first case
    // leaves land 3 empty, and the ship cases leave lands 1 and 2 empty.
    EXPECT_EQ(game.state->numOpenCities(), openBefore - 1);
    // The pieces wait in the city until the captures are carried out.
    EXPECT_EQ(game.state->getCityContents(city).numPieces(), static_cast<int>(c.captures.size()));

    // Carries out the recorded captures. The winner was settled at closing time, so each event
    // already says who gets the piece or that it is discarded.
    for (ZTypes::ZULong i = 0; i < play.numEvents(); ++i) {
      manipulator.capturePiece(play.event(i).captureDetails());
    }
    EXPECT_EQ(game.state->getCityContents(city).numPieces(), 0);
    for (const Capture& capture : c.captures) {
      if (capture.capturer == NOBODY) {
        // No case captures the same kind twice, so after a fresh set-up each pile or player holds
        // exactly one.
        EXPECT_EQ(game.state->getDiscardPile()[capture.piece], 1);
      } else {
        EXPECT_EQ(game.state->getPlayerState(capture.capturer).capturedPieces(capture.piece), 1);
      }
    }
  }
}

// Land 0 is the last gap for two cities at once, so both sets of captures land in one play.
// Comparing whole vectors checks their order as well as their content.
TEST_F(CityClosing, OnePlacementClosesBothCitiesInNeighbourOrder) {
  putTile(*game.state, P0, TileType::buddha2, LandID(1));
  putTile(*game.state, P1, TileType::rice2, LandID(2));
  putTile(*game.state, P1, TileType::helmet2, LandID(3));
  giveTile(*game.state, P0, TileType::tavrel1A);
  GameEvent placement;
  placement.initTilePlacement(Tile(P0, TileType::tavrel1A), LandID(0));
  manipulator.placeLandTile(placement.tileDetails());
  Play play;
  manipulator.closeSurroundedCities(play, LandID(0));

  // City 0 (buddha: 2 + 1 against 0) before city 1 (rice: 1 against 2).
  EXPECT_EQ(capturesOf(play), (std::vector<Capture>{{0, BUDDHA, P0}, {1, RICE, P1}}));
  EXPECT_TRUE(game.state->isCityClosed(CityID(0)));
  EXPECT_TRUE(game.state->isCityClosed(CityID(1)));
  // Two of the board's four cities remain: cities 2 and 3 both border land 4, which is still
  // empty.
  EXPECT_EQ(game.state->numOpenCities(), 2);
}

TEST_F(CityClosing, ClosedOrStillOpenCitiesAddNothing) {
  // putTile closes no city by itself, so city 0 is still open when the first closeSurroundedCities
  // call below examines it.
  putTile(*game.state, P0, TileType::buddha2, LandID(1));
  Play play;
  // Land 0 still leaves city 1 open; city 0 closes once.
  putTile(*game.state, P1, TileType::rice2, LandID(0));
  manipulator.closeSurroundedCities(play, LandID(0));
  // Repeats the call with the same play. If the closed city 0 were handled again, the play would
  // hold two events instead of one.
  manipulator.closeSurroundedCities(play, LandID(0));
  EXPECT_EQ(play.numEvents(), 1u);
  EXPECT_FALSE(game.state->isCityClosed(CityID(1)));
}

class Primitives : public ::testing::Test {
protected:
  // Uses the full two-player game rather than the small test board. As above, game must be
  // declared before the manipulator that is bound to its state.
  Primitives() : game(originalGame(2)), manipulator(*game.state) {
    TavrelTestUtility::setupDefaultGame(*game.state);
  }

  Game game;
  BasicRefereeManipulator manipulator;
};

TEST_F(Primitives, ExchangePiecesSwapsCitiesAndKeepsTheCountsBalanced) {
  // City 0 (one piece) holds a buddha, city 3 (one piece) a rice.
  const PieceCounts before = game.state->piecesInOnePieceCities();
  GameEvent exchange;
  exchange.initPieceExchange(BUDDHA, CityID(0), RICE, CityID(3));
  manipulator.exchangePieces(exchange.exchangeDetails());

  EXPECT_TRUE(game.state->getCityContents(CityID(0)).hasRice());
  EXPECT_FALSE(game.state->getCityContents(CityID(0)).hasBuddha());
  EXPECT_TRUE(game.state->getCityContents(CityID(3)).hasBuddha());
  // Both cities belong to the one-piece group, so the buddha and the rice each leave and re-enter
  // the same tally. A difference here would mean that only one side of the swap was counted.
  EXPECT_EQ(game.state->piecesInOnePieceCities(), before);
  EXPECT_TRUE(game.state->internallyConsistent());
}

TEST_F(Primitives, ExchangeTileLiftsThePlacedTileBackIntoTheHand) {
  putTile(*game.state, P0, TileType::helmet2, LandID(4));
  giveTile(*game.state, P0, TileType::tile_exchange);
  GameEvent exchange;
  // The placement names the hex of the tile to lift, not an empty one: the exchange tile goes to
  // land 4, and the helmet2 found there is the return value.
  exchange.initTilePlacement(Tile(P0, TileType::tile_exchange), LandID(4));
  const ZTypes::ZUByte emptyLands = game.state->numEmptyLands();

  EXPECT_EQ(manipulator.exchangeTile(exchange.tileDetails()), TileType(TileType::helmet2));

  const PlayerState& player = game.state->getPlayerState(P0);
  EXPECT_TRUE(player.isTileInHand(TileType::helmet2));
  // The lifted tile is in the hand and still marked as played, an in-between state that lasts
  // until it is laid down again.
  EXPECT_TRUE(player.hasPlayedTile(TileType::helmet2));
  EXPECT_FALSE(player.isTileInHand(TileType::tile_exchange));
  EXPECT_TRUE(player.hasPlayedTileExchange());
  EXPECT_EQ(game.state->getLandHexContents(LandID(4)), Tile(P0, TileType::tile_exchange));
  // One tile replaces another on land 4, so the number of empty lands must not change.
  EXPECT_EQ(game.state->numEmptyLands(), emptyLands);
  // A played tile lies on no hex until the lifted tile is placed again.
  EXPECT_FALSE(game.state->rigorouslyConsistent());
}

TEST_F(Primitives, PlayPieceExchangeTilePutsItOnNoHex) {
  giveTile(*game.state, P0, TileType::piece_exchange);
  manipulator.playPieceExchangeTile();
  EXPECT_TRUE(game.state->getPlayerState(P0).hasPlayedPieceExchange());
  EXPECT_TRUE(game.state->getPlayerState(P0).isHandEmpty());
  // Unlike a lifted tile, a played piece_exchange tile without a hex satisfies the rigorous check.
  EXPECT_TRUE(game.state->rigorouslyConsistent());
}

TEST_F(Primitives, DrawTilesFillsUpToTheCapacityAndStopsAtAnEmptyDeck) {
  // A hand already at its capacity draws nothing.
  game.state->playerState(P0).setHandCapacity(HandCapacity(2));
  // P0 gets the same two tiles that P1 is made to draw below, so the two hands can be compared
  // directly.
  giveTile(*game.state, P0, TileType::buddha2);
  giveTile(*game.state, P0, TileType::buddha3);
  EXPECT_EQ(manipulator.drawTiles(P0).size(), 0u);

  // Ranks 0 and 0 of the remaining deck: the two lowest tile types left.
  game.state->playerState(P1).setHandCapacity(HandCapacity(2));
  // Each queued value is a rank in the deck as it stands at that draw. Rank 0 gives a different
  // tile the second time because the first has already left the deck.
  ZUtilities::programRandomValues({0, 0});
  const TileTypeSet drawn = manipulator.drawTiles(P1);
  // Shows that the draw used one random value for each tile. A leftover would also feed into the
  // next draw.
  EXPECT_EQ(ZUtilities::programmedRandomValuesLeft(), 0u);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(drawn.hasTileType(TileType::buddha2));
  EXPECT_TRUE(drawn.hasTileType(TileType::buddha3));
  EXPECT_EQ(game.state->getPlayerState(P1).hand(), game.state->getPlayerState(P0).hand());

  // Two tiles left in the deck of a player who wants five.
  PlayerState& state = game.state->playerState(P1);
  state.setHandCapacity(HandCapacity(20));
  for (ZTypes::ZSByte t = 0; t < NUMBER_OF_TILE_TYPES - 2; ++t) {
    // Skips buddha2 and buddha3, which P1 has already drawn. After the loop only the last two tile
    // types remain in the deck.
    if (state.isTileInDeck(TileType(t))) {
      state.moveTileFromDeckToHand(TileType(t));
    }
  }
  state.playTile(TileType::buddha2);
  // One value serves two draws: rank 1 picks the higher of the two remaining tiles, and then only
  // one is left to take.
  ZUtilities::programRandomValues({1});
  const TileTypeSet last = manipulator.drawTiles(P1);
  EXPECT_EQ(last.size(), 2u);
  EXPECT_TRUE(state.isDeckEmpty());
}

TEST_F(Primitives, SetHandMovesEveryTileOrNone) {
  TileTypeSet tiles;
  tiles.addTileType(TileType::rice4);
  tiles.addTileType(TileType::ship2);
  manipulator.setHand(P1, tiles);
  EXPECT_EQ(game.state->getPlayerState(P1).numTilesInHand(), 2u);
  EXPECT_FALSE(game.state->getPlayerState(P1).isTileInDeck(TileType::ship2));

  // ship2 is no longer in the deck: rice2 must not move either.
  TileTypeSet again;
  again.addTileType(TileType::rice2);
  again.addTileType(TileType::ship2);
  // This is a copy, not a reference, so it keeps the hand and deck as they were. Equality after
  // the throw proves that rice2 stayed in the deck although ship2 was the tile that could not be
  // moved.
  const PlayerState before = game.state->getPlayerState(P1);
  EXPECT_THROW(manipulator.setHand(P1, again), ZTypes::ZException);
  EXPECT_EQ(game.state->getPlayerState(P1), before);

  // Players are numbered 0 and 1 in this two-player game, so id 2 names nobody.
  EXPECT_THROW(manipulator.setHand(PlayerID(2), tiles), ZTypes::ZBadParameterException);
}

// ---------------------------------------------------------------------------
// Computer turns

class ComputerTurn : public ::testing::Test {
protected:
  // Set up like CityClosing, with P0 to move. The turns below therefore belong to P0, except in
  // the test that needs the wrong player.
  ComputerTurn() : game(testBoardGame()), manipulator(*game.state) { setupTestBoardPieces(*game.state); }

  Game game;
  BasicRefereeManipulator manipulator;
};

TEST_F(ComputerTurn, NoEventsGiveASkippedTurn) {
  AITurn empty(P0);
  const GameState before(*game.state);
  // The second argument asks for a Turn as the result. With false the returned pointer is null,
  // even for an empty turn.
  const std::unique_ptr<Turn> turn = manipulator.processAITurn(empty, true);
  ASSERT_TRUE(turn);
  EXPECT_TRUE(turn->isSkipped());
  EXPECT_EQ(turn->numPlays(), 0u);
  EXPECT_EQ(turn->playerID(), P0);
  EXPECT_TRUE(*game.state == before);
  EXPECT_FALSE(manipulator.processAITurn(empty, false));
}

TEST_F(ComputerTurn, WrongPlayerIsRefusedBeforeAnyChange) {
  // P1 really holds the ronin, so the player is the only thing wrong with this turn.
  giveTile(*game.state, P1, TileType::ronin);
  AITurn turn(P1);
  turn.addRoninTilePlacement(LandID(0));
  // Copied after the tile was handed out, so the comparison at the end sees only what
  // processAITurn did.
  const GameState before(*game.state);
  try {
    manipulator.processAITurn(turn, true);
    // Reached only if the call did not throw. The try block replaces EXPECT_THROW so that the
    // message can be checked too.
    FAIL();
  } catch (const ZTypes::ZBadParameterException& e) {
    EXPECT_STREQ(e.what(), "attempt to process AITurn for wrong player");
  }
  EXPECT_TRUE(*game.state == before);
}

TEST_F(ComputerTurn, PlacementThatClosesACityRecordsItsCapturesInItsPlay) {
  putTile(*game.state, P0, TileType::buddha4, LandID(1));
  putTile(*game.state, P1, TileType::tavrel3, LandID(2));
  giveTile(*game.state, P0, TileType::ship2);
  giveTile(*game.state, P0, TileType::rice4);
  AITurn ai(P0);
  // The ship goes first so that it already counts when rice4 closes city 2. For the buddha that
  // makes 4 + 2 against 3.
  ai.addShipTilePlacement(TileType::ship2, WaterID(11));
  ai.addLandTilePlacement(TileType::rice4, LandID(4));

  const std::unique_ptr<Turn> turn = manipulator.processAITurn(ai, true);

  ASSERT_TRUE(turn);
  EXPECT_FALSE(turn->isSkipped());
  ASSERT_EQ(turn->numPlays(), 2u);
  ASSERT_EQ(turn->play(0).numEvents(), 1u);
  EXPECT_EQ(turn->play(0).event(0).tile(), Tile(P0, TileType::ship2));
  EXPECT_EQ(turn->play(0).event(0).waterID(), WaterID(11));
  const Play& closing = turn->play(1);
  // The placement comes first, followed by one capture for each of the three pieces in city 2.
  ASSERT_EQ(closing.numEvents(), 4u);
  EXPECT_EQ(closing.event(0).type(), GameEventType::tilePlacement);
  EXPECT_EQ(closing.event(0).landID(), LandID(4));
  EXPECT_TRUE(closing.event(0).isTranslated());
  // The captures are copied into a play of their own because capturesOf accepts no placement.
  Play captures;
  for (ZTypes::ZULong i = 1; i < 4; ++i) {
    captures.addEvent(closing.event(i));
  }
  // Ship2 counts for every kind: rice 4 + 2 against 3, helmet 2 against 3.
  EXPECT_EQ(capturesOf(captures), (std::vector<Capture>{{2, BUDDHA, P0}, {2, HELMET, P1}, {2, RICE, P0}}));

  // The captures were appended to the computer turn and carried out.
  EXPECT_EQ(ai.size(), 5u);
  EXPECT_EQ(game.state->getPlayerState(P0).capturedPieces(BUDDHA), 1);
  EXPECT_EQ(game.state->getPlayerState(P0).capturedPieces(RICE), 1);
  EXPECT_EQ(game.state->getPlayerState(P1).capturedPieces(HELMET), 1);
  EXPECT_EQ(game.state->getCityContents(CityID(2)).numPieces(), 0);
  EXPECT_TRUE(game.state->rigorouslyConsistent());
}

TEST_F(ComputerTurn, TileExchangeSharesItsPlayWithTheLiftedTile) {
  putTile(*game.state, P0, TileType::helmet2, LandID(3));
  giveTile(*game.state, P0, TileType::tile_exchange);
  giveTile(*game.state, P0, TileType::ronin);
  AITurn ai(P0);
  // The lifted helmet2 goes onto land 4 and closes city 3 (helmet).
  ai.addTileExchange(TileType::helmet2, LandID(3), LandID(4));
  ai.addRoninTilePlacement(LandID(0));

  const std::unique_ptr<Turn> turn = manipulator.processAITurn(ai, true);

  ASSERT_EQ(turn->numPlays(), 2u);
  const Play& exchange = turn->play(0);
  // The exchange tile, the helmet2 laid down again and the capture that follows share one play.
  // The exchange tile keeps land 3 filled, so filling land 4 completes the ring around city 3,
  // where P0 leads with 2 against 0.
  ASSERT_EQ(exchange.numEvents(), 3u);
  EXPECT_EQ(exchange.event(0).tile(), Tile(P0, TileType::tile_exchange));
  EXPECT_EQ(exchange.event(0).landID(), LandID(3));
  EXPECT_EQ(exchange.event(1).tile(), Tile(P0, TileType::helmet2));
  EXPECT_EQ(exchange.event(1).landID(), LandID(4));
  EXPECT_EQ(exchange.event(2).type(), GameEventType::pieceCapture);
  EXPECT_EQ(exchange.event(2).playerID(), P0);
  EXPECT_EQ(exchange.event(2).cityID(), CityID(3));
  // The ronin on land 0 closes nothing (lands 1 and 2 are empty).
  ASSERT_EQ(turn->play(1).numEvents(), 1u);
  EXPECT_EQ(turn->play(1).event(0).tile(), Tile(P0, TileType::ronin));

  EXPECT_EQ(game.state->getLandHexContents(LandID(3)), Tile(P0, TileType::tile_exchange));
  EXPECT_EQ(game.state->getLandHexContents(LandID(4)), Tile(P0, TileType::helmet2));
  EXPECT_TRUE(game.state->getPlayerState(P0).isHandEmpty());
  // The rigorous check fails after exchangeTile alone, but holds here because the lifted tile is
  // back on a hex.
  EXPECT_TRUE(game.state->rigorouslyConsistent());
}

TEST_F(ComputerTurn, PieceExchangePlaysTheTileOntoNoHex) {
  giveTile(*game.state, P0, TileType::piece_exchange);
  AITurn ai(P0);
  ai.addPieceExchange(BUDDHA, CityID(0), RICE, CityID(1));

  const std::unique_ptr<Turn> turn = manipulator.processAITurn(ai, true);

  ASSERT_EQ(turn->numPlays(), 1u);
  const Play& play = turn->play(0);
  ASSERT_EQ(play.numEvents(), 2u);
  EXPECT_EQ(play.event(0).tile(), Tile(P0, TileType::piece_exchange));
  EXPECT_EQ(play.event(0).hexID(), HexID(-1));
  // The tile event has no hex and is recorded untranslated, while the exchange after it carries
  // city ids and is translated.
  EXPECT_FALSE(play.event(0).isTranslated());
  EXPECT_EQ(play.event(1).type(), GameEventType::pieceExchange);
  EXPECT_EQ(play.event(1).cityID(), CityID(0));
  EXPECT_EQ(play.event(1).cityID2(), CityID(1));
  EXPECT_TRUE(play.event(1).isTranslated());
  EXPECT_TRUE(game.state->getCityContents(CityID(0)).hasRice());
  EXPECT_TRUE(game.state->getCityContents(CityID(1)).hasBuddha());
  EXPECT_TRUE(game.state->getPlayerState(P0).hasPlayedPieceExchange());
}

TEST_F(ComputerTurn, WithoutMakeTurnOnlyTheBoardChanges) {
  giveTile(*game.state, P0, TileType::ronin);
  AITurn ai(P0);
  ai.addRoninTilePlacement(LandID(2));
  // A null result here does not mean that the turn was refused: the ronin has been placed, and
  // only the record of the turn is left out.
  EXPECT_FALSE(manipulator.processAITurn(ai, false));
  EXPECT_EQ(game.state->getLandHexContents(LandID(2)), Tile(P0, TileType::ronin));
}

TEST_F(ComputerTurn, OtherEventTypesAreRefused) {
  AITurn ai(P0);
  GameEvent selection;
  selection.initTileSelection(Tile(P0, TileType::ronin), HexID(11));
  // Added through addEvent because the typed add methods used in the other tests build only
  // placements and exchanges.
  ai.addEvent(selection);
  try {
    manipulator.processAITurn(ai, true);
    FAIL();
  } catch (const ZTypes::ZBadParameterException& e) {
    EXPECT_STREQ(e.what(), "Illegal game event type in processEvents");
  }
}

TEST_F(ComputerTurn, MoreThanFivePlaysAreRefusedBeforeAnyChange) {
  // The fixture's manipulator is bound to the small board, so this test builds its own game and
  // manipulator, with room for six land placements.
  Game big(originalGame(2));
  TavrelTestUtility::setupDefaultGame(*big.state);
  BasicRefereeManipulator onBig(*big.state);
  AITurn ai(P0);
  for (int land = 0; land < 6; ++land) {
    // The loop counter serves as both tile type and land, giving six different tiles on six
    // different hexes. Each placement is a play of its own, which makes one more than the five
    // allowed.
    const TileType type(static_cast<ZTypes::ZSByte>(land));
    giveTile(*big.state, P0, type);
    ai.addLandTilePlacement(type, LandID(land));
  }
  const GameState before(*big.state);
  EXPECT_THROW(onBig.processAITurn(ai, true), ZTypes::ZBadParameterException);
  // The whole turn is refused: not even the first five placements, which would fit the limit,
  // reach the board.
  EXPECT_TRUE(*big.state == before);
}

} // namespace
} // namespace Tavrel
