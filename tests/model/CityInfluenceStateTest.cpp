/*
 * Works out who leads around a single city and checks how that changes as tiles come and go. The
 * fixture builds a small custom map, puts one land tile and one ship beside the city and lets the
 * board fill the influence state. Tests then add and subtract tiles on that state directly,
 * without touching the board. A player's status is the own influence less the strongest rival's,
 * so it is positive for a sole leader, zero for a tie at the top and negative otherwise.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "model/BasicGameState.h"
#include "model/CityInfluenceState.h"

namespace {

using namespace ModelTestSupport;
using namespace Tavrel;

// Three players around one city with four land hexes (lands 0 to 3, above and
// to the left) and two water hexes (waters 0 and 1, lower right and below).
class CityInfluenceStateTest : public testing::Test {
protected:
  CityInfluenceStateTest() {
    // The steps depend on each other: the map is defined, the configuration built from it, and the
    // board created on that configuration. This is why the board is held by pointer and not
    // constructed as a plain member.
    GameMapDefinition definition;
    definition.setHexList(MapHexType::city3, "2,4\n");
    definition.setHexList(MapHexType::land, "2,2\n1,3\n3,3\n1,5\n");
    definition.setHexList(MapHexType::water, "3,5\n2,6\n");
    definition.setHexCount(MapHexType::land, 4);
    mConfiguration.setNumPlayers(3);
    mConfiguration.setupCustomMap(Tavrel::map3, definition);
    mBoard.reset(new BasicGameState(mConfiguration));
    mBoard->startGamePlayPhase();
    mBoard->placeLandTile(LandID(0), Tile(seat(0), TileType::buddha4));
    mBoard->placeShipTile(WaterID(0), Tile(seat(1), TileType::ship2));
    // Comes last, since it reads the tiles already standing around the city.
    mBoard->computeCityInfluenceState(CityID(0), mState);
  }

  // Example for buddhas: the buddha tile gives seat 0 four points, the ship gives seat 1 two and
  // seat 2 has none. The statuses are 4-2=2, 2-4=-2 and 0-4=-4.
  void expectStatuses(Piece piece, int player0, int player1, int player2) const {
    EXPECT_EQ(mState.playerStatus(seat(0), piece), player0);
    EXPECT_EQ(mState.playerStatus(seat(1), piece), player1);
    EXPECT_EQ(mState.playerStatus(seat(2), piece), player2);
  }

  GameConfiguration mConfiguration;
  std::unique_ptr<BasicGameState> mBoard;
  CityInfluenceState mState;
};

TEST_F(CityInfluenceStateTest, FilledFromTheBoard) {
  EXPECT_EQ(mState.numEmptyLands(), 3);
  EXPECT_EQ(mState.numEmptyWater(), 1);
  EXPECT_EQ(mState.neighborTiles().size(), 2u);
  EXPECT_TRUE(mState.hasNeigborTile(Tile(seat(0), TileType::buddha4)));
  EXPECT_FALSE(mState.hasNeigborTile(Tile(seat(1), TileType::buddha4)));

  expectStatuses(BUDDHA, 2, -2, -4);
  // The buddha tile counts for nothing here, while the ship counts for each kind of piece. With
  // influences 0, 2 and 0, seat 1 leads by two.
  expectStatuses(HELMET, -2, 2, -2);
  expectStatuses(RICE, -2, 2, -2);
  EXPECT_EQ(mBoard->computeCityInfluence(CityID(0))[BUDDHA][seat(0)], 4);
  EXPECT_EQ(mBoard->computeCityInfluence(CityID(0))[RICE][seat(1)], 2);
}

TEST_F(CityInfluenceStateTest, AddingTilesChangesTheLead) {
  mState.addTile(Tile(seat(2), TileType::buddha2));
  EXPECT_EQ(mState.numEmptyLands(), 2);
  // Seat 2 now has two buddha points against the four of seat 0.
  EXPECT_EQ(mState.playerStatus(seat(2), BUDDHA), -2);

  mState.addTile(Tile(seat(2), TileType::tavrel2A));
  mState.addTile(Tile(seat(2), TileType::ship1A));
  EXPECT_EQ(mState.numEmptyLands(), 1);
  EXPECT_EQ(mState.numEmptyWater(), 0);
  EXPECT_EQ(mState.neighborTiles().size(), 5u);
  // The new tiles add 2 and 1 for each kind of piece, so seat 2 reaches 2+2+1=5 buddha points
  // against 4 and 2. For helmets and rice the influences are 0, 2 and 3.
  expectStatuses(BUDDHA, -1, -3, 1);
  expectStatuses(HELMET, -3, -1, 1);
  expectStatuses(RICE, -3, -1, 1);
}

TEST_F(CityInfluenceStateTest, SubtractingATileUndoesItsAddition) {
  const CityInfluenceState before = mState;
  mState.addTile(Tile(seat(2), TileType::tavrel3));
  mState.subtractTile(Tile(seat(2), TileType::tavrel3));
  EXPECT_EQ(mState.influence(), before.influence());
  EXPECT_EQ(mState.neighborTiles(), before.neighborTiles());
  EXPECT_EQ(mState.numEmptyLands(), before.numEmptyLands());
  EXPECT_EQ(mState.numEmptyWater(), before.numEmptyWater());
  expectStatuses(BUDDHA, 2, -2, -4);

  // The tile is already gone, so a second subtraction is refused and the list of neighbours stays
  // as it was.
  EXPECT_THROW(mState.subtractTile(Tile(seat(2), TileType::tavrel3)), ZTypes::ZBadParameterException);
  EXPECT_EQ(mState.neighborTiles(), before.neighborTiles());
}

TEST(CityInfluenceStateBasicsTest, NobodyLeadsWithoutInfluence) {
  CityInfluenceState state;
  state.initialize(4);
  for (int p = 0; p < 4; ++p) {
    // With four players at zero, nobody is ahead of the best rival and the difference is zero for
    // each.
    EXPECT_EQ(state.playerStatus(seat(p), HELMET), 0);
  }
  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>(
                [&] { state.calculateInfluenceOverPiece(ILLEGAL_PIECE); }),
            "illegal piece");
}

} // namespace
