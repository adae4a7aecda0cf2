#pragma once
// A personality that values every candidate with its Opinion and plays the
// best one found within the search's limits.

#include "ai/AIPersonality.h"

namespace TavrelAI {

// The bias of the selectors in the trees of the searching personalities: a
// draw leans towards the highest weights without always taking them.
inline constexpr float SEARCH_BIAS = 0.5f;

class BasicScenarioExplorer : public AIPersonality {
public:
  using AIPersonality::AIPersonality;
  ~BasicScenarioExplorer() override;

  // The basic levels, their selectors leaning by the search bias.
  void buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile, bool ronin,
                             bool ship1A, bool ship1B, bool ship2, bool pieceExchange) override;
  // The Opinion's value of the turn; never asks to stop.
  Evaluation evaluate(CompressedTurnAnalyzer& candidate) override;
};

} // namespace TavrelAI
