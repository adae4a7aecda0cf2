/*
 * Turns model objects into text and back through string streams, and compares two application
 * states with gtest checks that descend from state to queues and turns and from there to single
 * events. A straight comparison enters through expectSameApplicationState; expectLoadedAsSaved
 * takes a state whose seats may still hold events and first works out what a load makes of them. A
 * failed ASSERT ends only the helper it stands in, so the callers go on and one difference can be
 * reported at several levels. The helpers keep no state, but CerrCapture swaps the process-wide
 * buffer of std::cerr while it lives.
 */
#pragma once
// Helpers for the saved-game tests: records to and from text, and field by
// field comparisons of what a saved game carries.

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "foundation/ZSerialize.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "rules/ApplicationState.h"
#include "rules/GamePlayers.h"
#include "rules/LingoPlayer.h"
#include "rules/SerializationUtility.h"

namespace RulesTestSupport {

// The seats' player types, one a seat.
inline Tavrel::PlayerTypes typesOf(const std::vector<ZTypes::Symbol>& types) {
  Tavrel::PlayerTypes result;
  // Sized before the loop, which assigns by index: two types give seats 0 and 1, an empty list
  // gives no seats.
  result.resize(static_cast<std::int64_t>(types.size()));
  for (std::size_t p = 0; p < types.size(); ++p) {
    result[p] = types[p];
  }
  return result;
}

// Records, containers and scalars alike.
template <typename Record> std::string recordText(const Record& record) {
  using Tavrel::SerializationUtility::writeSerialObjectData;
  using ZUtilities::writeSerialObjectData;
  std::ostringstream out;
  // The call is unqualified so that overload resolution picks from both namespaces named above;
  // qualifying it would shut out the record types or the scalars that only the other one handles.
  writeSerialObjectData(out, record);
  return out.str();
}

// Fills the caller's record in place. The stream is local, so text left over behind the record is
// dropped without notice.
template <typename Record> void readRecord(const std::string& text, Record& record) {
  using Tavrel::SerializationUtility::readSerialObjectData;
  using ZUtilities::readSerialObjectData;
  std::istringstream in(text);
  readSerialObjectData(in, record);
}

inline std::string savedText(const Tavrel::ApplicationState& state) {
  std::ostringstream out;
  ZUtilities::writeSerialObject(out, state);
  return out.str();
}

// Reads straight into the given state without a GameController, so no referee message comes back;
// a test of refusals has to load through the controller.
inline void loadText(const std::string& text, Tavrel::ApplicationState& state) {
  std::istringstream in(text);
  ZUtilities::readSerialObject(in, state);
}

// Keeps what the code under test writes to std::cerr out of the test log.
class CerrCapture {
public:
  // mText must stay declared before mSaved: members are initialised in that order, and this
  // initialiser already hands out mText's buffer.
  CerrCapture() : mSaved(std::cerr.rdbuf(mText.rdbuf())) {}
  // Runs before mText is destroyed, so std::cerr never points at a dead buffer. Nested captures
  // must end in reverse order, which scoping gives; a copy would restore the buffer a second time,
  // hence the deleted copies.
  ~CerrCapture() { std::cerr.rdbuf(mSaved); }
  CerrCapture(const CerrCapture&) = delete;
  CerrCapture& operator=(const CerrCapture&) = delete;

