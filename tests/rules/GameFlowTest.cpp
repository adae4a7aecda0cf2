// Whole games, from before the game to after it and back, driven through the
// game controller alone.

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

#include "foundation/ZRandom.h"
#include "model/TavrelSymbols.h"
#include "rules/GameController.h"
#include "rules/GameFlowDriver.h"
#include "rules/LingoPlayer.h"
#include "rules/PlayerDouble.h"
#include "rules/RefereeEvaluator.h"

namespace Tavrel {
namespace {

using RulesTestSupport::GameFlowDriver;
using RulesTestSupport::PlayerDouble;

const std::vector<std::string> EVERY_PHASE = {"beforeGame",    "gameOptions",       "initGame",
                                              "handSelection", "cityConfiguration", "gamePlay",
                                              "gameDecision",  "afterGame",         "beforeGame"};

// Long enough for any game on the built-in two-player board.
constexpr int MAX_TURNS = 200;

class GameFlowTest : public ::testing::Test {
protected:
  void SetUp() override { ZUtilities::seedRandomGenerator(4357); }

  GamePhase phase() const { return mController.getCurrentPhase(); }
  bool in(GamePhase::GamePhaseEnum expected) const { return phase() == GamePhase(expected); }

  // Before the game, then the options of a two-player game.
  void chooseOptions(ZTypes::Symbol self, bool advanced) {
    EXPECT_EQ(UPDATE_MESSAGE, mDriver.enterPhase(beforeGame));
    EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(beforeGame));
    mDriver.settle();
    ASSERT_TRUE(in(GamePhase::gameOptions));
    const ZTypes::Symbol options[][2] = {{host, player0},
                                         {playerID, self},
                                         {playerCount, value2},
                                         {firstPlayer, value1},
                                         {advancedGame, advanced ? value1 : value0},
                                         {classicRules, value0},
                                         {player0, local},
                                         {player1, self == player0 ? local : remote}};
    for (const auto& option : options) {
      EXPECT_EQ(UPDATE_MESSAGE, mDriver.configure(option[0], option[1]));
    }
    EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(gameOptions));
  }

