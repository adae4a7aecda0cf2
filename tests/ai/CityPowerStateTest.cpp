#include <gtest/gtest.h>

#include "AITestSupport.h"
#include "ai/CityPowerState.h"
#include "model/PlayerStatusReport.h"

namespace {

using namespace AITestSupport;
using TavrelAI::CityPowerState;
using TavrelAI::PlayerStatusReportTable;

// Every player's report with its hand known, and the power state of one
// city built from the board as the analyser builds it.
class Powers {
public:
  explicit Powers(const BasicGameState& board) : mBoard(board) {
    mTable.fill(nullptr);
    for (ZTypes::ZUByte p = 0; p < board.configuration().getPlayerCount(); ++p) {
      mReports[p].initialize(board.getPlayerState(PlayerID(p)), 1.0f);
      mTable[p] = &mReports[p];
    }
  }

  CityPowerState city(int city, PlayerID current = P0) const {
    CityPowerState state;
    mBoard.computeCityInfluenceState(CityID(city), state);
    state.initialize(mBoard.configuration().getPlayerCount(), mTable, current);
    return state;
  }

private:
  const BasicGameState& mBoard;
  PlayerStatusReport mReports[MAX_PLAYERS];
  PlayerStatusReportTable mTable;
};

// The built-in board; city 9 holds rice and has two empty land hexes (14, 16)
// and four empty water hexes. Every tile in a hand comes next with
// likelihood 1/5.
std::unique_ptr<Board> openGame() {
  std::unique_ptr<Board> board = defaultGame();
  board->draw(P0, {TileType::buddha2, TileType::helmet3, TileType::rice4, TileType::ship1A, TileType::ship2});
  board->draw(P1,
              {TileType::buddha4, TileType::tavrel2A, TileType::rice2, TileType::ship1B, TileType::ronin});
  return board;
}

TEST(CityPowerStateTest, PowerAddsTheTilesAPlayerCanStillBring) {
  const std::unique_ptr<Board> board = openGame();
  const Powers powers(board->state);
  const CityPowerState city9 = powers.city(9);

  // Player 0 (searched): ship2 then ship1A at 1/5 over four water hexes is
  // 2.2; one land hex left for its own best tile. Player 1: ship1B is 1;
  // two land hexes: the best tile plus the other at 1/5.
  struct Case {
    PlayerID player;
    Piece piece;
    float power;
  };
  const Case cases[] = {
      {P0, RICE, 6.2f}, {P0, BUDDHA, 4.2f}, {P0, HELMET, 5.2f},
      {P1, RICE, 3.4f}, {P1, BUDDHA, 5.4f}, {P1, HELMET, 3.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(city9.power(c.player, c.piece), c.power) << int(c.player()) << " " << int(c.piece());
  }
  EXPECT_FLOAT_EQ(city9.bestPower(RICE), 6.2f);
  EXPECT_FLOAT_EQ(city9.secondPower(RICE), 3.4f);
  EXPECT_FLOAT_EQ(city9.playerRelativePower(P0, RICE), 2.8f);
  EXPECT_FLOAT_EQ(city9.playerRelativePower(P1, RICE), -2.8f);
  EXPECT_FLOAT_EQ(city9.playerRelativePower(P1, BUDDHA), 1.2f);
}

TEST(CityPowerStateTest, TheSearchedPlayerCountsOneEmptyLandFewer) {
  const std::unique_ptr<Board> board = openGame();
  const Powers powers(board->state);
  // Player 1 expects two more land tiles here while player 0 is searched,
  // one when it is searched itself.
  EXPECT_FLOAT_EQ(powers.city(9, P0).power(P1, RICE), 3.4f);
  EXPECT_FLOAT_EQ(powers.city(9, P1).power(P1, RICE), 3.0f);

  // With one empty land left the searched player expects nothing more at all.
  const std::unique_ptr<Board> test = testGame();
  const Powers testPowers(test->state);
  const CityPowerState city3 = testPowers.city(3);
  EXPECT_FLOAT_EQ(city3.power(P0, HELMET), 0.0f);
  EXPECT_FLOAT_EQ(city3.power(P0, RICE), 3.0f);
  EXPECT_FLOAT_EQ(city3.power(P1, HELMET), 3.0f); // ship1B 1 + helmet2 2
}

TEST(CityPowerStateTest, ASharedLeadIsNoMargin) {
  std::unique_ptr<Board> board = defaultGame();
  board->placeLand(P0, TileType::rice3, 14);
  board->placeLand(P1, TileType::tavrel3, 16);
  const Powers powers(board->state);
  const CityPowerState city9 = powers.city(9);

  EXPECT_FLOAT_EQ(city9.power(P0, RICE), 3.0f);
  EXPECT_FLOAT_EQ(city9.power(P1, RICE), 3.0f);
  EXPECT_FLOAT_EQ(city9.playerRelativePower(P0, RICE), 0.0f);
  EXPECT_FLOAT_EQ(city9.playerRelativePower(P1, RICE), 0.0f);
  EXPECT_FLOAT_EQ(city9.playerRelativePower(P1, HELMET), 3.0f);
  EXPECT_FLOAT_EQ(city9.playerRelativePower(P0, HELMET), -3.0f);
}

TEST(CityPowerStateTest, OnlyTheSearchedPlayerKeepsItsShipsAfterFillingTheLastLand) {
  std::unique_ptr<Board> board = defaultGame();
  board->placeLand(P0, TileType::rice3, 14);
  board->draw(P0,
              {TileType::buddha2, TileType::helmet2, TileType::tavrel2B, TileType::ship1A, TileType::ship2});
  board->draw(P1, {TileType::ship1B, TileType::rice4});
  const Powers powers(board->state);
  CityPowerState city9 = powers.city(9);
  EXPECT_FLOAT_EQ(city9.power(P0, RICE), 3.0f);

  city9.applyTile(Tile(P0, TileType::tavrel1A));
  EXPECT_EQ(city9.numEmptyLands(), 0);
  EXPECT_TRUE(city9.lastLandFilled());
  EXPECT_FLOAT_EQ(city9.power(P0, RICE), 6.2f); // 3 + 1 + ships 2.2
  EXPECT_FLOAT_EQ(city9.power(P1, RICE), 0.0f);

  city9.markDirty();
  EXPECT_FALSE(city9.lastLandFilled());
  EXPECT_FLOAT_EQ(city9.power(P0, RICE), 4.0f);
}

TEST(CityPowerStateTest, TakingATileAwayIsCountedAtOnce) {
  std::unique_ptr<Board> board = defaultGame();
  board->placeLand(P0, TileType::rice3, 14);
  board->placeLand(P1, TileType::tavrel3, 16);
  const Powers powers(board->state);
  CityPowerState city9 = powers.city(9);
  EXPECT_FLOAT_EQ(city9.power(P1, RICE), 3.0f);
  city9.subtractTile(Tile(P1, TileType::tavrel3));
  EXPECT_FLOAT_EQ(city9.power(P1, RICE), 0.0f);
  EXPECT_FLOAT_EQ(city9.playerRelativePower(P0, RICE), 3.0f);
}

// A tile of a player who is not searched, added or taken away once the
// powers have been worked out, leaves or rejoins the tiles it may still bring.
TEST(CityPowerStateTest, ARivalsTileLeavesAndRejoinsItsPossibleTiles) {
  const std::unique_ptr<Board> board = openGame();
  const Powers powers(board->state);
  CityPowerState city9 = powers.city(9);
  EXPECT_FLOAT_EQ(city9.power(P1, BUDDHA), 5.4f); // ship1B 1, buddha4 4, tavrel2A 2 at 1/5

  city9.applyTile(Tile(P1, TileType::buddha4));
  EXPECT_FLOAT_EQ(city9.power(P1, BUDDHA), 7.0f); // placed 4, ship1B 1, tavrel2A 2 on the last land
  city9.subtractTile(Tile(P1, TileType::buddha4));
  EXPECT_FLOAT_EQ(city9.power(P1, BUDDHA), 5.4f);
}

TEST(CityPowerStateTest, AdjustedPowerOfOneMoreTile) {
  const std::unique_ptr<Board> board = openGame();
  const Powers powers(board->state);
  const CityPowerState city9 = powers.city(9);

  struct Case {
    const char* name;
    PlayerID player;
    Tile tile;
    float power;
  };
  const Case cases[] = {
      // rice4 placed by its owner: its 4, no land left to extrapolate, ships.
      {"own land tile", P0, Tile(P0, TileType::rice4), 6.2f},
      // Another player loses one land hex to it: 2 + ship 1.
      {"rival's land tile", P1, Tile(P0, TileType::rice4), 3.0f},
      // ship1A by its owner: land 4, the ship 1, ship2 over three waters 2.
      {"own ship", P0, Tile(P0, TileType::ship1A), 7.0f},
      {"rival's ship", P1, Tile(P0, TileType::ship1A), 3.4f},
      {"piece exchange", P0, Tile(P0, TileType::piece_exchange), 6.2f},
      {"tile the owner cannot play", P1, Tile(P0, TileType::rice2), 3.4f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(city9.adjustedExtrapolatedPower(c.player, RICE, c.tile), c.power) << c.name;
  }
  // The state itself is unchanged.
  EXPECT_FLOAT_EQ(city9.power(P0, RICE), 6.2f);

  // City 7 borders no water: a ship there adds its own influence and leaves
  // nothing for the other ships.
  const CityPowerState city7 = powers.city(7);
  ASSERT_EQ(city7.numEmptyWater(), 0);
  EXPECT_FLOAT_EQ(city7.adjustedExtrapolatedPower(P0, RICE, Tile(P0, TileType::ship1A)),
                  city7.power(P0, RICE) + 1.0f);
}

TEST(CityPowerStateTest, AdjustedPowerWithOneEmptyLandLeft) {
  const std::unique_ptr<Board> board = testGame();
  const Powers powers(board->state);
  const CityPowerState city3 = powers.city(3); // rice3 of player 0 on land 4, land 3 empty

  // The owner: present influence, the tile, its ship extrapolation, no more land.
  EXPECT_FLOAT_EQ(city3.adjustedExtrapolatedPower(P0, HELMET, Tile(P0, TileType::helmet2)), 3.0f);
  // Anyone else: present influence only.
  EXPECT_FLOAT_EQ(city3.adjustedExtrapolatedPower(P1, HELMET, Tile(P0, TileType::helmet2)), 0.0f);
  // Already placed, or played and gone: the power as it is.
  EXPECT_FLOAT_EQ(city3.adjustedExtrapolatedPower(P1, RICE, Tile(P0, TileType::rice3)),
                  city3.power(P1, RICE));
  EXPECT_FLOAT_EQ(city3.adjustedExtrapolatedPower(P1, RICE, Tile(P0, TileType::ship2)),
                  city3.power(P1, RICE));
}

TEST(CityPowerStateTest, RefusedQueries) {
  const std::unique_ptr<Board> board = testGame();
  const Powers powers(board->state);
  const CityPowerState city3 = powers.city(3);
  const PlayerID none(static_cast<ZTypes::ZSByte>(-1));
  const PlayerID below(static_cast<ZTypes::ZSByte>(-2));
  const PlayerID third(static_cast<ZTypes::ZSByte>(2));
  const Tile rice2(P0, TileType::rice2);

  struct Case {
    PlayerID player;
    Piece piece;
    Tile tile;
    const char* message;
  };
  const Case cases[] = {
      {third, RICE, rice2, "illegal PlayerID"},
      {none, RICE, rice2, "illegal PlayerID"},
      {P0, Piece(static_cast<ZTypes::ZSByte>(3)), rice2, "illegal Piece"},
      {P0, Tavrel::ILLEGAL_PIECE, rice2, "illegal Piece"},
      {P0, RICE, Tile(below, TileType::rice2), "illegal Tile"},
      {P0, RICE, Tile(P0, TileType::illegalTile), "illegal Tile"},
      {P0, RICE, Tile(none, TileType::rice2), "bad Tile"},
      {P0, RICE, Tile(third, TileType::rice2), "bad Tile"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>(
                  [&] { city3.adjustedExtrapolatedPower(c.player, c.piece, c.tile); }),
              c.message);
  }
  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>(
                [&] { city3.calculatePowerOverPiece(Piece(static_cast<ZTypes::ZSByte>(3))); }),
            "illegal piece");
}

} // namespace
