#pragma once
// The computer player: a seat played by one of four personalities. The
// application state makes computer players for the seat types AI0 to AI3,
// the game controller drives their turns through the player interface, and
// the saved-game reader makes them again.
//
// The seat's behaviour (openings, time-sliced search, the finished turn)
// arrives with the computer opponents; until then the type tests and hand
// capacities below work and newAIPlayer refuses to make a player.

#include <memory>

#include "foundation/ZTypes.h"
#include "model/GameEvents.h"
#include "model/TavrelTypes.h"
#include "rules/Player.h"

namespace Tavrel {
class GameState;
class PlayerListener;
} // namespace Tavrel

namespace TavrelAI {

class AIPlayer : public Tavrel::Player {
public:
  // AI0, AI1, AI2 and AI3; never throws.
  static bool isAIPlayerType(ZTypes::Symbol type);
  // A computer player of that type's personality for the seat, with status
  // idle. A type that is not a computer type throws
  // "invalid type Symbol for creating an AIPlayer".
  static std::unique_ptr<Tavrel::Player> newAIPlayer(Tavrel::PlayerID seat, Tavrel::GameState& state,
                                                     Tavrel::PlayerListener& listener, ZTypes::Symbol type);
  // 5 for AI0 to AI2; AI3 plays with the whole deck in hand. Any other
  // symbol throws "bad value".
  static Tavrel::HandCapacity getHandCapacityForPlayerType(ZTypes::Symbol type);

  AIPlayer(Tavrel::PlayerID seat, Tavrel::GameState& state, Tavrel::PlayerListener& listener,
           ZTypes::Symbol type);
  ~AIPlayer() override;

  // Throws "incompatible type of player" unless other is an AIPlayer.
  Tavrel::Player& operator=(const Tavrel::Player& other) override;
  // Answers every event at once: acknowledges it exactly once with its own
  // PlayerID, after acting on enterTurn (acknowledging its updates, and
  // starting its turn when the event names its seat), updateTurn (one think
  // slice of its search) and exitTurn (dropping an unfetched turn, status
  // idle). It writes the statuses idle, thinking and turnComplete, never
  // ready, and holds no events.
  void updatePlayer(const Tavrel::TrackedGameEvent& event, long, long) override;
  // The finished turn, handed over; without one it throws
  // "Request to get turn from AI player and Turn is not ready".
  Tavrel::TurnPtr getLastTurn() override;
  bool isAI() const override;
  Tavrel::HandCapacity getHandCapacity() const override;
  virtual AIPlayer& operator=(const AIPlayer& other);
};

} // namespace TavrelAI
