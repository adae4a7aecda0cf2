#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "AITestSupport.h"
#include "ai/CompressedTurnAnalyzer.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/Opinion.h"

namespace {

using namespace AITestSupport;
using TavrelAI::CompressedTurnAnalyzer;
using TavrelAI::GameStateAnalyzer;
using TavrelAI::Opinion;

// Valuations are sums and products of single-precision floats.
const float TOLERANCE = 1e-3f;

TEST(OpinionTest, BaseValuesOfTheTiles) {
  const GameConfiguration configuration;
  const Opinion opinion(configuration);
  const struct {
    TileType::TileTypeEnum type;
    float value;
  } cases[] = {
      {TileType::buddha2, 32},         {TileType::buddha3, 48},        {TileType::buddha4, 64},
      {TileType::helmet2, 32},         {TileType::helmet3, 48},        {TileType::helmet4, 64},
      {TileType::rice2, 32},           {TileType::rice3, 48},          {TileType::rice4, 64},
      {TileType::ronin, 320},          {TileType::tavrel1A, 32},       {TileType::tavrel1B, 32},
      {TileType::tavrel2A, 64},        {TileType::tavrel2B, 64},       {TileType::tavrel3, 96},
      {TileType::ship1A, 32},          {TileType::ship1B, 32},         {TileType::ship2, 64},
      {TileType::piece_exchange, 256}, {TileType::tile_exchange, 128},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(opinion.baseValueOfTile(c.type), c.value) << int(c.type);
  }
  const ZTypes::ZSByte badTypes[] = {TileType::nothing, TileType::illegalTile, 20};
  for (const ZTypes::ZSByte bad : badTypes) {
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { opinion.baseValueOfTile(TileType(bad)); }),
              "bad tile")
        << int(bad);
  }
}

// The cost of the tiles a turn uses grows with the pieces at stake.
TEST(OpinionTest, TileCostFactorByPiecesPerKind) {
  const struct {
    unsigned char players;
    int piecesPerType;
    float factor;
  } cases[] = {
      {2, 7, 4.0f * 192 / 744},
      {3, 10, 6.0f * 192 / 744},
      {4, 13, 7.0f * 192 / 744},
  };
  for (const auto& c : cases) {
    GameConfiguration configuration;
    configuration.setupOriginalMap(c.players);
    ASSERT_EQ(configuration.numPiecesPerType(), c.piecesPerType);
    const Opinion opinion(configuration);
    EXPECT_FLOAT_EQ(opinion.tileCostFactor(), c.factor) << int(c.players);
    EXPECT_FLOAT_EQ(opinion.computeTileCostFactor(), c.factor) << int(c.players);
  }
}

TEST(OpinionTest, WeightFromValue) {
  const float infinity = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    ZTypes::ZULong weight;
  } cases[] = {
      {-0.5f, 0},        {0.0f, 0},     {0.99f, 0},        {1.5f, 1},      {65535.9f, 65535},  {65536, 65536},
      {65536.5f, 65536}, {1e9f, 65536}, {infinity, 65536}, {-infinity, 0}, {std::nanf(""), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Opinion::weightFromValue(c.value), c.weight) << c.value;
  }
}

