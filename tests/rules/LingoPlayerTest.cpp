/*
 * Tests the player whose turns are driven from outside: the factory that makes it from a type
 * symbol, the queue of events it holds, and assignment between players. Events go in through
 * updatePlayer and come out one at a time through retrieveHeldEvent, while a recording listener
 * keeps the pending count reported for each seat. The fixture owns the state and the listener that
 * its players are built on, so those players have to be gone before the fixture is.
 */
#include "rules/LingoPlayer.h"

#include <gtest/gtest.h>

#include "model/GameConfiguration.h"
#include "model/GameState.h"
#include "model/ModelTestSupport.h"
#include "model/TavrelSymbols.h"
#include "rules/PlayerDouble.h"
#include "rules/RecordingListener.h"

namespace Tavrel {
namespace {

using ModelTestSupport::thrownMessage;
using RulesTestSupport::RecordingListener;

// The pointer to an init method lets one helper build each event kind that carries just a player;
// trackedPhase does the same for kinds that carry a phase symbol.
TrackedGameEvent tracked(short id, void (GameEvent::*init)(PlayerID), PlayerID player) {
  GameEvent event;
  (event.*init)(player);
  return TrackedGameEvent(event, ZTypes::ID<short>(id));
}

TrackedGameEvent trackedPhase(short id, void (GameEvent::*init)(ZTypes::Symbol), ZTypes::Symbol phase) {
  GameEvent event;
  (event.*init)(phase);
  return TrackedGameEvent(event, ZTypes::ID<short>(id));
}

class LingoPlayerTest : public ::testing::Test {
protected:
  std::unique_ptr<Player> make(PlayerID seat, ZTypes::Symbol type) {
    return LingoPlayer::newLingoPlayer(seat, mState, mListener, type);
  }
  // A reference cast throws std::bad_cast when the player is of another class, so a wrong product
  // of the factory fails the test instead of giving a null pointer.
  LingoPlayer& asLingo(Player& player) { return dynamic_cast<LingoPlayer&>(player); }

  GameConfiguration mConfiguration;
  // Built from mConfiguration, which must therefore stay declared above it: members are
  // initialised in order of declaration.
  GameState mState{mConfiguration};
  RecordingListener mListener;
};

struct KindCase {
  const char* name;
  ZTypes::Symbol type;
  bool lingo;
  bool remoteAI;
  ZTypes::Symbol aiSymbol; // nullSymbol: none
  int handCapacity;        // of a host-driven player made for the type
};

// The test reads aiSymbol just for rows with remoteAI set and handCapacity just for rows with
// lingo set, so the nullSymbol and 0 elsewhere are fillers. Among the types the factory accepts,
// remote_AI3 stands out with a capacity of 20 instead of 5.
const KindCase KINDS[] = {
    {"local", local, true, false, ZTypes::nullSymbol, 5},
    {"remote", remote, true, false, ZTypes::nullSymbol, 5},
    {"remote_AI0", remote_AI0, true, true, AI0, 5},
    {"remote_AI1", remote_AI1, true, true, AI1, 5},
    {"remote_AI2", remote_AI2, true, true, AI2, 5},
    {"remote_AI3", remote_AI3, true, true, AI3, 20},
    {"AI0", AI0, false, false, ZTypes::nullSymbol, 0},
    {"AI3", AI3, false, false, ZTypes::nullSymbol, 0},
    {"host", host, false, false, ZTypes::nullSymbol, 0},
    {"player0", player0, false, false, ZTypes::nullSymbol, 0},
    {"hostSymbol", ZTypes::Symbol(-2), false, false, ZTypes::nullSymbol, 0},
};

// LingoPlayerTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LingoPlayerKinds : public LingoPlayerTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(LingoPlayerKinds, TypeTestsAndWhatTheFactoryMakes) {
  const KindCase& c = GetParam();
  EXPECT_EQ(LingoPlayer::isLingoPlayerType(c.type), c.lingo);
  EXPECT_EQ(LingoPlayer::isRemoteAIPlayerType(c.type), c.remoteAI);
  if (c.remoteAI) {
    EXPECT_EQ(LingoPlayer::getAISymbolForPlayerType(c.type), c.aiSymbol);
  } else {
    EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { LingoPlayer::getAISymbolForPlayerType(c.type); }),
              "Requested AI Symbol for Player Type without corresponding AI.");
  }

  if (c.lingo) {
    const std::unique_ptr<Player> player = make(PlayerID(2), c.type);
    EXPECT_EQ(player->playerID(), PlayerID(2));
    EXPECT_EQ(player->type(), c.type);
    EXPECT_EQ(player->status(), Player::idle);
    // Holds for the remote_AI types too: they have an AI symbol, yet the player made for them does
    // not count as a computer player.
    EXPECT_FALSE(player->isAI());
    EXPECT_EQ(player->getHandCapacity().getZLong(), c.handCapacity);
  } else {
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { make(PlayerID(0), c.type); }),
              "invalid type Symbol for creating a LingoPlayer");
  }
}

