#pragma once
// The computer player: a seat played by one of four personalities. The
// application state makes computer players for the seat types AI0 to AI3,
// the game controller drives their turns through the player interface, and
// the saved-game reader makes them again.
//
// In hand selection and city configuration the player answers at once, when
// its turn is entered. In game play it searches: the controller delivers an
// updateTurn for it again and again, and each one gives the personality one
// slice of 33 ms of the tick clock, until the think time is over, no
// candidate is left or 10,000 have been tried. The best candidate is then
// played out on a private copy of the board into the turn the controller
// fetches, with the refill of the hand drawn there.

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

class AIPersonality;

// The length of one think slice.
inline constexpr ZTypes::ZULong SLICE_MILLISECONDS = 33;

// The tick clock now plus one slice.
ZTypes::ZULong sliceDeadline();

class AIPlayer : public Tavrel::Player {
public:
  // AI0, AI1, AI2 and AI3; never throws.
  static bool isAIPlayerType(ZTypes::Symbol type);
  // A computer player of that type's personality for the seat, with status
  // idle. A type that is not a computer type throws
  // "invalid type Symbol for creating an AIPlayer".
  static std::unique_ptr<Tavrel::Player> newAIPlayer(Tavrel::PlayerID seat, Tavrel::GameState& state,
                                                     Tavrel::PlayerListener& listener, ZTypes::Symbol type);
  // The hand capacity of the type's personality: 5 for AI0 to AI2; AI3 plays
  // with the whole deck in hand. Any other symbol throws "bad value".
  static Tavrel::HandCapacity getHandCapacityForPlayerType(ZTypes::Symbol type);

  // A type that is not a computer type throws "bad Player type Symbol". The
  // personality is made on the game state at its first use.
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
  //
  // A seat that finds itself without a search and without a finished turn
  // while its own turn waits for it (a snapshot or a saved game brought it
  // back mid-turn, or its updateTurn arrived before its enterTurn) starts the
  // turn afresh at its own updateTurn; an enterTurn never restarts a turn
  // that is being searched or waits to be fetched.
  void updatePlayer(const Tavrel::TrackedGameEvent& event, long, long) override;
  // The finished turn, handed over. A seat brought back with the status
  // turnComplete but without its turn plays the turn afresh here, with one
  // think slice. Otherwise, without a turn it throws
  // "Request to get turn from AI player and Turn is not ready".
  Tavrel::TurnPtr getLastTurn() override;
  bool isAI() const override;
  Tavrel::HandCapacity getHandCapacity() const override;
  // Takes the seat, the status and the type, then goes back to idle with
  // nothing of a turn; a fresh personality of that type is made on its own
  // game state at its first use, as after a load.
  virtual AIPlayer& operator=(const AIPlayer& other);

  // For inspection: the personality, and whether a game-play search runs.
  const AIPersonality& personality() const;
  bool isTurnActive() const;
  ZTypes::ZULong sliceCount() const;

private:
  struct PrivateData;

  // The personality, made now if this is its first use.
  AIPersonality& ownPersonality() const;
  void validateAITurnInactive() const;
  void startAITurn();
  void finishAITurn();
  // The seat's own turn waits for it but it has nothing in hand for it.
  bool needsFreshStart() const;
  void endActiveSearch();

  std::unique_ptr<PrivateData> mData;
};

} // namespace TavrelAI
