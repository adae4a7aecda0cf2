/*
 * Checks the built-in boards by counts, extents, neighbours and some fixed hexes. One
 * parameterised test builds each board from its table row through a function pointer, walks the
 * city, land and water numbers and compares totals, then builds a second time over a filled map.
 * Two further tests look up single places on the two-player and the test board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "model/TavrelMaps.h"

namespace {

using namespace Tavrel;

struct Board {
  const char* name;
  void (*build)(MapConfiguration&);
  int city1, city2, city3, land, water;
  int maxColumn, minRow, maxRow, minColumn;
  // When false, the test skips the four checks on the longest neighbour lists.
  bool reachesEveryCapacity;
};

const Board BOARDS[] = {
    {"twoPlayers", initMap2p, 14, 2, 1, 30, 44, 13, 0, 25, 0, true},
    {"threePlayers", initMap3p, 23, 2, 1, 43, 64, 17, 0, 34, 0, true},
    {"fourPlayers", initMap4p, 30, 3, 1, 56, 84, 19, 0, 46, 0, true},
    {"test", TavrelTestUtility::initTestMap, 3, 0, 1, 5, 20, 5, 1, 12, 1, false},
};

class BoardTest : public ::testing::TestWithParam<Board> {};

TEST_P(BoardTest, HasItsCountsAndExtent) {
  const Board& board = GetParam();
  MapConfiguration map;
  board.build(map);

  const int cities = board.city1 + board.city2 + board.city3;
  // Numbers start at 0 without gaps, so the highest is the count less one: for twoPlayers 17
  // cities, 30 lands and 44 waters make 91 hexes, and the last is 90.
  EXPECT_EQ(cities + board.land + board.water - 1, map.getMaxHexID()());
  EXPECT_EQ(cities - 1, map.getMaxCityID()());
  EXPECT_EQ(board.land - 1, map.getMaxLandID()());
  EXPECT_EQ(board.water - 1, map.getMaxWaterID()());
  EXPECT_EQ(board.minColumn, map.getHexMinCol());
  EXPECT_EQ(board.maxColumn, map.getHexMaxCol());
  EXPECT_EQ(board.minRow, map.getHexMinRow());
  EXPECT_EQ(board.maxRow, map.getHexMaxRow());
  EXPECT_EQ(board.city2, map.numTwoPieceCities());

  // Indexed by city capacity, so slot 0 stays unused and a capacity above 3 would write past the
  // end.
  int byCapacity[4] = {0, 0, 0, 0};
  std::size_t mostLands = 0, mostWaters = 0, mostCitiesOfLand = 0, mostCitiesOfWater = 0;
  for (CityID city(0); city <= map.getMaxCityID(); ++city) {
    ++byCapacity[map.getCityCapacity(city)];
    // The template argument is spelled out because std::max needs both arguments to be of one
    // type, and size() need not return std::size_t.
    mostLands = std::max<std::size_t>(mostLands, map.getCityNeighborLands(city).size());
    mostWaters = std::max<std::size_t>(mostWaters, map.getCityNeighborWaters(city).size());
  }
  for (LandID land(0); land <= map.getMaxLandID(); ++land) {
    mostCitiesOfLand = std::max<std::size_t>(mostCitiesOfLand, map.getLandNeighborCities(land).size());
  }
  for (WaterID water(0); water <= map.getMaxWaterID(); ++water) {
    mostCitiesOfWater = std::max<std::size_t>(mostCitiesOfWater, map.getWaterNeighborCities(water).size());
  }
  EXPECT_EQ(board.city1, byCapacity[1]);
  EXPECT_EQ(board.city2, byCapacity[2]);
  EXPECT_EQ(1, byCapacity[3]);
  EXPECT_EQ(3, map.getCityCapacity(map.getThreePieceCityID()));
  if (board.reachesEveryCapacity) {
    EXPECT_EQ(6u, mostLands);
    EXPECT_EQ(4u, mostWaters);
    EXPECT_EQ(2u, mostCitiesOfLand);
    EXPECT_EQ(2u, mostCitiesOfWater);
  }
  EXPECT_TRUE(map.internallyConsistent());

  // Rebuilding into the same configuration gives the same map.
  MapConfiguration again(map);
  // The copy is already full, so a builder that did not start afresh would number on from the old
  // hexes. The ASSERT below keeps the loop from reading numbers that only one map has.
  board.build(again);
  ASSERT_EQ(map.getMaxHexID(), again.getMaxHexID());
  for (HexID id(0); id <= map.getMaxHexID(); ++id) {
    EXPECT_EQ(map.getHex(id), again.getHex(id));
    EXPECT_EQ(map.getHexNeighbors(id), again.getHexNeighbors(id));
  }
}

// The board name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Boards, BoardTest, ::testing::ValuesIn(BOARDS),
                         [](const ::testing::TestParamInfo<Board>& info) { return info.param.name; });

TEST(BuiltInBoardTest, TwoPlayerLandmarks) {
  MapConfiguration map;
  initMap2p(map);
  // The city number is taken from the map itself, so this line tests the position and type but not
  // the number.
  EXPECT_EQ(HexRecord(10, 6, city2, CityID(map.getHex(HexID(13)).getCityID())), map.getHex(HexID(13)));
  EXPECT_EQ(2, map.getCityCapacity(map.getHex(HexID(13)).getCityID()));
  EXPECT_EQ(land, map.getHex(HexID(21)).type());
  EXPECT_EQ(HexID(21), map.getHexID(11, 9));
  EXPECT_EQ(water, map.getHex(HexID(90)).type());
  EXPECT_EQ(HexID(90), map.getHexID(1, 25));
  EXPECT_EQ(WaterID(43), map.getHex(HexID(90)).getWaterID());
  EXPECT_EQ(HexID(map.getHexID(10, 14)), map.getCityHexID(map.getThreePieceCityID()));
}

TEST(BuiltInBoardTest, TestBoardThreePieceCitySurroundings) {
  MapConfiguration map;
  TavrelTestUtility::initTestMap(map);
  const CityID city = map.getThreePieceCityID();
  EXPECT_EQ(map.getHexID(2, 8), map.getCityHexID(city));

  // Sets of positions make the check independent of the order of the neighbour lists. Neighbours
  // are two rows away in the same column or one row away in the next: three lands and three waters
  // fill all six sides of (2, 8).
  std::set<std::pair<int, int>> lands, waters;
  for (const LandID land : map.getCityNeighborLands(city)) {
    const HexRecord& hex = map.getHex(map.getLandHexID(land));
    lands.insert({hex.column(), hex.row()});
  }
  for (const WaterID water : map.getCityNeighborWaters(city)) {
    const HexRecord& hex = map.getHex(map.getWaterHexID(water));
    waters.insert({hex.column(), hex.row()});
  }
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((std::set<std::pair<int, int>>{{2, 6}, {3, 7}, {3, 9}}), lands);
  EXPECT_EQ((std::set<std::pair<int, int>>{{1, 7}, {1, 9}, {2, 10}}), waters);
}

} // namespace
