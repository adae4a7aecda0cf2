// The forms of the game's small values and of the saved-game text, in-process.

#include "FormTestSupport.h"

#include <string>
#include <vector>

#include "handlers/TavrelUtilities.h"
#include "model/TavrelTypes.h"

namespace FormTesting {
namespace {

using namespace Tavrel;

// PlayerID and HexID become plain integers, and the "no one" and "nowhere" values share the form
// -1. Pieces and tile types become symbols, with #nothing for the null tile type.
TEST_F(FormTest, SmallValuesAreIntegersAndSymbols) {
  EXPECT_EQ(written(ZMOA::getMoaMmValue(SYSTEM_PLAYER)), "-1");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(PlayerID(3))), "3");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(HexID())), "-1");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(HexID(90))), "90");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(Piece(1))), "#helmet");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(TileType(TileType::buddha2))), "#buddha2");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(TileType(TileType::tile_exchange))), "#tile_exchange");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(NULL_TILE_TYPE)), "#nothing");
  // A named but illegal type and a raw number cast to the type are refused with the same text, so
  // the converter must not hand the host a symbol for either.
  EXPECT_EQ(failureOf([&] { ZMOA::getMoaMmValue(TileType(TileType::illegalTile)); }), "bad TileType");
  EXPECT_EQ(failureOf([&] { ZMOA::getMoaMmValue(TileType(static_cast<ZTypes::ZSByte>(20))); }),
            "bad TileType");
  // An illegal piece fails with a different text from an illegal tile type, and the comparison is
  // exact, so rewording either message breaks this test.
  EXPECT_EQ(failureOf([&] { ZMOA::getMoaMmValue(ILLEGAL_PIECE); }), "detected bad symbol for Piece");
}

TEST_F(FormTest, TilesAndTileSets) {
  // The null tile is still written as a full property list with both properties, so a reader of
  // the list needs no special case for it.
  EXPECT_EQ(written(ZMOA::getMoaMmValue(NULL_TILE)), "[#player: -1, #type: #nothing]");
  EXPECT_EQ(written(ZMOA::getMoaMmValue(Tile(PlayerID(2), TileType::ship1B))),
            "[#player: 2, #type: #ship1B]");
  // The properties stand here in the opposite order to the one used for writing, so reading has to
  // go by property name and not by position.
  const Tile read = ZMOA::translateTile(propList("[#type: #piece_exchange, #player: 1]"));
  EXPECT_EQ(read, Tile(PlayerID(1), TileType::piece_exchange));

  TileTypeSet tiles;
  EXPECT_EQ(written(ZMOA::getMoaMmValue(tiles)), "[]");
  // Ronin goes in first and again last, yet the list holds it once and after buddha2: duplicates
  // collapse, and the order of adding leaves no trace in the output.
  tiles.addTileType(TileType::ronin);
  tiles.addTileType(TileType::buddha2);
  tiles.addTileType(TileType::ronin);
  EXPECT_EQ(written(ZMOA::getMoaMmValue(tiles)), "[#buddha2, #ronin]");
}

TEST_F(FormTest, IdentifiersAreReadOnlyWhenTheyFit) {
  // The largest value of a signed byte is still accepted, and -1 reads back as the system player,
  // the reverse of how it is written.
  EXPECT_EQ(ZMOA::translatePlayerID(lingo("127")), PlayerID(static_cast<ZTypes::ZSByte>(127)));
  EXPECT_EQ(ZMOA::translatePlayerID(lingo("-1")), SYSTEM_PLAYER);
  EXPECT_EQ(ZMOA::translateHexID(lingo("-32768")), HexID(-32768));
  // A plain cast to a signed byte would turn 255 into -1, which is the system player, so the range
  // has to be checked before narrowing. In the same way 65536 cut to 16 bits would become hex 0.
  EXPECT_EQ(failureOf([&] { ZMOA::translatePlayerID(lingo("255")); }),
            "player number does not fit a PlayerID");
  EXPECT_EQ(failureOf([&] { ZMOA::translateHexID(lingo("65536")); }), "hex ID does not fit a HexID");
  // A fraction is refused while the number is being read, before the range matters, and is not
  // rounded to 1 or 2.
  EXPECT_EQ(failureOf([&] { ZMOA::translateHexID(lingo("1.5")); }), "specified value not a ZLong");
}

// --- The saved-game text ------------------------------------------------------------

