/*
 * Tests which placements of a piece in a city are offered while the cities are being filled, and
 * the random choice among them. The generator walks cities in ascending order and kinds within
 * each city, skipping full cities, kinds already in the city and kinds used up. While a two-piece
 * city has room, the others are barred. Most tests set up a board, drain a generator into a list
 * of pairs and compare it whole, so order counts as well as content.
 */
#include "rules/PiecePlacementGenerator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/ZRandom.h"
#include "rules/ManipulatorTestSupport.h"

namespace Tavrel {
namespace {

using namespace ManipulatorTestSupport;

typedef std::vector<std::pair<int, int>> Placements; // (city, piece)

// Uses the generator up: a second call on it returns an empty list unless reset() comes between.
Placements enumerate(PiecePlacementGenerator& generator) {
  Placements result;
  while (generator.areThereMorePiecePlacements()) {
    const PiecePlacement p = generator.getNextPiecePlacement();
    EXPECT_TRUE(p.mExists);
    result.push_back({p.mCityID(), p.mPiece()});
  }
  return result;
}

Placements enumerate(const BasicGameState& board) {
  PiecePlacementGenerator generator(board);
  return enumerate(generator);
}

// On the two-player board city 7 holds three pieces, cities 2 and 12 two,
// the other fourteen one.
class TwoPlayerBoard : public ::testing::Test {
protected:
  TwoPlayerBoard() : game(originalGame(2)) {
    game.state->startCityConfigurationPhase();
    // Fills the three-piece city with one of each kind, which leaves six of each for the other
    // cities.
    for (ZTypes::ZSByte kind = 0; kind < 3; ++kind) {
      game.state->placePiece(CityID(7), Piece(kind));
    }
  }

  void place(int city, int piece) {
    game.state->placePiece(CityID(city), Piece(static_cast<ZTypes::ZSByte>(piece)));
  }

