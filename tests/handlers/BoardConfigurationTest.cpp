// The board configuration handlers as the movie calls them: the hexes of the
// built-in two-player board by kind, address and ID, and custom maps signed,
// stored and read back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "handlers/HandlerFixture.h"
#include "handlers/InProcessEngine.h"
#include "host/SymbolTranslator.h"
#include "host/TavrelGlobals.h"
#include "host/ZMOAGlobals.h"
#include "model/GameMapDefinition.h"
#include "rules/CustomMaps.h"
#include "rules/GameController.h"
#include "rules/RefereeMessages.h"

namespace {

using HandlerTesting::NOT_A_NARROW_INTEGER;
using HandlerTesting::NOT_AN_INTEGER;
using HandlerTesting::OUT_OF_BOUNDS;
using HandlerTesting::OUT_OF_RANGE;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Expected in the report when a map definition lacks a key that the handler asks for, such as
// #mapHexLists or #mapSignature.
const char* const MISSING_KEY = "error calling GetValueByProperty";

// Column and row stay text, so a test can paste them straight into the arguments of the next call.
typedef std::pair<std::string, std::string> Address;

// Every [column, row] of a rendered value, in order.
std::vector<Address> addressesIn(const std::string& text) {
  std::vector<Address> addresses;
  // Gives the position just past the integer that starts at `at`, or `at` itself when neither a
  // minus sign nor a digit stands there. Reading at text.size() yields a null character, so a
  // bracket that ends the text starts no integer.
  const auto integerAt = [&text](std::size_t at) {
    std::size_t end = at + (text[at] == '-' ? 1 : 0);
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // hold.
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
      ++end;
    }
    return end;
  };
  // The search goes on one character after each bracket, not after the whole list, so nested lists
  // are entered. In "[[10, 2], [12, 4]]" the outer bracket is followed by another bracket and is
  // skipped, while the two inner ones each give an address.
  for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
    const std::size_t column = at + 1;
    const std::size_t columnEnd = integerAt(column);
    if (columnEnd == column || text.compare(columnEnd, 2, ", ") != 0) {
      continue;
    }
    const std::size_t row = columnEnd + 2;
    const std::size_t rowEnd = integerAt(row);
    // The closing bracket must follow the second integer directly. A longer list such as [4, 4, 3,
    // 3, 1] has a comma there and is not taken for an address.
    if (rowEnd == row || rowEnd >= text.size() || text[rowEnd] != ']') {
      continue;
    }
    addresses.emplace_back(text.substr(column, columnEnd - column), text.substr(row, rowEnd - row));
  }
  return addresses;
}

std::size_t addressCount(const std::string& text) {
  // Counts hexes in a list of records as well as in a list of addresses, because each record holds
  // one [column, row] and its own opening bracket is followed by a key.
  return addressesIn(text).size();
}

using HandlerTesting::Call;
using HandlerTesting::callName;

typedef HandlerTesting::HandlerTest BoardConfigurationTest;

// --- The built-in two-player board -------------------------------------------------------------

struct AddressCount {
  // Becomes the suffix of the test's name, so it has to be unique within the table and made of
  // letters, digits and underscores.
  const char* name;
  const char* handler;
  const char* arguments;
  std::size_t count;
};

class BoardAddressCountTest : public BoardConfigurationTest,
                              public ::testing::WithParamInterface<AddressCount> {};

TEST_P(BoardAddressCountTest, ListsEveryHexOfTheKind) {
  ASSERT_EQ(lingo("xSetupGame", "2"), "<Void>");
  EXPECT_EQ(addressCount(lingo(GetParam().handler, GetParam().arguments)), GetParam().count);
  EXPECT_EQ(takeReports(), "");
}

