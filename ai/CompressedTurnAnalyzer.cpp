#include "ai/CompressedTurnAnalyzer.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "foundation/ZException.h"

namespace TavrelAI {

using Tavrel::CityContents;
using Tavrel::CityID;
using Tavrel::LandID;
using Tavrel::MapConfiguration;
using Tavrel::Piece;
using Tavrel::PlayerID;
using Tavrel::Tile;
using Tavrel::TileType;
using Tavrel::WaterID;

namespace {

// The turn's copies of power states, searched by CityID. The states stay in
// the slot where they were first cached, so caching a city moves only the
// small key order. A slot holds a constructed state only once a city has
// been cached in it: a new or copied turn builds no more states than it
// caches, since the search makes copies all the time, and a turn that is
// reset and built again reuses the states it has.
class PowerCache {
public:
  static constexpr std::size_t CAPACITY = CompressedTurnAnalyzer::MAX_CACHED_POWER_STATES;

  PowerCache() : mCount(0), mConstructed(0) {}
  PowerCache(const PowerCache&) = delete;
  PowerCache& operator=(const PowerCache&) = delete;
  ~PowerCache() {
    for (std::size_t i = mConstructed; i-- > 0;) {
      slot(i).~CityPowerState();
    }
  }

  // The other cache's states, read through the given table. With the very
  // same reports behind it the states keep the powers they computed.
  void assign(const PowerCache& other, const PlayerStatusReportTable& reports, bool sameReports) {
    mCount = 0;
    const std::size_t count = std::min(other.mCount, CAPACITY);
    for (std::size_t i = 0; i < count; ++i) {
      CityPowerState& state = store(i, other.slot(i));
      if (sameReports) {
        state.rebindPlayerStatusReports(reports);
      } else {
        state.setPlayerStatusReports(reports);
      }
    }
    // A few bytes each: cheaper to take whole than slot by slot.
    mKeys = other.mKeys;
    mOrder = other.mOrder;
    mCount = count;
  }

  void clear() { mCount = 0; }
  std::size_t size() const { return mCount; }
  // In ascending CityID order.
  CityPowerState& at(std::size_t index) { return slot(mOrder[index]); }

  const CityPowerState* find(CityID city) const {
    const ZTypes::ZUByte* const position = lowerBound(city);
    if (position == mOrder.begin() + mCount || mKeys[*position] != city) {
      return nullptr;
    }
    return &slot(*position);
  }
  CityPowerState* find(CityID city) {
    return const_cast<CityPowerState*>(static_cast<const PowerCache&>(*this).find(city));
  }

  // A city not cached yet; null when the cache is full.
  CityPowerState* insert(CityID city, const CityPowerState& state) {
    if (mCount >= CAPACITY) {
      return nullptr;
    }
    const ZTypes::ZUByte index = static_cast<ZTypes::ZUByte>(mCount);
    CityPowerState& added = store(index, state);
    ZTypes::ZUByte* const position = const_cast<ZTypes::ZUByte*>(lowerBound(city));
    std::copy_backward(position, mOrder.begin() + mCount, mOrder.begin() + mCount + 1);
    *position = index;
    mKeys[index] = city;
    ++mCount;
    return &added;
  }

private:
  typedef typename std::aligned_storage<sizeof(CityPowerState), alignof(CityPowerState)>::type Storage;

  CityPowerState& slot(std::size_t index) {
    return *std::launder(reinterpret_cast<CityPowerState*>(&mStorage[index]));
  }
  const CityPowerState& slot(std::size_t index) const {
    return *std::launder(reinterpret_cast<const CityPowerState*>(&mStorage[index]));
  }
  // A copy of the state in the slot, which is at most the first unused one.
  CityPowerState& store(std::size_t index, const CityPowerState& state) {
    if (index < mConstructed) {
      slot(index) = state;
    } else {
      new (&mStorage[index]) CityPowerState(state);
      ++mConstructed;
    }
    return slot(index);
  }

  const ZTypes::ZUByte* lowerBound(CityID city) const {
    return std::lower_bound(mOrder.begin(), mOrder.begin() + mCount, city,
                            [this](ZTypes::ZUByte index, CityID key) { return mKeys[index] < key; });
  }