  std::string text() const { return mText.str(); }

private:
  std::ostringstream mText;
  std::streambuf* mSaved;
};

inline void expectSameEvent(const Tavrel::GameEvent& a, const Tavrel::GameEvent& b) {
  // Fatal, because the branches below choose the fields to compare by a's type alone.
  ASSERT_EQ(a.type(), b.type());
  EXPECT_EQ(a.isTranslated(), b.isTranslated());
  const ZTypes::ZSByte type = a.type()();
  // The ranges rest on the order of the enumerators: up to endPhase an event is compared by
  // property and value, then up to undoPlay by player, and beyond that by hex and tile or piece. A
  // new event type has to be placed in the range whose fields it carries.
  if (type <= Tavrel::GameEventType::endPhase) {
    EXPECT_EQ(a.property(), b.property());
    EXPECT_EQ(a.value(), b.value());
  } else if (type <= Tavrel::GameEventType::undoPlay) {
    EXPECT_EQ(a.playerID(), b.playerID());
  } else {
    // Of the events in this last range, a capture alone has its player compared.
    if (type == Tavrel::GameEventType::pieceCapture) {
      EXPECT_EQ(a.playerID(), b.playerID());
    }
    EXPECT_EQ(a.hexID(), b.hexID());
    EXPECT_EQ(a.tileDetails().mLocation, b.tileDetails().mLocation);
    if (type == Tavrel::GameEventType::tileSelection || type == Tavrel::GameEventType::tileDraw ||
        type == Tavrel::GameEventType::tilePlacement) {
      EXPECT_EQ(a.tile(), b.tile());
    } else {
      EXPECT_EQ(a.piece(), b.piece());
    }
    // An exchange has had its first piece and hex compared above; its second piece, with hex and
    // city, comes on top.
    if (type == Tavrel::GameEventType::pieceExchange) {
      EXPECT_EQ(a.piece2(), b.piece2());
      EXPECT_EQ(a.hexID2(), b.hexID2());
      EXPECT_EQ(a.cityID2(), b.cityID2());
    }
  }
}

inline void expectSameTurn(const Tavrel::Turn& a, const Tavrel::Turn& b) {
  EXPECT_EQ(a.playerID(), b.playerID());
  EXPECT_EQ(a.isSkipped(), b.isSkipped());
  EXPECT_TRUE(a.drawnTiles() == b.drawnTiles());
  // Equal counts keep the indexing below in range: with 3 plays against 2, the helper returns
  // before it asks for play 2 of the shorter turn.
  ASSERT_EQ(a.numPlays(), b.numPlays());
  for (ZTypes::ZULong p = 0; p < a.numPlays(); ++p) {
    ASSERT_EQ(a.play(p).numEvents(), b.play(p).numEvents());
    for (ZTypes::ZULong e = 0; e < a.play(p).numEvents(); ++e) {
      expectSameEvent(a.play(p).event(e), b.play(p).event(e));
    }
  }
}

// The board (its own comparison), the hand capacities it leaves out, and the
// game state's own fields.
inline void expectSameGameState(const Tavrel::GameState& a, const Tavrel::GameState& b) {
  // The casts select the comparison of BasicGameState, so the fields GameState adds need their own
  // checks below. A field added to GameState goes unnoticed until it gets a line here.
  EXPECT_TRUE(static_cast<const Tavrel::BasicGameState&>(a) == static_cast<const Tavrel::BasicGameState&>(b));
  ASSERT_EQ(a.playerStates().size(), b.playerStates().size());
  for (ZTypes::ZULong p = 0; p < a.playerStates().size(); ++p) {
    EXPECT_EQ(a.playerStates()[p].handCapacity(), b.playerStates()[p].handCapacity());
  }
  EXPECT_EQ(a.playerStateSymbol(), b.playerStateSymbol());
  EXPECT_EQ(a.pieceInPlay(), b.pieceInPlay());
  EXPECT_EQ(a.tileTypeInPlay(), b.tileTypeInPlay());
  EXPECT_EQ(a.hexInPlay(), b.hexInPlay());
  EXPECT_EQ(a.canReturnTile(), b.canReturnTile());
  EXPECT_EQ(a.liftedTile(), b.liftedTile());
  EXPECT_EQ(a.currentTurnNumber(), b.currentTurnNumber());
  EXPECT_EQ(a.currentPlayNumber(), b.currentPlayNumber());
  ASSERT_EQ(a.numTurns(), b.numTurns());
  for (std::size_t t = 0; t < a.numTurns(); ++t) {
    expectSameTurn(a.turn(t), b.turn(t));
  }
}

inline void expectSameQueue(const Tavrel::EventQueue& a, const Tavrel::EventQueue& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].eventID(), b[i].eventID());
    expectSameEvent(a[i].event(), b[i].event());
  }
}

