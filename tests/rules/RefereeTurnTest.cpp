#include <gtest/gtest.h>

#include <memory>

#include "model/TavrelTestUtility.h"
#include "rules/BasicRefereeManipulator.h"
#include "rules/RefereeController.h"
#include "rules/RefereeControllerTestSupport.h"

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
  explicit Untouched(const RefereeTable& t)
      : state(t.state), records(t.records), turnSnapshot(t.referee.isTurnSnapshotValid()),
        playSnapshot(t.referee.isPlaySnapshotValid()) {}

  void expectSameAs(const RefereeTable& t) const {
    EXPECT_TRUE(sameGame(state, t.state));
    EXPECT_EQ(turnSnapshot, t.referee.isTurnSnapshotValid());
    EXPECT_EQ(playSnapshot, t.referee.isPlaySnapshotValid());
    for (const PlayerID player : {P0, P1}) {
      EXPECT_EQ(flagsOf(records[player]), flagsOf(t.records[player]));
    }
  }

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
  EXPECT_EQ("inPlay hand scores turn hexes", flagsOf(t.records[P0]));
  EXPECT_EQ("none", flagsOf(t.records[P1]));
}

TEST(RefereeTurnTest, ASurroundedCityStaysOpenWhenTheRecordCarriesNoCaptures) {
  RefereeTable t;
  Turn turn(P0);
  addPlay(turn, {placeTileEvent(P0, T::buddha3, L1)});
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleTurn(turn));
  EXPECT_FALSE(t.city(C0).mClosed);
  EXPECT_EQ(4, t.state.numOpenCities());
}

