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
};

} // namespace TavrelAI
