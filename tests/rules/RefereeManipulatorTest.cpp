/*
 * Plays turns and phase set-ups through a RefereeManipulator and reads the outcome from the
 * GameState it works on. The manipulator shares that state with the test's Game, so a commit shows
 * at once in state(). A normal play runs in the order selection, startPlay, placement or exchange,
 * endPlay, inside startTurn and endTurn. Turn snapshots date from startTurn and play snapshots
 * from the selection, and many tests turn on when these are dropped. The Commits tests use a small
 * board with its pieces set, while the later ones begin before the cities are filled and cover
 * hand dealing and city configuration.
 */
#include "rules/RefereeManipulator.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/ZRandom.h"
#include "rules/ManipulatorTestSupport.h"
#include "rules/PiecePlacementGenerator.h"

namespace Tavrel {
namespace {

using namespace ManipulatorTestSupport;

// The numbers are the piece kinds that the loops further down run through as 0, 1 and 2.
const Piece BUDDHA(0), HELMET(1), RICE(2);
const PlayerID P0(static_cast<ZTypes::ZSByte>(0)), P1(static_cast<ZTypes::ZSByte>(1));

// Test-board hexes.
const HexID CITY0_HEX(8), CITY1_HEX(14), CITY3_HEX(24);
const HexID LAND1_HEX(13), LAND3_HEX(19), LAND4_HEX(21);

// The tile comes from the hand and not from the board, so the hex is -1.
GameEvent tileSelection(PlayerID player, TileType type) {
  GameEvent e;
  e.initTileSelection(Tile(player, type), HexID(-1));
  return e;
}

// Gives the place by hex alone. The commit call writes the land or water identifier into the
// event, which is why the tests pass a variable they can read afterwards.
GameEvent tilePlacement(PlayerID player, TileType type, HexID hex) {
  GameEvent e;
  e.initTilePlacement(Tile(player, type), hex);
  return e;
}

// Serves both for taking up a first piece and for naming the second piece of an exchange.
GameEvent pieceAt(Piece piece, HexID hex) {
  GameEvent e;
  e.initPieceSelection(piece, hex);
  return e;
}

// The whole game state: the board, the record of turns and what is in play.
bool sameGameState(const GameState& a, const GameState& b) {
  // The counts must match before the loops below run, since they index both states with the bounds
  // of a.
  if (!(a == b) || a.numTurns() != b.numTurns() || a.currentTurnNumber() != b.currentTurnNumber() ||
      a.currentPlayNumber() != b.currentPlayNumber() || a.tileTypeInPlay() != b.tileTypeInPlay() ||
      a.canReturnTile() != b.canReturnTile() || a.pieceInPlay() != b.pieceInPlay() ||
      a.hexInPlay() != b.hexInPlay()) {
    return false;
  }
  for (std::size_t t = 0; t < a.numTurns(); ++t) {
    if (a.turn(t).numPlays() != b.turn(t).numPlays() || a.turn(t).isSkipped() != b.turn(t).isSkipped()) {
      return false;
    }
    for (ZTypes::ZULong p = 0; p < a.turn(t).numPlays(); ++p) {
      // This loop matches plays by their number of events and does not look into the events
      // themselves.
      if (a.turn(t).play(p).numEvents() != b.turn(t).play(p).numEvents()) {
        return false;
      }
    }
  }
  return true;
}

class Commits : public ::testing::Test {
protected:
  // The pieces are set after the referee is built. It still sees them, because it works on the
  // same state and not on a copy.
  Commits() : game(testBoardGame()), referee(*game.state) { setupTestBoardPieces(*game.state); }

  GameState& state() { return *game.state; }

