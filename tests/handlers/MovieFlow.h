#pragma once
// Plays the movie's part through the built library's handlers only: it sends
// the flow and player events with xHandleEvent, drains the system queue with
// xProcessSystemQueue, hands queued events to the players with
// xProcessPlayerQueue, and fetches and confirms the events held for the
// host-driven seats with xGetPendingPlayerEvent and xAcknowledgePlayerEvent.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "HandlerFixture.h"
#include "model/GameConfiguration.h"
#include "model/MapConfiguration.h"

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

// A game of two local players played through the phases on the built-in
// two-player board, which is read in-process for its hex numbers.
class PlayedGameTest : public MovieFlowTest {
protected:
  PlayedGameTest() : map(configuration.getMapConfiguration()) {}

  std::string cityHex(int city) const {
    return std::to_string(map.getCityHexID(Tavrel::CityID(city)).getZLong());
  }
  std::string landHex(int land) const {
    return std::to_string(map.getLandHexID(Tavrel::LandID(land)).getZLong());
  }
  // Lands where one tile closes no city: each city next to them has other
  // hexes around it, and no two of the lands share a city.
  std::vector<std::string> quietLands() const {
    std::vector<std::string> lands;
    std::vector<int> cities;
    for (int land = 0; land <= map.getMaxLandID().getZLong(); ++land) {
      bool quiet = true;
      for (const Tavrel::CityID city : map.getLandNeighborCities(Tavrel::LandID(land))) {
        const auto around = map.getCityNeighborLands(city).size() + map.getCityNeighborWaters(city).size();
        quiet =
            quiet && around >= 3 && std::find(cities.begin(), cities.end(), city.getZLong()) == cities.end();
      }
      if (quiet) {
        for (const Tavrel::CityID city : map.getLandNeighborCities(Tavrel::LandID(land))) {
          cities.push_back(city.getZLong());
        }
        lands.push_back(landHex(land));
      }
    }
    return lands;
  }

  void chooseHand(int seat, const std::vector<std::string>& tiles) {
    const std::string player = std::to_string(seat);
    for (const std::string& tile : tiles) {
      EXPECT_EQ(event("1, " + player + ", #tileDraw, " + tile), "#update") << tile;
    }
    EXPECT_EQ(event("1, " + player + ", #endTurn"), "#update");
  }

  // The first piece kind a city takes, into the first city that takes it.
  void placeOnePiece(int seat) {
    const std::string player = std::to_string(seat);
    EXPECT_EQ(event("1, " + player + ", #startTurn"), "#update");
    for (const char* piece : {"#buddha", "#helmet", "#rice"}) {
      if (event("1, " + player + ", #pieceSelection, " + piece) != "#update") {
        continue;
      }
      for (int city = 0; city <= map.getMaxCityID().getZLong(); ++city) {
        const std::string placement = player + ", #piecePlacement, " + piece + ", " + cityHex(city);
        if (event("0, " + placement) == "#OK") {
          EXPECT_EQ(event("1, " + placement), "#update");
          EXPECT_EQ(event("1, " + player + ", #endTurn"), "#update");
          return;
        }
      }
      EXPECT_EQ(event("1, " + player + ", #pieceSelection"), "#update");
    }
    ADD_FAILURE() << "player " << seat << " could place no piece";
  }

  // An advanced game of two local players, up to the first turn of game play.
  void playUpToGamePlay() {
    chooseOptions(true);
    enterHandSelection();
    chooseHand(0, {"#buddha2", "#helmet2", "#rice2", "#tavrel1A", "#ship1A"});
    settle();
    chooseHand(1, {"#buddha3", "#helmet3", "#rice3", "#tavrel1B", "#ship2"});
    settle();
    ASSERT_EQ(lingo("xGetCurrentPhase"), "#cityConfiguration");
    for (int turn = 0; turn < 40 && lingo("xGetCurrentPhase") == "#cityConfiguration"; ++turn) {
      placeOnePiece(currentSeat());
      settle();
    }
    ASSERT_EQ(lingo("xGetCurrentPhase"), "#gamePlay");
    for (const std::string& answer : systemAnswers) {
      EXPECT_EQ(answer, "#update");
    }
    for (const char* player : {"0", "1"}) {
      lingo("xAcknowledgeUpdates", player);
    }
    EXPECT_THAT(takeReports(), ::testing::IsEmpty());
  }

  std::string record(int player) { return lingo("xCheckUpdates", std::to_string(player)); }

  Tavrel::GameConfiguration configuration;
  const Tavrel::MapConfiguration& map;
};

} // namespace HandlerTesting