// The rows agree with one another: 14 + 2 + 1 = 17 cities, and 17 + 30 + 44 = 91 hexes in all. The
// last row counts records instead of bare addresses and must come to the same 91.
INSTANTIATE_TEST_SUITE_P(Kinds, BoardAddressCountTest,
                         ::testing::Values(AddressCount{"all", "xGetHexAddresses", "", 91},
                                           AddressCount{"city1", "xGetHexAddresses", "#city1", 14},
                                           AddressCount{"city2", "xGetHexAddresses", "#city2", 2},
                                           AddressCount{"city3", "xGetHexAddresses", "#city3", 1},
                                           AddressCount{"land", "xGetHexAddresses", "#land", 30},
                                           AddressCount{"water", "xGetHexAddresses", "#water", 44},
                                           AddressCount{"cities", "xGetCityHexAddresses", "", 17},
                                           AddressCount{"lands", "xGetLandHexAddresses", "", 30},
                                           AddressCount{"waters", "xGetWaterHexAddresses", "", 44},
                                           AddressCount{"records", "xGetMapConfiguration", "", 91}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardConfigurationTest, AddressesRunInIdentifierOrder) {
  // IDs run row by row and, within a row, by rising column. The corner joins the highest column to
  // the highest row and is no hex itself: the last hex, ID 90, is at [1, 25].
  const Call calls[] = {
      {"cities", "xGetCityHexAddresses", "",
       "[[10, 2], [12, 4], [10, 6], [12, 8], [10, 10], [8, 12], [12, 12], [10, 14], [7, 15], [12, 16], [5, "
       "17], "
       "[9, 17], [7, 19], [2, 20], [4, 20], [6, 22], [1, 23]]",
       ""},
      {"twoPieceCities", "xGetHexAddresses", "#city2", "[[10, 6], [7, 19]]", ""},
      {"threePieceCity", "xGetHexAddresses", "#city3", "[[10, 14]]", ""},
      {"corner", "xGetMaxHexAddress", "", "[13, 25]", ""},
      // Surplus arguments are not read.
      {"cornerIgnoresArguments", "xGetMaxHexAddress", "#x, 1", "[13, 25]", ""},
  };
  for (const Call& call : calls) {
    expectCall(call);
  }
  // Only the beginning is compared, as the counts have a test of their own. The records also show
  // that #waterID and #cityID number the hexes within their kind: the hex with ID 3 is city 0.
  EXPECT_THAT(lingo("xGetHexAddresses", "#land"), StartsWith("[[11, 3], [10, 4], [11, 5], [12, 6], "));
  EXPECT_THAT(lingo("xGetWaterHexAddresses"), StartsWith("[[10, 0], [9, 1], [11, 1], [12, 2], [9, 3], "));
  EXPECT_THAT(lingo("xGetMapConfiguration"), StartsWith("[[#type: #water, #address: [10, 0], #waterID: 0], "
                                                        "[#type: #water, #address: [9, 1], #waterID: 1], "
                                                        "[#type: #water, #address: [11, 1], #waterID: 2], "
                                                        "[#type: #city1, #address: [10, 2], #cityID: 0], "));
}

class BoardHexLookupTest : public BoardConfigurationTest, public ::testing::WithParamInterface<Call> {};

TEST_P(BoardHexLookupTest, AnswersTheHex) {
  expectCall(GetParam());
}

// Expected both from the lookup by address 10, 2 and from the lookup by ID 3, so the two handlers
// are held to the same record.
const char* const CITY_0 = "[#type: #city1, #address: [10, 2], #cityID: 0]";

// The two lookups by address differ on a miss: the ID handler answers -1 without a report, the
// record handler answers nothing and reports OUT_OF_RANGE. With a wrong number of arguments both
// answer nothing and report nothing, whereas xGetHexFromID without an argument reports
// OUT_OF_BOUNDS. Column plus row is even on this board, so 10, 3 holds no hex. The three kinds of
// city share one numbering, which makes the three-piece city, eighth in the city list, #cityID 7.
INSTANTIATE_TEST_SUITE_P(
    Calls, BoardHexLookupTest,
    ::testing::Values(
        Call{"idOfCity", "xGetHexIDFromAddress", "10, 2", "3", ""},
        Call{"idOfLand", "xGetHexIDFromAddress", "11, 3", "6", ""},
        Call{"idOfLastHex", "xGetHexIDFromAddress", "1, 25", "90", ""},
        Call{"idNoHexThere", "xGetHexIDFromAddress", "0, 0", "-1", ""},
        Call{"idOddParity", "xGetHexIDFromAddress", "10, 3", "-1", ""},
        Call{"idBeyondTheColumns", "xGetHexIDFromAddress", "14, 2", "-1", ""},
        Call{"idNegative", "xGetHexIDFromAddress", "-1, 1", "-1", ""},
        // Kept to a byte, column 266 and row 258 would be column 10 and row 2.
        Call{"idColumnBeyondAByte", "xGetHexIDFromAddress", "266, 2", "-1", ""},
        Call{"idRowBeyondAByte", "xGetHexIDFromAddress", "10, 258", "-1", ""},
        Call{"idOneArgument", "xGetHexIDFromAddress", "10", "<Void>", ""},
        Call{"idThreeArguments", "xGetHexIDFromAddress", "10, 2, 0", "<Void>", ""},
        Call{"idNoInteger", "xGetHexIDFromAddress", "#x, 2", "<Void>", NOT_A_NARROW_INTEGER},
        Call{"recordRowNoInteger", "xGetHexFromAddress", "10, 2.5", "<Void>", NOT_A_NARROW_INTEGER},
        Call{"recordAtAddress", "xGetHexFromAddress", "10, 2", CITY_0, ""},
        Call{"recordOfWater", "xGetHexFromAddress", "1, 25",
             "[#type: #water, #address: [1, 25], #waterID: 43]", ""},
        Call{"recordNoHexThere", "xGetHexFromAddress", "10, 3", "<Void>", OUT_OF_RANGE},
        Call{"recordColumnBeyondAByte", "xGetHexFromAddress", "266, 2", "<Void>", OUT_OF_RANGE},
        Call{"recordNoArguments", "xGetHexFromAddress", "", "<Void>", ""},
        Call{"recordOfID", "xGetHexFromID", "3", CITY_0, ""},
        Call{"recordOfLand", "xGetHexFromID", "6", "[#type: #land, #address: [11, 3], #landID: 0]", ""},
        Call{"recordOfThreePieceCity", "xGetHexFromID", "40",
             "[#type: #city3, #address: [10, 14], #cityID: 7]", ""},
        Call{"recordOfNone", "xGetHexFromID", "-1", "<Void>", OUT_OF_RANGE},
        Call{"recordPastTheLast", "xGetHexFromID", "91", "<Void>", OUT_OF_RANGE},
        // Kept to 16 bits, 65539 would be hex 3.
        Call{"recordBeyond16Bits", "xGetHexFromID", "65539", "<Void>", OUT_OF_RANGE},
        Call{"recordNoArgument", "xGetHexFromID", "", "<Void>", OUT_OF_BOUNDS},
        Call{"kindCity", "xGetHexAddresses", "#city", "<Void>",
             "Error: gsGetHexAddresses parameter should only take #water,#land,#city1,#city2, or #city3"},
        Call{"kindNoSymbol", "xGetHexAddresses", "1", "<Void>", NOT_AN_INTEGER},
        Call{"twoKinds", "xGetHexAddresses", "#land, #water", "<Void>",
             "Error: gsGetHexAddresses should only take 0 or 1 parameter(s)."}),
    callName);

TEST_F(BoardConfigurationTest, EveryRecordSitsAtItsOwnAddress) {
  // Goes from ID to record to address and back to the ID for each of the 91 hexes, so a hex filed
  // under another one's address would show.
  for (int hex = 0; hex <= 90; ++hex) {
    const std::string record = lingo("xGetHexFromID", std::to_string(hex));
    const std::vector<Address> address = addressesIn(record);
    // Fatal on failure, because the next statement reads address[0].
    ASSERT_EQ(address.size(), 1u) << record;
    EXPECT_EQ(lingo("xGetHexIDFromAddress", address[0].first + ", " + address[0].second),
              std::to_string(hex));
  }
  EXPECT_EQ(takeReports(), "");
}

TEST_F(BoardConfigurationTest, AddressesFollowTheBoardOfTheConfiguration) {
  ASSERT_EQ(lingo("xSetupGame", "4"), "<Void>");
  const std::size_t hexes = addressCount(lingo("xGetHexAddresses"));
  EXPECT_GT(hexes, 91u);
  // Cities, land and water together have to account for each hex once. Overlapping or forgotten
  // kinds would make the sum differ from the full list.
  EXPECT_EQ(addressCount(lingo("xGetCityHexAddresses")) + addressCount(lingo("xGetLandHexAddresses")) +
                addressCount(lingo("xGetWaterHexAddresses")),
            hexes);
  EXPECT_EQ(addressCount(lingo("xGetLandHexAddresses")), 56u);
  EXPECT_EQ(takeReports(), "");
}

// --- Custom maps --------------------------------------------------------------------------------

// The definition signed 4661, with any of its parts replaced.
struct MapText {
  // The value includes its own quotation marks, because lingo() pastes each part in unchanged.
  // That lets a test put a value of another type in its place, such as the symbol #test.
  std::string id = "\"test\"";
  std::string players = "2";
  std::string pieces = "4";
  // These figures match the lines in the lists below. The cities offer 3 * 1 + 3 * 2 + 1 * 3 = 12
  // places, three times the 4 of #piecesPerType. Changing one part alone therefore tends to make
  // the map invalid.
  std::string counts = "[#land: 4, #water: 4, #city1: 3, #city2: 3, #city3: 1]";
  std::string lists = "[#land: \"0,0\n1,1\n0,2\n1,3\n\", #water: \"2,0\n3,1\n2,2\n3,3\n\", "
                      "#city1: \"4,0\n5,1\n5,2\n\", #city2: \"6,0\n7,1\n6,2\n\", #city3: \"8,0\n\"]";
  std::string signature = "4661"; // empty: no #mapSignature key

  // An empty signature leaves the whole key out, which the engine treats differently from a wrong
  // number: a missing key is reported, a wrong signature is answered with #error.
  std::string lingo() const {
    return "[#mapID: " + id + ", #playerCount: " + players + ", #piecesPerType: " + pieces +
           ", #mapHexCounts: " + counts + ", #mapHexLists: " + lists +
           (signature.empty() ? "" : ", #mapSignature: " + signature) + "]";
  }
};

MapText withPlayers(const std::string& players, const std::string& signature) {
  MapText map;
  map.players = players;
  map.signature = signature;
  return map;
}

// A definition in the movie's form, signed with its own signature.
MapText textOf(const Tavrel::GameMapDefinition& map) {
  using Tavrel::MapHexType;
  // Indexed by the numeric value of the hex type in the loop below, so the order has to be that of
  // the enumeration.
  const char* const keys[] = {"#land", "#water", "#city1", "#city2", "#city3"};
  MapText text;
  text.id = "\"" + map.getMapID() + "\"";
  text.players = std::to_string(map.getPlayerCount());
  text.pieces = std::to_string(map.getPiecesPerType());
  text.counts = "[";
  text.lists = "[";
  for (int kind = 0; kind < MapHexType::NUMBER_OF_MAP_HEX_TYPES; ++kind) {
    const MapHexType type(static_cast<ZTypes::ZUByte>(kind));
    const std::string separator = kind > 0 ? ", " : "";
    text.counts += separator + keys[kind] + ": " + std::to_string(map.getHexCount(type));
    text.lists += separator + keys[kind] + ": \"" + map.getHexList(type) + "\"";
  }
  text.counts += "]";
  text.lists += "]";
  // Taken over from the map without computing it, so a map changed by its setters has to go
  // through resigned() first.
  text.signature = std::to_string(map.getMapSignature());
  return text;
}

// A small map that a game of the count can be played on to its end.
Tavrel::GameMapDefinition playableMap(int players, const std::string& id = "test") {
  RulesTestSupport::GeneratedMapLayout layout;
  layout.playerCount = static_cast<ZTypes::ZUByte>(players);
  layout.twoPieceCities = 2;
  layout.extraLands = 1;
  return RulesTestSupport::generatedMapDefinition(layout, id);
}

MapText playableText(int players, const std::string& id = "test") {
  return textOf(playableMap(players, id));
}

// The definition as the engine writes it back.
std::string writtenMap(const std::string& id, int players) {
  // Comes from the same code as the text sent to the engine. A comparison with it therefore also
  // fixes the order of the keys, the spacing and the signature that the engine writes.
  return playableText(players, id).lingo();
}

class CustomMapTest : public BoardConfigurationTest {
protected:
  std::string signatureOf(const MapText& map) { return lingo("xGenerateMapSignature", map.lingo()); }

  // Stores the definition under its own signature.
  void store(const std::string& symbol, MapText map) {
    // Asks the engine for the signature, and since `map` is a copy the caller's text is unchanged.
    // For an invalid map the signature would be 0 and the assertion below would fail, so this
    // helper suits only maps that are expected to be accepted.
    map.signature = signatureOf(map);
    ASSERT_EQ(lingo("xAddCustomMap", symbol + ", " + map.lingo()), "#update");
  }
};

TEST_F(CustomMapTest, WorkedMapSignsAs4661) {
  // Fixes the signature of the default MapText as a plain number. Other tests rely on it, using
  // 4660 as a signature that is off by one.
  EXPECT_EQ(signatureOf(MapText()), "4661");
  EXPECT_EQ(takeReports(), "");
}

class MapSignatureTest : public CustomMapTest,
                         public ::testing::WithParamInterface<std::pair<const char*, MapText>> {};

// An invalid map is an ordinary answer, so it gives 0 with nothing reported, even when a part has
// the wrong type. A missing key, by contrast, is reported.
TEST_P(MapSignatureTest, IsZeroForAMapThatIsNotValid) {
  EXPECT_EQ(signatureOf(GetParam().second), "0");
  EXPECT_EQ(takeReports(), "");
}

// The pointer to member names the part to replace. The result still carries the signature 4661,
// which makes no difference to xGenerateMapSignature as that handler does not use it.
MapText changed(std::string MapText::*part, const std::string& value) {
  MapText map;
  map.*part = value;
  return map;
}

// The first case claims four city1 hexes while the list has three lines. For the cases about
// bytes, 258 is 256 + 2, -252 is -256 + 4 and 260 is 256 + 4, so each would turn into the correct
// value if only its low byte were kept.
INSTANTIATE_TEST_SUITE_P(
    Maps, MapSignatureTest,
    ::testing::Values(
        std::make_pair("countsDoNotMatchTheLists",
                       changed(&MapText::counts, "[#land: 4, #water: 4, #city1: 4, #city2: 3, #city3: 1]")),
        std::make_pair("tooFewPiecesForTheCities", changed(&MapText::pieces, "5")),
        std::make_pair("fivePlayers", changed(&MapText::players, "5")),
        std::make_pair("emptyID", changed(&MapText::id, "\"\"")),
        // Kept to their low byte, these would pass for the worked map itself.
        std::make_pair("playerCountBeyondAByte", changed(&MapText::players, "258")),
        std::make_pair("piecesBelowZero", changed(&MapText::pieces, "-252")),
        std::make_pair("countBeyondAByte",
                       changed(&MapText::counts, "[#land: 260, #water: 4, #city1: 3, #city2: 3, #city3: 1]")),
        std::make_pair("countsInALinearList", changed(&MapText::counts, "[4, 4, 3, 3, 1]")),
        std::make_pair("idNotAString", changed(&MapText::id, "#test")),
        std::make_pair("countNotAnInteger",
                       changed(&MapText::counts,
                               "[#land: \"4\", #water: 4, #city1: 3, #city2: 3, #city3: 1]"))),
    [](const auto& info) { return std::string(info.param.first); });

TEST_F(CustomMapTest, SignatureIsComputedWhateverTheMovieSays) {
  // A missing signature and a wrong one both lead to 4661, so a movie can ask for the signature
  // before it has one.
  MapText map;
  map.signature = "";
  EXPECT_EQ(signatureOf(map), "4661");
  map.signature = "17";
  EXPECT_EQ(signatureOf(map), "4661");
  // Keys are looked up by name.
  EXPECT_EQ(lingo("xGenerateMapSignature", "[#mapHexLists: " + map.lists + ", #mapHexCounts: " + map.counts +
                                               ", #piecesPerType: 4, #playerCount: 2, #mapID: \"test\"]"),
            "4661");
  EXPECT_EQ(takeReports(), "");
}

class RefusedMapCallTest : public CustomMapTest, public ::testing::WithParamInterface<Call> {};

TEST_P(RefusedMapCallTest, StoresNothing) {
  expectCall(GetParam());
  // Checked after each refused call: the name must neither appear in the list nor be known to
  // xGetCustomMap.
  EXPECT_EQ(lingo("xGetCustomMapList"), "[]");
  EXPECT_EQ(lingo("xGetCustomMap", "#worked"), "#missingMap");
}

// Two kinds of refusal are told apart. A definition that can be read but is invalid or wrongly
// signed answers #error without a report; arguments that cannot be read answer nothing and leave a
// report. In notValidSignedZero the 0 equals what xGenerateMapSignature answers for such a map,
// and that agreement must not get it stored.
INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedMapCallTest,
    ::testing::Values(
        Call{"signatureOfAString", "xGenerateMapSignature", "\"map\"", "<Void>",
             "xGenerateMapSignature accepts property list of map parameters only."},
        Call{"signatureOfALinearList", "xGenerateMapSignature", "[1, 2]", "<Void>",
             "xGenerateMapSignature accepts property list of map parameters only."},
        Call{"signatureOfNothing", "xGenerateMapSignature", "", "<Void>", OUT_OF_BOUNDS},
        Call{"signatureWithoutLists", "xGenerateMapSignature",
             "[#mapID: \"test\", #playerCount: 2, #piecesPerType: 4, #mapHexCounts: [#land: 4, #water: 4, "
             "#city1: 3, #city2: 3, #city3: 1]]",
             "<Void>", MISSING_KEY},
        Call{"wrongSignature", "xAddCustomMap", "#worked, " + withPlayers("2", "4660").lingo(), "#error", ""},
        Call{"notValid", "xAddCustomMap", "#worked, " + changed(&MapText::pieces, "5").lingo(), "#error", ""},
        Call{"notValidSignedZero", "xAddCustomMap", "#worked, " + withPlayers("5", "0").lingo(), "#error",
             ""},
        Call{"playerCountBeyondAByte", "xAddCustomMap", "#worked, " + withPlayers("258", "4661").lingo(),
             "#error", ""},
        Call{"withoutSignature", "xAddCustomMap", "#worked, " + withPlayers("2", "").lingo(), "<Void>",
             MISSING_KEY},
        Call{"signatureNotAnInteger", "xAddCustomMap", "#worked, " + withPlayers("2", "\"4661\"").lingo(),
             "<Void>", NOT_AN_INTEGER},
        Call{"definitionALinearList", "xAddCustomMap", "#worked, [1, 2]", "<Void>",
             "xAddCustomMap accepts property list of map parameters only."},
        Call{"noDefinition", "xAddCustomMap", "#worked", "<Void>", OUT_OF_BOUNDS},
        Call{"mapNotASymbol", "xAddCustomMap", "\"worked\", " + MapText().lingo(), "<Void>", NOT_AN_INTEGER}),
    callName);

