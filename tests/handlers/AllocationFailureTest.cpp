// The engine running out of memory in the middle of a game, through the built
// library: the stand-in's allocator refuses the engine's blocks from a chosen
// allocation on, the call is reported, and once memory is back the game goes
// on as if the failed call had not been made.

#include "MovieFlow.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "LingoLiteral.h"
#include "handlers/CustomMapForms.h"

namespace HandlerTesting {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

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

  // The answer of a call made while the allocator may fail. Without memory
  // the host may not even reach the handler; the code it answers then is not
  // the engine's, so it is not checked here.
  std::string attempt(const std::string& handler, const std::string& arguments) {
    std::vector<MoaMmValue> args = Standin::parseLingoArguments(host, arguments);
    MoaMmValue result = host.voidValue();
    host.callScript(handler, args, &result);
    host.clearFaults();
    for (const MoaMmValue& arg : args) {
      host.release(arg);
    }
    const std::string text = Standin::renderLingo(host, result);
    host.release(result);
    return text;
  }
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
    attempt("xProcessPlayerQueue", "1");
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

// A session of the movie in which every call that may change the game is made
// again and again, the first, second, third ... allocation of the engine
// failing in turn, until the call runs without a failure. A failed call must
// be reported through the error boundary, answer nothing, leak no host value
// and leave the game as it was: the saved game is the same text as before.
// Only then is the call made for good and the session goes on.
//
// A computer player's progress within its turn is not part of the game that
// is kept (a failed call brings the seat back to the start of its turn, as a
// saved game does), so its turns are swept whole: replayed from their start
// with one allocation failing somewhere in them, for each allocation in turn.
class AllocationSweepTest : public AllocationFailureTest {
protected:
  std::string saved() { return lingo("xSaveGame"); }

  // One call, and with `allowed` set the next allocation after that many
  // fails; afterwards `allowed` holds what is left of it, or nothing once the
  // failure happened. A failed call is checked as above and, with
  // `makeAgain`, made again for good. Answers the answer of the last call.
  std::string checkedCall(const std::string& handler, const std::string& arguments,
                          std::optional<std::size_t>& allowed, bool makeAgain) {
    if (!allowed) {
      return attempt(handler, arguments);
    }
    const std::string call = handler + "(" + arguments + ") failing allocation " + std::to_string(*allowed);
    const std::string before = saved();
    // The error list the reports fill is a global; it goes before each count.
    host.clearGlobals();
    const std::size_t liveBefore = host.liveValues();
    const Standin::AllocatorCounters counters = host.allocatorCounters();
    host.failOneAllocation(*allowed);
    std::string answer = attempt(handler, arguments);
    if (host.allocatorCounters().failures == counters.failures) {
      *allowed -= host.allocatorCounters().allocations - counters.allocations;
      EXPECT_THAT(takeReports(), IsEmpty()) << call;
      return answer;
    }
    allowed.reset();
    const std::string reports = takeReports();
    host.clearGlobals();
    EXPECT_EQ(host.liveValues(), liveBefore) << call << " leaked a host value";
    if (reports.empty()) {
      // The host could not reach the handler, or the engine got over the
      // failure itself: a call that changed the game counts as made.
      if (saved() != before) {
        madeAnyway = true;
        return answer;
      }
    } else {
      // A refusal whose report ran out of memory is still reported, if short.
      EXPECT_THAT(reports, StartsWith("[" + handler + "]: error #")) << call;
      EXPECT_EQ(answer, "<Void>") << call;
      EXPECT_EQ(saved(), before) << call << " changed the game";
    }
    if (makeAgain) {
      answer = attempt(handler, arguments);
      EXPECT_THAT(takeReports(), IsEmpty()) << call << ", made again";
    }
    return answer;
  }

  // Every allocation point is tried up to DENSE, every STRIDE-th beyond, so
  // that the calls that allocate most stay bounded.
  static std::size_t nextPoint(std::size_t point) { return point < DENSE ? point + 1 : point + STRIDE; }

