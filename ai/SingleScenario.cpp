/*
 * Scores every candidate 1 and tells the search to stop there.
 */
#include "ai/SingleScenario.h"

namespace TavrelAI {

SingleScenario::~SingleScenario() = default;

AIPersonality::Evaluation SingleScenario::evaluate(CompressedTurnAnalyzer&) {
  return Evaluation{1.0f, true};
}

} // namespace TavrelAI
