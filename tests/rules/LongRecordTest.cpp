// A long game behaves as a short one: undo, whole turns and loads on a record
// of more than a hundred turns. The referee's snapshots hold the turn in
// progress and the record's length, not the record.

#include <gtest/gtest.h>

#include <cstddef>

#include "foundation/ZRandom.h"
#include "model/TavrelTestUtility.h"
#include "rules/GameController.h"
#include "rules/RefereeControllerTestSupport.h"
#include "rules/SteppedMovie.h"

namespace Tavrel {
namespace {

using namespace RefereeControllerTestSupport;

constexpr std::size_t LONG_RECORD = 110;

// Finished turns of one play each, as a long game leaves them behind: the
// current player's and another's by turns, the last one the other's.
void lengthenRecord(GameState& state, std::size_t turns, PlayerID other) {
  const PlayerID current = state.currentPlayer();
  const GameEvent recorded = placeTileEvent(current, T::helmet2, L2);
  for (std::size_t i = 0; i < turns; ++i) {
    state.startTurn().setPlayerID((turns - i) % 2 == 1 ? other : current);
    state.startPlay();
    state.addEventToCurrentPlay(recorded);
    state.endPlay();
    state.endTurn();
  }
}

void addPlay(Turn& turn, std::initializer_list<GameEvent> events) {
  Play& play = turn.addPlay();
  for (const GameEvent& event : events) {
    play.addEvent(event);
  }
}

// The second play lands on player 0's ship2.
Turn refusedTurn() {
  Turn turn(P0);
  addPlay(turn, {placeTileEvent(P0, T::buddha3, L2)});
  addPlay(turn, {placeTileEvent(P0, T::ship1B, W8)});
  return turn;
}

class LongRecordTest : public ::testing::TestWithParam<std::size_t> {
protected:
  LongRecordTest() { lengthenRecord(t.state, GetParam(), P1); }

  RefereeTable t;
};

TEST_P(LongRecordTest, UndoPutsBackThePlayAndTheTurnAndKeepsTheRecord) {
  const GameState before(t.state);
  t.commit(P0, startTurnEvent(P0));
  const GameState opened(t.state);

  t.commit(P0, selectTileEvent(P0, T::ship1B));
  EXPECT_EQ(UPDATE_MESSAGE, t.send(P0, undoPlayEvent(P0)));
  EXPECT_TRUE(sameGame(opened, t.state));

  t.play(P0, T::ship1B, W3);
  const GameState afterShip(t.state);
  t.commit(P0, selectTileEvent(P0, T::buddha3));
  EXPECT_EQ(UPDATE_MESSAGE, t.send(P0, undoPlayEvent(P0)));
  EXPECT_EQ(said(REFEREE_MESSAGE(cantUndoPlay)), said(t.send(P0, undoPlayEvent(P0))));
  EXPECT_TRUE(sameGame(afterShip, t.state));

  t.play(P0, T::buddha3, L1); // closes city 0 and captures its buddha
  ASSERT_TRUE(t.city(C0).mClosed);
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(UPDATE_MESSAGE, t.send(P0, undoTurnEvent(P0)));
    EXPECT_TRUE(sameGame(opened, t.state));
  }
  t.play(P0, T::ship1B, W3);
  t.play(P0, T::buddha3, L1);
  t.commit(P0, endTurnEvent(P0));
  EXPECT_EQ(said(REFEREE_MESSAGE(cantUndoTurn)), said(t.send(P0, undoTurnEvent(P0))));
  ASSERT_EQ(GetParam() + 1, t.state.numTurns());
  for (std::size_t turn = 0; turn < GetParam(); ++turn) {
    EXPECT_EQ(1u, t.state.turn(turn).numPlays()) << "turn " << turn;
  }
  EXPECT_EQ(2u, t.state.lastTurn().numPlays());
}

TEST_P(LongRecordTest, ARefusedTurnChangesNothingAndAnAcceptedOneAddsOneTurn) {
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "after a load" : "between turns");
    if (loaded) {
      t.referee.takeSnapshots();
    }
    const GameState before(t.state);
    Turn refused = refusedTurn();
    EXPECT_EQ(said(REFEREE_MESSAGE(hexNotEmpty)), said(t.referee.handleTurn(refused)));
    EXPECT_TRUE(sameGame(before, t.state));
    EXPECT_EQ(loaded, t.referee.isTurnSnapshotValid());
    EXPECT_EQ(loaded, t.referee.isPlaySnapshotValid());
    // After a load, undo still goes back to the loaded game and no further.
    if (loaded) {
      t.commit(P0, startTurnEvent(P0));
      t.play(P0, T::ship1B, W3);
      EXPECT_EQ(UPDATE_MESSAGE, t.send(P0, undoTurnEvent(P0)));
      EXPECT_TRUE(sameGame(before, t.state));
    }
  }
  Turn accepted(P0);
  addPlay(accepted, {placeTileEvent(P0, T::buddha3, L2)}); // surrounds no city
  accepted.drawnTiles().addTileType(T::rice2);
  ASSERT_EQ(said(UPDATE_MESSAGE), said(t.referee.handleTurn(accepted)));
  ASSERT_EQ(GetParam() + 1, t.state.numTurns());
  EXPECT_EQ(1u, t.state.lastTurn().numPlays());
  EXPECT_FALSE(t.state.isTurnInProgress());
}

