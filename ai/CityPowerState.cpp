/*
 * Estimates the power each player may reach over the pieces of a city: the influence present now
 * plus what the empty hexes may still bring, extrapolated from the players' status reports.
 * Changes just set marks, and the next query recalculates. mDirty asks for that recalculation,
 * while mStaleDistributions holds one bit for each player whose land tile distributions must be
 * rebuilt in it. initialize has to bind a reports table and set the number of players before power
 * is asked for.
 */
#include "ai/CityPowerState.h"

#include "foundation/ZConversions.h"
#include "foundation/ZException.h"

namespace TavrelAI {

using Tavrel::Piece;
using Tavrel::PlayerID;
using Tavrel::PlayerStatusReport;
using Tavrel::PowerDistribution;
using Tavrel::Tile;
using Tavrel::TileType;

namespace {

constexpr ZTypes::ZUByte ALL_PLAYERS = (1u << Tavrel::MAX_PLAYERS) - 1;

} // namespace

CityPowerState::CityPowerState()
    : mReports(nullptr), mCurrentPlayer(), mLastLandFilled(false), mDirty(false),
      mStaleDistributions(ALL_PLAYERS) {
  mBestPower.fill(0.0f);
  mSecondPower.fill(0.0f);
}

// The initial values are placeholders that copyPowerPart overwrites.
CityPowerState::CityPowerState(const CityPowerState& other)
    : Tavrel::CityInfluenceState(other), mReports(nullptr), mCurrentPlayer(), mLastLandFilled(false),
      mDirty(false), mStaleDistributions(ALL_PLAYERS) {
  copyPowerPart(other);
}

CityPowerState& CityPowerState::operator=(const CityPowerState& other) {
  if (this != &other) {
    Tavrel::CityInfluenceState::operator=(other);
    copyPowerPart(other);
  }
  return *this;
}

CityPowerState::~CityPowerState() = default;

void CityPowerState::copyPowerPart(const CityPowerState& other) {
  // The search copies power states all the time: only the players in use.
  mPowers.resize(other.mPowers.size());
  for (ZTypes::ZULong p = 0; p < other.mPowers.size(); ++p) {
    mPowers[p] = other.mPowers[p];
  }
  // The address is copied, not the table, so both states read the same reports until one of them
  // is given another table.
  mReports = other.mReports;
  mBestPower = other.mBestPower;
  mSecondPower = other.mSecondPower;
  mCurrentPlayer = other.mCurrentPlayer;
  mLastLandFilled = other.mLastLandFilled;
  mDirty = other.mDirty;
  mStaleDistributions = other.mStaleDistributions;
}

// The table stays the caller's and must live as long as this state, or a copy of it, can still
// recalculate from it.
void CityPowerState::initialize(ZTypes::ZUByte players, const PlayerStatusReportTable& reports,
                                PlayerID current) {
  mReports = &reports;
  mPowers.resize(players);
  markDirty();
  mStaleDistributions = ALL_PLAYERS;
  mCurrentPlayer = current;
}

// Also forgets that the last land hex was filled, which the other ways of setting mDirty leave
// alone.
void CityPowerState::markDirty() {
  mLastLandFilled = false;
  mDirty = true;
}

void CityPowerState::setPlayerStatusReports(const PlayerStatusReportTable& reports) {
  mReports = &reports;
  mDirty = true;
  mStaleDistributions = ALL_PLAYERS;
}

// Sets no stale bit, because recalculate rebuilds the current player's distributions anyway. The
// other players' reports must therefore say the same in the new table as in the old.
void CityPowerState::setCurrentPlayerStatusReport(const PlayerStatusReportTable& reports) {
  mReports = &reports;
  mDirty = true;
}

// An illegal player has no bit and is passed over. mDirty is left to the caller; without it the
// bit waits for the next recalculation.
void CityPowerState::markDistributionStale(PlayerID player) {
  if (player.isLegal()) {
    mStaleDistributions = static_cast<ZTypes::ZUByte>(mStaleDistributions | (1u << player()));
  }
}

// Keeps all computed values and marks nothing, so it suits a table with the same contents at
// another address.
void CityPowerState::rebindPlayerStatusReports(const PlayerStatusReportTable& reports) {
  mReports = &reports;
}

void CityPowerState::applyTile(Tile tile) {
  const ZTypes::ZUByte landsBefore = numEmptyLands();
  Tavrel::CityInfluenceState::addTile(tile);
  // True for the tile that takes the last empty land hex; a tile added when no land was left does
  // not set the mark.
  if (landsBefore == 1 && numEmptyLands() == 0) {
    mLastLandFilled = true;
  }
  mDirty = true;
  markDistributionStale(tile.player());
}

void CityPowerState::addTile(Tile tile) {
  applyTile(tile);
}

void CityPowerState::subtractTile(Tile tile) {
  Tavrel::CityInfluenceState::subtractTile(tile);
  mDirty = true;
  markDistributionStale(tile.player());
}

// Throws both when no table is bound and when the table holds null for the player.
const PlayerStatusReport& CityPowerState::report(PlayerID player) const {
  const PlayerStatusReport* const found =
      mReports == nullptr ? nullptr : mReports->at(static_cast<std::size_t>(player()));
  if (found == nullptr) {
    Z_THROW(ZTypes::ZException, "missing player status report");
  }
  return *found;
}

// Counts one empty land hex fewer for the current player. With 3 empty lands that player gets 2
// and the others 3; with 1 the current player gets 0, so no land tiles are extrapolated.
ZTypes::ZUByte CityPowerState::landCountFor(PlayerID player) const {
  const ZTypes::ZUByte lands = numEmptyLands();
  return (lands > 0 && player == mCurrentPlayer) ? static_cast<ZTypes::ZUByte>(lands - 1) : lands;
}

int CityPowerState::influenceOf(PlayerID player, Piece piece) const {
  return influence()[piece][player];
}

void CityPowerState::recalculate() const {
  // Has to come first, since the influence read below is the base class's result.
  Tavrel::CityInfluenceState::recalculate();
  const ZTypes::ZUByte water = numEmptyWater();
  for (ZTypes::ZULong p = 0; p < mPowers.size(); ++p) {
    const PlayerID player(static_cast<ZTypes::ZUByte>(p));
    const PlayerStatusReport& playerReport = report(player);
    const ZTypes::ZUByte lands = landCountFor(player);
    const bool extrapolate = lands != 0;
    // Once the searched player has filled the last land hex its remaining
    // ships still count this turn; nobody else gets another tile here.
    const float shipPart = (extrapolate || (mLastLandFilled && player == mCurrentPlayer))
                               ? playerReport.powerDistribution().extrapolatePower(water)
                               : 0.0f;
    if (player == mCurrentPlayer || (mStaleDistributions & (1u << p)) != 0) {
      buildDistributions(player, playerReport);
    }
    PlayerPowers& powers = mPowers[p];
    for (ZTypes::ZSByte j = 0; j < Tavrel::NUMBER_OF_PIECE_TYPES; ++j) {
      const Piece piece(j);
      PowerRecord& record = powers[static_cast<std::size_t>(j)];
      const float landPart = extrapolate ? record.mDistribution.extrapolatePower(lands) : 0.0f;
      // An influence of 3, a ship part of 1.5 and a land part of 2.25 make a power of 6.75.
      record.mPower = static_cast<float>(influenceOf(player, piece)) + shipPart + landPart;
    }
  }
  // Waits until the powers of all players are new, as best and second compare them with each
  // other.
  for (ZTypes::ZSByte j = 0; j < Tavrel::NUMBER_OF_PIECE_TYPES; ++j) {
    calculatePowerOverPiece(Piece(j));
  }
  // The marks are cleared at the very end, so if a missing report throws on the way the next query
  // tries again.
  mDirty = false;
  mStaleDistributions = 0;
}

// Leaves out the land tiles the player already has beside this city: their influence is in the
// present count and must not be expected a second time.
void CityPowerState::buildDistributions(PlayerID player, const PlayerStatusReport& playerReport) const {
  const TileTypeMask placed = neighborTileTypes(player);
  PlayerPowers& powers = mPowers[static_cast<std::size_t>(player())];
  for (ZTypes::ZSByte j = 0; j < Tavrel::NUMBER_OF_PIECE_TYPES; ++j) {
    const Piece piece(j);
    Tavrel::PowerDistribution& distribution = powers[static_cast<std::size_t>(j)].mDistribution;
    if ((placed & playerReport.basicLandTileMask(piece)) == 0) {
      distribution = playerReport.landDistribution(piece); // the same tiles in the same order
      continue;
    }
    distribution.clear();
    for (const TileType type : playerReport.basicLandTilesForPiece(piece)) {
      if ((placed & (TileTypeMask(1) << type())) == 0) {
        distribution.addTile(type, playerReport.likelihoodNextTileIs(type));
      }
    }
  }
}

void CityPowerState::calculatePowerOverPiece(Piece piece) const {
  if (!piece.isLegal()) {
    Z_THROW(ZTypes::ZBadParameterException, "illegal piece");
  }
  const std::size_t j = static_cast<std::size_t>(piece());
  float best = 0.0f;
  float second = 0.0f;
  for (const PlayerPowers& powers : mPowers) {
    // Read from the record, because power() would find mDirty still set and start recalculate
    // again.
    const float value = powers[j].mPower;
    // Powers 4, 7, 7 end with best 7 and second 7, so a shared lead shows as two equal values.
    // Both start at 0, which leaves second at 0 when there is one player.
    if (value > best) {
      second = best;
      best = value;
    } else if (value > second) {
      second = value;
    }
  }
  mBestPower[j] = best;
  mSecondPower[j] = second;
}

void CityPowerState::updateIfDirty() const {
  if (mDirty) {
    recalculate();
  }
}

float CityPowerState::power(PlayerID player, Piece piece) const {
  updateIfDirty();
  return mPowers[static_cast<std::size_t>(player())].at(static_cast<std::size_t>(piece())).mPower;
}

float CityPowerState::bestPower(Piece piece) const {
  updateIfDirty();
  return mBestPower.at(static_cast<std::size_t>(piece()));
}

float CityPowerState::secondPower(Piece piece) const {
  updateIfDirty();
  return mSecondPower.at(static_cast<std::size_t>(piece()));
}

float CityPowerState::playerRelativePower(PlayerID player, Piece piece) const {
  updateIfDirty();
  const float value = power(player, piece);
  const std::size_t j = static_cast<std::size_t>(piece());
  const float best = mBestPower[j];
  // The leader is measured against the second, the others against the leader: 7, 5 and 4 give 2,
  // -2 and -3. Two leaders at 7 both get 0. The comparison allows a small difference, as the
  // powers are floats.
  if (approximatelyEqual(value, best, 2)) {
    return value - mSecondPower[j];
  }
  return value - best;
}

// Answers what the player's power over the piece would be if the tile were placed here by its
// owner, without changing the state.
float CityPowerState::adjustedExtrapolatedPower(PlayerID player, Piece piece, Tile tile) const {
  const ZTypes::ZLong players = static_cast<ZTypes::ZLong>(mPowers.size());
  if (player() < 0 || player() >= players) {
    Z_THROW(ZTypes::ZBadParameterException, "illegal PlayerID");
  }
  if (!piece.isLegal()) {
    Z_THROW(ZTypes::ZBadParameterException, "illegal Piece");
  }
  const PlayerID owner = tile.player();
  const TileType type = tile.type();
  // An owner of -1 passes this check and is refused by the next one under another message.
  if (owner() < -1 || type() < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "illegal Tile");
  }
  if (owner() < 0 || owner() >= players) {
    Z_THROW(ZTypes::ZBadParameterException, "bad Tile");
  }
  updateIfDirty();

