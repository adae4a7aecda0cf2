// The piece placement of an opening: the weights of the legal placements,
// the retry that makes every placement equally likely, and the allowances
// that earlier placements use up.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ai/AITestSupport.h"
#include "ai/BasicCityStrategy.h"
#include "ai/GameStateAnalyzer.h"
#include "foundation/ZRandom.h"

namespace TavrelAI {
namespace {

using namespace AITestSupport;

constexpr int B = 0, H = 1, R = 2;
typedef std::map<std::pair<int, int>, ZTypes::ZULong> Weights; // (city, piece) -> weight

// The built-in two-player board in city configuration with only the pieces a
// test puts there; its two-piece cities are 2 and 12.
class BasicCityStrategyTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZUtilities::seedRandomGenerator(4357);
    mBoard.reset(new Board);
    mBoard->configuration.setupOriginalMap(2);
    mBoard->state.resetAll();
    mBoard->state.startCityConfigurationPhase();
  }
  void TearDown() override { ZUtilities::programRandomValues({}); }

  void put(int city, std::vector<int> pieces) {
    for (const int piece : pieces) {
      mBoard->state.placePiece(Tavrel::CityID(city), Tavrel::Piece(static_cast<ZTypes::ZSByte>(piece)));
    }
  }
  // Both two-piece cities full, city 0's neighbours 1 (buddha) and 2
  // (helmet and rice).
  void fillTheTwoPieceCities() {
    put(1, {B});
    put(2, {H, R});
    put(12, {B, H});
  }
  GameStateAnalyzer& analyze() {
    mAnalyzer.reset(new GameStateAnalyzer(mBoard->state, 0.0f));
    return *mAnalyzer;
  }
  static Weights weightsOf(const PiecePlacer& placer) {
    Weights weights;
    for (std::size_t i = 0; i < placer.candidates().size(); ++i) {
      const Tavrel::PiecePlacement& placement = placer.candidates()[i].mPlacement;
      weights[{placement.mCityID(), placement.mPiece()}] = placer.weights()[i];
    }
    return weights;
  }

  std::unique_ptr<Board> mBoard;
  std::unique_ptr<GameStateAnalyzer> mAnalyzer;
};

TEST_F(BasicCityStrategyTest, WhileTwoPieceCitiesWaitOnlyTheKindCounts) {
  BasicCityStrategy strategy(1, 0, 3, 200, 200, 200, 9, 9, 9);
  PiecePlacer placer(strategy, analyze());
  placer.score();
  EXPECT_EQ((Weights{{{2, B}, 1}, {{2, R}, 3}, {{12, B}, 1}, {{12, R}, 3}}), weightsOf(placer));
  for (const PiecePlacer::Candidate& candidate : placer.candidates()) {
    EXPECT_EQ((BasicCityStrategy::PieceCounters{{0, 0, 0}}), candidate.mOther);
  }
  placer.getPlacement();
  EXPECT_EQ((BasicCityStrategy::PieceCounters{{0, 0, 0}}), strategy.sameKindUse());
  EXPECT_EQ((BasicCityStrategy::PieceCounters{{0, 0, 0}}), strategy.otherKindUse());
}

TEST_F(BasicCityStrategyTest, WhenNothingScoresEveryPlacementIsEquallyLikely) {
  BasicCityStrategy strategy(0, 0, 0, 0, 0, 0, 0, 0, 0);
  PiecePlacer placer(strategy, analyze());
  // The draw r from 1 to the total picks the r-th candidate.
  ZUtilities::programRandomValues({5});
  const Tavrel::PiecePlacement chosen = placer.getPlacement();
  EXPECT_EQ((Weights{{{2, B}, 1}, {{2, H}, 1}, {{2, R}, 1}, {{12, B}, 1}, {{12, H}, 1}, {{12, R}, 1}}),
            weightsOf(placer));
  EXPECT_EQ(12, chosen.mCityID());
  EXPECT_EQ(H, chosen.mPiece());
}