  // The host's game from the end of the options: the controller moves the
  // phases and turns on, the movie only plays and ends the phases it owns.
  void playAsHost() {
    mDriver.settle();
    ASSERT_TRUE(in(GamePhase::initGame));
    EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(initGame));
    mDriver.settle();
    for (int turn = 0; in(GamePhase::handSelection) && turn < MAX_TURNS; ++turn) {
      mDriver.chooseHand(nextChoosingPlayer());
      mDriver.settle();
    }
    for (int turn = 0; in(GamePhase::cityConfiguration) && turn < MAX_TURNS; ++turn) {
      mDriver.placeOnePiece(mController.getGameState().currentPlayer());
      mDriver.settle();
    }
    for (int turn = 0; in(GamePhase::gamePlay) && turn < MAX_TURNS; ++turn) {
      playOrWait(mController.getGameState().currentPlayer());
      mDriver.settle();
    }
    finishAfterGamePlay();
  }

  void finishAfterGamePlay() {
    ASSERT_TRUE(in(GamePhase::gameDecision));
    EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(gameDecision));
    mDriver.settle();
    ASSERT_TRUE(in(GamePhase::afterGame));
    EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(afterGame));
    mDriver.settle();
  }

  // The first seat whose hand is not chosen yet.
  PlayerID nextChoosingPlayer() const {
    const GameState& state = mController.getGameState();
    for (ZTypes::ZSByte p = 0; p <= mController.getMaxPlayerID()(); ++p) {
      const PlayerState& seat = state.getPlayerState(PlayerID(p));
      if (seat.numTilesInHand() < static_cast<ZTypes::ZULong>(seat.handCapacity().getZLong())) {
        return PlayerID(p);
      }
    }
    ADD_FAILURE() << "every hand is chosen";
    return PlayerID(0);
  }

  // A computer seat plays by itself through the queues.
  void playOrWait(PlayerID seat) {
    if (!mController.getPlayerObject(seat).isAI()) {
      mDriver.playGameTurn(seat);
    }
  }

  // The game is over and the application is back before the next one.
  void expectBackBeforeTheGame() {
    EXPECT_EQ(EVERY_PHASE, mDriver.phasesEntered());
    for (const std::string& answer : mDriver.systemAnswers()) {
      EXPECT_EQ("update", answer);
    }
    EXPECT_TRUE(in(GamePhase::beforeGame));
    EXPECT_EQ(PlayerID(), mController.getMaxPlayerID());
    EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER));
    EXPECT_TRUE(mController.getApplicationState().getEventAcknowledgements().empty());
    EXPECT_TRUE(mController.getApplicationState().getTriggeredEvents().empty());
    EXPECT_TRUE(mController.isBroadcasting());
  }

  // A computer player that plays the first tile that fits takes the seat.
  boost::shared_ptr<PlayerDouble> seatComputer(PlayerID seat) {
    GamePlayers& players = mController.getGamePlayers();
    const boost::shared_ptr<PlayerDouble> computer(new PlayerDouble(
        seat, mController.getGameState(), players, AI0, [](const GameState& state, PlayerID player) {
          return RulesTestSupport::planFirstFittingTile(state, player, 2);
        }));
    players[seat] = computer;
    return computer;
  }

  // One unit of the movie's work: the front of the system queue, else one
  // delivery or one fetch for a host-driven seat. Answers the type of the
  // system event handled, -1 for other work, and -2 when nothing waits.
  int stepOnce() {
    if (mController.getQueuedEventCount(SYSTEM_PLAYER) > 0) {
      const int type = mController.getQueuedSystemEvent().event().type()();
      EXPECT_EQ(UPDATE_MESSAGE, mController.processSystemQueue());
      return type;
    }
    for (ZTypes::ZSByte p = 0; p <= mController.getMaxPlayerID()(); ++p) {
      const PlayerID seat(p);
      if (mController.getQueuedEventCount(seat) > 0) {
        mController.processPlayerQueue(seat);
        return -1;
      }
      LingoPlayer* const lingo = dynamic_cast<LingoPlayer*>(&mController.getPlayerObject(seat));
      if (lingo != nullptr && mController.checkUpdates(seat).pendingEvents() > 0) {
        mController.acknowledgeEvent(lingo->retrieveHeldEvent().eventID(), seat);
        return -1;
      }
    }
    return -2;
  }
  // Steps until a system event of the type has been handled.
  void stepPast(GameEventType::GameEventTypeEnum type) {
    for (int step = 0; step < 1000; ++step) {
      const int handled = stepOnce();
      if (handled == type) {
        return;
      }
      ASSERT_NE(-2, handled) << "the queues came to rest first";
    }
    FAIL() << "never handled";
  }
  // Steps until the queues rest or the phase is left.
  void settleWithin(GamePhase::GamePhaseEnum phase) {
    for (int step = 0; step < 10000 && in(phase) && stepOnce() != -2; ++step) {
    }
  }
  // The advanced game as its host up to the end of hand selection, without
  // working the queues any further.
  void chooseHandsAsHost() {
    chooseOptions(player0, true);
    mDriver.settle();
    EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(initGame));
    mDriver.settle();
    for (int turn = 0; in(GamePhase::handSelection) && turn < MAX_TURNS; ++turn) {
      mDriver.chooseHand(nextChoosingPlayer());
      settleWithin(GamePhase::handSelection);
    }
  }
  // Steps until the phase has been entered.
  void stepInto(GamePhase::GamePhaseEnum wanted) {
    for (int step = 0; step < 1000 && !in(wanted); ++step) {
      ASSERT_NE(-2, stepOnce()) << "the queues came to rest first";
    }
    ASSERT_TRUE(in(wanted));
  }

  // Every event, checked or carried out, gets the answer and changes nothing.
  void expectRefused(const char* answer, PlayerID seat, const std::vector<GameEvent>& events,
                     const char* where) {
    const std::string before = mController.saveGame();
    for (const GameEvent& event : events) {
      for (const bool commit : {false, true}) {
        EXPECT_EQ(answer, RulesTestSupport::messageName(mDriver.player(seat, event, commit)))
            << where << ", event type " << int(event.type()()) << (commit ? "" : " (check)");
      }
    }
    EXPECT_EQ(before, mController.saveGame()) << where;
  }

  // The movie's flow event, checked and carried out, gets the answer and
  // changes nothing.
  void expectMovieRefused(const char* answer, const GameEvent& event, const std::string& where) {
    const std::string before = mController.saveGame();
    for (const bool commit : {false, true}) {
      EXPECT_EQ(answer, RulesTestSupport::messageName(mDriver.system(event, commit)))
          << where << ", event type " << int(event.type()()) << (commit ? "" : " (check)");
    }
    EXPECT_EQ(before, mController.saveGame()) << where;
  }

  GameController mController;
  GameFlowDriver mDriver{mController};
};

