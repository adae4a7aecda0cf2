/*
 * Checks how a game configuration picks its map and the numbers that depend on it. A table of
 * setup calls covers the built-in and test maps, and further tests cover custom maps made from a
 * definition. Refused setups must leave the earlier configuration whole. Equality compares the
 * settings but not the built map, so tests that care about the map read its hex, land or city ids
 * separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ModelTestSupport.h"
#include "model/GameConfiguration.h"

namespace {

using ModelTestSupport::thrownMessage;
using namespace Tavrel;

struct SetupCase {
  const char* name;
  std::function<void(GameConfiguration&)> setup;
  int players;
  GameMapTypeEnum mapType;
  ZTypes::Symbol gameMap;
  int piecesPerType;
  // Held as text so that one column can take either outcome.
  std::string lands; // the count, or the refusal
  int cities;
};

// On the original maps the pieces of each kind rise by three with each further player: 7, 10 and
// 13. The test map keeps two pieces and four cities whatever the player count. Its setup accepts
// three players, and the refusal comes later, when the number of lands is asked for.
const SetupCase SETUPS[] = {
    {"default", [](GameConfiguration&) {}, 2, GameMapTypeEnum::original, Tavrel::original, 7, "30", 17},
    {"original3", [](GameConfiguration& c) { c.setupOriginalMap(3); }, 3, GameMapTypeEnum::original,
     Tavrel::original, 10, "43", 26},
    {"original4", [](GameConfiguration& c) { c.setupOriginalMap(4); }, 4, GameMapTypeEnum::original,
     Tavrel::original, 13, "56", 34},
    {"test2", [](GameConfiguration& c) { c.setupTestMap(2); }, 2, GameMapTypeEnum::test, Tavrel::test, 2, "5",
     4},
    {"test3", [](GameConfiguration& c) { c.setupTestMap(3); }, 3, GameMapTypeEnum::test, Tavrel::test, 2,
     "bad number of players", 4},
    {"backToOriginal2",
     [](GameConfiguration& c) {
       // Leaves other values behind on purpose. The second call must replace them all, so this row
       // expects the same results as the default one.
       c.setupTestMap(4);
       c.setupOriginalMap(2);
     },
     2, GameMapTypeEnum::original, Tavrel::original, 7, "30", 17},
};

class GameConfigurationSetupTest : public testing::TestWithParam<SetupCase> {};

TEST_P(GameConfigurationSetupTest, PiecesLandsAndMap) {
  const SetupCase& c = GetParam();
  GameConfiguration configuration;
  c.setup(configuration);
  EXPECT_EQ(configuration.getPlayerCount(), c.players);
  EXPECT_EQ(configuration.getMapType(), GameMapType(c.mapType));
  EXPECT_EQ(configuration.getGameMap(), c.gameMap);
  EXPECT_EQ(configuration.numPiecesPerType(), c.piecesPerType);
  std::string lands;
  // The exception is caught and its text compared in place of the count, so the remaining checks
  // still run for that row.
  try {
    lands = std::to_string(configuration.numLands());
  } catch (const ZTypes::ZBadParameterException& e) {
    lands = e.what();
  }
  EXPECT_EQ(lands, c.lands);
  // Ids start at 0, so the highest one plus one is the number of cities. The second pair of
  // brackets takes the plain number out of the id.
  EXPECT_EQ(configuration.getMapConfiguration().getMaxCityID()() + 1, c.cities);
  EXPECT_EQ(configuration.getFirstPlayer(), 0);
  EXPECT_FALSE(configuration.getAdvancedGame());
  EXPECT_FALSE(configuration.getClassicRules());
}

INSTANTIATE_TEST_SUITE_P(Maps, GameConfigurationSetupTest, testing::ValuesIn(SETUPS),
                         [](const testing::TestParamInfo<SetupCase>& info) { return info.param.name; });

TEST(GameConfigurationTest, BadPlayerCountsChangeNothing) {
  // Two to four players are accepted, so 1 and 5 lie just outside the range on either side.
  for (const int count : {0, 1, 5}) {
    GameConfiguration configuration;
    // Differs from a default configuration in player count and map, so a refused call that fell
    // back to the defaults would be noticed.
    configuration.setupTestMap(3);
    const auto attempt = [&](const std::function<void()>& call) {
      EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>(call), "bad value for playerCount");
      EXPECT_EQ(configuration.getPlayerCount(), 3);
      EXPECT_EQ(configuration.getMapType(), GameMapType(GameMapTypeEnum::test));
      EXPECT_EQ(configuration.getGameMap(), Tavrel::test);
      // Highest land id of the five lands on the test map, which shows that the built map was kept
      // along with the settings.
      EXPECT_EQ(configuration.getMapConfiguration().getMaxLandID()(), 4);
    };
    const ZTypes::ZUByte bad = static_cast<ZTypes::ZUByte>(count);
    attempt([&] { configuration.setNumPlayers(bad); });
    attempt([&] { configuration.setupOriginalMap(bad); });
    attempt([&] { configuration.setupTestMap(bad); });
  }
}

// Three one-piece cities, one two-piece and one three-piece city for two
// players with four pieces of each kind.
GameMapDefinition customDefinition() {
  GameMapDefinition definition;
  definition.setMapID("test");
  definition.setPlayerCount(2);
  definition.setPiecesPerType(4);
  definition.setHexList(MapHexType::land, "0,0\n1,1\n0,2\n1,3\n");
  definition.setHexList(MapHexType::water, "2,0\n3,1\n2,2\n3,3\n");
  definition.setHexList(MapHexType::city1, "4,0\n5,1\n5,3\n");
  definition.setHexList(MapHexType::city2, "6,0\n");
  definition.setHexList(MapHexType::city3, "8,0\n");
  // Indexed by the number of the hex kind, and equal to the lengths of the lists above: four
  // lands, four waters, then three, one and one cities.
  const int counts[] = {4, 4, 3, 1, 1};
  for (ZTypes::ZUByte kind = 0; kind < MapHexType::NUMBER_OF_MAP_HEX_TYPES; ++kind) {
    definition.setHexCount(MapHexType(kind), static_cast<ZTypes::ZUByte>(counts[kind]));
  }
  return definition;
}

TEST(GameConfigurationTest, CustomMapIsBuiltFromItsDefinition) {
  // The caller chooses this symbol, and the configuration reports it back as its map.
  const ZTypes::Symbol mapSymbol(-3);
  GameConfiguration configuration;
  configuration.setupCustomMap(mapSymbol, customDefinition());
  EXPECT_EQ(configuration.getMapType(), GameMapType(GameMapTypeEnum::custom));
  EXPECT_EQ(configuration.getGameMap(), mapSymbol);
  EXPECT_EQ(configuration.getCustomMapDefinition(), customDefinition());
  EXPECT_EQ(configuration.numLands(), 4);
  EXPECT_EQ(configuration.numPiecesPerType(), 7); // by the player count, not the definition
  // Three one-piece cities, one two-piece and one three-piece city make five, with ids 0 to 4.
  EXPECT_EQ(configuration.getMapConfiguration().getMaxCityID()(), 4);
  EXPECT_EQ(configuration.getMapConfiguration().numTwoPieceCities(), 1);
}

TEST(GameConfigurationTest, RefusedCustomMapLeavesTheConfigurationAsItWas) {
  GameConfiguration configuration;
  // A valid custom map comes first, so there is an earlier definition, symbol and built map for
  // the refusals to preserve.
  configuration.setupCustomMap(ZTypes::Symbol(-1), customDefinition());
  const GameConfiguration before = configuration;

  GameMapDefinition twoThreePieceCities = customDefinition();
  // Both entries are well formed; it is the second three-piece city that the build refuses.
  twoThreePieceCities.setHexList(MapHexType::city3, "8,0\n7,1\n");
  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>(
                [&] { configuration.setupCustomMap(ZTypes::Symbol(-2), twoThreePieceCities); }),
            "detected at least two three-piece cities");
  GameMapDefinition badList = customDefinition();
  // Fails earlier in kind: the row is not a number, so the list itself cannot be read.
  badList.setHexList(MapHexType::land, "0,x\n");
  EXPECT_THROW(configuration.setupCustomMap(ZTypes::Symbol(-2), badList), ZTypes::ZBadParameterException);

  EXPECT_TRUE(configuration == before);
  // Equality does not look at the built map, so the map is checked through its own ids as well.
  EXPECT_EQ(configuration.getGameMap(), ZTypes::Symbol(-1));
  EXPECT_EQ(configuration.getMapConfiguration().getMaxHexID(), before.getMapConfiguration().getMaxHexID());
  // Ids do not follow the order of the lists. The city at 8,0 is listed last but is the third in
  // row 0, after 4,0 and 6,0, and has id 2.
  EXPECT_EQ(configuration.getMapConfiguration().getThreePieceCityID(), CityID(2));
}

TEST(GameConfigurationTest, ComparisonIgnoresTheBuiltMap) {
  GameConfiguration a;
  a.setupOriginalMap(3);
  GameConfiguration b;
  b.setNumPlayers(3); // the two-player board stays built
  // Makes sure the maps really differ, 26 cities against 17. Without that, the equality below
  // would show nothing.
  ASSERT_NE(a.getMapConfiguration().getMaxCityID(), b.getMapConfiguration().getMaxCityID());
  EXPECT_TRUE(a == b);

  b.setClassicRules(true);
  EXPECT_TRUE(a != b);

  // A custom definition is kept after going back to the built-in board.
  GameConfiguration c;
  c.setupCustomMap(ZTypes::Symbol(-1), customDefinition());
  c.setupOriginalMap(2);
  // Player count and map are back at their defaults, so the definition left behind is what makes
  // the two unequal.
  EXPECT_TRUE(c != GameConfiguration());
}

TEST(GameConfigurationTest, ACopyHoldsAnEqualMap) {
  GameConfiguration original;
  original.setupOriginalMap(4);
  original.setAdvancedGame(true);
  const GameConfiguration copy(original);
  EXPECT_TRUE(copy == original);
  EXPECT_EQ(copy.getMapConfiguration().getMaxHexID(), original.getMapConfiguration().getMaxHexID());
  // Reads a hex through the copy's own map, since equality would not notice a map that was missing
  // or different.
  EXPECT_EQ(copy.getMapConfiguration().getHex(HexID(40)), original.getMapConfiguration().getHex(HexID(40)));
}

} // namespace
