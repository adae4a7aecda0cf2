/*
 * Keeps tiles sorted by type with their likelihoods and, beside them, a running summary: the
 * strongest tile plus the influence times likelihood of the others. Adding a tile folds it into
 * the summary as it stands, while removing one empties the summary and folds the surviving entries
 * in again. Extrapolation reads the summary alone and does not walk the entries.
 */
#include "model/PowerDistribution.h"

#include <algorithm>

namespace Tavrel {

namespace {

bool entryBefore(const PowerDistribution::Entry& entry, TileType type) {
  return entry.mTileType < type;
}

} // namespace

PowerDistribution::PowerDistribution() {
  clear();
}

void PowerDistribution::clear() {
  // The slots past the used ones are empty already.
  for (Entry& entry : mEntries) {
    entry = Entry();
  }
  mEntries.resize(0);
  clearSummary();
}

void PowerDistribution::clearSummary() {
  mBestTile = TileType();
  mBestInfluence = 0;
  mBestLikelihood = 0.0f;
  mWeightedSumRemainingPower = 0.0f;
  mNumRemainingTiles = 0;
}

void PowerDistribution::addTile(TileType type, float likelihood) {
  static_cast<void>(type.influence()); // refuses a bad tile type before anything changes
  // Tiles mostly arrive in ascending order: they need no search.
  Entry* const end = mEntries.end();
  Entry* const position = mEntries.empty() || (end - 1)->mTileType < type
                              ? end
                              : std::lower_bound(mEntries.begin(), end, type, entryBefore);
  if (position != mEntries.end() && position->mTileType == type) {
    position->mLikelihood = likelihood;
  } else {
    Entry entry;
    entry.mTileType = type;
    entry.mLikelihood = likelihood;
    mEntries.insert(position, entry);
  }
  accumulate(type, likelihood);
}

void PowerDistribution::removeTile(TileType type) {
  Entry* const position = std::lower_bound(mEntries.begin(), mEntries.end(), type, entryBefore);
  if (position != mEntries.end() && position->mTileType == type) {
    mEntries.erase(position);
    mEntries[mEntries.size()] = Entry(); // the freed slot reads empty again
  }
  // The summary does not record which tile is second best, so it cannot be corrected by
  // subtraction when the best tile goes.
  clearSummary();
  for (const Entry& entry : mEntries) {
    accumulate(entry.mTileType, entry.mLikelihood);
  }
}

void PowerDistribution::accumulate(TileType type, float likelihood) {
  const ZTypes::ZUByte influence = type.influence();
  // The best influence starts at 0, so a tile without influence lands here even when it comes
  // first: it raises the count, adds 0 to the sum and does not become the best tile.
  if (influence <= mBestInfluence) {
    mWeightedSumRemainingPower = static_cast<float>(static_cast<double>(mWeightedSumRemainingPower) +
                                                    static_cast<double>(influence) * likelihood);
    ++mNumRemainingTiles;
    return;
  }
  // Influence 3 at 0.5 followed by 4 at 0.2 moves 3 * 0.5 = 1.5 into the sum; the first best has
  // no predecessor to move.
  if (!mBestTile.isNull()) {
    mWeightedSumRemainingPower = static_cast<float>(static_cast<double>(mWeightedSumRemainingPower) +
                                                    static_cast<double>(mBestInfluence) * mBestLikelihood);
    ++mNumRemainingTiles;
  }
  mBestTile = type;
  mBestInfluence = influence;
  mBestLikelihood = likelihood;
}

float PowerDistribution::extrapolatePower(unsigned char tiles) const {
  if (tiles == 0) {
    return 0.0f;
  }
  // With best 4, sum 1.5 and one other tile, asking for three tiles gives min(2, 1) = 1 and so 4 +
  // 1.5 = 5.5.
  const int others = std::min<int>(tiles - 1, mNumRemainingTiles);
  return static_cast<float>(static_cast<double>(mBestInfluence) +
                            static_cast<double>(others) * static_cast<double>(mWeightedSumRemainingPower));
}

} // namespace Tavrel