GameEvent enterTurnOf(PlayerID seat) {
  return RulesTestSupport::turnEvent(GameEventType::enterTurn, seat);
}
GameEvent exitTurnOf(PlayerID seat) {
  return RulesTestSupport::turnEvent(GameEventType::exitTurn, seat);
}

std::vector<GameEvent> turnOpenings(PlayerID seat) {
  GameEvent select;
  select.initPieceSelection(Piece(0), HexID());
  return {RulesTestSupport::turnEvent(GameEventType::startTurn, seat),
          RulesTestSupport::turnEvent(GameEventType::skipTurn, seat), select};
}

TEST_F(GameFlowTest, TwoHostDrivenPlayersPlayTheBasicGame) {
  chooseOptions(player0, false);
  playAsHost();
  expectBackBeforeTheGame();
  EXPECT_GT(mDriver.fetchedEvents(), 0);
}

TEST_F(GameFlowTest, TwoHostDrivenPlayersPlayTheAdvancedGame) {
  chooseOptions(player0, true);
  playAsHost();
  expectBackBeforeTheGame();
}

TEST_F(GameFlowTest, APlayerWhoseTurnEndedWaitsUntilPlayMovesOn) {
  chooseOptions(player0, false);
  mDriver.settle();
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(initGame));
  mDriver.settle();
  ASSERT_TRUE(in(GamePhase::gamePlay));
  const PlayerID first = mController.getGameState().currentPlayer();
  mDriver.playGameTurn(first); // its exitTurn waits in the system queue

  const std::string before = mController.saveGame();
  for (const GameEventType::GameEventTypeEnum again : {GameEventType::startTurn, GameEventType::skipTurn}) {
    for (const bool commit : {false, true}) {
      EXPECT_EQ("notPlayersTurn", RulesTestSupport::messageName(mDriver.player(
                                      first, RulesTestSupport::turnEvent(again, first), commit)));
    }
  }
  EXPECT_EQ(before, mController.saveGame());

  mDriver.settle();
  const PlayerID next = mController.getGameState().currentPlayer();
  EXPECT_NE(first, next);
  EXPECT_EQ(IS_OK_MESSAGE,
            mDriver.player(next, RulesTestSupport::turnEvent(GameEventType::startTurn, next), false));
}