TEST_F(CustomMapTest, MapIsReadableOnceStoredForTwoThreeAndFourPlayers) {
  EXPECT_EQ(lingo("xGetCustomMapList"), "[]");
  EXPECT_EQ(lingo("xGetCustomMap", "#worked"), "#missingMap");

  EXPECT_EQ(lingo("xAddCustomMap", "#worked, " + playableText(2).lingo()), "#update");
  EXPECT_EQ(lingo("xGetCustomMapList"), "[#worked]");
  // #invalidMap means that the name is known but a definition for two, three or four players is
  // still lacking; #missingMap means that the name is unknown. The map becomes readable only with
  // the third definition.
  EXPECT_EQ(lingo("xGetCustomMap", "#worked"), "#invalidMap");

  EXPECT_EQ(lingo("xAddCustomMap", "#worked, " + playableText(3).lingo()), "#update");
  EXPECT_EQ(lingo("xGetCustomMap", "#worked"), "#invalidMap");
  EXPECT_EQ(lingo("xAddCustomMap", "#worked, " + playableText(4).lingo()), "#update");

  EXPECT_EQ(lingo("xGetCustomMap", "#worked"), "[#map2: " + writtenMap("test", 2) +
                                                   ", #map3: " + writtenMap("test", 3) +
                                                   ", #map4: " + writtenMap("test", 4) + "]");
  EXPECT_EQ(lingo("xGetCustomMapList"), "[#worked]");
  EXPECT_EQ(lingo("xGetCustomMap", "#other"), "#missingMap");
  EXPECT_EQ(takeReports(), "");
}

