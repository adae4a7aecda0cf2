/*
 * Fills the seats of a game with player objects and passes what those players report on to one
 * listener. setPlayer builds each player with this table as its listener, so reports arrive at the
 * forwarding methods here and the real listener can change without touching a player. Assignment
 * builds its players through setPlayer as well, which ties the copies to this table and not to the
 * source's.
 */
#include "rules/GamePlayers.h"

#include "rules/ComputerPlayers.h"
#include "rules/LingoPlayer.h"

namespace Tavrel {

GamePlayers::GamePlayers(GameState& state) : mGameState(state), mListener(nullptr) {}

GamePlayers& GamePlayers::operator=(const GamePlayers& other) {
  if (this == &other) {
    return *this;
  }
  mListener = other.mListener;
  resize(other.size());
  for (ZTypes::ZUByte p = 0; p < other.size(); ++p) {
    const PlayerID player(p);
    const PlayerPtr& source = other[player];
    if (!source) {
      (*this)[player].reset();
      continue;
    }
    // The assignment after this needs a player of the same class already in the seat, as
    // LingoPlayer throws on another kind.
    setPlayer(player, source->type());
    *(*this)[player] = *source;
  }
  return *this;
}

void GamePlayers::setPlayer(PlayerID player, ZTypes::Symbol type) {
  PlayerPtr& seat = (*this)[player]; // refuses a seat outside the table before anything is made
  PlayerPtr made;
  if (LingoPlayer::isLingoPlayerType(type)) {
    made = PlayerPtr(LingoPlayer::newLingoPlayer(player, mGameState, *this, type));
  } else if (ComputerPlayers::maker().isComputerType(type)) {
    made = PlayerPtr(ComputerPlayers::maker().newPlayer(player, mGameState, *this, type));
  } else {
    Z_THROW(ZTypes::ZException, "Unknown Player Type to instantiate Player Object");
  }
  seat = made;
}

void GamePlayers::acknowledgeEvent(ZTypes::ID<short> eventID, PlayerID player) {
  if (mListener != nullptr) {
    mListener->acknowledgeEvent(eventID, player);
  }
}

UpdateRecord& GamePlayers::checkUpdates(PlayerID player) {
  if (mListener != nullptr) {
    return mListener->checkUpdates(player);
  }
  return mOwnUpdateRecord;
}

void GamePlayers::acknowledgeUpdates(PlayerID player) {
  if (mListener != nullptr) {
    mListener->acknowledgeUpdates(player);
  }
}

void GamePlayers::addPendingEvent(PlayerID player) {
  if (mListener != nullptr) {
    mListener->addPendingEvent(player);
  }
}

void GamePlayers::removePendingEvent(PlayerID player) {
  if (mListener != nullptr) {
    mListener->removePendingEvent(player);
  }
}

} // namespace Tavrel
