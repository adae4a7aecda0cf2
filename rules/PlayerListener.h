#pragma once
// How a player object reports back: acknowledgements of the events delivered
// to it, its update record, and the count of events it holds for the host
// script. The game controller does the work; the player table forwards to it.

#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"
#include "rules/UpdateRecord.h"

namespace Tavrel {

class PlayerListener {
public:
  // One acknowledgement of the tracked event with that ID.
  virtual void acknowledgeEvent(ZTypes::ID<short> eventID, PlayerID player) = 0;
  // The player's update record.
  virtual UpdateRecord& checkUpdates(PlayerID player) = 0;
  // The player has read its update record.
  virtual void acknowledgeUpdates(PlayerID player) = 0;
  // One more, or one fewer, event waits for the player's script.
  virtual void addPendingEvent(PlayerID player) = 0;
  virtual void removePendingEvent(PlayerID player) = 0;

protected:
  // Listeners are never owned or destroyed through this interface.
  ~PlayerListener() = default;
};

} // namespace Tavrel