TEST_F(CustomMapTest, SecondDefinitionForACountReplacesTheFirst) {
  store("#worked", playableText(2));
  store("#worked", playableText(3));
  store("#worked", playableText(4));
  const std::string before = lingo("xGetCustomMap", "#worked");
  store("#worked", playableText(2, "second"));
  const std::string after = lingo("xGetCustomMap", "#worked");
  EXPECT_THAT(after, StartsWith("[#map2: [#mapID: \"second\", #playerCount: 2, "));
  // Compares everything from the three-player definition on, so replacing the one for two players
  // must leave the other two exactly as they were.
  EXPECT_EQ(after.substr(after.find(", #map3: ")), before.substr(before.find(", #map3: ")));
  EXPECT_EQ(takeReports(), "");
}

TEST_F(CustomMapTest, MapsAreListedEachOnce) {
  store("#north", playableText(2));
  store("#south", playableText(2));
  store("#north", playableText(3));
  const std::string list = lingo("xGetCustomMapList");
  // #north holds two definitions but may appear once only. Either order is accepted, since the
  // test does not rely on how the engine sorts names.
  EXPECT_TRUE(list == "[#north, #south]" || list == "[#south, #north]") << list;
}

TEST_F(CustomMapTest, RefusedDefinitionKeepsTheStoredOne) {
  store("#worked", playableText(2));
  MapText wrong = playableText(2, "second");
  wrong.signature = "4660";
  EXPECT_EQ(lingo("xAddCustomMap", "#worked, " + wrong.lingo()), "#error");
  // The other two counts are stored only so that the map can be read at all; until then
  // xGetCustomMap would answer #invalidMap and hide which two-player definition was kept.
  store("#worked", playableText(3));
  store("#worked", playableText(4));
  EXPECT_THAT(lingo("xGetCustomMap", "#worked"), StartsWith("[#map2: " + writtenMap("test", 2) + ", "));
}

