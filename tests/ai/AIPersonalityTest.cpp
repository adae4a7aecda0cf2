// The personality: the table of openings, the set-up choices, and the
// resumable scenario search on a fake clock.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AIPersonality.h"
#include "ai/AISettings.h"
#include "ai/AITestSupport.h"
#include "ai/BasicScenarioExplorer.h"
#include "ai/SingleScenario.h"
#include "ai/TreeTestSupport.h"
#include "foundation/ZRandom.h"
#include "model/TavrelSymbols.h"

namespace TavrelAI {
namespace {

using namespace AITestSupport;
using Tavrel::TileType;
typedef TileType::TileTypeEnum T;

// ---------------------------------------------------------------------------
// Openings

struct OpeningCase {
  // The number under which an opening is drawn: the test programs the draw n + 1 for opening n, so
  // opening 16 comes from a draw of 17, and opening 1 from a draw of 2.
  int opening;
  std::set<int> hand; // empty: five at random
  // The nine city placement weights in the order of the strategy's indexes 0 to 8.
  std::vector<int> weights;
};

// Neither column alone tells the openings apart. Openings 13, 14 and 15 share a hand and differ in
// weights, 5 to 12 share weights and run through the eight ways to hold a 3 or a 4 of buddha,
// helmet and rice, and 1 and 13 both have zero weights. The test therefore compares hand and
// weights together.
const OpeningCase OPENINGS[] = {
    {1, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {2, {T::buddha2, T::buddha3, T::buddha4, T::ship1A, T::ship2}, {1, 0, 0, 3, 1, 1, 1, 1, 1}},
    {3, {T::helmet2, T::helmet3, T::helmet4, T::ship1A, T::ship2}, {0, 1, 0, 1, 3, 1, 1, 1, 1}},
    {4, {T::rice2, T::rice3, T::rice4, T::ship1A, T::ship2}, {0, 0, 1, 1, 1, 3, 1, 1, 1}},
    {5, {T::buddha3, T::helmet3, T::rice3, T::tavrel1A, T::ship1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {6, {T::buddha3, T::helmet3, T::rice4, T::tavrel1A, T::ship1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {7, {T::buddha3, T::helmet4, T::rice3, T::tavrel1A, T::ship1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {8, {T::buddha3, T::helmet4, T::rice4, T::tavrel1A, T::ship1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {9, {T::buddha4, T::helmet3, T::rice3, T::tavrel1A, T::ship1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {10, {T::buddha4, T::helmet3, T::rice4, T::tavrel1A, T::ship1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {11, {T::buddha4, T::helmet4, T::rice3, T::tavrel1A, T::ship1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {12, {T::buddha4, T::helmet4, T::rice4, T::tavrel1A, T::ship1A}, {1, 1, 1, 3, 3, 3, 1, 1, 1}},
    {13, {T::tavrel3, T::ronin, T::ship1A, T::ship1B, T::ship2}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {14, {T::tavrel3, T::ronin, T::ship1A, T::ship1B, T::ship2}, {1, 1, 1, 200, 200, 200, 0, 0, 0}},
    {15, {T::tavrel3, T::ronin, T::ship1A, T::ship1B, T::ship2}, {1, 1, 1, 0, 0, 0, 200, 200, 200}},
    {16, {T::buddha3, T::ronin, T::ship1A, T::ship1B, T::ship2}, {5, 1, 1, 200, 1, 1, 10, 100, 100}},
    {17, {T::helmet3, T::ronin, T::ship1A, T::ship1B, T::ship2}, {1, 5, 1, 1, 200, 1, 100, 10, 100}},
    {18, {T::rice3, T::ronin, T::ship1A, T::ship1B, T::ship2}, {1, 1, 5, 1, 1, 200, 100, 100, 10}},
    {19, {T::tavrel2A, T::tavrel2B, T::tavrel3, T::buddha3, T::helmet3}, {5, 5, 1, 100, 100, 1, 1, 1, 200}},
    {20, {T::tavrel2A, T::tavrel2B, T::tavrel3, T::buddha3, T::rice3}, {5, 1, 5, 1, 100, 100, 1, 200, 1}},
    {21, {T::tavrel2A, T::tavrel2B, T::tavrel3, T::helmet3, T::rice3}, {1, 5, 5, 1, 100, 100, 200, 1, 1}},
};

// Runs one table row per test, with the random generator under the test's control both ways:
// seeded for the draws left to chance and programmed for the draw that picks the opening.
class Openings : public ::testing::TestWithParam<OpeningCase> {
protected:
  void SetUp() override { ZUtilities::seedRandomGenerator(4357); }
  // An empty list drops programmed values a failed test may have left, which would otherwise be
  // taken by the next test's draws.
  void TearDown() override { ZUtilities::programRandomValues({}); }
};

TEST_P(Openings, HoldTheirHandAndPlacementWeights) {
  const OpeningCase& c = GetParam();
  const std::unique_ptr<Board> board = testGame();
  const std::unique_ptr<AIPersonality> mind = AIPersonality::getPersonality(Tavrel::AI2, board->state);
  // The draw r from 1 to 22 names opening r - 1, and 1 for r of 1 or 2.
  ZUtilities::programRandomValues({static_cast<ZTypes::ZULong>(c.opening == 1 ? 2 : c.opening + 1)});
  const std::unique_ptr<BasicHandAndCityStrategy> opening = mind->chooseOpenningStrategy();
  // The one programmed draw must have been used up. A value left over would mean the opening was
  // not picked by it, and the comparisons below would prove nothing about the table.
  EXPECT_EQ(0u, ZUtilities::programmedRandomValuesLeft());
  const Tavrel::Hand& hand = opening->handStrategy().hand();
  EXPECT_EQ(5, hand.getHandCapacity().getZLong());
  if (c.hand.empty()) {
    // tilesOf gives a set, so a size of five also rules out a tile dealt twice. Which five they
    // are is left open for opening 1.
    EXPECT_EQ(5u, tilesOf(hand).size());
  } else {
    EXPECT_EQ(c.hand, tilesOf(hand));
  }
  std::vector<int> weights;
  for (int w = 0; w < 9; ++w) {
    weights.push_back(opening->cityStrategy().weight(w));
  }
  EXPECT_EQ(c.weights, weights);
}

INSTANTIATE_TEST_SUITE_P(Table, Openings, ::testing::ValuesIn(OPENINGS),
                         [](const ::testing::TestParamInfo<OpeningCase>& info) {
                           return "opening" + std::to_string(info.param.opening);
                         });

// Draws openings in bulk and tells two of them apart by their result. With 22 equally likely draws
// and two of them naming opening 1, 2200 draws give 2200 * 2 / 22 = 200 of opening 1 and 100 of
// any other. The tolerances below are about three standard deviations (13.5 and 9.8), and the
// fixed seed makes the outcome repeatable.
TEST(OpeningDraws, TheFirstOpeningComesTwiceAsOftenAsEachOther) {
  ZUtilities::seedRandomGenerator(4357);
  const std::unique_ptr<Board> board = testGame();
  const std::unique_ptr<AIPersonality> mind = AIPersonality::getPersonality(Tavrel::AI1, board->state);
  // Opening 13 is the only one whose weights are all 0 and whose hand holds
  // tavrel3 and ronin; opening 1 has all weights 0 too, with a random hand.
  int first = 0;
  int thirteenth = 0;
  constexpr int DRAWS = 2200;
  for (int draw = 0; draw < DRAWS; ++draw) {
    const std::unique_ptr<BasicHandAndCityStrategy> opening = mind->chooseOpenningStrategy();
    bool allZero = true;
    for (int w = 0; w < 9; ++w) {
      allZero = allZero && opening->cityStrategy().weight(w) == 0;
    }
    const std::set<int> hand = tilesOf(opening->handStrategy().hand());
    // A random hand of opening 1 that happened to be these five tiles would be counted as opening
    // 13. With five tiles out of twenty that is one hand in 15504, too rare to move the counts
    // noticeably.
    const bool isThirteen = hand == std::set<int>{T::tavrel3, T::ronin, T::ship1A, T::ship1B, T::ship2};
    thirteenth += allZero && isThirteen ? 1 : 0;
    first += allZero && !isThirteen ? 1 : 0;
  }
  // Expected 200 and 100.
  EXPECT_NEAR(200, first, 45);
  EXPECT_NEAR(100, thirteenth, 30);
}

// The hand has to hold twenty different tiles whatever opening is drawn, hence several draws. The
// capacity is checked as well, since it has to rise from the usual five along with the tiles.
TEST(OpeningDraws, AWholeDeckPersonalityGetsAllTwentyTiles) {
  ZUtilities::seedRandomGenerator(4357);
  const std::unique_ptr<Board> board = testGame();
  const std::unique_ptr<AIPersonality> mind = AIPersonality::getPersonality(Tavrel::AI3, board->state);
  for (int draw = 0; draw < 5; ++draw) {
    const Tavrel::Hand hand = mind->chooseInitialHand();
    EXPECT_EQ(20u, tilesOf(hand).size());
    EXPECT_EQ(20, hand.getHandCapacity().getZLong());
  }
}

// Follows the life of the opening inside one personality: none at first, made on demand by the
// first placement, kept by later placements, replaced by choosing a hand, and gone after
// dropOpeningStrategy.
TEST(SetUpChoices, EveryHandSelectionDrawsANewOpeningAndPlacementKeepsIt) {
  ZUtilities::seedRandomGenerator(4357);
  Board board;
  board.configuration.setupOriginalMap(2);
  board.state.resetAll();
  board.state.startCityConfigurationPhase();
  const std::unique_ptr<AIPersonality> mind = AIPersonality::getPersonality(Tavrel::AI0, board.state);
  EXPECT_EQ(nullptr, mind->openingStrategy());

  // Placement without a hand chosen first chooses an opening.
  const Tavrel::PiecePlacement placement = mind->choosePiecePlacement();
  EXPECT_TRUE(placement.mExists);
  const BasicHandAndCityStrategy* const chosen = mind->openingStrategy();
  ASSERT_NE(nullptr, chosen);
  // The chosen piece is really placed, so the second choice is made on a changed board. Keeping
  // the opening must not depend on the state being the same as before.
  board.state.placePiece(placement.mCityID, placement.mPiece);
  mind->choosePiecePlacement();
  // The same pointer means the same opening object, not just one with equal weights.
  EXPECT_EQ(chosen, mind->openingStrategy());

  // New openings are recognised by their hands and not by their addresses, because a new opening
  // may be allocated where a deleted one lay. Some openings share a hand, so the test asks for
  // more than one distinct hand in four draws and not for four.
  std::set<std::set<int>> hands;
  for (int draw = 0; draw < 4; ++draw) {
    hands.insert(tilesOf(mind->chooseInitialHand()));
    EXPECT_NE(nullptr, mind->openingStrategy());
  }
  EXPECT_GT(hands.size(), 1u);
  mind->dropOpeningStrategy();
  EXPECT_EQ(nullptr, mind->openingStrategy());
}

// The type symbol is checked before a personality is made: a local player, a remote computer, a
// host and the null symbol all end in the same exception and message.
TEST(Personalities, OnlyTheFourComputerTypesHaveOne) {
  const std::unique_ptr<Board> board = testGame();
  for (const ZTypes::Symbol type : {Tavrel::local, Tavrel::remote_AI2, Tavrel::host, ZTypes::nullSymbol}) {
    EXPECT_EQ("bad Player type Symbol", thrownMessage<ZTypes::ZBadParameterException>(
                                            [&] { AIPersonality::getPersonality(type, board->state); }));
  }
}

// ---------------------------------------------------------------------------
// The search

// A personality whose tree is one scripted level of land tiles and whose
// scores a test gives, candidate by candidate; it keeps what it was shown.
class ScriptedPersonality : public AIPersonality {
public:
  // The weights set which branches of the land tile level can be taken. The scores go to
  // candidates in the order they are evaluated, whatever hex they use, and stop is returned with
  // every evaluation to ask the search to end.
  ScriptedPersonality(const Tavrel::BasicGameState& state, std::vector<ZTypes::ZULong> weights,
                      std::vector<float> scores, bool stop = false)
      : AIPersonality(state, opinionFor(state), 0.0f), mWeights(std::move(weights)),
        mScores(std::move(scores)), mStop(stop) {}

  // Without slowTile the chain is left as it was passed in. For a player with no such tile it
  // stays empty, which is how a test gets a search without candidates.
  void buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile, bool, bool,
                             bool, bool, bool) override {
    if (slowTile) {
      chain.reset(new LevelFactory(Level{LevelKind::slowTile, fixedWeights(mWeights)},
                                   ScriptedTree::chainSelectors()));
    }
  }
  // The key is stored before the score is looked up, so the size of mSeen is the candidate's
  // number counted from one. With scores {2, 3} the first candidate gets 2, the second 3 and a
  // third would get 0.
  Evaluation evaluate(CompressedTurnAnalyzer& candidate) override {
    mSeen.push_back(keyOf(candidate));
    const float score = mSeen.size() <= mScores.size() ? mScores[mSeen.size() - 1] : 0.0f;
    return Evaluation{score, mStop};
  }

  // The evaluated turns in order. Its size is the tests' count of evaluations, and an index into
  // it matches an index into the scores.
  std::vector<TurnKey> mSeen;

private:
  // Called while the base class is being constructed, when this class's own members do not exist
  // yet, so the pointer lives in a static variable. Each call replaces what the variable still
  // holds with an Opinion for the given configuration.
  static std::unique_ptr<Opinion>& opinionFor(const Tavrel::BasicGameState& state) {
    static std::unique_ptr<Opinion> made;
    made.reset(new Opinion(state.configuration()));
    return made;
  }

  std::vector<ZTypes::ZULong> mWeights;
  std::vector<float> mScores;
  bool mStop;
};

// The two-player board in game play, player 0 to move holding a buddha2;
// the clock moves a millisecond at every read.
class ScenarioSearchTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZUtilities::seedRandomGenerator(4357);
    mClock.install();
    mBoard = defaultGame();
    mBoard->draw(P0, {T::buddha2});
    // The settings are bound by address, so a test can change mDiagnostics after this and the
    // search sees the new value.
    AISettings::bind(&mThinkSeconds, &mDiagnostics);
  }
  void TearDown() override {
    // Unbound before the fixture is destroyed, or the settings would keep pointing at its dead
    // members.
    AISettings::bind(nullptr, nullptr);
    mClock.uninstall();
  }

  ZTypes::ZULong mThinkSeconds = 5;
  bool mDiagnostics = false;
  FakeClock mClock;
  std::unique_ptr<Board> mBoard;
};

// Every ordering comparison with it is false, so it can neither beat a score nor be beaten by one.
const float NaN = std::numeric_limits<float>::quiet_NaN();

struct BestCase {
  const char* name;
  std::vector<float> scores;
  std::size_t best; // index of the candidate kept
};

// The rows fit a candidate replacing the best only when its score is strictly greater. In {1, 4,
// 4, 2} the first 4 beats 1, the second 4 does not beat 4 and 2 does not either, so index 1 stays.
// After a leading NaN, neither 3 nor 9 compares greater, so index 0 stays.
const BestCase BESTS[] = {
    {"equalScoreKeepsTheFirst", {5.0f, 5.0f, 3.0f}, 0}, {"higherReplaces", {1.0f, 4.0f, 4.0f, 2.0f}, 1},
    {"notANumberNeverReplaces", {1.0f, NaN, 0.5f}, 0},  {"aFirstNotANumberStays", {NaN, 3.0f, 9.0f}, 0},
    {"negativeScores", {-3.0f, -1.0f, -2.0f}, 1},
};

// Takes the parameter through WithParamInterface because ScenarioSearchTest is already a Test, and
// TestWithParam would bring in a second Test base.
class BestCandidates : public ScenarioSearchTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestCandidates, KeepTheFirstOfTheHighestScore) {
  const BestCase& c = GetParam();
  // One weight more than there are scores, with the first set to 0 so that branch is not taken.
  // Three scores give {0, 1, 1, 1} and so three candidates, one for each score.
  std::vector<ZTypes::ZULong> weights(c.scores.size() + 1, 1);
  weights[0] = 0;
  ScriptedPersonality mind(mBoard->state, weights, c.scores);
  mind.startScenarioSearch(AIPersonality::MAX_SCENARIOS);
  while (mind.hasMoreScenarios()) {
    mind.exploreScenarios(FakeClock::now() + 1000);
  }
  ASSERT_EQ(c.scores.size(), mind.mSeen.size());
  // The expected turn is looked up by its place in the evaluation order, so the test does not rely
  // on the order in which the hexes are visited.
  EXPECT_EQ(mind.mSeen[c.best], keyOf(mind.bestTurn()));
  // Exhausting the tree leaves the budget unspent.
  EXPECT_EQ(AIPersonality::MAX_SCENARIOS - c.scores.size(), mind.scenariosLeft());
  // NaN is not equal to itself, so a kept NaN score cannot be compared; the key above already
  // shows which candidate won.
  if (!std::isnan(c.scores[c.best])) {
    EXPECT_EQ(c.scores[c.best], mind.bestScore());
  }
}

INSTANTIATE_TEST_SUITE_P(Scores, BestCandidates, ::testing::ValuesIn(BESTS),
                         [](const ::testing::TestParamInfo<BestCase>& info) { return info.param.name; });

TEST_F(ScenarioSearchTest, EverySliceEvaluatesAtLeastOneCandidate) {
  ScriptedPersonality mind(mBoard->state, std::vector<ZTypes::ZULong>(31, 1), {});
  mind.startScenarioSearch(AIPersonality::MAX_SCENARIOS);
  ASSERT_FALSE(mind.isSearchEmpty());
  // A window of length 0 is over before it starts.
  mind.exploreScenarios(FakeClock::now());
  EXPECT_EQ(1u, mind.mSeen.size());
  // One read of the clock a candidate: a window of five sees five.
  mind.exploreScenarios(FakeClock::now() + 5);
  // One candidate from the first window and five from the second. Of 31 weighted branches most
  // remain, so the search still has more to do.
  EXPECT_EQ(6u, mind.mSeen.size());
  EXPECT_TRUE(mind.hasMoreScenarios());
}

// The budget ends the search here, not the tree, which has two unvisited branches left. Exploring
// again after that must evaluate nothing, even with a wide open window.
TEST_F(ScenarioSearchTest, ABudgetOfOneEndsTheSearchAfterOneCandidate) {
  ScriptedPersonality mind(mBoard->state, {0, 1, 1, 1}, {2.0f, 3.0f});
  mind.startScenarioSearch(1);
  EXPECT_TRUE(mind.hasMoreScenarios());
  mind.exploreScenarios(FakeClock::now() + 1000);
  EXPECT_EQ(1u, mind.mSeen.size());
  EXPECT_FALSE(mind.hasMoreScenarios());
  EXPECT_EQ(0u, mind.scenariosLeft());
  mind.exploreScenarios(FakeClock::now() + 1000);
  EXPECT_EQ(1u, mind.mSeen.size());
}

// Budget, window and tree would all allow more candidates, so only the stop flag can end the
// search after one. That candidate is still the best turn, and asking for it starts no further
// evaluation.
TEST_F(ScenarioSearchTest, AnEvaluationThatStopsTakesTheFirstCandidate) {
  ScriptedPersonality mind(mBoard->state, {0, 1, 1, 1}, {}, true);
  mind.startScenarioSearch(AIPersonality::MAX_SCENARIOS);
  mind.exploreScenarios(FakeClock::now() + 1000);
  EXPECT_EQ(1u, mind.mSeen.size());
  EXPECT_FALSE(mind.hasMoreScenarios());
  EXPECT_EQ(mind.mSeen[0], keyOf(mind.bestTurn()));
}

TEST_F(ScenarioSearchTest, ASearchWithoutACandidateIsEmptyAndDone) {
  // Player 1 holds nothing: the chain is empty.
  mBoard->state.setCurrentPlayer(P1);
  ScriptedPersonality mind(mBoard->state, {0, 1}, {});
  mind.startScenarioSearch(AIPersonality::MAX_SCENARIOS);
  EXPECT_TRUE(mind.isSearchEmpty());
  EXPECT_FALSE(mind.hasMoreScenarios());
  // An empty search sets the budget to zero although the full one was passed in, unlike a tree
  // that runs out of candidates, which leaves the rest of the budget standing.
  EXPECT_EQ(0u, mind.scenariosLeft());
  mind.exploreScenarios(FakeClock::now() + 1000);
  EXPECT_TRUE(mind.mSeen.empty());
}

// Asking for the best turn before exploring evaluates just enough to have an answer. The result is
// the first candidate with its 4, not the better 8 behind it, and a second request reuses it.
TEST_F(ScenarioSearchTest, TheBestTurnOfAnUnexploredSearchEvaluatesOneCandidate) {
  ScriptedPersonality mind(mBoard->state, {0, 1, 1}, {4.0f, 8.0f});
  mind.startScenarioSearch(AIPersonality::MAX_SCENARIOS);
  const TurnKey best = keyOf(mind.bestTurn());
  ASSERT_EQ(1u, mind.mSeen.size());
  EXPECT_EQ(mind.mSeen[0], best);
  mind.bestTurn();
  EXPECT_EQ(1u, mind.mSeen.size());
  mind.endScenarioSearch();
  EXPECT_FALSE(mind.isSearchOpen());
}

TEST_F(ScenarioSearchTest, ExploringWithoutASearchOpensOneWithTheFullBudget) {
  ScriptedPersonality mind(mBoard->state, std::vector<ZTypes::ZULong>(20, 1), {});
  EXPECT_FALSE(mind.isSearchOpen());
  // The window is already over, so the slice evaluates its guaranteed single candidate. The budget
  // of MAX_SCENARIOS - 1 shows that the search opened by this call started from the full budget.
  mind.exploreScenarios(FakeClock::now());
  EXPECT_TRUE(mind.isSearchOpen());
  EXPECT_EQ(AIPersonality::MAX_SCENARIOS - 1, mind.scenariosLeft());
}

TEST_F(ScenarioSearchTest, TheDiagnosticsTellEachSlice) {
  mDiagnostics = true;
  ScriptedPersonality mind(mBoard->state, std::vector<ZTypes::ZULong>(20, 1), {});
  mind.startScenarioSearch(AIPersonality::MAX_SCENARIOS);
  std::ostringstream captured;
  std::streambuf* const old = std::cout.rdbuf(captured.rdbuf());
  const ZTypes::ZULong start = FakeClock::now();
  mind.exploreScenarios(start + 3);
  // The old buffer goes back before captured is destroyed, otherwise std::cout would be left
  // writing to a dead buffer.
  std::cout.rdbuf(old);
  // The line gives the start of the slice, its end and the number of candidates evaluated. A slice
  // starting at 100 would read 100, 103, 3.
  EXPECT_EQ("calculating:   " + std::to_string(start) + ", " + std::to_string(start + 3) + ", 3\n",
            captured.str());
}

// Contrasts two built-in personalities on the same board. AI1 is finished after a single candidate
// with the fixed score 1, while AI2 goes through the whole tree within one window.
TEST_F(ScenarioSearchTest, TheSearchingPersonalitiesValueEveryCandidate) {
  const std::unique_ptr<AIPersonality> single = AIPersonality::getPersonality(Tavrel::AI1, mBoard->state);
  const std::unique_ptr<AIPersonality> explorer = AIPersonality::getPersonality(Tavrel::AI2, mBoard->state);
  for (AIPersonality* mind : {single.get(), explorer.get()}) {
    mind->startScenarioSearch(AIPersonality::MAX_SCENARIOS);
    ASSERT_FALSE(mind->isSearchEmpty());
    mind->exploreScenarios(FakeClock::now() + 1000);
  }
  // buddha2 alone: one slow-tile level, one candidate per free land hex.
  EXPECT_EQ(AIPersonality::MAX_SCENARIOS - 1, single->scenariosLeft());
  EXPECT_EQ(1.0f, single->bestScore());
  EXPECT_FALSE(single->hasMoreScenarios());
  EXPECT_FALSE(explorer->hasMoreScenarios());
  // Each evaluation takes one from the budget, so the part spent is the number of candidates.
  const int candidates = AIPersonality::MAX_SCENARIOS - explorer->scenariosLeft();
  EXPECT_GT(candidates, 1);
  EXPECT_LE(candidates, 30);
  // The score kept during the search must be exactly what the opinion gives when the winning turn
  // is valued again, so no tolerance is allowed.
  EXPECT_EQ(explorer->opinion().valueOfTurn(explorer->bestTurn()), explorer->bestScore());
}

// A tree of empty turns only: each branch leaves the turn as it is. The
// search for a move, which follows it, finds the one buddha2 placement.
class EmptyBranchesNode : public BranchingNode {
public:
  EmptyBranchesNode(const DecisionTree::NodeFactoryInterface* next, const Opinion* opinion,
                    const CompressedTurnAnalyzer& turn, const SelectorFactoryPtr& selectors,
                    unsigned branches, bool move)
      : BranchingNode(next, opinion, turn, selectors), mBranches(branches), mMove(move) {}

  // The branch index is ignored. Without mMove all branches yield the same untouched turn, and
  // with it the factory is given a single branch, so there is one placement to make.
  void indexToMove(unsigned, CompressedTurnAnalyzer& turn) const override {
    if (mMove) {
      turn.addLandTilePlacement(TileType::buddha2, Tavrel::LandID(0));
    }
  }
  void addMoves() override { setMoveWeights(std::vector<ZTypes::ZULong>(mBranches, 1)); }

private:
  unsigned mBranches;
  bool mMove;
};

// Passes its branch count and its mode on to the nodes it makes, so one class serves both the
// level of empty turns and the level with the move.
class EmptyBranchesFactory : public NodeFactory {
public:
  EmptyBranchesFactory(unsigned branches, bool move)
      : NodeFactory(nullptr, ScriptedTree::chainSelectors(), std::unique_ptr<NodeFactory>()),
        mBranches(branches), mMove(move) {}

protected:
  std::unique_ptr<BranchingNode> makeNode(const CompressedTurnAnalyzer& turn) const override {
    return std::unique_ptr<BranchingNode>(
        new EmptyBranchesNode(nextForNodes(), mOpinion, turn, mSelectorFactory, mBranches, mMove));
  }

private:
  unsigned mBranches;
  bool mMove;
};

// Large enough that the search cannot finish in two slices: a slice of 33 evaluates at most 34
// candidates, so two reach 68 of the 81 needed.
constexpr unsigned EMPTY_TURNS = 80;

// Has no scores, so every candidate evaluates to 0. The placement cannot win by its score; it can
// become the best turn only because the empty turns before it are refused.
class EmptyTurnsFirstPersonality : public ScriptedPersonality {
public:
  explicit EmptyTurnsFirstPersonality(const Tavrel::BasicGameState& state)
      : ScriptedPersonality(state, {}, {}) {}

  void buildNodeFactoryChain(std::unique_ptr<DecisionTree::NodeFactory>& chain, bool slowTile, bool, bool,
                             bool, bool, bool) override {
    if (slowTile) {
      // Counts only the calls that ask for the slow-tile level. The first one builds the 80 empty
      // turns, and later ones build the single branch with the placement, so the outcome depends
      // on the order in which the chains are requested.
      const bool searchingForAMove = mChains++ > 0;
      chain.reset(new EmptyBranchesFactory(searchingForAMove ? 1 : EMPTY_TURNS, searchingForAMove));
    }
  }

private:
  int mChains = 0;
};

// The buddha2 can be played, so the empty turns the search meets first are
// turns the referee refuses: the search goes on past its budget for a move,
// but a slice at a time on the tick clock.
TEST_F(ScenarioSearchTest, ASearchForATurnTheRefereeTakesKeepsToItsSlice) {
  EmptyTurnsFirstPersonality mind(mBoard->state);
  mind.startScenarioSearch(1);
  ASSERT_FALSE(mind.isSearchEmpty());
  constexpr ZTypes::ZULong SLICE = 33;
  int slices = 0;
  // The limit of ten slices keeps a search that finds nothing from looping forever; the count of
  // evaluated candidates after the loop then fails the test.
  for (std::size_t seen = 0; slices < 10; ++slices) {
    const bool found = mind.findAcceptableTurn(FakeClock::now() + SLICE);
    // One read of the clock at the start and one after each candidate but
    // the search's first.
    EXPECT_GE(mind.mSeen.size(), seen + 1);
    EXPECT_LE(mind.mSeen.size(), seen + SLICE + 1);
    seen = mind.mSeen.size();
    if (found) {
      break;
    }
  }
  // The break skips the increment, so slices is the zero-based number of the slice that found the
  // turn, and 2 means the third one.
  EXPECT_GE(slices, 2);
  // All 80 empty turns were evaluated and refused, then the one placement was taken. The budget of
  // one did not cut this short.
  ASSERT_EQ(EMPTY_TURNS + 1, mind.mSeen.size());
  EXPECT_EQ(TurnKey(0, -1, -1), keyOf(mind.bestTurn()));
  // Fetching the accepted turn reuses the result and evaluates nothing more.
  EXPECT_EQ(EMPTY_TURNS + 1, mind.mSeen.size());
}

} // namespace
} // namespace TavrelAI
