// Whole games between computer players, and computer players mixed with
// host-driven seats, driven through the game controller from before the game
// to after it, on the built-in boards for two, three and four players; and
// games kept in a snapshot or as saved text while a computer is thinking,
// brought back and played to the end; and games copied between turns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIGamePump.h"
#include "ai/AISettings.h"
#include "ai/AITestSupport.h"
#include "foundation/ZRandom.h"
#include "model/TavrelSymbols.h"
#include "rules/CustomMaps.h"
#include "rules/GameController.h"
#include "rules/Player.h"
#include "rules/RefereeEvaluator.h"

namespace TavrelAI {
namespace {

using namespace Tavrel;
using AITestSupport::GamePump;

struct GameCase {
  const char* name;
  std::vector<ZTypes::Symbol> seats;
  bool advanced;
  ZTypes::ZULong thinkSeconds;
  bool classic;
};

const GameCase GAMES[] = {
    {"twoSimpleComputers", {AI0, AI1}, false, 0, false},
    {"twoSimpleComputersAdvanced", {AI1, AI0}, true, 0, false},
    {"twoSearchingComputersAdvanced", {AI2, AI3}, true, 0, false},
    {"searchWithThinkTime", {AI3, AI2}, false, 1, false},
    {"wholeDeckAgainstItself", {AI3, AI3}, true, 0, true},
    {"threeComputersClassic", {AI2, AI1, AI0}, true, 0, true},
    {"threeWithAHostSeat", {AI2, local, AI0}, true, 0, false},
    {"fourComputersAdvanced", {AI0, AI1, AI2, AI3}, true, 0, false},
    {"fourComputersBasic", {AI3, AI2, AI1, AI0}, false, 0, true},
    {"fourMixedBasic", {local, AI3, AI1, local}, false, 0, false},
    {"fourMixedAdvanced", {AI0, local, AI2, local}, true, 0, false},
};

// The fake clock and the computers' settings for the life of a test.
template <class Case> class ComputerGameTest : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override {
    mClock.install();
    AISettings::bind(&mThinkSeconds, &mDiagnostics);
  }
  void TearDown() override {
    AISettings::bind(nullptr, nullptr);
    mClock.uninstall();
  }

  ZTypes::ZULong mThinkSeconds = 0;
  bool mDiagnostics = false;
  AITestSupport::FakeClock mClock;
};

class AIGameTest : public ComputerGameTest<GameCase> {
protected:
  void SetUp() override {
    ZUtilities::seedRandomGenerator(4357);
    mThinkSeconds = GetParam().thinkSeconds;
    ComputerGameTest::SetUp();
  }

  GameController mController;
  GamePump mPump{mController};
};

TEST_P(AIGameTest, PlaysToTheEndWithTheBoardConsistentAfterEveryTurn) {
  const GameCase& game = GetParam();
  mPump.chooseOptions(game.seats, game.advanced, game.classic);
  mPump.playUntil(GamePhase::gameDecision);
  ASSERT_TRUE(mPump.in(GamePhase::gameDecision)) << mPump.phaseName();

  const GameState& state = mController.getGameState();
  EXPECT_NE(IS_OK_MESSAGE, RefereeEvaluator::checkGameEndCondition(state)) << "the game is over";
  EXPECT_GT(mPump.gamePlayTurns(), 10);
  for (std::size_t seat = 0; seat < game.seats.size(); ++seat) {
    EXPECT_GT(mPump.turnsPlayedBy(PlayerID(static_cast<ZTypes::ZSByte>(seat))), 0) << "seat " << seat;
  }
  EXPECT_EQ(0, mPump.inconsistentTurns());

  mPump.playUntil(GamePhase::beforeGame);
  EXPECT_TRUE(mPump.in(GamePhase::beforeGame));
  // Nothing the queues hold is refused: two hands completed before the first
  // of their exits end hand selection once.
  EXPECT_EQ(std::vector<std::string>(), mPump.refusals());
  EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER));
  EXPECT_TRUE(mController.getApplicationState().getEventAcknowledgements().empty());
  EXPECT_TRUE(mController.getApplicationState().getTriggeredEvents().empty());
}

