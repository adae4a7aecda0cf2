// Replacing the whole application state through the game controller: saved
// games, the five snapshot slots and the predetermined games.

#include "rules/GameController.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ai/AIPlayer.h"
#include "foundation/ZRandom.h"
#include "model/ModelTestSupport.h"
#include "model/TavrelSymbols.h"
#include "rules/CustomMaps.h"
#include "rules/GameFlowDriver.h"
#include "rules/SavedGameTestSupport.h"
#include "rules/SteppedMovie.h"

namespace Tavrel {
namespace {

using ModelTestSupport::thrownMessage;
using RulesTestSupport::CerrCapture;
using RulesTestSupport::expectLoadedAsSaved;
using RulesTestSupport::expectSameApplicationState;
using RulesTestSupport::heldEvents;
using RulesTestSupport::messageName;
using RulesTestSupport::ScopedCustomMapStore;
using RulesTestSupport::SteppedMovie;
using RulesTestSupport::unbuildableDefinition;

// Fixes the random draws that lead up to a test's starting state, so that waiting for a certain
// moment of the game meets the same game on every run.
constexpr unsigned long GAME_SEED = 4357;
// Set again right before each of two continuations. Both games draw from one shared generator, so
// the second can only repeat the first if the generator is put back to the same point.
constexpr unsigned long PLAY_ON_SEED = 991;

// A seat for which heldEvents gives null counts as holding nothing, so seats with and without a
// held list can be mixed.
bool someSeatHolds(const ApplicationState& state) {
  for (std::size_t seat = 0; seat < state.getGamePlayers().size(); ++seat) {
    const std::deque<TrackedGameEvent>* const held = heldEvents(state, seat);
    if (held != nullptr && !held->empty()) {
      return true;
    }
  }
  return false;
}

bool somePlayerQueueFull(const ApplicationState& state) {
  for (const EventQueue& queue : state.getPlayerEventQueues()) {
    if (!queue.empty()) {
      return true;
    }
  }
  return false;
}

// invalidPhase is a legitimate argument: the tests below use it for the moment after one phase has
// ended and before the next is entered.
bool in(const GameController& controller, GamePhase::GamePhaseEnum phase) {
  return controller.getCurrentPhase() == GamePhase(phase);
}

// Steps the movie until the game is in the wanted state.
void stepUntil(SteppedMovie& movie, const GameController& controller,
               const std::function<bool(const GameController&)>& wanted) {
  // The condition is tested before the first step, so a game already in the wanted state is not
  // moved. The fatal assertion leaves the function when the movie cannot go on, which keeps the
  // loop from running forever; it also requires the function to return void.
  while (!wanted(controller)) {
    ASSERT_TRUE(movie.step()) << "the game never got there";
  }
}

// ---------------------------------------------------------------------------
// Saved games

class ScriptedGameTest : public ::testing::TestWithParam<bool> {
protected:
  // Runs before the test body creates its controller, so setting up the game already uses the
  // seeded draws.
  void SetUp() override { ZUtilities::seedRandomGenerator(GAME_SEED); }
};

// Each state the game passes through, between any two steps of the movie,
// reads back as it was saved.
TEST_P(ScriptedGameTest, EveryStateLoadsBackAsSaved) {
  GameController game;
  SteppedMovie movie(game, GetParam());
  struct {
    // Each counter records in how many states that kind of pending content was present. They are
    // checked after the loop, because a comparison of states with empty queues would pass without
    // having tested those parts of the saved text.
    int held = 0, queuedForPlayers = 0, acknowledgements = 0, triggers = 0, tileInPlay = 0;
  } seen;
  while (movie.step()) {
    // A reference to the live state, not a copy. It stays valid for the comparison because the
    // game is not stepped again before the next pass of the loop.
    const ApplicationState& saved = game.getApplicationState();
    // A fresh controller for every step, so nothing left from an earlier load can hide a field
    // that the text fails to carry.
    GameController loaded;
    ASSERT_EQ("OK", messageName(loaded.loadGame(game.saveGame()))) << "step " << movie.steps();
    expectLoadedAsSaved(loaded.getApplicationState(), saved);
    // HasFailure also covers non-fatal expectations made inside the comparison helper. Stopping
    // here reports the first step that differs instead of repeating the failure for each later
    // one.
    ASSERT_FALSE(HasFailure()) << "step " << movie.steps();
    // The loaded players must report to the controller that loaded them, not to the one that saved
    // the text.
    EXPECT_EQ(&loaded, loaded.getGamePlayers().getListener());
    // The options collected per phase are not saved.
    for (ZTypes::ZSByte phase = 0; phase < GamePhase::NUMBER_OF_PHASES; ++phase) {
      ASSERT_TRUE(loaded.getApplicationState().getPhaseConfigurations()[GamePhase(phase)].empty());
    }

    seen.held += someSeatHolds(saved) ? 1 : 0;
    seen.queuedForPlayers += somePlayerQueueFull(saved) ? 1 : 0;
    seen.acknowledgements += saved.getEventAcknowledgements().empty() ? 0 : 1;
    seen.triggers += saved.getTriggeredEvents().empty() ? 0 : 1;
    seen.tileInPlay += saved.getGameState().tileTypeInPlay().exists() ? 1 : 0;
  }
  // The loop ends as soon as step answers false, so the end of the game is asked for separately.
  EXPECT_TRUE(movie.finished());
  EXPECT_GT(seen.held, 0);
  EXPECT_GT(seen.queuedForPlayers, 0);
  EXPECT_GT(seen.acknowledgements, 0);
  EXPECT_GT(seen.triggers, 0);
  EXPECT_GT(seen.tileInPlay, 0);
}

// The lambda supplies the last part of the test name, for example
// Games/ScriptedGameTest.EveryStateLoadsBackAsSaved/basic for false.
INSTANTIATE_TEST_SUITE_P(Games, ScriptedGameTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "advanced" : "basic";
                         });

// The name becomes part of a test name, so it has to be unique in the table and made of letters,
// digits or underscores. The first state for which the predicate holds is the one that gets saved.
struct SavePoint {
  const char* name;
  bool advanced;
  std::function<bool(const GameController&)> when;
};

// Each entry picks a moment when different parts of the state are filled, so that a part lost in
// saving changes how the loaded game goes on. The advanced flag must suit the predicate: if the
// phase it waits for never comes, stepUntil fails.
const SavePoint SAVE_POINTS[] = {
    {"heldInHandSelection", true,
     [](const GameController& c) {
       return in(c, GamePhase::handSelection) && someSeatHolds(c.getApplicationState());
     }},
    {"queuedInCityConfiguration", true,
     [](const GameController& c) {
       return in(c, GamePhase::cityConfiguration) && somePlayerQueueFull(c.getApplicationState()) &&
              !c.getApplicationState().getTriggeredEvents().empty();
     }},
    {"betweenTwoPhases", false,
     [](const GameController& c) {
       // No phase is current here, so what happens next depends wholly on the held events and the
       // triggers that the saved text has to carry.
       return in(c, GamePhase::invalidPhase) && someSeatHolds(c.getApplicationState()) &&
              !c.getApplicationState().getTriggeredEvents().empty();
     }},
    {"tileInPlay", false,
     [](const GameController& c) {
       // The turn minimum moves the save past the opening, and the tile check places it inside a
       // turn rather than between two.
       return in(c, GamePhase::gamePlay) && c.getGameState().numTurns() >= 4 &&
              c.getGameState().tileTypeInPlay().exists();
     }},
    {"everythingPendingInGamePlay", false,
     [](const GameController& c) {
       const ApplicationState& s = c.getApplicationState();
       // Held events, player queues and triggers must all be filled at once, which tests that they
       // are restored side by side and not just one at a time.
       return in(c, GamePhase::gamePlay) && c.getGameState().numTurns() >= 10 && someSeatHolds(s) &&
              somePlayerQueueFull(s) && !s.getTriggeredEvents().empty();
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SavePoint. Without it a failure would print the raw bytes of the struct.
void PrintTo(const SavePoint& point, std::ostream* out) {
  *out << point.name;
}

class PlayOnTest : public ::testing::TestWithParam<SavePoint> {
protected:
  void SetUp() override { ZUtilities::seedRandomGenerator(GAME_SEED); }
};

// The original and the loaded game, given the same draws from here on, end
// alike: the same board, record, queues, tables and event IDs.
TEST_P(PlayOnTest, TheLoadedGamePlaysOnToTheSameEnd) {
  GameController original;
  SteppedMovie movie(original, GetParam().advanced);
  stepUntil(movie, original, GetParam().when);
  GameController loaded;
  ASSERT_EQ("OK", messageName(loaded.loadGame(original.saveGame())));
  // Taken before the first movie moves on, so both movies continue from the same point of the
  // script, each with its own controller.
  SteppedMovie continued = movie.on(loaded);

  // The games are played one after the other, never interleaved, since each must have the whole
  // sequence of draws to itself.
  ZUtilities::seedRandomGenerator(PLAY_ON_SEED);
  ASSERT_TRUE(movie.playToTheEnd());
  ZUtilities::seedRandomGenerator(PLAY_ON_SEED);
  ASSERT_TRUE(continued.playToTheEnd());

  expectSameApplicationState(loaded.getApplicationState(), original.getApplicationState());
  // Compares the answers given along the way too, as two games could reach equal final states by
  // different routes.
  EXPECT_EQ(movie.systemAnswers(), continued.systemAnswers());
  // Guards against two games that agree only because no turn was ever played.
  EXPECT_GT(loaded.getGameState().numTurns(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SavePoints, PlayOnTest, ::testing::ValuesIn(SAVE_POINTS),
                         [](const ::testing::TestParamInfo<SavePoint>& info) { return info.param.name; });

TEST(SavedGameTest, UndoDoesNotReachBackBeforeALoad) {
  ZUtilities::seedRandomGenerator(GAME_SEED);
  GameController original;
  SteppedMovie movie(original, false);
  // A current turn number of zero or more means that a turn is under way; the tile exchange test
  // below waits for a negative one before it starts a turn itself.
  stepUntil(movie, original, [](const GameController& c) {
    return in(c, GamePhase::gamePlay) && c.getGameState().numTurns() >= 3 &&
           c.getGameState().currentTurnNumber() >= 0;
  });
  // A copy, because the controller's own state changes with the next step and this has to remain
  // the board to which undo returns.
  const GameState before = original.getGameState();
  stepUntil(movie, original, [&before](const GameController& c) {
    // Stops at the first step that changes either the land or the water contents, so exactly that
    // change separates the two boards.
    return !(c.getGameState().landHexContents() == before.landHexContents() &&
             c.getGameState().waterHexContents() == before.waterHexContents());
  });
  // The turn must still be open. If it had ended, the undo below would no longer concern this
  // placement.
  ASSERT_GE(original.getGameState().currentTurnNumber(), 0) << "the tile is placed, the turn goes on";

  GameController loaded;
  ASSERT_EQ("OK", messageName(loaded.loadGame(original.saveGame())));
  const GameState placed = loaded.getGameState();
  const PlayerID current = placed.currentPlayer();
  GameEvent undo = RulesTestSupport::turnEvent(GameEventType::undoTurn, current);

  // The control half of the test: in the game that was never reloaded the same event does take the
  // placement back, so the event itself is valid.
  EXPECT_EQ("update", messageName(original.handleEvent(current, undo, true)));
  EXPECT_TRUE(original.getGameState().landHexContents() == before.landHexContents());
  EXPECT_TRUE(original.getGameState().waterHexContents() == before.waterHexContents());

  // The answer is deliberately left out of the check. What counts is that the tile placed before
  // the save stays on the board after the load.
  loaded.handleEvent(current, undo, true);
  EXPECT_TRUE(loaded.getGameState().landHexContents() == placed.landHexContents());
  EXPECT_TRUE(loaded.getGameState().waterHexContents() == placed.waterHexContents());
}

// A land holding a tile of the seat's that a tile exchange may lift, or -1.
int liftableTile(const GameState& state, PlayerID seat) {
  // Land IDs run from 0 up to and including the maximum, hence the <=. The second pair of
  // parentheses turns the ID into a plain number. The lowest matching land is returned.
  for (int land = 0; land <= state.configuration().getMapConfiguration().getMaxLandID()(); ++land) {
    const Tile& lying = state.getLandHexContents(LandID(land));
    if (lying.player() == seat && lying.type().isLand() && !lying.type().isFast()) {
      return land;
    }
  }
  return -1;
}

// Returns the lowest land whose tile type does not exist, or -1 when the board is full. The result
// has to be a real land before it is turned into a LandID.
int firstEmptyLand(const GameState& state) {
  for (int land = 0; land <= state.configuration().getMapConfiguration().getMaxLandID()(); ++land) {
    if (!state.getLandHexContents(LandID(land)).type().exists()) {
      return land;
    }
  }
  return -1;
}

// Board contents are looked up by land ID while placement events carry a hex ID, so the exchange
// test needs this conversion for both of its placements.
HexID hexOfLand(const GameState& state, int land) {
  return state.configuration().getMapConfiguration().getLandHexID(LandID(land));
}

// Halfway through a tile exchange the lifted tile waits in the hand, still
// marked played; the game saves, loads, saves the same text and finishes the
// exchange.
TEST(SavedGameTest, AGameHalfwayThroughATileExchangeLoadsAndPlaysOn) {
  ZUtilities::seedRandomGenerator(GAME_SEED);
  GameController original;
  SteppedMovie movie(original, false);
  // Waits for a quiet moment: no turn begun and nothing queued for the system or the seat, nor any
  // trigger pending. The test can then send the seat's events itself without the movie's events
  // coming in between. The last two conditions make sure that the exchange can be played and has a
  // tile to lift.
  stepUntil(movie, original, [](const GameController& c) {
    const GameState& state = c.getGameState();
    const PlayerID seat = state.currentPlayer();
    return in(c, GamePhase::gamePlay) && state.currentTurnNumber() < 0 &&
           c.getQueuedEventCount(SYSTEM_PLAYER) == 0 && c.getQueuedEventCount(seat) == 0 &&
           c.getApplicationState().getTriggeredEvents().empty() &&
           state.getPlayerState(seat).isTileInHand(TileType(TileType::tile_exchange)) &&
           liftableTile(state, seat) >= 0;
  });
  const PlayerID seat = original.getGameState().currentPlayer();
  const int liftFrom = liftableTile(original.getGameState(), seat);
  // Read before the events are sent, because the exchange removes this tile from the land.
  const TileType lifted = original.getGameState().getLandHexContents(LandID(liftFrom)).type();
  const Tile exchange(seat, TileType(TileType::tile_exchange));
  GameEvent start = RulesTestSupport::turnEvent(GameEventType::startTurn, seat);
  GameEvent select;
  select.initTileSelection(exchange, HexID());
  GameEvent lift;
  lift.initTilePlacement(exchange, hexOfLand(original.getGameState(), liftFrom));
  // The order matters: the turn has to be started before a tile can be selected, and the exchange
  // selected before it is placed on the tile it lifts. Each event must be accepted before the next
  // one makes sense.
  for (GameEvent* event : {&start, &select, &lift}) {
    ASSERT_EQ("update", messageName(original.handleEvent(seat, *event, true)));
  }
  ASSERT_TRUE(original.getGameState().getPlayerState(seat).isTileInHand(lifted));
  EXPECT_TRUE(original.getGameState().rigorouslyConsistent());
  // The lifted tile counts only while the exchange waits for it.
  GameState returnable(original.getGameState());
  returnable.setTileInPlay(lifted, true);
  EXPECT_FALSE(returnable.rigorouslyConsistent());

  const std::string text = original.saveGame();
  GameController loaded;
  ASSERT_EQ("OK", messageName(loaded.loadGame(text)));
  // Saving the loaded game must give identical text, which shows that the halfway state survives
  // the round trip without being tidied up on the way.
  EXPECT_EQ(text, loaded.saveGame());

  const int empty = firstEmptyLand(loaded.getGameState());
  GameEvent landing;
  // The second placement names the lifted tile instead of the exchange and goes to an empty land.
  // The loaded game accepts it only if it still knows that an exchange is waiting.
  landing.initTilePlacement(Tile(seat, lifted), hexOfLand(loaded.getGameState(), empty));
  EXPECT_EQ("update", messageName(loaded.handleEvent(seat, landing, true)));
  EXPECT_EQ(Tile(seat, lifted), loaded.getGameState().getLandHexContents(LandID(empty)));
  EXPECT_FALSE(loaded.getGameState().getPlayerState(seat).isTileInHand(lifted));
  // The rigorous check has to hold again once the tile has left the hand, when the allowance for a
  // waiting exchange no longer applies.
  EXPECT_TRUE(loaded.getGameState().rigorouslyConsistent());
}

TEST(SavedGameTest, TheTextFormOfSaveGameAnswersOK) {
  GameController controller;
  // Filled beforehand so that the comparison fails if the saved text were appended to the string
  // instead of replacing it.
  std::string text = "left over";
  EXPECT_EQ("OK", messageName(controller.saveGame(text)));
  EXPECT_EQ(controller.saveGame(), text);
}

// The running game: the same object, the same text, the same players holding
// the same events, the same broadcast flag.
struct RunningGame {
  // Records addresses as well as contents, so a state rebuilt with equal values still differs from
  // the recorded one.
  explicit RunningGame(const GameController& controller)
      : state(&controller.getApplicationState()), text(controller.saveGame()),
        broadcasting(controller.isBroadcasting()),
        listener(controller.getApplicationState().getGamePlayers().getListener()) {
    for (std::size_t seat = 0; seat < state->getGamePlayers().size(); ++seat) {
      players.push_back(state->getGamePlayers()[seat].get());
      // A seat without a held list is recorded as 0, so the vector has one entry per seat and its
      // index is the seat number.
      held.push_back(heldEvents(*state, seat) != nullptr ? heldEvents(*state, seat)->size() : 0);
    }
  }
  void expectUnchanged(const GameController& controller) const {
    // Takes a second record in the same way and compares field by field, so both sides are
    // measured alike.
    const RunningGame now(controller);
    EXPECT_EQ(state, now.state);
    EXPECT_EQ(text, now.text);
    EXPECT_EQ(broadcasting, now.broadcasting);
    EXPECT_EQ(listener, now.listener);
    EXPECT_EQ(players, now.players);
    EXPECT_EQ(held, now.held);
  }

  // The pointers here and below own nothing. After construction they are only compared, never
  // followed, so the record does not keep the state alive.
  const ApplicationState* state;
  std::string text;
  bool broadcasting;
  const PlayerListener* listener;
  std::vector<const Player*> players;
  std::vector<std::size_t> held;
};

TEST(SavedGameTest, ARefusedLoadLeavesTheRunningGameAsItWas) {
  ScopedCustomMapStore maps;
  // The map has to be in the store while the state is initialised and written out. It is erased
  // afterwards, so the finished text names a map that the loader can no longer find.
  maps.store(map2, RulesTestSupport::playableDefinition(2));
  ApplicationState onCustomMap;
  PlayerTypes types;
  types.resize(2);
  types[PlayerID(0)] = local;
  types[PlayerID(1)] = local;
  onCustomMap.init(2, 0, false, false, true, types, map2);
  const std::string customText = RulesTestSupport::savedText(onCustomMap);
  maps.erase(map2);

  ZUtilities::seedRandomGenerator(GAME_SEED);
  GameController controller;
  SteppedMovie movie(controller, false);
  stepUntil(movie, controller, [](const GameController& c) {
    return in(c, GamePhase::gamePlay) && someSeatHolds(c.getApplicationState());
  });
  const std::string good = controller.saveGame();
  // Everything after the first '~', so that a different class name can be put before an otherwise
  // intact body; "A~b" would give "b".
  const std::string tail = good.substr(good.find('~') + 1);
  // Apart from the empty and foreign texts, each case damages one thing. "|Turns|" has 7
  // characters, so the edit at +7 replaces the first character of the count: "|Turns|12|" becomes
  // "|Turns|x2|". The last-field case drops two characters and adds "?|", so an ending of "|0|"
  // becomes "|?|".
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"no saved game", "Tavrel"},
      {"another class", "Tavrel::GameState~" + tail},
      {"cut short", good.substr(0, good.size() / 2)},
      {"a count that is no number",
       good.substr(0, good.find("|Turns|") + 7) + "x" + good.substr(good.find("|Turns|") + 8)},
      {"the last field no number", good.substr(0, good.size() - 2) + "?|"},
      {"a map the store lacks", customText},
  };
  // Taken once before the loop, so every case is held against the same starting point and small
  // changes cannot build up unnoticed from case to case.
  const RunningGame running(controller);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CerrCapture cerr;
    EXPECT_EQ("badParameter", messageName(controller.loadGame(c.text)));
    running.expectUnchanged(controller);
  }
  // The game still plays on, held events and all.
  EXPECT_TRUE(movie.playToTheEnd());
}

// The options of a game that another instance runs.
void joinAsGuest(GameController& controller) {
  // Passes through beforeGame and lets the queues settle first, because the options below belong
  // to the gameOptions phase.
  RulesTestSupport::GameFlowDriver driver(controller);
  driver.enterPhase(beforeGame);
  driver.endPhase(beforeGame);
  driver.settle();
  // Pairs of option and value. The host is player0 while this instance is player1; to match, seat
  // 0 is remote and seat 1 local. That makes the controller a guest.
  const ZTypes::Symbol options[][2] = {{host, player0},       {playerID, player1},    {playerCount, value2},
                                       {firstPlayer, value0}, {advancedGame, value0}, {classicRules, value0},
                                       {player0, remote},     {player1, local}};
  for (const auto& option : options) {
    driver.configure(option[0], option[1]);
  }
  ASSERT_EQ("update", messageName(driver.endPhase(gameOptions)));
  driver.settle();
  // The condition the callers depend on: they start from a controller that does not broadcast and
  // check whether it stays that way.
  ASSERT_FALSE(controller.isBroadcasting());
}

TEST(SavedGameTest, OnlyASuccessfulLoadMakesTheControllerBroadcastAndListen) {
  GameController guest;
  joinAsGuest(guest);
  const std::string text = guest.saveGame();
  {
    CerrCapture cerr;
    // The refused load comes first, while the flag is still off. After a successful load it would
    // be on already, and a wrong change could not be seen.
    EXPECT_EQ("badParameter", messageName(guest.loadGame(text.substr(0, text.size() - 20))));
  }
  EXPECT_FALSE(guest.isBroadcasting());
  EXPECT_EQ(nullptr, guest.getGamePlayers().getListener());

  EXPECT_EQ("OK", messageName(guest.loadGame(text)));
  EXPECT_TRUE(guest.isBroadcasting());
  EXPECT_EQ(&guest, guest.getGamePlayers().getListener());
}

// ---------------------------------------------------------------------------
// Snapshots

class SnapshotTest : public ::testing::Test {
protected:
  // The controller and the movie exist by now, so the seed governs the steps taken here. If the
  // wait fails fatally, GoogleTest skips the test body.
  void SetUp() override {
    ZUtilities::seedRandomGenerator(GAME_SEED);
    stepUntil(mMovie, mController, [](const GameController& c) {
      return in(c, GamePhase::gamePlay) && c.getGameState().numTurns() >= 6 &&
             someSeatHolds(c.getApplicationState());
    });
  }

  // Has to be declared before the movie, which is initialised with it; members are constructed in
  // the order of their declaration.
  GameController mController;
  SteppedMovie mMovie{mController, false};
  GameSnapshots mSlots;
};

TEST_F(SnapshotTest, SlotsAnswerAsTheHostExpects) {
  // The address tells whether the controller still runs the same state object, which equal
  // contents could not show.
  const ApplicationState* const current = &mController.getApplicationState();
  const std::string text = mController.saveGame();
  // Slots are numbered 0 to 4, so 5 is the first index out of range, and -1 converted to unsigned
  // becomes the largest value there is. Slot 2 is in range but still empty, and restoring from it
  // is refused as well.
  EXPECT_EQ("criticalFailure", messageName(mController.saveGameSnapshot(mSlots, 5)));
  EXPECT_EQ("criticalFailure", messageName(mController.saveGameSnapshot(mSlots, static_cast<unsigned>(-1))));
  EXPECT_EQ("criticalFailure", messageName(mController.restoreGameSnapshot(mSlots, 2)));
  EXPECT_EQ("criticalFailure", messageName(mController.restoreGameSnapshot(mSlots, 5)));
  for (const ApplicationStatePtr& slot : mSlots) {
    EXPECT_FALSE(slot);
  }
  EXPECT_EQ(current, &mController.getApplicationState());

  EXPECT_EQ("OK", messageName(mController.saveGameSnapshot(mSlots, 2)));
  ASSERT_TRUE(mSlots[2]);
  // Saving puts a copy into the slot while the game goes on with its own object.
  EXPECT_NE(current, mSlots[2].get());
  EXPECT_EQ(current, &mController.getApplicationState());

  // Restoring twice shows that the slot is not used up: the controller receives a new copy each
  // time, and the slot keeps its own.
  EXPECT_EQ("update", messageName(mController.restoreGameSnapshot(mSlots, 2)));
  const ApplicationState* const first = &mController.getApplicationState();
  EXPECT_EQ("update", messageName(mController.restoreGameSnapshot(mSlots, 2)));
  const ApplicationState* const second = &mController.getApplicationState();
  EXPECT_NE(first, mSlots[2].get());
  EXPECT_NE(second, mSlots[2].get());
  EXPECT_NE(first, second);
  expectSameApplicationState(mController.getApplicationState(), *mSlots[2]);
  EXPECT_EQ(&mController, mController.getGamePlayers().getListener());

  // A second save replaces what the slot held; the slot index may come first.
  const ApplicationState* const kept = mSlots[2].get();
  EXPECT_EQ("OK", messageName(mController.saveGameSnapshot(2, mSlots)));
  EXPECT_NE(kept, mSlots[2].get());
  EXPECT_EQ("update", messageName(mController.restoreGameSnapshot(2, mSlots)));
  EXPECT_EQ("criticalFailure", messageName(mController.restoreGameSnapshot(4, mSlots)));
  // No step was taken in this test, so after all the saves and restores the text must equal the
  // one from the start.
  EXPECT_EQ(text, mController.saveGame());
}

// Playing on after a save leaves the snapshot alone, and the restored copy
// plays on to the same end as the game did from there.
TEST_F(SnapshotTest, ARestoredSnapshotIsAnIndependentCopyThatPlaysOn) {
  ASSERT_EQ("OK", messageName(mController.saveGameSnapshot(mSlots, 0)));
  // An independent copy as a yardstick; comparing the slot only with the running game would say
  // nothing once that game has moved on.
  const ApplicationState atSnapshot(mController.getApplicationState());
  // Copying the movie keeps its place in the script, which mMovie loses when it plays on.
  const SteppedMovie movieAtSnapshot = mMovie;

  ZUtilities::seedRandomGenerator(PLAY_ON_SEED);
  ASSERT_TRUE(mMovie.playToTheEnd());
  // Copied because the restore below replaces the controller's state, and the replay has to be
  // measured against this end.
  const ApplicationState atTheEnd(mController.getApplicationState());
  expectSameApplicationState(*mSlots[0], atSnapshot);
  EXPECT_EQ(heldEvents(atSnapshot, 0)->size(), heldEvents(*mSlots[0], 0)->size());

  ASSERT_EQ("update", messageName(mController.restoreGameSnapshot(mSlots, 0)));
  SteppedMovie replay = movieAtSnapshot.on(mController);
  ZUtilities::seedRandomGenerator(PLAY_ON_SEED);
  ASSERT_TRUE(replay.playToTheEnd());
  expectSameApplicationState(mController.getApplicationState(), atTheEnd);
  EXPECT_EQ(mMovie.systemAnswers(), replay.systemAnswers());
  // Checked again after the replay, since a restored state that shared objects with the slot would
  // have changed the snapshot by now.
  expectSameApplicationState(*mSlots[0], atSnapshot);
}

// ---------------------------------------------------------------------------
// Predetermined games

class PredeterminedConfigurationTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZUtilities::seedRandomGenerator(GAME_SEED);
    // Stores a definition for each number of players, because the predetermined games need a map
    // that fits their seats; code 3, for instance, makes three.
    for (ZTypes::ZUByte players = 2; players <= MAX_PLAYERS; ++players) {
      mMaps.store(map2, RulesTestSupport::playableDefinition(players));
    }
  }
  // Reads the queue without draining it and gives one "type value" string per event, such as
  // "enterPhase gamePlay".
  std::vector<std::string> systemQueue() const {
    std::vector<std::string> events;
    for (const TrackedGameEvent& tracked : mController.getApplicationState().getSystemEventQueue()) {
      events.push_back(std::string(tavrelSymbolName(tracked.event().type().getSymbol().getZLong())) + " " +
                       tavrelSymbolName(tracked.event().value().getZLong()));
    }
    return events;
  }

  // Declared before the controller, so the maps are stored for as long as the controller exists
  // and are given up only after it is destroyed.
  ScopedCustomMapStore mMaps;
  GameController mController;
};

// The code is the number handed to restoreGameConfiguration and the rest is what it should
// produce. The entered field is the symbol name of the phase in the queued event, and dealt says
// whether seat 0 already holds tiles.
struct PredeterminedCase {
  const char* name;
  unsigned char code;
  const char* entered;
  bool advanced;
  bool classic;
  bool dealt;
};

void PrintTo(const PredeterminedCase& c, std::ostream* out) {
  *out << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class PredeterminedCodeTest : public PredeterminedConfigurationTest,
                              public ::testing::WithParamInterface<PredeterminedCase> {};

// The game begins with the entry of its phase; draining the queues plays it
// to the end.
TEST_P(PredeterminedCodeTest, QueuesTheEntryOfItsPhaseAndPlaysOn) {
  const PredeterminedCase& c = GetParam();
  EXPECT_EQ("update", messageName(mController.restoreGameConfiguration(c.code, map2)));
  EXPECT_TRUE(mController.isBroadcasting());
  EXPECT_EQ(&mController, mController.getGamePlayers().getListener());
  // The entry is only queued at this point, so no phase is current until the queue is worked
  // through.
  EXPECT_TRUE(in(mController, GamePhase::invalidPhase));
  EXPECT_EQ(std::vector<std::string>{std::string("enterPhase ") + c.entered}, systemQueue());
  const GameConfiguration& configuration = mController.getGameConfiguration();
  EXPECT_EQ(map2, configuration.getGameMap());
  EXPECT_EQ(c.advanced, configuration.getAdvancedGame());
  EXPECT_EQ(c.classic, configuration.getClassicRules());
  const PlayerState& first = mController.getGameState().getPlayerState(PlayerID(0));
  // Code 2 starts directly in game play and so needs a hand of 5 tiles; the other two begin with
  // hand selection, where the hand is still empty.
  EXPECT_EQ(c.dealt ? 5u : 0u, first.numTilesInHand());

  // Joins a game that is already set up instead of starting one, so the movie has to be told which
  // variant it is.
  SteppedMovie movie = SteppedMovie::joining(mController, c.advanced);
  EXPECT_TRUE(movie.playToTheEnd());
  for (const std::string& answer : movie.systemAnswers()) {
    EXPECT_EQ("update", answer);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PredeterminedCodeTest,
    ::testing::Values(PredeterminedCase{"dealtAndPlaced", 2, "gamePlay", false, false, true},
                      PredeterminedCase{"advanced", 8, "handSelection", true, false, false},
                      PredeterminedCase{"classicRules", 32, "handSelection", false, true, false}),
    [](const ::testing::TestParamInfo<PredeterminedCase>& info) { return info.param.name; });

// A guest is used because it neither broadcasts nor has a listener. A refused restore that had
// switched either on would show up in the record.
TEST_F(PredeterminedConfigurationTest, RefusedCodesAndMapsChangeNothing) {
  GameController& guest = mController;
  joinAsGuest(guest);
  const RunningGame running(guest);
  EXPECT_EQ("Haven't implemented predetermined gameStates yet",
            thrownMessage<ZTypes::ZException>([&] { guest.restoreGameConfiguration(12, map2); }));
  running.expectUnchanged(guest);
  // This map is not in the store, so the refusal comes from the lookup.
  EXPECT_EQ("Specified game map has not been loaded into the application",
            thrownMessage<ZTypes::ZException>([&] { guest.restoreGameConfiguration(2, original); }));
  running.expectUnchanged(guest);
  // This map is found, but its definition cannot be built, so the refusal comes at a later stage
  // than the previous one and must still leave the game untouched.
  mMaps.store(map3, unbuildableDefinition(2));
  EXPECT_EQ("map lists repeat the hex position 10,0",
            thrownMessage<ZTypes::ZException>([&] { guest.restoreGameConfiguration(2, map3); }));
  running.expectUnchanged(guest);
}

TEST_F(PredeterminedConfigurationTest, ComputerSeatsAreMadeByType) {
  try {
    EXPECT_EQ("update", messageName(mController.restoreGameConfiguration(3, map2)));
  } catch (const ZTypes::ZException& e) {
    // Only this one message leads to a skip. Any other exception is thrown on and makes the test
    // fail.
    if (std::string(e.what()).find("computer players are not available yet") != std::string::npos) {
      GTEST_SKIP() << "computer players are not available yet";
    }
    throw;
  }
  // IDs start at 0, so a maximum of 2 means three seats: one that is not a computer player, then
  // an AI2 and an AI0.
  ASSERT_EQ(PlayerID(2), mController.getMaxPlayerID());
  EXPECT_FALSE(mController.getPlayerObject(PlayerID(0)).isAI());
  EXPECT_EQ(AI2, mController.getPlayerObject(PlayerID(1)).type());
  EXPECT_EQ(AI0, mController.getPlayerObject(PlayerID(2)).type());
  EXPECT_EQ(std::vector<std::string>{"enterPhase gamePlay"}, systemQueue());
}

} // namespace
} // namespace Tavrel
