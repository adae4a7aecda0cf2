/*
 * Works out what a ship at a city would add to the current player's power and to a rival's over
 * each piece there, and remembers the answer. gain looks the pair up and runs compute only on the
 * first ask, while compute itself stores nothing in the table. Since kept figures belong to one
 * analysed board, clear must run before a new analysis is asked about.
 */
#include "ai/ShipGainTable.h"

#include "ai/GameStateAnalyzer.h"

namespace TavrelAI {

using namespace Tavrel;

const ShipGainTable::CityGain& ShipGainTable::gain(const GameStateAnalyzer& analyzer, TileType ship,
                                                   CityID city) {
  const int slot = ship() - TileType::ship1A;
  if (slot < 0 || slot >= NUMBER_OF_SHIPS) {
    // The next ask for such a kind overwrites this result, and the reference returned earlier with
    // it.
    mOther = compute(analyzer, ship, city);
    return mOther;
  }
  CityGain& known = mGains[static_cast<std::size_t>(slot)].at(static_cast<std::size_t>(city()));
  if (!known.mKnown) {
    known = compute(analyzer, ship, city);
  }
  return known;
}

void ShipGainTable::clear() {
  for (boost::array<CityGain, MAX_CITIES>& gains : mGains) {
    gains.fill(CityGain());
  }
}

ShipGainTable::CityGain ShipGainTable::compute(const GameStateAnalyzer& analyzer, TileType ship,
                                               CityID city) {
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
    // Level before counts as not leading, level after as not taking it: powers 3 to 3 growing to 5
    // and 4 give true, growing to 4 and 4 give false.
    gain.mTakesLead[p] = pRival >= pMe && eMe > eRival;
  }
  return gain;
}

} // namespace TavrelAI
