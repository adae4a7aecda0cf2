/*
 * Checks the running summary that PowerDistribution keeps while tiles are added with their
 * likelihoods. The tile of highest influence leads, and the others go into a sum of influence
 * times likelihood, from which extrapolatePower estimates the power of several tiles. Adding works
 * step by step, while removing a tile builds the summary again from the entries that remain.
 */
#include <gtest/gtest.h>

#include "model/PowerDistribution.h"

namespace {

using namespace Tavrel;

TEST(PowerDistributionTest, StartsEmpty) {
  const PowerDistribution distribution;
  EXPECT_TRUE(distribution.entries().empty());
  EXPECT_EQ(distribution.bestTile(), TileType(TileType::nothing));
  EXPECT_EQ(distribution.bestInfluence(), 0);
  EXPECT_EQ(distribution.bestLikelihood(), 0.0f);
  EXPECT_EQ(distribution.weightedSumRemainingPower(), 0.0f);
  EXPECT_EQ(distribution.numRemainingTiles(), 0);
  EXPECT_EQ(distribution.extrapolatePower(4), 0.0f);
}

// Each tile is added after those of the rows above it.
struct Step {
  TileType added;
  float likelihood;
  int bestInfluence;
  int remaining;
  float sum;
  float power2, power3, power4;
};

TEST(PowerDistributionTest, TheStrongestTileLeadsAndTheOthersAddTheirWeight) {
  // A displaced leader joins the sum: buddha4 pushes buddha2 down, adding 2 x 0.125 = 0.25.
  // buddha3 and tavrel3 then add 3 x 0.125 = 0.375 each. The power of n tiles is the best
  // influence plus the sum times n - 1, with n - 1 capped at the remaining tiles: in the third
  // row, three tiles give 4 + 2 x 0.625 = 5.25, and a fourth adds nothing.
  const Step steps[] = {
      {TileType::buddha2, 0.125f, 2, 0, 0.0f, 2.0f, 2.0f, 2.0f},
      {TileType::buddha4, 0.25f, 4, 1, 0.25f, 4.25f, 4.25f, 4.25f},
      {TileType::buddha3, 0.125f, 4, 2, 0.625f, 4.625f, 5.25f, 5.25f},
      {TileType::tavrel3, 0.125f, 4, 3, 1.0f, 5.0f, 6.0f, 7.0f},
  };
  PowerDistribution distribution;
  for (const Step& step : steps) {
    distribution.addTile(step.added, step.likelihood);
    EXPECT_EQ(distribution.bestInfluence(), step.bestInfluence);
    EXPECT_EQ(distribution.numRemainingTiles(), step.remaining);
    EXPECT_FLOAT_EQ(distribution.weightedSumRemainingPower(), step.sum);
    EXPECT_FLOAT_EQ(distribution.extrapolatePower(1), static_cast<float>(step.bestInfluence));
    EXPECT_FLOAT_EQ(distribution.extrapolatePower(2), step.power2);
    EXPECT_FLOAT_EQ(distribution.extrapolatePower(3), step.power3);
    EXPECT_FLOAT_EQ(distribution.extrapolatePower(4), step.power4);
  }
  EXPECT_EQ(distribution.bestTile(), TileType(TileType::buddha4));
  ASSERT_EQ(distribution.entries().size(), 4u);
  // Entries keep the order of adding, so the leader buddha4 is not at the front.
  EXPECT_EQ(distribution.entries()[0].mTileType, TileType(TileType::buddha2));
  EXPECT_EQ(distribution.entries()[3].mTileType, TileType(TileType::tavrel3));
}

TEST(PowerDistributionTest, RemovingATileRebuildsInTileTypeOrder) {
  PowerDistribution distribution;
  distribution.addTile(TileType::buddha2, 0.125f);
  distribution.addTile(TileType::buddha4, 0.25f);
  distribution.addTile(TileType::buddha3, 0.125f);
  distribution.addTile(TileType::tavrel3, 0.125f);

  distribution.removeTile(TileType::buddha4);
  EXPECT_EQ(distribution.bestTile(), TileType(TileType::buddha3)); // type 1 before tavrel3, type 14
  EXPECT_EQ(distribution.bestInfluence(), 3);
  EXPECT_FLOAT_EQ(distribution.bestLikelihood(), 0.125f);
  EXPECT_EQ(distribution.numRemainingTiles(), 2);
  // buddha3 now leads, leaving 2 x 0.125 for buddha2 and 3 x 0.125 for tavrel3.
  EXPECT_FLOAT_EQ(distribution.weightedSumRemainingPower(), 0.625f);
  EXPECT_EQ(distribution.entries().size(), 3u);
}

TEST(PowerDistributionTest, TiesKeepTheEarlierTileAndNoInfluenceGoesToTheSum) {
  PowerDistribution distribution;
  distribution.addTile(TileType::nothing, 0.5f);
  EXPECT_EQ(distribution.bestTile(), TileType(TileType::nothing));
  // Influence 0 does not beat the starting best of 0, so the tile counts as remaining and adds 0
  // to the sum.
  EXPECT_EQ(distribution.numRemainingTiles(), 1);

  distribution.clear();
  distribution.addTile(TileType::ship1A, 0.25f);
  distribution.addTile(TileType::ship1B, 0.5f);
  // Equal influence does not displace the leader, even at twice the likelihood; ship1B adds 1 x
  // 0.5 to the sum instead.
  EXPECT_EQ(distribution.bestTile(), TileType(TileType::ship1A));
  EXPECT_FLOAT_EQ(distribution.weightedSumRemainingPower(), 0.5f);
}

TEST(PowerDistributionTest, HoldsNineTileTypes) {
  PowerDistribution distribution;
  for (ZTypes::ZSByte t = 0; t < 9; ++t) {
    distribution.addTile(TileType(t), 0.1f);
  }
  // A copy taken before the refused tenth tile, so that the sum can be compared exactly
  // afterwards.
  const PowerDistribution full = distribution;
  EXPECT_THROW(distribution.addTile(TileType::ronin, 0.1f), ZTypes::ZBadParameterException);
  EXPECT_EQ(distribution.entries().size(), 9u);
  EXPECT_EQ(distribution.numRemainingTiles(), full.numRemainingTiles());
  EXPECT_EQ(distribution.weightedSumRemainingPower(), full.weightedSumRemainingPower());
}

} // namespace