  // The call swept over its allocation points, then made.
  std::string swept(const std::string& handler, const std::string& arguments = "") {
    for (std::size_t point = 0;; point = nextPoint(point)) {
      std::optional<std::size_t> allowed = point;
      madeAnyway = false;
      const std::string answer = checkedCall(handler, arguments, allowed, false);
      if (allowed || madeAnyway || ::testing::Test::HasFailure()) {
        return answer;
      }
    }
  }

  std::string sweptEvent(const std::string& arguments) { return swept("xHandleEvent", arguments); }

  // settle(), every call through `step`.
  template <class Step> void settleBy(Step step, int players = 2) {
    const auto count = [&](const std::string& handler, const std::string& arguments) {
      return std::stol(step(handler, arguments, false));
    };
    for (int round = 0; round < 10000; ++round) {
      bool moved = false;
      if (count("xGetQueuedEventCount", "-1") > 0) {
        step("xProcessSystemQueue", "", true);
        moved = true;
      }
      for (int p = 0; p < players; ++p) {
        const std::string player = std::to_string(p);
        while (count("xGetQueuedEventCount", player) > 0) {
          step("xProcessPlayerQueue", player, true);
          moved = true;
        }
        while (integerAfter(step("xCheckUpdates", player, false), "#pendingEvents") > 0) {
          const std::string held = step("xGetPendingPlayerEvent", player, true);
          step("xAcknowledgePlayerEvent", player + ", " + std::to_string(integerAfter(held, "#eventID")),
               true);
          moved = true;
        }
      }
      if (!moved || ::testing::Test::HasFailure()) {
        return;
      }
    }
    ADD_FAILURE() << "the queues never came to rest";
  }

  // settle(), with every call that changes the game swept.
  void sweptSettle() {
    settleBy([&](const std::string& handler, const std::string& arguments, bool changes) {
      return changes ? swept(handler, arguments) : lingo(handler, arguments);
    });
  }

  // The queues worked until the computer's turn is over, replayed from the
  // snapshot in the last slot with each allocation point failing in turn.
  void sweptComputerTurn() {
    ASSERT_EQ(lingo("xSaveGameSnapshot", "5"), "#OK");
    const long turns = turnCount();
    for (std::size_t point = 0;; point = nextPoint(point)) {
      SCOPED_TRACE("the computer's turn failing allocation " + std::to_string(point));
      ASSERT_EQ(lingo("xRestoreGameSnapshot", "5"), "#update");
      std::optional<std::size_t> allowed = point;
      settleBy([&](const std::string& handler, const std::string& arguments, bool) {
        return checkedCall(handler, arguments, allowed, true);
      });
      ASSERT_EQ(turnCount(), turns + 1) << "the computer's turn is over";
      if (allowed || ::testing::Test::HasFailure()) {
        return; // the turn ran without a failure
      }
    }
  }