INSTANTIATE_TEST_SUITE_P(Records, LongRecordTest, ::testing::Values(std::size_t{0}, LONG_RECORD),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return info.param == 0 ? std::string("empty") : "of" + std::to_string(info.param);
                         });

// A saved game with a long record reads back whole, and undo after the load
// goes back to the loaded game, never before it.
TEST(LongRecordLoadTest, ALoadedLongGameUndoesToTheLoad) {
  ZUtilities::seedRandomGenerator(4357);
  GameController source;
  RulesTestSupport::SteppedMovie movie(source, false);
  // Between two turns, once play has moved on to the next player.
  const GameState& game = source.getGameState();
  while (source.getCurrentPhase() != GamePhase(GamePhase::gamePlay) || game.numTurns() < 3 ||
         game.isTurnInProgress() || game.lastTurn().playerID() == game.currentPlayer()) {
    ASSERT_TRUE(movie.step()) << "the game never got there";
  }
  GameState& played = source.getApplicationState().getGameState();
  lengthenRecord(played, LONG_RECORD, played.lastTurn().playerID());

  GameController loaded;
  ASSERT_EQ(IS_OK_MESSAGE, loaded.loadGame(source.saveGame()));
  const GameState atLoad(loaded.getGameState());
  ASSERT_EQ(played.numTurns(), atLoad.numTurns());
  EXPECT_TRUE(sameGame(played, atLoad));

  RefereeController& referee = loaded.getApplicationState().getRefereeController();
  const PlayerID seat = atLoad.currentPlayer();
  GameEvent start = startTurnEvent(seat);
  ASSERT_EQ(UPDATE_MESSAGE, referee.handleEvent(seat, start, true));
  const TileType type = *atLoad.getPlayerState(seat).hand().begin();
  GameEvent select = selectTileEvent(seat, type);
  ASSERT_EQ(UPDATE_MESSAGE, referee.handleEvent(seat, select, true));
  for (int again = 0; again < 2; ++again) {
    GameEvent undo = undoTurnEvent(seat);
    EXPECT_EQ(UPDATE_MESSAGE, referee.handleEvent(seat, undo, true));
    EXPECT_TRUE(sameGame(atLoad, loaded.getGameState()));
  }
}

// A set-up that replaces the running game (as the default test game does)
// leaves the undo snapshots of the game it replaced behind: undo must not
// bring that game back, and the next turn takes snapshots of its own.
TEST(ReplacedGameTest, UndoDoesNotReachBackIntoTheReplacedGame) {
  RefereeTable t;
  lengthenRecord(t.state, LONG_RECORD, P1);
  t.commit(P0, startTurnEvent(P0));
  t.play(P0, T::ship1B, W3);

  GameState replacement(t.state);
  TavrelTestUtility::initTestBasicGameState(replacement);
  t.state = replacement;
  EXPECT_EQ(said(REFEREE_MESSAGE(cantUndoTurn)), said(t.send(P0, undoTurnEvent(P0))));
  EXPECT_EQ(said(REFEREE_MESSAGE(cantUndoPlay)), said(t.send(P0, undoPlayEvent(P0))));
  EXPECT_TRUE(sameGame(replacement, t.state));

  t.commit(P0, startTurnEvent(P0));
  const GameState opened(t.state);
  t.play(P0, T::ship1B, W3);
  EXPECT_EQ(UPDATE_MESSAGE, t.send(P0, undoTurnEvent(P0)));
  EXPECT_TRUE(sameGame(opened, t.state));
  EXPECT_EQ(1u, t.state.numTurns());
}

} // namespace
} // namespace Tavrel
