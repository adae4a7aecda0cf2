#pragma once
// The player table of one game: a shared player object per seat, and the
// listener every player of the table reports to. The table passes each report
// on to the listener it was given (the game controller), so that a copied
// application state still reaches the controller that owns the game.

#include <boost/shared_ptr.hpp>

#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"
#include "rules/Player.h"
#include "rules/PlayerListener.h"
#include "rules/UpdateRecord.h"

namespace Tavrel {

class GameState;

typedef boost::shared_ptr<Player> PlayerPtr;

class GamePlayers : public PlayerListener,
                    public ZTypes::IDIndexedContainer<PlayerID, ZTypes::ZArray<PlayerPtr, MAX_PLAYERS>> {
public:
  // Four empty seats, logical size 0, no listener.
  explicit GamePlayers(GameState& state);
  // The players hold references to their table.
  GamePlayers(const GamePlayers&) = delete;

  // Rebuilds the table from another one: the listener, the logical size and,
  // for each seat within it, a fresh player of the other's type on this
  // table's game state, assigned from the other's player. Seats beyond the
  // logical size keep what they held.
  GamePlayers& operator=(const GamePlayers& other);

  // A new player object of the type for the seat: a host-driven player for
  // local, remote and remote_AI0 to remote_AI3, a computer player for AI0 to
  // AI3. Any other type throws "Unknown Player Type to instantiate Player
  // Object" and the seat keeps its player. A seat outside 0 to 3 throws.
  void setPlayer(PlayerID player, ZTypes::Symbol type);

  // Where the reports go; null keeps them here.
  void setListener(PlayerListener* listener) { mListener = listener; }
  PlayerListener* getListener() const { return mListener; }

  // Each passes on to the listener. Without one, checkUpdates answers the
  // table's own record and the others do nothing.
  void acknowledgeEvent(ZTypes::ID<short> eventID, PlayerID player) override;
  UpdateRecord& checkUpdates(PlayerID player) override;
  void acknowledgeUpdates(PlayerID player) override;
  void addPendingEvent(PlayerID player) override;
  void removePendingEvent(PlayerID player) override;

private:
  GameState& mGameState;
  PlayerListener* mListener;
  UpdateRecord mOwnUpdateRecord;
};

} // namespace Tavrel