TEST(RefereeTurnTest, ARefusedSecondPlayLeavesStateSnapshotsAndRecordsUntouched) {
  for (const bool snapshotsTaken : {false, true}) {
    SCOPED_TRACE(snapshotsTaken ? "after a load" : "between turns");
    RefereeTable t;
    if (snapshotsTaken) {
      t.referee.takeSnapshots();
    }
    const Untouched before(t);
    Turn turn(P0);
    addPlay(turn, {placeTileEvent(P0, T::ship1B, W3)});
    addPlay(turn, {placeTileEvent(P0, T::buddha3, L4)}); // player 0's rice3 lies there

    EXPECT_EQ(said(REFEREE_MESSAGE(hexNotEmpty)), said(t.referee.handleTurn(turn)));
    before.expectSameAs(t);
    EXPECT_FALSE(t.state.isTurnInProgress());
    // Nothing of the refused turn can be brought back by an undo.
    const RefereeMessage undo = t.send(P0, undoTurnEvent(P0));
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
  const GameState loaded(t.state);
  Turn turn(P0);
  addPlay(turn, {placeTileEvent(P0, T::ship1B, W3)});
  addPlay(turn, {placeTileEvent(P0, T::buddha3, L4)}); // player 0's rice3 lies there
  ASSERT_EQ(said(REFEREE_MESSAGE(hexNotEmpty)), said(t.referee.handleTurn(turn)));

  // Undoing the first play of the next turn goes back to the loaded game,
  // never to a board holding the refused turn's ship.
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

  Turn empty(P0);
  EXPECT_EQ(said(REFEREE_MESSAGE(noPlaysThisTurn)), said(t.referee.handleTurn(empty)));
  before.expectSameAs(t);
  EXPECT_FALSE(t.state.isTurnInProgress());
}

TEST(RefereeTurnTest, ASkippedRecordFollowsTheSkipRule) {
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
  EXPECT_EQ("none", flagsOf(nothingToPlay.records[P0]));
}

TEST(RefereeTurnTest, AFailingRecordThrowsAndLeavesEverythingAsItWas) {
  struct Case {
    const char* name;
    GameEvent second;
    const char* message; // null: the model's own message
  };
  const Case cases[] = {
      {"selection in the record", selectTileEvent(P0, T::helmet2), "Unexpected event type in turn record"},
      {"tile still in the deck", placeTileEvent(P0, T::rice2, L2), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefereeTable t;
    const Untouched before(t);
    Turn turn(P0);
    addPlay(turn, {placeTileEvent(P0, T::ship1B, W3), c.second});
    const std::string thrown = thrownMessage([&] { t.referee.handleTurn(turn); });
    if (c.message != nullptr) {
      EXPECT_EQ(c.message, thrown);
    } else {
      EXPECT_NE("(no exception)", thrown);
    }
    before.expectSameAs(t);
  }
}

TEST(RefereeTurnTest, AppliesAComputerTurnGivenByLocationIdentifiers) {
  RefereeTable t;
  GameState workingCopy(t.state);
  BasicRefereeManipulator manipulator(workingCopy);
  AITurn chosen(P0);
  chosen.addShipTilePlacement(T::ship1B, WaterID(0)); // borders no city
  chosen.addLandTilePlacement(T::buddha3, LandID(1));
  const std::unique_ptr<Turn> turn = manipulator.processAITurn(chosen, true);
  ASSERT_TRUE(turn);

  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleTurn(*turn));
  ASSERT_EQ(2u, turn->numPlays());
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

const CityTurnCase CITY_TURN_CASES[] = {
    {"skipped", P0, true, 1, placePieceEvent(BUDDHA, C0), REFEREE_MESSAGE(notInGamePlayPhase)},
    {"noPlayer", PlayerID(ZTypes::ZSByte(-1)), false, 1, placePieceEvent(BUDDHA, C0),
     REFEREE_MESSAGE(notPlayersTurn)},
    {"anotherPlayer", P1, false, 1, placePieceEvent(BUDDHA, C0), REFEREE_MESSAGE(notPlayersTurn)},
    {"noPlay", P0, false, 0, placePieceEvent(BUDDHA, C0), REFEREE_MESSAGE(piecePlacementError)},
    {"twoEvents", P0, false, 2, placePieceEvent(BUDDHA, C0), REFEREE_MESSAGE(piecePlacementError)},
    {"tileDraw", P0, false, 1, drawTileEvent(P0, T::buddha2), REFEREE_MESSAGE(badEventType)},
    {"fullCity", P0, false, 1, placePieceEvent(BUDDHA, C2), REFEREE_MESSAGE(cityIsFull)},
};

INSTANTIATE_TEST_SUITE_P(Records, RefereeCityTurnTest, ::testing::ValuesIn(CITY_TURN_CASES),
                         [](const ::testing::TestParamInfo<CityTurnCase>& info) { return info.param.name; });

TEST(RefereeTurnTest, ACityConfigurationRecordPlacesItsPieceAsOneTurn) {
  RefereeTable t(Start::testCities);
  Turn turn(P0);
  addPlay(turn, {placePieceEvent(BUDDHA, C0)});
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleTurn(turn));
  EXPECT_TRUE(t.city(C0).hasBuddha());
  EXPECT_FALSE(t.state.isTurnInProgress());
  ASSERT_EQ(1u, t.state.numTurns());
  ASSERT_EQ(1u, t.state.lastTurn().numPlays());
  ASSERT_EQ(1u, t.state.lastTurn().play(0).numEvents());
  EXPECT_EQ(GameEventType(GameEventType::piecePlacement), t.state.lastTurn().play(0).event(0).type());
  EXPECT_EQ(CityID(0), turn.play(0).event(0).cityID());
  EXPECT_EQ("inPlay hand turn hexes", flagsOf(t.records[P0]));
}

// ---------------------------------------------------------------------------
// Hand selection

TEST(RefereeTurnTest, AHandSelectionRecordMovesItsTilesIntoTheHand) {
  RefereeTable t(Start::testHands);
  Turn turn(P1);
  turn.drawnTiles().addTileType(T::buddha2);
  turn.drawnTiles().addTileType(T::ship2);
  addPlay(turn, {drawTileEvent(P1, T::rice4)});
  EXPECT_EQ(UPDATE_MESSAGE, t.referee.handleTurn(turn));
  const Hand& hand = t.playerState(P1).hand();
  EXPECT_EQ(3u, hand.size());
  EXPECT_TRUE(hand.hasTileType(T::buddha2));
  EXPECT_TRUE(hand.hasTileType(T::ship2));
  EXPECT_TRUE(hand.hasTileType(T::rice4));
  EXPECT_EQ("hand turn", flagsOf(t.records[P1]));
  EXPECT_EQ("none", flagsOf(t.records[P0]));

  RefereeTable other(Start::testHands);
  const Untouched before(other);
  addPlay(turn, {placeTileEvent(P1, T::helmet2, L2)});
  EXPECT_EQ("Error: Unhandled event type during hand selection phase",
            thrownMessage([&] { other.referee.handleTurn(turn); }));
  before.expectSameAs(other);
}

} // namespace
} // namespace Tavrel
