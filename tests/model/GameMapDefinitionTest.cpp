/*
 * Signs and validates map definitions. Most tests take workedExample, change it through the
 * setters, call calculateSignature and then read isValid and getMapSignature. That call is the one
 * step that judges the fields: it stores both the flag and the signature, and a refused definition
 * ends with signature 0. The setters leave both results as they were, so a changed definition must
 * be signed again before its flag means anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/GameMapDefinition.h"

namespace {

using namespace Tavrel;

// The cities hold 3 x 1 + 3 x 2 + 1 x 3 = 12 pieces, three times the 4 pieces per type, so the
// capacity rule is met exactly. The map is returned unsigned; callers must sign it before asking
// isValid.
GameMapDefinition workedExample() {
  GameMapDefinition map;
  map.setMapID("test");
  map.setPlayerCount(2);
  map.setPiecesPerType(4);
  const struct {
    MapHexType::MapHexTypeEnum kind;
    const char* list;
    // The count is stored apart from the text and must equal its number of positions, or signing
    // refuses the map.
    ZTypes::ZUByte count;
  } lists[] = {
      {MapHexType::land, "0,0\n1,1\n0,2\n1,3\n", 4},
      {MapHexType::water, "2,0\n3,1\n2,2\n3,3\n", 4},
      {MapHexType::city1, "4,0\n5,1\n5,2\n", 3},
      {MapHexType::city2, "6,0\n7,1\n6,2\n", 3},
      {MapHexType::city3, "8,0\n", 1},
  };
  for (const auto& l : lists) {
    map.setHexList(l.kind, l.list);
    map.setHexCount(l.kind, l.count);
  }
  return map;
}

TEST(GameMapDefinitionTest, DefaultIsInvalid) {
  GameMapDefinition map;
  EXPECT_EQ("illegal", map.getMapID());
  EXPECT_EQ(0, map.getPlayerCount());
  EXPECT_EQ(0, map.getPiecesPerType());
  for (int kind = 0; kind < MapHexType::NUMBER_OF_MAP_HEX_TYPES; ++kind) {
    EXPECT_EQ(0, map.getHexCount(MapHexType(static_cast<ZTypes::ZUByte>(kind))));
    EXPECT_EQ("", map.getHexList(MapHexType(static_cast<ZTypes::ZUByte>(kind))));
  }
  // An unsigned definition carries signature 0, so this check matches although the definition is
  // invalid. A match alone does not prove validity.
  EXPECT_TRUE(map.checkSignature(0));
  EXPECT_FALSE(map.isValid());
  map.calculateSignature();
  EXPECT_FALSE(map.isValid());
}

TEST(GameMapDefinitionTest, WorkedExampleSignsAs4661) {
  GameMapDefinition map = workedExample();
  map.calculateSignature();
  EXPECT_TRUE(map.isValid());
  EXPECT_EQ(4661u, map.getMapSignature());
  EXPECT_TRUE(map.checkSignature(4661));
  EXPECT_FALSE(map.checkSignature(4662));
}

// One change to the worked example and the verdict expected after signing. The name becomes part
// of the test name, so it must be unique and made of letters, digits or underscores.
struct Variant {
  const char* name;
  std::function<void(GameMapDefinition&)> change;
  bool valid;
};

class GameMapVariantTest : public ::testing::TestWithParam<Variant> {};

TEST_P(GameMapVariantTest, ValidatesWithoutThrowing) {
  GameMapDefinition map = workedExample();
  GetParam().change(map);
  // Bad content, even unreadable text such as "5,x", has to come out as an invalid flag and not as
  // an exception.
  EXPECT_NO_THROW(map.calculateSignature());
  EXPECT_EQ(GetParam().valid, map.isValid());
  if (!GetParam().valid) {
    EXPECT_EQ(0u, map.getMapSignature());
  } else {
    EXPECT_NE(0u, map.getMapSignature());
  }
}

// The limits pass when the cities hold three times the pieces.
void setPieces(GameMapDefinition& map, int pieces) {
  map.setPiecesPerType(static_cast<ZTypes::ZUByte>(pieces));
  map.setHexList(MapHexType::city1, std::string(""));
  map.setHexCount(MapHexType::city1, 0);
  map.setHexList(MapHexType::city2, std::string(""));
  map.setHexCount(MapHexType::city2, 0);
  std::string list;
  for (int i = 0; i < pieces; ++i) {
    // Columns start at 10, beyond the worked example's 0 to 8, and stay even, so no position
    // repeats or is odd.
    list += std::to_string(10 + 2 * i) + ",0\n";
  }
  map.setHexList(MapHexType::city3, list);
  map.setHexCount(MapHexType::city3, static_cast<ZTypes::ZUByte>(pieces));
}

// Five pieces fail on capacity, since the cities still hold 12 and not 15. The setPieces rows keep
// the capacity right, so there the piece count alone decides: 3 and 13 pass, 2 and 14 do not.
const Variant VARIANTS[] = {
    {"countDisagrees", [](GameMapDefinition& m) { m.setHexCount(MapHexType::water, 5); }, false},
    {"rowIsALetter", [](GameMapDefinition& m) { m.setHexList(MapHexType::city1, "4,0\n5,x\n5,2\n"); }, false},
    {"fivePiecesPerKind", [](GameMapDefinition& m) { m.setPiecesPerType(5); }, false},
    {"emptyMapID", [](GameMapDefinition& m) { m.setMapID(""); }, false},
    {"onePlayer", [](GameMapDefinition& m) { m.setPlayerCount(1); }, false},
    {"fivePlayers", [](GameMapDefinition& m) { m.setPlayerCount(5); }, false},
    {"fourPlayers", [](GameMapDefinition& m) { m.setPlayerCount(4); }, true},
    {"twoPieces", [](GameMapDefinition& m) { setPieces(m, 2); }, false},
    {"threePieces", [](GameMapDefinition& m) { setPieces(m, 3); }, true},
    {"thirteenPieces", [](GameMapDefinition& m) { setPieces(m, 13); }, true},
    {"fourteenPieces", [](GameMapDefinition& m) { setPieces(m, 14); }, false},
};

INSTANTIATE_TEST_SUITE_P(Definitions, GameMapVariantTest, ::testing::ValuesIn(VARIANTS),
                         [](const ::testing::TestParamInfo<Variant>& info) { return info.param.name; });

TEST(GameMapDefinitionTest, CapacitySumWrapsAsAByte) {
  // 128 two-piece cities hold 256 pieces, which the byte sum counts as 0; with
  // 12 one-piece cities the sum is 12 = 3 x 4, and validation passes (the build
  // would refuse so many cities).
  GameMapDefinition map = workedExample();
  std::string city2;
  for (int i = 0; i < 128; ++i) {
    city2 += std::to_string(2 * i) + ",100\n";
  }
  map.setHexList(MapHexType::city2, city2);
  // The count 128 still fits a byte and agrees with the list; it is the doubled value that wraps.
  map.setHexCount(MapHexType::city2, 128);
  std::string twelve;
  for (int i = 0; i < 12; ++i) {
    twelve += std::to_string(2 * i) + ",200\n";
  }
  map.setHexList(MapHexType::city1, twelve);
  map.setHexCount(MapHexType::city1, 12);
  map.setHexList(MapHexType::city3, "");
  map.setHexCount(MapHexType::city3, 0);
  map.calculateSignature();
  EXPECT_TRUE(map.isValid());
}

TEST(GameMapDefinitionTest, LineEndsArePartOfTheSignature) {
  GameMapDefinition lf = workedExample();
  GameMapDefinition crlf = workedExample();
  // Same position, different bytes: the signature covers the text as given, not the parsed
  // coordinates.
  crlf.setHexList(MapHexType::city3, "8,0\r\n");
  lf.calculateSignature();
  crlf.calculateSignature();
  EXPECT_TRUE(crlf.isValid());
  EXPECT_NE(lf.getMapSignature(), crlf.getMapSignature());
}

TEST(GameMapDefinitionTest, SettersKeepTheOldSignatureUntilSignedAgain) {
  GameMapDefinition map = workedExample();
  map.calculateSignature();
  map.setHexList(MapHexType::land, "bad");
  // The flag and signature still describe the land list that was signed, not the text just set.
  EXPECT_TRUE(map.isValid());
  EXPECT_EQ(4661u, map.getMapSignature());
  map.calculateSignature();
  EXPECT_FALSE(map.isValid());
  EXPECT_EQ(0u, map.getMapSignature());
}

TEST(GameMapDefinitionTest, EqualityCoversSignatureAndValidity) {
  GameMapDefinition a = workedExample();
  GameMapDefinition b = workedExample();
  EXPECT_EQ(a, b);
  b.calculateSignature();
  EXPECT_NE(a, b); // signature and valid flag differ
  a.calculateSignature();
  EXPECT_EQ(a, b);
  const GameMapDefinition copy(a);
  EXPECT_EQ(a, copy);
  GameMapDefinition other = workedExample();
  other.setMapID("tset");
  other.calculateSignature();
  EXPECT_NE(a, other);
}

TEST(GameMapDefinitionTest, RefusesAKindOutsideTheFive) {
  GameMapDefinition map;
  // Kinds run from 0 to 4, so 5 is the first value outside. It must be refused before it can
  // select a list or count.
  EXPECT_THROW(map.setHexList(MapHexType(5), "1,1\n"), ZTypes::ZBadParameterException);
  EXPECT_THROW(map.getHexCount(MapHexType(200)), ZTypes::ZBadParameterException);
}

} // namespace
