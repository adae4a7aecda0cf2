/*
 * Checks the estimates a PlayerStatusReport makes of another look at a player: how likely each
 * tile is to be in the hand and to be played next. Each report is filled by initialize from a
 * PlayerState and a weight for how much of the hand is known, 0 for nothing and 1 for everything,
 * and playTile then updates it. The expected numbers are small fractions that follow from counting
 * unplayed tiles, hand places and played basic land tiles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"
#include "model/PlayerStatusReport.h"

namespace {

using namespace ModelTestSupport;
using namespace Tavrel;

TileType tileType(int value) {
  return TileType(static_cast<ZTypes::ZSByte>(value));
}

// A player with the given tiles played and the given tiles in hand.
PlayerState playerWith(const std::vector<TileType::TileTypeEnum>& played,
                       const std::vector<TileType::TileTypeEnum>& inHand) {
  PlayerState state;
  // playTile refuses a tile that is still in the deck, so each one passes through the hand first.
  // The two lists must not share a tile, since its second draw would throw.
  for (const TileType::TileTypeEnum t : played) {
    state.moveTileFromDeckToHand(t);
    state.playTile(t);
  }
  for (const TileType::TileTypeEnum t : inHand) {
    state.moveTileFromDeckToHand(t);
  }
  return state;
}

// The ten basic land tiles of the two tests below.
const std::vector<TileType::TileTypeEnum> TEN_BASIC_LAND = {
    TileType::buddha2, TileType::buddha3, TileType::buddha4, TileType::helmet2, TileType::helmet3,
    TileType::helmet4, TileType::rice2,   TileType::rice3,   TileType::rice4,   TileType::tavrel1A};

TEST(PlayerStatusReportTest, NewReportHoldsNothing) {
  const PlayerStatusReport report;
  EXPECT_FALSE(report.isInitialised());
  EXPECT_EQ(report.handKnowledgeWeight(), 0.0f);
  EXPECT_EQ(report.handFraction(), 0.0f);
  EXPECT_EQ(report.unplayedShare(), 0.0f);
  EXPECT_EQ(report.tileExchangeShare(), 0.0f);
  EXPECT_EQ(report.roninInHandProbability(), 0.0f);
  EXPECT_EQ(report.numPlayedBasicLand(), 0);
  EXPECT_FALSE(report.tileExchangeUsable());
  EXPECT_TRUE(report.possibleNextTiles().empty());
  EXPECT_EQ(report.bestSlowTile(RICE), TileType(TileType::nothing));
  EXPECT_TRUE(report.powerDistribution().entries().empty());
  EXPECT_EQ(report.hand().getHandCapacity(), HandCapacity(5));
}

TEST(PlayerStatusReportTest, NothingKnownAndNothingPlayed) {
  PlayerStatusReport report;
  report.initialize(PlayerState(), 0.0f);
  for (int t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
    // Five hand places over 20 unplayed tiles give 5/20 = 0.25; the next tile is one of those
    // five, so 0.25/5 = 0.05.
    EXPECT_FLOAT_EQ(report.probabilityTileInHand(tileType(t)), 0.25f);
    EXPECT_FLOAT_EQ(report.likelihoodNextTileIs(tileType(t)), 0.05f);
  }
  EXPECT_EQ(report.possibleNextTiles().size(), 20u);
  EXPECT_EQ(report.bestSlowTile(BUDDHA), TileType(TileType::buddha4));
  EXPECT_EQ(report.bestSlowTile(HELMET), TileType(TileType::helmet4));
  EXPECT_EQ(report.bestSlowTile(RICE), TileType(TileType::rice4));
  // Three of the kind, the ronin, five tavrel tiles and three ships.
  EXPECT_EQ(report.tilesForPiece(BUDDHA).size(), 12u);
  // The three of the kind and the five tavrel tiles; the ronin and the ships do not count as basic
  // land.
  EXPECT_EQ(report.basicLandTilesForPiece(BUDDHA).size(), 8u);
  EXPECT_FLOAT_EQ(report.roninInHandProbability(), 0.25f);

  const PowerDistribution& ships = report.powerDistribution();
  EXPECT_EQ(ships.entries().size(), 3u);
  EXPECT_EQ(ships.bestTile(), TileType(TileType::ship2));
  EXPECT_EQ(ships.numRemainingTiles(), 2);
  // ship2 leads and stays out of the sum; the other two ships add 1 x 0.05 each.
  EXPECT_FLOAT_EQ(ships.weightedSumRemainingPower(), 0.1f);
}

TEST(PlayerStatusReportTest, PlayedBasicLandMayComeBackThroughTheTileExchange) {
  PlayerStatusReport report;
  report.initialize(playerWith(TEN_BASIC_LAND, {}), 0.0f);
  EXPECT_TRUE(report.tileExchangeUsable());
  EXPECT_FLOAT_EQ(report.probabilityTileInHand(TileType::buddha3), 0.0f);
  // buddha3 is played and so not in the hand, but the tile exchange can bring it back. Ten tiles
  // are unplayed, so the exchange itself has 1/10, shared by the ten played basic land tiles:
  // 0.1/10 = 0.01.
  EXPECT_FLOAT_EQ(report.likelihoodNextTileIs(TileType::buddha3), 0.01f);
  EXPECT_FLOAT_EQ(report.probabilityTileInHand(TileType::tavrel2A), 0.5f);
  EXPECT_FLOAT_EQ(report.likelihoodNextTileIs(TileType::tavrel2A), 0.1f);

  // Once the tile exchange is played, nothing played comes back.
  report.playTile(TileType::tile_exchange);
  EXPECT_FALSE(report.tileExchangeUsable());
  EXPECT_FLOAT_EQ(report.likelihoodNextTileIs(TileType::buddha3), 0.0f);
  EXPECT_FALSE(report.possibleNextTiles().hasTileType(TileType::buddha3));
}

TEST(PlayerStatusReportTest, AKnownHand) {
  PlayerStatusReport report;
  report.initialize(playerWith({}, {TileType::buddha2, TileType::rice2, TileType::helmet3, TileType::ship1A}),
                    1.0f);
  EXPECT_FLOAT_EQ(report.probabilityTileInHand(TileType::rice2), 1.0f);
  // Weight 1.0 takes the hand as it is: four tiles, each the next one with 1/4, and nothing for
  // the tiles outside it.
  EXPECT_FLOAT_EQ(report.likelihoodNextTileIs(TileType::rice2), 0.25f);
  EXPECT_FLOAT_EQ(report.probabilityTileInHand(TileType::rice3), 0.0f);
  EXPECT_FLOAT_EQ(report.likelihoodNextTileIs(TileType::rice3), 0.0f);
  EXPECT_EQ(report.possibleNextTiles().size(), 4u);
  EXPECT_EQ(report.bestSlowTile(BUDDHA), TileType(TileType::buddha2));
  EXPECT_EQ(report.powerDistribution().bestTile(), TileType(TileType::ship1A));

  // With the tile exchange in the hand, a played basic land tile may follow.
  report.initialize(
      playerWith({TileType::rice4, TileType::tavrel1B},
                 {TileType::buddha2, TileType::rice2, TileType::helmet3, TileType::tile_exchange}),
      1.0f);
  // The tile exchange has 1/4 as one of four tiles, shared by the two played basic land tiles:
  // 0.25/2 = 0.125. rice3 is neither held nor played, so it gets nothing.
  EXPECT_FLOAT_EQ(report.likelihoodNextTileIs(TileType::rice4), 0.125f);
  EXPECT_FLOAT_EQ(report.likelihoodNextTileIs(TileType::rice3), 0.0f);
  // rice4 is chosen at 0.125 although rice2, in the hand, is twice as likely.
  EXPECT_EQ(report.bestSlowTile(RICE), TileType(TileType::rice4));
}

TEST(PlayerStatusReportTest, PlayingTiles) {
  PlayerStatusReport report;
  // initialize must come before playTile; an empty report throws instead of recording the tile.
  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { report.playTile(TileType::ronin); }),
            "attempt to manipulate uninitialized PlayerStatusReport");

  report.initialize(playerWith({TileType::buddha2}, {TileType::ronin, TileType::helmet4}), 0.5f);
  report.playTile(TileType::ronin);
  EXPECT_FALSE(report.hand().hasTileType(TileType::ronin));
  EXPECT_TRUE(report.tilesPlayed()[TileType::ronin]);
  EXPECT_FLOAT_EQ(report.roninInHandProbability(), 0.0f);
  // The 20 types less buddha2, played before initialize, and the ronin played since.
  EXPECT_EQ(report.unplayedTiles().size(), 18u);

  const float before = report.likelihoodNextTileIs(TileType::helmet4);
  report.playTile(TileType::buddha2); // already played: nothing changes
  EXPECT_EQ(report.unplayedTiles().size(), 18u);
  // Compared exactly, not with EXPECT_FLOAT_EQ, because a repeated play must leave the value
  // untouched.
  EXPECT_EQ(report.likelihoodNextTileIs(TileType::helmet4), before);
}

} // namespace
