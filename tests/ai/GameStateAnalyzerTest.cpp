/*
 * Checks what GameStateAnalyzer derives from a board: water counts, hand categories, player
 * reports, city power states, nearby cities and ship gains. Most tests set up a board, analyse it
 * and compare the figures with values worked out by hand. Changes to the board reach an existing
 * analyzer only through update, so tests that go on playing call it before they look again. Others
 * cover a full reset, the refusal of an uninitialised board, and copies that must not depend on
 * their source.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AITestSupport.h"
#include "ai/GameStateAnalyzer.h"
#include "rules/SerializationUtility.h"

namespace {

using namespace AITestSupport;
using TavrelAI::GameStateAnalyzer;
using TavrelAI::NearbyCityIDs;

// The board read back from its saved text with the initialised mark cleared.
void readAsUninitialised(const BasicGameState& board, BasicGameState& target) {
  // The result goes out through target because the ASSERT macros need a function that returns
  // void. A failed one leaves only this helper, not the test that called it.
  std::ostringstream out;
  SerializationUtility::writeSerialObjectData(out, board);
  std::string text = out.str();
  ASSERT_EQ(text.substr(0, 2), "3|"); // version 1, initialised
  // The leading number holds the version and, in its lowest bit, the initialised mark: 3 is
  // version 1 with the mark, 2 is version 1 without it. The rest of the text stays as it was
  // saved.
  text[0] = '2';
  std::istringstream in(text);
  SerializationUtility::readSerialObjectData(in, target);
  ASSERT_FALSE(target.isInitialized());
}

TEST(GameStateAnalyzerTest, CountsCoastalAndOpenCoastalWater) {
  const std::unique_ptr<Board> test = testGame();
  const GameStateAnalyzer testAnalyzer(test->state, 1.0f);
  EXPECT_EQ(testAnalyzer.numCoastalWaterHexes(), 14);
  EXPECT_EQ(testAnalyzer.numOpenCoastalWaterHexes(), 13); // a ship lies on water 8

  // On the built-in board five of the 44 water hexes touch no city; water 13
  // touches cities 3 and 6.
  std::unique_ptr<Board> board = defaultGame();
  GameStateAnalyzer analyzer(board->state, 1.0f);
  EXPECT_EQ(analyzer.numCoastalWaterHexes(), 39);
  EXPECT_EQ(analyzer.numOpenCoastalWaterHexes(), 39);

  // A water hex counts as open while at least one city it touches is open. Water 13 still has city
  // 6, so only two hexes drop out: 39 - 2 = 37.
  board->state.closeCity(CityID(3)); // waters 9 and 11 close, 13 stays open
  analyzer.update(board->state);
  EXPECT_EQ(analyzer.numOpenCoastalWaterHexes(), 37);

  // With city 3 already closed, water 13 now loses its last open city and goes along with 15 and
  // 17: 37 - 3 = 34.
  board->state.closeCity(CityID(6)); // 13, 15 and 17 close
  analyzer.update(board->state);
  EXPECT_EQ(analyzer.numOpenCoastalWaterHexes(), 34);

  // An occupied hex is no longer open, which leaves 34 - 1 = 33. The plain coastal count rests on
  // the map alone and stays at 39.
  board->placeShip(P0, TileType::ship1A, 22);
  analyzer.update(board->state);
  EXPECT_EQ(analyzer.numOpenCoastalWaterHexes(), 33);
  EXPECT_EQ(analyzer.numCoastalWaterHexes(), 39);
}

TEST(GameStateAnalyzerTest, CountsTheCurrentPlayersHandByCategory) {
  std::unique_ptr<Board> board = defaultGame();
  board->draw(P0, {TileType::ship2, TileType::ronin, TileType::rice3, TileType::ship1A, TileType::rice2});
  // Player 1's tile must not be counted: the current player is player 0, so buddha is expected to
  // be 0 below.
  board->draw(P1, {TileType::buddha2});
  const GameStateAnalyzer analyzer(board->state, 1.0f);

  EXPECT_EQ(analyzer.numTilesInHandMatchingCategory(Tavrel::rice), 2);
  EXPECT_EQ(analyzer.numTilesInHandMatchingCategory(Tavrel::ronin), 1);
  EXPECT_EQ(analyzer.numTilesInHandMatchingCategory(Tavrel::ship), 2);
  EXPECT_EQ(analyzer.numTilesInHandMatchingCategory(Tavrel::buddha), 0);
  EXPECT_EQ(analyzer.numTilesInHandMatchingCategory(Tavrel::tavrel), 0);

  // Sorted by symbol number, whatever the order of the hand.
  std::vector<ZTypes::Symbol> categories;
  // The hand was drawn as ship, ronin, rice, ship, rice, so the expected order rice, ship, ronin
  // cannot come from the order of drawing. Each category is listed once, however many tiles it
  // has.
  for (const auto& entry : analyzer.handCategoryCounts()) {
    categories.push_back(entry.first);
  }
  const std::vector<ZTypes::Symbol> expected = {Tavrel::rice, Tavrel::ship, Tavrel::ronin};
  EXPECT_EQ(categories, expected);
}

TEST(GameStateAnalyzerTest, ReportsAndPowerStatesDescribeTheCopiedBoard) {
  std::unique_ptr<Board> board = defaultGame();
  board->draw(P0, {TileType::buddha2, TileType::helmet3, TileType::rice4, TileType::ship1A, TileType::ship2});
  board->draw(P1,
              {TileType::buddha4, TileType::tavrel2A, TileType::rice2, TileType::ship1B, TileType::ronin});
  GameStateAnalyzer analyzer(board->state, 1.0f);

  const TavrelAI::PlayerStatusReportTable& table = analyzer.playerStatusReports();
  // The table is indexed by player number and points at the analyzer's own reports, hence the
  // comparison of addresses. The seats nobody takes in a two-player game are null.
  EXPECT_EQ(table[0], &analyzer.playerStatusReport(P0));
  EXPECT_EQ(table[1], &analyzer.playerStatusReport(P1));
  EXPECT_EQ(table[2], nullptr);
  EXPECT_EQ(table[3], nullptr);
  EXPECT_EQ(analyzer.playerStatusReport(P1).hand(), board->state.getPlayerState(P1).hand());
  EXPECT_FLOAT_EQ(analyzer.playerStatusReport(P1).handKnowledgeWeight(), 1.0f);

  // City numbers run from 0 to the maximum inclusive. Every power state has to refer to this
  // analyzer's table, since it reads the players' reports through it.
  for (int c = 0; c <= analyzer.configuration().getMapConfiguration().getMaxCityID()(); ++c) {
    const TavrelAI::CityPowerState& state = analyzer.cityInfluenceState(CityID(c));
    EXPECT_EQ(state.numPlayers(), 2u);
    EXPECT_EQ(state.currentPlayer(), P0);
    EXPECT_EQ(state.playerStatusReports(), &table);
  }
  EXPECT_FLOAT_EQ(analyzer.power(P0, CityID(9), RICE), 6.2f);
  EXPECT_FLOAT_EQ(analyzer.adjustedExtrapolatedPower(P0, CityID(9), RICE, Tile(P0, TileType::ship1A)), 7.0f);

  // The analysis follows the board it is updated from.
  // With one empty land hex left player 0 expects nothing more there, and
  // player 1 draws level.
  board->placeLand(P0, TileType::rice3, 14);
  // Until this call the analyzer still describes the board with 30 empty lands.
  analyzer.update(board->state);
  EXPECT_EQ(analyzer.numEmptyLands(), 29);
  EXPECT_FLOAT_EQ(analyzer.power(P0, CityID(9), RICE), 3.0f);
  EXPECT_FLOAT_EQ(analyzer.power(P1, CityID(9), RICE), 3.0f);
  EXPECT_FLOAT_EQ(analyzer.cityInfluenceState(CityID(9)).playerRelativePower(P0, RICE), 0.0f);
}

TEST(GameStateAnalyzerTest, TheWeightReachesEveryReport) {
  const std::unique_ptr<Board> board = testGame();
  // Weight 0 differs from the 1 most tests here use, so a report that fell back on that value
  // would show.
  const GameStateAnalyzer analyzer(board->state, 0.0f);
  EXPECT_FLOAT_EQ(analyzer.handKnowledgeWeight(), 0.0f);
  EXPECT_FLOAT_EQ(analyzer.playerStatusReport(P0).handKnowledgeWeight(), 0.0f);
  EXPECT_FLOAT_EQ(analyzer.playerStatusReport(P1).handKnowledgeWeight(), 0.0f);
}

TEST(GameStateAnalyzerTest, AFullResetAnalysesTheEmptyBoard) {
  const std::unique_ptr<Board> board = testGame();
  GameStateAnalyzer analyzer(board->state, 1.0f);
  EXPECT_EQ(analyzer.numTilesInHandMatchingCategory(Tavrel::ship), 1);

  // The pieces of play go but the map stays: the ship on water 8 is gone, so all 14 coastal waters
  // are open again instead of 13.
  analyzer.resetAll();
  EXPECT_EQ(analyzer.phase(), GameStatePhaseEnum::handSelection);
  EXPECT_TRUE(analyzer.handCategoryCounts().empty());
  EXPECT_EQ(analyzer.numOpenCoastalWaterHexes(), 14);
  EXPECT_TRUE(analyzer.playerStatusReport(P0).hand().empty());
  EXPECT_FLOAT_EQ(analyzer.power(P0, CityID(3), RICE), 0.0f);
}

TEST(GameStateAnalyzerTest, NearbyCities) {
  const std::unique_ptr<Board> board = defaultGame();
  const GameStateAnalyzer analyzer(board->state, 1.0f);
  struct Case {
    int city;
    std::vector<int> nearby;
  };
  // The lists are in ascending order, leave out the city itself and name a neighbour once even
  // when two land hexes lead to it, as with city 11 for city 7.
  const Case cases[] = {
      {0, {1, 2}},
      {7, {4, 5, 6, 9, 11}}, // six land hexes, two towards city 11
      {12, {8, 10, 11, 15}}, // two land hexes towards city 15
      {4, {2, 3, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    const NearbyCityIDs nearby = analyzer.getNearbyCityIDs(CityID(c.city));
    std::vector<int> listed;
    for (const CityID city : nearby) {
      listed.push_back(city());
    }
    EXPECT_EQ(listed, c.nearby) << "city " << c.city;
    // The container has a fixed capacity, and iteration stops at size(). The entries behind that
    // must hold the default CityID, so that none is mistaken for a neighbour.
    for (std::size_t i = nearby.size(); i < NearbyCityIDs::max_size(); ++i) {
      EXPECT_EQ(nearby[i], CityID()) << "city " << c.city << " entry " << i;
    }
  }
}

} // namespace

namespace {

TEST(GameStateAnalyzerTest, AnUninitialisedBoardIsNotAnalysed) {
  const std::unique_ptr<Board> board = testGame();
  BasicGameState uninitialised(board->configuration);
  readAsUninitialised(board->state, uninitialised);
  const char* const message = "attempt to analyze uninitialized BasicGameState";

  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { GameStateAnalyzer(uninitialised, 1.0f); }),
            message);

  // A refused update keeps the analysis of the board before.
  const std::unique_ptr<Board> other = defaultGame();
  // The default board is used because its figures differ from those of the refused one, which has
  // 14 coastal waters and a ship in the hand. An update that failed halfway would therefore be
  // noticed.
  GameStateAnalyzer analyzer(other->state, 1.0f);
  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { analyzer.update(uninitialised); }), message);
  EXPECT_EQ(analyzer.numCoastalWaterHexes(), 39);
  EXPECT_EQ(analyzer.numOpenCoastalWaterHexes(), 39);
  EXPECT_TRUE(analyzer.handCategoryCounts().empty());
  EXPECT_EQ(analyzer.cityInfluenceState(CityID(16)).numPlayers(), 2u);
}

TEST(GameStateAnalyzerTest, CopiesAreDeepAndIndependent) {
  std::unique_ptr<Board> board = defaultGame();
  board->draw(P0, {TileType::buddha2, TileType::helmet3, TileType::rice4, TileType::ship1A, TileType::ship2});
  board->draw(P1,
              {TileType::buddha4, TileType::tavrel2A, TileType::rice2, TileType::ship1B, TileType::ronin});
  // Held by pointer so that the source can be destroyed before the copy is read for the last time.
  std::unique_ptr<GameStateAnalyzer> source(new GameStateAnalyzer(board->state, 1.0f));
  const GameStateAnalyzer copy(*source);

  const TavrelAI::PlayerStatusReportTable& table = copy.playerStatusReports();
  EXPECT_EQ(table[0], &copy.playerStatusReport(P0));
  EXPECT_EQ(table[1], &copy.playerStatusReport(P1));
  EXPECT_EQ(table[2], nullptr);
  EXPECT_NE(table[0], &source->playerStatusReport(P0));
  // A member-by-member copy of the pointers would leave the states reading the source's reports,
  // so each must point at the copy's own table.
  for (int c = 0; c <= copy.configuration().getMapConfiguration().getMaxCityID()(); ++c) {
    EXPECT_EQ(copy.cityInfluenceState(CityID(c)).playerStatusReports(), &table) << c;
  }
  EXPECT_EQ(copy.numTilesInHandMatchingCategory(Tavrel::ship), 2);
  EXPECT_FLOAT_EQ(copy.handKnowledgeWeight(), 1.0f);

  // The source moves on and goes; the copy keeps the board it was made from.
  board->placeLand(P0, TileType::rice3, 14);
  source->update(board->state);
  EXPECT_FLOAT_EQ(source->power(P0, CityID(9), RICE), 3.0f);
  source.reset();
  EXPECT_EQ(copy.numEmptyLands(), 30);
  EXPECT_FLOAT_EQ(copy.power(P0, CityID(9), RICE), 6.2f);
  EXPECT_FLOAT_EQ(copy.adjustedExtrapolatedPower(P0, CityID(9), RICE, Tile(P0, TileType::ship1A)), 7.0f);

  // Assignment takes over the position and the analysis.
  GameStateAnalyzer target(board->state, 0.0f);
  // The target was made from the board after rice3 was placed, with 29 empty lands and weight 0.
  // The 30 lands and weight 1 expected below can thus only come from the copy.
  target = copy;
  EXPECT_EQ(target.numEmptyLands(), 30);
  EXPECT_FLOAT_EQ(target.handKnowledgeWeight(), 1.0f);
  EXPECT_EQ(target.cityInfluenceState(CityID(9)).playerStatusReports(), &target.playerStatusReports());
  EXPECT_FLOAT_EQ(target.power(P0, CityID(9), RICE), 6.2f);
}

} // namespace

namespace {

// The ship gains rest on the analysis: a new one works them out afresh.
TEST(GameStateAnalyzerTest, ANewAnalysisWorksOutTheShipGainsAfresh) {
  std::unique_ptr<Board> board = defaultGame();
  board->draw(P0, {TileType::ship1A, TileType::ship2});
  board->draw(P1, {TileType::ship1B, TileType::rice2});
  GameStateAnalyzer analyzer(board->state, 1.0f);
  const CityID city(3);
  // Flattens a gain into four numbers per piece kind, with the flags as 1 or 0, so that two gains
  // compare as vectors. The values are copied out, so those taken before the update outlast it.
  const auto gainOf = [&](const GameStateAnalyzer& on) {
    const TavrelAI::ShipGainTable::CityGain& gain = on.shipGain(TileType::ship1A, city);
    std::vector<float> figures;
    for (std::size_t p = 0; p < NUMBER_OF_PIECE_TYPES; ++p) {
      figures.insert(figures.end(), {gain.mPresent[p] ? 1.0f : 0.0f, gain.mOwnGain[p], gain.mRivalGain[p],
                                     gain.mTakesLead[p] ? 1.0f : 0.0f});
    }
    return figures;
  };
  const std::vector<float> before = gainOf(analyzer);

  // Two more tiles in the hand make the second ship less likely to come.
  board->draw(P0, {TileType::rice3, TileType::rice4});
  analyzer.update(board->state);
  // An analyzer made from scratch serves as the yardstick: the updated one must differ from its
  // earlier figures and match this one exactly, which it would not if gains worked out before the
  // update were kept.
  const GameStateAnalyzer fresh(board->state, 1.0f);
  EXPECT_NE(before, gainOf(analyzer));
  EXPECT_EQ(gainOf(fresh), gainOf(analyzer));
}

} // namespace