// A text whose every character tells its position, so a piece out of place shows.
std::string textOf(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    // Steps of 7 visit all 26 letters before repeating, and i / 26 shifts each further run by one:
    // position 0 gives 'a', 1 gives 'h', 26 gives 'b'. Pieces of 1024 therefore start differently,
    // the first with 'a', the second with 'f' and the third with 'k', so swapped pieces do not
    // join back to the same text.
    text += static_cast<char>('a' + (i * 7 + i / 26) % 26);
  }
  return text;
}

// One text length with the piece lengths expected from it, in order. The name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct SplitCase {
  const char* name;
  std::size_t length;
  std::vector<std::size_t> pieces;
};

class SplitTest : public FormTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, CutsIntoPiecesOf1024AndJoinsBack) {
  const std::string text = textOf(GetParam().length);
  // The vector starts out filled to prove that splitting replaces the content; appended pieces
  // would show up as an extra length of 9.
  std::vector<std::string> pieces{"left over"};
  Tavrel::splitString(text, pieces);
  std::vector<std::size_t> lengths;
  for (const std::string& piece : pieces) {
    lengths.push_back(piece.size());
  }
  EXPECT_EQ(lengths, GetParam().pieces);
  EXPECT_EQ(Tavrel::joinStrings(pieces), text);

  // Through the host: the list of strings, and the list read back.
  const MoaMmValue list = own(ZMOA::getMoaMmValue(pieces));
  EXPECT_EQ(host.entriesOf(list).size(), pieces.size());
  // Reading the list back must also clear its target first, so this vector is filled beforehand
  // too.
  std::vector<std::string> read{"left over"};
  ZMOA::getStringVector(list, read);
  EXPECT_EQ(read, pieces);
  EXPECT_EQ(Tavrel::joinStrings(read), text);
}

// The lengths sit on both sides of the cut: 1024 gives one piece with no empty one after it, 1025
// leaves a piece of 1, and 2500 leaves 2500 - 2048 = 452. Empty text gives no pieces at all, not
// one empty piece.
INSTANTIATE_TEST_SUITE_P(Lengths, SplitTest,
                         ::testing::Values(SplitCase{"empty", 0, {}}, SplitCase{"one", 1, {1}},
                                           SplitCase{"onePiece", 1024, {1024}},
                                           SplitCase{"justOver", 1025, {1024, 1}},
                                           SplitCase{"twoPieces", 2048, {1024, 1024}},
                                           SplitCase{"threePieces", 2500, {1024, 1024, 452}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, ASingleStringIsTheWholeText) {
  const std::string text = textOf(3000);
  std::vector<std::string> pieces;
  // A bare string in place of a list is cut on reading, so 3000 characters arrive as three pieces,
  // just as if they had been split before saving.
  ZMOA::getStringVector(own(host.makeString(text)), pieces);
  EXPECT_EQ(pieces.size(), 3u);
  EXPECT_EQ(Tavrel::joinStrings(pieces), text);
}

TEST_F(FormTest, PiecesOfAnyLengthAreTakenAsTheyCome) {
  std::vector<std::string> pieces;
  // Short and empty pieces keep their bounds and are not regrouped into blocks of 1024, so the
  // reader does not depend on how the text was cut.
  ZMOA::getStringVector(lingo("[\"ab\", \"\", \"cde\"]"), pieces);
  EXPECT_EQ(pieces, (std::vector<std::string>{"ab", "", "cde"}));
  // A property list is read by position.
  ZMOA::getStringVector(lingo("[#first: \"x\", #second: \"yz\"]"), pieces);
  // The same vector is used again, so "xyz" also shows that the three pieces read before are gone.
  EXPECT_EQ(Tavrel::joinStrings(pieces), "xyz");
}

TEST_F(FormTest, SavedTextThatIsNoStringIsRefused) {
  std::vector<std::string> pieces;
  // A good first entry does not save the list: the number after it makes the whole read fail. A
  // bare symbol and VOID are refused with the same text.
  EXPECT_EQ(failureOf([&] { ZMOA::getStringVector(lingo("[\"ab\", 5]"), pieces); }),
            "specified value not a ZLong");
  EXPECT_EQ(failureOf([&] { ZMOA::getStringVector(lingo("#saved"), pieces); }),
            "specified value not a ZLong");
  EXPECT_EQ(failureOf([&] { ZMOA::getStringVector(host.voidValue(), pieces); }),
            "specified value not a ZLong");
}

} // namespace
} // namespace FormTesting