TEST_F(GameFlowTest, NoTurnOpensBeforeThePhaseAndTheTurnHaveBegun) {
  chooseHandsAsHost();

  const struct {
    GamePhase::GamePhaseEnum phase;
    ZTypes::Symbol symbol;
  } phases[] = {{GamePhase::cityConfiguration, cityConfiguration}, {GamePhase::gamePlay, gamePlay}};
  for (const auto& p : phases) {
    stepInto(p.phase);
    const PlayerID first = mController.getGameState().currentPlayer();
    const std::string name = tavrelSymbolName(p.symbol.getZLong());
    expectRefused("notPlayersTurn", first, turnOpenings(first), (name + ", start to come").c_str());
    stepPast(GameEventType::startPhase);
    expectRefused("notPlayersTurn", first, turnOpenings(first), (name + ", turn to come").c_str());
    stepPast(GameEventType::enterTurn);
    EXPECT_EQ(IS_OK_MESSAGE,
              mDriver.player(first, RulesTestSupport::turnEvent(GameEventType::startTurn, first), false))
        << name;
    mDriver.settle();
    for (int turn = 0; in(p.phase) && turn < MAX_TURNS; ++turn) {
      const PlayerID seat = mController.getGameState().currentPlayer();
      if (p.phase == GamePhase::cityConfiguration) {
        mDriver.placeOnePiece(seat);
      } else {
        mDriver.playGameTurn(seat);
      }
      settleWithin(p.phase);
    }
  }
  mDriver.settle();
  finishAfterGamePlay();
  EXPECT_TRUE(in(GamePhase::beforeGame));
}

// The board may already let a phase end while the last turn is still being
// left: the movie's end waits until play has moved on. The phase's own
// refusal keeps its own condition.
TEST_F(GameFlowTest, NoPhaseEndsUnderATurn) {
  chooseHandsAsHost();
  mDriver.settle();
  const GameState& state = mController.getGameState();
  int underATurn = 0;
  for (int turn = 0; in(GamePhase::cityConfiguration) && turn < MAX_TURNS; ++turn) {
    mDriver.placeOnePiece(state.currentPlayer());
    const bool identical = RefereeEvaluator::areRemainingPiecesIdentical(state) == IS_OK_MESSAGE;
    EXPECT_EQ(identical ? "turnInProgress" : "remainingPiecesDifferent",
              RulesTestSupport::messageName(mDriver.endPhase(cityConfiguration, false)));
    underATurn += identical ? 1 : 0;
    mDriver.settle();
  }
  for (int turn = 0; in(GamePhase::gamePlay) && turn < MAX_TURNS; ++turn) {
    mDriver.playGameTurn(state.currentPlayer());
    const bool over = RefereeEvaluator::isGameOver(state) == IS_OK_MESSAGE;
    EXPECT_EQ(over ? "turnInProgress" : "gameInProgress",
              RulesTestSupport::messageName(mDriver.endPhase(gamePlay, false)));
    underATurn += over ? 1 : 0;
    mDriver.settle();
  }
  EXPECT_GE(underATurn, 2);
  finishAfterGamePlay();
  expectBackBeforeTheGame();
}

TEST_F(GameFlowTest, AComputerSeatPlaysThroughTheQueues) {
  chooseOptions(player0, false);
  // Kept here as well: the return before the next game releases the seats.
  const boost::shared_ptr<PlayerDouble> computer = seatComputer(PlayerID(1));

  playAsHost();

  expectBackBeforeTheGame();
  EXPECT_GT(computer->slicesWorked(), 0);
  int turnsEntered = 0;
  for (const TrackedGameEvent& delivered : computer->deliveredEvents()) {
    turnsEntered += delivered.event().type() == GameEventType(GameEventType::enterTurn) ? 1 : 0;
  }
  EXPECT_GT(turnsEntered, 1);
}

