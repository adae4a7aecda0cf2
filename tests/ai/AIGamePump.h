#pragma once
// Plays the movie's part in a whole game with computer seats, through the
// game controller alone and one event at a time: one event of the system
// queue, then everything waiting in the players' queues, as the movie does
// from frame to frame. Only when nothing moves any more does the movie act
// itself: it ends the phases it owns and plays the host-driven seats' simple
// moves (those of the rules tests' driver).
//
// After every game-play turn (its exitTurn) the board is checked, and every
// system-queue answer other than update is kept as a refusal.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelSymbols.h"
#include "model/TavrelTypes.h"
#include "rules/GameController.h"
#include "rules/GameFlowDriver.h"
#include "rules/GamePhase.h"
#include "rules/LingoPlayer.h"
#include "rules/RefereeMessages.h"

namespace AITestSupport {

class GamePump {
public:
  // Far more rounds than any game on the built-in boards needs, even with
  // a think time of a second on the fake clock.
  static constexpr int MAX_ROUNDS = 400000;

  explicit GamePump(Tavrel::GameController& controller) : mController(controller), mDriver(controller) {}

  bool in(Tavrel::GamePhase::GamePhaseEnum phase) const {
    return mController.getCurrentPhase() == Tavrel::GamePhase(phase);
  }
  std::string phaseName() const {
    const Tavrel::GamePhase phase = mController.getCurrentPhase();
    return phase() < 0 ? "invalidPhase" : Tavrel::tavrelSymbolName(phase.getSymbol().getZLong());
  }

  // From a fresh controller to the end of the options: one seat per type,
  // this instance the host and player 0, player 1 first; on the built-in
  // board, or on the stored custom map named.
  void chooseOptions(const std::vector<ZTypes::Symbol>& seats, bool advanced, bool classic = false,
                     ZTypes::Symbol map = ZTypes::nullSymbol) {
    using namespace Tavrel;
    expectUpdate(mDriver.enterPhase(beforeGame), "enterPhase beforeGame");
    expectUpdate(mDriver.endPhase(beforeGame), "endPhase beforeGame");
    playUntil(GamePhase::gameOptions);
    const ZTypes::Symbol counts[] = {value0, value1, value2, value3, value4};
    const ZTypes::Symbol seatKeys[] = {player0, player1, player2, player3};
    std::vector<std::pair<ZTypes::Symbol, ZTypes::Symbol>> options = {
        {host, player0},
        {playerID, player0},
        {playerCount, counts[seats.size()]},
        {firstPlayer, value1},
        {advancedGame, advanced ? value1 : value0},
        {classicRules, classic ? value1 : value0}};
    for (std::size_t seat = 0; seat < seats.size(); ++seat) {
      options.emplace_back(seatKeys[seat], seats[seat]);
    }
    if (map != ZTypes::nullSymbol) {
      options.emplace_back(gameMap, map);
    }
    for (const auto& option : options) {
      expectUpdate(mDriver.configure(option.first, option.second), "configurePhase");
    }
    expectUpdate(mDriver.endPhase(gameOptions), "endPhase gameOptions");
  }

  // One round: one system event, then every player's queue. False when
  // nothing moved.
  bool round() {
    using namespace Tavrel;
    bool moved = false;
    if (mController.getQueuedEventCount(SYSTEM_PLAYER) > 0) {
      const GameEvent next = mController.getQueuedSystemEvent().event();
      const bool inGamePlay = in(GamePhase::gamePlay);
      const RefereeMessage message = mController.processSystemQueue();
      if (message != UPDATE_MESSAGE) {
        mRefusals.push_back(RulesTestSupport::messageName(message) + " for " + describe(next));
      }
      if (inGamePlay && next.type() == GameEventType(GameEventType::exitTurn)) {
        afterTurn(next.playerID());
      }
      moved = true;
    }
    for (ZTypes::ZSByte p = 0; p <= mController.getMaxPlayerID()(); ++p) {
      moved = servePlayer(PlayerID(p)) || moved;
    }
    return moved;
  }

  // Rounds until the predicate holds after a round, or nothing moves and the
  // movie has nothing to do. The movie acts only when the queues rest.
  void runUntil(const std::function<bool()>& done) {
    for (int r = 0; r < MAX_ROUNDS; ++r) {
      if (done()) {
        return;
      }
      if (!round() && !movieActs()) {
        return;
      }
    }
    ADD_FAILURE() << "the game never came to rest in " << phaseName();
  }

