/*
 * Pins down the small value types of the model: tile types, pieces, players, tiles, map
 * identifiers, tile sets, hands and the score matrix. Tile types are checked against one table
 * that gives the expected answer of each query per raw value, including values that stand for no
 * tile. The other cases check conversion between numbers and symbols, ordering, default values and
 * the exact message of each refusal. The containers are also checked for staying unchanged when
 * they refuse a call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"
#include "model/TavrelTypes.h"

namespace {

using ModelTestSupport::thrownMessage;
using ZTypes::Symbol;
using ZTypes::ZBadParameterException;
using namespace Tavrel;

const Symbol NONE(0); // the operation refuses the value

// -1: the operation throws.
enum Answer { NO = 0, YES = 1, THROWS = -1 };

// One raw value with its expected answers. The value -1 has a category and answers the terrain
// questions with NO, yet has no symbol and no influence; 20, 22 and -2 are refused by all of these
// except isFast.
struct TileTypeRow {
  int value;
  Symbol symbol;
  Symbol category;
  InfluenceType influenceType;
  int influence; // -1: throws, like the influence type
  bool fast;
  Answer land;
  Answer basicLand;
  Answer water;
};

// The whole tile table, including the values that are no tile type.
const TileTypeRow TILE_TABLE[] = {
    {0, buddha2, buddha, InfluenceType::buddhaType, 2, false, YES, YES, NO},
    {1, buddha3, buddha, InfluenceType::buddhaType, 3, false, YES, YES, NO},
    {2, buddha4, buddha, InfluenceType::buddhaType, 4, false, YES, YES, NO},
    {3, helmet2, helmet, InfluenceType::helmetType, 2, false, YES, YES, NO},
    {4, helmet3, helmet, InfluenceType::helmetType, 3, false, YES, YES, NO},
    {5, helmet4, helmet, InfluenceType::helmetType, 4, false, YES, YES, NO},
    {6, rice2, rice, InfluenceType::riceType, 2, false, YES, YES, NO},
    {7, rice3, rice, InfluenceType::riceType, 3, false, YES, YES, NO},
    {8, rice4, rice, InfluenceType::riceType, 4, false, YES, YES, NO},
    {9, ronin, ronin, InfluenceType::universalType, 1, true, YES, NO, NO},
    {10, tavrel1A, tavrel, InfluenceType::universalType, 1, false, YES, YES, NO},
    {11, tavrel1B, tavrel, InfluenceType::universalType, 1, false, YES, YES, NO},
    {12, tavrel2A, tavrel, InfluenceType::universalType, 2, false, YES, YES, NO},
    {13, tavrel2B, tavrel, InfluenceType::universalType, 2, false, YES, YES, NO},
    {14, tavrel3, tavrel, InfluenceType::universalType, 3, false, YES, YES, NO},
    {15, ship1A, ship, InfluenceType::universalType, 1, true, NO, NO, YES},
    {16, ship1B, ship, InfluenceType::universalType, 1, true, NO, NO, YES},
    {17, ship2, ship, InfluenceType::universalType, 2, true, NO, NO, YES},
    {18, piece_exchange, piece_exchange, InfluenceType::nullType, 0, true, NO, NO, NO},
    {19, tile_exchange, tile_exchange, InfluenceType::nullType, 0, false, YES, NO, NO},
    {21, nothing, nothing, InfluenceType::nullType, 0, false, NO, NO, NO},
    {-1, NONE, illegalTile, InfluenceType::illegalType, -1, false, NO, NO, NO},
    {20, NONE, NONE, InfluenceType::illegalType, -1, false, THROWS, THROWS, THROWS},
    {22, NONE, NONE, InfluenceType::illegalType, -1, false, THROWS, THROWS, THROWS},
    {-2, NONE, NONE, InfluenceType::illegalType, -1, false, THROWS, THROWS, THROWS},
};

// Folds a bool result and a refusal into one value, so a single comparison covers all three
// outcomes. An exception of another type passes through and fails the test.
template <typename Fn> Answer answerOf(Fn fn) {
  try {
    return fn() ? YES : NO;
  } catch (const ZBadParameterException& e) {
    EXPECT_STREQ("bad TileType", e.what());
    return THROWS;
  }
}

TEST(TileTypeTest, FollowsTheTileTable) {
  for (const TileTypeRow& row : TILE_TABLE) {
    SCOPED_TRACE(row.value);
    // Construction from a signed byte accepts even 20 or -2. The refusal comes later, from the
    // queries.
    const TileType type(static_cast<ZTypes::ZSByte>(row.value));
    if (row.symbol == NONE) {
      EXPECT_EQ("bad TileType", thrownMessage<ZBadParameterException>([&] { type.getSymbol(); }));
    } else {
      EXPECT_EQ(row.symbol, type.getSymbol());
      // A legal symbol must lead back to the same tile type, so the two conversions have to stay
      // inverse to each other.
      EXPECT_EQ(type, TileType(row.symbol));
    }
    if (row.category == NONE) {
      EXPECT_EQ("bad TileType", thrownMessage<ZBadParameterException>([&] { type.category(); }));
    } else {
      EXPECT_EQ(row.category, type.category());
    }
    // One marker covers both queries: a value without an influence has no influence type either.
    if (row.influence < 0) {
      EXPECT_EQ("bad TileType", thrownMessage<ZBadParameterException>([&] { type.influenceType(); }));
      EXPECT_EQ("bad TileType", thrownMessage<ZBadParameterException>([&] { type.influence(); }));
    } else {
      EXPECT_EQ(row.influenceType, type.influenceType());
      EXPECT_EQ(row.influence, type.influence());
    }
    // Asked directly and not through answerOf, because isFast is expected to return false without
    // throwing even for 20, 22 and -2.
    EXPECT_EQ(row.fast, type.isFast());
    EXPECT_EQ(row.land, answerOf([&] { return type.isLand(); }));
    EXPECT_EQ(row.basicLand, answerOf([&] { return type.isBasicLand(); }));
    EXPECT_EQ(row.water, answerOf([&] { return type.isWater(); }));
  }
}

TEST(TileTypeTest, SymbolConstructionRefusesWordsOutsideTheTileStretch) {
  EXPECT_EQ(21, TileType(nothing)());
  EXPECT_EQ(19, TileType(tile_exchange)());
  EXPECT_EQ(0, TileType(buddha2)());
  // illegalTile is refused here although category() returns it for -1, so that symbol cannot be
  // turned back into a tile type.
  for (const Symbol bad : {illegalTile, buddha, LAST_TAVREL_SYMBOL, Symbol(0), Symbol(-1)}) {
    // The braces matter: TileType(bad); would declare a new variable called bad and never convert
    // the symbol.
    EXPECT_EQ("Initializing TileType with a bad symbol",
              thrownMessage<ZBadParameterException>([&] { TileType{bad}; }));
  }
}

// A tile counts with its full influence on its own kind and on any kind if it is universal,
// otherwise with 0. So rice2 gives 2 on rice and 0 on buddha, while tavrel2A gives 2 on buddha.
TEST(TileTypeTest, InfluenceOverPiecesCountsOwnKindAndUniversal) {
  const Piece buddhaPiece(buddha), helmetPiece(helmet), ricePiece(rice);
  EXPECT_EQ(0, TileType(TileType::rice2).influenceOverPiece(buddhaPiece));
  EXPECT_EQ(2, TileType(TileType::rice2).influenceOverPiece(ricePiece));
  EXPECT_EQ(2, TileType(TileType::tavrel2A).influenceOverPiece(buddhaPiece));
  EXPECT_EQ(1, TileType(TileType::ship1B).influenceOverPiece(helmetPiece));
  EXPECT_EQ(1, TileType(TileType::ronin).influenceOverPiece(ricePiece));
  for (const TileType none :
       {TileType(TileType::nothing), TileType(TileType::piece_exchange), TileType(TileType::tile_exchange)}) {
    for (const Piece piece : {buddhaPiece, helmetPiece, ricePiece}) {
      EXPECT_EQ(0, none.influenceOverPiece(piece));
    }
  }
  // An illegal tile is an error here, unlike the nullType tiles above, which simply count 0.
  EXPECT_EQ("bad TileType", thrownMessage<ZBadParameterException>(
                                [] { TileType(TileType::illegalTile).influenceOverPiece(Piece(buddha)); }));
}

TEST(TileTypeTest, DefaultIsNothingAndOrderIsNumeric) {
  EXPECT_EQ(NULL_TILE_TYPE, TileType());
  EXPECT_TRUE(TileType().isNull());
  EXPECT_FALSE(TileType().exists());
  EXPECT_FALSE(TileType(TileType::illegalTile).isLegal());
  EXPECT_TRUE(TileType(TileType::buddha2).exists());
  EXPECT_TRUE(TileType(TileType::tile_exchange).isTileExchange());
  // The raw numbers decide: tile_exchange is 19 and nothing is 21, while illegalTile is -1 and so
  // sorts before buddha2 at 0.
  EXPECT_LT(TileType(TileType::tile_exchange), TileType(TileType::nothing));
  EXPECT_LT(TileType(TileType::illegalTile), TileType(TileType::buddha2));
}

TEST(PieceTest, ConvertsBothWordsOfEachKind) {
  const struct {
    Symbol symbol;
    int value;
  } cases[] = {{buddha, 0}, {buddhaType, 0}, {helmet, 1}, {helmetType, 1}, {rice, 2}, {riceType, 2}};
  for (const auto& c : cases) {
    const Piece piece(c.symbol);
    EXPECT_EQ(c.value, piece());
    // Whichever word went in, the same symbol comes out. Both helmet and helmetType give value 1
    // and read back as stretchSymbol(buddha, 1).
    EXPECT_EQ(stretchSymbol(buddha, c.value), piece.getSymbol());
    // Relies on the first three InfluenceType values having the same numbers and order as the
    // piece kinds. Reordering either side breaks this cast.
    EXPECT_EQ(static_cast<InfluenceType>(c.value), piece.type());
  }
  EXPECT_EQ(Piece(riceType), Piece(rice));
  // universalType and nullType are influence types of tiles but not kinds of piece, so they are
  // refused along with the tile words.
  for (const Symbol bad : {universalType, nullType, tavrel, buddha2}) {
    EXPECT_EQ("Initializing Piece with a bad symbol",
              thrownMessage<ZBadParameterException>([&] { Piece{bad}; }));
  }
  // The two values just outside the legal range of 0 to 2.
  for (const int bad : {-1, 3}) {
    EXPECT_EQ("detected bad symbol for Piece", thrownMessage<ZBadParameterException>([&] {
                Piece(static_cast<ZTypes::ZSByte>(bad)).getSymbol();
              }));
  }
  EXPECT_EQ(ILLEGAL_PIECE, Piece());
  EXPECT_EQ(InfluenceType::illegalType, ILLEGAL_PIECE.type());
}

TEST(PlayerIDTest, NumbersFromOutsideAreRangeChecked) {
  EXPECT_EQ("PlayerID too large", thrownMessage<ZBadParameterException>([] { PlayerID(4); }));
  EXPECT_EQ("PlayerID too small", thrownMessage<ZBadParameterException>([] { PlayerID(-2); }));
  // 127 still fits into one byte, so narrowing leaves it alone and the range check gets to refuse
  // it.
  EXPECT_EQ("PlayerID too large", thrownMessage<ZBadParameterException>([] { PlayerID(127L); }));
  // Narrowed first: 257 becomes 1.
  EXPECT_EQ(1, PlayerID(257)());
  // -1 is accepted because it is the value of a default PlayerID, which stands for no player.
  EXPECT_EQ("(no exception)", thrownMessage<ZBadParameterException>([] { PlayerID(-1); }));
  EXPECT_EQ("(no exception)", thrownMessage<ZBadParameterException>([] { PlayerID(3); }));
  // A loop index is taken as it is.
  EXPECT_EQ(9, PlayerID(static_cast<ZTypes::ZUByte>(9))());
  EXPECT_EQ(-1, PlayerID()());
  EXPECT_LT(PlayerID(), PlayerID(0));
}

TEST(PlayerIDTest, SymbolsArePlayer0To3) {
  const Symbol expected[] = {player0, player1, player2, player3};
  for (int id = 0; id < 4; ++id) {
    EXPECT_EQ(expected[id], PlayerID(id).getSymbol());
  }
  for (const int bad : {-1, 4}) {
    // The cast selects the signed byte constructor, which does not check the range. With a plain
    // int, 4 would already fail with "PlayerID too large" and getSymbol would not be reached.
    EXPECT_EQ("bad player ID", thrownMessage<ZBadParameterException>(
                                   [&] { PlayerID(static_cast<ZTypes::ZSByte>(bad)).getSymbol(); }));
  }
}

TEST(TileTest, DefaultIsTheEmptyTileAndOrderIsOwnerThenType) {
  EXPECT_EQ(NULL_TILE, Tile());
  EXPECT_EQ(PlayerID(), Tile().player());
  EXPECT_EQ(NULL_TILE_TYPE, Tile().type());
  EXPECT_FALSE(Tile().exists());

  // Owner first, then type number: rice2 is 6, so it sorts before rice3 at 7 and after helmet4 at
  // 5 for the same owner, and before the same tile of player 1.
  const Tile rice2of0(PlayerID(0), TileType::rice2);
  EXPECT_LT(rice2of0, Tile(PlayerID(1), TileType::rice2));
  EXPECT_LT(rice2of0, Tile(PlayerID(0), TileType::rice3));
  EXPECT_GT(rice2of0, Tile(PlayerID(0), TileType::helmet4));
  EXPECT_NE(rice2of0, Tile(PlayerID(1), TileType::rice2));
  EXPECT_TRUE(rice2of0.exists());
  EXPECT_EQ(rice, rice2of0.category());
  EXPECT_EQ(2, rice2of0.influence());
  EXPECT_EQ(InfluenceType::riceType, rice2of0.influenceType());
}

TEST(IdentifierTest, MapIdentifiersDefaultToNone) {
  EXPECT_FALSE(HexID().isLegal());
  EXPECT_EQ(-1, HexID()());
  EXPECT_FALSE(CityID().isLegal());
  EXPECT_FALSE(LandID().isLegal());
  EXPECT_FALSE(WaterID().isLegal());
  EXPECT_TRUE(WaterID(0).isLegal());
  // Narrowed to the low 16 bits.
  EXPECT_EQ(-1, HexID(0xFFFF)());
}

TEST(IdentifierTest, HexIDTypeNamesItsKey) {
  EXPECT_EQ(cityID, HexIDType(HexIDType::city).getSymbol());
  EXPECT_EQ(landID, HexIDType(HexIDType::land).getSymbol());
  EXPECT_EQ(waterID, HexIDType(HexIDType::water).getSymbol());
  EXPECT_EQ("bad hex ID Type", thrownMessage<ZBadParameterException>([] { HexIDType(3).getSymbol(); }));
}

// Lists the raw values in iteration order, so comparing the result checks the sorting as well as
// the members.
std::vector<int> contents(const TileTypeSet& set) {
  std::vector<int> values;
  for (const TileType type : set) {
    values.push_back(type());
  }
  return values;
}

TEST(TileTypeSetTest, KeepsTileTypesSortedAndUnique) {
  TileTypeSet set;
  EXPECT_FALSE(set.hasTileType(TileType::nothing));
  // Added as 8, 0, 4 and 0 again; the set must then read 0, 4, 8.
  set.addTileType(TileType::rice4);
  set.addTileType(TileType::buddha2);
  set.addTileType(TileType::helmet3);
  set.addTileType(TileType::buddha2);
  EXPECT_EQ((std::vector<int>{TileType::buddha2, TileType::helmet3, TileType::rice4}), contents(set));
  EXPECT_TRUE(set.hasTileType(TileType::helmet3));
  EXPECT_FALSE(set.hasTileType(TileType::helmet4));

  // The same three tiles in another order of insertion. Equality holds because both sets end up
  // sorted.
  TileTypeSet other;
  other.addTileType(TileType::helmet3);
  other.addTileType(TileType::rice4);
  other.addTileType(TileType::buddha2);
  EXPECT_EQ(set, other);

  EXPECT_EQ(1u, set.erase(TileType(TileType::helmet3)));
  // The gap left by the erased value in the middle has to close: 0, 4, 8 becomes 0, 8.
  EXPECT_EQ((std::vector<int>{TileType::buddha2, TileType::rice4}), contents(set));
  EXPECT_NE(set, other);

  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(TileTypeSet(), set);
}

TEST(TileTypeSetTest, FullSetRefusesANewValueAndStaysUnchanged) {
  TileTypeSet set;
  // Counting down from 19 makes each new value the smallest so far, so it has to be put in front
  // of those already held.
  for (int t = NUMBER_OF_TILE_TYPES - 1; t >= 0; --t) {
    set.addTileType(static_cast<ZTypes::ZSByte>(t));
  }
  EXPECT_EQ(20u, set.size());
  set.addTileType(TileType::ship2); // already held: fine
  const TileTypeSet before = set;
  // The set has room for 20 values. A new one would be the 21st, while adding a held value needs
  // no room and passes even when the set is full.
  EXPECT_EQ("attempt to set logical size > physical size",
            thrownMessage<ZBadParameterException>([&] { set.addTileType(TileType::nothing); }));
  EXPECT_EQ(before, set);
  EXPECT_FALSE(set.hasTileType(TileType::nothing));
}

TEST(HandTest, CapacityIsNoBoundAndIsCopiedButNotCompared) {
  Hand hand;
  EXPECT_EQ(STANDARD_HAND_CAPACITY, hand.getHandCapacity().getZLong());
  TileTypeSet& asSet = hand;
  // Six tiles go in while the capacity stays 5: the number is stored beside the tiles and does not
  // limit them.
  for (int t = 0; t < 6; ++t) {
    asSet.addTileType(static_cast<ZTypes::ZSByte>(t)); // through the set's slot
  }
  EXPECT_EQ(6u, hand.size());
  EXPECT_EQ(5, hand.getHandCapacity().getZLong());

  hand.setHandCapacity(20);
  const Hand copy(hand);
  EXPECT_TRUE(copy.getHandCapacity().isMaximum());
  // Holds the same tiles but capacity 3 instead of 20, and still compares equal.
  Hand sameTiles = hand;
  sameTiles.setHandCapacity(3);
  EXPECT_EQ(hand, sameTiles);
}

TEST(TileFlagsTest, EqualWhenEveryFlagIsEqual) {
  TileFlags a;
  a.fill(false);
  TileFlags b = a;
  EXPECT_TRUE(equalTileFlags(a, b));
  // 19 is the highest index for 20 tile types, so a comparison that stopped early would miss this
  // difference.
  b[19] = true;
  EXPECT_FALSE(equalTileFlags(a, b));
}

TEST(ScoreMatrixTest, InitializeSizesEveryRow) {
  ScoreMatrix matrix;
  for (int kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
    EXPECT_EQ(0u, matrix[Piece(static_cast<ZTypes::ZSByte>(kind))].size());
  }
  // Puts a count in player 3's place, which the two-player size set next does not cover. It is
  // looked at again once the matrix grows to four.
  matrix[Piece(rice)][3] = 7;
  matrix.initialize(2);
  for (int kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
    const ScoreRow& row = matrix[Piece(static_cast<ZTypes::ZSByte>(kind))];
    EXPECT_EQ(2u, row.size());
    EXPECT_EQ(0, row[PlayerID(0)]);
    EXPECT_EQ(0, row[PlayerID(1)]);
  }
  // Player 3's place comes into range now and must read 0, not the 7 written earlier.
  matrix.initialize(4);
  EXPECT_EQ(4u, matrix[Piece(rice)].size());
  EXPECT_EQ(0, matrix[Piece(rice)][PlayerID(3)]);

  matrix[Piece(helmet)][PlayerID(1)] = 2;
  const ScoreMatrix before = matrix;
  // Four players are the limit. The refusal has to come before any row is cleared, which the count
  // of 2 kept for helmet shows.
  EXPECT_EQ("too many players", thrownMessage<ZTypes::ZException>([&] { matrix.initialize(5); }));
  EXPECT_EQ(before[Piece(helmet)], matrix[Piece(helmet)]);
}

// The highest count wins only if a single player has it. {3, 3, 4} gives player 2 despite the
// earlier tie, {5, 2, 5, 1} gives -1 because two players share the 5, and all zeros or no players
// at all give -1 as well.
TEST(ScoreMatrixTest, TopPlayerNeedsAStrictlyHighestCount) {
  const struct {
    std::vector<int> counts;
    int top;
  } cases[] = {
      {{0, 0}, -1},    {{3, 3}, -1},   {{}, -1},       {{1, 0, 0}, 0}, {{0, 0, 0, 1}, 3},
      {{2, 3, 3}, -1}, {{3, 3, 4}, 2}, {{4, 3, 3}, 0}, {{0, 2}, 1},    {{5, 2, 5, 1}, -1},
  };
  for (const auto& c : cases) {
    ScoreMatrix matrix;
    matrix.initialize(static_cast<ZTypes::ZUByte>(c.counts.size()));
    for (std::size_t p = 0; p < c.counts.size(); ++p) {
      matrix[Piece(helmet)][PlayerID(static_cast<int>(p))] = static_cast<ZTypes::ZUByte>(c.counts[p]);
    }
    EXPECT_EQ(c.top, matrix.topPlayer(Piece(helmet))()) << ::testing::PrintToString(c.counts);
    // The buddha row was left at zero, so a result other than -1 would mean that the kinds are
    // mixed up.
    EXPECT_EQ(-1, matrix.topPlayer(Piece(buddha))());
  }
}

} // namespace
