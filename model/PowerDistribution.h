#pragma once
// The tiles a player may still bring to bear (its ships, or its tiles acting on
// one piece kind), each with the likelihood that it comes next, summarised as
// the strongest tile and the weighted power of the others. Likelihoods are
// single precision; sums are computed in double precision and rounded where
// they are stored.

#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

class PowerDistribution {
public:
  struct Entry {
    TileType mTileType;
    float mLikelihood = 0.0f;
  };
  static constexpr ZTypes::ZULong CAPACITY = 9;
  typedef ZTypes::ZArray<Entry, CAPACITY> EntryArray;

  PowerDistribution();

  // No entries, empty summary.
  void clear();
  // Best tile nothing, every number 0.
  void clearSummary();
  // Sets the tile's likelihood (a new tile takes its sorted place) and
  // accumulates it. A tenth tile type is refused and nothing changes.
  void addTile(TileType type, float likelihood);
  // Drops the tile's entry and rebuilds the summary in tile-type order.
  void removeTile(TileType type);
  // Folds one tile into the summary: a stronger tile than the best becomes
  // the best and the former best joins the others; ties keep the earlier one.
  void accumulate(TileType type, float likelihood);
  // The influence expected from the next tiles: the best, plus the weighted
  // sum of the others once for each further tile they can supply.
  float extrapolatePower(unsigned char tiles) const;

  ZTypes::ZUByte bestInfluence() const { return mBestInfluence; }
  ZTypes::ZUByte numRemainingTiles() const { return mNumRemainingTiles; }
  float weightedSumRemainingPower() const { return mWeightedSumRemainingPower; }
  TileType bestTile() const { return mBestTile; }
  float bestLikelihood() const { return mBestLikelihood; }
  const EntryArray& entries() const { return mEntries; }

private:
  EntryArray mEntries;
  float mWeightedSumRemainingPower;
  float mBestLikelihood;
  ZTypes::ZUByte mBestInfluence;
  TileType mBestTile;
  ZTypes::ZUByte mNumRemainingTiles;
};

} // namespace Tavrel
