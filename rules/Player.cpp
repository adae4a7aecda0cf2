/*
 * Starts a seat as idle and, on assignment, copies its plain values only, since reference members
 * cannot be bound again.
 */
#include "rules/Player.h"

namespace Tavrel {

Player::Player(PlayerID player, GameState& state, PlayerListener& listener, ZTypes::Symbol type)
    : mGameState(state), mPlayerID(player), mStatus(idle), mListener(listener), mType(type) {}

Player::~Player() = default;

Player& Player::operator=(const Player& other) {
  mPlayerID = other.mPlayerID;
  mStatus = other.mStatus;
  mType = other.mType;
  return *this;
}

} // namespace Tavrel
