#pragma once
// A computer opponent that searches: its tree leans towards the highest
// weights without always taking them, and every candidate is valued.

#include "ai/BasicScenarioExplorer.h"

namespace TavrelAI {

class Jekyl : public BasicScenarioExplorer {
public:
  Jekyl(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion);
  ~Jekyl() override;
};

} // namespace TavrelAI
