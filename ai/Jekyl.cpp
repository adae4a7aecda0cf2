/*
 * Sets up the shared search with weight 0 where Hyde passes 1.
 */
#include "ai/Jekyl.h"

namespace TavrelAI {

Jekyl::Jekyl(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion)
    : BasicScenarioExplorer(state, opinion, 0.0f) {}

Jekyl::~Jekyl() = default;

} // namespace TavrelAI
