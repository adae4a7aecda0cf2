/*
 * Tests the object that holds a whole running application: configuration, board, seats, event
 * queues, acknowledgements and phase. The cases set it up through initFromMap, through init with a
 * stored custom map, or through restoreApplicationState with a numeric code, and then read the
 * parts back. A setup that is refused because of its map or code must leave the running game as it
 * was, so those cases start a different game first and compare afterwards. Custom maps come from a
 * scoped store that the fixture holds for the length of each test.
 */
#include "rules/ApplicationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/AIPlayer.h"
#include "foundation/ZRandom.h"
#include "model/ModelTestSupport.h"
#include "model/TavrelSymbols.h"
#include "rules/CustomMaps.h"
#include "rules/LingoPlayer.h"
#include "rules/RecordingListener.h"
#include "rules/SavedGameTestSupport.h"

namespace Tavrel {
namespace {

using ModelTestSupport::thrownMessage;
using RulesTestSupport::playableDefinition;
using RulesTestSupport::RecordingListener;
using RulesTestSupport::ScopedCustomMapStore;
using RulesTestSupport::typesOf;
using RulesTestSupport::unbuildableDefinition;

const ZTypes::Symbol ISLANDS = map2; // the custom map's name in these tests

// Lists the seats in order and gives nullSymbol for a seat without a player, so empty seats can be
// compared like any other.
std::vector<ZTypes::Symbol> seatTypes(const ApplicationState& state) {
  std::vector<ZTypes::Symbol> types;
  for (const PlayerPtr& player : state.getGamePlayers()) {
    types.push_back(player ? player->type() : ZTypes::nullSymbol);
  }
  return types;
}

// Wraps an enter-turn event in the given event ID, which is what the queues and acknowledgements
// are checked by.
TrackedGameEvent trackedEnterTurn(PlayerID player, short eventID) {
  GameEvent event;
  event.initEnterTurn(player);
  return TrackedGameEvent(event, eventID);
}

// Whether the computer opponents can make players yet.
bool computerPlayersAvailable() {
  // A separate state keeps the trial away from the one under test. The single seat has to be
  // created first, since setPlayer refuses an index outside the table.
  ApplicationState probe;
  try {
    probe.getGamePlayers().resize(1);
    probe.getGamePlayers().setPlayer(PlayerID(0), AI0);
  } catch (const ZTypes::ZException&) {
    return false;
  }
  return true;
}

// Looks for locally computed seats only. Types such as remote_AI3 are not AI player types and do
// not count.
bool usesComputerPlayers(const std::vector<ZTypes::Symbol>& types) {
  return std::any_of(types.begin(), types.end(),
                     [](ZTypes::Symbol type) { return TavrelAI::AIPlayer::isAIPlayerType(type); });
}

class ApplicationStateTest : public ::testing::Test {
protected:
  // A fixed seed makes the random dealing and city setup the same in each run.
  void SetUp() override { ZUtilities::seedRandomGenerator(4357); }

