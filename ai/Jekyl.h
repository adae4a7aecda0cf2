#pragma once
// A computer opponent that searches: its tree leans towards the highest
// weights without always taking them, and every candidate is valued.

#include "ai/BasicScenarioExplorer.h"

namespace TavrelAI {

class Jekyl : public BasicScenarioExplorer {
public:
  Jekyl(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion);
  ~Jekyl() override;

  void buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile, bool ronin,
                             bool ship1A, bool ship1B, bool ship2, bool pieceExchange) override;
};

} // namespace TavrelAI
