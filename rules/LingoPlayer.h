#pragma once
// A seat whose moves come from the host script. It keeps the events delivered
// to it until the script fetches them, and never acknowledges an event itself:
// the script confirms each one it fetched.

#include <deque>
#include <memory>

#include "foundation/ZTypes.h"
#include "model/GameEvents.h"
#include "model/TavrelTypes.h"
#include "rules/Player.h"

namespace Tavrel {

class LingoPlayer : public Player {
public:
  // Hand capacity 5, or for the remote_AI types that of the matching computer
  // personality.
  LingoPlayer(PlayerID player, GameState& state, PlayerListener& listener, ZTypes::Symbol type);
  ~LingoPlayer() override;

  // The one way the player table and the saved-game reader make host-driven
  // players. A type that is not a host-driven player type throws
  // "invalid type Symbol for creating a LingoPlayer".
  static std::unique_ptr<Player> newLingoPlayer(PlayerID player, GameState& state, PlayerListener& listener,
                                                ZTypes::Symbol type);
  // local, remote and remote_AI0 to remote_AI3.
  static bool isLingoPlayerType(ZTypes::Symbol type);
  // remote_AI0 to remote_AI3: a computer opponent running on another
  // instance, seen here as a host-driven seat.
  static bool isRemoteAIPlayerType(ZTypes::Symbol type);
  // remote_AIn gives AIn; any other symbol throws.
  static ZTypes::Symbol getAISymbolForPlayerType(ZTypes::Symbol type);

  // Throws "incompatible type of player" unless other is a LingoPlayer.
  Player& operator=(const Player& other) override;
  // The seat, status, type and held events; the hand capacity stays, as the
  // player table only assigns to a player it made for the other's type.
  virtual LingoPlayer& operator=(const LingoPlayer& other);

  // Holds phase and turn entries and exits; any other event is a fault of the
  // caller and throws "Unhandled game event received by Lingo Player".
  void updatePlayer(const TrackedGameEvent& event, long, long) override;
  // Keeps the event for the script and counts it as pending.
  void holdEvent(const TrackedGameEvent& event);
  // The oldest held event, no longer counted as pending. Throws when none is
  // held.
  TrackedGameEvent retrieveHeldEvent();
  // Oldest first; the saved game writes them back into the seat's queue.
  const std::deque<TrackedGameEvent>& heldEvents() const { return mHeldEvents; }

  // The script plays its own turns: always throws.
  TurnPtr getLastTurn() override;
  bool isAI() const override { return false; }
  HandCapacity getHandCapacity() const override { return mHandCapacity; }

private:
  std::deque<TrackedGameEvent> mHeldEvents; // oldest first
  HandCapacity mHandCapacity;
};

} // namespace Tavrel