INSTANTIATE_TEST_SUITE_P(PlayerTypes, LingoPlayerKinds, ::testing::ValuesIn(KINDS),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST_F(LingoPlayerTest, HoldsFlowEventsUntilFetchedOldestFirst) {
  const std::unique_ptr<Player> player = make(PlayerID(1), local);
  player->updatePlayer(trackedPhase(7, &GameEvent::initEnterPhase, handSelection), 0, 0);
  // The turn events name seat 0 although the player sits at seat 1: events are held whichever seat
  // they name.
  player->updatePlayer(tracked(8, &GameEvent::initEnterTurn, PlayerID(0)), 0, 0);
  player->updatePlayer(tracked(9, &GameEvent::initExitTurn, PlayerID(0)), 0, 0);
  player->updatePlayer(trackedPhase(10, &GameEvent::initExitPhase, handSelection), 0, 0);
  EXPECT_EQ(mListener.pendingEvents(PlayerID(1)), 4);

  const short expectedIDs[] = {7, 8, 9, 10};
  const GameEventType::GameEventTypeEnum expectedTypes[] = {
      GameEventType::enterPhase, GameEventType::enterTurn, GameEventType::exitTurn, GameEventType::exitPhase};
  for (int i = 0; i < 4; ++i) {
    const TrackedGameEvent event = asLingo(*player).retrieveHeldEvent();
    EXPECT_EQ(event.eventID().getZLong(), expectedIDs[i]);
    EXPECT_EQ(event.event().type(), GameEventType(expectedTypes[i]));
    // The count is reported again after each fetch: 3 after the first event, 0 after the fourth.
    EXPECT_EQ(mListener.pendingEvents(PlayerID(1)), 3 - i);
  }
  EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { asLingo(*player).retrieveHeldEvent(); }),
            "Attempting to retrieve a held player event when none in queue");
  // The refused fetch must not push the count below zero.
  EXPECT_EQ(mListener.pendingEvents(PlayerID(1)), 0);
  // Holding and fetching never acknowledge: the script does.
  EXPECT_TRUE(mListener.acknowledgements().empty());
  EXPECT_EQ(mListener.pendingEvents(PlayerID(0)), 0); // counted for its own seat only
}

TEST_F(LingoPlayerTest, RefusesEventsItDoesNotTakeAndHoldsNothing) {
  const std::unique_ptr<Player> player = make(PlayerID(0), remote);
  // Built by hand because initTilePlacement takes a tile and a hex, which does not fit the
  // helpers' single argument.
  GameEvent tileEvent;
  tileEvent.initTilePlacement(Tile(PlayerID(0), TileType::rice2), HexID(4));
  const TrackedGameEvent refused[] = {
      tracked(1, &GameEvent::initUpdateTurn, PlayerID(0)),
      trackedPhase(2, &GameEvent::initStartPhase, gamePlay),
      trackedPhase(3, &GameEvent::initEndPhase, gamePlay),
      tracked(4, &GameEvent::initStartTurn, PlayerID(0)),
      TrackedGameEvent(tileEvent, ZTypes::ID<short>(5)),
      TrackedGameEvent(GameEvent(), ZTypes::ID<short>(6)), // an empty slot
  };
  for (const TrackedGameEvent& event : refused) {
    EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { player->updatePlayer(event, 0, 0); }),
              "Unhandled game event received by Lingo Player")
        << int(event.event().type()());
  }
  // The refusal has to come before anything is queued or counted, so both the reported count and
  // the queue itself are checked.
  EXPECT_EQ(mListener.pendingEvents(PlayerID(0)), 0);
  EXPECT_THROW(asLingo(*player).retrieveHeldEvent(), ZTypes::ZException);
}

