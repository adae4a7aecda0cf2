/*
 * Drives a game state through its recording order: startTurn, startPlay, addEventToCurrentPlay,
 * endPlay, endTurn. Events go into the current play, plays into the current turn and turns into a
 * record of limited length; a call out of order or past a limit throws and leaves the record as it
 * was. The tile, piece and hex in play are kept beside the record and are cleared at different
 * moments. Later tests check that copies and assignments carry the whole record, and which
 * configuration the result refers to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "ModelTestSupport.h"
#include "model/GameState.h"
#include "model/TavrelTestUtility.h"

namespace {

using namespace ModelTestSupport;
using namespace Tavrel;

// Makes a placement by seat 0. The tests read the tile and hex back from the record, so the hex
// number can serve as a label for telling events apart.
GameEvent placement(TileType::TileTypeEnum type, int hex) {
  GameEvent event;
  event.initTilePlacement(Tile(seat(0), type), HexID(hex));
  return event;
}

class GameStateTest : public testing::Test {
protected:
  // Must stay declared before mState: members are built in declaration order, and the state keeps
  // referring to this object.
  GameConfiguration mConfiguration;
  GameState mState{mConfiguration};
};

TEST_F(GameStateTest, NewStateHasNothingInProgress) {
  EXPECT_FALSE(mState.isTurnInProgress());
  EXPECT_FALSE(mState.isPlayInProgress());
  EXPECT_EQ(mState.tileTypeInPlay(), TileType(TileType::nothing));
  EXPECT_FALSE(mState.canReturnTile());
  // For pieces and hexes in play, -1 means none.
  EXPECT_EQ(mState.pieceInPlay()(), -1);
  EXPECT_EQ(mState.hexInPlay()(), -1);
  EXPECT_EQ(mState.numTurns(), 0u);
  EXPECT_EQ(mState.liftedTile(), NULL_TILE);
  EXPECT_EQ(mState.playerStateSymbol(), ZTypes::nullSymbol);
  EXPECT_TRUE(mState.internallyConsistent());
}

TEST_F(GameStateTest, GuardsRefuseCallsOutOfOrderAndChangeNothing) {
  // The prepare step brings a new state to the point where call must be refused with exactly this
  // message.
  struct Case {
    const char* name;
    std::function<void(GameState&)> prepare;
    std::function<void(GameState&)> call;
    const char* message;
  };
  const Case cases[] = {
      {"second turn", [](GameState& s) { s.startTurn(); }, [](GameState& s) { s.startTurn(); },
       "A turn is still in progress."},
      {"skip in a turn", [](GameState& s) { s.startTurn(); }, [](GameState& s) { s.skipTurn(); },
       "A turn is still in progress."},
      {"play without turn", [](GameState&) {}, [](GameState& s) { s.startPlay(); }, "No turn in progress."},
      {"end without turn", [](GameState&) {}, [](GameState& s) { s.endTurn(); }, "No turn in progress."},
      {"second play",
       [](GameState& s) {
         s.startTurn();
         s.startPlay();
       },
       [](GameState& s) { s.startPlay(); }, "A play is still in progress."},
      {"event outside a play", [](GameState& s) { s.startTurn(); },
       [](GameState& s) { s.addEventToCurrentPlay(placement(TileType::rice2, 3)); }, "No play in progress."},
      {"end without play", [](GameState& s) { s.startTurn(); }, [](GameState& s) { s.endPlay(); },
       "No play in progress."},
      {"current play without play", [](GameState& s) { s.startTurn(); },
       [](GameState& s) { s.currentPlay(); }, "No play in progress."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case, so that a turn or play left open by one case cannot cause the
    // refusal in the next.
    GameState state(mConfiguration);
    c.prepare(state);
    // Copied after prepare and before the refused call, so the comparisons below show what the
    // call itself changed.
    const GameState before = state;
    EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { c.call(state); }), c.message);
    EXPECT_EQ(state.numTurns(), before.numTurns());
    EXPECT_EQ(state.isTurnInProgress(), before.isTurnInProgress());
    EXPECT_EQ(state.isPlayInProgress(), before.isPlayInProgress());
    // Some cases never start a turn, and then there is no current turn whose plays could be
    // counted.
    if (state.isTurnInProgress()) {
      EXPECT_EQ(state.currentTurn().numPlays(), before.currentTurn().numPlays());
    }
  }
}

TEST_F(GameStateTest, EventsAreRecordedInOrder) {
  Turn& turn = mState.startTurn();
  // A new turn already names seat 0 before any player has been set on it.
  EXPECT_EQ(turn.playerID(), seat(0));
  mState.startPlay();
  mState.addEventToCurrentPlay(placement(TileType::rice2, 3));
  mState.addEventToCurrentPlay(placement(TileType::ship1A, 9));
  mState.endPlay();
  ASSERT_EQ(mState.currentTurn().numPlays(), 1u);
  const Play& play = mState.currentTurn().play(0);
  ASSERT_EQ(play.numEvents(), 2u);
  EXPECT_EQ(play.event(0).tile(), Tile(seat(0), TileType::rice2));
  EXPECT_EQ(play.event(1).hexID(), HexID(9));
  mState.endTurn();
  EXPECT_FALSE(mState.isTurnInProgress());
  // A finished turn is no longer the current one but stays in the record, where lastTurn finds it.
  EXPECT_EQ(mState.lastTurn().numPlays(), 1u);
}

// A tile exchange, the placement of the lifted tile and the captures of the
// two cities it closes.
TEST_F(GameStateTest, APlayHoldsSevenEvents) {
  mState.startTurn();
  mState.startPlay();
  mState.addEventToCurrentPlay(placement(TileType::tile_exchange, 21));
  mState.addEventToCurrentPlay(placement(TileType::buddha4, 23));
  GameEvent capture;
  capture.initPieceCapture(seat(0), BUDDHA, HexID(18));
  // Two placements and five captures make 7 events, which fills the play; the next one must throw.
  for (int i = 0; i < 5; ++i) {
    mState.addEventToCurrentPlay(capture);
  }
  EXPECT_EQ(mState.currentPlay().numEvents(), 7u);
  EXPECT_THROW(mState.addEventToCurrentPlay(capture), ZTypes::ZBadParameterException);
  EXPECT_EQ(mState.currentPlay().numEvents(), 7u);
  // The refused event must not have overwritten one that was already recorded.
  EXPECT_EQ(mState.currentPlay().event(1).tile().type(), TileType(TileType::buddha4));
}

TEST_F(GameStateTest, ATurnHoldsFivePlays) {
  mState.startTurn();
  for (int i = 0; i < 5; ++i) {
    mState.startPlay();
    mState.endPlay();
  }
  EXPECT_THROW(mState.startPlay(), ZTypes::ZBadParameterException);
  // The turn refuses the sixth play, and the state must not mark it as started. Otherwise endPlay
  // would accept a play that the turn does not hold.
  EXPECT_FALSE(mState.isPlayInProgress());
  EXPECT_EQ(mState.currentTurn().numPlays(), 5u);
}

TEST_F(GameStateTest, TheRecordHolds128Turns) {
  for (std::size_t i = 0; i < GameState::MAX_TURNS; ++i) {
    mState.startTurn();
    mState.endTurn();
  }
  ASSERT_EQ(mState.numTurns(), 128u);
  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { mState.startTurn(); }), "The turn record is full.");
  // A skipped turn takes a place in the record too, so the same limit applies to it.
  EXPECT_THROW(mState.skipTurn(), ZTypes::ZException);
  EXPECT_EQ(mState.numTurns(), 128u);
  EXPECT_FALSE(mState.isTurnInProgress());
}

TEST_F(GameStateTest, SkippedTurnIsRecordedAndEnded) {
  // One call opens, marks and closes the turn; no endTurn may follow, as no turn is in progress.
  mState.skipTurn();
  ASSERT_EQ(mState.numTurns(), 1u);
  EXPECT_TRUE(mState.lastTurn().isSkipped());
  EXPECT_EQ(mState.lastTurn().numPlays(), 0u);
  EXPECT_FALSE(mState.isTurnInProgress());
}

TEST_F(GameStateTest, EndTurnClearsOnlyTheTileInPlay) {
  mState.startTurn();
  // The second argument is the answer canReturnTile gives until the turn ends.
  mState.setTileInPlay(TileType::helmet2, true);
  mState.setPieceInPlay(BUDDHA);
  mState.setHexInPlay(HexID(12));
  mState.endTurn();
  EXPECT_EQ(mState.tileTypeInPlay(), TileType(TileType::nothing));
  EXPECT_FALSE(mState.canReturnTile());
  // The piece and hex in play outlive the turn. Code that starts the next turn must not take them
  // for cleared; reset does clear the piece.
  EXPECT_EQ(mState.pieceInPlay(), BUDDHA);
  EXPECT_EQ(mState.hexInPlay(), HexID(12));
}

TEST_F(GameStateTest, ResetEmptiesTheRecordAndResetAllTheBoardToo) {
  TavrelTestUtility::setupDefaultGame(mState);
  mState.startTurn();
  mState.setPieceInPlay(BUDDHA);
  // Called with a turn still open. The record and the piece in play go, while the phase stays at
  // gamePlay, so the game setup survives.
  mState.reset();
  EXPECT_EQ(mState.numTurns(), 0u);
  EXPECT_FALSE(mState.isTurnInProgress());
  EXPECT_EQ(mState.pieceInPlay()(), -1);
  EXPECT_EQ(mState.phase(), GameStatePhaseEnum::gamePlay);

  mState.startTurn();
  mState.resetAll();
  EXPECT_EQ(mState.numTurns(), 0u);
  EXPECT_EQ(mState.phase(), GameStatePhaseEnum::handSelection);
  EXPECT_TRUE(mState.hasPiecesToPlace());
  // The cast limits the comparison to the base part. After resetAll it must equal a state newly
  // built on the same configuration.
  EXPECT_TRUE(static_cast<const BasicGameState&>(mState) == BasicGameState(mConfiguration));
}

// A record of the given length whose turns tell one another apart: turn t
// holds t % 5 + 1 plays, each a placement on hex t.
void recordTurns(GameState& state, std::size_t length) {
  for (std::size_t t = 0; t < length; ++t) {
    Turn& turn = state.startTurn();
    // Overrides the seat given by startTurn, so neighbouring turns differ in player as well.
    turn.setPlayerID(seat(static_cast<int>(t % 2)));
    // For t = 4 the index runs from 0 to 4, five plays and a full turn; t = 5 starts again with
    // one play. The remainder keeps the count within the limit, so startPlay does not throw here.
    for (std::size_t p = 0; p <= t % Turn::MAX_PLAYS; ++p) {
      state.startPlay();
      state.addEventToCurrentPlay(placement(TileType::helmet2, static_cast<int>(t)));
      state.endPlay();
    }
    state.endTurn();
  }
}

void expectSameRecord(const GameState& actual, const GameState& expected) {
  // The lengths are compared before turns and plays are indexed, so a short record fails here and
  // is not read past its end. A failed ASSERT leaves this helper, not the calling test.
  ASSERT_EQ(actual.numTurns(), expected.numTurns());
  for (std::size_t t = 0; t < expected.numTurns(); ++t) {
    const Turn& a = actual.turn(t);
    const Turn& e = expected.turn(t);
    ASSERT_EQ(a.playerID(), e.playerID()) << "turn " << t;
    ASSERT_EQ(a.numPlays(), e.numPlays()) << "turn " << t;
    for (ZTypes::ZULong p = 0; p < e.numPlays(); ++p) {
      ASSERT_EQ(a.play(p).numEvents(), 1u) << "turn " << t;
      EXPECT_EQ(a.play(p).event(0).hexID(), e.play(p).event(0).hexID()) << "turn " << t;
    }
  }
}

// Copies (also onto another configuration) and assignments between records
// of every length, shorter into longer and longer into shorter: the same
// turns, and a record that grows on.
TEST_F(GameStateTest, CopiesAndAssignmentsHoldTheWholeRecordWhateverItsLength) {
  // The longest source has 127 turns because one more is started after the assignment: 127 + 1 =
  // 128 just fits the record.
  const std::pair<std::size_t, std::size_t> lengths[] = {{0, 3}, {3, 0}, {5, 127}, {127, 5}, {64, 64}};
  for (const auto& [sourceLength, targetLength] : lengths) {
    SCOPED_TRACE(std::to_string(sourceLength) + " turns into " + std::to_string(targetLength));
    GameState source(mConfiguration);
    recordTurns(source, sourceLength);
    GameState target(mConfiguration);
    recordTurns(target, targetLength);
    target = source;
    expectSameRecord(target, source);
    const GameState copy(source);
    expectSameRecord(copy, source);
    const GameConfiguration other;
    // This constructor takes the record from the source but refers to the configuration passed in,
    // so that object must outlive the new state.
    const GameState rebound(source, other);
    expectSameRecord(rebound, source);
    EXPECT_EQ(&rebound.configuration(), &other);
    EXPECT_TRUE(static_cast<const BasicGameState&>(rebound) == source);
    // Growing the target must leave the source's length alone, which shows that the two do not
    // share a record.
    target.startTurn();
    EXPECT_EQ(target.numTurns(), sourceLength + 1);
    EXPECT_EQ(source.numTurns(), sourceLength);
  }
}

TEST_F(GameStateTest, AssignmentCopiesTheRecordAndKeepsTheConfiguration) {
  GameConfiguration test;
  TavrelTestUtility::setupTestConfiguration(test);
  GameState source(test);
  TavrelTestUtility::initTestGameState(source);
  // The turn count of 3 expected below includes this one, so the test game state comes with two
  // turns already recorded.
  source.startTurn();
  source.setTileInPlay(TileType::rice4, true);

  GameConfiguration otherTest;
  TavrelTestUtility::setupTestConfiguration(otherTest);
  GameState target(otherTest);
  target = source;
  // Assignment replaces the contents but not the configuration the target was built on. Both
  // configurations are set up alike here, so comparing addresses is what tells them apart.
  EXPECT_EQ(&target.configuration(), &otherTest);
  EXPECT_EQ(target.numTurns(), 3u);
  EXPECT_TRUE(target.isTurnInProgress());
  EXPECT_EQ(target.tileTypeInPlay(), TileType(TileType::rice4));
  EXPECT_TRUE(target.canReturnTile());
  EXPECT_TRUE(static_cast<const BasicGameState&>(target) == source);

  const GameState copy(source);
  // The copy constructor, unlike assignment, takes over the source's configuration.
  EXPECT_EQ(&copy.configuration(), &test);
  EXPECT_EQ(copy.numTurns(), 3u);
}

} // namespace
