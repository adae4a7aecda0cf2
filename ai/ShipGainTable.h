#pragma once
// What each ship of the searched player would gain over the pieces of each
// city on the analysed board, against the strongest other player. It rests
// on the analysis alone, not on the candidate turn, so the search works each
// out once and the ship moves of every candidate read it.

#include <boost/array.hpp>

#include "model/TavrelTypes.h"

namespace TavrelAI {

class GameStateAnalyzer;

class ShipGainTable {
public:
  // Per piece kind present in the city: the ship's own power gain, the
  // rival's, and whether the ship takes the lead.
  struct CityGain {
    bool mKnown = false;
    boost::array<bool, Tavrel::NUMBER_OF_PIECE_TYPES> mPresent{};
    boost::array<float, Tavrel::NUMBER_OF_PIECE_TYPES> mOwnGain{};
    boost::array<float, Tavrel::NUMBER_OF_PIECE_TYPES> mRivalGain{};
    boost::array<bool, Tavrel::NUMBER_OF_PIECE_TYPES> mTakesLead{};
  };

  // The gain of the ship at the city on the analyser's board, worked out on
  // first ask. The analyser is the one that holds the table.
  const CityGain& gain(const GameStateAnalyzer& analyzer, Tavrel::TileType ship, Tavrel::CityID city);
  // Forgets every gain, for a new analysis.
  void clear();

private:
  static CityGain compute(const GameStateAnalyzer& analyzer, Tavrel::TileType ship, Tavrel::CityID city);

  static constexpr int NUMBER_OF_SHIPS = Tavrel::TileType::ship2 - Tavrel::TileType::ship1A + 1;

  boost::array<boost::array<CityGain, Tavrel::MAX_CITIES>, NUMBER_OF_SHIPS> mGains;
  // A kind that is no ship is worked out every time, here.
  CityGain mOther;
};

} // namespace TavrelAI
