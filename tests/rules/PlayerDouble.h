#pragma once
// A computer player for controller tests. It keeps the computer player's
// contract without searching anything:
//  - every delivered event is acknowledged exactly once, with its own seat,
//    after the double has acted on it;
//  - enterTurn (any seat) acknowledges its updates first; naming its own seat
//    it plans its turn: a plan without think slices is complete at once (as
//    in hand selection and city configuration), otherwise the double is
//    thinking and each updateTurn for its seat works one slice until the turn
//    is complete;
//  - exitTurn for its seat drops an unfetched turn and goes idle;
//  - it writes the statuses idle, thinking and turnComplete only, holds no
//    events, and getLastTurn hands over the finished turn once.
// The planner decides the turn, so a test can make it legal for its board;
// by default the double skips.

#include <functional>
#include <memory>
#include <vector>

#include "ai/AIPlayer.h"
#include "foundation/ZTypes.h"
#include "model/GameEvents.h"
#include "model/TavrelSymbols.h"
#include "model/TavrelTypes.h"
#include "rules/Player.h"
#include "rules/PlayerListener.h"

namespace RulesTestSupport {

class PlayerDouble : public Tavrel::Player {
public:
  struct Plan {
    Tavrel::Turn turn;
    int thinkSlices; // updateTurn deliveries until the turn is complete; 0: at once
  };
  typedef std::function<Plan(const Tavrel::GameState&, Tavrel::PlayerID)> Planner;

  static Plan skipTurn(const Tavrel::GameState&, Tavrel::PlayerID seat) {
    Tavrel::Turn turn(seat);
    turn.setSkipped(true);
    return Plan{turn, 0};
  }

  // type must be a computer player type (AI0 to AI3).
  PlayerDouble(Tavrel::PlayerID seat, Tavrel::GameState& state, Tavrel::PlayerListener& listener,
               ZTypes::Symbol type = Tavrel::AI0, Planner planner = skipTurn)
      : Player(seat, state, listener, type), mPlanner(std::move(planner)) {
    if (!TavrelAI::AIPlayer::isAIPlayerType(type)) {
      Z_THROW(ZTypes::ZBadParameterException, "invalid type Symbol for creating an AIPlayer");
    }
  }

  Tavrel::Player& operator=(const Tavrel::Player& other) override {
    const PlayerDouble* const source = dynamic_cast<const PlayerDouble*>(&other);
    if (source == nullptr) {
      Z_THROW(ZTypes::ZBadParameterException, "incompatible type of player");
    }
    return operator=(*source);
  }
  virtual PlayerDouble& operator=(const PlayerDouble& other) {
    if (this != &other) {
      Player::operator=(other);
      mPlanner = other.mPlanner;
      mPlanned = other.mPlanned ? std::make_unique<Tavrel::Turn>(*other.mPlanned) : nullptr;
      mFinished = other.mFinished ? std::make_unique<Tavrel::Turn>(*other.mFinished) : nullptr;
      mSlicesLeft = other.mSlicesLeft;
      mDelivered = other.mDelivered;
      mSlicesWorked = other.mSlicesWorked;
    }
    return *this;
  }

  void updatePlayer(const Tavrel::TrackedGameEvent& tracked, long, long) override {
    mDelivered.push_back(tracked);
    const Tavrel::GameEvent& event = tracked.event();
    // Only the turn events carry a player.
    const auto ownSeat = [&event, this]() { return event.playerID() == playerID(); };
    switch (event.type()()) {
    case Tavrel::GameEventType::enterTurn:
      listener().acknowledgeUpdates(playerID());
      if (ownSeat()) {
        startTurn();
      }
      break;
    case Tavrel::GameEventType::updateTurn:
      if (ownSeat() && status() == thinking) {
        workSlice();
      }
      break;
    case Tavrel::GameEventType::exitTurn:
      if (ownSeat()) {
        mPlanned.reset();
        mFinished.reset();
        setStatus(idle);
      }
      break;
    default:
      break;
    }
    listener().acknowledgeEvent(tracked.eventID(), playerID());
  }

  Tavrel::TurnPtr getLastTurn() override {
    if (!mFinished) {
      Z_THROW(ZTypes::ZException, "Request to get turn from AI player and Turn is not ready");
    }
    return std::move(mFinished);
  }
  bool isAI() const override { return true; }
  Tavrel::HandCapacity getHandCapacity() const override {
    return TavrelAI::AIPlayer::getHandCapacityForPlayerType(type());
  }

  void setPlanner(Planner planner) { mPlanner = std::move(planner); }
  // Every event delivered, oldest first.
  const std::vector<Tavrel::TrackedGameEvent>& deliveredEvents() const { return mDelivered; }
  // Think slices worked in all turns, the first slice of each search included.
  int slicesWorked() const { return mSlicesWorked; }

private:
  void startTurn() {
    Plan plan = mPlanner(gameState(), playerID());
    mPlanned = std::make_unique<Tavrel::Turn>(plan.turn);
    mFinished.reset();
    mSlicesLeft = plan.thinkSlices;
    if (mSlicesLeft <= 0) {
      finishTurn();
    } else {
      setStatus(thinking);
      ++mSlicesWorked; // the first slice of the search; it never finishes the turn
    }
  }
  void workSlice() {
    ++mSlicesWorked;
    if (--mSlicesLeft <= 0) {
      finishTurn();
    }
  }
  void finishTurn() {
    mFinished = std::move(mPlanned);
    setStatus(turnComplete);
  }

  Planner mPlanner;
  std::unique_ptr<Tavrel::Turn> mPlanned;  // searched for, not finished
  std::unique_ptr<Tavrel::Turn> mFinished; // ready for getLastTurn
  int mSlicesLeft = 0;
  std::vector<Tavrel::TrackedGameEvent> mDelivered;
  int mSlicesWorked = 0;
};

} // namespace RulesTestSupport