  Game game;
};

TEST_F(TwoPlayerBoard, TwoPieceCitiesComeFirstInCityThenKindOrder) {
  EXPECT_EQ(enumerate(*game.state), (Placements{{2, 0}, {2, 1}, {2, 2}, {12, 0}, {12, 1}, {12, 2}}));
}

TEST_F(TwoPlayerBoard, OtherCitiesOnceTheLastTwoPieceCityIsFull) {
  place(2, 0);
  place(2, 1);
  place(12, 0);
  // City 2 is full and city 12 already holds kind 0, so two kinds in one city remain.
  EXPECT_EQ(enumerate(*game.state), (Placements{{12, 1}, {12, 2}}));

  place(12, 2);
  const Placements open = enumerate(*game.state);
  // Seventeen cities less the full 2, 7 and 12 leave fourteen empty ones, each open to all three
  // kinds: 42 placements.
  ASSERT_EQ(open.size(), 14u * 3u);
  EXPECT_EQ(open.front(), std::make_pair(0, 0));
  EXPECT_EQ(open.back(), std::make_pair(16, 2));
  for (const auto& p : open) {
    EXPECT_NE(p.first, 2);
    EXPECT_NE(p.first, 7);
    EXPECT_NE(p.first, 12);
  }
}

TEST_F(TwoPlayerBoard, CitiesHoldingTheKindsLeftAreSkipped) {
  // Only rice left: six buddhas and six helmets into one-piece cities.
  for (int city : {0, 1, 3, 4, 5, 6}) {
    place(city, 0);
  }
  for (int city : {8, 9, 10, 11, 13, 14}) {
    place(city, 1);
  }
  place(2, 2);
  // City 2 holds rice already; city 12 after it still takes one.
  EXPECT_EQ(enumerate(*game.state), (Placements{{12, 2}}));

  // Both two-piece cities wait for a kind that is no longer left, and they
  // bar every other city.
  place(12, 2);
  // Cities 2 and 12 each hold rice and have one place free, but rice is the one kind left. Cities
  // 15 and 16 are empty and could take it, yet they are not offered.
  EXPECT_EQ(enumerate(*game.state), Placements{});
}

TEST_F(TwoPlayerBoard, OnlyRiceLeftOffersEachCityWithRoomOnce) {
  placeAllButRice(*game.state);
  // The helper uses up the seven buddhas and seven helmets, city 7's included, and fills both
  // two-piece cities, so the bar on one-piece cities is lifted.
  EXPECT_EQ(enumerate(*game.state), (Placements{{10, 2}, {11, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 2}}));
}

TEST_F(TwoPlayerBoard, ResetEnumeratesTheBoardAsItIsNow) {
  PiecePlacementGenerator generator(*game.state);
  // Moves the generator past its first placement, so the reset below has to rewind it as well as
  // take in the new pieces.
  EXPECT_EQ(generator.getNextPiecePlacement().mCityID, CityID(2));
  place(2, 0);
  place(2, 1);
  generator.reset();
  EXPECT_EQ(enumerate(generator), (Placements{{12, 0}, {12, 1}, {12, 2}}));
  // Past the end nothing starts over.
  const PiecePlacement after = generator.getNextPiecePlacement();
  EXPECT_FALSE(after.mExists);
  EXPECT_EQ(after.mCityID, CityID(-1));
  EXPECT_FALSE(generator.areThereMorePiecePlacements());
}

TEST_F(TwoPlayerBoard, RandomPlacerDrawsOneOfTheEnumeratedPlacements) {
  const RandomPiecePlacer placer(*game.state);
  // The programmed value is a zero-based index into the six placements (2,0), (2,1), (2,2),
  // (12,0), (12,1), (12,2), so 4 picks helmet for city 12.
  ZUtilities::programRandomValues({4});
  const PiecePlacement chosen = placer.placeAtRandom();
  // Exactly one random value may be drawn for a choice; a further draw would shift later results
  // under a fixed seed.
  EXPECT_EQ(ZUtilities::programmedRandomValuesLeft(), 0u);
  EXPECT_TRUE(chosen.mExists);
  EXPECT_EQ(chosen.mCityID, CityID(12));
  EXPECT_EQ(chosen.mPiece, Piece(1));

  // A single placement needs no draw.
  for (int city : {0, 1, 3, 4, 5, 6}) {
    place(city, 0);
  }
  for (int city : {8, 9, 10, 11, 13, 14}) {
    place(city, 1);
  }
  place(2, 2);
  // The placer was built before these pieces went down, so it must look at the board at the time
  // of the call.
  const PiecePlacement only = placer.placeAtRandom();
  EXPECT_EQ(only.mCityID, CityID(12));
  EXPECT_EQ(only.mPiece, Piece(2));
}

TEST(PiecePlacementGenerator, NothingLeftToPlaceGivesNoPlacement) {
  Game game(originalGame(2));
  TavrelTestUtility::setupDefaultGame(*game.state);
  const PiecePlacementGenerator generator(*game.state);
  EXPECT_FALSE(generator.areThereMorePiecePlacements());
  // With no placement to choose from, the placer returns one marked as not existing instead of
  // throwing.
  const PiecePlacement none = RandomPiecePlacer(*game.state).placeAtRandom();
  EXPECT_FALSE(none.mExists);
  EXPECT_EQ(none.mCityID, CityID(-1));
  EXPECT_EQ(none.mPiece, Piece());
}

TEST(PiecePlacementGenerator, BoardWithoutTwoPieceCitiesOffersEveryCityWithRoom) {
  Game game(testBoardGame());
  game.state->startCityConfigurationPhase();
  // City 2 takes three pieces and gets no priority: city 0 is still offered first. It holds a
  // buddha, so it is offered just helmet and rice, while city 1 is full and drops out.
  game.state->placePiece(CityID(2), Piece(0));
  game.state->placePiece(CityID(1), Piece(2));
  // Two of each kind: buddha 1 left, helmet 2, rice 1.
  EXPECT_EQ(enumerate(*game.state),
            (Placements{{0, 0}, {0, 1}, {0, 2}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}}));
}

} // namespace
} // namespace Tavrel
