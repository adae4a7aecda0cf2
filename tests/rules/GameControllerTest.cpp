/*
 * Runs a GameController through the events it is handed and checks what it answers, what it queues
 * and which phase it ends in. One fixture owns the controller and a GameFlowDriver, which sends
 * flow events in the system's name and can work the queues until they are empty. An event
 * announced to the players may have a follow-up tied to its ID, and that follow-up reaches the
 * system queue once the expected acknowledgements are in. A test that goes past an announcement
 * therefore has to deliver and acknowledge it, step by step or with settle(). A second fixture
 * brings the controller to gameOptions and ends that phase with varied option lists, without
 * commit and with it.
 */
#include "rules/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ZRandom.h"
#include "model/ModelTestSupport.h"
#include "model/TavrelSymbols.h"
#include "rules/CustomMaps.h"
#include "rules/GameFlowDriver.h"
#include "rules/LingoPlayer.h"
#include "rules/PlayerDouble.h"

namespace Tavrel {
namespace {

using ModelTestSupport::thrownMessage;
using RulesTestSupport::configureEvent;
using RulesTestSupport::GameFlowDriver;
using RulesTestSupport::messageName;
using RulesTestSupport::phaseEvent;
using RulesTestSupport::PlayerDouble;
using RulesTestSupport::ScopedCustomMapStore;
using RulesTestSupport::turnEvent;

// Makes each of the first count seats a local one. The resize has to come first, because the loop
// assigns to entries that must already exist; a count of 0 gives an empty list.
PlayerTypes localSeats(ZTypes::ZUByte count) {
  PlayerTypes types;
  types.resize(count);
  for (ZTypes::ZUByte p = 0; p < count; ++p) {
    types[PlayerID(p)] = local;
  }
  return types;
}

// Turns a queue into short texts, front event first, so that a test can compare content and order
// in one step. Event IDs are left out, so an expectation does not depend on the numbering.
std::vector<std::string> describe(const EventQueue& queue) {
  std::vector<std::string> events;
  for (const TrackedGameEvent& tracked : queue) {
    const GameEvent& event = tracked.event();
    std::string text = tavrelSymbolName(event.type().getSymbol().getZLong());
    // Types numbered up to endPhase are printed with their value as a symbol, as in "endPhase
    // gamePlay"; higher ones are printed with their player, as in "exitTurn 0". The split relies
    // on the numeric order of the event types.
    if (event.type()() <= GameEventType::endPhase) {
      text += std::string(" ") + tavrelSymbolName(event.value().getZLong());
    } else {
      text += " " + std::to_string(event.playerID()());
    }
    events.push_back(text);
  }
  return events;
}

// A GameEvent that was not initialised has type -1. The search for a drawable tile uses this to
// see whether it has found one yet.
bool isEmptyDraw(const GameEvent& event) {
  return event.type()() == -1;
}

class GameControllerTest : public ::testing::Test {
protected:
  // The fixed seed makes dealt hands and draws the same from run to run.
  void SetUp() override { ZUtilities::seedRandomGenerator(4357); }

  // Seats on the built-in board, set up directly, with this controller
  // listening to the players as it does on the host.
  void seatPlayers(ZTypes::ZUByte count, bool advanced = false, ZTypes::ZUByte first = 0) {
    // The fifth argument decides whether this controller keeps queues for the players: with true
    // each seat gets one, with false their queued event count reads -1. The phase is still
    // beforeGame after this call, so a test that needs a later one sets it afterwards.
    mController.getApplicationState().initFromMap(count, first, advanced, false, true, localSeats(count));
    mController.getGamePlayers().setListener(&mController);
  }
  RefereeMessage system(GameEvent event, bool commit = true) { return mDriver.system(event, commit); }
  std::string systemAnswer(GameEvent event, bool commit = true) {
    return messageName(mDriver.system(event, commit));
  }
  EventQueue& systemQueue() { return mController.getApplicationState().getSystemEventQueue(); }
  // Returns the number of acknowledgements still awaited for the ID, or -1 when the table has no
  // entry. The two must stay apart, since an announcement to nobody leaves an entry with 0. Using
  // find keeps the lookup from adding an entry itself.
  long acknowledgementsExpected(ZTypes::ID<short> eventID) {
    const EventAcknowledgements& table = mController.getApplicationState().getEventAcknowledgements();
    const EventAcknowledgements::const_iterator found = table.find(eventID);
    return found == table.end() ? -1 : found->second;
  }

  // Declared before the controller, so the map store is set up first and is destroyed last.
  ScopedCustomMapStore mMaps;
  GameController mController;
  // Keeps a reference to mController and so has to be declared after it.
  GameFlowDriver mDriver{mController};
};

// Entering gameOptions is refused because the controller still has a phase to leave, while
// beforeGame can be entered without leaving anything first.
TEST_F(GameControllerTest, AFreshControllerIsBeforeTheGame) {
  EXPECT_TRUE(mController.isBroadcasting());
  EXPECT_EQ("phaseNotExited", systemAnswer(phaseEvent(GameEventType::enterPhase, gameOptions)));
  EXPECT_EQ("update", systemAnswer(phaseEvent(GameEventType::enterPhase, beforeGame)));
  EXPECT_EQ(GamePhase(GamePhase::beforeGame), mController.getCurrentPhase());
  EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER));
}

// ---------------------------------------------------------------------------
// Event IDs, acknowledgements and triggers

