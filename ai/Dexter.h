#pragma once
// A computer opponent that always follows its highest-weighted moves and plays
// the first candidate: quick and predictable.

#include "ai/SingleScenario.h"

namespace TavrelAI {

class Dexter : public SingleScenario {
public:
  Dexter(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion);
  ~Dexter() override;

  void buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile, bool ronin,
                             bool ship1A, bool ship1B, bool ship2, bool pieceExchange) override;
};

} // namespace TavrelAI