// A saved game names a custom map by the number its symbol got when the
// engine first met it. A refused map takes no number, so a game saved on a
// map stored after it names that map as an engine that stored only that map
// does: the first number, -1.
TEST_F(CustomMapTest, ARefusedMapLeavesTheNumbersOfTheMapsAfterIt) {
  MapText wrong = playableText(2, "refused");
  wrong.signature = "4660";
  EXPECT_EQ(lingo("xAddCustomMap", "#refused, " + wrong.lingo()), "#error");
  store("#isles", playableText(2));
  // One definition is enough here, because only the player count of the game has to be stored,
  // unlike for xGetCustomMap, which needs all three.
  ASSERT_EQ(lingo("xRestoreGameConfiguration", "2, #isles"), "#update");
  // The -1 is the number of #isles. Had the refused name been given a number first, this field
  // would hold a different one.
  EXPECT_THAT(lingo("xSaveGame"), HasSubstr("17|GameConfiguration|18|2|0|0|0|-1|"));
  EXPECT_EQ(takeReports(), "");
}

// Maps that sign well but on which no game could be played to its end: the
// signature is answered as for any valid map, and the map is not stored.
Tavrel::GameMapDefinition resigned(Tavrel::GameMapDefinition map) {
  // Works on a copy and returns it, so callers can derive several maps from one original.
  map.calculateSignature();
  return map;
}

