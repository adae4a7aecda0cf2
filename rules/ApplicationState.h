#pragma once
// The whole state of one game: its configuration, the board with the record
// of turns, the players' update records, the referee working on them, the
// current phase with the options collected per phase, the player objects, and
// the event queues with their acknowledgement and trigger tables and the
// event-ID counter. The game controller owns the current one; snapshots are
// copies of it and a saved game is this object written out, member by member
// in the order below.

#include <deque>
#include <unordered_map>
#include <vector>

#include "foundation/ZTypes.h"
#include "model/GameConfiguration.h"
#include "model/GameEvents.h"
#include "model/GameMapDefinition.h"
#include "model/GameState.h"
#include "model/TavrelTypes.h"
#include "rules/GamePhase.h"
#include "rules/GamePlayers.h"
#include "rules/PhaseConfigurations.h"
#include "rules/RefereeController.h"
#include "rules/RefereeMessages.h"
#include "rules/UpdateRecord.h"

namespace Tavrel {

// A queue of tracked events, oldest first.
typedef std::deque<TrackedGameEvent> EventQueue;
// One queue per player; the logical size is the player count on the instance
// that runs the game for everybody, 0 elsewhere.
typedef ZTypes::IDIndexedContainer<PlayerID, ZTypes::ZArray<EventQueue, MAX_PLAYERS>> PlayerIDToEventQueue;
// Per event ID, the acknowledgements still expected.
typedef std::unordered_map<ZTypes::ID<short>, short> EventAcknowledgements;
// Per event ID, the event that goes onto the system queue once that ID is
// fully acknowledged.
typedef std::unordered_map<ZTypes::ID<short>, GameEvent> TriggeredEvents;
// The player type of each seat.
typedef ZTypes::IDIndexedContainer<PlayerID, ZTypes::ZArray<ZTypes::Symbol, MAX_PLAYERS>> PlayerTypes;

class ApplicationState {
public:
  // Two players on the built-in board, phase beforeGame, no players, empty
  // queues and tables, next event ID 0.
  ApplicationState();
  // A complete, independent copy: only the player table's listener is shared,
  // so the copy's players report to the same controller.
  ApplicationState(const ApplicationState& other);
  ApplicationState& operator=(const ApplicationState&) = delete;
  ~ApplicationState();

  // Back to the state before a game: two players on the built-in board, first
  // player 0, basic game; no phase options, players, queues or tables. The
  // classic-rules option, the board, the referee, the phase and the event
  // counter stay.
  void reset();

  // Set-up on a stored custom map. The map must be stored and its definition
  // for the player count valid ("Specified game map has not been loaded into
  // the application", "Specified game map is invalid") and its board must
  // build; all three are checked before anything changes.
  void init(unsigned char playerCount, unsigned char firstPlayer, bool advancedGame, bool classicRules,
            bool host, const PlayerTypes& playerTypes, ZTypes::Symbol gameMap);
  // Set-up on the built-in board for the player count.
  void initFromMap(unsigned char playerCount, unsigned char firstPlayer, bool advancedGame, bool classicRules,
                   bool host, const PlayerTypes& playerTypes);

  // Rebuilds the board of a configuration that names a custom map from the
  // store: missingMap when the store lacks it, invalidMap when its definition
  // for the player count is not valid (nothing changes then), else OK.
  RefereeMessage setupGameMap();

  // One of the predetermined games for tests and demonstrations, on a stored
  // custom map: the last digit of the code chooses the players and options,
  // an odd tens digit the classic rules. Answers the phase to enter next and
  // leaves the current phase invalidPhase. Every refusal comes before
  // anything changes.
  GamePhase restoreApplicationState(unsigned char stateCode, ZTypes::Symbol gameMap);

  // Throws unless the player has a seat with a player object.
  void validatePlayer(PlayerID player) const;

  // The hand capacity of a player type; "Symbol is not a player type" for
  // any other symbol.
  static HandCapacity getHandCapacityForPlayerType(ZTypes::Symbol type);

