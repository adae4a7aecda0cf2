#pragma once
// The board map of one game: every hex with its position, kind and
// identifiers, the position lookup, and the neighbour tables the rules work
// on. Built from five hex lists: clear(), one addHexList() per list,
// finishInit(); read-only afterwards.
//
// Positions are a column and a row in half-hexes (a hex stands only where
// column + row is even). HexIDs, and within each kind CityIDs, LandIDs and
// WaterIDs, run from 0 in ascending (row, column) order.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

// The five kinds of hex list; indexes the lists and counts of a map definition.
class MapHexType : public ZTypes::ID<ZTypes::ZUByte> {
public:
  enum MapHexTypeEnum : ZTypes::ZUByte { land = 0, water = 1, city1 = 2, city2 = 3, city3 = 4 };
  static constexpr int NUMBER_OF_MAP_HEX_TYPES = 5;

  constexpr MapHexType() = default;
  constexpr MapHexType(MapHexTypeEnum value) : ID(value) {}
  constexpr explicit MapHexType(ZTypes::ZUByte value) : ID(value) {}
  constexpr ZTypes::ZUByte operator()() const { return mValue; }

  // land, water, city1, city2 or city3.
  ZTypes::Symbol getSymbol() const;
};

// A position and its kind symbol (city1, city2, city3, land or water).
class Hex {
public:
  Hex(short column, short row, ZTypes::Symbol type) : mColumn(column), mRow(row), mType(type) {}

  short column() const { return mColumn; }
  short row() const { return mRow; }
  ZTypes::Symbol type() const { return mType; }

  friend bool operator==(const Hex& a, const Hex& b) {
    return a.mColumn == b.mColumn && a.mRow == b.mRow && a.mType == b.mType;
  }
  friend bool operator!=(const Hex& a, const Hex& b) { return !(a == b); }

private:
  ZTypes::ZShort mColumn;
  ZTypes::ZShort mRow;
  ZTypes::Symbol mType;
};

// A hex with its per-kind identifier.
class HexRecord : public Hex {
public:
  HexRecord(short column, short row, ZTypes::Symbol type, CityID id);
  HexRecord(short column, short row, ZTypes::Symbol type, LandID id);
  HexRecord(short column, short row, ZTypes::Symbol type, WaterID id);

  HexIDType getHexIDType() const { return mHexIDType; }
  CityID getCityID() const;
  LandID getLandID() const;
  WaterID getWaterID() const;

  friend bool operator==(const HexRecord& a, const HexRecord& b) {
    return static_cast<const Hex&>(a) == static_cast<const Hex&>(b) && a.mHexIDType == b.mHexIDType &&
           a.mIndex == b.mIndex;
  }
  friend bool operator!=(const HexRecord& a, const HexRecord& b) { return !(a == b); }

private:
  HexIDType mHexIDType;
  ZTypes::ZSByte mIndex;
};

class MapConfiguration {
public:
  typedef ZTypes::ZArray<HexID, MAX_HEX_NEIGHBORS> HexNeighbors;
  typedef ZTypes::ZArray<CityID, MAX_NEIGHBOR_CITIES> NeighborCities;
  typedef ZTypes::ZArray<LandID, MAX_CITY_LAND_NEIGHBORS> CityNeighborLands;
  typedef ZTypes::ZArray<WaterID, MAX_CITY_WATER_NEIGHBORS> CityNeighborWaters;

  MapConfiguration();
  // A configuration still being built is copied with its hex lists so far.
  MapConfiguration(const MapConfiguration& other);
  MapConfiguration& operator=(const MapConfiguration& other);
  ~MapConfiguration();

  // Starts a new build; does nothing when already cleared.
  void clear();
  // Adds every position of a hex list ("column,row" lines) with the given kind
  // symbol. A bad line stops the list there; the lines before it stay added.
  void addHexList(const std::string& text, ZTypes::Symbol hexType);
  // Numbers the hexes, builds and checks every table. A refused map leaves the
  // configuration exactly as it was before the call.
  void finishInit();
  // Parses a hex list as addHexList does and answers the number of positions
  // (as a byte, as the map definitions count them).
  static ZTypes::ZUByte validateHexList(const std::string& text);

  const HexRecord& getHex(HexID id) const { return mHexRecords[id]; }
  // None where no hex is, also outside the bounds.
  HexID getHexID(short column, short row) const;

  HexID getMaxHexID() const { return mMaxHexID; }
  CityID getMaxCityID() const { return mMaxCityID; }
  LandID getMaxLandID() const { return mMaxLandID; }
  WaterID getMaxWaterID() const { return mMaxWaterID; }
  short getHexMinCol() const { return mMinColumn; }
  short getHexMaxCol() const { return mMaxColumn; }
  short getHexMinRow() const { return mMinRow; }
  short getHexMaxRow() const { return mMaxRow; }

