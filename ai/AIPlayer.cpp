#include "ai/AIPlayer.h"

#include "model/TavrelSymbols.h"

namespace TavrelAI {

namespace {

// The hand capacity of each personality, in the order AI0 to AI3.
constexpr ZTypes::ZUByte HAND_CAPACITIES[] = {Tavrel::STANDARD_HAND_CAPACITY, Tavrel::STANDARD_HAND_CAPACITY,
                                              Tavrel::STANDARD_HAND_CAPACITY, Tavrel::NUMBER_OF_TILE_TYPES};
constexpr ZTypes::ZLong NUMBER_OF_AI_TYPES = sizeof(HAND_CAPACITIES) / sizeof(HAND_CAPACITIES[0]);
static_assert(Tavrel::SymbolNumbers::AI3 - Tavrel::SymbolNumbers::AI0 == NUMBER_OF_AI_TYPES - 1,
              "the computer player types are one stretch");

ZTypes::ZLong aiTypeOffset(ZTypes::Symbol type) {
  return Tavrel::stretchOffset(Tavrel::AI0, NUMBER_OF_AI_TYPES, type);
}

} // namespace

bool AIPlayer::isAIPlayerType(ZTypes::Symbol type) {
  return aiTypeOffset(type) >= 0;
}

std::unique_ptr<Tavrel::Player> AIPlayer::newAIPlayer(Tavrel::PlayerID, Tavrel::GameState&,
                                                      Tavrel::PlayerListener&, ZTypes::Symbol type) {
  if (!isAIPlayerType(type)) {
    Z_THROW(ZTypes::ZBadParameterException, "invalid type Symbol for creating an AIPlayer");
  }
  Z_THROW(ZTypes::ZException, "computer players are not available yet");
}

Tavrel::HandCapacity AIPlayer::getHandCapacityForPlayerType(ZTypes::Symbol type) {
  const ZTypes::ZLong offset = aiTypeOffset(type);
  if (offset < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "bad value");
  }
  return Tavrel::HandCapacity(HAND_CAPACITIES[offset]);
}

} // namespace TavrelAI