TEST_F(GameControllerTest, EventIDsStartAtZeroAndWrapRound) {
  const GameEvent event = phaseEvent(GameEventType::endPhase, beforeGame);
  EXPECT_EQ(ZTypes::ID<short>(0), mController.queueEvent(QueuedEventType::systemQueue, SYSTEM_PLAYER, event));
  EXPECT_EQ(ZTypes::ID<short>(1), mController.queueEvent(QueuedEventType::systemQueue, SYSTEM_PLAYER, event));
  // Jumps to the largest value of a 16-bit signed ID, so that the next two events show the step
  // from 32767 to -32768.
  mController.getApplicationState().setNextEventID(32767);
  EXPECT_EQ(ZTypes::ID<short>(32767),
            mController.queueEvent(QueuedEventType::systemQueue, SYSTEM_PLAYER, event));
  EXPECT_EQ(ZTypes::ID<short>(-32768),
            mController.queueEvent(QueuedEventType::systemQueue, SYSTEM_PLAYER, event));
  // A negative ID is as good as any other: its event has an entry and awaits the single
  // acknowledgement of a system event.
  EXPECT_EQ(1, acknowledgementsExpected(-32768));
}

TEST_F(GameControllerTest, TheCounterSkipsIDsThatAreStillWaiting) {
  const GameEvent event = phaseEvent(GameEventType::endPhase, beforeGame);
  mController.queueEvent(QueuedEventType::systemQueue, SYSTEM_PLAYER, event); // 0, waiting
  mController.queueEvent(QueuedEventType::systemQueue, SYSTEM_PLAYER, event); // 1, waiting
  mController.addTriggeredEvent(2, event);                                    // 2, registered
  mController.getApplicationState().setNextEventID(0);                        // as after a wrap

  // IDs 0 and 1 await acknowledgement and 2 has just a trigger, yet the counter passes over all
  // three, hands out 3 and comes to rest on 4. Handing out 0 again would let the acknowledgement
  // of one event count for another.
  EXPECT_EQ(ZTypes::ID<short>(3), mController.queueEvent(QueuedEventType::systemQueue, SYSTEM_PLAYER, event));
  EXPECT_EQ(1, acknowledgementsExpected(0));
  EXPECT_EQ(ZTypes::ID<short>(4), mController.getApplicationState().getNextEventID());
}

TEST_F(GameControllerTest, ATriggerUnderThreeAcknowledgementsFiresOnTheThird) {
  seatPlayers(3);
  // The three copies share one ID, which is why the table holds a single entry with the count 3
  // instead of three entries.
  const ZTypes::ID<short> announced = mController.queueEvent(QueuedEventType::allPlayerQueues, SYSTEM_PLAYER,
                                                             turnEvent(GameEventType::exitTurn, 0));
  for (ZTypes::ZUByte p = 0; p < 3; ++p) {
    EXPECT_EQ(1, mController.getQueuedEventCount(PlayerID(p)));
  }
  EXPECT_EQ(3, acknowledgementsExpected(announced));
  // The trigger can be added after the announcement because the ID is known only then, and no
  // acknowledgement has been given yet.
  mController.addTriggeredEvent(announced, phaseEvent(GameEventType::endPhase, gamePlay));

  mController.acknowledgeEvent(announced, PlayerID(0));
  mController.acknowledgeEvent(announced, PlayerID(0)); // counted per ID, not per player
  EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER));
  // The count has gone from 3 to 1 through player 0 alone, so this call brings it to 0 and
  // releases the follow-up, although player 1 has not answered.
  mController.acknowledgeEvent(announced, PlayerID(2));
  EXPECT_EQ((std::vector<std::string>{"endPhase gamePlay"}), describe(systemQueue()));
  // The follow-up is queued as an event of its own with a new ID. The trigger and the table entry
  // of the announcement are both gone by now.
  EXPECT_NE(announced, systemQueue().front().eventID());
  EXPECT_FALSE(mController.findTriggeredEvent(announced));
  EXPECT_EQ(-1, acknowledgementsExpected(announced));

  // Player 1 answers late, for an ID that has no entry any more. The system queue still holds one
  // event, so the follow-up is not released a second time.
  mController.acknowledgeEvent(announced, PlayerID(1));
  EXPECT_EQ(1, mController.getQueuedEventCount(SYSTEM_PLAYER));
}

// An acknowledgement without an entry or a trigger is ignored: it neither creates an entry nor
// throws.
TEST_F(GameControllerTest, AcknowledgingAnUnknownIDChangesNothing) {
  mController.acknowledgeEvent(77, PlayerID(0));
  EXPECT_EQ(-1, acknowledgementsExpected(77));
  EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER));
}

TEST_F(GameControllerTest, AnAnnouncementToNoPlayersExpectsNothing) {
  const ZTypes::ID<short> eventID = mController.queueEvent(QueuedEventType::allPlayerQueues, SYSTEM_PLAYER,
                                                           turnEvent(GameEventType::exitTurn, 0));
  // No seats were set up, so the announcement reaches no queue. Its entry exists all the same with
  // the count 0, as opposed to the -1 for a missing one.
  EXPECT_EQ(0, acknowledgementsExpected(eventID));
  EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER));
  EXPECT_EQ("bad queued event type", thrownMessage<ZTypes::ZBadParameterException>([&] {
              mController.queueEvent(QueuedEventType(7), SYSTEM_PLAYER, GameEvent());
            }));
}

TEST_F(GameControllerTest, WithOnePlayerTheFollowUpGoesStraightOn) {
  seatPlayers(2);
  // Lowers the highest player ID after two seats were set up, which leaves a single player in the
  // controller's eyes.
  mController.getApplicationState().setMaxPlayerID(PlayerID(0));
  mController.broadcastEvent(turnEvent(GameEventType::exitTurn, 0),
                             phaseEvent(GameEventType::endPhase, gamePlay));
  // With nobody else to wait for, the announcement is dropped and the follow-up goes onto the
  // system queue without any acknowledgement.
  EXPECT_EQ((std::vector<std::string>{"endPhase gamePlay"}), describe(systemQueue()));
  EXPECT_EQ(0, mController.getQueuedEventCount(PlayerID(0)));
  // An uninitialised GameEvent stands for no follow-up. The count stays at the 1 left by the first
  // broadcast.
  mController.broadcastEvent(turnEvent(GameEventType::exitTurn, 0), GameEvent());
  EXPECT_EQ(1, mController.getQueuedEventCount(SYSTEM_PLAYER));
}