  Storage mStorage[CAPACITY];                    // in caching order
  boost::array<CityID, CAPACITY> mKeys;          // the city of each slot
  boost::array<ZTypes::ZUByte, CAPACITY> mOrder; // the slots by ascending city
  std::size_t mCount;
  std::size_t mConstructed; // the slots holding a state, from the first
};

// The two cities of a piece exchange, with their contents after it.
typedef ZTypes::ZMap<CityID, CityContents, 2> ContentsCache;

} // namespace

struct CompressedTurnAnalyzer::TurnCache {
  explicit TurnCache(const GameStateAnalyzer& analyzer) : mAnalyzer(&analyzer) { reset(); }
  TurnCache(const TurnCache& other) : mAnalyzer(other.mAnalyzer) { assign(other); }
  TurnCache& operator=(const TurnCache&) = delete;

  // Everything from the analyser again, nothing cached.
  void reset() {
    mCurrentPlayer = mAnalyzer->currentPlayer();
    mReport = mAnalyzer->playerStatusReport(mCurrentPlayer);
    bindReportTable();
    mContents = ContentsCache();
    mPlayed = 0;
    mSharesReports = true;
    mPowers.clear();
    mTouched = TouchedCityIDs();
  }

  // The other cache's contents over this cache's own analyser.
  void assign(const TurnCache& other) {
    mCurrentPlayer = other.mCurrentPlayer;
    mReport = other.mReport;
    mPlayed = other.mPlayed;
    // Another analyser's report may rest on another hand knowledge.
    mSharesReports = other.mSharesReports && mAnalyzer == other.mAnalyzer;
    bindReportTable();
    mContents = other.mContents;
    mPowers.assign(other.mPowers, mReportTable, mAnalyzer == other.mAnalyzer);
    mTouched = other.mTouched;
  }

  void bindReportTable() {
    mReportTable = mAnalyzer->playerStatusReports();
    mReportTable.at(static_cast<std::size_t>(mCurrentPlayer())) = &mReport;
  }