TEST_F(GameFlowTest, AComputerSeatTakesNoEventsFromTheMovie) {
  chooseOptions(player0, false);
  const boost::shared_ptr<PlayerDouble> computer = seatComputer(PlayerID(1));
  mDriver.settle();
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(initGame));
  stepInto(GamePhase::gamePlay);
  stepPast(GameEventType::enterTurn);
  const PlayerID seat(1);
  ASSERT_EQ(seat, mController.getGameState().currentPlayer());

  GameEvent select;
  select.initTileSelection(Tile(seat, *mController.getGameState().getPlayerState(seat).hand().begin()),
                           HexID());
  std::vector<GameEvent> events = turnOpenings(seat);
  events.push_back(RulesTestSupport::turnEvent(GameEventType::endTurn, seat));
  events.push_back(select);
  expectRefused("unauthorizedEvent", seat, events, "the computer's turn");

  mDriver.settle();
  for (int turn = 0; in(GamePhase::gamePlay) && turn < MAX_TURNS; ++turn) {
    playOrWait(mController.getGameState().currentPlayer());
    mDriver.settle();
  }
  for (const std::string& answer : mDriver.systemAnswers()) {
    EXPECT_EQ("update", answer);
  }
  finishAfterGamePlay();
  EXPECT_TRUE(in(GamePhase::beforeGame));
}

TEST_F(GameFlowTest, AGuestQueuesNothingForThePlayers) {
  chooseOptions(player1, false);
  ASSERT_FALSE(mController.isBroadcasting());
  const auto expectNothingForThePlayers = [this]() {
    for (const int p : {0, 1}) {
      EXPECT_EQ(-1, mController.getQueuedEventCount(PlayerID(p)));
      EXPECT_EQ(0, mController.checkUpdates(PlayerID(p)).pendingEvents());
    }
  };

  mDriver.settle();
  ASSERT_TRUE(in(GamePhase::initGame));
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(initGame));
  mDriver.settle();

  // The movie starts each phase and opens each turn itself.
  ASSERT_TRUE(in(GamePhase::handSelection));
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.startPhase(handSelection));
  for (const int p : {0, 1}) {
    mDriver.chooseHand(PlayerID(p));
    mDriver.settle();
  }
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(handSelection));
  mDriver.settle();
  expectNothingForThePlayers();

  ASSERT_TRUE(in(GamePhase::cityConfiguration));
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.startPhase(cityConfiguration));
  for (int turn = 0; mDriver.endPhase(cityConfiguration, false) != IS_OK_MESSAGE && turn < MAX_TURNS;
       ++turn) {
    const PlayerID current = mController.getGameState().currentPlayer();
    EXPECT_EQ(UPDATE_MESSAGE, mDriver.enterTurn(current));
    mDriver.placeOnePiece(current);
    mDriver.settle();
  }
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(cityConfiguration));
  mDriver.settle();
  expectNothingForThePlayers();

  ASSERT_TRUE(in(GamePhase::gamePlay));
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.startPhase(gamePlay));
  for (int turn = 0; mDriver.endPhase(gamePlay, false) != IS_OK_MESSAGE && turn < MAX_TURNS; ++turn) {
    const PlayerID current = mController.getGameState().currentPlayer();
    EXPECT_EQ(UPDATE_MESSAGE, mDriver.enterTurn(current));
    mDriver.playGameTurn(current);
    mDriver.settle();
  }
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(gamePlay));
  mDriver.settle();
  expectNothingForThePlayers();

  finishAfterGamePlay();
  EXPECT_EQ(EVERY_PHASE, mDriver.phasesEntered());
  for (const std::string& answer : mDriver.systemAnswers()) {
    EXPECT_EQ("update", answer);
  }
  EXPECT_EQ(0, mDriver.fetchedEvents());
  EXPECT_TRUE(in(GamePhase::beforeGame));
  EXPECT_TRUE(mController.isBroadcasting()); // reset for the next game
}

