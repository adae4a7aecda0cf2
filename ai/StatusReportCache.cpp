/*
 * Copies back a kept report when the same set of tiles was played before, and recalculates it
 * otherwise.
 */
#include "ai/StatusReportCache.h"

namespace TavrelAI {

StatusReportCache::StatusReportCache() {
  mIndex.fill(0);
}

void StatusReportCache::clear() {
  mEntries.clear();
  mIndex.fill(0);
}

void StatusReportCache::playTile(Tavrel::PlayerStatusReport& report, TileMask played, Tavrel::TileType type) {
  const TileMask key = played | bit(type);
  const std::size_t mask = mIndex.size() - 1;
  std::size_t slot = (key * 2654435761u) >> (32 - INDEX_BITS);
  for (; mIndex[slot] != 0; slot = (slot + 1) & mask) {
    const Entry& entry = mEntries[mIndex[slot] - 1u];
    if (entry.mPlayed == key) {
      report = entry.mReport;
      return;
    }
  }
  report.playTile(type);
  // At the cap new sets are still recalculated but not kept; 768 entries in 1024 slots leave empty
  // ones, so the probe always ends.
  if (mEntries.size() < MAX_REPORTS) {
    mEntries.push_back(Entry{key, report});
    mIndex[slot] = static_cast<std::uint16_t>(mEntries.size());
  }
}

} // namespace TavrelAI
