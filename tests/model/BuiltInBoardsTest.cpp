#include "model/BuiltInBoards.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/TavrelMaps.h"
#include "model/TavrelSymbols.h"

namespace {

using namespace Tavrel;

// Every table a reader of the map can reach.
void expectSameMap(const MapConfiguration& expected, const MapConfiguration& actual) {
  ASSERT_EQ(expected.getMaxHexID(), actual.getMaxHexID());
  ASSERT_EQ(expected.getMaxCityID(), actual.getMaxCityID());
  ASSERT_EQ(expected.getMaxLandID(), actual.getMaxLandID());
  ASSERT_EQ(expected.getMaxWaterID(), actual.getMaxWaterID());
  EXPECT_EQ(expected.getHexMinCol(), actual.getHexMinCol());
  EXPECT_EQ(expected.getHexMaxCol(), actual.getHexMaxCol());
  EXPECT_EQ(expected.getHexMinRow(), actual.getHexMinRow());
  EXPECT_EQ(expected.getHexMaxRow(), actual.getHexMaxRow());
  EXPECT_EQ(expected.numTwoPieceCities(), actual.numTwoPieceCities());
  EXPECT_EQ(expected.getThreePieceCityID(), actual.getThreePieceCityID());
  for (HexID id(0); id <= expected.getMaxHexID(); ++id) {
    const HexRecord& hex = expected.getHex(id);
    EXPECT_EQ(hex, actual.getHex(id));
    EXPECT_EQ(id, actual.getHexID(hex.column(), hex.row()));
    EXPECT_EQ(expected.getHexNeighbors(id), actual.getHexNeighbors(id));
  }
  for (CityID city(0); city <= expected.getMaxCityID(); ++city) {
    EXPECT_EQ(expected.getCityHexID(city), actual.getCityHexID(city));
    EXPECT_EQ(expected.getCityNeighborLands(city), actual.getCityNeighborLands(city));
    EXPECT_EQ(expected.getCityNeighborWaters(city), actual.getCityNeighborWaters(city));
  }
  for (LandID land(0); land <= expected.getMaxLandID(); ++land) {
    EXPECT_EQ(expected.getLandHexID(land), actual.getLandHexID(land));
    EXPECT_EQ(expected.getLandNeighborCities(land), actual.getLandNeighborCities(land));
  }
  for (WaterID water(0); water <= expected.getMaxWaterID(); ++water) {
    EXPECT_EQ(expected.getWaterHexID(water), actual.getWaterHexID(water));
    EXPECT_EQ(expected.getWaterNeighborCities(water), actual.getWaterNeighborCities(water));
  }
  EXPECT_TRUE(actual.internallyConsistent());
}

struct Board {
  const char* name;
  void (*build)(MapConfiguration&);
};

const Board BOARDS[] = {
    {"twoPlayers", initMap2p},
    {"threePlayers", initMap3p},
    {"fourPlayers", initMap4p},
    {"test", TavrelTestUtility::initTestMap},
};

class BuiltInBoardsTest : public ::testing::TestWithParam<Board> {
protected:
  ~BuiltInBoardsTest() override { setBuiltInBoards(nullptr); }
};

// The first copy comes from the board's first build, the second from the
// store alone; both replace a map that was half built, as a build does.
TEST_P(BuiltInBoardsTest, CopiesFromTheStoreAreTheBoardBuiltFromItsLists) {
  MapConfiguration fromLists;
  GetParam().build(fromLists);

  BuiltInBoards boards;
  setBuiltInBoards(&boards);
  for (int copy = 0; copy < 2; ++copy) {
    MapConfiguration map;
    map.addHexList("40,40\n", Tavrel::city3);
    GetParam().build(map);
    expectSameMap(fromLists, map);
    // Finished like a built map: a new build must start with clear().
    EXPECT_THROW(map.addHexList("1,1\n", Tavrel::land), ZTypes::ZException);
  }
}

// A board copied from a store stays whole when the store goes, as it does at
// every shut-down of the engine, and builds go back to the lists.
TEST_P(BuiltInBoardsTest, CopiesOutliveTheStore) {
  MapConfiguration fromLists;
  GetParam().build(fromLists);

  MapConfiguration copied;
  {
    const std::unique_ptr<BuiltInBoards> boards(new BuiltInBoards());
    setBuiltInBoards(boards.get());
    GetParam().build(copied);
    setBuiltInBoards(nullptr);
  }
  expectSameMap(fromLists, copied);
  MapConfiguration rebuilt;
  GetParam().build(rebuilt);
  expectSameMap(fromLists, rebuilt);
}

INSTANTIATE_TEST_SUITE_P(Boards, BuiltInBoardsTest, ::testing::ValuesIn(BOARDS),
                         [](const ::testing::TestParamInfo<Board>& info) { return info.param.name; });

} // namespace
