#pragma once
// Ship moves weighed by the power a ship adds over the pieces of the cities
// its water hex touches, against the strongest other player; ending ship
// placement grows likelier with the open coastal water left.

#include <boost/array.hpp>

#include "ai/ShipNode.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {
namespace DecisionTree {

class BasicShipNode : public ShipNode {
public:
  using ShipNode::ShipNode;
  ~BasicShipNode() override;

  // Enumerates with the gains per city of each ship kind worked out once,
  // not once per water hex.
  void addMoves() override;
  // Not capped at the largest selector weight of a value.
  ZTypes::ZULong moveWeight(Tavrel::TileType ship, Tavrel::WaterID water) const override;
  // 0 with three open coastal water hexes or fewer, else
  // scale x (open - 3) / coastal, truncated.
  ZTypes::ZULong skipWeight(ZTypes::ZULong moveWeightSum) const override;

  ZTypes::ZULong skipScale() const { return mSkipScale; }
  void setSkipScale(ZTypes::ZULong scale) { mSkipScale = scale; }

private:
  // What one ship kind gains over the pieces of one city: per piece kind
  // present, its own power gain, the rival's, and whether it takes the lead.
  struct CityGain {
    bool mKnown = false;
    boost::array<bool, Tavrel::NUMBER_OF_PIECE_TYPES> mPresent{};
    boost::array<float, Tavrel::NUMBER_OF_PIECE_TYPES> mOwnGain{};
    boost::array<float, Tavrel::NUMBER_OF_PIECE_TYPES> mRivalGain{};
    boost::array<bool, Tavrel::NUMBER_OF_PIECE_TYPES> mTakesLead{};
  };
  struct GainCache {
    Tavrel::TileType mShip = Tavrel::NULL_TILE_TYPE;
    boost::array<CityGain, Tavrel::MAX_CITIES> mCities;
  };

  CityGain cityGain(Tavrel::TileType ship, Tavrel::CityID city) const;

  ZTypes::ZULong mSkipScale = 0;
  // Lives on the stack of addMoves while the moves are enumerated.
  GainCache* mCache = nullptr;
};

} // namespace DecisionTree
} // namespace TavrelAI
