/*
 * Checks that a turn built up part by part behaves as an overlay on a constant GameStateAnalyzer:
 * a city whose influence the turn leaves alone is answered by the analyser's own state object, a
 * changed one by a private copy. That is why many checks compare addresses and not just contents.
 * The usual path is to add parts to a turn, read back its touched cities, states, report and
 * played tiles, and then confirm that the analyser still shows the position before the turn.
 * Further tests cover refused parts, the limit on cached cities, reset, copying and assignment,
 * and what finish() does to the cached states.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AITestSupport.h"
#include "ai/CompressedTurnAnalyzer.h"
#include "ai/GameStateAnalyzer.h"

namespace {

using namespace AITestSupport;
using TavrelAI::CityPowerState;
using TavrelAI::CompressedTurnAnalyzer;
using TavrelAI::GameStateAnalyzer;

// Keeps the order of iteration, so comparing with a vector checks the order and the absence of
// duplicates too. The expected lists are ascending by city, whatever order the parts were added
// in.
std::vector<int> idsOf(const CompressedTurnAnalyzer::TouchedCityIDs& cities) {
  std::vector<int> ids;
  for (const CityID city : cities) {
    ids.push_back(city());
  }
  return ids;
}

std::vector<int> typesOf(const TileTypeSet& tiles) {
  std::vector<int> types;
  for (const TileType type : tiles) {
    types.push_back(type());
  }
  return types;
}

// Compares the hand and the played flags by content. The likelihoods and the weight of hand
// knowledge are left out; the test that needs them adds them in its own sameLikelihoods.
bool sameReport(const PlayerStatusReport& a, const PlayerStatusReport& b) {
  return a.hand() == b.hand() && equalTileFlags(a.tilesPlayed(), b.tilesPlayed());
}

// Reads the flag in the turn's own report. That is a separate record from playedTiles(), so a test
// can check both.
bool played(const CompressedTurnAnalyzer& turn, TileType::TileTypeEnum type) {
  return turn.playerStatusReport().tilesPlayed()[type];
}

// The built-in board, player 0 to move with a hand of ten tiles. Player 0's
// rice2 lies on land 14 (cities 6 and 9), player 1's buddha3 on land 0
// (cities 0 and 1) and its ship1A on water 5 (city 1).
class CompressedTurnAnalyzerTest : public ::testing::Test {
protected:
  // board() is static, so it can be called here before any member exists.
  CompressedTurnAnalyzerTest() : mBoard(board()), mAnalyzer(mBoard->state, 1.0f) {}

  static std::unique_ptr<Board> board() {
    std::unique_ptr<Board> board = defaultGame();
    board->placeLand(P0, TileType::rice2, 14);
    board->placeLand(P1, TileType::buddha3, 0);
    board->placeShip(P1, TileType::ship1A, 5);
    board->draw(P0, {TileType::buddha2, TileType::helmet3, TileType::rice4, TileType::ship1A,
                     TileType::ship1B, TileType::ship2, TileType::ronin, TileType::piece_exchange,
                     TileType::tile_exchange, TileType::tavrel1A});
    board->draw(P1,
                {TileType::buddha4, TileType::tavrel2A, TileType::rice3, TileType::ronin, TileType::ship2});
    return board;
  }

  // City ids start at 0 and the maximum is itself a valid id, hence the 1 added.
  int numCities() const { return mAnalyzer.configuration().getMapConfiguration().getMaxCityID()() + 1; }

  // Must stay declared before mAnalyzer: members are initialised in the order of declaration, and
  // the analyser is built from this board's state.
  std::unique_ptr<Board> mBoard;
  // Built with 1.0f as the weight of hand knowledge, the value its reports then carry. The test of
  // the kept reports sets it against an analyser built with 0.0f.
  GameStateAnalyzer mAnalyzer;
};

TEST_F(CompressedTurnAnalyzerTest, ANewTurnAnswersFromTheAnalyzer) {
  const CompressedTurnAnalyzer turn(mAnalyzer);
  EXPECT_EQ(&turn.analyzer(), &mAnalyzer);
  EXPECT_EQ(turn.currentPlayer(), P0);
  for (int c = 0; c < numCities(); ++c) {
    // The same object, not an equal one: a new turn has copied no city state yet.
    EXPECT_EQ(&turn.cityInfluenceState(CityID(c)), &mAnalyzer.cityInfluenceState(CityID(c))) << c;
    EXPECT_EQ(turn.getCityContents(CityID(c)), mAnalyzer.getCityContents(CityID(c))) << c;
  }
  EXPECT_TRUE(turn.touchedCityIDs().empty());
  EXPECT_TRUE(turn.playedTiles().empty());

  // The current player's report is the exception to sharing. The turn owns a copy from the start,
  // equal in content, because playing a tile changes it.
  EXPECT_NE(&turn.playerStatusReport(), &mAnalyzer.playerStatusReport(P0));
  EXPECT_TRUE(sameReport(turn.playerStatusReport(), mAnalyzer.playerStatusReport(P0)));
  // The table mixes owners: slot 0 points into the turn, slot 1 at the analyser's report of the
  // rival, and the slot after these two players is null.
  EXPECT_EQ(turn.playerStatusReports()[0], &turn.playerStatusReport());
  EXPECT_EQ(turn.playerStatusReports()[1], &mAnalyzer.playerStatusReport(P1));
  EXPECT_EQ(turn.playerStatusReports()[2], nullptr);
}

TEST_F(CompressedTurnAnalyzerTest, AShipCountsForEveryCityItBorders) {
  CompressedTurnAnalyzer turn(mAnalyzer);
  turn.addShipTilePlacement(TileType::ship1A, WaterID(13)); // cities 3 and 6
  const Tile ship(P0, TileType::ship1A);

  EXPECT_EQ(idsOf(turn.touchedCityIDs()), (std::vector<int>{3, 6}));
  EXPECT_TRUE(played(turn, TileType::ship1A));
  // The tile is marked in the turn's report alone; the analyser's must not change, since other
  // turns start from it.
  EXPECT_FALSE(mAnalyzer.playerStatusReport(P0).tilesPlayed()[TileType::ship1A]);
  for (const int c : {3, 6}) {
    const CityPowerState& own = turn.cityInfluenceState(CityID(c));
    const CityPowerState& before = mAnalyzer.cityInfluenceState(CityID(c));
    EXPECT_NE(&own, &before) << c;
    EXPECT_TRUE(own.hasNeigborTile(ship)) << c;
    EXPECT_FALSE(before.hasNeigborTile(ship)) << c;
    // Water 13 is one hex shared by both cities, so each loses one empty water and gains the
    // ship's influence of 1 on rice.
    EXPECT_EQ(own.numEmptyWater(), before.numEmptyWater() - 1) << c;
    EXPECT_EQ(own.influence()[RICE][P0], before.influence()[RICE][P0] + 1) << c;
    // The copied state has to point at the turn's report table. Left on the analyser's table, it
    // would go on extrapolating with ship1A still to come.
    EXPECT_EQ(own.playerStatusReports(), &turn.playerStatusReports()) << c;
  }
  // The ship is gone from the hand, and rice there is now its own: the
  // extrapolated power of player 0 changes, the analyser's does not.
  EXPECT_NE(turn.cityInfluenceState(CityID(3)).power(P0, RICE), mAnalyzer.power(P0, CityID(3), RICE));
  // City 4 does not border water 13, so it is still answered by the analyser's object.
  EXPECT_EQ(&turn.cityInfluenceState(CityID(4)), &mAnalyzer.cityInfluenceState(CityID(4)));
}

TEST_F(CompressedTurnAnalyzerTest, PlayedTilesAreThoseOfTheParts) {
  CompressedTurnAnalyzer turn(mAnalyzer);
  turn.addLandTilePlacement(TileType::rice4, LandID(2));   // cities 1 and 2
  turn.addShipTilePlacement(TileType::ship1A, WaterID(0)); // city 0
  turn.addShipTilePlacement(TileType::ship1B, WaterID(1)); // city 0
  EXPECT_EQ(typesOf(turn.playedTiles()),
            (std::vector<int>{TileType::rice4, TileType::ship1A, TileType::ship1B}));
  // The land tile touches cities 1 and 2 before the ships touch city 0, yet city 0 comes first,
  // and once only although two ships lie beside it.
  EXPECT_EQ(idsOf(turn.touchedCityIDs()), (std::vector<int>{0, 1, 2}));

  const CityPowerState& city1 = turn.cityInfluenceState(CityID(1));
  EXPECT_TRUE(city1.hasNeigborTile(Tile(P0, TileType::rice4)));
  EXPECT_EQ(city1.numEmptyLands(), mAnalyzer.cityInfluenceState(CityID(1)).numEmptyLands() - 1);
  // Both ships must land in the same private copy of city 0. If the second placement started again
  // from the analyser's state, the difference would be 1 and not 2.
  EXPECT_EQ(turn.cityInfluenceState(CityID(0)).numEmptyWater(),
            mAnalyzer.cityInfluenceState(CityID(0)).numEmptyWater() - 2);

  // Closing the turn ends ship placement and adds no tile to those played.
  turn.finish();
  EXPECT_TRUE(turn.isShipPlacementEnded());
  EXPECT_EQ(typesOf(turn.playedTiles()).size(), 3u);
}

TEST_F(CompressedTurnAnalyzerTest, APieceExchangeMovesThePiecesInTheTurnOnly) {
  CompressedTurnAnalyzer turn(mAnalyzer);
  turn.addPieceExchange(BUDDHA, CityID(0), HELMET, CityID(1));

  // The turn must answer for the contents itself here, as the analyser keeps the pieces where they
  // were.
  const CityContents city0 = turn.getCityContents(CityID(0));
  const CityContents city1 = turn.getCityContents(CityID(1));
  EXPECT_FALSE(city0.hasBuddha());
  EXPECT_TRUE(city0.hasHelmet());
  EXPECT_TRUE(city1.hasBuddha());
  EXPECT_FALSE(city1.hasHelmet());
  EXPECT_TRUE(mAnalyzer.getCityContents(CityID(0)).hasBuddha());
  EXPECT_TRUE(mAnalyzer.getCityContents(CityID(1)).hasHelmet());

  EXPECT_EQ(typesOf(turn.playedTiles()), (std::vector<int>{TileType::piece_exchange}));
  EXPECT_TRUE(played(turn, TileType::piece_exchange));
  EXPECT_EQ(idsOf(turn.touchedCityIDs()), (std::vector<int>{0, 1}));
  // A piece exchange lists its cities as touched but makes no private influence state for them,
  // since swapping pieces changes no tile or influence. So a touched city does not always have a
  // state of its own.
  EXPECT_EQ(&turn.cityInfluenceState(CityID(0)), &mAnalyzer.cityInfluenceState(CityID(0)));
}

TEST_F(CompressedTurnAnalyzerTest, ATileExchangeMovesTheTileAndLeavesTheExchangeBehind) {
  CompressedTurnAnalyzer turn(mAnalyzer);
  // Player 0's rice2 is lifted from land 14 and laid on land 20, and the exchange tile takes its
  // old place. Both ends have to be updated for all their cities.
  turn.addTileExchange(LandID(14), LandID(20)); // from cities 6 and 9 to cities 10 and 14
  const Tile rice2(P0, TileType::rice2);
  const Tile exchange(P0, TileType::tile_exchange);

  EXPECT_EQ(idsOf(turn.touchedCityIDs()), (std::vector<int>{6, 9, 10, 14}));
  for (const int c : {6, 9}) {
    const CityPowerState& own = turn.cityInfluenceState(CityID(c));
    const CityPowerState& before = mAnalyzer.cityInfluenceState(CityID(c));
    EXPECT_FALSE(own.hasNeigborTile(rice2)) << c;
    EXPECT_TRUE(own.hasNeigborTile(exchange)) << c;
    // The exchange tile fills the hex that rice2 leaves, so the number of empty lands stays as it
    // was, while player 0 loses the 2 that rice2 gave on rice.
    EXPECT_EQ(own.numEmptyLands(), before.numEmptyLands()) << c;
    EXPECT_EQ(own.influence()[RICE][P0], before.influence()[RICE][P0] - 2) << c;
  }
  for (const int c : {10, 14}) {
    const CityPowerState& own = turn.cityInfluenceState(CityID(c));
    EXPECT_TRUE(own.hasNeigborTile(rice2)) << c;
    // At the destination a hex really is filled, so one empty land is lost.
    EXPECT_EQ(own.numEmptyLands(), mAnalyzer.cityInfluenceState(CityID(c)).numEmptyLands() - 1) << c;
  }
  // Only the exchange tile counts as played by this turn; rice2 was on the board already and has
  // merely moved.
  EXPECT_EQ(typesOf(turn.playedTiles()), (std::vector<int>{TileType::tile_exchange}));
  EXPECT_TRUE(mAnalyzer.cityInfluenceState(CityID(9)).hasNeigborTile(rice2));
}

TEST_F(CompressedTurnAnalyzerTest, RefusedParts) {
  typedef std::function<void(CompressedTurnAnalyzer&)> Step;
  struct Case {
    const char* name;
    Step parts;
    // Chooses the exception type to expect: true for ZBadParameterException, false for the more
    // general ZException of the full cache.
    bool badParameter;
    const char* message;
  };
  const Case cases[] = {
      {"a ship twice",
       [](CompressedTurnAnalyzer& t) {
         // The second placement names another water hex, so what is refused is the tile and not
         // the destination.
         t.addShipTilePlacement(TileType::ship1A, WaterID(0));
         t.addShipTilePlacement(TileType::ship1A, WaterID(1));
       },
       true, "attempt to play already played tile"},
      {"a tile played before",
       [](CompressedTurnAnalyzer& t) { t.addLandTilePlacement(TileType::rice2, LandID(2)); }, true,
       "attempt to play already played tile"},
      {"piece missing from the first city",
       [](CompressedTurnAnalyzer& t) { t.addPieceExchange(HELMET, CityID(0), BUDDHA, CityID(1)); }, true,
       "bad piece exchange"},
      {"piece already in the first city",
       [](CompressedTurnAnalyzer& t) { t.addPieceExchange(HELMET, CityID(2), BUDDHA, CityID(0)); }, true,
       "bad piece exchange"},
      {"a full city",
       [](CompressedTurnAnalyzer& t) { t.addPieceExchange(BUDDHA, CityID(7), HELMET, CityID(1)); }, true,
       "bad piece exchange"},
      {"another player's tile", [](CompressedTurnAnalyzer& t) { t.addTileExchange(LandID(0), LandID(2)); },
       true, "bad tile exchange source"},
      {"no tile at all", [](CompressedTurnAnalyzer& t) { t.addTileExchange(LandID(2), LandID(3)); }, true,
       "bad tile exchange source"},
      {"land tile on a tile",
       [](CompressedTurnAnalyzer& t) { t.addLandTilePlacement(TileType::rice4, LandID(0)); }, true,
       "bad tile destination"},
      {"exchange onto a tile", [](CompressedTurnAnalyzer& t) { t.addTileExchange(LandID(14), LandID(0)); },
       true, "bad tile destination"},
      {"ronin on a tile", [](CompressedTurnAnalyzer& t) { t.addRoninTilePlacement(LandID(14)); }, true,
       "bad tile destination"},
      {"ship on a ship",
       [](CompressedTurnAnalyzer& t) { t.addShipTilePlacement(TileType::ship2, WaterID(5)); }, true,
       "bad tile destination"},
      {"no room for the cities",
       [](CompressedTurnAnalyzer& t) {
         // Fills the cache of city states by hand. It holds twelve, and a request for a thirteenth
         // city returns null without throwing. The land placement that follows needs cities 12 and
         // 15, neither of them cached, and must turn that null into an exception.
         for (int c = 0; c < 12; ++c) {
           ASSERT_NE(t.cacheCityPowerState(CityID(c)), nullptr);
         }
         EXPECT_EQ(t.cacheCityPowerState(CityID(12)), nullptr);
         t.addLandTilePlacement(TileType::rice4, LandID(25)); // cities 12 and 15
       },
       false, "impossible null pointer"},
  };
  for (const Case& c : cases) {
    // A new turn for each case, so that whatever one refused part leaves behind cannot affect the
    // next.
    CompressedTurnAnalyzer turn(mAnalyzer);
    const std::string message = c.badParameter
                                    ? thrownMessage<ZTypes::ZBadParameterException>([&] { c.parts(turn); })
                                    : thrownMessage<ZTypes::ZException>([&] { c.parts(turn); });
    EXPECT_EQ(message, c.message) << c.name;
  }
}

TEST(CompressedTurnAnalyzerHexTest, HexesBorderingTooFewCities) {
  std::unique_ptr<Board> board = lonelyCityGame();
  board->draw(P0, {TileType::rice2, TileType::ship2});
  const GameStateAnalyzer analyzer(board->state, 1.0f);

  // A land hex bordering the one city touches that city alone.
  CompressedTurnAnalyzer land(analyzer);
  // Land 0 has one neighbouring city here, where the other tests use hexes with two, so the second
  // neighbour must be treated as optional.
  land.addLandTilePlacement(TileType::rice2, LandID(0));
  EXPECT_EQ(1u, land.touchedCityIDs().size());
  EXPECT_TRUE(played(land, TileType::rice2));

  // A water hex bordering no city touches nothing.
  CompressedTurnAnalyzer water(analyzer);
  water.addShipTilePlacement(TileType::ship2, WaterID(0));
  EXPECT_TRUE(water.touchedCityIDs().empty());
  // The tile is used up even though no city state records it.
  EXPECT_TRUE(played(water, TileType::ship2));
}

TEST_F(CompressedTurnAnalyzerTest, ResetForgetsEveryPart) {
  CompressedTurnAnalyzer turn(mAnalyzer);
  // The three parts cover what reset() has to clear: exchanged pieces, private city states and
  // played flags.
  turn.addPieceExchange(BUDDHA, CityID(0), HELMET, CityID(1));
  turn.addTileExchange(LandID(14), LandID(20));
  turn.addShipTilePlacement(TileType::ship2, WaterID(13));
  turn.reset();

  EXPECT_EQ(turn.stage(), 0);
  EXPECT_TRUE(turn.touchedCityIDs().empty());
  EXPECT_TRUE(turn.playedTiles().empty());
  EXPECT_TRUE(sameReport(turn.playerStatusReport(), mAnalyzer.playerStatusReport(P0)));
  for (int c = 0; c < numCities(); ++c) {
    // Back to the analyser's own objects, so the private states are dropped and not just emptied.
    EXPECT_EQ(&turn.cityInfluenceState(CityID(c)), &mAnalyzer.cityInfluenceState(CityID(c))) << c;
    EXPECT_EQ(turn.getCityContents(CityID(c)), mAnalyzer.getCityContents(CityID(c))) << c;
  }
  // The same parts can be added again.
  turn.addPieceExchange(BUDDHA, CityID(0), HELMET, CityID(1));
  EXPECT_EQ(idsOf(turn.touchedCityIDs()), (std::vector<int>{0, 1}));
}

TEST_F(CompressedTurnAnalyzerTest, CopiesAreIndependent) {
  // Held by pointer so that the source can be destroyed before the last checks on its copies.
  std::unique_ptr<CompressedTurnAnalyzer> source(new CompressedTurnAnalyzer(mAnalyzer));
  source->addShipTilePlacement(TileType::ship1A, WaterID(13)); // cities 3 and 6
  // Taken while ship1A is the only part. The copy's power in city 3 is compared with it at the
  // end, after the source is gone.
  const float sourcePower = source->cityInfluenceState(CityID(3)).power(P0, RICE);

  CompressedTurnAnalyzer copy(*source);
  copy.addShipTilePlacement(TileType::ship2, WaterID(9)); // city 3 again
  copy.addShipTilePlacement(TileType::ship1B, WaterID(0));
  // Both turns now play ship2, but in different waters: 9 in the copy, next to city 3, and 15 in
  // the source, next to city 6. A state shared between them would show the other's ship.
  source->addShipTilePlacement(TileType::ship2, WaterID(15)); // city 6

  EXPECT_EQ(idsOf(source->touchedCityIDs()), (std::vector<int>{3, 6}));
  EXPECT_EQ(idsOf(copy.touchedCityIDs()), (std::vector<int>{0, 3, 6}));
  EXPECT_FALSE(played(*source, TileType::ship1B));
  EXPECT_TRUE(played(copy, TileType::ship1B));
  EXPECT_FALSE(copy.cityInfluenceState(CityID(6)).hasNeigborTile(Tile(P0, TileType::ship2)));
  EXPECT_TRUE(source->cityInfluenceState(CityID(6)).hasNeigborTile(Tile(P0, TileType::ship2)));
  EXPECT_NE(&copy.cityInfluenceState(CityID(3)), &source->cityInfluenceState(CityID(3)));
  // The pointers inside a turn must be set anew on copying. A plain memberwise copy would leave
  // them at the source's table and report, which are destroyed further down.
  EXPECT_EQ(copy.cityInfluenceState(CityID(3)).playerStatusReports(), &copy.playerStatusReports());
  EXPECT_EQ(copy.playerStatusReports()[0], &copy.playerStatusReport());

  // Assignment keeps the best candidate while the source is built anew; what
  // the target held before is gone.
  CompressedTurnAnalyzer best(mAnalyzer);
  // Gives the target states of its own for cities 6, 9, 10 and 14. Of these the source holds only
  // city 6, so the assignment must both replace and drop states.
  best.addTileExchange(LandID(14), LandID(20)); // cities 6, 9, 10 and 14
  best = *source;
  // This is the turn's own reset(), which empties the source but leaves it alive; best must keep
  // what it took.
  source->reset();
  EXPECT_EQ(idsOf(best.touchedCityIDs()), (std::vector<int>{3, 6}));
  EXPECT_EQ(best.cityInfluenceState(CityID(3)).playerStatusReports(), &best.playerStatusReports());
  // City 9 had a private state before the assignment and must fall back to the analyser's.
  EXPECT_EQ(&best.cityInfluenceState(CityID(9)), &mAnalyzer.cityInfluenceState(CityID(9)));
  // City 6 was cached on both sides, and the source's version wins: the exchange tile is gone.
  EXPECT_FALSE(best.cityInfluenceState(CityID(6)).hasNeigborTile(Tile(P0, TileType::tile_exchange)));
  EXPECT_FALSE(played(best, TileType::tile_exchange));

  // This is the pointer's reset() and destroys the turn. The power read next is worked out by the
  // copy's state through its report table, so it would fail on a pointer left at the source.
  source.reset();
  EXPECT_NE(copy.cityInfluenceState(CityID(3)).power(P0, RICE), sourcePower); // its second ship counts
  copy.finish();
  EXPECT_EQ(copy.stage(), 16);
  EXPECT_TRUE(best.cityInfluenceState(CityID(6)).hasNeigborTile(Tile(P0, TileType::ship2)));
}

TEST_F(CompressedTurnAnalyzerTest, AssignmentNeedsTheSameBoard) {
  // A second analyser over the same board state, so a different object that describes the same
  // position.
  const GameStateAnalyzer twin(mBoard->state, 1.0f);
  CompressedTurnAnalyzer source(mAnalyzer);
  source.addShipTilePlacement(TileType::ship1A, WaterID(13));

  CompressedTurnAnalyzer onTwin(twin);
  onTwin = source;
  // Assignment takes over the parts but not the analyser: the target stays bound to twin, and the
  // rival's entry in its table points at twin's report, not at the source's.
  EXPECT_EQ(&onTwin.analyzer(), &twin);
  EXPECT_EQ(idsOf(onTwin.touchedCityIDs()), (std::vector<int>{3, 6}));
  EXPECT_EQ(onTwin.playerStatusReports()[1], &twin.playerStatusReport(P1));

  const std::unique_ptr<Board> other = testGame();
  const GameStateAnalyzer elsewhere(other->state, 1.0f);
  CompressedTurnAnalyzer target(elsewhere);
  target.addLandTilePlacement(TileType::buddha3, LandID(1));
  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { target = source; }),
            "inconsistent references to GameStateAnalyzer");
  // The refused assignment must leave the target untouched. The stage, the slow tile and the
  // touched cities are still those of buddha3 on land 1.
  EXPECT_EQ(target.stage(), 2);
  EXPECT_EQ(target.slowTileType(), TileType(TileType::buddha3));
  EXPECT_EQ(idsOf(target.touchedCityIDs()), (std::vector<int>{0, 2}));
}

// The search keeps the current player's report after each set of played
// tiles; a turn taken over from an analyser with another hand knowledge goes
// on from its own report and leaves the kept ones alone.
TEST_F(CompressedTurnAnalyzerTest, PlayedTilesGiveTheReportOfTheTurnsOwnAnalysis) {
  // Differs from mAnalyzer only in its weight of hand knowledge, 0 against 1.
  const GameStateAnalyzer unknowing(mBoard->state, 0.0f);
  // Builds the wanted report from the player state alone, without a turn or an analyser, so that a
  // kept report is measured against a fresh calculation.
  const auto expected = [&](float weight) {
    PlayerStatusReport report;
    report.initialize(mBoard->state.getPlayerState(P0), weight);
    report.playTile(TileType::ship1A);
    report.playTile(TileType::ronin);
    return report;
  };
  const auto sameLikelihoods = [](const PlayerStatusReport& a, const PlayerStatusReport& b) {
    for (ZTypes::ZSByte t = 0; t < NUMBER_OF_TILE_TYPES; ++t) {
      // Compared exactly, without a tolerance: a kept report must equal the freshly calculated one
      // to the last bit.
      if (a.likelihoodNextTileIs(TileType(t)) != b.likelihoodNextTileIs(TileType(t))) {
        return false;
      }
    }
    return sameReport(a, b) && a.handKnowledgeWeight() == b.handKnowledgeWeight();
  };

  CompressedTurnAnalyzer first(unknowing);
  first.useTile(TileType::ship1A);
  first.useTile(TileType::ronin);
  // The same two tiles in the other order must give the same report, because reports are kept by
  // the set of tiles and not by the sequence.
  CompressedTurnAnalyzer reversed(unknowing);
  reversed.useTile(TileType::ronin);
  reversed.useTile(TileType::ship1A);
  EXPECT_TRUE(sameLikelihoods(expected(0.0f), first.playerStatusReport()));
  EXPECT_TRUE(sameLikelihoods(expected(0.0f), reversed.playerStatusReport()));

  CompressedTurnAnalyzer knowing(mAnalyzer);
  knowing.useTile(TileType::ship1A);
  CompressedTurnAnalyzer takenOver(unknowing);
  // takenOver now works on unknowing but carries a report made with weight 1. Its next tile
  // completes the set {ship1A, ronin}, which first and reversed have already played on that
  // analyser with weight 0. Using the report kept for that set would silently change the weight.
  takenOver = knowing;
  takenOver.useTile(TileType::ronin);
  EXPECT_TRUE(sameLikelihoods(expected(1.0f), takenOver.playerStatusReport()));

  // Plays the same set once more on unknowing, to show that takenOver did not replace the kept
  // report by its own of weight 1.
  CompressedTurnAnalyzer later(unknowing);
  later.useTile(TileType::ship1A);
  later.useTile(TileType::ronin);
  EXPECT_TRUE(sameLikelihoods(expected(0.0f), later.playerStatusReport()));
}

} // namespace

namespace {

// The most cities one turn can change: the piece exchange two, the tile
// exchange four, the ronin two and three ships six, all different.
TEST(CompressedTurnAnalyzerCapacityTest, OneTurnTouchesFourteenCities) {
  std::unique_ptr<Board> board = defaultGame();
  board->placeLand(P0, TileType::rice2, 0); // cities 0 and 1
  board->draw(P0, {TileType::piece_exchange, TileType::tile_exchange, TileType::ronin, TileType::ship1A,
                   TileType::ship1B, TileType::ship2});
  const GameStateAnalyzer analyzer(board->state, 1.0f);

  CompressedTurnAnalyzer turn(analyzer);
  // Needs no cached state, so the twelve cities of the other parts just fill the cache: four for
  // the tile exchange, two for the ronin and six for the ships.
  turn.addPieceExchange(BUDDHA, CityID(4), HELMET, CityID(11));
  turn.addTileExchange(LandID(0), LandID(11));              // to cities 5 and 7
  turn.addRoninTilePlacement(LandID(26));                   // cities 13 and 16
  turn.addShipTilePlacement(TileType::ship1A, WaterID(13)); // cities 3 and 6
  turn.addShipTilePlacement(TileType::ship1B, WaterID(22)); // cities 8 and 10
  turn.addShipTilePlacement(TileType::ship2, WaterID(33));  // cities 14 and 15
  turn.finish();

  // The hexes are chosen so that no two parts share a city: 2 + 4 + 2 + 6 = 14. An overlap would
  // leave the limit untested.
  const std::vector<int> touched = {0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16};
  EXPECT_EQ(idsOf(turn.touchedCityIDs()), touched);
  const struct {
    int city;
    Tile tile;
  } placed[] = {
      {0, Tile(P0, TileType::tile_exchange)}, {1, Tile(P0, TileType::tile_exchange)},
      {5, Tile(P0, TileType::rice2)},         {7, Tile(P0, TileType::rice2)},
      {13, Tile(P0, TileType::ronin)},        {16, Tile(P0, TileType::ronin)},
      {3, Tile(P0, TileType::ship1A)},        {6, Tile(P0, TileType::ship1A)},
      {8, Tile(P0, TileType::ship1B)},        {10, Tile(P0, TileType::ship1B)},
      {14, Tile(P0, TileType::ship2)},        {15, Tile(P0, TileType::ship2)},
  };
  // The table has twelve entries. Cities 4 and 11 are missing from it because the piece exchange
  // lays no tile there; their contents are checked after the loop.
  for (const auto& p : placed) {
    const CityPowerState& own = turn.cityInfluenceState(CityID(p.city));
    EXPECT_NE(&own, &analyzer.cityInfluenceState(CityID(p.city))) << p.city;
    EXPECT_TRUE(own.hasNeigborTile(p.tile)) << p.city;
  }
  EXPECT_TRUE(turn.getCityContents(CityID(4)).hasHelmet());
  EXPECT_TRUE(turn.getCityContents(CityID(11)).hasBuddha());

  // A copy holds all of it, and the full turn converts to its seven events.
  const CompressedTurnAnalyzer copy(turn);
  EXPECT_EQ(idsOf(copy.touchedCityIDs()), touched);
  // City 15 belongs to the last part added, so a copy that stopped short of the full cache would
  // show here.
  EXPECT_TRUE(copy.cityInfluenceState(CityID(15)).hasNeigborTile(Tile(P0, TileType::ship2)));
  Tavrel::AITurn events(P0);
  copy.toAITurn(events, analyzer);
  EXPECT_EQ(events.size(), 7u);
}

// Once the search closes a candidate its states are recomputed from scratch,
// so a last land hex filled during the turn no longer keeps the ships.
TEST_F(CompressedTurnAnalyzerTest, FinishMarksTheCachedStatesForRecalculation) {
  CompressedTurnAnalyzer turn(mAnalyzer);
  // City 9 has two land hexes, 14 and 16, and the fixture's rice2 already lies on 14.
  turn.addLandTilePlacement(TileType::rice4, LandID(16)); // city 9's last empty land
  EXPECT_TRUE(turn.cityInfluenceState(CityID(9)).lastLandFilled());
  turn.finish();
  // The flag is what lets the searched player's ships count after the last land is filled. With it
  // cleared, the power is worked out as for any full city, as CityPowerStateTest shows for
  // markDirty(), where 6.2 becomes 4.
  EXPECT_FALSE(turn.cityInfluenceState(CityID(9)).lastLandFilled());
}

} // namespace
