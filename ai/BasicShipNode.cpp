#include "ai/BasicShipNode.h"

namespace TavrelAI {
namespace DecisionTree {

namespace {

// Added when the ship takes the lead over a piece from a player who was not
// ahead.
constexpr int LEAD_BONUS = 8;

} // namespace

BasicShipNode::~BasicShipNode() = default;

ZTypes::ZULong BasicShipNode::moveWeight(Tavrel::TileType ship, Tavrel::WaterID water) const {
  using namespace Tavrel;
  const GameStateAnalyzer& analyzer = turn().analyzer();
  int weight = 0;
  for (const CityID city : analyzer.configuration().getMapConfiguration().getWaterNeighborCities(water)) {
    const ShipGainTable::CityGain& gain = analyzer.shipGain(ship, city);
    for (std::size_t p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
      if (!gain.mPresent[p]) {
        continue;
      }
      // Truncated piece by piece, as the sum grows.
      weight = static_cast<int>(static_cast<float>(weight) + gain.mOwnGain[p] - gain.mRivalGain[p]);
      if (gain.mTakesLead[p]) {
        weight += LEAD_BONUS;
      }
    }
  }
  return weight < 0 ? 0 : static_cast<ZTypes::ZULong>(weight);
}

ZTypes::ZULong BasicShipNode::skipWeight(ZTypes::ZULong) const {
  const GameStateAnalyzer& analyzer = turn().analyzer();
  const int open = analyzer.numOpenCoastalWaterHexes();
  if (open <= 3) {
    return 0;
  }
  const float weight = static_cast<float>(mSkipScale) * static_cast<float>(open - 3) /
                       static_cast<float>(analyzer.numCoastalWaterHexes());
  return static_cast<ZTypes::ZULong>(weight);
}

} // namespace DecisionTree
} // namespace TavrelAI