  // Until the phase is current and the queues rest.
  void playUntil(Tavrel::GamePhase::GamePhaseEnum phase) {
    for (int r = 0; r < MAX_ROUNDS; ++r) {
      if (round()) {
        continue;
      }
      if (in(phase)) {
        return;
      }
      if (!movieActs()) {
        ADD_FAILURE() << "stuck in " << phaseName();
        return;
      }
    }
    ADD_FAILURE() << "the game never came to rest in " << phaseName();
  }

  int gamePlayTurns() const { return mTurns; }
  int turnsPlayedBy(Tavrel::PlayerID seat) const { return mTurnsBySeat[seat()]; }
  int inconsistentTurns() const { return mInconsistentTurns; }
  const std::vector<std::string>& refusals() const { return mRefusals; }
  RulesTestSupport::GameFlowDriver& driver() { return mDriver; }

private:
  bool isComputer(Tavrel::PlayerID seat) const { return mController.getPlayerObject(seat).isAI(); }

  // The movie's own move when the queues rest; false when it has none.
  bool movieActs() {
    using namespace Tavrel;
    switch (mController.getCurrentPhase()()) {
    case GamePhase::initGame:
      expectUpdate(mDriver.endPhase(initGame), "endPhase initGame");
      return true;
    case GamePhase::handSelection: {
      bool acted = false;
      const GameState& state = mController.getGameState();
      for (ZTypes::ZSByte p = 0; p <= mController.getMaxPlayerID()(); ++p) {
        const PlayerState& seat = state.getPlayerState(PlayerID(p));
        if (!isComputer(PlayerID(p)) &&
            seat.numTilesInHand() < static_cast<ZTypes::ZULong>(seat.handCapacity().getZLong())) {
          mDriver.chooseHand(PlayerID(p));
          acted = true;
        }
      }
      return acted;
    }
    case GamePhase::cityConfiguration: {
      const PlayerID current = mController.getGameState().currentPlayer();
      if (isComputer(current)) {
        return false;
      }
      mDriver.placeOnePiece(current);
      return true;
    }
    case GamePhase::gamePlay: {
      const PlayerID current = mController.getGameState().currentPlayer();
      if (isComputer(current)) {
        return false;
      }
      mDriver.playGameTurn(current);
      return true;
    }
    case GamePhase::gameDecision:
      expectUpdate(mDriver.endPhase(gameDecision), "endPhase gameDecision");
      return true;
    case GamePhase::afterGame:
      expectUpdate(mDriver.endPhase(afterGame), "endPhase afterGame");
      return true;
    default:
      return false;
    }
  }

  void afterTurn(Tavrel::PlayerID seat) {
    const Tavrel::GameState& state = mController.getGameState();
    ++mTurns;
    if (seat() >= 0 && seat() < Tavrel::MAX_PLAYERS) {
      ++mTurnsBySeat[seat()];
    }
    const bool consistent = state.internallyConsistent() && state.rigorouslyConsistent();
    if (!consistent) {
      ++mInconsistentTurns;
      ADD_FAILURE() << "the board is inconsistent after game-play turn " << mTurns << " of player "
                    << int(seat());
    }
  }

  bool servePlayer(Tavrel::PlayerID player) {
    return RulesTestSupport::serveAsTheMovie(mController, player).moved;
  }

  // The flow events by name, with their phase or player.
  static std::string describe(const Tavrel::GameEvent& event) {
    static const char* const NAMES[] = {"enterPhase", "configurePhase", "startPhase", "exitPhase",
                                        "endPhase",   "enterTurn",      "updateTurn", "exitTurn"};
    const int type = event.type()();
    if (type < 0 || type > 7) {
      return "event type " + std::to_string(type);
    }
    if (type <= 4) {
      return std::string(NAMES[type]) + " " + Tavrel::tavrelSymbolName(event.value().getZLong());
    }
    return std::string(NAMES[type]) + " " + std::to_string(int(event.playerID()()));
  }

  static void expectUpdate(Tavrel::RefereeMessage message, const char* what) {
    EXPECT_EQ("update", RulesTestSupport::messageName(message)) << what;
  }

  Tavrel::GameController& mController;
  RulesTestSupport::GameFlowDriver mDriver;
  std::vector<std::string> mRefusals;
  int mTurns = 0;
  int mTurnsBySeat[Tavrel::MAX_PLAYERS] = {};
  int mInconsistentTurns = 0;
};

} // namespace AITestSupport
