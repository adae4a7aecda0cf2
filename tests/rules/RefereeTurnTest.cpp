/*
 * Hands whole recorded turns to the referee through handleTurn and checks the answer together with
 * what became of the game. Most tests set up a RefereeTable, keep a copy of it in Untouched, build
 * a Turn from plays and drawn tiles, and compare afterwards. An accepted record must change the
 * game as its events sent one by one would; a refused or failing one must leave state, snapshots
 * and update records as they were. The tests go through game play, then city configuration, then
 * hand selection, with tables of cases for the many reasons to refuse. Copies have to be taken
 * after a table is prepared and before the turn is handed over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/TavrelTestUtility.h"
#include "rules/BasicRefereeManipulator.h"
#include "rules/RefereeController.h"
#include "rules/RefereeControllerTestSupport.h"
#include "rules/RefereeEvaluator.h"
#include "rules/SerializationUtility.h"

namespace Tavrel {
namespace {

using namespace RefereeControllerTestSupport;

// A play of the given events appended to the turn.
void addPlay(Turn& turn, std::initializer_list<GameEvent> events) {
  Play& play = turn.addPlay();
  for (const GameEvent& event : events) {
    play.addEvent(event);
  }
}

// What a refused or failed turn must leave exactly as it was.
struct Untouched {
  // Build this after the table is fully prepared and before handleTurn; whatever the table holds
  // at this moment counts as the state to be kept.
  explicit Untouched(const RefereeTable& t)
      : state(t.state), records(t.records), turnSnapshot(t.referee.isTurnSnapshotValid()),
        playSnapshot(t.referee.isPlaySnapshotValid()) {}

  void expectSameAs(const RefereeTable& t) const {
    EXPECT_TRUE(sameGame(state, t.state));
    EXPECT_EQ(turnSnapshot, t.referee.isTurnSnapshotValid());
    EXPECT_EQ(playSnapshot, t.referee.isPlaySnapshotValid());
    // Records are compared through their flag texts, so a failure shows which flags differ.
    for (const PlayerID player : {P0, P1}) {
      EXPECT_EQ(flagsOf(records[player]), flagsOf(t.records[player]));
    }
  }

  // State and records are held by value: a reference would follow the table's changes and make the
  // comparison pass whatever happened.
  GameState state;
  UpdateRecords records;
  bool turnSnapshot;
  bool playSnapshot;
};

// ---------------------------------------------------------------------------
// Game play

TEST(RefereeTurnTest, AppliesAPlacementWithTheCapturesTheRecordCarries) {
  RefereeTable t;
  Turn turn(P0);
  addPlay(turn, {placeTileEvent(P0, T::buddha3, L1), capturePieceEvent(P1, BUDDHA, C0)});
  // One tile leaves the hand, so the record has to name one drawn tile for the refill.
  turn.drawnTiles().addTileType(T::rice2);

  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleTurn(turn));
  EXPECT_TRUE(t.city(C0).mClosed);
  EXPECT_EQ(1, t.playerState(P1).capturedPieces(BUDDHA));
  EXPECT_EQ(Tile(P0, T::buddha3), t.tileOn(L1));
  EXPECT_TRUE(t.playerState(P0).isTileInHand(T::rice2));
  EXPECT_FALSE(t.playerState(P0).isTileInHand(T::buddha3));
  EXPECT_FALSE(t.state.isTurnInProgress());
  ASSERT_EQ(1u, t.state.numTurns());
  EXPECT_TRUE(t.state.lastTurn().drawnTiles().hasTileType(T::rice2));
  EXPECT_EQ(2u, t.state.lastTurn().play(0).numEvents());
  // The caller's record comes back with its location identifiers.
  EXPECT_EQ(LandID(1), turn.play(0).event(0).landID());
  EXPECT_EQ(CityID(0), turn.play(0).event(1).cityID());
  // The update flags fall on the player who moved. Player 1 gains a buddha in this turn, yet its
  // own record stays without flags.
  EXPECT_EQ("inPlay hand scores turn hexes", flagsOf(t.records[P0]));
  EXPECT_EQ("none", flagsOf(t.records[P1]));
}

TEST(RefereeTurnTest, ARefusedSecondPlayLeavesStateSnapshotsAndRecordsUntouched) {
  // Runs once without snapshots and once with those of a load, since a refusal must neither create
  // nor drop them.
  for (const bool snapshotsTaken : {false, true}) {
    SCOPED_TRACE(snapshotsTaken ? "after a load" : "between turns");
    RefereeTable t;
    if (snapshotsTaken) {
      t.referee.takeSnapshots();
    }
    const Untouched before(t);
    // The first play is acceptable by itself, so the refusal comes at the second and the buddha3
    // already dealt with must be gone again.
    Turn turn(P0);
    addPlay(turn, {placeTileEvent(P0, T::buddha3, L2)}); // surrounds no city
    addPlay(turn, {placeTileEvent(P0, T::ship1B, W8)});  // player 0's ship2 lies there

    EXPECT_EQ(said(REFEREE_MESSAGE(hexNotEmpty)), said(t.referee.handleTurn(turn)));
    before.expectSameAs(t);
    EXPECT_FALSE(t.state.isTurnInProgress());
    // Nothing of the refused turn can be brought back by an undo.
    const RefereeMessage undo = t.send(P0, undoTurnEvent(P0));
    // With the snapshot of the load an undo is still accepted, but it leads to the same game as
    // before. Without one there is nothing to go back to and the undo is refused.
    if (snapshotsTaken) {
      EXPECT_EQ(UPDATE_MESSAGE, undo);
      EXPECT_TRUE(sameGame(before.state, t.state));
    } else {
      EXPECT_EQ(said(REFEREE_MESSAGE(cantUndoTurn)), said(undo));
    }
  }
}

TEST(RefereeTurnTest, APlaySnapshotTakenAtALoadOutlivesARefusedTurn) {
  RefereeTable t;
  t.referee.takeSnapshots();
  // A separate copy of the loaded game, because the table's own state is changed by the turn
  // started below.
  const GameState loaded(t.state);
  Turn turn(P0);
  addPlay(turn, {placeTileEvent(P0, T::buddha3, L2)});
  addPlay(turn, {placeTileEvent(P0, T::ship1B, W8)}); // player 0's ship2 lies there
  ASSERT_EQ(said(REFEREE_MESSAGE(hexNotEmpty)), said(t.referee.handleTurn(turn)));

  // Undoing the first play of the next turn goes back to the loaded game,
  // never to a board holding the refused turn's tile.
  ASSERT_EQ(UPDATE_MESSAGE, t.send(P0, startTurnEvent(P0)));
  ASSERT_EQ(UPDATE_MESSAGE, t.send(P0, undoPlayEvent(P0)));
  EXPECT_TRUE(sameGame(loaded, t.state));
}

TEST(RefereeTurnTest, RefusesBeforeAnyChangeARecordOfAnotherPlayerOrWithoutPlays) {
  RefereeTable t;
  const Untouched before(t);
  Turn other(P1);
  addPlay(other, {placeTileEvent(P1, T::helmet2, L2)});
  EXPECT_EQ(said(REFEREE_MESSAGE(notPlayersTurn)), said(t.referee.handleTurn(other)));
  before.expectSameAs(t);

  // The first refusal must have changed nothing, so the same copy serves for the second one.
  Turn empty(P0);
  EXPECT_EQ(said(REFEREE_MESSAGE(noPlaysThisTurn)), said(t.referee.handleTurn(empty)));
  before.expectSameAs(t);
  EXPECT_FALSE(t.state.isTurnInProgress());
}

TEST(RefereeTurnTest, ARecordWhileATurnIsOpenIsRefused) {
  RefereeTable t;
  t.commit(P0, startTurnEvent(P0));
  // Taken after the turn was opened: the open turn belongs to what the refusal must keep.
  const Untouched before(t);
  Turn turn(P0);
  addPlay(turn, {placeTileEvent(P0, T::buddha3, L2)});
  turn.drawnTiles().addTileType(T::rice2);
  EXPECT_EQ(said(REFEREE_MESSAGE(turnInProgress)), said(t.referee.handleTurn(turn)));
  before.expectSameAs(t);
}

TEST(RefereeTurnTest, ASkippedRecordFollowsTheSkipRule) {
  // The starting hand holds a tile that can be played, which forbids skipping. The same record is
  // then accepted on a table with empty hands.
  RefereeTable playable;
  const Untouched before(playable);
  Turn skipped(P0);
  skipped.setSkipped(true);
  EXPECT_EQ(said(REFEREE_MESSAGE(playableTileInHand)), said(playable.referee.handleTurn(skipped)));
  before.expectSameAs(playable);

  RefereeTable nothingToPlay(Start::defaultEmptyHands);
  EXPECT_EQ(UPDATE_MESSAGE, nothingToPlay.referee.handleTurn(skipped));
  ASSERT_EQ(1u, nothingToPlay.state.numTurns());
  EXPECT_TRUE(nothingToPlay.state.lastTurn().isSkipped());
  EXPECT_EQ(0u, nothingToPlay.state.lastTurn().numPlays());
  EXPECT_FALSE(nothingToPlay.state.isTurnInProgress());
  // A skipped turn is added to the history but sets no update flag for the player.
  EXPECT_EQ("none", flagsOf(nothingToPlay.records[P0]));
}

TEST(RefereeTurnTest, AFailingRecordThrowsAndLeavesEverythingAsItWas) {
  RefereeTable t;
  const Untouched before(t);
  Turn turn(P0);
  // The ship placement comes first and would be fine alone. An exception at the event after it
  // must therefore not leave the ship on the board. An event type that has no place in a record is
  // thrown as an error, not answered as a refusal.
  addPlay(turn, {placeTileEvent(P0, T::ship1B, W3), selectTileEvent(P0, T::helmet2)});
  EXPECT_EQ("Unexpected event type in turn record", thrownMessage([&] { t.referee.handleTurn(turn); }));
  before.expectSameAs(t);
}

// A record is taken only as its events sent one by one would be, with the
// captures its placements bring about and the refill of the hand.
struct RecordCase {
  const char* name;
  std::vector<std::vector<GameEvent>> plays;
  std::vector<T> drawn;
  bool deckOfOne; // player 0's deck holds rice2 alone
  RefereeMessage answer;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const RecordCase& c) {
  return out << c.name;
}

class RefereeRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RefereeRecordTest, AnswersTheRecordAndChangesNothingOnRefusal) {
  const RecordCase& c = GetParam();
  RefereeTable t;
  if (c.deckOfOne) {
    PlayerState& state = t.state.playerState(P0);
    // Empties the deck down to rice2 by passing each other tile through the hand and playing it at
    // once. The hand ends as it began and no tile is put on the board, so the positions used by
    // the cases stay free.
    for (int type = 0; type < NUMBER_OF_TILE_TYPES; ++type) {
      const TileType tile(static_cast<ZTypes::ZSByte>(type));
      if (tile != TileType(T::rice2) && state.isTileInDeck(tile)) {
        state.moveTileFromDeckToHand(tile);
        state.playTile(tile);
      }
    }
  }
  // Comes after the deck was thinned out, so that this preparation is part of the state a refusal
  // has to keep.
  const Untouched before(t);
  Turn turn(P0);
  for (const std::vector<GameEvent>& events : c.plays) {
    Play& play = turn.addPlay();
    for (const GameEvent& event : events) {
      play.addEvent(event);
    }
  }
  for (const T drawn : c.drawn) {
    turn.drawnTiles().addTileType(drawn);
  }
  EXPECT_EQ(said(c.answer), said(t.referee.handleTurn(turn)));
  if (c.answer == UPDATE_MESSAGE) {
    EXPECT_EQ(1u, t.state.numTurns());
    // One play with one drawn tile leaves 5 - 1 + 1 = 5 in the hand. The accepted case with the
    // short deck plays two tiles and can draw one, 5 - 2 + 1 = 4, and the added 1 brings it to the
    // same five.
    EXPECT_EQ(5u, t.playerState(P0).numTilesInHand() + (c.deckOfOne ? 1u : 0u));
  } else {
    before.expectSameAs(t);
  }
}

const GameEvent SURROUNDING_C0 = placeTileEvent(P0, T::buddha3, L1); // player 1 takes its buddha
const GameEvent SURROUNDING_NONE = placeTileEvent(P0, T::buddha3, L2);
// Goes with SURROUNDING_C0: with that placement this is the capture the record must name, no other
// and not twice. These constants stand before the table because it is initialised from them.
const GameEvent C0_BUDDHA_TO_P1 = capturePieceEvent(P1, BUDDHA, C0);

// Several cases differ from an accepted one in a single point. Placing buddha3 and ship1B as two
// plays is accepted in lastTileOfTheDeck, while twoPlaysAsOne puts two such placements into one
// play and is refused. After one play there is room for one tile, so two drawn are refused as bad
// event data and none drawn as a hand not selected. Once the deck has run out a shorter hand is
// accepted, provided its last tile was drawn.
const RecordCase RECORD_CASES[] = {
    {"withItsCaptures", {{SURROUNDING_C0, C0_BUDDHA_TO_P1}}, {T::rice2}, false, UPDATE_MESSAGE},
    {"capturesLeftOut", {{SURROUNDING_C0}}, {T::rice2}, false, REFEREE_MESSAGE(badEventInfo)},
    {"anotherCapturer",
     {{SURROUNDING_C0, capturePieceEvent(P0, BUDDHA, C0)}},
     {T::rice2},
     false,
     REFEREE_MESSAGE(badEventInfo)},
    {"captureTwice",
     {{SURROUNDING_C0, C0_BUDDHA_TO_P1, C0_BUDDHA_TO_P1}},
     {T::rice2},
     false,
     REFEREE_MESSAGE(badEventInfo)},
    {"captureInAnOpenCity",
     {{SURROUNDING_NONE, capturePieceEvent(P1, RICE, C1)}},
     {T::rice2},
     false,
     REFEREE_MESSAGE(cityIsOpen)},
    {"captureAlone", {{C0_BUDDHA_TO_P1}}, {T::rice2}, false, REFEREE_MESSAGE(cityIsOpen)},
    {"captureOfNoHex",
     {{SURROUNDING_NONE, capturePieceEvent(P1, RICE, NO_HEX)}},
     {T::rice2},
     false,
     REFEREE_MESSAGE(badEventInfo)},
    {"captureOnALand", {{capturePieceEvent(P1, RICE, L3)}}, {T::rice2}, false, REFEREE_MESSAGE(badEventInfo)},
    {"captureBeforeItsPlacement",
     {{C0_BUDDHA_TO_P1, SURROUNDING_C0}},
     {T::rice2},
     false,
     REFEREE_MESSAGE(badEventInfo)},
    {"twoPlaysAsOne",
     {{SURROUNDING_NONE, placeTileEvent(P0, T::ship1B, W3)}},
     {T::rice2, T::buddha2},
     false,
     REFEREE_MESSAGE(badEventInfo)},
    {"emptyPlayAlone", {{}}, {}, false, REFEREE_MESSAGE(emptyPlay)},
    {"emptyPlayAfterAnother", {{SURROUNDING_NONE}, {}}, {T::rice2}, false, REFEREE_MESSAGE(emptyPlay)},
    {"secondNormalTile",
     {{SURROUNDING_NONE}, {placeTileEvent(P0, T::helmet2, L3)}},
     {T::rice2, T::buddha2},
     false,
     REFEREE_MESSAGE(notFastTile)},
    {"tileNotInHand",
     {{placeTileEvent(P0, T::rice2, L2)}},
     {T::buddha2},
     false,
     REFEREE_MESSAGE(tileNotInHand)},
    {"anotherPlayersTile",
     {{placeTileEvent(P1, T::buddha3, L2)}},
     {T::rice2},
     false,
     REFEREE_MESSAGE(notPlayersTile)},
    {"exchangeNotLanded",
     {{placeTileEvent(P0, T::tile_exchange, L4)}},
     {T::rice2},
     false,
     REFEREE_MESSAGE(playInProgress)},
    {"drawnInGamePlay", {{drawTileEvent(P0, T::rice2)}}, {}, false, REFEREE_MESSAGE(notInHandSelectionPhase)},
    {"oneDrawnTooMany", {{SURROUNDING_NONE}}, {T::rice2, T::buddha2}, false, REFEREE_MESSAGE(badEventInfo)},
    {"threeDrawn",
     {{SURROUNDING_NONE}},
     {T::rice2, T::buddha2, T::helmet3},
     false,
     REFEREE_MESSAGE(badEventInfo)},
    {"noneDrawn", {{SURROUNDING_NONE}}, {}, false, REFEREE_MESSAGE(handNotSelected)},
    {"hexOffTheMap",
     {{placeTileEvent(P0, T::buddha3, HexID(500))}},
     {T::rice2},
     false,
     REFEREE_MESSAGE(badEventInfo)},
    {"drawnFromTheHand", {{SURROUNDING_NONE}}, {T::helmet2}, false, REFEREE_MESSAGE(badEventInfo)},
    {"drawnFromTheBoard", {{SURROUNDING_NONE}}, {T::rice3}, false, REFEREE_MESSAGE(badEventInfo)},
    {"lastTileOfTheDeck",
     {{SURROUNDING_NONE}, {placeTileEvent(P0, T::ship1B, W3)}},
     {T::rice2},
     true,
     UPDATE_MESSAGE},
    {"deckRunOutUndrawn",
     {{SURROUNDING_NONE}, {placeTileEvent(P0, T::ship1B, W3)}},
     {},
     true,
     REFEREE_MESSAGE(handNotSelected)},
};

// The name becomes part of the test name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, RefereeRecordTest, ::testing::ValuesIn(RECORD_CASES),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// A game played event by event on one table; its recorded turns, handed to
// another table as whole turns, make the same game: a land placement with its
// capture, a ship, a piece exchange and a tile exchange whose lifted tile
// closes a city.
TEST(RefereeTurnTest, RecordedTurnsReplayedWholeMakeTheSameGame) {
  RefereeTable played;
  played.commit(P0, startTurnEvent(P0));
  played.play(P0, T::buddha3, L1);
  played.play(P0, T::ship1B, W3);
  played.commit(P0, endTurnEvent(P0));
  // exitTurn follows the end of each turn here and each handleTurn below, so both tables go
  // through the same steps.
  played.referee.exitTurn();
  played.commit(P1, startTurnEvent(P1));
  played.play(P1, T::piece_exchange, NO_HEX);
  // Swaps a rice of city 1 with a helmet of city 3. Closing city 3 later in this turn then brings
  // player 0 the one rice checked below.
  played.commit(P1, selectPieceEvent(RICE, C1));
  played.commit(P1, selectPieceEvent(HELMET, C3));
  played.play(P1, T::tile_exchange, L0);                 // lifts player 1's buddha4
  played.commit(P1, placeTileEvent(P1, T::buddha4, L3)); // surrounds city 3
  played.commit(P1, endTurnEvent(P1));
  played.referee.exitTurn();
  // Make sure the played game really contains both turns, the closed city and the capture before
  // it is used as the model for the replay.
  ASSERT_EQ(2u, played.state.numTurns());
  ASSERT_TRUE(played.city(C3).mClosed);
  ASSERT_EQ(1, played.playerState(P0).capturedPieces(RICE));

  RefereeTable whole;
  for (std::size_t i = 0; i < played.state.numTurns(); ++i) {
    SCOPED_TRACE(i);
    // A copy, because handleTurn writes location identifiers into the record it is given and the
    // played turn is still needed for the comparison.
    Turn record = played.state.turn(i);
    EXPECT_EQ(UPDATE_MESSAGE, whole.referee.handleTurn(record));
    whole.referee.exitTurn();
  }
  EXPECT_TRUE(sameGame(played.state, whole.state));
  for (std::size_t i = 0; i < played.state.numTurns(); ++i) {
    const Turn& a = played.state.turn(i);
    const Turn& b = whole.state.turn(i);
    // The bounds look at both turns, so a shorter one is not read past its end. Comparing event by
    // event shows the place of a difference, which a single comparison of the whole game would
    // not.
    for (ZTypes::ZULong p = 0; p < a.numPlays() && p < b.numPlays(); ++p) {
      for (ZTypes::ZULong e = 0; e < a.play(p).numEvents() && e < b.play(p).numEvents(); ++e) {
        const GameEvent& x = a.play(p).event(e);
        const GameEvent& y = b.play(p).event(e);
        EXPECT_TRUE(x.type() == y.type() && x.hexID() == y.hexID())
            << "turn " << i << " play " << p << " event " << e;
      }
    }
  }
  for (const PlayerID player : {P0, P1}) {
    EXPECT_EQ(flagsOf(played.records[player]), flagsOf(whole.records[player]));
  }
}

// The built-in board with every city full and player 0 to move with a hand of
// five: the other lands of two cities that share a land hex hold tiles, so
// that a buddha3 there closes both. Answers that hex.
HexID closingTwoCities(RefereeTable& t) {
  const MapConfiguration& map = t.configuration.getMapConfiguration();
  LandID shared;
  // Takes the first land, in the order of identifiers, that borders two or more cities. The search
  // is the same on each fresh table, so the tests get the same hex from every call.
  for (short land = 0; land <= map.getMaxLandID()(); ++land) {
    if (map.getLandNeighborCities(LandID(land)).size() >= 2) {
      shared = LandID(land);
      break;
    }
  }
  const T hand[] = {T::buddha3, T::helmet2, T::rice4, T::ship1B, T::ship2};
  // The hand is drawn before the board is filled. The filling takes tiles from the deck alone, so
  // buddha3 can no longer be used up there.
  TavrelTestUtility::drawSpecificTiles(t.state, P0, hand[0], hand[1], hand[2], hand[3], hand[4]);
  // Declared outside the loops so the search for a tile goes on from land to land. After a
  // placement it is not advanced, but the tile used has left the deck and is passed over next
  // time.
  int next = 0;
  for (const CityID city : map.getLandNeighborCities(shared)) {
    for (const LandID land : map.getCityNeighborLands(city)) {
      // The shared land has to stay empty for the closing move, and a land bordering both cities
      // may have been filled during the first one.
      if (land == shared || t.state.getLandHexContents(land) != NULL_TILE) {
        continue;
      }
      // Player 1's land tiles first, then what player 0 keeps out of its hand.
      for (; next < 2 * NUMBER_OF_TILE_TYPES; ++next) {
        // The first NUMBER_OF_TILE_TYPES values of next stand for player 1's tiles and the
        // following ones for player 0's; the remainder gives the type in both halves.
        const PlayerID owner = next < NUMBER_OF_TILE_TYPES ? P1 : P0;
        const TileType type(static_cast<ZTypes::ZSByte>(next % NUMBER_OF_TILE_TYPES));
        if (type.isBasicLand() && t.playerState(owner).isTileInDeck(type)) {
          TavrelTestUtility::drawAndPlaceLandTile(t.state, Tile(owner, type), land);
          break;
        }
      }
    }
  }
  return map.getLandHexID(shared);
}

// A record may name the captures of a play in any order after their
// placement; the game records them as the referee made them.
TEST(RefereeTurnTest, CapturesOfTwoClosedCitiesInAnotherOrderMakeTheSameGame) {
  // Starts with empty hands because closingTwoCities draws the hand it needs.
  RefereeTable played(Start::defaultEmptyHands);
  const HexID hex = closingTwoCities(played);
  ASSERT_EQ(P0, played.state.currentPlayer());
  played.commit(P0, startTurnEvent(P0));
  played.play(P0, T::buddha3, hex);
  // A copy of the play as the referee completed it; its captures supply the events for both
  // records below.
  const Play made = played.state.currentTurn().play(0);
  ASSERT_GE(made.numEvents(), 3u) << "a placement and the captures in two cities";
  // The first and last captures must lie in different cities, otherwise reversing them would not
  // mix the order of the two.
  ASSERT_NE(made.event(1).hexID(), made.event(made.numEvents() - 1).hexID());

  // Finds the first tile type still in player 0's deck, to refill the one tile played. The loop
  // stops as soon as refill holds an existing type.
  TileType refill;
  for (int type = 0; type < NUMBER_OF_TILE_TYPES && !refill.exists(); ++type) {
    if (played.playerState(P0).isTileInDeck(TileType(static_cast<ZTypes::ZSByte>(type)))) {
      refill = TileType(static_cast<ZTypes::ZSByte>(type));
    }
  }
  // Writes the record and the game into one text, so the order of events inside the returned
  // record is compared as well as the state.
  const auto savedText = [](const Turn& turn, const GameState& state) {
    std::ostringstream out;
    SerializationUtility::writeSerialObjectData(out, turn);
    SerializationUtility::writeSerialObjectData(out, state);
    return out.str();
  };
  std::vector<std::string> texts;
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "captures reversed" : "captures in the referee's order");
    RefereeTable t(Start::defaultEmptyHands);
    // Sets up the same position again on a fresh table, which is why the hex and captures found on
    // the first table fit here.
    closingTwoCities(t);
    Turn record(P0);
    Play& play = record.addPlay();
    play.addEvent(placeTileEvent(P0, T::buddha3, hex));
    for (ZTypes::ZULong e = 1; e < made.numEvents(); ++e) {
      // Event 0, the placement, stays first. With three events the reversed run takes index 3 - 1
      // = 2 and then 3 - 2 = 1.
      play.addEvent(made.event(reversed ? made.numEvents() - e : e));
    }
    record.drawnTiles().addTileType(refill);
    EXPECT_EQ(said(UPDATE_MESSAGE), said(t.referee.handleTurn(record)));
    texts.push_back(savedText(record, t.state));
  }
  // Equal texts mean that the reversed captures were put back into the referee's order in the
  // record and in the game.
  EXPECT_EQ(texts[0], texts[1]);
}

// With the classic rules the last buddha's capture ends the game; a computer
// player still plays out the rest of the turn it planned.
TEST(RefereeTurnTest, APlayAfterTheGameEndedInTheTurnIsTakenWithItsBoardChecks) {
  RefereeTable t;
  t.configuration.setClassicRules(true);
  // Takes the buddha out of the city at C2 and credits it to player 1, so that the one in city 0
  // is the last and its capture meets the end condition.
  const CityID capital = t.configuration.getMapConfiguration().getHex(C2).getCityID();
  t.state.removePiece(capital, BUDDHA);
  t.state.addCapturedPiece(P1, BUDDHA);
  const Untouched before(t);

  // The end of the game comes with the first play, but the second must still be checked against
  // the board: an occupied hex refuses the whole record, including the capture.
  Turn occupied(P0);
  addPlay(occupied, {SURROUNDING_C0, C0_BUDDHA_TO_P1});
  addPlay(occupied, {placeTileEvent(P0, T::ship1B, W8)}); // player 0's ship2 lies there
  occupied.drawnTiles().addTileType(T::rice2);
  occupied.drawnTiles().addTileType(T::buddha2);
  EXPECT_EQ(said(REFEREE_MESSAGE(hexNotEmpty)), said(t.referee.handleTurn(occupied)));
  before.expectSameAs(t);

  // The same turn with a free water hex instead of the occupied one; two tiles are played, so the
  // two drawn tiles are taken over as they are.
  Turn turn(P0);
  addPlay(turn, {SURROUNDING_C0, C0_BUDDHA_TO_P1});
  addPlay(turn, {placeTileEvent(P0, T::ship1B, W3)});
  turn.drawnTiles() = occupied.drawnTiles();
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleTurn(turn));
  // The end condition holds after the turn was accepted, which shows that the second play was
  // taken although the game was already over.
  EXPECT_EQ(said(REFEREE_MESSAGE(allBuddhasCaptured)),
            said(RefereeEvaluator::checkGameEndCondition(t.state)));
  EXPECT_EQ(2u, t.state.lastTurn().numPlays());
  EXPECT_TRUE(t.playerState(P0).hasPlayedTile(T::ship1B));
}

TEST(RefereeTurnTest, AppliesAComputerTurnGivenByLocationIdentifiers) {
  RefereeTable t;
  // The manipulator works on a copy, so the live table is still at the start of the turn when it
  // receives the result.
  GameState workingCopy(t.state);
  BasicRefereeManipulator manipulator(workingCopy);
  AITurn chosen(P0);
  chosen.addShipTilePlacement(T::ship1B, WaterID(0)); // borders no city
  chosen.addLandTilePlacement(T::buddha3, LandID(1));
  const std::unique_ptr<Turn> turn = manipulator.processAITurn(chosen, true);
  // The turn comes back through a pointer that is dereferenced from here on, so a null one must
  // end the test.
  ASSERT_TRUE(turn);
  // The tiles are drawn from the working copy and named in the turn. The live game must take these
  // same tiles for the two boards to agree at the end.
  turn->drawnTiles() = manipulator.drawTiles(P0);

  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleTurn(*turn));
  ASSERT_EQ(2u, turn->numPlays());
  // The turn was chosen by water and land identifiers; afterwards its events must carry the
  // matching hex identifiers too, the capture's included.
  EXPECT_EQ(HexID(0), turn->play(0).event(0).hexID());
  EXPECT_EQ(L1, turn->play(1).event(0).hexID());
  ASSERT_EQ(2u, turn->play(1).numEvents());
  EXPECT_EQ(C0, turn->play(1).event(1).hexID());
  EXPECT_TRUE(t.city(C0).mClosed);
  EXPECT_EQ(1, t.playerState(P1).capturedPieces(BUDDHA));
  // The live board ends where the computer player's working copy did.
  EXPECT_TRUE(static_cast<const BasicGameState&>(workingCopy) == t.state);
}

// ---------------------------------------------------------------------------
// City configuration

struct CityTurnCase {
  const char* name;
  PlayerID player;
  bool skipped;
  int events; // in the one play; 0 for no play
  GameEvent event;
  RefereeMessage answer;
};

std::ostream& operator<<(std::ostream& out, const CityTurnCase& c) {
  return out << c.name;
}

class RefereeCityTurnTest : public ::testing::TestWithParam<CityTurnCase> {};

// All cases here are refusals; the accepted record has its own test below. The repetition count 0
// adds no play at all, which differs from a play without events.
TEST_P(RefereeCityTurnTest, RefusesTheRecordAndChangesNothing) {
  const CityTurnCase& c = GetParam();
  RefereeTable t(Start::testCities);
  const Untouched before(t);
  Turn turn(c.player);
  turn.setSkipped(c.skipped);
  if (c.events > 0) {
    Play& play = turn.addPlay();
    for (int i = 0; i < c.events; ++i) {
      play.addEvent(c.event);
    }
  }
  EXPECT_EQ(said(c.answer), said(t.referee.handleTurn(turn)));
  before.expectSameAs(t);
}

// The cases about the turn itself use buddha on C0, a placement that is accepted from player 0
// below, so the refusal must come from the skip, the player or the number of events. The last
// three keep a proper turn and vary the event.
const CityTurnCase CITY_TURN_CASES[] = {
    {"skipped", P0, true, 1, placePieceEvent(BUDDHA, C0), REFEREE_MESSAGE(notInGamePlayPhase)},
    {"noPlayer", PlayerID(ZTypes::ZSByte(-1)), false, 1, placePieceEvent(BUDDHA, C0),
     REFEREE_MESSAGE(notPlayersTurn)},
    {"anotherPlayer", P1, false, 1, placePieceEvent(BUDDHA, C0), REFEREE_MESSAGE(notPlayersTurn)},
    {"noPlay", P0, false, 0, placePieceEvent(BUDDHA, C0), REFEREE_MESSAGE(piecePlacementError)},
    {"twoEvents", P0, false, 2, placePieceEvent(BUDDHA, C0), REFEREE_MESSAGE(piecePlacementError)},
    {"tileDraw", P0, false, 1, drawTileEvent(P0, T::buddha2), REFEREE_MESSAGE(badEventType)},
    {"fullCity", P0, false, 1, placePieceEvent(BUDDHA, C2), REFEREE_MESSAGE(cityIsFull)},
    {"hexOffTheMap", P0, false, 1, placePieceEvent(BUDDHA, HexID(500)), REFEREE_MESSAGE(badEventInfo)},
};

INSTANTIATE_TEST_SUITE_P(Records, RefereeCityTurnTest, ::testing::ValuesIn(CITY_TURN_CASES),
                         [](const ::testing::TestParamInfo<CityTurnCase>& info) { return info.param.name; });

TEST(RefereeTurnTest, ACityConfigurationRecordPlacesItsPieceAsOneTurn) {
  RefereeTable t(Start::testCities);
  Turn turn(P0);
  // In this phase a turn consists of exactly one play with one placement and draws no tiles.
  addPlay(turn, {placePieceEvent(BUDDHA, C0)});
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleTurn(turn));
  EXPECT_TRUE(t.city(C0).hasBuddha());
  EXPECT_FALSE(t.state.isTurnInProgress());
  ASSERT_EQ(1u, t.state.numTurns());
  ASSERT_EQ(1u, t.state.lastTurn().numPlays());
  ASSERT_EQ(1u, t.state.lastTurn().play(0).numEvents());
  EXPECT_EQ(GameEventType(GameEventType::piecePlacement), t.state.lastTurn().play(0).event(0).type());
  // The event was given by its hex and comes back with the city identifier filled in.
  EXPECT_EQ(CityID(0), turn.play(0).event(0).cityID());
  EXPECT_EQ("inPlay hand turn hexes", flagsOf(t.records[P0]));
}

// ---------------------------------------------------------------------------
// Hand selection

TEST(RefereeTurnTest, AHandSelectionRecordMovesItsTilesIntoTheHand) {
  RefereeTable t(Start::testHands);
  Turn turn(P1);
  // Four tiles come as drawn tiles and the fifth as a draw event in a play; both ways must add up
  // to the full hand of five.
  for (const T tile : {T::buddha2, T::ship2, T::helmet3, T::rice3}) {
    turn.drawnTiles().addTileType(tile);
  }
  addPlay(turn, {drawTileEvent(P1, T::rice4)});
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleTurn(turn));
  const Hand& hand = t.playerState(P1).hand();
  EXPECT_EQ(5u, hand.size());
  for (const T tile : {T::buddha2, T::ship2, T::helmet3, T::rice3, T::rice4}) {
    EXPECT_TRUE(hand.hasTileType(tile)) << int(tile);
  }
  EXPECT_EQ("hand turn", flagsOf(t.records[P1]));
  EXPECT_EQ("none", flagsOf(t.records[P0]));

  // A fresh table is needed because the first one already has player 1's hand filled. The
  // placement added to the same record does not belong to hand selection, so it throws, and the
  // valid draws before it must not remain.
  RefereeTable other(Start::testHands);
  const Untouched before(other);
  addPlay(turn, {placeTileEvent(P1, T::helmet2, L2)});
  EXPECT_EQ("Error: Unhandled event type during hand selection phase",
            thrownMessage([&] { other.referee.handleTurn(turn); }));
  before.expectSameAs(other);
}

// HandTurnCase splits a selection into tiles listed as drawn and draw events, which are applied to
// the same hand.
struct HandTurnCase {
  const char* name;
  std::vector<T> drawn;
  std::vector<GameEvent> draws; // the events of one play
  RefereeMessage answer;
};

std::ostream& operator<<(std::ostream& out, const HandTurnCase& c) {
  return out << c.name;
}

class RefereeHandTurnTest : public ::testing::TestWithParam<HandTurnCase> {};

// A whole turn answers what its draws and the end of the turn would, sent one
// by one: the hand must come out exactly full.
TEST_P(RefereeHandTurnTest, AnswersAsItsEventsAndItsEndAndChangesNothingOnRefusal) {
  const HandTurnCase& c = GetParam();
  RefereeTable t(Start::testHands);
  const Untouched before(t);
  Turn turn(P0);
  for (const T tile : c.drawn) {
    turn.drawnTiles().addTileType(tile);
  }
  // Without draw events no play is added, so those cases test a record made of drawn tiles alone.
  if (!c.draws.empty()) {
    Play& play = turn.addPlay();
    for (const GameEvent& draw : c.draws) {
      play.addEvent(draw);
    }
  }
  EXPECT_EQ(said(c.answer), said(t.referee.handleTurn(turn)));
  if (c.answer == UPDATE_MESSAGE) {
    EXPECT_EQ(5u, t.playerState(P0).hand().size());
  } else {
    before.expectSameAs(t);
  }
}

// What counts is the hand at the end. Three drawn tiles and two draws make five. In
// aDrawPutsAHandTileBack the first rice2 makes six and the second puts it back, leaving five, so
// the record is accepted; sixByADraw stops at six and is refused.
const HandTurnCase HAND_TURN_CASES[] = {
    {"fullHand", {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3}, {}, UPDATE_MESSAGE},
    {"filledByDraws",
     {T::buddha2, T::buddha3, T::buddha4},
     {drawTileEvent(P0, T::rice2), drawTileEvent(P0, T::rice3)},
     UPDATE_MESSAGE},
    {"aDrawPutsAHandTileBack",
     {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3},
     {drawTileEvent(P0, T::rice2), drawTileEvent(P0, T::rice2)},
     UPDATE_MESSAGE},
    {"eightOfFive",
     {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3, T::helmet4, T::rice2, T::rice3},
     {},
     REFEREE_MESSAGE(handNotSelected)},
    {"sixByADraw",
     {T::buddha2, T::buddha3, T::buddha4, T::helmet2, T::helmet3},
     {drawTileEvent(P0, T::rice2)},
     REFEREE_MESSAGE(handNotSelected)},
    {"tooFew", {T::buddha2, T::ship2}, {}, REFEREE_MESSAGE(handNotSelected)},
    {"nothing", {}, {}, REFEREE_MESSAGE(handNotSelected)},
    {"anotherPlayersTile",
     {T::buddha2, T::buddha3, T::buddha4, T::helmet2},
     {drawTileEvent(P1, T::rice2)},
     REFEREE_MESSAGE(notPlayersTile)},
};

INSTANTIATE_TEST_SUITE_P(Records, RefereeHandTurnTest, ::testing::ValuesIn(HAND_TURN_CASES),
                         [](const ::testing::TestParamInfo<HandTurnCase>& info) { return info.param.name; });

} // namespace
} // namespace Tavrel
