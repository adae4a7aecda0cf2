#pragma once
// One seat of a game (players 0 to 3) as the game controller drives it: the
// controller delivers the tracked events queued for the seat, asks a computer
// player for its finished turn and reads the turn status to know whether a
// computer player is still working. Host-driven players (LingoPlayer) and
// computer players (TavrelAI::AIPlayer) implement it.

#include <memory>

#include "foundation/ZTypes.h"
#include "model/GameEvents.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

class GameState;
class PlayerListener;

// A finished turn handed over to the caller, who owns it from then on.
typedef std::unique_ptr<Turn> TurnPtr;

class Player {
public:
  // Stored as a signed byte; a saved game may bring back any value, which the
  // controller treats as a failure.
  enum TurnStatus : ZTypes::ZSByte {
    idle = 0,        // no turn in progress; every player starts here
    ready = 1,       // legal, but nothing sets it; the controller refuses to poll it
    thinking = 2,    // a computer player is searching its turn
    turnComplete = 3 // a computer player's turn can be fetched with getLastTurn
  };

  virtual ~Player();

  // Copies the seat, the status and the type. The game-state and listener
  // references stay: a copy plays in its own application state.
  virtual Player& operator=(const Player& other);

  // Hands over one event from the seat's queue. The two numbers are not used.
  virtual void updatePlayer(const TrackedGameEvent& event, long, long) = 0;
  // The finished turn of a computer player.
  virtual TurnPtr getLastTurn() = 0;
  virtual bool isAI() const = 0;
  // The number of tiles the seat's hand is refilled to.
  virtual HandCapacity getHandCapacity() const = 0;

  PlayerID playerID() const { return mPlayerID; }
  ZTypes::Symbol type() const { return mType; }
  TurnStatus status() const { return mStatus; }
  // Written by computer players as they work and by the saved-game reader;
  // the controller only reads it.
  void setStatus(TurnStatus status) { mStatus = status; }

protected:
  Player(PlayerID player, GameState& state, PlayerListener& listener, ZTypes::Symbol type);
  // Players are shared, never copied whole; see operator=.
  Player(const Player&) = delete;

  GameState& gameState() const { return mGameState; }
  PlayerListener& listener() const { return mListener; }

private:
  GameState& mGameState;
  PlayerID mPlayerID;
  TurnStatus mStatus;
  PlayerListener& mListener;
  ZTypes::Symbol mType;
};

} // namespace Tavrel