TEST_F(GameControllerTest, OneTriggerPerID) {
  mController.addTriggeredEvent(5, phaseEvent(GameEventType::endPhase, gamePlay));
  EXPECT_EQ("Event ID already has an triggered event associated", thrownMessage<ZTypes::ZException>([&] {
              mController.addTriggeredEvent(5, phaseEvent(GameEventType::exitPhase, gamePlay));
            }));
  // ID 5 was not handed out by queueEvent, yet one acknowledgement is enough to release its
  // trigger. What comes out is endPhase, so the refused exitPhase did not replace the first
  // trigger.
  mController.acknowledgeEvent(5, SYSTEM_PLAYER);
  EXPECT_EQ((std::vector<std::string>{"endPhase gamePlay"}), describe(systemQueue()));
}

// ---------------------------------------------------------------------------
// Player queues and the listener

TEST_F(GameControllerTest, AHostDrivenPlayerHoldsWhatItsQueueDelivers) {
  seatPlayers(2);
  const ZTypes::ID<short> eventID = mController.queueEvent(QueuedEventType::onePlayerQueue, PlayerID(1),
                                                           turnEvent(GameEventType::enterTurn, 1));
  // Moves the event from the queue into the seat, which holds it until it is fetched. The queue
  // count drops to 0 and the seat's pending count rises to 1, while the acknowledgement stays
  // outstanding because delivery does not count as one.
  mController.processPlayerQueue(PlayerID(1));
  EXPECT_EQ(0, mController.getQueuedEventCount(PlayerID(1)));
  EXPECT_EQ(1, mController.checkUpdates(PlayerID(1)).pendingEvents());
  EXPECT_EQ(1, acknowledgementsExpected(eventID)); // delivered, not yet confirmed

  // The cast to a reference throws if the seat is of another class, so the test cannot go on with
  // a null pointer.
  LingoPlayer& seat = dynamic_cast<LingoPlayer&>(*mController.getPlayer(PlayerID(1)));
  // Fetching the event lowers the pending count, and the event still carries the ID under which it
  // was queued. That ID is what the later acknowledgement needs.
  EXPECT_EQ(eventID, seat.retrieveHeldEvent().eventID());
  EXPECT_EQ(0, mController.checkUpdates(PlayerID(1)).pendingEvents());

  // A delivery the player refuses stays at the front.
  mController.queueEvent(QueuedEventType::onePlayerQueue, PlayerID(0),
                         phaseEvent(GameEventType::startPhase, gamePlay));
  EXPECT_THROW(mController.processPlayerQueue(PlayerID(0)), ZTypes::ZException);
  EXPECT_EQ(1, mController.getQueuedEventCount(PlayerID(0)));

  // Three numbers without a player give three results: the system's -1 is rejected with its own
  // message, 3 is a valid seat with nothing to do, and 4 lies outside the four seats and throws a
  // bad parameter.
  EXPECT_EQ("Incorrect player ID for processPlayerEvent",
            thrownMessage<ZTypes::ZException>([&] { mController.processPlayerQueue(SYSTEM_PLAYER); }));
  EXPECT_NO_THROW(mController.processPlayerQueue(PlayerID(3))); // no player, but nothing queued
  EXPECT_THROW(mController.processPlayerQueue(PlayerID(static_cast<ZTypes::ZSByte>(4))),
               ZTypes::ZBadParameterException);
}

TEST_F(GameControllerTest, QueuedEventCounts) {
  seatPlayers(2);
  mController.queueEvent(QueuedEventType::allPlayerQueues, SYSTEM_PLAYER,
                         turnEvent(GameEventType::enterTurn, 0));
  // A count of -1 means that there is no queue, whereas 0 means an empty one. The announcement
  // puts one event into the queues of players 0 and 1 and none into the system queue, and seats 2
  // and 3 have no queue in a game of two.
  const struct {
    int player;
    long count;
  } cases[] = {{-1, 0}, {0, 1}, {1, 1}, {2, -1}, {3, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.count, mController.getQueuedEventCount(PlayerID(c.player))) << c.player;
  }
  // Not the host: no player has a queue.
  mController.getApplicationState().initFromMap(2, 0, false, false, false, localSeats(2));
  EXPECT_EQ(-1, mController.getQueuedEventCount(PlayerID(0)));
  // With nothing on the system queue the caller gets a default event of type -1 instead of an
  // exception.
  EXPECT_EQ(TrackedGameEvent().eventID(), mController.getQueuedSystemEvent().eventID());
  EXPECT_EQ(-1, mController.getQueuedSystemEvent().event().type()());
}

TEST_F(GameControllerTest, UpdateRecordsThroughTheListener) {
  seatPlayers(2);
  mController.addPendingEvent(PlayerID(1));
  mController.getUpdateRecords()[PlayerID(1)].raise(UpdateRecord::HAND);
  // Clears the flags for changed state, here the hand, but leaves the count of pending events
  // alone. That count goes down just through removePendingEvent.
  mController.acknowledgeUpdates(PlayerID(1));
  EXPECT_FALSE(mController.checkUpdates(PlayerID(1)).isHandDirty());
  EXPECT_EQ(1, mController.checkUpdates(PlayerID(1)).pendingEvents());
  mController.removePendingEvent(PlayerID(1));
  // The second removal finds the count at 0 already and leaves it there, so it does not become
  // negative.
  mController.removePendingEvent(PlayerID(1));
  EXPECT_EQ(0, mController.checkUpdates(PlayerID(1)).pendingEvents());
  // Every seat has its record; numbers outside the four seats have none.
  EXPECT_EQ(0, mController.checkUpdates(PlayerID(2)).pendingEvents());
  for (const int p : {4, -1}) {
    EXPECT_THROW(mController.checkUpdates(PlayerID(p)), ZTypes::ZBadParameterException) << p;
    EXPECT_THROW(mController.addPendingEvent(PlayerID(p)), ZTypes::ZBadParameterException) << p;
  }
}

