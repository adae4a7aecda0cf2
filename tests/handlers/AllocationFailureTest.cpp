// The engine running out of memory in the middle of a game, through the built
// library: the stand-in's allocator refuses the engine's blocks from a chosen
// allocation on, the call is reported, and once memory is back the game goes
// on as if the failed call had not been made.

#include "MovieFlow.h"

#include <gmock/gmock.h>

#include <string>

namespace HandlerTesting {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AllocationFailureTest : public MovieFlowTest {
protected:
  // A basic two-player game, player 0 local and player 1 a computer that
  // moves first, brought up to the start of game play.
  void startComputerFirstGame() {
    lingo("xAIW", "0");
    EXPECT_EQ(event("1, -1, #enterPhase, #beforeGame"), "#update");
    EXPECT_EQ(event("1, -1, #endPhase, #beforeGame"), "#update");
    settle();
    const char* const options[] = {
        "#host, #player0",        "#playerID, #player0",    "#playerCount, #value2", "#firstPlayer, #value1",
        "#advancedGame, #value0", "#classicRules, #value0", "#player0, #local",      "#player1, #AI0"};
    for (const char* option : options) {
      EXPECT_EQ(event(std::string("1, -1, #configurePhase, ") + option), "#update") << option;
    }
    EXPECT_EQ(event("1, -1, #endPhase, #gameOptions"), "#update");
    settle();
    EXPECT_EQ(event("1, -1, #endPhase, #initGame"), "#update");
    // Up to the moment the computer's first turn is announced to it.
    for (int round = 0; round < 10000; ++round) {
      if (lingo("xGetCurrentPhase") == "#gamePlay" && queued(-1) > 0 &&
          lingo("xGetQueuedSystemEvent").find("#type: #updateTurn") != std::string::npos) {
        return;
      }
      if (queued(-1) > 0) {
        lingo("xProcessSystemQueue");
      } else if (!servePlayers(2)) {
        break;
      }
    }
    ADD_FAILURE() << "the computer's turn was never announced";
  }

  long turnCount() { return std::stol(lingo("xGetTurnCount")); }
};

TEST_F(AllocationFailureTest, AComputerPlayerWhoseTurnStartRunsOutOfMemoryPlaysItsTurnLater) {
  startComputerFirstGame();
  ASSERT_EQ(lingo("xGetCurrentPhase"), "#gamePlay");
  ASSERT_EQ(lingo("xGetCurrentPlayer"), "1");
  const long turnsBefore = turnCount();
  ASSERT_THAT(takeReports(), IsEmpty());
  ASSERT_EQ(lingo("xSaveGameSnapshot", "1"), "#OK");

  // Every allocation of the computer's turn start in turn, until the start
  // needs no more than it is given.
  bool failed = true;
  for (std::size_t allowed = 0; failed; ++allowed) {
    SCOPED_TRACE("allocations allowed: " + std::to_string(allowed));
    ASSERT_LT(allowed, 100000u) << "the turn start never completed";
    ASSERT_EQ(lingo("xRestoreGameSnapshot", "1"), "#update");
    // The enterTurn of player 1 waits on its queue; the computer starts its
    // turn when it takes the event.
    ASSERT_GT(queued(1), 0);
    const std::size_t failuresBefore = host.allocatorCounters().failures;
    host.failAllocations(allowed);
    // Without memory the host may not even reach the handler; the code it
    // answers then is not the engine's.
    MoaMmValue player = host.makeInteger(1);
    MoaMmValue result = host.voidValue();
    host.callScript("xProcessPlayerQueue", {player}, &result);
    host.clearFaults();
    host.release(player);
    host.release(result);
    failed = host.allocatorCounters().failures != failuresBefore;
    takeReports();

    // Memory is back: the computer plays its turn and the game moves on.
    settle();
    ASSERT_EQ(turnCount(), turnsBefore + 1);
    EXPECT_EQ(lingo("xGetCurrentPlayer"), "0");
    EXPECT_EQ(lingo("xGetCurrentPhase"), "#gamePlay");
    EXPECT_THAT(takeReports(), IsEmpty());
  }
}

} // namespace
} // namespace HandlerTesting