TEST_F(LingoPlayerTest, NeverHasATurnToHandOver) {
  const std::unique_ptr<Player> player = make(PlayerID(0), local);
  // Even turnComplete, the status in which a computer player hands over its turn, gives no turn
  // here.
  for (const Player::TurnStatus status : {Player::idle, Player::turnComplete}) {
    player->setStatus(status);
    EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { player->getLastTurn(); }),
              "Request to get turn from Lingo player is not supported");
  }
}

TEST_F(LingoPlayerTest, AssignmentCopiesSeatStatusTypeAndHeldEventsButNotTheCapacity) {
  // Source and target differ in seat, type, status, capacity and held events, so each check below
  // can tell a copied value from a kept one.
  const std::unique_ptr<Player> source = make(PlayerID(3), remote_AI3);
  source->setStatus(Player::thinking);
  source->updatePlayer(tracked(21, &GameEvent::initEnterTurn, PlayerID(3)), 0, 0);
  source->updatePlayer(tracked(22, &GameEvent::initExitTurn, PlayerID(3)), 0, 0);

  const std::unique_ptr<Player> target = make(PlayerID(1), local);
  *target = *source; // through the player interface, as the player table copies
  EXPECT_EQ(target->playerID(), PlayerID(3));
  EXPECT_EQ(target->type(), remote_AI3);
  EXPECT_EQ(target->status(), Player::thinking);
  // The target was made as local with capacity 5 and keeps it, although its type now reads
  // remote_AI3, for which the factory gives 20. After an assignment, type and capacity need not
  // match.
  EXPECT_EQ(target->getHandCapacity().getZLong(), 5);

  // The copies are independent: fetching from one leaves the other's.
  EXPECT_EQ(asLingo(*target).retrieveHeldEvent().eventID().getZLong(), 21);
  // Event 21 is still here after the target fetched its own copy, so the two queues share nothing.
  EXPECT_EQ(asLingo(*source).retrieveHeldEvent().eventID().getZLong(), 21);
  EXPECT_EQ(asLingo(*target).retrieveHeldEvent().eventID().getZLong(), 22);

  *source = *source; // keeps what it holds
  // Event 21 was fetched above, so 22 is next; a self-assignment that cleared the queue before
  // copying would lose it.
  EXPECT_EQ(asLingo(*source).retrieveHeldEvent().eventID().getZLong(), 22);
}

TEST_F(LingoPlayerTest, AssignmentFromAnotherKindOfPlayerIsRefused) {
  const std::unique_ptr<Player> player = make(PlayerID(0), local);
  player->updatePlayer(tracked(4, &GameEvent::initEnterTurn, PlayerID(0)), 0, 0);
  // Its seat and status differ from the player's, so a copy that began before the type check would
  // show in the checks below.
  RulesTestSupport::PlayerDouble computer(PlayerID(1), mState, mListener);
  computer.setStatus(Player::thinking);

  EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { *player = computer; }),
            "incompatible type of player");
  // A refused assignment leaves the target as it was: seat 0, idle, with event 4 still held.
  EXPECT_EQ(player->playerID(), PlayerID(0));
  EXPECT_EQ(player->status(), Player::idle);
  EXPECT_EQ(asLingo(*player).retrieveHeldEvent().eventID().getZLong(), 4);
}

} // namespace
} // namespace Tavrel