  // The members, for the controller and the saved game.
  GameConfiguration& getGameConfiguration() { return mGameConfiguration; }
  const GameConfiguration& getGameConfiguration() const { return mGameConfiguration; }
  GameState& getGameState() { return mGameState; }
  const GameState& getGameState() const { return mGameState; }
  UpdateRecords& getUpdateRecords() { return mUpdates; }
  const UpdateRecords& getUpdateRecords() const { return mUpdates; }
  RefereeController& getRefereeController() { return mRefereeController; }
  const RefereeController& getRefereeController() const { return mRefereeController; }
  GamePhase getCurrentPhase() const { return mCurrentPhase; }
  void setCurrentPhase(GamePhase phase) { mCurrentPhase = phase; }
  PhaseConfigurations& getPhaseConfigurations() { return mPhaseConfigurations; }
  const PhaseConfigurations& getPhaseConfigurations() const { return mPhaseConfigurations; }
  GamePlayers& getGamePlayers() { return mGamePlayers; }
  const GamePlayers& getGamePlayers() const { return mGamePlayers; }
  PlayerID getMaxPlayerID() const { return mMaxPlayerID; }
  void setMaxPlayerID(PlayerID player) { mMaxPlayerID = player; }
  PlayerIDToEventQueue& getPlayerEventQueues() { return mPlayerEventQueues; }
  const PlayerIDToEventQueue& getPlayerEventQueues() const { return mPlayerEventQueues; }
  EventQueue& getSystemEventQueue() { return mSystemEventQueue; }
  const EventQueue& getSystemEventQueue() const { return mSystemEventQueue; }
  EventAcknowledgements& getEventAcknowledgements() { return mEventAcknowledgements; }
  const EventAcknowledgements& getEventAcknowledgements() const { return mEventAcknowledgements; }
  TriggeredEvents& getTriggeredEvents() { return mTriggeredEvents; }
  const TriggeredEvents& getTriggeredEvents() const { return mTriggeredEvents; }
  ZTypes::ID<short> getNextEventID() const { return mNextEventID; }
  void setNextEventID(ZTypes::ID<short> eventID) { mNextEventID = eventID; }

private:
  void setupPlayers(unsigned char playerCount, bool host, const PlayerTypes& playerTypes);
  GamePhase restoreGameState(unsigned char stateCode);

  GameConfiguration mGameConfiguration;
  GameState mGameState;
  UpdateRecords mUpdates;
  RefereeController mRefereeController;
  GamePhase mCurrentPhase;
  PhaseConfigurations mPhaseConfigurations;
  GamePlayers mGamePlayers;
  PlayerID mMaxPlayerID;
  PlayerIDToEventQueue mPlayerEventQueues;
  EventQueue mSystemEventQueue;
  EventAcknowledgements mEventAcknowledgements;
  TriggeredEvents mTriggeredEvents;
  ZTypes::ID<short> mNextEventID;
};

// ---------------------------------------------------------------------------
// The store of custom maps

// The globals record owns the one store that the host movie fills and
// registers it here for the life of the engine; with none registered no
// custom map is known. The core only reads it.
void setCustomMapStore(const GameMapsHashMap* store);
const GameMapsHashMap* getCustomMapStore();
// The stored entry of a map, or null.
const GameMapDefinitions* findCustomMap(ZTypes::Symbol gameMap);
// The stored definition of a map for the player count (2 to 4), or null when
// the map is not stored; the definition may still be invalid.
const GameMapDefinition* findCustomMapDefinition(ZTypes::Symbol gameMap, unsigned playerCount);

// An entry is usable only when all three of its definitions (2, 3 and 4
// players) are valid.
bool isValidGameMapSet(const GameMapDefinitions& entry);
// The symbols of all stored maps, in the store's own order.
std::vector<ZTypes::Symbol> getMapSymbols(const GameMapsHashMap& store);

} // namespace Tavrel