// ---------------------------------------------------------------------------
// Dispatch and the phase handlers

TEST_F(GameControllerTest, FlowEventsComeOnlyFromTheSystem) {
  // Two different units refuse these events. A type the system may not send is reported by
  // GameController, a flow event from a player by GameEventTypes. The tile draw case uses an
  // uninitialised event, whose type is -1.
  const struct {
    const char* name;
    int sender;
    GameEvent event;
    const char* message;
    const char* unit; // the unit the report names
  } cases[] = {
      {"startTurnFromSystem", -1, turnEvent(GameEventType::startTurn, 0), "Unexpected system gameEvent",
       "GameController"},
      {"tileDrawFromSystem", -1, GameEvent(), "Unexpected system gameEvent", "GameController"},
      {"exitPhaseFromPlayer", 0, phaseEvent(GameEventType::exitPhase, beforeGame),
       "Unexpected flow type gameEvent generated by a player", "GameEventTypes"},
      {"updateTurnFromPlayer", 1, turnEvent(GameEventType::updateTurn, 1),
       "Unexpected flow type gameEvent generated by a player", "GameEventTypes"},
  };
  for (auto c : cases) {
    // Caught by hand because the test needs the exception's mFile besides its message, and
    // thrownMessage gives back the message alone.
    try {
      mController.handleEvent(PlayerID(c.sender), c.event, true);
      ADD_FAILURE() << c.name << ": nothing thrown";
    } catch (const ZTypes::ZException& e) {
      EXPECT_EQ(c.message, std::string(e.what())) << c.name;
      EXPECT_STREQ(c.unit, e.mFile) << c.name;
    }
  }
}

TEST_F(GameControllerTest, TileEventsGoStraightToTheReferee) {
  seatPlayers(2);
  GameEvent draw;
  draw.initTileDraw(Tile(PlayerID(1), TileType(TileType::ronin)));
  // The tile is in the hand as soon as the call returns. A player's draw takes effect at once and
  // leaves nothing on the system queue to be processed later.
  EXPECT_EQ("update", messageName(mController.handleEvent(PlayerID(1), draw, true)));
  EXPECT_TRUE(mController.getGameState().getPlayerState(PlayerID(1)).isTileInHand(TileType(TileType::ronin)));
  EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER));
}

TEST_F(GameControllerTest, OnlyTheCurrentPhaseStartsEndsOrExits) {
  seatPlayers(2);
  mController.getApplicationState().setCurrentPhase(GamePhase::initGame);
  for (const GameEventType type :
       {GameEventType::startPhase, GameEventType::endPhase, GameEventType::exitPhase}) {
    // The events are sent with commit, so a handler that failed to compare the phases would queue
    // a follow-up or move on from initGame. The two checks after the loop rule out both.
    EXPECT_EQ("phaseNotEntered", systemAnswer(phaseEvent(type, gamePlay))) << int(type());
  }
  EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER));
  EXPECT_EQ(GamePhase(GamePhase::initGame), mController.getCurrentPhase());
}

TEST_F(GameControllerTest, WithoutCommitEveryFlowHandlerOnlyChecks) {
  seatPlayers(2);
  // With commit several of these would leave a trace: configuring stores an option, and entering
  // beforeGame resets the highest player ID. The checks further down look at the queues, the
  // stored options, the phase and that ID in turn.
  const GameEvent events[] = {
      phaseEvent(GameEventType::enterPhase, beforeGame),
      configureEvent(host, player0),
      phaseEvent(GameEventType::startPhase, beforeGame),
      phaseEvent(GameEventType::endPhase, beforeGame),
      phaseEvent(GameEventType::exitPhase, beforeGame),
      turnEvent(GameEventType::updateTurn, 0),
      turnEvent(GameEventType::exitTurn, 0),
  };
  for (const GameEvent& event : events) {
    EXPECT_EQ("OK", systemAnswer(event, false)) << int(event.type()());
  }
  // No turn is played before the game.
  EXPECT_EQ("notPlayersTurn", systemAnswer(turnEvent(GameEventType::enterTurn, 0), false));
  for (const int p : {-1, 0, 1}) {
    EXPECT_EQ(0, mController.getQueuedEventCount(PlayerID(p))) << p;
  }
  EXPECT_TRUE(
      mController.getApplicationState().getPhaseConfigurations()[GamePhase(GamePhase::beforeGame)].empty());
  EXPECT_EQ(GamePhase(GamePhase::beforeGame), mController.getCurrentPhase());
  EXPECT_EQ(PlayerID(1), mController.getMaxPlayerID()); // not reset
}

TEST_F(GameControllerTest, BetweenTwoPhasesOnlyAnEntryIsTaken) {
  // invalidPhase is the state between leaving one phase and entering the next.
  mController.getApplicationState().setCurrentPhase(GamePhase::invalidPhase);
  const GameEvent notAPhase = phaseEvent(GameEventType::enterPhase, player0);
  // The check accepts a symbol that is not a phase, because for an entry the symbol is converted
  // when the event is committed; the same event throws further down. An OK without commit is thus
  // no promise that the commit will succeed. For startPhase the conversion happens either way, so
  // both rounds of the loop throw.
  EXPECT_EQ("OK", systemAnswer(notAPhase, false));
  for (const bool commit : {true, false}) {
    EXPECT_EQ("Initializing GamePhase with a bad symbol", thrownMessage<ZTypes::ZBadParameterException>([&] {
                system(phaseEvent(GameEventType::startPhase, player0), commit);
              }));
    // There is no phase to configure.
    EXPECT_EQ("phaseNotEntered", systemAnswer(configureEvent(host, player0), commit));
  }
  EXPECT_EQ("Initializing GamePhase with a bad symbol",
            thrownMessage<ZTypes::ZBadParameterException>([&] { system(notAPhase); }));
  // This event names the very phase that is current, so it is not turned away as phaseNotEntered
  // but gets an answer of its own.
  EXPECT_EQ("unauthorizedEvent", systemAnswer(phaseEvent(GameEventType::endPhase, invalidPhase), false));
  // The entry that threw has left the controller between phases, and so the valid entry that
  // follows is still accepted.
  EXPECT_EQ(GamePhase(GamePhase::invalidPhase), mController.getCurrentPhase());
  EXPECT_EQ("update", systemAnswer(phaseEvent(GameEventType::enterPhase, handSelection)));
  EXPECT_EQ(GamePhase(GamePhase::handSelection), mController.getCurrentPhase());
}

