/*
 * Passes each question of the rules about computer seats straight to AIPlayer and keeps no state
 * of its own.
 */
#include "ai/AIPlayerMaker.h"

#include "ai/AIPlayer.h"

namespace TavrelAI {

bool AIPlayerMaker::setUp() {
  // Lives until the program ends, so the reference handed to the rules stays valid after setUp
  // returns.
  static const AIPlayerMaker maker;
  Tavrel::ComputerPlayers::setMaker(maker);
  return true;
}

bool AIPlayerMaker::isComputerType(ZTypes::Symbol type) const {
  return AIPlayer::isAIPlayerType(type);
}

std::unique_ptr<Tavrel::Player> AIPlayerMaker::newPlayer(Tavrel::PlayerID seat, Tavrel::GameState& state,
                                                         Tavrel::PlayerListener& listener,
                                                         ZTypes::Symbol type) const {
  return AIPlayer::newAIPlayer(seat, state, listener, type);
}

Tavrel::HandCapacity AIPlayerMaker::handCapacity(ZTypes::Symbol type) const {
  return AIPlayer::getHandCapacityForPlayerType(type);
}

} // namespace TavrelAI