// Replaces one hex list together with its count and signature, which have to agree for the map to
// be valid. While a map is built up kind by kind the steps in between may still be invalid; only
// the last result has to be valid.
Tavrel::GameMapDefinition withList(Tavrel::GameMapDefinition map, Tavrel::MapHexType::MapHexTypeEnum kind,
                                   const std::string& list) {
  map.setHexList(kind, list);
  map.setHexCount(kind, Tavrel::MapConfiguration::validateHexList(list));
  return resigned(map);
}

// Builds the map for a test name. The last case has no test of its own, so a name that matches
// none of the others also yields the map with too much land.
Tavrel::GameMapDefinition unplayable(const std::string& name) {
  using Tavrel::MapHexType;
  RulesTestSupport::GeneratedMapLayout layout;
  if (name == "worked") {
    // Its city1 hex 5,2 has an odd address, which no board holds.
    Tavrel::GameMapDefinition map;
    map.setMapID("test");
    map.setPlayerCount(2);
    map.setPiecesPerType(4);
    map = withList(map, MapHexType::land, "0,0\n1,1\n0,2\n1,3\n");
    map = withList(map, MapHexType::water, "2,0\n3,1\n2,2\n3,3\n");
    map = withList(map, MapHexType::city1, "4,0\n5,1\n5,2\n");
    map = withList(map, MapHexType::city2, "6,0\n7,1\n6,2\n");
    return withList(map, MapHexType::city3, "8,0\n");
  }
  if (name == "piecesOfThreePlayers") {
    layout.playerCount = 3;
    Tavrel::GameMapDefinition map = RulesTestSupport::generatedMapDefinition(layout);
    // The pieces and hexes remain those made for three players; only the player count changes,
    // which is why the map has to be signed anew.
    map.setPlayerCount(2);
    return resigned(map);
  }
  if (name == "noThreePieceCity") {
    // The capital's three pieces in a one-piece city and one more two-piece city.
    layout.twoPieceCities = 9;
    const Tavrel::GameMapDefinition map = RulesTestSupport::generatedMapDefinition(layout);
    Tavrel::GameMapDefinition moved = withList(map, MapHexType::city1, "1,1\n");
    // The additions are taken from the untouched `map`, while the result builds on `moved`. That
    // works because each step replaces the list of a different kind.
    moved = withList(moved, MapHexType::city2, map.getHexList(MapHexType::city2) + "1,21\n");
    moved = withList(moved, MapHexType::land, map.getHexList(MapHexType::land) + "1,19\n");
    return withList(moved, MapHexType::city3, "");
  }
  if (name == "cityWithoutLand") {
    // The capital's only land hex is taken away.
    const Tavrel::GameMapDefinition map = RulesTestSupport::generatedMapDefinition(layout);
    // Cuts the first four characters, "1,3" and its line end, off the list. This depends on the
    // generator putting that hex first; with another order a different hex, or part of one, would
    // be removed.
    return withList(map, MapHexType::land,
                    map.getHexList(MapHexType::land).substr(std::string("1,3\n").size()));
  }
  // 33 land hexes beside cities, one more than two players' land tiles and
  // tile exchanges can fill.
  layout.extraLands = 33 - 17;
  return RulesTestSupport::generatedMapDefinition(layout);
}