TEST_F(GameControllerTest, ConfigurePhaseKeepsTheLastValue) {
  mDriver.enterPhase(beforeGame);
  EXPECT_EQ("update", messageName(mDriver.configure(host, player0)));
  EXPECT_EQ("update", messageName(mDriver.configure(host, player1)));
  const PhaseConfiguration& options =
      mController.getApplicationState().getPhaseConfigurations()[GamePhase(GamePhase::beforeGame)];
  // The options are kept by key, so configuring host twice leaves one entry, and player1 has
  // replaced player0.
  EXPECT_EQ(1u, options.size());
  EXPECT_EQ(player1, options.at(host));
}

TEST_F(GameControllerTest, ProcessSystemQueueHandlesTheFrontEvent) {
  // An empty queue is an ordinary answer, not an error, so a caller may poll without looking at
  // the count first.
  EXPECT_EQ("noEventsPending", messageName(mController.processSystemQueue()));
  mDriver.enterPhase(beforeGame);
  const ZTypes::ID<short> eventID = mController.queueEvent(QueuedEventType::systemQueue, SYSTEM_PLAYER,
                                                           phaseEvent(GameEventType::endPhase, beforeGame));
  EXPECT_EQ("update", messageName(mController.processSystemQueue()));
  // Ending a phase does not leave it at once: the handler queues exitPhase as a separate event.
  // Processing has also acknowledged the endPhase event, hence the missing table entry below.
  EXPECT_EQ((std::vector<std::string>{"exitPhase beforeGame"}), describe(systemQueue()));
  EXPECT_EQ(-1, acknowledgementsExpected(eventID));
}

TEST_F(GameControllerTest, LeavingAfterGameStartsOverBeforeTheGame) {
  seatPlayers(2);
  // Sets the phase directly, which saves playing a whole game.
  mController.getApplicationState().setCurrentPhase(GamePhase::afterGame);
  EXPECT_EQ("update", systemAnswer(phaseEvent(GameEventType::exitPhase, afterGame)));
  EXPECT_EQ(GamePhase(GamePhase::invalidPhase), mController.getCurrentPhase());
  // The exit was announced to both seats, and the entry to beforeGame waits for their
  // acknowledgements. The steps are done by hand because settle() would also process the
  // enterPhase event that the test wants to see on the queue.
  for (ZTypes::ZUByte p = 0; p < 2; ++p) {
    mController.processPlayerQueue(PlayerID(p));
    LingoPlayer& seat = dynamic_cast<LingoPlayer&>(mController.getPlayerObject(PlayerID(p)));
    mController.acknowledgeEvent(seat.retrieveHeldEvent().eventID(), PlayerID(p));
  }
  ASSERT_EQ((std::vector<std::string>{"enterPhase beforeGame"}), describe(systemQueue()));

  // Entering beforeGame empties the queue that holds the event being handled.
  EXPECT_EQ("update", messageName(mController.processSystemQueue()));
  EXPECT_TRUE(systemQueue().empty());
  EXPECT_EQ(GamePhase(GamePhase::beforeGame), mController.getCurrentPhase());
  // Entering beforeGame with commit has put the highest player ID back to its default, so the
  // seats of the finished game no longer count.
  EXPECT_EQ(PlayerID(), mController.getMaxPlayerID());
  EXPECT_EQ("noEventsPending", messageName(mController.processSystemQueue()));
}

TEST_F(GameControllerTest, AHandlerThatThrowsLeavesItsEventQueued) {
  mController.getApplicationState().setCurrentPhase(GamePhase::invalidPhase);
  mController.queueEvent(QueuedEventType::systemQueue, SYSTEM_PLAYER,
                         phaseEvent(GameEventType::enterPhase, player0));
  // The event and its outstanding acknowledgement both survive the exception. A second call would
  // therefore meet the same event and throw again.
  EXPECT_THROW(mController.processSystemQueue(), ZTypes::ZBadParameterException);
  EXPECT_EQ(1, mController.getQueuedEventCount(SYSTEM_PLAYER));
  EXPECT_EQ(1, acknowledgementsExpected(mController.getQueuedSystemEvent().eventID()));
}

TEST_F(GameControllerTest, AdvancedHandSelectionOpensTheTurnsInTurnOrder) {
  seatPlayers(3, true, 2);
  mController.getApplicationState().setCurrentPhase(GamePhase::handSelection);
  EXPECT_EQ("update", systemAnswer(phaseEvent(GameEventType::startPhase, handSelection)));
  // The order begins with the first player, seat 2, and wraps round after the highest seat: 2, 0,
  // 1. The three turns are queued together, not one after the end of another.
  EXPECT_EQ((std::vector<std::string>{"enterTurn 2", "enterTurn 0", "enterTurn 1"}), describe(systemQueue()));
}