  static constexpr std::size_t DENSE = 400;
  static constexpr std::size_t STRIDE = 7;
  bool madeAnyway = false;
};

// The first tile of a player's hand, and a hex where the referee takes it.
std::string firstTile(const std::string& hand) {
  const std::string::size_type at = hand.find("#tiles: [");
  if (at == std::string::npos) {
    return "";
  }
  const std::string::size_type start = at + 9;
  return hand.substr(start, hand.find_first_of(",]", start) - start);
}

// The first tile type a player state's #deck holds.
std::string firstDeckTile(const std::string& state) {
  const std::string::size_type deck = state.find("#deck: [");
  const std::string::size_type held = state.find(": 1", deck);
  if (deck == std::string::npos || held == std::string::npos) {
    return "";
  }
  const std::string::size_type start = state.rfind('#', held);
  return state.substr(start, held - start);
}

TEST_F(AllocationSweepTest, EveryFailedCallOfASessionLeavesTheGameAsItWas) {
  lingo("xAIW", "0");
  // Before the game and its options: a local player and a computer.
  EXPECT_EQ(sweptEvent("1, -1, #enterPhase, #beforeGame"), "#update");
  EXPECT_EQ(sweptEvent("1, -1, #endPhase, #beforeGame"), "#update");
  sweptSettle();
  const char* const options[] = {"#host, #player0",       "#playerID, #player0",    "#playerCount, #value2",
                                 "#firstPlayer, #value0", "#advancedGame, #value0", "#classicRules, #value0",
                                 "#player0, #local",      "#player1, #AI0"};
  for (const char* option : options) {
    EXPECT_EQ(sweptEvent(std::string("1, -1, #configurePhase, ") + option), "#update") << option;
  }
  EXPECT_EQ(sweptEvent("1, -1, #endPhase, #gameOptions"), "#update");
  sweptSettle();
  EXPECT_EQ(sweptEvent("1, -1, #endPhase, #initGame"), "#update");
  sweptSettle();
  ASSERT_EQ(lingo("xGetCurrentPhase"), "#gamePlay");
  ASSERT_EQ(lingo("xGetCurrentPlayer"), "0");

  // The local player's turn, event by event.
  EXPECT_EQ(sweptEvent("1, 0, #startTurn"), "#update");
  const std::string tile = firstTile(lingo("xGetPlayerHand", "0"));
  EXPECT_EQ(sweptEvent("1, 0, #tileSelection, " + tile), "#update");
  std::string hex;
  for (int h = 0; h < 200 && hex.empty(); ++h) {
    if (event("0, 0, #tilePlacement, " + tile + ", " + std::to_string(h)) == "#OK") {
      hex = std::to_string(h);
    }
  }
  ASSERT_FALSE(hex.empty());
  EXPECT_EQ(sweptEvent("1, 0, #tilePlacement, " + tile + ", " + hex), "#update");
  EXPECT_EQ(sweptEvent("1, 0, #endTurn"), "#update");
  sweptComputerTurn();
  ASSERT_EQ(lingo("xGetCurrentPlayer"), "0");
  EXPECT_EQ(turnCount(), 2);

  // A snapshot, a whole turn, and the snapshot back.
  EXPECT_EQ(swept("xSaveGameSnapshot", "1"), "#OK");
  const std::string nextTile = firstTile(lingo("xGetPlayerHand", "0"));
  const std::string refill = firstDeckTile(lingo("xGetPlayerState", "0"));
  std::string turn;
  for (int h = 0; h < 200 && turn.empty(); ++h) {
    const std::string candidate =
        "[#playerID: 0, #plays: [[#events: [[#type: #tilePlacement, #tile: [#player: 0, "
        "#type: " +
        nextTile + "], #hexID: " + std::to_string(h) + "]]]], #skipped: 0, #drawnTiles: [" + refill + "]]";
    if (lingo("xHandleTurn", candidate) == "#update") {
      turn = candidate;
    }
  }
  ASSERT_FALSE(turn.empty());
  takeReports(); // of the candidates refused on the way
  EXPECT_EQ(swept("xRestoreGameSnapshot", "1"), "#update");
  EXPECT_EQ(swept("xHandleTurn", turn), "#update");
  EXPECT_EQ(sweptEvent("1, -1, #exitTurn, 0"), "#update");
  EXPECT_EQ(swept("xRestoreGameSnapshot", "1"), "#update");

  // Saved, loaded, scored.
  const std::string text = swept("xSaveGame");
  EXPECT_EQ(swept("xLoadGame", text), "#OK");
  sweptSettle();
  swept("xGetGameScore");
  swept("xGetGameEndCondition");

  // A predetermined game on a stored map, then the set-ups of a fresh one.
  EXPECT_EQ(swept("xAddCustomMap", "#original, " + originalMap()), "#update");
  EXPECT_EQ(swept("xRestoreGameConfiguration", "0"), "#update");
  sweptSettle();
  EXPECT_EQ(sweptEvent("1, -1, #enterPhase, #beforeGame"), "#update");
  sweptSettle();
  swept("xSetupGame", "3");
  swept("xSetupGame", "2");
  EXPECT_EQ(swept("xSetPlayerHand", "0, [#tiles: [#buddha2], #handCapacity: 5]"), "#update");
  EXPECT_EQ(swept("xStartMainPhase", "1"), "#update");
  swept("xSetupDefaultGame");

  // The engine answers normally.
  EXPECT_EQ(lingo("xMessageDescription", "#OK"), "\"Requested event is valid\"");
  EXPECT_EQ(lingo("xLoadGame", text), "#OK");
  EXPECT_THAT(takeReports(), IsEmpty());
}

} // namespace
} // namespace HandlerTesting
