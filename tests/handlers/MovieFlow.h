#pragma once
// Plays the movie's part through the built library's handlers only: it sends
// the flow and player events with xHandleEvent, drains the system queue with
// xProcessSystemQueue, hands queued events to the players with
// xProcessPlayerQueue, and fetches and confirms the events held for the
// host-driven seats with xGetPendingPlayerEvent and xAcknowledgePlayerEvent.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "HandlerFixture.h"

namespace HandlerTesting {

// The integer after `key` in a rendered property list, or `missing`.
inline long integerAfter(const std::string& form, const std::string& key, long missing = -9999) {
  const std::string::size_type at = form.find(key + ": ");
  if (at == std::string::npos) {
    return missing;
  }
  return std::strtol(form.c_str() + at + key.size() + 2, nullptr, 10);
}

class MovieFlowTest : public HandlerTest {
protected:
  std::string event(const std::string& arguments) { return lingo("xHandleEvent", arguments); }

  long queued(int player) { return std::stol(lingo("xGetQueuedEventCount", std::to_string(player))); }
  long pendingEvents(int player) {
    return integerAfter(lingo("xCheckUpdates", std::to_string(player)), "#pendingEvents");
  }

  // Every player's queue delivered and every held event fetched and confirmed,
  // as a movie does between two frames.
  bool servePlayers(int players) {
    bool moved = false;
    for (int p = 0; p < players; ++p) {
      const std::string player = std::to_string(p);
      while (queued(p) > 0) {
        lingo("xProcessPlayerQueue", player);
        moved = true;
      }
      while (pendingEvents(p) > 0) {
        const std::string held = lingo("xGetPendingPlayerEvent", player);
        lingo("xAcknowledgePlayerEvent", player + ", " + std::to_string(integerAfter(held, "#eventID")));
        moved = true;
      }
    }
    return moved;
  }

  // Works the queues until nothing moves; the answers of the system queue are
  // kept in systemAnswers.
  void settle(int players = 2) {
    for (int round = 0; round < 10000; ++round) {
      bool moved = false;
      if (queued(-1) > 0) {
        systemAnswers.push_back(lingo("xProcessSystemQueue"));
        moved = true;
      }
      moved = servePlayers(players) || moved;
      if (!moved) {
        return;
      }
    }
    ADD_FAILURE() << "the queues never came to rest";
  }

  // Before the game, then the options of a two-player game on this instance
  // (host and playerID player0): first player 0, two seats of the given types.
  void chooseOptions(bool advanced, const std::string& seat0 = "#local", const std::string& seat1 = "#local",
                     const std::string& self = "#player0") {
    EXPECT_EQ(event("1, -1, #enterPhase, #beforeGame"), "#update");
    EXPECT_EQ(event("1, -1, #endPhase, #beforeGame"), "#update");
    settle();
    ASSERT_EQ(lingo("xGetCurrentPhase"), "#gameOptions");
    const std::string options[] = {"#host, #player0",
                                   "#playerID, " + self,
                                   "#playerCount, #value2",
                                   "#firstPlayer, #value0",
                                   std::string("#advancedGame, ") + (advanced ? "#value1" : "#value0"),
                                   "#classicRules, #value0",
                                   "#player0, " + seat0,
                                   "#player1, " + seat1};
    for (const std::string& option : options) {
      EXPECT_EQ(event("1, -1, #configurePhase, " + option), "#update") << option;
    }
    EXPECT_EQ(event("1, -1, #endPhase, #gameOptions"), "#update");
  }

  // From the end of the options to the start of hand selection.
  void enterHandSelection() {
    settle();
    ASSERT_EQ(lingo("xGetCurrentPhase"), "#initGame");
    EXPECT_EQ(event("1, -1, #endPhase, #initGame"), "#update");
    settle();
    ASSERT_EQ(lingo("xGetCurrentPhase"), "#handSelection");
  }

  // The seat whose turn it is: the one the referee lets start a turn.
  int currentSeat(int players = 2) {
    for (int p = 0; p < players; ++p) {
      if (event("0, " + std::to_string(p) + ", #startTurn") == "#OK") {
        return p;
      }
    }
    return -1;
  }

  std::vector<std::string> systemAnswers;
};

} // namespace HandlerTesting