TEST_F(GameControllerTest, BasicHandSelectionDealsAndEndsAtOnce) {
  seatPlayers(3);
  mController.getApplicationState().setCurrentPhase(GamePhase::handSelection);
  EXPECT_EQ("update", systemAnswer(phaseEvent(GameEventType::startPhase, handSelection)));
  // In the basic game nobody chooses tiles. Starting the phase fills each hand with five tiles and
  // queues the end of the phase, without any enterTurn.
  EXPECT_EQ((std::vector<std::string>{"endPhase handSelection"}), describe(systemQueue()));
  for (ZTypes::ZUByte p = 0; p < 3; ++p) {
    EXPECT_EQ(5u, mController.getGameState().getPlayerState(PlayerID(p)).numTilesInHand());
  }
}

TEST_F(GameControllerTest, NoDrawOnceTheDealtHandsEndThePhase) {
  seatPlayers(2);
  mController.getApplicationState().setCurrentPhase(GamePhase::handSelection);
  system(phaseEvent(GameEventType::startPhase, handSelection));
  const PlayerState& hand = mController.getGameState().getPlayerState(PlayerID(0));
  GameEvent draw;
  // Looks for a tile that is still in the player's deck, so that the refusal below cannot be put
  // down to a missing tile. The loop stops at the first one, when draw is no longer empty.
  for (ZTypes::ZSByte t = 0; t < NUMBER_OF_TILE_TYPES && isEmptyDraw(draw); ++t) {
    if (hand.isTileInDeck(TileType(t))) {
      draw.initTileDraw(Tile(PlayerID(0), TileType(t)));
    }
  }
  // Comparing the saved game before and after covers the whole saved state, not just the hand and
  // the deck.
  const std::string before = mController.saveGame();
  EXPECT_EQ("notPlayersTurn", messageName(mDriver.player(PlayerID(0), draw)));
  EXPECT_EQ(before, mController.saveGame());
  // The refused draw has not disturbed the queued endPhase, which can still be processed.
  EXPECT_EQ("update", messageName(mController.processSystemQueue()));
}

TEST_F(GameControllerTest, HandSelectionEndsAfterTheLastHandIsFull) {
  seatPlayers(2, true);
  mController.getApplicationState().setCurrentPhase(GamePhase::handSelection);
  system(phaseEvent(GameEventType::startPhase, handSelection));
  // Works through the queued enterTurn events and their deliveries, so that both players can
  // choose their hands.
  mDriver.settle();

  // A hand still open: every player hears of the exit, nothing follows.
  mDriver.chooseHand(PlayerID(0));
  EXPECT_EQ((std::vector<std::string>{"exitTurn 0"}), describe(systemQueue()));
  EXPECT_EQ("update", messageName(mController.processSystemQueue()));
  EXPECT_EQ(1, mController.getQueuedEventCount(PlayerID(0)));
  EXPECT_EQ(1, mController.getQueuedEventCount(PlayerID(1)));
  // Player 1 has yet to choose, so the announcement of player 0's exit has no follow-up tied to
  // it.
  EXPECT_TRUE(mController.getApplicationState().getTriggeredEvents().empty());
  mDriver.settle();

  mDriver.chooseHand(PlayerID(1));
  EXPECT_EQ("update", messageName(mController.processSystemQueue()));
  // Processing exitTurn 1 finds both hands chosen and ties endPhase to the announcement. It is
  // still a trigger here, since neither player has acknowledged the exit.
  const TriggeredEvents& triggered = mController.getApplicationState().getTriggeredEvents();
  ASSERT_EQ(1u, triggered.size());
  EXPECT_EQ(GameEventType(GameEventType::endPhase), triggered.begin()->second.type());
  EXPECT_EQ(handSelection, triggered.begin()->second.value());
  // Delivers and acknowledges the exit, which releases endPhase, and then runs the exit from hand
  // selection and the entry into the next phase.
  mDriver.settle();
  EXPECT_EQ(GamePhase(GamePhase::cityConfiguration), mController.getCurrentPhase());
}

TEST_F(GameControllerTest, ARefusedSkipQueuesNothing) {
  seatPlayers(2);
  // The skip is sent with commit, so the empty system queue shows that the refusal stopped it
  // before any follow-up.
  EXPECT_EQ("notPlayersTurn",
            messageName(mDriver.player(PlayerID(1), turnEvent(GameEventType::skipTurn, 1))));
  EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER));
}

TEST_F(GameControllerTest, UpdateTurnDrivesOnlyComputerPlayers) {
  seatPlayers(2);
  GamePlayers& players = mController.getGamePlayers();
  // The seat's entry in players holds the double from here on. The raw pointer is kept to steer
  // and inspect it, must not be deleted here, and is good as long as that entry is not replaced.
  PlayerDouble* const computer = new PlayerDouble(PlayerID(1), mController.getGameState(), players);
  players[PlayerID(1)] = PlayerPtr(computer);

  // Seat 0 is local and takes its turn through events from outside. The update is accepted but not
  // queued again, unlike that of an idle computer player.
  EXPECT_EQ("update", systemAnswer(turnEvent(GameEventType::updateTurn, 0)));
  EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER));

  // Statuses that an update cannot act on: a player that is merely ready, a number outside the
  // known ones, and a finished turn when the double has no turn to hand over. Each ends in
  // criticalFailure with nothing queued.
  const struct {
    const char* name;
    Player::TurnStatus status;
  } failures[] = {
      {"ready", Player::ready},
      {"unknownStatus", Player::TurnStatus(5)},
      {"completeWithoutTurn", Player::turnComplete},
  };
  for (const auto& f : failures) {
    computer->setStatus(f.status);
    EXPECT_EQ("criticalFailure", systemAnswer(turnEvent(GameEventType::updateTurn, 1))) << f.name;
    EXPECT_EQ(0, mController.getQueuedEventCount(SYSTEM_PLAYER)) << f.name;
  }
  // The three failures were noticed before anything was delivered to the player, so the single
  // delivery below belongs to the idle case.
  EXPECT_TRUE(computer->deliveredEvents().empty());

  // Idle: one delivery, acknowledged at once, and the event comes round again.
  computer->setStatus(Player::idle);
  EXPECT_EQ("update", systemAnswer(turnEvent(GameEventType::updateTurn, 1)));
  ASSERT_EQ(1u, computer->deliveredEvents().size());
  EXPECT_EQ(-1, acknowledgementsExpected(computer->deliveredEvents()[0].eventID()));
  EXPECT_EQ((std::vector<std::string>{"updateTurn 1"}), describe(systemQueue()));

  // Seat 3 has no player in a game of two, and an update for it throws instead of giving an
  // answer.
  EXPECT_EQ("Index out of bounds for player ptr array", thrownMessage<ZTypes::ZBadParameterException>([&] {
              system(turnEvent(GameEventType::updateTurn, 3));
            }));
}