TEST_F(BasicCityStrategyTest, TheWorkedPlacementWeighs1300) {
  fillTheTwoPieceCities();
  // Opening 16.
  BasicCityStrategy strategy(5, 1, 1, 200, 1, 1, 10, 100, 100);
  PiecePlacer placer(strategy, analyze());
  placer.score();
  EXPECT_EQ(1300u, weightsOf(placer).at({0, B}));
  for (const PiecePlacer::Candidate& candidate : placer.candidates()) {
    if (candidate.mPlacement.mCityID() == 0 && candidate.mPlacement.mPiece() == B) {
      EXPECT_EQ((BasicCityStrategy::PieceCounters{{1, 0, 0}}), candidate.mSame);
      EXPECT_EQ((BasicCityStrategy::PieceCounters{{2, 1, 1}}), candidate.mOther);
    }
  }
}

TEST_F(BasicCityStrategyTest, OnlySameKindNeighbourhoodsScoreForOpening14) {
  fillTheTwoPieceCities();
  BasicCityStrategy strategy(1, 1, 1, 200, 200, 200, 0, 0, 0);
  PiecePlacer placer(strategy, analyze());
  placer.score();
  const Weights weights = weightsOf(placer);
  ASSERT_FALSE(weights.empty());
  for (const auto& entry : weights) {
    const int city = entry.first.first;
    const Tavrel::Piece piece(static_cast<ZTypes::ZSByte>(entry.first.second));
    bool sameNearby = false;
    for (const Tavrel::CityID nearby : mAnalyzer->getNearbyCityIDs(Tavrel::CityID(city))) {
      sameNearby = sameNearby || mBoard->state.getCityContents(nearby).hasPiece(piece);
    }
    EXPECT_TRUE(sameNearby) << "city " << city << " piece " << int(piece());
  }
  // City 0's buddha has city 1's buddha nearby: 1 x 200 x 1.
  EXPECT_EQ(200u, weights.at({0, B}));
  // City 5's neighbours are all empty.
  EXPECT_EQ(0u, weights.count({5, B}));
}

TEST_F(BasicCityStrategyTest, EarlierPlacementsUseTheAllowancesUp) {
  fillTheTwoPieceCities();
  // One same-kind neighbourhood for buddha is all this opening allows.
  BasicCityStrategy strategy(1, 0, 0, 1, 0, 0, 0, 0, 0);
  {
    PiecePlacer placer(strategy, analyze());
    const Tavrel::PiecePlacement first = placer.getPlacement();
    EXPECT_EQ(B, first.mPiece());
  }
  EXPECT_EQ((BasicCityStrategy::PieceCounters{{1, 0, 0}}), strategy.sameKindUse());
  PiecePlacer again(strategy, analyze());
  again.score();
  EXPECT_TRUE(again.candidates().empty());
  // So the next placement is a uniform one among all.
  again.getPlacement();
  EXPECT_GT(again.candidates().size(), 10u);
  for (const ZTypes::ZULong weight : again.weights()) {
    EXPECT_EQ(1u, weight);
  }
}

TEST_F(BasicCityStrategyTest, WithoutALegalPlacementItThrowsAndCountsNothing) {
  const std::unique_ptr<Board> full = defaultGame();
  BasicCityStrategy strategy(1, 1, 1, 1, 1, 1, 1, 1, 1);
  const GameStateAnalyzer analyzer(full->state, 0.0f);
  PiecePlacer placer(strategy, analyzer);
  EXPECT_EQ("Can't see how to place a piece!",
            thrownMessage<ZTypes::ZException>([&] { placer.getPlacement(); }));
  EXPECT_EQ((BasicCityStrategy::PieceCounters{{0, 0, 0}}), strategy.sameKindUse());
  EXPECT_EQ((BasicCityStrategy::PieceCounters{{0, 0, 0}}), strategy.otherKindUse());
}

} // namespace
} // namespace TavrelAI
