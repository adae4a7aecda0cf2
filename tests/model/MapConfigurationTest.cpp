/*
 * Follows a map from hex-list text to a finished board. addHexList parses lines and gathers
 * positions by kind; finishInit checks them, numbers the hexes and builds the neighbour lists that
 * the lookups then answer from. A finished map accepts no more lists until clear, and a refused
 * finish leaves the map unbuilt but keeps its lists. Tables of good and bad texts, a board with
 * known numbering and a set of broken maps supply the expected results.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ModelTestSupport.h"
#include "model/MapConfiguration.h"
#include "model/TavrelMaps.h"

namespace {

using ModelTestSupport::thrownMessage;
using ZTypes::Symbol;
using ZTypes::ZBadParameterException;
using ZTypes::ZException;
using namespace Tavrel;

// Column first, then row, as in the text format. Comparing two of these also compares the order of
// the hexes.
typedef std::vector<std::pair<int, int>> Positions;

// The positions of a finished map in HexID order.
Positions positionsOf(const MapConfiguration& map) {
  Positions positions;
  // An empty map reports HexID() as its largest ID. That orders below 0, so the loop does not run
  // and the result is empty.
  for (HexID id(0); id <= map.getMaxHexID(); ++id) {
    positions.emplace_back(map.getHex(id).column(), map.getHex(id).row());
  }
  return positions;
}

// Writes positions in the format addHexList reads: {2,4} becomes "2,4" and a line feed.
std::string lines(const Positions& positions) {
  std::string text;
  for (const auto& p : positions) {
    text += std::to_string(p.first) + "," + std::to_string(p.second) + "\n";
  }
  return text;
}

// A list of n distinct even positions, one row per position.
std::string evenPositions(int n, int column = 0) {
  Positions positions;
  for (int i = 0; i < n; ++i) {
    // The row is always even, so the column must be even too if the map is to be finished: a
    // position whose column and row add up to an odd number is refused.
    positions.emplace_back(column, 2 * i);
  }
  return lines(positions);
}

// ---------------------------------------------------------------------------
// The hex-list text format

struct ParseCase {
  // Also the suffix of the test name, so it must be unique and free of blanks and signs.
  const char* name;
  const char* text;
  Positions positions; // in map order
  const char* error;   // null when the text is good
};

// The tests compare whole messages, so these texts must match the thrown ones letter for letter.
const char* const NOT_A_NUMBER = "Error, coordinate is not a number";
const char* const ONE_FIELD = "Error, two coorindates not found on line";
const char* const NO_FIELD = "Error, two coorindates not found on (empty?) line";

// Empty fields are skipped, so ",3,5" reads as 3 and 5 and ",," has no field at all. A field of
// blanks does count: it fails as a number before the missing second field matters. Coordinates
// must lie between -32768 and 32767. The good positions also have even sums, because the test
// finishes the map. In "extremes" the expected order differs from the text, as row -32767 comes
// before row 32766.
const ParseCase PARSE_CASES[] = {
    {"crlf", "3,5\r\n4,6\r\n", {{3, 5}, {4, 6}}, nullptr},
    {"lfWithEmptyLine", "3,5\n\n4,6\n", {{3, 5}, {4, 6}}, nullptr},
    {"crAlone", "3,5\r4,6", {{3, 5}, {4, 6}}, nullptr},
    {"lineEndsOnly", "\r\n\n\r", {}, nullptr},
    {"empty", "", {}, nullptr},
    {"blanksAround", "  3,5 \n\t4 ,  6\t\n", {{3, 5}, {4, 6}}, nullptr},
    {"thirdFieldIgnored", "3,5,seven\n", {{3, 5}}, nullptr},
    {"leadingComma", ",3,5\n", {{3, 5}}, nullptr},
    {"doubleComma", "3,,5\n", {{3, 5}}, nullptr},
    {"signsAndZeros", "+3,-05\n", {{3, -5}}, nullptr},
    {"extremes", "-32768,32766\n32767,-32767\n", {{32767, -32767}, {-32768, 32766}}, nullptr},
    {"oneNumber", "3,5\n3\n", {}, ONE_FIELD},
    {"commasOnly", ",,\n", {}, NO_FIELD},
    {"letter", "a,5\n", {}, NOT_A_NUMBER},
    {"numberThenLetter", "3x,5\n", {}, NOT_A_NUMBER},
    {"rowLetter", "3,b\n", {}, NOT_A_NUMBER},
    {"blankBetweenDigits", "1 2,4\n", {}, NOT_A_NUMBER},
    {"tooLarge", "32768,0\n", {}, NOT_A_NUMBER},
    {"tooSmall", "-32769,1\n", {}, NOT_A_NUMBER},
    {"manyDigits", "99999999999999999999,1\n", {}, NOT_A_NUMBER},
    {"signOnly", "-,5\n", {}, NOT_A_NUMBER},
    {"blanksOnly", "   \n", {}, NOT_A_NUMBER},
};

class HexListParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HexListParseTest, ReadsPositionsOrRefusesTheLine) {
  const ParseCase& c = GetParam();
  if (c.error != nullptr) {
    EXPECT_EQ(c.error,
              thrownMessage<ZBadParameterException>([&] { MapConfiguration::validateHexList(c.text); }));
    MapConfiguration map;
    // Checking a text and adding it must refuse it with the same message, or a list could pass the
    // check and still fail while the map is built.
    EXPECT_EQ(c.error, thrownMessage<ZBadParameterException>([&] { map.addHexList(c.text, water); }));
    return;
  }
  EXPECT_EQ(c.positions.size(), MapConfiguration::validateHexList(c.text));
  MapConfiguration map;
  // Water can be finished without a city or land beside it, so a failure here points to the
  // parsing.
  map.addHexList(c.text, water);
  map.finishInit();
  EXPECT_EQ(c.positions, positionsOf(map));
}

INSTANTIATE_TEST_SUITE_P(Texts, HexListParseTest, ::testing::ValuesIn(PARSE_CASES),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(MapConfigurationTest, ABadLineKeepsTheLinesBeforeItAndTheState) {
  MapConfiguration map;
  // Lines are stored as they are read: 1,1 and 2,2 are kept, x,3 stops the call, and 4,4 is never
  // reached.
  EXPECT_EQ(NOT_A_NUMBER,
            thrownMessage<ZBadParameterException>([&] { map.addHexList("1,1\n2,2\nx,3\n4,4\n", land); }));
  // Still accepting lists: the state did not change.
  map.addHexList("5,5\n", land);
  map.finishInit();
  EXPECT_EQ((Positions{{1, 1}, {2, 2}, {5, 5}}), positionsOf(map));
}

TEST(MapConfigurationTest, CountsPositionsAsAByte) {
  // 300 - 256 = 44. The returned count cannot tell a list of 300 positions from one of 44.
  EXPECT_EQ(44, MapConfiguration::validateHexList(evenPositions(300)));
}

// ---------------------------------------------------------------------------
// The test board

struct HexRow {
  // One expected hex. The index counts within cities, lands or waters, and the city kinds share
  // one numbering: the three-piece city at 2,8 comes third among the cities and so has CityID 2.
  int column;
  int row;
  Symbol kind;
  int index; // CityID, LandID or WaterID
};

// HexID order.
const HexRow TEST_BOARD[] = {
    {1, 1, water, 0},   {3, 1, water, 1},   {5, 1, water, 2},   {2, 2, water, 3},   {4, 2, water, 4},
    {1, 3, water, 5},   {3, 3, water, 6},   {5, 3, water, 7},   {2, 4, city1, 0},   {4, 4, water, 8},
    {1, 5, water, 9},   {3, 5, land, 0},    {5, 5, water, 10},  {2, 6, land, 1},    {4, 6, city1, 1},
    {1, 7, water, 11},  {3, 7, land, 2},    {5, 7, water, 12},  {2, 8, city3, 2},   {4, 8, land, 3},
    {1, 9, water, 13},  {3, 9, land, 4},    {5, 9, water, 14},  {2, 10, water, 15}, {4, 10, city1, 3},
    {3, 11, water, 16}, {5, 11, water, 17}, {2, 12, water, 18}, {4, 12, water, 19},
};

class TestBoardTest : public ::testing::Test {
protected:
  // Builds the board anew for each test, so one that clears mMap does not disturb the others.
  void SetUp() override { TavrelTestUtility::initTestMap(mMap); }
  MapConfiguration mMap;
};

TEST_F(TestBoardTest, NumbersHexesInRowThenColumnOrder) {
  // The board has 29 hexes, numbered from 0. Row decides first and column second: 1,1 3,1 5,1 take
  // 0 to 2, then 2,2 and 4,2 take 3 and 4.
  ASSERT_EQ(28, mMap.getMaxHexID()());
  for (HexID id(0); id <= mMap.getMaxHexID(); ++id) {
    const HexRow& expected = TEST_BOARD[id()];
    const HexRecord& record = mMap.getHex(id);
    SCOPED_TRACE(id());
    EXPECT_EQ(expected.column, record.column());
    EXPECT_EQ(expected.row, record.row());
    EXPECT_EQ(expected.kind, record.type());
    // The position must lead back to the same ID, so the two directions of lookup are checked
    // against each other.
    EXPECT_EQ(id, mMap.getHexID(record.column(), record.row()));
    if (expected.kind == land) {
      EXPECT_EQ(HexIDType(HexIDType::land), record.getHexIDType());
      EXPECT_EQ(LandID(expected.index), record.getLandID());
      EXPECT_EQ(id, mMap.getLandHexID(LandID(expected.index)));
    } else if (expected.kind == water) {
      EXPECT_EQ(HexIDType(HexIDType::water), record.getHexIDType());
      EXPECT_EQ(WaterID(expected.index), record.getWaterID());
      EXPECT_EQ(id, mMap.getWaterHexID(WaterID(expected.index)));
    } else {
      EXPECT_EQ(HexIDType(HexIDType::city), record.getHexIDType());
      EXPECT_EQ(CityID(expected.index), record.getCityID());
      EXPECT_EQ(id, mMap.getCityHexID(CityID(expected.index)));
    }
  }
}

TEST_F(TestBoardTest, KnowsItsCitiesAndBounds) {
  EXPECT_EQ(3, mMap.getMaxCityID()());
  EXPECT_EQ(4, mMap.getMaxLandID()());
  EXPECT_EQ(19, mMap.getMaxWaterID()());
  EXPECT_EQ(CityID(2), mMap.getThreePieceCityID());
  EXPECT_EQ(0, mMap.numTwoPieceCities());
  // Indexed by CityID. The 3 belongs to the city at 2,8; the other three cities hold one piece
  // each.
  const int capacities[] = {1, 1, 3, 1};
  for (int city = 0; city < 4; ++city) {
    EXPECT_EQ(capacities[city], mMap.getCityCapacity(CityID(city)));
  }
  EXPECT_EQ(1, mMap.getHexMinCol());
  EXPECT_EQ(5, mMap.getHexMaxCol());
  EXPECT_EQ(1, mMap.getHexMinRow());
  EXPECT_EQ(12, mMap.getHexMaxRow());
  EXPECT_TRUE(mMap.internallyConsistent());
}

// Walks the filled part of a neighbour list, so unused slots do not appear and the expected
// vectors can be shorter than the list's capacity.
template <typename Array> std::vector<int> values(const Array& array) {
  std::vector<int> result;
  for (const auto& id : array) {
    result.push_back(id.getZLong());
  }
  return result;
}

TEST_F(TestBoardTest, NeighbourListsFollowTheNeighbourOrder) {
  // Hex 4 lies at 4,2. Its neighbours are 3,1 5,1 3,3 5,3 and 4,4; the sixth place, 4,0, is not on
  // the board and is left out instead of being stored as none.
  EXPECT_EQ((std::vector<int>{1, 2, 6, 7, 9}), values(mMap.getHexNeighbors(HexID(4))));
  // Hex 18 at 2,8 has six neighbours: first the one two rows less, then the pairs one row less and
  // one row more, then the one two rows more.
  EXPECT_EQ((std::vector<int>{13, 15, 16, 20, 21, 23}), values(mMap.getHexNeighbors(HexID(18))));

  // Indexed by LandID, with CityIDs as values. Land 0 at 3,5 touches the cities at 2,4 and 4,6,
  // which are 0 and 1.
  const std::vector<int> landCities[] = {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}};
  for (int land = 0; land < 5; ++land) {
    EXPECT_EQ(landCities[land], values(mMap.getLandNeighborCities(LandID(land)))) << land;
  }
  // Water 0 at 1,1 touches no city, which gives an empty list and not an error.
  EXPECT_EQ(std::vector<int>{}, values(mMap.getWaterNeighborCities(WaterID(0))));
  EXPECT_EQ(std::vector<int>{1}, values(mMap.getWaterNeighborCities(WaterID(8))));

  const std::vector<int> cityLands[] = {{0, 1}, {0, 2, 3}, {1, 2, 4}, {3, 4}};
  // City 0 at 2,4 has waters 3, 5, 6 and 9. Four is the most a city may have, and with its two
  // lands they fill its six sides.
  const std::vector<int> cityWaters[] = {{3, 5, 6, 9}, {8, 10, 12}, {11, 13, 15}, {14, 16, 17, 19}};
  for (int city = 0; city < 4; ++city) {
    EXPECT_EQ(cityLands[city], values(mMap.getCityNeighborLands(CityID(city)))) << city;
    EXPECT_EQ(cityWaters[city], values(mMap.getCityNeighborWaters(CityID(city)))) << city;
  }
  // The slots beyond a list's size hold none.
  EXPECT_EQ(LandID(), mMap.getCityNeighborLands(CityID(0))[5]);
}

TEST_F(TestBoardTest, LookupsOutsideTheMapAnswerNoneOrThrow) {
  EXPECT_EQ(HexID(), mMap.getHexID(0, 0));  // outside the bounds
  EXPECT_EQ(HexID(), mMap.getHexID(6, 2));  // outside the bounds
  EXPECT_EQ(HexID(), mMap.getHexID(2, 3));  // odd position inside
  EXPECT_EQ(HexID(), mMap.getHexID(3, 13)); // outside the bounds
  EXPECT_EQ(HexID(), mMap.getHexID(1, 11)); // even and empty inside
  // Unlike positions, which may be probed freely, an ID outside the map is an error. The largest
  // ID is 28, so 29 is the first one refused.
  EXPECT_THROW(mMap.getHex(HexID(-1)), std::out_of_range);
  EXPECT_THROW(mMap.getHex(HexID(29)), std::out_of_range);
  EXPECT_THROW(mMap.getCityNeighborLands(CityID(4)), std::out_of_range);
  EXPECT_THROW(mMap.getWaterHexID(WaterID(20)), std::out_of_range);
  EXPECT_EQ("vector::at index out of range",
            thrownMessage<std::out_of_range>([&] { mMap.getLandNeighborCities(LandID(-1)); }));
}

TEST_F(TestBoardTest, RecordsRefuseTheWrongKindOfIdentifier) {
  // Hex 8 is the city at 2,4 and hex 11 the land at 3,5. Their city and land numbers are both 0,
  // so without the refusal a wrong call could pass for a good answer.
  const HexRecord& city = mMap.getHex(HexID(8));
  const HexRecord& landHex = mMap.getHex(HexID(11));
  EXPECT_EQ("attempt to get LandID for non-land", thrownMessage<ZException>([&] { city.getLandID(); }));
  EXPECT_EQ("attempt to get WaterID for non-water", thrownMessage<ZException>([&] { city.getWaterID(); }));
  EXPECT_EQ("attempt to get CityID for non-city", thrownMessage<ZException>([&] { landHex.getCityID(); }));
}

TEST_F(TestBoardTest, NumberingDoesNotDependOnListOrLineOrder) {
  // These locals hide the symbols of the same name, which is why the kinds are written with
  // Tavrel:: below.
  Positions water, land, city1List;
  for (const HexRow& row : TEST_BOARD) {
    Positions& list = row.kind == Tavrel::water ? water : row.kind == Tavrel::land ? land : city1List;
    // The choice above would put the three-piece city into the city1 list. It is left out here and
    // added on its own as "2,8".
    if (row.kind != city3) {
      list.insert(list.begin(), {row.column, row.row}); // reversed
    }
  }
  MapConfiguration map;
  map.addHexList(lines(water), Tavrel::water);
  map.addHexList("2,8\n", city3);
  map.addHexList(lines(land), Tavrel::land);
  map.addHexList(lines(city1List), city1);
  map.finishInit();
  ASSERT_EQ(mMap.getMaxHexID(), map.getMaxHexID());
  for (HexID id(0); id <= map.getMaxHexID(); ++id) {
    // Compares whole records, so position, kind and number must agree although lists and lines
    // came in another order.
    EXPECT_EQ(mMap.getHex(id), map.getHex(id));
  }
}

TEST_F(TestBoardTest, CopiesAreIndependentOfTheOriginal) {
  const MapConfiguration copy(mMap);
  // Emptying the original must not reach the copy, whose positions and neighbour lists are read
  // below.
  mMap.clear();
  EXPECT_EQ(HexID(), mMap.getMaxHexID());
  EXPECT_EQ(HexID(), mMap.getHexID(2, 8));
  EXPECT_EQ(HexID(18), copy.getHexID(2, 8));
  EXPECT_EQ((std::vector<int>{1, 2, 4}), values(copy.getCityNeighborLands(CityID(2))));
  EXPECT_TRUE(copy.internallyConsistent());

  MapConfiguration assigned;
  assigned = copy;
  EXPECT_EQ(copy.getHex(HexID(21)), assigned.getHex(HexID(21)));
}

// ---------------------------------------------------------------------------
// Building

TEST(MapConfigurationTest, CopyOfAMapBeingBuiltCanBeFinished) {
  MapConfiguration map;
  map.addHexList("2,4\n", city3);
  // Copying before finishInit carries over the lists gathered so far and the right to add more.
  // The copy ends with two hexes and the original with one, so their largest IDs are 1 and 0.
  MapConfiguration copy(map);
  copy.addHexList("2,2\n", land);
  copy.finishInit();
  map.finishInit();
  EXPECT_EQ(1, copy.getMaxHexID()());
  EXPECT_EQ(0, map.getMaxHexID()());
}

TEST(MapConfigurationTest, StateRulesForListsAndFinishing) {
  MapConfiguration map;
  TavrelTestUtility::initTestMap(map);
  EXPECT_EQ("bad state for adding a hex list; need to call clear()",
            thrownMessage<ZException>([&] { map.addHexList("1,1\n", water); }));
  // finishInit works once per build: a finished map must be cleared before it can be finished
  // again.
  EXPECT_EQ("bad state for adding a hex list", thrownMessage<ZException>([&] { map.finishInit(); }));
  // Building twice gives the same map: the builder clears first.
  TavrelTestUtility::initTestMap(map);
  EXPECT_EQ(28, map.getMaxHexID()());

  map.clear();
  map.finishInit(); // nothing added: an empty map
  EXPECT_EQ(HexID(), map.getMaxHexID());
  EXPECT_EQ(CityID(), map.getMaxCityID());
  EXPECT_EQ(HexID(), map.getHexID(0, 0));
  // Finishing an empty map succeeds, yet it does not count as consistent.
  EXPECT_FALSE(map.internallyConsistent());
}

TEST(MapConfigurationTest, CityNeighbourListsSkipOtherCities) {
  MapConfiguration map;
  map.addHexList("2,4\n", city3);
  map.addHexList("3,5\n", city1);
  map.addHexList("2,2\n", land);
  map.addHexList("2,6\n", water);
  map.finishInit();
  // In row order the hexes are 2,2 2,4 3,5 and 2,6, so this city gets CityID 0 and the one at 3,5
  // CityID 1. The two touch, but neither may show up in the other's land or water list.
  const CityID city = map.getHex(map.getHexID(2, 4)).getCityID();
  EXPECT_EQ(std::vector<int>{0}, values(map.getCityNeighborLands(city)));
  EXPECT_EQ(std::vector<int>{0}, values(map.getCityNeighborWaters(city)));
  EXPECT_EQ(std::vector<int>{0}, values(map.getLandNeighborCities(LandID(0))));
  // The land at 2,2 touches the city at 2,4 but not the one at 3,5, whose land list is therefore
  // empty.
  EXPECT_EQ(std::vector<int>{}, values(map.getCityNeighborLands(CityID(1))));
  EXPECT_TRUE(map.internallyConsistent());
}

TEST(MapConfigurationTest, MapWithoutThreePieceCityBuildsButIsNotConsistent) {
  MapConfiguration map;
  map.addHexList("2,4\n", city1);
  map.addHexList("2,2\n", land);
  map.finishInit();
  // A missing three-piece city does not stop the build. Code that needs one must check this ID or
  // internallyConsistent.
  EXPECT_EQ(CityID(), map.getThreePieceCityID());
  EXPECT_FALSE(map.internallyConsistent());
}

TEST(MapConfigurationTest, CoordinateExtremesNeedNoSpanSizedTable) {
  MapConfiguration map;
  // The map has four hexes spread over 65536 columns and 65536 rows. A table with a cell for each
  // place would need over four billion cells, so storage has to follow the number of hexes.
  map.addHexList("-32768,-32768\n32767,32767\n", water);
  map.addHexList("-32768,32766\n", city3);
  map.addHexList("32767,-32767\n", land);
  map.finishInit();
  EXPECT_EQ(3, map.getMaxHexID()());
  EXPECT_EQ(HexID(0), map.getHexID(-32768, -32768));
  EXPECT_EQ(HexID(3), map.getHexID(32767, 32767));
  EXPECT_EQ(HexID(), map.getHexID(0, 0));
  // Neighbour positions must not wrap at 16 bits. Two rows less than -32768 would become 32766,
  // where the city in the same column lies; two rows more than 32767 would become -32767, where
  // the land lies. Both would then appear as false neighbours.
  EXPECT_TRUE(map.getHexNeighbors(HexID(0)).empty());
  EXPECT_TRUE(map.getHexNeighbors(HexID(3)).empty());
  EXPECT_EQ(-32768, map.getHexMinCol());
  EXPECT_EQ(32767, map.getHexMaxRow());
}

struct BrokenMap {
  const char* name;
  // Added in this order before the build. Each entry pairs a list text with the kind of its hexes.
  std::vector<std::pair<std::string, Symbol>> lists;
  const char* message;
};

const std::vector<BrokenMap>& brokenMaps() {
  // The limit rows sit one above the largest accepted count: 40 cities against 39, 101 lands
  // against 100 and 109 waters against 108. Several rows have no three-piece city, which does not
  // hide the expected message because its absence is no build error.
  static const std::vector<BrokenMap> maps = {
      {"oddPosition", {{"2,4\n", city3}, {"2,3\n", land}}, "found invalid hex with address"},
      {"twoThreePieceCities", {{"2,4\n4,4\n", city3}}, "detected at least two three-piece cities"},
      {"fortyCities", {{evenPositions(40), city1}}, "too many cities"},
      {"landOverLimit", {{evenPositions(101), land}}, "too many land hexes"},
      {"waterOverLimit", {{evenPositions(109), water}}, "too many water hexes"},
      {"repeatInOneList",
       {{"2,4\n", city3}, {"2,2\n4,4\n2,2\n", land}},
       "map lists repeat the hex position 2,2"},
      {"repeatAcrossLists",
       {{"2,4\n", city3}, {"2,2\n", land}, {"2,2\n", water}},
       "map lists repeat the hex position 2,2"},
      {"fiveWatersAroundACity",
       {{"2,4\n", city3}, {"2,2\n1,3\n3,3\n1,5\n3,5\n", water}},
       "city at 2,4 has more than 4 water neighbours"},
      {"landBetweenThreeCities",
       {{"2,2\n", city3}, {"1,5\n3,5\n", city1}, {"2,4\n", land}},
       "land hex at 2,4 borders more than 2 cities"},
      {"waterBetweenThreeCities",
       {{"2,2\n", city3}, {"1,5\n3,5\n", city1}, {"2,4\n", water}},
       "water hex at 2,4 borders more than 2 cities"},
  };
  return maps;
}

class BrokenMapTest : public ::testing::TestWithParam<BrokenMap> {};

TEST_P(BrokenMapTest, IsRefusedAndLeavesTheConfigurationUnbuilt) {
  const BrokenMap& broken = GetParam();
  MapConfiguration map;
  for (const auto& list : broken.lists) {
    // Adding does not look at limits, repeats, odd positions or borders, so these lists are
    // accepted and the error has to come from finishInit.
    map.addHexList(list.first, list.second);
  }
  EXPECT_EQ(broken.message, thrownMessage<ZException>([&] { map.finishInit(); }));
  EXPECT_EQ(HexID(), map.getMaxHexID());
  // Several of these maps list 2,4. A refused build must not leave it findable, or callers would
  // see a half-built map.
  EXPECT_EQ(HexID(), map.getHexID(2, 4));
  // The lists are kept: the same build fails the same way.
  EXPECT_EQ(broken.message, thrownMessage<ZException>([&] { map.finishInit(); }));
  // And a fresh start works.
  map.clear();
  map.addHexList("2,4\n", city3);
  map.finishInit();
  EXPECT_EQ(0, map.getMaxHexID()());
}

INSTANTIATE_TEST_SUITE_P(Maps, BrokenMapTest, ::testing::ValuesIn(brokenMaps()),
                         [](const ::testing::TestParamInfo<BrokenMap>& info) { return info.param.name; });

TEST(MapConfigurationTest, LimitsAreInclusive) {
  MapConfiguration map;
  // Neighbours are at most one column apart, so the lists in columns 0, 2 and 4 do not touch and
  // the border rules stay out of the way.
  map.addHexList(evenPositions(38, 0), city1);
  map.addHexList("1,1\n", city3);
  map.addHexList(evenPositions(100, 2), land);
  map.addHexList(evenPositions(108, 4), water);
  map.finishInit();
  // 38 + 1 + 100 + 108 = 247 hexes, so the largest ID is 246. The 39 cities include the
  // three-piece one.
  EXPECT_EQ(246, map.getMaxHexID()());
  EXPECT_EQ(38, map.getMaxCityID()());
  EXPECT_EQ(99, map.getMaxLandID()());
  EXPECT_EQ(107, map.getMaxWaterID()());
}

TEST(MapConfigurationTest, RefusesLimitErrorsAsBadParameters) {
  MapConfiguration map;
  map.addHexList(evenPositions(40), city1);
  // The broken maps are caught as ZException, the wider type. This pins the narrower one, which
  // callers can use to tell bad input from a call in the wrong state.
  EXPECT_EQ("too many cities", thrownMessage<ZBadParameterException>([&] { map.finishInit(); }));
}

TEST(MapConfigurationTest, UnknownKindIsRefusedAndSpoilsTheBuildUntilCleared) {
  MapConfiguration map;
  map.addHexList("2,4\n", city3);
  // The hex is stored although the call throws, so the map cannot be finished until clear. A line
  // that cannot be parsed differs: it adds nothing and building may go on.
  EXPECT_EQ("attempt to add hex that is neither city, land, nor water",
            thrownMessage<ZBadParameterException>([&] { map.addHexList("2,2\n", Tavrel::ship); }));
  EXPECT_EQ("bad type assigned to hex", thrownMessage<ZBadParameterException>([&] { map.finishInit(); }));

  // Counted among the hexes, though in no kind.
  MapConfiguration full;
  // With 39, 100 and 108 hexes each kind is exactly at its limit, 247 together. The refused hex
  // makes 248, so the limit on the total is what fails, ahead of the complaint about its type.
  full.addHexList(evenPositions(39, 0), city1);
  full.addHexList(evenPositions(100, 2), land);
  full.addHexList(evenPositions(108, 4), water);
  EXPECT_THROW(full.addHexList("7,7\n", Tavrel::ship), ZBadParameterException);
  EXPECT_EQ("too many hexes", thrownMessage<ZException>([&] { full.finishInit(); }));
}

TEST(MapHexTypeTest, NamesTheFiveLists) {
  // The position in this array is the numeric value of the kind, so the order must follow the
  // numbering of MapHexType from 0 to 4.
  const Symbol expected[] = {land, water, city1, city2, city3};
  for (int kind = 0; kind < MapHexType::NUMBER_OF_MAP_HEX_TYPES; ++kind) {
    EXPECT_EQ(expected[kind], MapHexType(static_cast<ZTypes::ZUByte>(kind)).getSymbol());
  }
  EXPECT_EQ("bad MapHexType", thrownMessage<ZBadParameterException>([] { MapHexType(5).getSymbol(); }));
}

} // namespace
