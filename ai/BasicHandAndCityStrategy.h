#pragma once
// One opening: the starting hand and the piece-placement weights chosen
// together from the table of openings.

#include <memory>

#include "ai/BasicCityStrategy.h"
#include "ai/BasicHandStrategy.h"

namespace TavrelAI {

class BasicHandAndCityStrategy {
public:
  BasicHandAndCityStrategy(std::unique_ptr<BasicHandStrategy> hand, std::unique_ptr<BasicCityStrategy> city);
  ~BasicHandAndCityStrategy();

  BasicHandStrategy& handStrategy() { return *mHandStrategy; }
  const BasicHandStrategy& handStrategy() const { return *mHandStrategy; }
  BasicCityStrategy& cityStrategy() { return *mCityStrategy; }
  const BasicCityStrategy& cityStrategy() const { return *mCityStrategy; }

private:
  // Declared in this order so the city strategy goes first.
  std::unique_ptr<BasicHandStrategy> mHandStrategy;
  std::unique_ptr<BasicCityStrategy> mCityStrategy;
};

} // namespace TavrelAI