  const float current = power(player, piece);
  if (hasNeigborTile(tile)) {
    return current; // already counted
  }
  if (!report(owner).possibleNextTiles().hasTileType(type)) {
    return current; // its owner can no longer play it
  }

  const int presentInfluence = influenceOf(player, piece);
  const ZTypes::ZUByte lands = numEmptyLands();
  const ZTypes::ZUByte water = numEmptyWater();
  const bool isOwner = player == owner;
  const PowerRecord& record = mPowers[static_cast<std::size_t>(player())][static_cast<std::size_t>(piece())];
  const PowerDistribution& ships = report(player).powerDistribution();

  if (type.isLand()) {
    // With no land hex free, or the last one taken by someone else's tile, the player can expect
    // nothing more here, so land tiles and ships both drop out.
    if (lands == 0 || (lands == 1 && !isOwner)) {
      return static_cast<float>(presentInfluence);
    }
    // The tile takes one hex, and the current player gives up one more as in landCountFor: 3 empty
    // lands leave 2 for another player and 1 for the current one.
    int remaining = lands - 1;
    if (remaining > 0 && player == mCurrentPlayer) {
      --remaining;
    }
    // Worked on as a copy, so the stored distribution still fits the tiles really placed.
    PowerDistribution landTiles(record.mDistribution);
    int bonus = 0;
    if (isOwner) {
      // The owner's tile now counts in full as the bonus, so it may not be drawn again in the
      // extrapolation.
      landTiles.removeTile(type);
      bonus = type.influenceOverPiece(piece);
    }
    return static_cast<float>(presentInfluence + bonus) +
           landTiles.extrapolatePower(static_cast<unsigned char>(remaining)) + ships.extrapolatePower(water);
  }

  if (type.isWater()) {
    if (lands == 0 && !isOwner) {
      return static_cast<float>(presentInfluence);
    }
    // A ship takes no land hex, so the usual land count holds.
    const float landPart = record.mDistribution.extrapolatePower(landCountFor(player));
    PowerDistribution otherShips(ships);
    int bonus = 0;
    if (isOwner) {
      otherShips.removeTile(type);
      bonus = type.influence();
    }
    // The ship takes one of the empty water hexes; a city without one has
    // nothing left to extrapolate over.
    const unsigned char waterLeft = water > 0 ? static_cast<unsigned char>(water - 1) : 0;
    return static_cast<float>(presentInfluence) + landPart + static_cast<float>(bonus) +
           otherShips.extrapolatePower(waterLeft);
  }

  // For tiles that are neither land nor water the estimate stays as it is, except that another
  // player's tile in a city without empty land leaves just the present influence.
  if (lands == 0 && !isOwner) {
    return static_cast<float>(presentInfluence);
  }
  return current;
}

} // namespace TavrelAI