// ---------------------------------------------------------------------------
// Game options

typedef std::vector<std::pair<ZTypes::Symbol, ZTypes::Symbol>> Options;

// A complete set of options for a host with two local seats. host and playerID name the same
// player, which makes this controller the host. firstPlayer and playerCount take value symbols,
// not player symbols, and some of the cases below break just that rule.
const Options HOST_OF_TWO = {{host, player0},       {playerID, player0},    {playerCount, value2},
                             {firstPlayer, value0}, {advancedGame, value0}, {classicRules, value0},
                             {player0, local},      {player1, local}};

// Returns a changed copy, as options is passed by value and the base list stays intact. A known
// key gets its new value in place and an unknown one is appended: changing playerCount and adding
// player2 to HOST_OF_TWO rewrites the third entry and adds a ninth.
Options with(Options options, std::initializer_list<std::pair<ZTypes::Symbol, ZTypes::Symbol>> changes) {
  for (const auto& change : changes) {
    bool found = false;
    for (auto& option : options) {
      if (option.first == change.first) {
        option.second = change.second;
        found = true;
      }
    }
    if (!found) {
      options.push_back(change);
    }
  }
  return options;
}

// Returns a copy without the key. If the key is not in the list, the copy equals the original.
Options without(Options options, ZTypes::Symbol key) {
  options.erase(std::remove_if(options.begin(), options.end(), [&](const auto& o) { return o.first == key; }),
                options.end());
  return options;
}

class GameOptionsTest : public GameControllerTest {
protected:
  void SetUp() override {
    // The override replaces the base version, so without this call the random generator would not
    // be seeded.
    GameControllerTest::SetUp();
    mMaps.store(ISLANDS, RulesTestSupport::playableDefinition(2));
    // Signed and valid, but its cities hold the pieces of a three-player game.
    RulesTestSupport::GeneratedMapLayout layout;
    // Builds the map for three players and then declares it to be for two. The signature is
    // computed after that change, so that it belongs to the definition as stored.
    layout.playerCount = 3;
    Tavrel::GameMapDefinition unplayable = RulesTestSupport::generatedMapDefinition(layout);
    unplayable.setPlayerCount(2);
    unplayable.calculateSignature();
    ASSERT_TRUE(unplayable.isValid());
    mMaps.store(map3, unplayable);
    // Reaches gameOptions through the regular events instead of setting the phase. If the
    // assertion below fails, the test body is not run.
    mDriver.enterPhase(beforeGame);
    mDriver.endPhase(beforeGame);
    mDriver.settle();
    ASSERT_EQ(GamePhase(GamePhase::gameOptions), mController.getCurrentPhase());
  }
  // ASSERT_EQ returns from the enclosing function, which must therefore return void. It ends this
  // helper alone, and the calling test carries on.
  void configure(const Options& options) {
    for (const auto& option : options) {
      ASSERT_EQ("update", messageName(mDriver.configure(option.first, option.second)));
    }
  }
  std::string endOptions(bool commit) { return messageName(mDriver.endPhase(gameOptions, commit)); }

  // The key of the stored two-player map, the same symbol that the cases write as map2.
  static constexpr ZTypes::Symbol ISLANDS = map2;
};

struct OptionsCase {
  const char* name;
  Options options;
  const char* check;  // the answer without commit
  const char* commit; // the answer with it
};

// The rows copy HOST_OF_TWO, which has to stay above them, since objects in one file are
// initialised in the order of their definition. Where check and commit differ, the fault comes to
// light only when the seats are really set up: in seatOfNoPlayerType, host is no kind of player,
// yet the check answers OK.
const OptionsCase OPTIONS_CASES[] = {
    {"complete", HOST_OF_TWO, "OK", "update"},
    {"onlyThreeKeys",
     {{host, player0}, {playerID, player0}, {playerCount, value2}},
     "incompleteConfiguration",
     "incompleteConfiguration"},
    {"noClassicRules", without(HOST_OF_TWO, classicRules), "incompleteConfiguration",
     "incompleteConfiguration"},
    {"fivePlayers", with(HOST_OF_TWO, {{playerCount, value5}}), "incorrectConfiguration",
     "incorrectConfiguration"},
    // The map is looked up before the player count is read at all.
    {"mapNeverLoaded", with(HOST_OF_TWO, {{gameMap, map4}, {playerCount, player0}}), "missingMap",
     "missingMap"},
    {"mapBeforeIncompleteSeats", with(without(HOST_OF_TWO, player1), {{gameMap, map4}}), "missingMap",
     "missingMap"},
    {"mapWithoutThreePlayerLayout",
     with(HOST_OF_TWO, {{gameMap, map2}, {playerCount, value3}, {player2, local}}), "incorrectConfiguration",
     "incorrectConfiguration"},
    {"storedMap", with(HOST_OF_TWO, {{gameMap, map2}}), "OK", "update"},
    {"storedMapOfOtherPieces", with(HOST_OF_TWO, {{gameMap, map3}}), "incorrectConfiguration",
     "incorrectConfiguration"},
    {"firstPlayerNoSeat", with(HOST_OF_TWO, {{firstPlayer, value2}}), "incorrectConfiguration",
     "incorrectConfiguration"},
    {"firstPlayerNoNumber", with(HOST_OF_TWO, {{firstPlayer, player1}}), "incorrectConfiguration",
     "incorrectConfiguration"},
    {"hostWithoutThirdSeat", with(HOST_OF_TWO, {{playerCount, value3}}), "incompleteConfiguration",
     "incompleteConfiguration"},
    // A guest's seats are not checked, but it needs them all the same.
    {"guestWithoutThirdSeat", with(HOST_OF_TWO, {{playerID, player1}, {playerCount, value3}}), "OK",
     "incorrectConfiguration"},
    {"seatOfNoPlayerType", with(HOST_OF_TWO, {{player1, host}}), "OK", "incorrectConfiguration"},
};