  // Must stay declared before referee: members are initialised in declaration order, and the
  // referee is built from *game.state.
  Game game;
  RefereeManipulator referee;
};

TEST_F(Commits, UndoOfAPlayReturnsToBeforeTheSelection) {
  giveTile(state(), P0, TileType::buddha3);
  referee.startTurn();
  // Copied after startTurn, so the undo is expected to leave the turn open and take back only the
  // selection and the play.
  const GameState beforeSelection(state());

  GameEvent selection = tileSelection(P0, TileType::buddha3);
  referee.commitTileSelection(selection);
  EXPECT_EQ(state().tileTypeInPlay(), TileType(TileType::buddha3));
  EXPECT_TRUE(state().canReturnTile());
  // The play opens after the selection, yet the snapshot was taken by the selection. Undo
  // therefore removes the whole play and also puts the tile back in the hand.
  referee.startPlay();
  GameEvent placement = tilePlacement(P0, TileType::buddha3, LAND1_HEX);
  referee.commitLandTilePlacement(placement);

  // The committed event comes back in full form.
  EXPECT_TRUE(placement.isTranslated());
  EXPECT_EQ(placement.landID(), LandID(1));
  EXPECT_EQ(placement.hexID(), LAND1_HEX);
  EXPECT_EQ(state().currentPlay().numEvents(), 1u);
  EXPECT_EQ(state().getLandHexContents(LandID(1)), Tile(P0, TileType::buddha3));
  // Placing the tile empties the in-play slot again, so a later selection starts from a clear
  // state.
  EXPECT_EQ(state().tileTypeInPlay(), NULL_TILE_TYPE);
  EXPECT_EQ(state().hexInPlay(), HexID(-1));

  EXPECT_TRUE(referee.restorePlaySnapshot());
  EXPECT_TRUE(sameGameState(state(), beforeSelection));
  EXPECT_TRUE(state().getPlayerState(P0).isTileInHand(TileType::buddha3));
  // A play snapshot serves once: the restore uses it up and a second call reports false. Turn
  // snapshots behave differently, as the next test shows.
  EXPECT_FALSE(referee.restorePlaySnapshot());

  // A play that has ended cannot be undone.
  referee.commitTileSelection(selection);
  referee.startPlay();
  placement = tilePlacement(P0, TileType::buddha3, LAND1_HEX);
  referee.commitLandTilePlacement(placement);
  // endPlay drops the snapshot that the selection took, so from here on only the turn as a whole
  // can be taken back.
  referee.endPlay();
  EXPECT_FALSE(referee.restorePlaySnapshot());
}

TEST_F(Commits, UndoOfATurnCanBeRepeated) {
  giveTile(state(), P0, TileType::buddha3);
  giveTile(state(), P0, TileType::ship2);
  referee.startTurn();
  // The restored state is a turn that is open but has no plays, not the state before startTurn.
  const GameState turnStart(state());
  // The loop variable is a copy on purpose: the commit writes into the event, and the elements of
  // an initializer list are const.
  for (GameEvent placement :
       {tilePlacement(P0, TileType::buddha3, LAND1_HEX), tilePlacement(P0, TileType::ship2, HexID(9))}) {
    GameEvent selection = tileSelection(P0, placement.tile().type());
    referee.commitTileSelection(selection);
    referee.startPlay();
    // Water and land tiles go through separate commit calls, and each fills its own identifier.
    // Hex 9 comes back as water 8, so identifiers and hex numbers must not be mixed.
    if (placement.tile().type().isWater()) {
      referee.commitWaterTilePlacement(placement);
      EXPECT_EQ(placement.waterID(), WaterID(8));
    } else {
      referee.commitLandTilePlacement(placement);
    }
    referee.endPlay();
  }
  EXPECT_EQ(state().currentTurn().numPlays(), 2u);

  EXPECT_TRUE(referee.restoreTurnSnapshot());
  EXPECT_TRUE(state().isTurnInProgress());
  EXPECT_EQ(state().currentTurn().numPlays(), 0u);
  EXPECT_TRUE(sameGameState(state(), turnStart));
  // The snapshot survives its own restore, so the player can start the turn over repeatedly. It is
  // gone once endTurn has run.
  EXPECT_TRUE(referee.restoreTurnSnapshot());
  EXPECT_TRUE(sameGameState(state(), turnStart));

  referee.endTurn();
  EXPECT_FALSE(referee.restoreTurnSnapshot());
}

TEST_F(Commits, EndingATurnGivesUpTheSnapshotOfAnUnplacedSelection) {
  giveTile(state(), P0, TileType::buddha3);
  giveTile(state(), P0, TileType::ship2);
  referee.startTurn();
  GameEvent selection = tileSelection(P0, TileType::buddha3);
  referee.commitTileSelection(selection);
  referee.startPlay();
  GameEvent placement = tilePlacement(P0, TileType::buddha3, LAND1_HEX);
  referee.commitLandTilePlacement(placement);
  referee.endPlay();
  // The ship is taken up but never placed before the turn ends.
  selection = tileSelection(P0, TileType::ship2);
  referee.commitTileSelection(selection);
  // The selection alone made this snapshot valid; no startPlay followed. endPlay cannot clear it
  // here, so closing the turn has to.
  EXPECT_TRUE(referee.isPlaySnapshotValid());
  referee.endTurn();
  referee.exitTurn();

  EXPECT_FALSE(referee.isPlaySnapshotValid());
  EXPECT_FALSE(referee.restorePlaySnapshot());
  // Were the snapshot still valid now, an undo by P1 would bring back a board from P0's turn.
  EXPECT_EQ(state().currentPlayer(), P1);

  // Saved by hand because no startTurn precedes the skip. skipTurn must drop the snapshot too, and
  // it records the turn as skipped.
  referee.saveTurnSnapshot();
  referee.skipTurn();
  EXPECT_FALSE(referee.isTurnSnapshotValid());
  EXPECT_TRUE(state().lastTurn().isSkipped());
}

// An exchange tile replaces a tile already on the board, and the lifted tile is then placed within
// the same play, without another selection or startPlay.
TEST_F(Commits, TileExchangeAndThePlacementOfTheLiftedTileFormOnePlay) {
  putTile(state(), P0, TileType::helmet2, LandID(3));
  giveTile(state(), P0, TileType::tile_exchange);
  referee.startTurn();
  GameEvent selection = tileSelection(P0, TileType::tile_exchange);
  referee.commitTileSelection(selection);
  referee.startPlay();
  GameEvent exchange = tilePlacement(P0, TileType::tile_exchange, LAND3_HEX);
  referee.commitTileExchange(exchange);

  EXPECT_EQ(exchange.landID(), LandID(3));
  EXPECT_EQ(state().getLandHexContents(LandID(3)), Tile(P0, TileType::tile_exchange));
  EXPECT_EQ(state().tileTypeInPlay(), TileType(TileType::helmet2));
  // The tile in play was lifted from the board, so it cannot go back to the hand as a selected one
  // can. hexInPlay remembers where it came from.
  EXPECT_FALSE(state().canReturnTile());
  EXPECT_EQ(state().hexInPlay(), LAND3_HEX);
  EXPECT_TRUE(state().isPlayInProgress());

  // The lifted helmet goes onto land 4 and closes city 3 with its helmet.
  GameEvent placement = tilePlacement(P0, TileType::helmet2, LAND4_HEX);
  referee.commitLandTilePlacement(placement);
  // Run after the placement is committed, because the new tile is what closes the city. The
  // captures come back as events of a separate Play, and the test commits them itself.
  Play captures = referee.closeCities(placement);
  ASSERT_EQ(captures.numEvents(), 1u);
  // A reference into captures, so that Play must outlive the commit below.
  GameEvent& capture = captures.event(0);
  EXPECT_EQ(capture.hexID(), CITY3_HEX);
  EXPECT_EQ(capture.cityID(), CityID(3));
  EXPECT_EQ(capture.playerID(), P0);
  // Must come before endPlay so that the capture is recorded in the same play as the placement.
  referee.commitPieceCapture(capture);
  referee.endPlay();

  const Play& play = state().currentTurn().play(0);
  // The three events are the exchange tile, the helmet on land 4 and the capture, in the order of
  // their commits.
  ASSERT_EQ(play.numEvents(), 3u);
  EXPECT_EQ(play.event(0).tile().type(), TileType(TileType::tile_exchange));
  EXPECT_EQ(play.event(1).landID(), LandID(4));
  EXPECT_EQ(play.event(2).type(), GameEventType::pieceCapture);
  EXPECT_EQ(state().getPlayerState(P0).capturedPieces(HELMET), 1);
  EXPECT_TRUE(state().isCityClosed(CityID(3)));
  EXPECT_TRUE(state().rigorouslyConsistent());
}

TEST_F(Commits, PieceExchangeSwapsThePiecesOfTwoCities) {
  giveTile(state(), P0, TileType::piece_exchange);
  referee.startTurn();
  GameEvent selection = tileSelection(P0, TileType::piece_exchange);
  referee.commitTileSelection(selection);
  referee.startPlay();
  // This tile is played without going onto the board, so its hex stays -1 and the commit leaves no
  // hex in play.
  GameEvent tile = tilePlacement(P0, TileType::piece_exchange, HexID(-1));
  referee.commitPieceExchangeTile(tile);
  EXPECT_EQ(state().tileTypeInPlay(), NULL_TILE_TYPE);
  EXPECT_EQ(state().hexInPlay(), HexID(-1));

  GameEvent first = pieceAt(BUDDHA, CITY0_HEX);
  // Holds the first piece and its hex in play. The exchange event built next takes its first half
  // from there, so this commit has to come first.
  referee.commitPieceSelection(first);
  EXPECT_EQ(state().pieceInPlay(), BUDDHA);
  EXPECT_EQ(state().hexInPlay(), CITY0_HEX);

  // Joins the buddha in play at city 0 with the rice named here. The result still speaks in hexes;
  // commitPieceExchange adds the city identifiers.
  GameEvent exchange = referee.makePieceExchangeEvent(pieceAt(RICE, CITY1_HEX));
  EXPECT_EQ(exchange.type(), GameEventType::pieceExchange);
  EXPECT_FALSE(exchange.isTranslated());
  referee.commitPieceExchange(exchange);
  referee.endPlay();

  // cityID belongs to the piece taken up first and cityID2 to the second. The buddha moves from
  // city 0 to 1 and the rice from 1 to 0.
  EXPECT_EQ(exchange.cityID(), CityID(0));
  EXPECT_EQ(exchange.cityID2(), CityID(1));
  EXPECT_TRUE(state().getCityContents(CityID(0)).hasRice());
  EXPECT_TRUE(state().getCityContents(CityID(1)).hasBuddha());
  EXPECT_EQ(state().pieceInPlay(), Piece());
  EXPECT_EQ(state().hexInPlay(), HexID(-1));
  const Play& play = state().currentTurn().play(0);
  // Taking up the first piece is not an event of its own: the play holds the tile and the finished
  // exchange, two in all.
  ASSERT_EQ(play.numEvents(), 2u);
  EXPECT_EQ(play.event(0).tile().type(), TileType(TileType::piece_exchange));
  EXPECT_EQ(play.event(1).type(), GameEventType::pieceExchange);
  EXPECT_TRUE(state().internallyConsistent());
}

TEST_F(Commits, StepsOutsideTheirTurnOrPlayChangeNothing) {
  giveTile(state(), P0, TileType::buddha3);
  const GameState before(state());
  GameEvent placement = tilePlacement(P0, TileType::buddha3, LAND1_HEX);
  // The tile is in the hand, but no turn or play is open. The refusal must come before the hand or
  // the board is touched, as the comparison below checks.
  EXPECT_THROW(referee.commitLandTilePlacement(placement), ZTypes::ZException);
  EXPECT_TRUE(sameGameState(state(), before));
  EXPECT_THROW(referee.makePieceExchangeEvent(pieceAt(RICE, CITY1_HEX)), ZTypes::ZException);
  EXPECT_THROW(referee.addDrawnTiles(TileTypeSet()), ZTypes::ZException);

  // A piece event on a hex that is no city: the map's own error.
  referee.startTurn();
  // With a turn and a play open, the error below can come from the hex and not from a missing
  // play.
  referee.startPlay();
  GameEvent capture;
  capture.initPieceCapture(P0, BUDDHA, LAND1_HEX);
  EXPECT_THROW(referee.commitPieceCapture(capture), ZTypes::ZException);
}

TEST_F(Commits, DrawnTilesAreRecordedInTheTurn) {
  referee.startTurn();
  TileTypeSet drawn;
  drawn.addTileType(TileType::rice2);
  drawn.addTileType(TileType::ronin);
  referee.addDrawnTiles(drawn);
  EXPECT_EQ(state().currentTurn().drawnTiles(), drawn);
}

// A manipulator stays tied to the state it was built with. Assignment brings over the snapshots,
// and a restore then writes them into its own state.
TEST_F(Commits, AssignmentCopiesTheSnapshotsAndKeepsItsOwnState) {
  referee.startTurn();
  GameEvent selection = tileSelection(P0, TileType::buddha3);
  referee.commitTileSelection(selection);

  Game other(testBoardGame());
  RefereeManipulator copy(*other.state);
  copy = referee;
  EXPECT_EQ(&copy.gameState(), other.state.get());
  EXPECT_TRUE(copy.isTurnSnapshotValid());
  EXPECT_TRUE(copy.isPlaySnapshotValid());
  EXPECT_TRUE(copy.restoreTurnSnapshot());
  // No startTurn was called on the other game; its open turn comes from the copied snapshot.
  EXPECT_TRUE(other.state->isTurnInProgress());
  // Each Game has its own configuration object, so restoring a snapshot from another game must
  // leave this link as it was.
  EXPECT_EQ(&other.state->configuration(), other.configuration.get());
}

TEST_F(Commits, StartOfGamePlayForgetsTurnsAndSnapshots) {
  referee.startTurn();
  GameEvent selection = pieceAt(BUDDHA, CITY0_HEX);
  referee.commitPieceSelection(selection);
  // These two checks make sure that there is something to forget: startTurn took one snapshot and
  // the selection the other.
  ASSERT_TRUE(referee.isPlaySnapshotValid());
  ASSERT_TRUE(referee.isTurnSnapshotValid());
  referee.startGamePlay();
  EXPECT_FALSE(referee.isTurnSnapshotValid());
  EXPECT_FALSE(referee.isPlaySnapshotValid());
  EXPECT_EQ(state().numTurns(), 0u);
}

// A load between turns leaves its snapshots valid into the next turn, so the
// open turn taken back can be the loaded board, where no turn is open.
TEST_F(Commits, StartOfGamePlayTakesBackATurnOpenedAfterALoad) {
  referee.saveTurnSnapshot();
  referee.savePlaySnapshot();
  const GameState loaded(state());
  referee.startTurn();
  GameEvent selection = pieceAt(BUDDHA, CITY0_HEX);
  referee.commitPieceSelection(selection);
  referee.startGamePlay();
  EXPECT_FALSE(state().isTurnInProgress());
  // The buddha taken up before the restart must not stay in play, or the new game would begin in
  // the middle of a move.
  EXPECT_FALSE(state().pieceInPlay().isLegal());
  EXPECT_TRUE(loaded == state());
  EXPECT_EQ(state().numTurns(), 0u);
}

// ---------------------------------------------------------------------------
// Turns given by location identifiers

TEST_F(Commits, ConvertTurnIDsFillsTheHexesOfAComputerTurn) {
  giveTile(state(), P0, TileType::piece_exchange);
  giveTile(state(), P0, TileType::ship2);
  giveTile(state(), P0, TileType::rice4);
  putTile(state(), P0, TileType::buddha4, LandID(1));
  putTile(state(), P1, TileType::tavrel3, LandID(2));
  // The turn is processed on a copy, so state() keeps the board from before it. The conversion
  // below needs the map, not the positions after the turn.
  GameState working(state());
  BasicRefereeManipulator onCopy(working);
  AITurn ai(P0);
  // Plays go in by identifiers alone: first the piece exchange, then the ship, then the rice that
  // closes a city. They become plays 0, 1 and 2 of the turn.
  ai.addPieceExchange(BUDDHA, CityID(0), RICE, CityID(1));
  ai.addShipTilePlacement(TileType::ship2, WaterID(11));
  ai.addLandTilePlacement(TileType::rice4, LandID(4));
  std::unique_ptr<Turn> turn = onCopy.processAITurn(ai, true);

  referee.convertTurnIDs(*turn);

  const MapConfiguration& map = state().configuration().getMapConfiguration();
  ASSERT_EQ(turn->numPlays(), 3u);
  EXPECT_EQ(turn->play(0).event(0).hexID(), HexID(-1)); // the piece exchange tile
  EXPECT_EQ(turn->play(0).event(1).hexID(), CITY0_HEX);
  EXPECT_EQ(turn->play(0).event(1).hexID2(), CITY1_HEX);
  EXPECT_EQ(turn->play(1).event(0).hexID(), map.getWaterHexID(WaterID(11)));
  const Play& closing = turn->play(2);
  // Event 0 is the rice placement. The three events after it all name the same city, so each must
  // receive hex 18.
  ASSERT_EQ(closing.numEvents(), 4u);
  EXPECT_EQ(closing.event(0).hexID(), LAND4_HEX);
  for (ZTypes::ZULong i = 1; i < 4; ++i) {
    EXPECT_EQ(closing.event(i).hexID(), HexID(18));
    EXPECT_TRUE(closing.event(i).isTranslated());
  }
}

TEST_F(Commits, ConvertTurnIDsRefusesTranslatedEventsOfOtherTypes) {
  Turn turn(P0);
  GameEvent selection = tileSelection(P0, TileType::ronin); // hex form: left alone
  turn.addPlay().addEvent(selection);
  referee.convertTurnIDs(turn);
  EXPECT_EQ(turn.play(0).event(0).hexID(), HexID(-1));

  GameEvent start;
  // Unlike the selection above, this event counts as translated, and the conversion has no hex to
  // fill for its type. It must throw instead of passing it by.
  start.initStartTurn(P0);
  turn.lastPlay().addEvent(start);
  // A try block is used in place of EXPECT_THROW because the message text is checked too. FAIL()
  // is reached only if the call returns normally.
  try {
    referee.convertTurnIDs(turn);
    FAIL();
  } catch (const ZTypes::ZBadParameterException& e) {
    EXPECT_STREQ(e.what(), "Illegal game event type in convertTurnIDs");
  }
}

// ---------------------------------------------------------------------------
// Phase set-ups

class PhaseSetUp : public ::testing::Test {
protected:
  // The board starts in the hand selection phase, so tests about cities call endHandSelection
  // first.
  PhaseSetUp() : game(originalGame(2)), referee(*game.state) {}

