/*
 * Checks how a player's tiles move between deck, hand and played set, and which moves are refused.
 * The tests reach a known position with moveTileFromDeckToHand, run an operation and compare
 * counts, flags and internallyConsistent. The drawing tests also queue values in ZUtilities; that
 * queue outlives a single test, so their fixture empties it. Tile types are numbered from 0, and
 * this order decides which tile a random value picks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"
#include "foundation/ZRandom.h"
#include "model/PlayerState.h"

namespace {

using ModelTestSupport::thrownMessage;
using namespace Tavrel;

TileType tileType(int value) {
  return TileType(static_cast<ZTypes::ZSByte>(value));
}

// Every tile except the given ones taken into the hand, so that the deck
// holds exactly those.
PlayerState stateWithDeck(const std::vector<int>& deck) {
  // Hand capacity does not limit these moves: for an empty list all 20 tiles go into the hand of a
  // new state, whose capacity is 5.
  PlayerState state;
  for (int t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
    bool keep = false;
    for (const int d : deck) {
      keep = keep || d == t;
    }
    if (!keep) {
      state.moveTileFromDeckToHand(tileType(t));
    }
  }
  return state;
}

class PlayerStateDrawTest : public testing::Test {
protected:
  // A test may leave values unused, as the last-tile test does with its 0; still queued, they
  // would feed the draws of a later test.
  void TearDown() override { ZUtilities::programRandomValues({}); }
};

TEST_F(PlayerStateDrawTest, DrawsTheDeckTileOfTheRandomRank) {
  struct Case {
    ZTypes::ZULong randomValue;
    TileType drawn;
  };
  // The value is a rank among the tiles left in the deck, counted from 0 in type order: with types
  // 2, 5 and 19 left, value 1 picks type 5, helmet4, and value 2 picks type 19, tile_exchange.
  for (const Case c :
       {Case{2, TileType::tile_exchange}, Case{1, TileType::helmet4}, Case{0, TileType::buddha4}}) {
    PlayerState state = stateWithDeck({2, 5, 19});
    ZUtilities::programRandomValues({c.randomValue});
    EXPECT_EQ(state.drawOneTile(), c.drawn);
    EXPECT_EQ(ZUtilities::programmedRandomValuesLeft(), 0u); // exactly one draw
    EXPECT_TRUE(state.isTileInHand(c.drawn));
    EXPECT_FALSE(state.isTileInDeck(c.drawn));
    EXPECT_EQ(state.numTilesInDeck(), 2);
    EXPECT_TRUE(state.internallyConsistent());
  }
}

TEST_F(PlayerStateDrawTest, TheLastTileIsTakenWithoutARandomNumber) {
  PlayerState state = stateWithDeck({7});
  // This value is queued to be left over: finding it still there shows that a one-tile deck asks
  // for no random number.
  ZUtilities::programRandomValues({0});
  EXPECT_EQ(state.drawOneTile(), TileType::rice3);
  EXPECT_EQ(ZUtilities::programmedRandomValuesLeft(), 1u);
  EXPECT_TRUE(state.isDeckEmpty());
  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { state.drawOneTile(); }),
            "attempted to draw random tile from empty deck");
}

TEST_F(PlayerStateDrawTest, FillHandDrawsUpToTheCapacity) {
  PlayerState state;
  // Value 0 takes the lowest type left each time, so five draws give types 0 to 4.
  ZUtilities::programRandomValues({0, 0, 0, 0, 0});
  state.fillHand();
  EXPECT_EQ(state.numTilesInHand(), 5u);
  EXPECT_EQ(state.numTilesInDeck(), 15);
  for (int t = 0; t < 5; ++t) {
    EXPECT_TRUE(state.isTileInHand(tileType(t)));
  }

  // At the capacity nothing more is drawn, nor from an empty deck.
  state.fillHand();
  EXPECT_EQ(state.numTilesInHand(), 5u);
  PlayerState empty = stateWithDeck({});
  // With 20 tiles held and one then played, the hand has room for one more, so only the empty deck
  // can stop fillHand.
  empty.setHandCapacity(20);
  empty.playTile(TileType::buddha2);
  empty.fillHand();
  EXPECT_EQ(empty.numTilesInHand(), 19u);
}

TEST(PlayerStateTest, ResetKeepsTheHandCapacity) {
  PlayerState state;
  state.setHandCapacity(20);
  state.moveTileFromDeckToHand(TileType::ship2);
  state.playTile(TileType::ship2);
  state.addCapturedPiece(Piece(InfluenceType::riceType));
  state.reset();
  EXPECT_EQ(state.handCapacity(), HandCapacity(20));
  EXPECT_EQ(state.numTilesInDeck(), 20);
  EXPECT_TRUE(state.isHandEmpty());
  EXPECT_FALSE(state.hasPlayedTile(TileType::ship2));
  EXPECT_EQ(state.capturedPieces(Piece(InfluenceType::riceType)), 0);
}

TEST(PlayerStateTest, ComparisonIgnoresTheHandCapacity) {
  PlayerState a;
  PlayerState b;
  b.setHandCapacity(3);
  EXPECT_TRUE(a == b);
  b.moveTileFromDeckToHand(TileType::ronin);
  EXPECT_FALSE(a == b);
}

TEST(PlayerStateTest, TileExchangeLeavesAPlayedTileInTheHandUntilPlayedAgain) {
  PlayerState state;
  state.moveTileFromDeckToHand(TileType::helmet3);
  state.playTile(TileType::helmet3);
  EXPECT_TRUE(state.internallyConsistent());

  // addTileToHand leaves the played mark in place, so the tile is in the hand and played at once,
  // which internallyConsistent rejects until it is played again.
  state.addTileToHand(TileType::helmet3);
  EXPECT_TRUE(state.isTileInHand(TileType::helmet3));
  EXPECT_TRUE(state.hasPlayedTile(TileType::helmet3));
  EXPECT_FALSE(state.internallyConsistent());

  state.playTile(TileType::helmet3);
  EXPECT_TRUE(state.internallyConsistent());
}

TEST(PlayerStateTest, DrawTakenBackReturnsTheTileToTheDeck) {
  PlayerState state;
  state.moveTileFromDeckToHand(TileType::tavrel2B);
  state.moveTileFromHandToDeck(TileType::tavrel2B);
  EXPECT_TRUE(state == PlayerState());
  EXPECT_TRUE(state.internallyConsistent());
}

TEST(PlayerStateTest, RefusedOperationsChangeNothing) {
  PlayerState state;
  state.moveTileFromDeckToHand(TileType::rice2);
  state.playTile(TileType::rice2);
  state.moveTileFromDeckToHand(TileType::ship1A);
  const PlayerState before = state;

  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { state.moveTileFromDeckToHand(TileType::ship1A); }),
            "attempt to draw tile that is not in deck");
  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { state.moveTileFromDeckToHand(TileType::rice2); }),
            "attempt to draw tile that is not in deck");
  // A tile in the deck is not in the hand either; the message shows that playTile tests the deck
  // first.
  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { state.playTile(TileType::buddha3); }),
            "attempt to play tile that is still in deck");
  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { state.playTile(TileType::rice2); }),
            "attempt to remove tile that is not in hand");
  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { state.moveTileFromHandToDeck(TileType::rice2); }),
            "attempt to remove tile that is not in hand");
  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { state.playTile(TileType::nothing); }),
            "bad TileType");
  // Equality leaves out the hand capacity, so this covers the tiles, not the capacity.
  EXPECT_TRUE(state == before);
  EXPECT_TRUE(state.hasPlayedTile(TileType::rice2));
  EXPECT_TRUE(state.internallyConsistent());
}

} // namespace