INSTANTIATE_TEST_SUITE_P(Games, AIGameTest, ::testing::ValuesIn(GAMES),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Games on a map that stresses the rules: nine two-piece cities that the
// pieces can leave short of a kind, two water hexes for six ships

// The cities of the strait in one column, twenty land hexes of which some
// border one city only, and two water hexes.
Tavrel::GameMapDefinition besideSingleCities() {
  RulesTestSupport::GeneratedMapLayout layout;
  layout.twoPieceCities = 9;
  layout.extraLands = 10;
  layout.waters = 2;
  return RulesTestSupport::generatedMapDefinition(layout);
}

struct StraitCase {
  const char* name;
  std::vector<ZTypes::Symbol> seats;
  Tavrel::GameMapDefinition (*map)();
};

const StraitCase STRAIT_GAMES[] = {
    {"simpleComputers", {AI1, AI0}, RulesTestSupport::straitDefinition},
    {"proportionalAgainstTheWholeDeck", {AI0, AI3}, RulesTestSupport::straitDefinition},
    {"searchingComputers", {AI2, AI3}, RulesTestSupport::straitDefinition},
    // Land hexes that border a single city.
    {"searchingComputersBesideSingleCities", {AI3, AI2}, besideSingleCities},
    {"simpleComputersBesideSingleCities", {AI0, AI1}, besideSingleCities},
    // More land than the decks fill, most of it beside no city.
    {"searchingComputersWithLandApart", {AI2, AI3}, RulesTestSupport::landBesideNoCityDefinition},
    {"simpleComputersWithLandApart", {AI1, AI0}, RulesTestSupport::landBesideNoCityDefinition},
};

class StraitGameTest : public ComputerGameTest<StraitCase> {
protected:
  void SetUp() override {
    ComputerGameTest::SetUp();
    mMaps.store(map2, GetParam().map());
  }

  RulesTestSupport::ScopedCustomMapStore mMaps;
};

// With six ships for the two water hexes, the seats soon hold ships that no
// hex takes beside tiles that can still be played.
TEST_P(StraitGameTest, EveryTurnHandedInIsTakenAndTheGameEnds) {
  for (const bool advanced : {true, false}) {
    for (const unsigned long seed : {4357UL, 1UL, 77UL, 2024UL, 90210UL}) {
      ZUtilities::seedRandomGenerator(seed);
      GameController controller;
      GamePump pump(controller);
      pump.chooseOptions(GetParam().seats, advanced, false, map2);
      pump.playUntil(GamePhase::gameDecision);
      ASSERT_TRUE(pump.in(GamePhase::gameDecision))
          << "seed " << seed << (advanced ? " advanced" : " basic") << ", stuck in " << pump.phaseName();
      EXPECT_NE(IS_OK_MESSAGE, RefereeEvaluator::checkGameEndCondition(controller.getGameState()));
      EXPECT_EQ(std::vector<std::string>(), pump.refusals())
          << "seed " << seed << (advanced ? " advanced" : " basic");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, StraitGameTest, ::testing::ValuesIn(STRAIT_GAMES),
                         [](const ::testing::TestParamInfo<StraitCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Computer seats in a copy of the application state (what a snapshot and the
// backup of every handler call hold): a game whose state is replaced by a
// copy of itself between every two turns of game play is the same game, turn
// for turn, as the one played on without copies.

struct CopyCase {
  const char* name;
  std::vector<ZTypes::Symbol> seats;
  bool advanced;
};

const CopyCase COPIES[] = {
    {"searchingComputers", {AI2, AI3}, true},
    {"fourKinds", {AI3, AI2, AI1, AI0}, false},
    {"simpleComputers", {AI1, AI0, AI1}, true},
};

class CopiedGameTest : public ComputerGameTest<CopyCase> {
protected:
  // The saved text at the game's decision, the state copied after every
  // game-play turn or never.
  std::string play(bool copied) {
    ZUtilities::seedRandomGenerator(4357);
    mClock.install();
    GameController controller;
    GamePump pump(controller);
    pump.chooseOptions(GetParam().seats, GetParam().advanced);
    std::size_t turnsSeen = 0;
    pump.runUntil([&] {
      const GameState& state = controller.getGameState();
      if (copied && controller.getCurrentPhase() == GamePhase(GamePhase::gamePlay) &&
          !state.isTurnInProgress() && state.numTurns() != turnsSeen) {
        turnsSeen = state.numTurns();
        GameSnapshots slots;
        EXPECT_EQ(IS_OK_MESSAGE, controller.saveGameSnapshot(slots, 0));
        EXPECT_EQ(UPDATE_MESSAGE, controller.restoreGameSnapshot(slots, 0));
        ++mCopies;
      }
      return pump.in(GamePhase::gameDecision);
    });
    EXPECT_TRUE(pump.in(GamePhase::gameDecision)) << pump.phaseName();
    return controller.saveGame();
  }

  int mCopies = 0;
};

TEST_P(CopiedGameTest, PlaysTheSameGameAsTheOriginal) {
  const std::string original = play(false);
  const std::string copied = play(true);
  EXPECT_GT(mCopies, 10);
  EXPECT_EQ(original, copied);
}

INSTANTIATE_TEST_SUITE_P(Games, CopiedGameTest, ::testing::ValuesIn(COPIES),
                         [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Games brought back mid-turn

enum class Keep { snapshot, savedText, savedTextInANewController };

struct ResumeCase {
  const char* name;
  std::vector<ZTypes::Symbol> seats;
  Keep keep;
  Player::TurnStatus at; // the status of the computer to move when the game is kept
};

const ResumeCase RESUMES[] = {
    {"snapshotWhileThinking", {AI2, AI3, AI0}, Keep::snapshot, Player::thinking},
    {"snapshotWithTheTurnReady", {AI3, AI1}, Keep::snapshot, Player::turnComplete},
    {"savedWhileThinking", {AI2, AI3}, Keep::savedText, Player::thinking},
    {"savedWithTheTurnReady", {AI3, AI2, AI1, AI0}, Keep::savedText, Player::turnComplete},
    {"savedWithAHostSeat", {local, AI2, AI3}, Keep::savedText, Player::thinking},
    {"loadedByAnotherController", {AI2, AI3}, Keep::savedTextInANewController, Player::thinking},
};

class ResumedGameTest : public ::testing::TestWithParam<ResumeCase> {
protected:
  void SetUp() override {
    ZUtilities::seedRandomGenerator(4357);
    mClock.install();
    AISettings::bind(&mThinkSeconds, &mDiagnostics);
  }
  void TearDown() override {
    AISettings::bind(nullptr, nullptr);
    mClock.uninstall();
  }

  // A computer is to move in game play, a few turns in, with the status.
  static bool midTurn(GameController& controller, const GamePump& pump, Player::TurnStatus status) {
    if (controller.getCurrentPhase() != GamePhase(GamePhase::gamePlay) || pump.gamePlayTurns() < 6) {
      return false;
    }
    const Player& mover = controller.getPlayerObject(controller.getGameState().currentPlayer());
    return mover.isAI() && mover.status() == status;
  }

  // A second of think time: the searching computers think over many slices.
  ZTypes::ZULong mThinkSeconds = 1;
  bool mDiagnostics = false;
  AITestSupport::FakeClock mClock;
  GameController mController;
  GamePump mPump{mController};
};

TEST_P(ResumedGameTest, ResumesTheTurnAndPlaysToTheEnd) {
  const ResumeCase& c = GetParam();
  mPump.chooseOptions(c.seats, true);
  mPump.runUntil([&] { return midTurn(mController, mPump, c.at); });
  ASSERT_TRUE(midTurn(mController, mPump, c.at)) << mPump.phaseName();
  const PlayerID mover = mController.getGameState().currentPlayer();
  const int turnsWhenKept = mPump.gamePlayTurns();

  GameSnapshots slots;
  std::string text;
  if (c.keep == Keep::snapshot) {
    ASSERT_EQ(IS_OK_MESSAGE, mController.saveGameSnapshot(slots, 0));
  } else {
    ASSERT_EQ(IS_OK_MESSAGE, mController.saveGame(text));
  }
  // The game goes on for a while before it is brought back.
  mPump.runUntil([&] { return mPump.gamePlayTurns() >= turnsWhenKept + 3; });

  GameController other;
  GameController& resumed = c.keep == Keep::savedTextInANewController ? other : mController;
  if (c.keep == Keep::snapshot) {
    ASSERT_EQ(UPDATE_MESSAGE, mController.restoreGameSnapshot(slots, 0));
  } else {
    ASSERT_EQ(IS_OK_MESSAGE, resumed.loadGame(text));
  }
  ASSERT_EQ(GamePhase(GamePhase::gamePlay), resumed.getCurrentPhase());
  ASSERT_EQ(mover, resumed.getGameState().currentPlayer());
  const Player& computer = resumed.getPlayerObject(mover);
  // A copy starts idle; a saved game brings its status back.
  EXPECT_EQ(c.keep == Keep::snapshot ? Player::idle : c.at, computer.status());

  GamePump pump(resumed);
  pump.playUntil(GamePhase::gameDecision);
  ASSERT_TRUE(pump.in(GamePhase::gameDecision)) << pump.phaseName();
  EXPECT_GT(pump.turnsPlayedBy(mover), 0);
  EXPECT_GT(pump.gamePlayTurns(), 3);
  EXPECT_EQ(0, pump.inconsistentTurns());
  EXPECT_NE(IS_OK_MESSAGE, RefereeEvaluator::checkGameEndCondition(resumed.getGameState()));
  pump.playUntil(GamePhase::beforeGame);
  EXPECT_EQ(std::vector<std::string>(), pump.refusals());
  EXPECT_TRUE(resumed.getApplicationState().getEventAcknowledgements().empty());
}

INSTANTIATE_TEST_SUITE_P(Games, ResumedGameTest, ::testing::ValuesIn(RESUMES),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

} // namespace
} // namespace TavrelAI
