#include "ai/BasicScenarioExplorer.h"

namespace TavrelAI {

BasicScenarioExplorer::~BasicScenarioExplorer() = default;

AIPersonality::Evaluation BasicScenarioExplorer::evaluate(CompressedTurnAnalyzer& candidate) {
  return Evaluation{opinion().valueOfTurn(candidate), false};
}

} // namespace TavrelAI