  // Declared before mState, so the store is in place when the state is constructed and is still
  // there when it is destroyed.
  ScopedCustomMapStore mMaps;
  ApplicationState mState;
};

// The configuration already says two players, but there are no seats, queues or update records
// until one of the init calls creates them.
TEST_F(ApplicationStateTest, NewStateIsATwoPlayerGameBeforeItStarts) {
  EXPECT_EQ(GamePhase(GamePhase::beforeGame), mState.getCurrentPhase());
  EXPECT_EQ(PlayerID(), mState.getMaxPlayerID());
  EXPECT_EQ(ZTypes::ID<short>(0), mState.getNextEventID());
  EXPECT_EQ(2, mState.getGameConfiguration().getPlayerCount());
  EXPECT_EQ(original, mState.getGameConfiguration().getGameMap());
  EXPECT_EQ(0u, mState.getGamePlayers().size());
  EXPECT_EQ(0u, mState.getPlayerEventQueues().size());
  EXPECT_EQ(0u, mState.getUpdateRecords().size());
  EXPECT_TRUE(mState.getSystemEventQueue().empty());
}

TEST_F(ApplicationStateTest, InitFromMapCreatesTheSeatsAndTheirQueues) {
  // The three flags are advanced game, classic rules and whether this instance is the host, in
  // that order.
  mState.initFromMap(3, 2, false, true, true, typesOf({local, remote, remote_AI3}));

  EXPECT_EQ(PlayerID(2), mState.getMaxPlayerID());
  EXPECT_EQ(3u, mState.getPlayerEventQueues().size());
  EXPECT_EQ(3u, mState.getUpdateRecords().size());
  const GameConfiguration& configuration = mState.getGameConfiguration();
  EXPECT_EQ(3, configuration.getPlayerCount());
  EXPECT_EQ(2, configuration.getFirstPlayer());
  EXPECT_TRUE(configuration.getClassicRules());
  EXPECT_FALSE(configuration.getAdvancedGame());
  EXPECT_EQ((std::vector<ZTypes::Symbol>{local, remote, remote_AI3}), seatTypes(mState));
  // The remote computer seat plays with the whole deck, like its personality.
  const int capacities[] = {5, 5, 20};
  for (ZTypes::ZUByte p = 0; p < 3; ++p) {
    EXPECT_EQ(capacities[p], mState.getGameState().getPlayerState(PlayerID(p)).handCapacity().getZLong());
    EXPECT_EQ(PlayerID(p), mState.getGamePlayers()[PlayerID(p)]->playerID());
  }
}

// With the host flag false the seats are still created, but the per-player queues stay at size 0.
TEST_F(ApplicationStateTest, AnInstanceThatIsNotTheHostHasNoPlayerQueues) {
  mState.initFromMap(2, 0, false, false, false, typesOf({remote, local}));
  EXPECT_EQ(2u, mState.getGamePlayers().size());
  EXPECT_EQ(0u, mState.getPlayerEventQueues().size());
}

TEST_F(ApplicationStateTest, InitBuildsTheStoredCustomMap) {
  mMaps.store(ISLANDS, playableDefinition());
  // Only the definition for the player count in use has to be stored; here that is the one for two
  // players.
  mState.init(2, 1, true, false, true, typesOf({local, local}), ISLANDS);

  const GameConfiguration& configuration = mState.getGameConfiguration();
  EXPECT_EQ(GameMapType(GameMapTypeEnum::custom), configuration.getMapType());
  EXPECT_EQ(ISLANDS, configuration.getGameMap());
  EXPECT_EQ(playableDefinition(), configuration.getCustomMapDefinition());
  EXPECT_TRUE(configuration.getAdvancedGame());
  EXPECT_EQ(1, configuration.getFirstPlayer());
  EXPECT_EQ(2u, mState.getGamePlayers().size());
}

TEST_F(ApplicationStateTest, InitRefusesAMapItCannotBuildBeforeChangingAnything) {
  mMaps.storeEmpty(map3); // stored, but no valid definition
  mMaps.store(ISLANDS, unbuildableDefinition(3));
  // This definition passes isValid, so its refusal below can only come from building the board.
  ASSERT_TRUE(unbuildableDefinition(3).isValid());
  const struct {
    const char* name;
    ZTypes::Symbol map;
    const char* message;
  } cases[] = {
      {"neverLoaded", map4, "Specified game map has not been loaded into the application"},
      {"invalidForCount", map3, "Specified game map is invalid"},
      {"boardDoesNotBuild", ISLANDS, "map lists repeat the hex position 14,0"},
  };
  // The refused call asks for another player count, first player and set of flags than this game,
  // so a partly applied change would show in the comparison.
  mState.initFromMap(2, 0, false, false, true, typesOf({local, local}));
  const GameConfiguration before = mState.getGameConfiguration();
  for (const auto& c : cases) {
    EXPECT_EQ(c.message, thrownMessage<ZTypes::ZException>([&] {
                mState.init(3, 2, true, true, true, typesOf({local, local, local}), c.map);
              }))
        << c.name;
    EXPECT_EQ(before, mState.getGameConfiguration()) << c.name;
    EXPECT_EQ(2u, mState.getGamePlayers().size()) << c.name;
  }
}

// Checks in two steps: the ID must lie inside the seat table, and the seat must hold a player. The
// message tells which of the two failed.
TEST_F(ApplicationStateTest, ValidatePlayerNeedsASeatWithAPlayer) {
  mState.initFromMap(2, 0, false, false, true, typesOf({local, local}));
  EXPECT_NO_THROW(mState.validatePlayer(PlayerID(1)));
  for (const int p : {2, -1}) {
    EXPECT_EQ("Index out of bounds for player ptr array",
              thrownMessage<ZTypes::ZBadParameterException>([&] { mState.validatePlayer(PlayerID(p)); }))
        << p;
  }
  // The seat still exists but its pointer is now null, which leads to the second message and not
  // to the range error.
  mState.getGamePlayers()[PlayerID(1)].reset();
  EXPECT_EQ("No player object established for Player ID",
            thrownMessage<ZTypes::ZException>([&] { mState.validatePlayer(PlayerID(1)); }));
  // After a reset the table has no seats, so even player 0 is out of range.
  mState.reset();
  EXPECT_EQ("Index out of bounds for player ptr array",
            thrownMessage<ZTypes::ZBadParameterException>([&] { mState.validatePlayer(PlayerID(0)); }));
}

TEST_F(ApplicationStateTest, SetPlayerRefusesWhatIsNoPlayerTypeAndKeepsTheSeat) {
  mState.initFromMap(2, 0, false, false, true, typesOf({local, remote}));
  const PlayerPtr before = mState.getGamePlayers()[PlayerID(1)];
  EXPECT_EQ("Unknown Player Type to instantiate Player Object",
            thrownMessage<ZTypes::ZException>([&] { mState.getGamePlayers().setPlayer(PlayerID(1), host); }));
  // Compares pointers: the seat must hold the very same player object, not a new one of equal
  // type.
  EXPECT_EQ(before, mState.getGamePlayers()[PlayerID(1)]);
  EXPECT_EQ("index out of range", thrownMessage<ZTypes::ZBadParameterException>(
                                      [&] { mState.getGamePlayers().setPlayer(PlayerID(-1), local); }));
}

TEST_F(ApplicationStateTest, HandCapacityOfEachPlayerType) {
  const struct {
    ZTypes::Symbol type;
    int capacity;
  } cases[] = {{AI0, 5}, {AI2, 5}, {AI3, 20}, {local, 5}, {remote, 5}, {remote_AI3, 5}};
  // remote_AI3 gives 5 here, although initFromMap gives such a seat the capacity 20.
  for (const auto& c : cases) {
    EXPECT_EQ(c.capacity, ApplicationState::getHandCapacityForPlayerType(c.type).getZLong())
        << tavrelSymbolName(c.type.getZLong());
  }
  EXPECT_EQ("Symbol is not a player type", thrownMessage<ZTypes::ZBadParameterException>(
                                               [] { ApplicationState::getHandCapacityForPlayerType(host); }));
}

TEST_F(ApplicationStateTest, ResetKeepsTheBoardPhaseCounterAndClassicRules) {
  mState.initFromMap(3, 1, true, true, true, typesOf({local, local, local}));
  // From here each part gets something in it, so that a part which reset forgets cannot pass by
  // having been empty already.
  mState.getPhaseConfigurations()[GamePhase(GamePhase::gameOptions)][host] = player0;
  mState.getSystemEventQueue().push_back(trackedEnterTurn(PlayerID(0), 4));
  mState.getPlayerEventQueues()[PlayerID(2)].push_back(trackedEnterTurn(PlayerID(0), 4));
  mState.getEventAcknowledgements()[4] = 2;
  mState.getTriggeredEvents()[4] = GameEvent();
  mState.getUpdateRecords()[PlayerID(1)].addPendingEvent();
  mState.setCurrentPhase(GamePhase::gamePlay);
  mState.setNextEventID(5);

  mState.reset();

  // Everything falls back to the values of a new state except the classic rules, which were
  // switched on above and stay on.
  const GameConfiguration& configuration = mState.getGameConfiguration();
  EXPECT_EQ(2, configuration.getPlayerCount());
  EXPECT_EQ(0, configuration.getFirstPlayer());
  EXPECT_FALSE(configuration.getAdvancedGame());
  EXPECT_TRUE(configuration.getClassicRules());
  EXPECT_EQ(GameMapType(GameMapTypeEnum::original), configuration.getMapType());
  EXPECT_TRUE(mState.getPhaseConfigurations()[GamePhase(GamePhase::gameOptions)].empty());
  EXPECT_EQ(0u, mState.getGamePlayers().size());
  EXPECT_EQ(PlayerID(), mState.getMaxPlayerID());
  EXPECT_EQ(0u, mState.getPlayerEventQueues().size());
  // The size of 0 alone would not prove this: the queue that held an event for player 2 must
  // itself be empty.
  EXPECT_TRUE(mState.getPlayerEventQueues()[PlayerID(2)].empty());
  EXPECT_TRUE(mState.getSystemEventQueue().empty());
  EXPECT_TRUE(mState.getEventAcknowledgements().empty());
  EXPECT_TRUE(mState.getTriggeredEvents().empty());
  EXPECT_EQ(0u, mState.getUpdateRecords().size());
  // Phase and event counter are not part of the reset. The numbering therefore goes on from 5 and
  // does not begin again at 0.
  EXPECT_EQ(GamePhase(GamePhase::gamePlay), mState.getCurrentPhase());
  EXPECT_EQ(ZTypes::ID<short>(5), mState.getNextEventID());
}

TEST_F(ApplicationStateTest, ACopySharesNothingButTheListener) {
  RecordingListener controller;
  mState.initFromMap(2, 1, true, false, true, typesOf({local, remote}));
  mState.getGamePlayers().setListener(&controller);
  // Gives player 0 an event to hold before the copy is made, so that the copy has something to
  // duplicate.
  mState.getGamePlayers()[PlayerID(0)]->updatePlayer(trackedEnterTurn(PlayerID(0), 7), 0, 0);
  mState.getSystemEventQueue().push_back(trackedEnterTurn(PlayerID(1), 8));
  mState.getEventAcknowledgements()[8] = 1;
  mState.setNextEventID(9);
  mState.setCurrentPhase(GamePhase::handSelection);

  ApplicationState copy(mState);

  EXPECT_EQ(mState.getGameConfiguration(), copy.getGameConfiguration());
  EXPECT_EQ(mState.getGameState(), copy.getGameState());
  EXPECT_EQ(GamePhase(GamePhase::handSelection), copy.getCurrentPhase());
  EXPECT_EQ(PlayerID(1), copy.getMaxPlayerID());
  EXPECT_EQ(ZTypes::ID<short>(9), copy.getNextEventID());
  EXPECT_EQ(1u, copy.getSystemEventQueue().size());
  EXPECT_EQ(1, copy.getEventAcknowledgements().at(8));
  EXPECT_EQ(seatTypes(mState), seatTypes(copy));
  EXPECT_NE(&mState.getGameState(), &copy.getGameState());
  // The copy's referee must work on the copy's board, and that board must use the copy's
  // configuration. If these references still pointed into the original, a move in the copy would
  // change the other game.
  EXPECT_EQ(&copy.getGameState(), &copy.getRefereeController().gameState());
  EXPECT_EQ(&copy.getGameConfiguration(), &copy.getGameState().configuration());
  EXPECT_NE(mState.getGamePlayers()[PlayerID(0)], copy.getGamePlayers()[PlayerID(0)]);

  // The held event was copied; fetching it from the copy leaves the original's.
  LingoPlayer& copied = dynamic_cast<LingoPlayer&>(*copy.getGamePlayers()[PlayerID(0)]);
  EXPECT_EQ(ZTypes::ID<short>(7), copied.retrieveHeldEvent().eventID());
  EXPECT_EQ(ZTypes::ID<short>(7),
            dynamic_cast<LingoPlayer&>(*mState.getGamePlayers()[PlayerID(0)]).retrieveHeldEvent().eventID());

  // The copy's players report to the same controller.
  copied.updatePlayer(trackedEnterTurn(PlayerID(1), 10), 0, 0);
  EXPECT_EQ(1, controller.pendingEvents(PlayerID(0)));
  // Goes through the copy's player table and must arrive at the listener that was set on the
  // original.
  copy.getGamePlayers().acknowledgeEvent(10, PlayerID(0));
  EXPECT_EQ(1, controller.acknowledgementsOf(10));
}

TEST_F(ApplicationStateTest, ThePlayerTableKeepsReportsWithoutAListener) {
  GamePlayers& players = mState.getGamePlayers();
  // Without a listener these reports have no effect and do not throw, so players can be used
  // before a controller is attached.
  players.addPendingEvent(PlayerID(0));
  players.acknowledgeEvent(3, PlayerID(0));
  EXPECT_EQ(0, players.checkUpdates(PlayerID(0)).pendingEvents());
  // Without a listener all players share one empty record, which is why the addresses for players
  // 0 and 3 are equal.
  EXPECT_EQ(&players.checkUpdates(PlayerID(0)), &players.checkUpdates(PlayerID(3)));

  RecordingListener controller;
  players.setListener(&controller);
  players.addPendingEvent(PlayerID(2));
  players.acknowledgeUpdates(PlayerID(2));
  EXPECT_EQ(1, controller.pendingEvents(PlayerID(2)));
  EXPECT_EQ(1, controller.updateAcknowledgements(PlayerID(2)));
  // With a listener the table hands out the listener's own record, not a copy, so later changes
  // are visible through it.
  EXPECT_EQ(&controller.checkUpdates(PlayerID(2)), &players.checkUpdates(PlayerID(2)));
  players.removePendingEvent(PlayerID(2));
  EXPECT_EQ(0, controller.pendingEvents(PlayerID(2)));
}

TEST_F(ApplicationStateTest, SetupGameMapRebuildsAStoredCustomMap) {
  EXPECT_EQ(IS_OK_MESSAGE, mState.setupGameMap()); // the built-in board needs no store

  mMaps.store(ISLANDS, playableDefinition());
  mState.init(2, 0, false, false, true, typesOf({local, local}), ISLANDS);
  // setupGameMap reports through its returned message, where init throws for the same kind of
  // problem.
  EXPECT_EQ(IS_OK_MESSAGE, mState.setupGameMap());

  // Entry 0 is the definition for two players, the count of this game. Emptying it makes the
  // stored map invalid, while erasing the name afterwards makes it missing.
  mMaps.maps()[ISLANDS][0] = GameMapDefinition();
  EXPECT_EQ(REFEREE_MESSAGE(invalidMap), mState.setupGameMap());
  mMaps.erase(ISLANDS);
  EXPECT_EQ(REFEREE_MESSAGE(missingMap), mState.setupGameMap());
  // The failed rebuilds leave the definition that was configured earlier in place.
  EXPECT_EQ(playableDefinition(), mState.getGameConfiguration().getCustomMapDefinition());
}

TEST_F(ApplicationStateTest, AStoredMapIsUsableOnlyWithAllThreeDefinitions) {
  GameMapDefinitions entry;
  EXPECT_FALSE(isValidGameMapSet(entry));
  // The index is the player count minus 2, so entries 0, 1 and 2 serve two, three and four
  // players. The set stays invalid while the one for three is absent.
  entry[0] = playableDefinition(2);
  entry[2] = playableDefinition(4);
  EXPECT_FALSE(isValidGameMapSet(entry));
  entry[1] = playableDefinition(3);
  EXPECT_TRUE(isValidGameMapSet(entry));
}

TEST_F(ApplicationStateTest, MapSymbolsNameEveryStoredMapOnce) {
  EXPECT_TRUE(getMapSymbols(mMaps.maps()).empty());
  mMaps.store(ISLANDS, playableDefinition(2));
  // A second definition under the same name must not produce a second symbol.
  mMaps.store(ISLANDS, playableDefinition(3));
  mMaps.storeEmpty(map4);
  std::vector<ZTypes::Symbol> symbols = getMapSymbols(mMaps.maps());
  // Sorted first, so the test does not depend on the order in which the store lists its maps.
  std::sort(symbols.begin(), symbols.end());
  EXPECT_EQ((std::vector<ZTypes::Symbol>{ISLANDS, map4}), symbols);
}

// ---------------------------------------------------------------------------
// Predetermined games

struct PredeterminedCase {
  const char* name;
  unsigned char code;
  std::vector<ZTypes::Symbol> types;
  int firstPlayer;
  bool advancedGame;
  bool classicRules;
  // The phase that restoreApplicationState returns, not the one the state is in afterwards.
  GamePhase::GamePhaseEnum next;
};

// The last digit picks seats, first player and advanced game; the digits before it pick the rules
// and whether hands are still to be chosen. So 36 has the seats of 6 plus classic rules, and 255
// splits into 25 and 5: the four seats of code 5, classic rules and hand selection.
const PredeterminedCase PREDETERMINED[] = {
    {"code0", 0, {local, AI2}, 0, false, false, GamePhase::gamePlay},
    {"code1", 1, {local, AI2}, 1, false, false, GamePhase::gamePlay},
    {"code2", 2, {local, local}, 0, false, false, GamePhase::gamePlay},
    {"code3", 3, {local, AI2, AI0}, 0, false, false, GamePhase::gamePlay},
    {"code4", 4, {local, AI2, local, AI0}, 0, false, false, GamePhase::gamePlay},
    {"code5", 5, {local, AI2, AI0, AI0}, 0, false, false, GamePhase::gamePlay},
    {"code6", 6, {local, AI2}, 0, true, false, GamePhase::handSelection},
    {"code7", 7, {local, AI2}, 1, true, false, GamePhase::handSelection},
    {"code8", 8, {local, local}, 0, true, false, GamePhase::handSelection},
    {"code9", 9, {local, AI2, local, AI0}, 0, true, false, GamePhase::handSelection},
    {"code22", 22, {local, local}, 0, false, false, GamePhase::handSelection},
    {"code32", 32, {local, local}, 0, false, true, GamePhase::handSelection},
    {"code36", 36, {local, AI2}, 0, true, true, GamePhase::handSelection},
    {"code38", 38, {local, local}, 0, true, true, GamePhase::handSelection},
    {"code255", 255, {local, AI2, AI0, AI0}, 0, false, true, GamePhase::handSelection},
};

// Joins the shared fixture with the parameter interface, so these cases get the same seed and map
// store as the plain tests.
class PredeterminedGameTest : public ApplicationStateTest,
                              public ::testing::WithParamInterface<PredeterminedCase> {};

TEST_P(PredeterminedGameTest, LastDigitChoosesTheSeatsAndTensDigitTheRules) {
  const PredeterminedCase& c = GetParam();
  const ZTypes::ZUByte count = static_cast<ZTypes::ZUByte>(c.types.size());
  // Stores just the definition for this number of seats, so a wrong seat count would be refused by
  // the map lookup.
  mMaps.store(ISLANDS, playableDefinition(count));

  // Until the computer opponents arrive, a game with a computer seat stops at
  // the first one; what was set up before it is still checked.
  const bool complete = !usesComputerPlayers(c.types) || computerPlayersAvailable();
  GamePhase next;
  if (complete) {
    next = mState.restoreApplicationState(c.code, ISLANDS);
  } else {
    // The code and map are accepted here; the exception comes from the first computer seat.
    EXPECT_THROW(mState.restoreApplicationState(c.code, ISLANDS), ZTypes::ZException);
  }

  // These values are checked on both paths, since the configuration is set before the seats are
  // filled.
  const GameConfiguration& configuration = mState.getGameConfiguration();
  EXPECT_EQ(count, configuration.getPlayerCount());
  EXPECT_EQ(c.firstPlayer, configuration.getFirstPlayer());
  EXPECT_EQ(c.advancedGame, configuration.getAdvancedGame());
  EXPECT_EQ(c.classicRules, configuration.getClassicRules());
  EXPECT_EQ(ISLANDS, configuration.getGameMap());
  if (!complete) {
    const std::vector<ZTypes::Symbol> seats = seatTypes(mState);
    // The index of the first computer seat, which is also the number of seats made before the
    // stop. For {local, AI2} it is 1, so just the local seat is compared.
    const std::size_t made = static_cast<std::size_t>(
        std::find_if(c.types.begin(), c.types.end(),
                     [](ZTypes::Symbol type) { return TavrelAI::AIPlayer::isAIPlayerType(type); }) -
        c.types.begin());
    EXPECT_EQ(std::vector<ZTypes::Symbol>(c.types.begin(), c.types.begin() + made),
              std::vector<ZTypes::Symbol>(seats.begin(), seats.begin() + made));
    return;
  }

  EXPECT_EQ(GamePhase(c.next), next);
  // The next phase is only returned. The state itself stands at invalidPhase after the call.
  EXPECT_EQ(GamePhase(GamePhase::invalidPhase), mState.getCurrentPhase());
  EXPECT_EQ(c.types, seatTypes(mState));
  EXPECT_EQ(count, mState.getPlayerEventQueues().size()); // restored as the host
  const GameState& board = mState.getGameState();
  if (c.next == GamePhase::gamePlay) {
    // Dealt and configured at random, ready to play.
    EXPECT_EQ(GameStatePhaseEnum::gamePlay, board.phase());
    EXPECT_FALSE(board.hasPiecesToPlace());
    EXPECT_EQ(5u, board.getPlayerState(PlayerID(0)).numTilesInHand());
  } else {
    // No tiles have been dealt on this path: the hands are empty because the players still have to
    // choose them.
    EXPECT_EQ(GameStatePhaseEnum::handSelection, board.phase());
    EXPECT_TRUE(board.getPlayerState(PlayerID(0)).isHandEmpty());
  }
}

// The case name becomes the test's suffix, so a failure shows the code it belongs to.
INSTANTIATE_TEST_SUITE_P(Codes, PredeterminedGameTest, ::testing::ValuesIn(PREDETERMINED),
                         [](const ::testing::TestParamInfo<PredeterminedCase>& info) {
                           return info.param.name;
                         });

TEST_F(ApplicationStateTest, ARefusedPredeterminedGameLeavesTheRunningGame) {
  mMaps.store(ISLANDS, playableDefinition(2)); // none for three players
  mMaps.store(ISLANDS, playableDefinition(4));
  mMaps.store(map3, unbuildableDefinition(3));
  // Four seats with their own first player and rules, unlike any game the codes below ask for, so
  // a partial change could not go unnoticed.
  mState.initFromMap(4, 3, true, true, true, typesOf({local, remote, local, remote}));
  mState.setCurrentPhase(GamePhase::gamePlay);
  const GameConfiguration configuration = mState.getGameConfiguration();

  // Codes 10, 12 and 19 ask for two or four players, for which ISLANDS has playable definitions.
  // Their refusal is therefore due to the tens digit 1 and not to the map.
  const struct {
    const char* name;
    unsigned char code;
    ZTypes::Symbol map;
    const char* message;
  } cases[] = {
      {"mapNotLoaded", 2, original, "Specified game map has not been loaded into the application"},
      {"noDefinitionForThree", 3, ISLANDS, "Specified game map is invalid"},
      {"boardDoesNotBuild", 3, map3, "map lists repeat the hex position 14,0"},
      {"code10", 10, ISLANDS, "Haven't implemented predetermined gameStates yet"},
      {"code12", 12, ISLANDS, "Haven't implemented predetermined gameStates yet"},
      {"code19", 19, ISLANDS, "Haven't implemented predetermined gameStates yet"},
  };
  // The cases run one after another on the same state, so each refusal also has to leave the game
  // fit for the next.
  for (const auto& c : cases) {
    EXPECT_EQ(c.message,
              thrownMessage<ZTypes::ZException>([&] { mState.restoreApplicationState(c.code, c.map); }))
        << c.name;
    EXPECT_EQ(configuration, mState.getGameConfiguration()) << c.name;
    EXPECT_EQ(4u, mState.getGamePlayers().size()) << c.name;
    EXPECT_EQ(GamePhase(GamePhase::gamePlay), mState.getCurrentPhase()) << c.name;
  }
}

} // namespace
} // namespace Tavrel