// Everything a saved game carries but the update records and the player
// queues; the phase configurations never come back.
inline void expectSameStateBesidesQueues(const Tavrel::ApplicationState& a,
                                         const Tavrel::ApplicationState& b) {
  EXPECT_TRUE(a.getGameConfiguration() == b.getGameConfiguration());
  expectSameGameState(a.getGameState(), b.getGameState());
  EXPECT_EQ(a.getCurrentPhase(), b.getCurrentPhase());
  ASSERT_EQ(a.getGamePlayers().size(), b.getGamePlayers().size());
  for (std::size_t seat = 0; seat < a.getGamePlayers().size(); ++seat) {
    const Tavrel::PlayerPtr& pa = a.getGamePlayers()[seat];
    const Tavrel::PlayerPtr& pb = b.getGamePlayers()[seat];
    // A null player on either side stops here, before the pointers are followed.
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(pa->playerID(), pb->playerID());
    EXPECT_EQ(pa->type(), pb->type());
    EXPECT_EQ(pa->status(), pb->status());
    EXPECT_EQ(pa->isAI(), pb->isAI());
  }
  EXPECT_EQ(a.getMaxPlayerID(), b.getMaxPlayerID());
  expectSameQueue(a.getSystemEventQueue(), b.getSystemEventQueue());
  EXPECT_EQ(a.getEventAcknowledgements(), b.getEventAcknowledgements());
  // The loop looks up a's entries in b and not the reverse, so an extra entry in b shows only in
  // this size check.
  ASSERT_EQ(a.getTriggeredEvents().size(), b.getTriggeredEvents().size());
  for (const Tavrel::TriggeredEvents::value_type& entry : a.getTriggeredEvents()) {
    const Tavrel::TriggeredEvents::const_iterator other = b.getTriggeredEvents().find(entry.first);
    ASSERT_TRUE(other != b.getTriggeredEvents().end());
    expectSameEvent(entry.second, other->second);
  }
  EXPECT_EQ(a.getNextEventID(), b.getNextEventID());
}

inline void expectSameQueues(const Tavrel::PlayerIDToEventQueue& a, const Tavrel::PlayerIDToEventQueue& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t p = 0; p < a.size(); ++p) {
    expectSameQueue(a[p], b[p]);
  }
}

inline void expectSameApplicationState(const Tavrel::ApplicationState& a, const Tavrel::ApplicationState& b) {
  expectSameStateBesidesQueues(a, b);
  EXPECT_TRUE(a.getUpdateRecords() == b.getUpdateRecords());
  expectSameQueues(a.getPlayerEventQueues(), b.getPlayerEventQueues());
}

// The events a host-driven seat holds, unfetched, when its game is saved.
inline const std::deque<Tavrel::TrackedGameEvent>* heldEvents(const Tavrel::ApplicationState& state,
                                                              std::size_t seat) {
  const Tavrel::GamePlayers& players = state.getGamePlayers();
  if (seat >= players.size()) {
    return nullptr;
  }
  // Null means the seat is not a LingoPlayer, or is empty; a LingoPlayer with nothing to fetch
  // gives a pointer to an empty deque. The pointer refers to the player's own events, so it must
  // not outlive the state.
  const Tavrel::LingoPlayer* const player = dynamic_cast<const Tavrel::LingoPlayer*>(players[seat].get());
  return player != nullptr ? &player->heldEvents() : nullptr;
}

// A saved game gives the events a seat holds back to the seat's queue, in
// front of what is queued, and no longer counts them as pending: the loaded
// game holds what the saved one holds with those events not yet delivered.
inline void expectLoadedAsSaved(const Tavrel::ApplicationState& loaded,
                                const Tavrel::ApplicationState& saved) {
  expectSameStateBesidesQueues(loaded, saved);
  // Copies, so the expected result can be built up while the saved state stays as it was.
  Tavrel::UpdateRecords updates = saved.getUpdateRecords();
  Tavrel::PlayerIDToEventQueue queues = saved.getPlayerEventQueues();
  for (std::size_t seat = 0; seat < queues.size(); ++seat) {
    const std::deque<Tavrel::TrackedGameEvent>* const held = heldEvents(saved, seat);
    if (held != nullptr) {
      // Inserted as one range, which keeps the order: held events 1, 2 and a queue of 3 become 1,
      // 2, 3.
      queues[seat].insert(queues[seat].begin(), held->begin(), held->end());
      for (std::size_t e = 0; e < held->size(); ++e) {
        // Called once for each held event, so two held events lower the seat's pending count
        // twice. The seat number serves as the player ID here.
        updates[Tavrel::PlayerID(static_cast<ZTypes::ZSByte>(seat))].removePendingEvent();
      }
    }
    const std::deque<Tavrel::TrackedGameEvent>* const kept = heldEvents(loaded, seat);
    // Null passes too, since a seat that is no LingoPlayer has nowhere to hold events.
    EXPECT_TRUE(kept == nullptr || kept->empty()) << "seat " << seat;
  }
  EXPECT_TRUE(loaded.getUpdateRecords() == updates);
  expectSameQueues(loaded.getPlayerEventQueues(), queues);
}

} // namespace RulesTestSupport
