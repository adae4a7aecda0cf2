#pragma once
// The strongest computer opponent: it searches like Jekyl, but holds its
// whole deck in hand and reads the other players' hands.

#include "ai/BasicScenarioExplorer.h"

namespace TavrelAI {

class Hyde : public BasicScenarioExplorer {
public:
  Hyde(const Tavrel::BasicGameState& state, std::unique_ptr<Opinion>& opinion);
  ~Hyde() override;

  // The whole deck.
  Tavrel::HandCapacity handCapacity() const override;

  void buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile, bool ronin,
                             bool ship1A, bool ship1B, bool ship2, bool pieceExchange) override;
};

} // namespace TavrelAI