// A margin is worth the cap once it exceeds what the empty lands may still
// take away, and counts less the more empty land is left to change it.
TEST(OpinionTest, ValueOfRelativePower) {
  const GameConfiguration configuration;
  const Opinion opinion(configuration);
  const struct {
    const char* name;
    float margin;
    unsigned char emptyLands;
    float progress;
    float value;
  } cases[] = {
      {"no land, margin of one", 1.0f, 0, 0.0f, 0.0f},
      {"no land, narrow margin", 0.5f, 0, 0.0f, 0.0f},
      {"no land, clear lead", 1.01f, 0, 0.0f, 64.0f},
      {"no land, clearly behind", -1.5f, 0, 0.0f, -64.0f},
      {"two lands at the start", 1.5f, 2, 0.0f, 64.0f * 0.5f * 0.7f},
      {"two lands, lead eaten up", 0.5f, 2, 0.0f, -64.0f * 0.5f * 0.7f},
      {"one land a quarter in", 0.75f, 1, 0.25f, 64.0f * 0.5f * 0.85f},
      {"ramp over at one half", 0.5f, 3, 0.5f, 64.0f * 0.5f * 0.55f},
      {"late clear lead", 2.0f, 3, 0.9f, 64.0f * 0.55f},
      {"four lands, far behind", -3.0f, 4, 0.0f, -64.0f * 0.4f},
      {"six lands", 10.0f, 6, 0.9f, 64.0f * 0.1f},
      {"seven lands count nothing", 10.0f, 7, 0.9f, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(opinion.valueOfRelativePower(c.margin, c.emptyLands, c.progress), c.value, TOLERANCE)
        << c.name;
  }
}

TEST(OpinionTest, ScoreMargin) {
  const GameConfiguration configuration;
  const Opinion opinion(configuration);
  const struct {
    unsigned char emptyLands;
    bool waterLeft;
    int before;
    int after;
    float score;
  } cases[] = {
      // No land left: a safe lead of 5, or 7 while ships may still come.
      {0, false, 5, 9, 0},
      {0, false, 4, 1, 16},
      {0, true, 5, 1, 16},
      {0, true, 7, 1, 0},
      {0, false, 0, 0, 0},
      {0, false, 0, -1, -8},
      // One land left: 8, or 10 with water.
      {1, false, 8, 9, 0},
      {1, true, 8, 9, 13},
      {1, true, 10, 9, 0},
      {1, false, 0, 5, 9},
      {1, false, 0, 4, 8},
      {1, false, 0, 1, -4},
      {1, false, 0, 0, -8},
      {1, false, 0, -3, -8},
      // Two lands left: 11, or 13 with water.
      {2, false, 11, 8, 0},
      {2, true, 11, 8, 10},
      {2, true, 13, 8, 0},
      {2, false, 0, 7, 7},
      {2, false, 0, 1, 1},
      {2, false, 0, 0, -4},
      {2, false, 0, -3, -4},
      {2, false, 0, -4, -8},
      // Three or more: no lead is safe.
      {3, false, 20, 5, -10},
      {3, true, 0, 4, 8},
      {255, false, 2, -1, -4},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(opinion.scoreMargin(c.emptyLands, c.waterLeft, c.before, c.after), c.score)
        << int(c.emptyLands) << " " << c.waterLeft << " " << c.before << " " << c.after;
  }
}

TEST(OpinionTest, ValueOfATileInTheHand) {
  std::unique_ptr<Board> board = defaultGame();
  board->placeLand(P1, TileType::buddha2, 0);
  board->placeLand(P1, TileType::buddha3, 1);
  board->placeLand(P1, TileType::buddha4, 2);
  board->state.closeCity(CityID(3)); // 37 of the 39 coastal waters stay open
  board->draw(P0,
              {TileType::rice2, TileType::rice3, TileType::ship2, TileType::ronin, TileType::tile_exchange});
  const GameStateAnalyzer analyzer(board->state, 1.0f);
  const Opinion opinion(board->configuration);

  // 27 of 30 lands are empty; two rice tiles share their category.
  const struct {
    TileType::TileTypeEnum type;
    float value;
  } cases[] = {
      {TileType::rice3, 48.0f * 0.9f / 2},       {TileType::rice2, 32.0f * 0.9f / 2},
      {TileType::ship2, 64.0f * 0.9f * 37 / 39}, {TileType::ronin, 320.0f * 0.9f},
      {TileType::tile_exchange, 128.0f * 0.9f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(opinion.valueOfTile(c.type, analyzer), c.value, TOLERANCE) << int(c.type);
  }
  TileTypeSet tiles;
  tiles.addTileType(TileType::rice3);
  tiles.addTileType(TileType::ship2);
  EXPECT_NEAR(opinion.valueOfTiles(tiles, analyzer), 21.6f + 64.0f * 0.9f * 37 / 39, TOLERANCE);
  EXPECT_FLOAT_EQ(opinion.valueOfTiles(TileTypeSet(), analyzer), 0.0f);
  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>(
                [&] { opinion.valueOfTile(TileType(TileType::nothing), analyzer); }),
            "bad tile");
}

TEST(OpinionTest, AShipOnAMapWithoutCoastalWaterIsWorthNothing) {
  std::unique_ptr<Board> board = lonelyCityGame();
  board->draw(P0, {TileType::rice2, TileType::ship2});
  const GameStateAnalyzer analyzer(board->state, 1.0f);
  ASSERT_EQ(analyzer.numCoastalWaterHexes(), 0);
  const Opinion opinion(board->configuration);
  EXPECT_FLOAT_EQ(opinion.valueOfTile(TileType::ship2, analyzer), 0.0f);
  EXPECT_FLOAT_EQ(opinion.valueOfTile(TileType::rice2, analyzer), 32.0f);
}

// The built-in board before any tile, with the hands of the power tests.
// City 9 (rice) has the empty lands 14 and 16; city 7's pieces are taken
// away so that only city 9 counts for a tile on land 16.
class OpinionTurnTest : public ::testing::Test {
protected:
  OpinionTurnTest() : mBoard(board()), mAnalyzer(mBoard->state, 1.0f), mOpinion(mBoard->configuration) {}

  static std::unique_ptr<Board> board() {
    std::unique_ptr<Board> board = defaultGame();
    board->draw(P0,
                {TileType::buddha2, TileType::helmet3, TileType::rice4, TileType::ship1A, TileType::ship2});
    board->draw(P1,
                {TileType::buddha4, TileType::tavrel2A, TileType::rice2, TileType::ship1B, TileType::ronin});
    for (const Piece piece : {BUDDHA, HELMET, RICE}) {
      board->state.removePiece(CityID(7), piece);
    }
    return board;
  }

  std::unique_ptr<Board> mBoard;
  GameStateAnalyzer mAnalyzer;
  Opinion mOpinion;
};

TEST_F(OpinionTurnTest, ValueOfAWholeTurn) {
  CompressedTurnAnalyzer turn(mAnalyzer);
  turn.addLandTilePlacement(TileType::rice4, LandID(16));
  turn.finish();

  // City 9, rice, nothing placed yet (progress 0): player 0's margin of 2.8
  // over two empty lands is worth 64 x 0.7; after rice4 its margin of 1 over
  // one empty land is worth 64 x 0.5 x 0.85.
  const float changes = 64.0f * 0.5f * 0.85f - 64.0f * 0.7f;
  EXPECT_NEAR(mOpinion.valueOfCityChanges(turn), changes, TOLERANCE);
  EXPECT_NEAR(mOpinion.valueOfPlayedTiles(turn), 64.0f, TOLERANCE);
  EXPECT_NEAR(mOpinion.valueOfTurn(turn), changes - 64.0f * 768 / 744, TOLERANCE);

  // A turn that places no slow tile while the hand holds one pays for it.
  CompressedTurnAnalyzer skipped(mAnalyzer);
  skipped.finish();
  EXPECT_FLOAT_EQ(mOpinion.valueOfCityChanges(skipped), 0.0f);
  EXPECT_FLOAT_EQ(mOpinion.valueOfTurn(skipped), -1024.0f);

  CompressedTurnAnalyzer ship(mAnalyzer);
  ship.addShipTilePlacement(TileType::ship2, WaterID(13));
  ship.finish();
  EXPECT_NEAR(mOpinion.valueOfTurn(ship),
              mOpinion.valueOfCityChanges(ship) -
                  mOpinion.valueOfPlayedTiles(ship) * mOpinion.tileCostFactor() - 1024.0f,
              TOLERANCE);
}

TEST(OpinionTest, TheMissingSlowTilePenaltyDependsOnTheHand) {
  const struct {
    const char* name;
    TileType::TileTypeEnum extra;
    float value;
  } cases[] = {
      {"ronin, ships and piece exchange only", TileType::nothing, 0.0f},
      {"a figure", TileType::helmet2, -1024.0f},
      {"a tavrel tile", TileType::tavrel1A, -1024.0f},
      {"the tile exchange", TileType::tile_exchange, -1024.0f},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Board> board = defaultGame();
    board->draw(P0, {TileType::ronin, TileType::ship1A, TileType::ship2, TileType::piece_exchange});
    if (c.extra != TileType::nothing) {
      board->draw(P0, {c.extra});
    }
    const GameStateAnalyzer analyzer(board->state, 1.0f);
    const Opinion opinion(board->configuration);
    CompressedTurnAnalyzer turn(analyzer);
    turn.finish();
    EXPECT_FLOAT_EQ(opinion.valueOfTurn(turn), c.value) << c.name;
  }
}

// Only influence counts when nobody holds a tile that could still come: a
// piece exchanged away loses its value where it stood and gains the value
// of where it goes.
TEST(OpinionTest, ValueOfAPieceExchange) {
  std::unique_ptr<Board> board = defaultGame();
  board->placeLand(P0, TileType::buddha3, 5);  // cities 2 and 4
  board->placeLand(P1, TileType::helmet2, 15); // cities 7 and 11
  board->draw(P0, {TileType::piece_exchange});
  const GameStateAnalyzer analyzer(board->state, 1.0f);
  const Opinion opinion(board->configuration);
  CompressedTurnAnalyzer turn(analyzer);
  turn.addPieceExchange(BUDDHA, CityID(4), HELMET, CityID(11));
  turn.finish();

  // Progress 1 - 28/30: an expected loss of 0.4333 per empty land. City 4
  // (4 empty lands): a buddha lead of 3 is worth 64 x 0.4, no helmet lead
  // -64 x 0.4. City 11 (3 empty lands): behind by 2 on helmet and level on
  // buddha, both -64 x 0.55.
  EXPECT_NEAR(opinion.valueOfCityChanges(turn), -2 * 64.0f * 0.4f, TOLERANCE);
}

TEST_F(OpinionTurnTest, ValueOfPlacingATile) {
  const CompressedTurnAnalyzer turn(mAnalyzer);
  // rice4 next to city 9 gives a lead of 4 with one land left: (4 x 4 - 8) x 16.
  EXPECT_FLOAT_EQ(mOpinion.valueOfPlacementForCity(Tile(P0, TileType::rice4), CityID(9), turn, false),
                  128.0f);
  // City 7 has no piece left.
  EXPECT_FLOAT_EQ(mOpinion.valueOfPlacementForCity(Tile(P0, TileType::rice4), CityID(7), turn, false), 0.0f);
  EXPECT_FLOAT_EQ(mOpinion.valueOfPlacement(Tile(P0, TileType::rice4), LandID(16), turn, false), 128.0f);

  EXPECT_THROW(mOpinion.valueOfPlacement(Tile(P0, TileType::rice4), LandID(30), turn, false),
               std::out_of_range);
  EXPECT_THROW(mOpinion.valueOfPlacement(Tile(P0, TileType::rice4), LandID(), turn, false),
               std::out_of_range);
}

// Player 0's rice2 on land 14 (cities 6 and 9) and player 1's tavrel3 on land
// 16 fill city 9; city 6 (buddha) keeps two empty lands.
TEST(OpinionTest, ValueOfATileTheExchangeLifts) {
  std::unique_ptr<Board> board = defaultGame();
  board->placeLand(P0, TileType::rice2, 14);
  board->placeLand(P1, TileType::tavrel3, 16);
  board->draw(P0, {TileType::tile_exchange, TileType::buddha2});
  const GameStateAnalyzer analyzer(board->state, 1.0f);
  const Opinion opinion(board->configuration);
  const CompressedTurnAnalyzer turn(analyzer);
  const Tile rice2(P0, TileType::rice2);

  const struct {
    const char* name;
    int city;
    bool exchange;
    float value;
  } cases[] = {
      // Behind by 1 instead of 3 and no land left: -8 x 16, dropped when the
      // tile is lifted anyway.
      {"city 9", 9, false, -128.0f},
      {"city 9 lifted", 9, true, 0.0f},
      // No buddha influence either way with two lands left: -4 x 16.
      {"city 6", 6, false, -64.0f},
      {"city 6 lifted", 6, true, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(opinion.valueOfPlacementForCity(rice2, CityID(c.city), turn, c.exchange), c.value)
        << c.name;
  }
  EXPECT_FLOAT_EQ(opinion.valueOfPlacement(rice2, LandID(14), turn, false), -192.0f);
  EXPECT_FLOAT_EQ(opinion.valueOfPlacement(rice2, LandID(14), turn, true), 0.0f);
}

// A placement that gains nothing over any piece is worth half its score.
TEST(OpinionTest, APlacementThatGainsNothingCountsHalf) {
  std::unique_ptr<Board> board = defaultGame();
  board->placeLand(P0, TileType::buddha3, 5); // cities 2 and 4: a buddha lead of 3 in city 4
  board->draw(P0, {TileType::rice2});
  const GameStateAnalyzer analyzer(board->state, 1.0f);
  const Opinion opinion(board->configuration);
  const CompressedTurnAnalyzer turn(analyzer);
  // rice2 on land 6 leaves three empty lands and the lead of 3: (2 x 3 - 3) x 16 / 2.
  EXPECT_FLOAT_EQ(opinion.valueOfPlacementForCity(Tile(P0, TileType::rice2), CityID(4), turn, false), 24.0f);
}

} // namespace