class UnplayableMapTest : public CustomMapTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnplayableMapTest, IsSignedButNotStored) {
  const Tavrel::GameMapDefinition map = unplayable(GetParam());
  // Makes sure that the refusal below is due to the game being unplayable and not to a malformed
  // definition, which would be refused as well.
  ASSERT_TRUE(map.isValid());
  const MapText text = textOf(map);
  // The engine has to reach the same signature from the text as the model class did from the map,
  // and not the 0 of an invalid map.
  EXPECT_EQ(signatureOf(text), text.signature);
  EXPECT_EQ(lingo("xAddCustomMap", "#worked, " + text.lingo()), "#error");
  EXPECT_EQ(lingo("xGetCustomMapList"), "[]");
  EXPECT_EQ(lingo("xGetCustomMap", "#worked"), "#missingMap");
  EXPECT_EQ(takeReports(), "");
}

INSTANTIATE_TEST_SUITE_P(Maps, UnplayableMapTest,
                         ::testing::Values("worked", "piecesOfThreePlayers", "noThreePieceCity",
                                           "cityWithoutLand", "moreLandThanTiles"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(CustomMapTest, MapsAtTheLimitsAreStored) {
  struct Limit {
    // extraLands comes on top of the land the layout brings by itself. For two players that is 17
    // + 15 = 32 and for four 35 + 29 = 64. One hex more for two players, 33, is the case
    // UnplayableMapTest expects to be refused.
    int players, twoPieceCities, extraLands, waters;
  };
  // Land for every land tile and tile exchange, the most cities, the most
  // water, no water at all.
  const Limit limits[] = {{2, 0, 32 - 17, 4}, {4, 0, 64 - 35, 108}, {3, 13, 0, 0}, {4, 18, 0, 1}};
  for (const Limit& limit : limits) {
    RulesTestSupport::GeneratedMapLayout layout;
    layout.playerCount = static_cast<ZTypes::ZUByte>(limit.players);
    layout.twoPieceCities = limit.twoPieceCities;
    layout.extraLands = limit.extraLands;
    layout.waters = limit.waters;
    // One name serves all four maps. The last is the second one for four players and replaces the
    // earlier one, so the test shows that each is accepted, not that all are kept.
    store("#limits", textOf(RulesTestSupport::generatedMapDefinition(layout)));
  }
  EXPECT_EQ(takeReports(), "");
}

// The computer players value a land hex beside one city as well as one
// between two, so such a map can be played to its end.
TEST_F(CustomMapTest, ALandHexBesideOneCityIsStored) {
  RulesTestSupport::GeneratedMapLayout layout;
  layout.waters = 0;
  const Tavrel::GameMapDefinition map = RulesTestSupport::generatedMapDefinition(layout);
  // Appends the hex 0,0 to the generated land; withList brings the count and the signature into
  // line with the longer list.
  store("#besideOne",
        textOf(withList(map, Tavrel::MapHexType::land, map.getHexList(Tavrel::MapHexType::land) + "0,0\n")));
  EXPECT_EQ(takeReports(), "");
}

// Land beside no city needs no tile: the decks need only fill the land beside
// the cities.
TEST_F(CustomMapTest, LandBesideNoCityIsNotCountedAgainstTheTiles) {
  // The counterpart of the moreLandThanTiles case: what counts is land beside cities, not the
  // total.
  store("#apart", textOf(RulesTestSupport::landBesideNoCityDefinition()));
  EXPECT_EQ(takeReports(), "");
}

// --- Without the globals record ----------------------------------------------------------------

class BoardWithoutGlobalsTest : public HandlerTesting::HandlerWithoutGlobalsTest {};

TEST_P(BoardWithoutGlobalsTest, IsReportedBeforeAnyArgumentIsRead) {
  expectRefusedWithoutGlobals(GetParam(), "BoardConfiguration");
}

// xGenerateMapSignature is absent from this list because it works without the globals record, as
// the next test shows.
INSTANTIATE_TEST_SUITE_P(Handlers, BoardWithoutGlobalsTest,
                         ::testing::Values("xGetHexAddresses", "xGetLandHexAddresses",
                                           "xGetWaterHexAddresses", "xGetCityHexAddresses",
                                           "xGetMaxHexAddress", "xGetHexIDFromAddress", "xGetHexFromAddress",
                                           "xGetHexFromID", "xAddCustomMap", "xGetCustomMapList",
                                           "xGetCustomMap"),
                         [](const auto& info) { return std::string(info.param); });

class SignatureWithoutGlobalsTest : public HandlerTesting::InProcessEngineTest {};

TEST_F(SignatureWithoutGlobalsTest, NeedsNoRecord) {
  // The test runs in the engine's own process, so it can take the record away directly before
  // making the call.
  Tavrel::disposeGlobals();
  EXPECT_EQ(lingo("xGenerateMapSignature", MapText().lingo()), "4661");
  EXPECT_EQ(takeReports(), "");
}

// --- A stored map played (in-process) ---------------------------------------------------------------

class StoredMapGameTest : public HandlerTesting::InProcessEngineTest {
protected:
  // The hex list of a kind of the board in play, in the map text format.
  std::string hexList(const std::string& kind) {
    std::string list;
    // Turns each address of the answer into a line of the map text, so [10, 2] becomes "10,2" and
    // a line end.
    for (const Address& address : addressesIn(lingo("xGetHexAddresses", kind))) {
      list += address.first + "," + address.second + "\n";
    }
    return list;
  }

  // The built-in two-player board as a custom map.
  std::string boardDefinition(const std::string& signature) {
    // The counts are those of the built-in two-player board and have to match the lists, which are
    // read from the board in play. This therefore has to be called while that board is still in
    // use. The 14 + 2 * 2 + 3 = 21 city places are again three times the 7 of #piecesPerType.
    return "[#mapID: \"board\", #playerCount: 2, #piecesPerType: 7, "
           "#mapHexCounts: [#land: 30, #water: 44, #city1: 14, #city2: 2, #city3: 1], "
           "#mapHexLists: [#land: \"" +
           hexList("#land") + "\", #water: \"" + hexList("#water") + "\", #city1: \"" + hexList("#city1") +
           "\", #city2: \"" + hexList("#city2") + "\", #city3: \"" + hexList("#city3") +
           "\"], #mapSignature: " + signature + "]";
  }
};

TEST_F(StoredMapGameTest, GameOnAStoredMapShowsTheMapAndRefusesTheDefaultPosition) {
  // The definition is built twice: once to learn its signature, where the "0" passed in has no
  // influence, and once more carrying the result.
  const std::string signature = lingo("xGenerateMapSignature", boardDefinition("0"));
  ASSERT_NE(signature, "0");
  ASSERT_EQ(lingo("xAddCustomMap", "#board, " + boardDefinition(signature)), "#update");
  // Two host-driven players on the stored map.
  const ZTypes::Symbol board = ZMOA::Globals::gPSymTrans->getSymbol("board");
  // Called on the controller itself, with the symbol number the engine's own translator gives for
  // the name, so it is the same map that the movie stored as #board.
  ASSERT_EQ(Tavrel::gGlobals->gameController->restoreGameConfiguration(2, board), Tavrel::UPDATE_MESSAGE);

  EXPECT_EQ(lingo("xGetGameConfiguration"), "[#playerCount: 2, #firstPlayer: 0, #advancedGame: 0, "
                                            "#classicRules: 0, #gameMap: #board, #mapSignature: " +
                                                signature + "]");
  EXPECT_EQ(lingo("xGetGamePlayers"), "[#player0: #local, #player1: #local]");
  EXPECT_EQ(addressCount(lingo("xGetHexAddresses")), 91u);
  // The hexes were handed over kind by kind, yet ID 40 is the same city as on the built-in board,
  // so IDs follow the addresses and not the order of the lists.
  EXPECT_EQ(lingo("xGetHexFromID", "40"), "[#type: #city3, #address: [10, 14], #cityID: 7]");
  // Only the two-player definition is stored.
  EXPECT_EQ(lingo("xGetCustomMap", "#board"), "#invalidMap");
  EXPECT_EQ(takeReports(), "");

  // Kept to show that the refused set-up leaves the game as it was. The answer alone would not
  // reveal the refusal, since xSetupGame also answers <Void> when it succeeds, so the report is
  // checked too.
  const std::string before = lingo("xGetGameState");
  EXPECT_EQ(lingo("xSetupDefaultGame"), "<Void>");
  EXPECT_THAT(takeReports(), HasSubstr("the default game needs the built-in board for two players"));
  EXPECT_EQ(lingo("xGetGameState"), before);
}

} // namespace
