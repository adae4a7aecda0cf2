#pragma once
// The simplest computer opponent: it draws every branch of its tree in
// proportion to the weights, places the ronin and exchanges pieces at random,
// and plays the first candidate.

#include "ai/SingleScenario.h"

namespace TavrelAI {

class VillageIdiot : public SingleScenario {
public:
  VillageIdiot(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion);
  ~VillageIdiot() override;

  void buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile, bool ronin,
                             bool ship1A, bool ship1B, bool ship2, bool pieceExchange) override;
};

} // namespace TavrelAI