// A movie that leaves a turn itself, after a whole turn and again from a
// button, or enters one, cannot pass a player over or play a turn twice.
TEST_F(GameFlowTest, TheMovieEntersAndLeavesOnlyTheTurnInHand) {
  chooseOptions(player0, false);
  mDriver.settle();
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.endPhase(initGame));
  mDriver.settle();
  ASSERT_TRUE(in(GamePhase::gamePlay));
  const GameState& state = mController.getGameState();
  const PlayerID first = state.currentPlayer();
  const PlayerID second((first() + 1) % 2);

  expectMovieRefused("notPlayersTurn", enterTurnOf(second), "another player's turn entered");
  Turn whole = RulesTestSupport::planFirstFittingTile(state, first, 0).turn;
  ASSERT_FALSE(whole.isSkipped());
  EXPECT_EQ(UPDATE_MESSAGE, mController.getRefereeController().handleTurn(whole));
  expectMovieRefused("notPlayersTurn", enterTurnOf(first), "a turn played, entered again");
  expectRefused("notPlayersTurn", first,
                {RulesTestSupport::turnEvent(GameEventType::startTurn, first),
                 RulesTestSupport::turnEvent(GameEventType::skipTurn, first)},
                "a turn played, begun again");
  EXPECT_EQ("notPlayersTurn", RulesTestSupport::messageName(mController.checkPlayerTurn(first)));
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.system(exitTurnOf(first)));

  const struct {
    const char* where;
    GameEvent event;
    const char* answer;
  } strays[] = {
      {"the turn left again at once", exitTurnOf(first), "notPlayersTurn"},
      {"the next turn left before it is entered", exitTurnOf(second), "notPlayersTurn"},
      {"the next turn entered before its entry comes", enterTurnOf(second), "pendingPlayerAcknowledgement"},
  };
  for (const auto& stray : strays) {
    expectMovieRefused(stray.answer, stray.event, stray.where);
  }
  mDriver.settle();
  ASSERT_EQ(second, state.currentPlayer());
  expectMovieRefused("notPlayersTurn", exitTurnOf(first), "the turn left again once play moved on");
  expectMovieRefused("notPlayersTurn", exitTurnOf(second), "the next turn left before it is played");

  const std::string beforeTheTurn = mController.saveGame();
  EXPECT_EQ(UPDATE_MESSAGE,
            mDriver.player(second, RulesTestSupport::turnEvent(GameEventType::startTurn, second)));
  expectMovieRefused("turnInProgress", exitTurnOf(second), "a turn left open");
  expectMovieRefused("turnInProgress", enterTurnOf(second), "an open turn entered again");
  ASSERT_EQ(IS_OK_MESSAGE, mController.loadGame(beforeTheTurn));

  mDriver.playGameTurn(second); // its exit waits in the system queue
  expectMovieRefused("pendingPlayerAcknowledgement", exitTurnOf(second), "a turn left a second time");
  mDriver.settle();
  EXPECT_EQ(first, mController.getGameState().currentPlayer()); // the state loaded
  for (const std::string& answer : mDriver.systemAnswers()) {
    EXPECT_EQ("update", answer);
  }
}

// Each phase ends once, when it has started and before its exit: a second
// end would come after the phase and be refused by the queue.
TEST_F(GameFlowTest, EachPhaseEndsOnce) {
  chooseOptions(player0, true);
  stepPast(GameEventType::enterPhase); // initGame, its start still to come
  ASSERT_TRUE(in(GamePhase::initGame));
  const GameEvent endInitGame = RulesTestSupport::phaseEvent(GameEventType::endPhase, initGame);
  expectMovieRefused("pendingPlayerAcknowledgement", endInitGame, "before its start");
  mDriver.settle();
  EXPECT_EQ(UPDATE_MESSAGE, mDriver.system(endInitGame));
  expectMovieRefused("pendingPlayerAcknowledgement", endInitGame, "after its end");
  mDriver.settle();

  // Both hands complete before the first exit is handled: each exit finds
  // every hand full.
  ASSERT_TRUE(in(GamePhase::handSelection));
  mDriver.chooseHand(PlayerID(0));
  mDriver.chooseHand(PlayerID(1));
  mDriver.settle();
  EXPECT_TRUE(in(GamePhase::cityConfiguration));
  for (const std::string& answer : mDriver.systemAnswers()) {
    EXPECT_EQ("update", answer);
  }
}

} // namespace
} // namespace Tavrel