  GameState& state() { return *game.state; }
  void place(int city, int piece) {
    state().placePiece(CityID(city), Piece(static_cast<ZTypes::ZSByte>(piece)));
  }

  Game game;
  RefereeManipulator referee;
};

// Of the three modes only randomHands deals tiles; the other two leave the hands empty. The mode
// may be set repeatedly while the phase lasts.
TEST_F(PhaseSetUp, HandSelectionDealsHandsOnlyWhenAskedTo) {
  referee.startHandSelection(HandSelectionMode::chosenHands);
  referee.startHandSelection(HandSelectionMode::givenHands);
  EXPECT_TRUE(state().getPlayerState(P0).isHandEmpty());

  ZUtilities::seedRandomGenerator(11);
  referee.startHandSelection(HandSelectionMode::randomHands);
  for (PlayerID player : {P0, P1}) {
    EXPECT_EQ(state().getPlayerState(player).numTilesInHand(), 5u);
    // Five tiles move from each deck to the hand, which leaves 15 of 20.
    EXPECT_EQ(state().getPlayerState(player).numTilesInDeck(), 15);
  }

  referee.endHandSelection();
  EXPECT_EQ(state().phase(), GameStatePhaseEnum::cityConfiguration);
  try {
    // The phase has moved on, so even a mode that worked a moment ago is refused.
    referee.startHandSelection(HandSelectionMode::randomHands);
    FAIL();
  } catch (const ZTypes::ZException& e) {
    EXPECT_STREQ(e.what(), "Should already be in head selection phase when start hand selection is called.");
    EXPECT_STREQ(e.mFile, "RefereeManipulator");
  }
}

// Snapshots taken at a load must not bring back the board before the hands
// were dealt or the cities filled.
TEST_F(PhaseSetUp, PhaseSetUpsGiveUpTheUndoSnapshots) {
  ZUtilities::seedRandomGenerator(11);
  referee.saveTurnSnapshot();
  referee.savePlaySnapshot();
  referee.startHandSelection(HandSelectionMode::randomHands);
  EXPECT_FALSE(referee.isTurnSnapshotValid());
  EXPECT_FALSE(referee.isPlaySnapshotValid());

  referee.endHandSelection();
  // Saved afresh, since the first pair was dropped when the hands were dealt. Otherwise the checks
  // below would pass without testing the city set-up.
  referee.saveTurnSnapshot();
  referee.savePlaySnapshot();
  referee.startCityConfiguration(CityConfigurationMode::randomPieces);
  EXPECT_FALSE(referee.isTurnSnapshotValid());
  EXPECT_FALSE(referee.isPlaySnapshotValid());
}

TEST_F(PhaseSetUp, CapitalGetsOnePieceOfEachKind) {
  referee.endHandSelection();
  referee.startCityConfiguration(CityConfigurationMode::playersPlacePieces);
  // This mode places nothing, so the full stock of seven of a kind remains. Filling the capital
  // then takes one of each: 7 - 1 = 6.
  EXPECT_EQ(state().getPiecesToPlace()[BUDDHA], 7);
  referee.startCityConfiguration(CityConfigurationMode::capitalFilled);
  EXPECT_EQ(state().getCityContents(CityID(7)).numPieces(), 3);
  for (ZTypes::ZSByte kind = 0; kind < 3; ++kind) {
    EXPECT_EQ(state().getPiecesToPlace()[Piece(kind)], 6);
  }
}

TEST(CityConfiguration, MapWithoutThreePieceCityIsRefused) {
  GameMapDefinition definition;
  // Two cities, neither of which takes three pieces, so there is no capital to fill.
  definition.setHexList(MapHexType::city1, "0,0\n0,4\n");
  std::unique_ptr<GameConfiguration> configuration(new GameConfiguration);
  configuration->setupCustomMap(Tavrel::original, definition);
  Game game(std::move(configuration));
  RefereeManipulator referee(*game.state);
  game.state->startCityConfigurationPhase();
  try {
    referee.startCityConfiguration(CityConfigurationMode::randomPieces);
    FAIL();
  } catch (const ZTypes::ZException& e) {
    EXPECT_STREQ(e.what(), "Could not find Edo in City Configuration");
  }
  // The stock is still seven: the missing capital is noticed before any piece is laid down.
  EXPECT_EQ(game.state->getPiecesToPlace()[Piece(0)], 7);
}

TEST(CityConfiguration, RandomPiecesFillEveryBuiltInBoard) {
  for (unsigned char players : {2, 3, 4}) {
    for (ZTypes::ZULong seed : {1u, 2u, 3u}) {
      // The cast matters: an unsigned char would be streamed as a character and not as a number.
      SCOPED_TRACE(testing::Message() << int(players) << " players, seed " << seed);
      Game game(originalGame(players));
      RefereeManipulator referee(*game.state);
      referee.endHandSelection();
      ZUtilities::seedRandomGenerator(seed);
      referee.startCityConfiguration(CityConfigurationMode::randomPieces);
      EXPECT_FALSE(game.state->hasPiecesToPlace());
      EXPECT_EQ(game.state->numTwoPieceCitiesNotFull(), 0);
      referee.endCityConfiguration();
      EXPECT_EQ(game.state->phase(), GameStatePhaseEnum::gamePlay);
      EXPECT_TRUE(game.state->internallyConsistent());
    }
  }
}

// The plain order: place what the random placer offers until it offers
// nothing.
void placeAsOffered(BasicGameState& state) {
  const RandomPiecePlacer placer(state);
  // Asks anew after each placement, since a placed piece changes what fits elsewhere. The loop can
  // also stop with pieces left over when none of them fits a remaining city.
  for (PiecePlacement p = placer.placeAtRandom(); p.mExists; p = placer.placeAtRandom()) {
    state.placePiece(p.mCityID, p.mPiece);
  }
}

// Does by hand what the referee does first in its random mode, so that both boards start the
// random part alike.
void fillCapital(BasicGameState& state) {
  for (ZTypes::ZSByte kind = 0; kind < 3; ++kind) {
    state.placePiece(state.configuration().getMapConfiguration().getThreePieceCityID(), Piece(kind));
  }
}

TEST(CityConfiguration, RandomPiecesNeverStrandAPiece) {
  // Nine two-piece cities and the capital take the 21 pieces exactly. With
  // seed 1 the plain order leaves a two-piece city waiting for a kind that
  // is used up.
  Game plain(citiesOnlyGame(9, 0));
  plain.state->startCityConfigurationPhase();
  fillCapital(*plain.state);
  ZUtilities::seedRandomGenerator(1);
  placeAsOffered(*plain.state);
  // Proves that seed 1 really leads into a dead end. If the generator or placer changes and this
  // fails, another such seed is needed, or the loop below may no longer meet the hard case.
  ASSERT_TRUE(plain.state->hasPiecesToPlace());

  for (ZTypes::ZULong seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Game game(citiesOnlyGame(9, 0));
    RefereeManipulator referee(*game.state);
    referee.endHandSelection();
    ZUtilities::seedRandomGenerator(seed);
    referee.startCityConfiguration(CityConfigurationMode::randomPieces);
    EXPECT_FALSE(game.state->hasPiecesToPlace());
    // Ending the phase throws when leftover pieces cannot be placed, so this confirms the filled
    // board from the other side.
    EXPECT_NO_THROW(referee.endCityConfiguration());
  }
}

TEST(CityConfiguration, RandomPiecesFollowThePlainOrderWhereItSucceeds) {
  for (int twoPieceCities : {2, 5, 9}) {
    for (ZTypes::ZULong seed = 1; seed <= 20; ++seed) {
      // The capital takes 3 of the 21 pieces, leaving 18. With 2, 5 or 9 two-piece cities the
      // other cities number 14, 8 or 0, so pieces and spaces match exactly.
      Game plain(citiesOnlyGame(twoPieceCities, 18 - 2 * twoPieceCities));
      plain.state->startCityConfigurationPhase();
      fillCapital(*plain.state);
      ZUtilities::seedRandomGenerator(seed);
      placeAsOffered(*plain.state);
      // In a dead end the referee has to depart from the plain order, so there is nothing to
      // compare for this seed.
      if (plain.state->hasPiecesToPlace()) {
        continue;
      }
      SCOPED_TRACE(testing::Message() << twoPieceCities << " two-piece cities, seed " << seed);
      Game game(citiesOnlyGame(twoPieceCities, 18 - 2 * twoPieceCities));
      RefereeManipulator referee(*game.state);
      referee.endHandSelection();
      // Same seed at the same point, after the set-up. The boards can only agree if the referee
      // draws its random numbers in the same order as the plain loop.
      ZUtilities::seedRandomGenerator(seed);
      referee.startCityConfiguration(CityConfigurationMode::randomPieces);
      EXPECT_TRUE(*game.state == *plain.state);
    }
  }
}

TEST_F(PhaseSetUp, EndOfCityConfigurationPutsTheLastKindEverywhere) {
  referee.endHandSelection();
  referee.startCityConfiguration(CityConfigurationMode::capitalFilled);
  placeAllButRice(state());
  // Moves the turn away from P0 so that the check below shows the phase change setting the first
  // player again.
  state().setCurrentPlayer(P1);

  referee.endCityConfiguration();

  // The capital used one of the seven rice pieces, and the other six fill these six cities.
  for (int city : {10, 11, 13, 14, 15, 16}) {
    EXPECT_TRUE(state().getCityContents(CityID(city)).hasRice()) << city;
  }
  EXPECT_FALSE(state().hasPiecesToPlace());
  EXPECT_EQ(state().phase(), GameStatePhaseEnum::gamePlay);
  EXPECT_EQ(state().currentPlayer(), P0);
  EXPECT_EQ(state().numTurns(), 0u);
  EXPECT_TRUE(state().internallyConsistent());
}

TEST_F(PhaseSetUp, EndOfCityConfigurationRefusesBeforeAnyChange) {
  referee.endHandSelection();
  referee.startCityConfiguration(CityConfigurationMode::capitalFilled);
  // Only rice left, and both two-piece cities already hold one.
  for (int city : {0, 1, 3, 4, 5, 6}) {
    place(city, 0);
  }
  for (int city : {8, 9, 10, 11, 13, 14}) {
    place(city, 1);
  }
  // One rice went to the capital and two go here, so four remain. Cities 15 and 16 could take two,
  // but the other two would have to join a rice in city 2 or 12.
  place(2, 2);
  place(12, 2);
  const GameState before(state());
  try {
    referee.endCityConfiguration();
    FAIL();
  } catch (const ZTypes::ZException& e) {
    EXPECT_STREQ(e.what(), "All cities could not be configured with pieces remaining.");
  }
  // The rice that would fit in cities 15 and 16 must not be laid down either: the check covers the
  // whole stock before the first placement.
  EXPECT_TRUE(sameGameState(state(), before));
  EXPECT_EQ(state().phase(), GameStatePhaseEnum::cityConfiguration);

  // A tile on the board before game play: the board is inconsistent.
  Game other(originalGame(2));
  RefereeManipulator onOther(*other.state);
  onOther.endHandSelection();
  putTile(*other.state, P0, TileType::ronin, LandID(0));
  try {
    onOther.endCityConfiguration();
    FAIL();
  } catch (const ZTypes::ZException& e) {
    EXPECT_STREQ(e.what(), "GameState inconsistent when closing City Configuration");
  }
  EXPECT_EQ(other.state->phase(), GameStatePhaseEnum::cityConfiguration);
}

} // namespace
} // namespace Tavrel