// Adds the parameter to the fixture, so every case starts with a newly prepared controller in
// gameOptions.
class GameOptionsCheckTest : public GameOptionsTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(GameOptionsCheckTest, AnswersTheFirstFaultInOrder) {
  configure(GetParam().options);
  const std::string saved = mController.saveGame();
  // A copy, not a reference, because the comparison after a refusal needs the options as they were
  // before the phase was ended.
  const PhaseConfiguration options =
      mController.getApplicationState().getPhaseConfigurations()[GamePhase(GamePhase::gameOptions)];
  // The check runs before the commit on the same controller. If it changed anything, the
  // comparison with the saved game after a refusal would show it.
  EXPECT_EQ(GetParam().check, endOptions(false));
  EXPECT_EQ(GetParam().commit, endOptions(true));
  const bool ended = std::string(GetParam().commit) == "update";
  // A successful end leaves exactly one event, the exit from the phase; a refusal leaves none.
  EXPECT_EQ(ended ? 1 : 0, mController.getQueuedEventCount(SYSTEM_PLAYER));
  if (!ended) {
    // A refusal changes nothing, the options included.
    EXPECT_EQ(saved, mController.saveGame());
    EXPECT_EQ(options,
              mController.getApplicationState().getPhaseConfigurations()[GamePhase(GamePhase::gameOptions)]);
  }
}

// The case name becomes part of the test name, so it must be unique in the table and may not
// contain spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Options, GameOptionsCheckTest, ::testing::ValuesIn(OPTIONS_CASES),
                         [](const ::testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

TEST_F(GameOptionsTest, APlayerCountThatIsNoNumberThrows) {
  // player0 is a player symbol and has no number to read as a count. Unlike the faults in the
  // table it throws, and does so even without commit. With an unknown map in the options the same
  // count goes unnoticed, because missingMap is answered first.
  configure(with(HOST_OF_TWO, {{playerCount, player0}}));
  EXPECT_EQ("No value established for passed value",
            thrownMessage<ZTypes::ZException>([&] { endOptions(false); }));
}

TEST_F(GameOptionsTest, TheHostSeatsEveryPlayerAndListensToThem) {
  // Differs from the base list in every setting it can read back. classicRules gets value7 and
  // still comes out as true, so the setting is not limited to value0 and value1.
  configure(with(HOST_OF_TWO, {{playerCount, value3},
                               {firstPlayer, value2},
                               {advancedGame, value1},
                               {classicRules, value7},
                               {player2, remote},
                               {gameMap, map2}}));
  // Replaces the two-player map under the same key after the options were set. This works because
  // the map is looked up when the phase ends; with the map from SetUp the same options would be
  // refused, as in mapWithoutThreePlayerLayout.
  mMaps.store(ISLANDS, RulesTestSupport::playableDefinition(3));
  EXPECT_EQ("update", endOptions(true));

  EXPECT_TRUE(mController.isBroadcasting());
  EXPECT_EQ(PlayerID(2), mController.getMaxPlayerID());
  // There is one queue for each of the three seats, the remote one included.
  EXPECT_EQ(3u, mController.getApplicationState().getPlayerEventQueues().size());
  const GameConfiguration& configuration = mController.getGameConfiguration();
  EXPECT_EQ(3, configuration.getPlayerCount());
  EXPECT_EQ(2, configuration.getFirstPlayer());
  EXPECT_TRUE(configuration.getAdvancedGame());
  EXPECT_TRUE(configuration.getClassicRules());
  EXPECT_EQ(ISLANDS, configuration.getGameMap());
  EXPECT_EQ(&mController, mController.getGamePlayers().getListener());
  EXPECT_EQ(remote, mController.getPlayer(PlayerID(2))->type());
  EXPECT_EQ((std::vector<std::string>{"exitPhase gameOptions"}), describe(systemQueue()));
}

TEST_F(GameOptionsTest, AGuestQueuesNothingForThePlayers) {
  // host stays player0 while this controller takes player1, and that difference makes it a guest.
  // It still seats two players, hence the highest ID 1, but gets no player queues and does not
  // listen to the players.
  configure(with(HOST_OF_TWO, {{playerID, player1}, {player0, remote}}));
  EXPECT_EQ("update", endOptions(true));
  EXPECT_FALSE(mController.isBroadcasting());
  EXPECT_EQ(PlayerID(1), mController.getMaxPlayerID());
  EXPECT_EQ(0u, mController.getApplicationState().getPlayerEventQueues().size());
  EXPECT_EQ(nullptr, mController.getGamePlayers().getListener());

  // The next phase follows at once, without announcements; the exit of a
  // turn ended here goes onto the system queue all the same.
  mDriver.settle();
  EXPECT_EQ(GamePhase(GamePhase::initGame), mController.getCurrentPhase());
  mDriver.chooseHand(PlayerID(1));
  EXPECT_EQ((std::vector<std::string>{"exitTurn 1"}), describe(systemQueue()));
  // The exit of the turn did not create any queue for the players: -1 again means that there is
  // none, not that it is empty.
  EXPECT_EQ(-1, mController.getQueuedEventCount(PlayerID(0)));
}

} // namespace
} // namespace Tavrel
