/*
 * Sets up the shared search with weight 1 and allows a hand of one tile per tile type.
 */
#include "ai/Hyde.h"

namespace TavrelAI {

Hyde::Hyde(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion)
    : BasicScenarioExplorer(state, opinion, 1.0f) {}

Hyde::~Hyde() = default;

Tavrel::HandCapacity Hyde::handCapacity() const {
  return Tavrel::HandCapacity(static_cast<ZTypes::ZUByte>(Tavrel::NUMBER_OF_TILE_TYPES));
}

} // namespace TavrelAI