  // 1, 2 or 3 by the city's kind.
  int getCityCapacity(CityID city) const;
  ZTypes::ZUByte numTwoPieceCities() const { return mTwoPieceCities; }
  CityID getThreePieceCityID() const { return mThreePieceCity; }

  HexID getCityHexID(CityID city) const { return mCityHexes[city]; }
  HexID getLandHexID(LandID land) const { return mLandHexes[land]; }
  HexID getWaterHexID(WaterID water) const { return mWaterHexes[water]; }

  // Every list is in neighbour order: above, upper left, upper right, lower
  // left, lower right, below.
  const HexNeighbors& getHexNeighbors(HexID id) const { return mHexNeighbors[id]; }
  const NeighborCities& getLandNeighborCities(LandID land) const { return mLandNeighborCities[land]; }
  const NeighborCities& getWaterNeighborCities(WaterID water) const { return mWaterNeighborCities[water]; }
  const CityNeighborLands& getCityNeighborLands(CityID city) const { return mCityNeighborLands[city]; }
  const CityNeighborWaters& getCityNeighborWaters(CityID city) const { return mCityNeighborWaters[city]; }

  // The cross-checks of finishInit plus the symmetry of the neighbour lists
  // and exactly one three-piece city.
  bool internallyConsistent() const;

private:
  struct ColRow {
    ZTypes::ZShort column;
    ZTypes::ZShort row;
    // Map order: row first, then column.
    friend bool operator<(const ColRow& a, const ColRow& b) {
      return a.row < b.row || (a.row == b.row && a.column < b.column);
    }
  };

  class MapConfigurationTemporaryData {
  public:
    void addColRow(short column, short row, ZTypes::Symbol type);

    std::map<ColRow, ZTypes::Symbol> mHexKinds;
    ZTypes::ZShort mMinColumn = 0;
    ZTypes::ZShort mMaxColumn = 0;
    ZTypes::ZShort mMinRow = 0;
    ZTypes::ZShort mMaxRow = 0;
    // Additions, not positions; wide enough never to wrap.
    std::size_t mCityCount = 0;
    std::size_t mLandCount = 0;
    std::size_t mWaterCount = 0;
    bool mFirst = true;
    // The first position given a second time, if any.
    bool mRepeated = false;
    ColRow mRepeatedPosition{0, 0};
  };

  enum State : ZTypes::ZUByte { CLEARED = 0, CONSTRUCTING = 1, LISTS_ADDED = 2, FINISHED = 3 };

  template <typename Callback> static void parseHexList(const std::string& text, Callback addPosition);

  void emptyTables();
  void initializeDataToEmpty(const MapConfigurationTemporaryData& data);
  void copyOverTempMapData(const MapConfigurationTemporaryData& data);
  void buildLookupTables();
  void findHexNeighbors(HexID id);
  void findCityNeighbors(HexID id);
  void findLandNeighbors(HexID id);
  void findWaterNeighbors(HexID id);
  void validateConsistency() const;
  // The first fault of the address and record passes, or null.
  const char* findInconsistency() const;
  bool neighborListsSymmetric() const;
  bool cityCapacitiesConsistent() const;
  void swapTables(MapConfiguration& other);

  ZTypes::IDIndexedContainer<HexID, std::vector<HexRecord>> mHexRecords;
  ZTypes::IDIndexedContainer<CityID, std::vector<HexID>> mCityHexes;
  ZTypes::IDIndexedContainer<LandID, std::vector<HexID>> mLandHexes;
  ZTypes::IDIndexedContainer<WaterID, std::vector<HexID>> mWaterHexes;
  ZTypes::IDIndexedContainer<HexID, std::vector<HexNeighbors>> mHexNeighbors;
  ZTypes::IDIndexedContainer<LandID, std::vector<NeighborCities>> mLandNeighborCities;
  ZTypes::IDIndexedContainer<WaterID, std::vector<NeighborCities>> mWaterNeighborCities;
  ZTypes::IDIndexedContainer<CityID, std::vector<CityNeighborLands>> mCityNeighborLands;
  ZTypes::IDIndexedContainer<CityID, std::vector<CityNeighborWaters>> mCityNeighborWaters;
  HexID mMaxHexID;
  CityID mMaxCityID;
  LandID mMaxLandID;
  WaterID mMaxWaterID;
  ZTypes::ZShort mMinColumn = 0;
  ZTypes::ZShort mMaxColumn = 0;
  ZTypes::ZShort mMinRow = 0;
  ZTypes::ZShort mMaxRow = 0;
  ZTypes::ZUByte mState = CONSTRUCTING;
  CityID mThreePieceCity;
  ZTypes::ZUByte mTwoPieceCities = 0;
  // The answer of internallyConsistent once known (-1 until then): the
  // tables change only when they are emptied for a new build, and a loaded
  // game asks again for the same map.
  mutable ZTypes::ZSByte mConsistent = -1;
  std::unique_ptr<MapConfigurationTemporaryData> mTemporaryData;
};

} // namespace Tavrel
