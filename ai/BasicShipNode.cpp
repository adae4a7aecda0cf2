#include "ai/BasicShipNode.h"

namespace TavrelAI {
namespace DecisionTree {

namespace {

// Added when the ship takes the lead over a piece from a player who was not
// ahead.
constexpr int LEAD_BONUS = 8;

} // namespace

BasicShipNode::~BasicShipNode() = default;

void BasicShipNode::addMoves() {
  GainCache cache;
  struct Release {
    GainCache*& mCache;
    ~Release() { mCache = nullptr; }
  } release{mCache};
  mCache = &cache;
  ShipNode::addMoves();
}

BasicShipNode::CityGain BasicShipNode::cityGain(Tavrel::TileType ship, Tavrel::CityID city) const {
  using namespace Tavrel;
  const GameStateAnalyzer& analyzer = turn().analyzer();
  const PlayerID me = analyzer.currentPlayer();
  const Tile tile(me, ship);
  const int players = analyzer.configuration().getPlayerCount();
  const CityContents& contents = analyzer.getCityContents(city);
  CityGain gain;
  gain.mKnown = true;
  for (ZTypes::ZSByte p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
    const Piece piece(p);
    if (!contents.hasPiece(piece)) {
      continue;
    }
    // The rival is the other player who gains most, a lower number winning
    // a tie; none is taken unless its extrapolated power is above 0.
    float pMe = 0.0f;
    float eMe = 0.0f;
    float pRival = 0.0f;
    float eRival = 0.0f;
    for (ZTypes::ZUByte q = 0; q < players; ++q) {
      const PlayerID player(q);
      const float power = analyzer.power(player, city, piece);
      const float extrapolated = analyzer.adjustedExtrapolatedPower(player, city, piece, tile);
      if (player == me) {
        pMe = power;
        eMe = extrapolated;
      } else if (extrapolated > eRival) {
        pRival = power;
        eRival = extrapolated;
      }
    }
    gain.mPresent[p] = true;
    gain.mOwnGain[p] = eMe - pMe;
    gain.mRivalGain[p] = eRival - pRival;
    gain.mTakesLead[p] = pRival >= pMe && eMe > eRival;
  }
  return gain;
}

ZTypes::ZULong BasicShipNode::moveWeight(Tavrel::TileType ship, Tavrel::WaterID water) const {
  using namespace Tavrel;
  if (mCache != nullptr && mCache->mShip != ship) {
    mCache->mShip = ship;
    mCache->mCities.fill(CityGain());
  }
  int weight = 0;
  for (const CityID city :
       turn().analyzer().configuration().getMapConfiguration().getWaterNeighborCities(water)) {
    CityGain computed;
    const CityGain* gain = &computed;
    if (mCache != nullptr) {
      CityGain& cached = mCache->mCities.at(static_cast<std::size_t>(city()));
      if (!cached.mKnown) {
        cached = cityGain(ship, city);
      }
      gain = &cached;
    } else {
      computed = cityGain(ship, city);
    }
    for (std::size_t p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
      if (!gain->mPresent[p]) {
        continue;
      }
      // Truncated piece by piece, as the sum grows.
      weight = static_cast<int>(static_cast<float>(weight) + gain->mOwnGain[p] - gain->mRivalGain[p]);
      if (gain->mTakesLead[p]) {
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
