#pragma once
// The current player's status report after each set of tiles a search's
// candidate turns have played, kept for the search: a report depends only on
// the tiles played since the analysis, not on their order, and a search
// meets only a few dozen such sets among its thousands of candidates.

#include <boost/array.hpp>
#include <cstdint>
#include <vector>

#include "model/PlayerStatusReport.h"
#include "model/TavrelTypes.h"

namespace TavrelAI {

class StatusReportCache {
public:
  // One bit per tile type.
  typedef std::uint32_t TileMask;

  StatusReportCache();

  static TileMask bit(Tavrel::TileType type) { return TileMask(1) << type(); }

  // Plays the tile on the report, which stands after the tiles of played
  // (without the tile) were played on the analysed report: from the kept
  // report when there is one, else by recalculating it, and then kept.
  void playTile(Tavrel::PlayerStatusReport& report, TileMask played, Tavrel::TileType type);
  // Forgets every report, for a new analysis.
  void clear();

private:
  static constexpr std::size_t MAX_REPORTS = 768;
  static constexpr std::size_t INDEX_BITS = 10;

  struct Entry {
    TileMask mPlayed;
    Tavrel::PlayerStatusReport mReport;
  };

  std::vector<Entry> mEntries;
  // Open addressing over the played sets: the entry's index plus one, 0 empty.
  boost::array<std::uint16_t, std::size_t(1) << INDEX_BITS> mIndex;
};

} // namespace TavrelAI