  const GameStateAnalyzer* const mAnalyzer;
  Tavrel::PlayerStatusReport mReport;
  StatusReportCache::TileMask mPlayed; // the tiles played on mReport
  // mReport is the analyser's own after mPlayed, so the analyser's kept
  // reports serve it.
  bool mSharesReports;
  PlayerStatusReportTable mReportTable;
  ContentsCache mContents;
  PowerCache mPowers;
  TouchedCityIDs mTouched;
  PlayerID mCurrentPlayer;
};

CompressedTurnAnalyzer::CompressedTurnAnalyzer(const GameStateAnalyzer& analyzer)
    : mCache(new TurnCache(analyzer)) {}

CompressedTurnAnalyzer::CompressedTurnAnalyzer(const CompressedTurnAnalyzer& other)
    : CompressedTurn(other), mCache(new TurnCache(*other.mCache)) {}

CompressedTurnAnalyzer& CompressedTurnAnalyzer::operator=(const CompressedTurnAnalyzer& other) {
  if (this == &other) {
    return *this;
  }
  const Tavrel::BasicGameState& own = *mCache->mAnalyzer;
  const Tavrel::BasicGameState& theirs = *other.mCache->mAnalyzer;
  if (&own != &theirs && !(own == theirs)) {
    Z_THROW(ZTypes::ZBadParameterException, "inconsistent references to GameStateAnalyzer");
  }
  CompressedTurn::operator=(other);
  mCache->assign(*other.mCache);
  return *this;
}

CompressedTurnAnalyzer::~CompressedTurnAnalyzer() = default;

// ---------------------------------------------------------------------------
// Readers

const GameStateAnalyzer& CompressedTurnAnalyzer::analyzer() const {
  return *mCache->mAnalyzer;
}

PlayerID CompressedTurnAnalyzer::currentPlayer() const {
  return mCache->mCurrentPlayer;
}

const CityPowerState& CompressedTurnAnalyzer::cityInfluenceState(CityID city) const {
  const CityPowerState* const cached = static_cast<const PowerCache&>(mCache->mPowers).find(city);
  return cached != nullptr ? *cached : mCache->mAnalyzer->cityInfluenceState(city);
}

CityContents CompressedTurnAnalyzer::getCityContents(CityID city) const {
  const auto cached = mCache->mContents.equal_range(city);
  if (cached.first != cached.second) {
    return cached.first->second;
  }
  return mCache->mAnalyzer->getCityContents(city);
}

const CompressedTurnAnalyzer::TouchedCityIDs& CompressedTurnAnalyzer::touchedCityIDs() const {
  return mCache->mTouched;
}

Tavrel::TileTypeSet CompressedTurnAnalyzer::playedTiles() const {
  Tavrel::TileTypeSet tiles;
  if (pieceExchange()) {
    tiles.addTileType(TileType::piece_exchange);
  }
  if (slowTileType()() >= 0 && slowTileType()() <= 20) {
    tiles.addTileType(slowTileType());
  }
  if (roninLocation()() >= 0) {
    tiles.addTileType(TileType::ronin);
  }
  for (ZTypes::ZUByte slot = 1; slot <= MAX_SHIPS; ++slot) {
    const TileType ship = shipID(slot);
    if (ship() >= 0 && ship() <= 20) {
      tiles.addTileType(ship);
    }
  }
  return tiles;
}

const Tavrel::PlayerStatusReport& CompressedTurnAnalyzer::playerStatusReport() const {
  return mCache->mReport;
}

const PlayerStatusReportTable& CompressedTurnAnalyzer::playerStatusReports() const {
  return mCache->mReportTable;
}

// ---------------------------------------------------------------------------
// Building blocks

void CompressedTurnAnalyzer::useTile(TileType type) {
  TurnCache& cache = *mCache;
  Tavrel::PlayerStatusReport& report = cache.mReport;
  const ZTypes::ZSByte index = type();
  if (index < 0 || index >= Tavrel::NUMBER_OF_TILE_TYPES) {
    report.playTile(type); // refuses the type
    return;
  }
  if (report.tilesPlayed()[static_cast<std::size_t>(index)]) {
    Z_THROW(ZTypes::ZBadParameterException, "attempt to play already played tile");
  }
  if (cache.mSharesReports) {
    cache.mAnalyzer->currentPlayerReports().playTile(report, cache.mPlayed, type);
  } else {
    report.playTile(type);
  }
  cache.mPlayed |= StatusReportCache::bit(type);
}

CityPowerState* CompressedTurnAnalyzer::cacheCityPowerState(CityID city) {
  TurnCache& cache = *mCache;
  CityPowerState* const cached = cache.mPowers.find(city);
  if (cached != nullptr) {
    return cached;
  }
  CityPowerState* const added = cache.mPowers.insert(city, cache.mAnalyzer->cityInfluenceState(city));
  if (added == nullptr) {
    return nullptr;
  }
  added->setCurrentPlayerStatusReport(cache.mReportTable);
  cache.mTouched.insert(city);
  return added;
}

CompressedTurnAnalyzer::CityPowerStates
CompressedTurnAnalyzer::cacheInfluenceStates(const MapConfiguration::NeighborCities& cities) {
  if (cities.size() > Tavrel::MAX_NEIGHBOR_CITIES) {
    Z_THROW(ZTypes::ZException, "wrong number of neighbor cities");
  }
  CityPowerStates states;
  states.mStates.fill(nullptr);
  for (std::size_t i = 0; i < cities.size(); ++i) {
    states.mStates[i] = cacheCityPowerState(cities[i]);
    if (states.mStates[i] == nullptr) {
      Z_THROW(ZTypes::ZException, "impossible null pointer");
    }
  }
  states.mCount = static_cast<ZTypes::ZUByte>(cities.size());
  return states;
}

// The built-in boards put every land hex between two cities; a custom map
// may give one fewer, or none.
CompressedTurnAnalyzer::CityPowerStates CompressedTurnAnalyzer::cacheInfluenceStatePair(LandID land) {
  return cacheInfluenceStates(
      mCache->mAnalyzer->configuration().getMapConfiguration().getLandNeighborCities(land));
}

CompressedTurnAnalyzer::CityPowerStates CompressedTurnAnalyzer::cacheInfluenceStatePair(WaterID water) {
  return cacheInfluenceStates(
      mCache->mAnalyzer->configuration().getMapConfiguration().getWaterNeighborCities(water));
}

void CompressedTurnAnalyzer::addLandTile(TileType type, LandID land) {
  if (mCache->mAnalyzer->getPlacedTile(land) != Tavrel::NULL_TILE) {
    Z_THROW(ZTypes::ZBadParameterException, "bad tile destination");
  }
  const Tile tile(mCache->mCurrentPlayer, type);
  const CityPowerStates states = cacheInfluenceStatePair(land);
  for (std::size_t i = 0; i < states.mCount; ++i) {
    states.mStates[i]->applyTile(tile);
  }
}

// ---------------------------------------------------------------------------
// The parts of a turn

void CompressedTurnAnalyzer::reset() {
  CompressedTurn::reset();
  mCache->reset();
}

void CompressedTurnAnalyzer::addPieceExchange(Piece piece1, CityID city1, Piece piece2, CityID city2) {
  useTile(TileType::piece_exchange);
  CompressedTurn::addPieceExchange(piece1, city1, piece2, city2);
  TurnCache& cache = *mCache;
  cache.mContents[city1] = cache.mAnalyzer->getCityContents(city1);
  cache.mContents[city2] = cache.mAnalyzer->getCityContents(city2);
  CityContents& first = cache.mContents[city1];
  CityContents& second = cache.mContents[city2];
  if (first.numPieces() >= 3 || second.numPieces() >= 3 || !first.hasPiece(piece1) ||
      !second.hasPiece(piece2) || first.hasPiece(piece2) || second.hasPiece(piece1)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad piece exchange");
  }
  first.mPieces[piece1] = false;
  second.mPieces[piece2] = false;
  first.mPieces[piece2] = true;
  second.mPieces[piece1] = true;
  cache.mTouched.insert(city1);
  cache.mTouched.insert(city2);
}

void CompressedTurnAnalyzer::addLandTilePlacement(TileType tile, LandID land) {
  useTile(tile);
  CompressedTurn::addLandTilePlacement(tile, land);
  addLandTile(tile, land);
}

void CompressedTurnAnalyzer::addTileExchange(LandID from, LandID to) {
  useTile(TileType::tile_exchange);
  CompressedTurn::addTileExchange(from, to);
  const PlayerID player = mCache->mCurrentPlayer;
  const Tile source = mCache->mAnalyzer->getPlacedTile(from);
  if (source.player() != player) {
    Z_THROW(ZTypes::ZBadParameterException, "bad tile exchange source");
  }
  // The tile exchange keeps the source hex occupied without influence.
  const Tile exchange(player, TileType::tile_exchange);
  const CityPowerStates states = cacheInfluenceStatePair(from);
  for (std::size_t i = 0; i < states.mCount && i < states.mStates.size(); ++i) {
    states.mStates[i]->subtractTile(source);
    states.mStates[i]->applyTile(exchange);
  }
  addLandTile(source.type(), to);
}

void CompressedTurnAnalyzer::addRoninTilePlacement(LandID land) {
  useTile(TileType::ronin);
  CompressedTurn::addRoninTilePlacement(land);
  addLandTile(TileType::ronin, land);
}

void CompressedTurnAnalyzer::addShipTilePlacement(TileType ship, WaterID water) {
  useTile(ship);
  CompressedTurn::addShipTilePlacement(ship, water);
  if (mCache->mAnalyzer->getPlacedShip(water) != Tavrel::NULL_TILE) {
    Z_THROW(ZTypes::ZBadParameterException, "bad tile destination");
  }
  const Tile tile(mCache->mCurrentPlayer, ship);
  const CityPowerStates states = cacheInfluenceStatePair(water);
  for (std::size_t i = 0; i < states.mCount; ++i) {
    states.mStates[i]->applyTile(tile);
  }
}

void CompressedTurnAnalyzer::finish() {
  CompressedTurn::finish();
  PowerCache& powers = mCache->mPowers;
  for (std::size_t i = 0; i < powers.size(); ++i) {
    powers.at(i).markDirty();
  }
}

} // namespace TavrelAI
