#pragma once
// A personality that plays the first candidate its tree draws.

#include "ai/AIPersonality.h"

namespace TavrelAI {

class SingleScenario : public AIPersonality {
public:
  using AIPersonality::AIPersonality;
  ~SingleScenario() override;

  // Score 1 and stop.
  Evaluation evaluate(CompressedTurnAnalyzer& candidate) override;
};

} // namespace TavrelAI
