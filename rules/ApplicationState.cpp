/*
 * Holds the whole application's game: it sets up configuration, players, update lists and event
 * queues, and restores predetermined games from a numeric code. Both init paths first settle the
 * configuration and its map, then go through setupPlayers, which starts the referee and fills the
 * seats. A restore checks the map, resets, calls init with a table row and may then run the
 * opening phases. Custom maps come from a store shared through one file-level pointer, which the
 * lookup functions at the end read.
 */
#include "rules/ApplicationState.h"

#include "model/TavrelSymbols.h"
#include "rules/ComputerPlayers.h"
#include "rules/LingoPlayer.h"

namespace Tavrel {

namespace {

// Not owned: whoever sets it must keep the store alive while it is in use. While it is null, every
// lookup finds nothing.
const GameMapsHashMap* gCustomMapStore = nullptr;

// The predetermined games, by the last digit of the code.
struct PredeterminedGame {
  unsigned char playerCount;
  // Only the first playerCount entries are read; the rest stay at their default.
  ZTypes::Symbol types[MAX_PLAYERS];
  unsigned char firstPlayer;
  bool advancedGame;
};

// Code 23 picks row 3, a three-player game with one local and two computer seats. Rows 6 to 9 are
// the advanced games.
const PredeterminedGame PREDETERMINED_GAMES[10] = {
    {2, {local, AI2}, 0, false},
    {2, {local, AI2}, 1, false},
    {2, {local, local}, 0, false},
    {3, {local, AI2, AI0}, 0, false},
    {4, {local, AI2, local, AI0}, 0, false},
    {4, {local, AI2, AI0, AI0}, 0, false},
    {2, {local, AI2}, 0, true},
    {2, {local, AI2}, 1, true},
    {2, {local, local}, 0, true},
    {4, {local, AI2, local, AI0}, 0, true},
};

bool isUnimplementedStateCode(unsigned char stateCode) {
  return stateCode >= 10 && stateCode <= 19;
}

// The definition the set-up will use; throws the set-up's own messages. A
// valid definition can still name hexes the board refuses, so it is built
// once on a scratch configuration: its refusal comes before anything changes.
const GameMapDefinition& customMapDefinitionFor(ZTypes::Symbol gameMap, unsigned playerCount) {
  const GameMapDefinition* const definition = findCustomMapDefinition(gameMap, playerCount);
  if (definition == nullptr) {
    Z_THROW(ZTypes::ZException, "Specified game map has not been loaded into the application");
  }
  if (!definition->isValid()) {
    Z_THROW(ZTypes::ZException, "Specified game map is invalid");
  }
  GameConfiguration scratch;
  scratch.setupCustomMap(gameMap, *definition);
  return *definition;
}

void clearQueues(PlayerIDToEventQueue& queues) {
  // Shrinking alone would leave old events in the slots, and a later resize would bring them back,
  // so each slot up to the maximum is cleared too.
  queues.resize(0);
  for (std::size_t p = 0; p < queues.max_size(); ++p) {
    queues[p].clear();
  }
}

} // namespace

// The referee and the player table are built on mGameState, and that on mGameConfiguration, so the
// members they depend on must be declared before them.
ApplicationState::ApplicationState()
    : mGameConfiguration(), mGameState(mGameConfiguration), mUpdates(),
      mRefereeController(mGameState, mUpdates), mCurrentPhase(GamePhase::beforeGame), mPhaseConfigurations(),
      mGamePlayers(mGameState), mMaxPlayerID(), mPlayerEventQueues(), mSystemEventQueue(),
      mEventAcknowledgements(), mTriggeredEvents(), mNextEventID(0) {}

// The game state, referee and player table are tied to this object's own members, not to those of
// other. That is why the referee and players are constructed afresh and take over other's contents
// by assignment in the body.
ApplicationState::ApplicationState(const ApplicationState& other)
    : mGameConfiguration(other.mGameConfiguration), mGameState(other.mGameState, mGameConfiguration),
      mUpdates(other.mUpdates), mRefereeController(mGameState, mUpdates), mCurrentPhase(other.mCurrentPhase),
      mPhaseConfigurations(other.mPhaseConfigurations), mGamePlayers(mGameState),
      mMaxPlayerID(other.mMaxPlayerID), mPlayerEventQueues(other.mPlayerEventQueues),
      mSystemEventQueue(other.mSystemEventQueue), mEventAcknowledgements(other.mEventAcknowledgements),
      mTriggeredEvents(other.mTriggeredEvents), mNextEventID(other.mNextEventID) {
  mRefereeController = other.mRefereeController;
  mGamePlayers = other.mGamePlayers;
}

ApplicationState::~ApplicationState() = default;

// Goes back to a two-player original board without players or pending events. mCurrentPhase and
// mNextEventID are not touched, so event numbering carries on.
void ApplicationState::reset() {
  mGameConfiguration.setupOriginalMap(2);
  mGameConfiguration.setFirstPlayer(0);
  mGameConfiguration.setAdvancedGame(false);

  mPhaseConfigurations.reset();

  mGamePlayers.resize(0);
  // Resets the slots beyond the logical size as well, so no player object of the last game stays
  // behind.
  for (std::size_t p = 0; p < mGamePlayers.max_size(); ++p) {
    mGamePlayers[p].reset();
  }
  mMaxPlayerID = PlayerID();

  clearQueues(mPlayerEventQueues);
  mSystemEventQueue.clear();
  mEventAcknowledgements.clear();
  mTriggeredEvents.clear();

  mUpdates.setup(0);
}

void ApplicationState::init(unsigned char playerCount, unsigned char firstPlayer, bool advancedGame,
                            bool classicRules, bool host, const PlayerTypes& playerTypes,
                            ZTypes::Symbol gameMap) {
  // Everything that can refuse the map comes first, so that a refused map
  // leaves the configuration matching its board.
  if (playerCount < 2 || playerCount > MAX_PLAYERS) {
    // Without this call, the lookup below would find no definition for such a count and report an
    // unloaded map instead.
    mGameConfiguration.setNumPlayers(playerCount); // throws the configuration's own message
  }
  const GameMapDefinition& definition = customMapDefinitionFor(gameMap, playerCount);

  mGameConfiguration.setNumPlayers(playerCount);
  mGameConfiguration.setFirstPlayer(firstPlayer);
  mGameConfiguration.setAdvancedGame(advancedGame);
  mGameConfiguration.setClassicRules(classicRules);
  mGameConfiguration.setGameMap(gameMap);
  mGameConfiguration.setupCustomMap(gameMap, definition);
  setupPlayers(playerCount, host, playerTypes);
}

void ApplicationState::initFromMap(unsigned char playerCount, unsigned char firstPlayer, bool advancedGame,
                                   bool classicRules, bool host, const PlayerTypes& playerTypes) {
  // The built-in board needs no store lookup. It goes first because it refuses a bad player count,
  // before the other settings change.
  mGameConfiguration.setupOriginalMap(playerCount);
  mGameConfiguration.setFirstPlayer(firstPlayer);
  mGameConfiguration.setAdvancedGame(advancedGame);
  mGameConfiguration.setClassicRules(classicRules);
  setupPlayers(playerCount, host, playerTypes);
}

// Expects a finished configuration, which is why both init methods call it last.
void ApplicationState::setupPlayers(unsigned char playerCount, bool host, const PlayerTypes& playerTypes) {
  mRefereeController.setupGame();
  // The highest seat number: four players give 3.
  mMaxPlayerID = PlayerID(static_cast<int>(playerCount) - 1);
  mUpdates.setup(playerCount);

  mGamePlayers.resize(playerCount);
  for (unsigned char p = 0; p < playerCount; ++p) {
    const PlayerID player(p);
    mGamePlayers.setPlayer(player, playerTypes[player]);
    // The capacity depends on the player object, so it can be set only after setPlayer has filled
    // the seat.
    mGameState.playerState(player).setHandCapacity(mGamePlayers[player]->getHandCapacity());
  }

  // Only a host keeps one event queue per player; elsewhere the table stays empty.
  if (host) {
    mPlayerEventQueues.resize(playerCount);
  } else {
    clearQueues(mPlayerEventQueues);
  }
}

// Rebuilds a custom board from the store for the configuration's current map and player count. A
// missing or invalid map is returned as a referee message, where init throws; other map types need
// no work.
RefereeMessage ApplicationState::setupGameMap() {
  if (mGameConfiguration.getMapType()() != GameMapTypeEnum::custom) {
    return IS_OK_MESSAGE;
  }
  const ZTypes::Symbol gameMap = mGameConfiguration.getGameMap();
  const GameMapDefinition* const definition =
      findCustomMapDefinition(gameMap, mGameConfiguration.getPlayerCount());
  if (definition == nullptr) {
    return REFEREE_MESSAGE(missingMap);
  }
  if (!definition->isValid()) {
    return REFEREE_MESSAGE(invalidMap);
  }
  mGameConfiguration.setupCustomMap(gameMap, *definition);
  return IS_OK_MESSAGE;
}

// The last digit of the code picks the table row, and the tens digit picks the rules. Code 4 is a
// four-player game that returns gamePlay; code 23 is a three-player game that returns
// handSelection.
GamePhase ApplicationState::restoreApplicationState(unsigned char stateCode, ZTypes::Symbol gameMap) {
  const PredeterminedGame& game = PREDETERMINED_GAMES[stateCode % 10];
  // A refused restore must leave the running game alone.
  customMapDefinitionFor(gameMap, game.playerCount);
  // Comes after the map check, so code 12 with an unloaded map reports the map. Both refusals come
  // before reset.
  if (isUnimplementedStateCode(stateCode)) {
    Z_THROW(ZTypes::ZException, "Haven't implemented predetermined gameStates yet");
  }

  reset();
  PlayerTypes types;
  types.resize(game.playerCount);
  for (unsigned char p = 0; p < game.playerCount; ++p) {
    types[PlayerID(p)] = game.types[p];
  }
  // An odd tens digit means classic rules. As 10 to 19 are refused above, 30 to 39 are the first
  // codes that get them.
  const bool classicRules = (stateCode / 10) % 2 == 1;
  init(game.playerCount, game.firstPlayer, game.advancedGame, classicRules, true, types, gameMap);

  const GamePhase next = restoreGameState(stateCode);
  // The phase to enter is only returned; the stored phase matches no running one until it is set
  // again.
  mCurrentPhase = GamePhase::invalidPhase;
  return next;
}

GamePhase ApplicationState::restoreGameState(unsigned char stateCode) {
  // Only codes 0 to 5 skip the opening. The advanced rows and every code from 20 up stop at hand
  // selection.
  if (stateCode > 5) {
    return GamePhase::handSelection;
  }
  // Each phase is started and ended before the next, hands before cities, with random choices in
  // place of the players' own.
  mRefereeController.startHandSelection(HandSelectionMode::randomHands);
  mRefereeController.endHandSelection();
  mRefereeController.startCityConfiguration(CityConfigurationMode::randomPieces);
  mRefereeController.endCityConfiguration();
  return GamePhase::gamePlay;
}

void ApplicationState::validatePlayer(PlayerID player) const {
  // The range test must come first, because the next one indexes the table. A seat in range can
  // still lack a player object.
  if (player() < 0 || static_cast<ZTypes::ZULong>(player()) >= mGamePlayers.size()) {
    Z_THROW(ZTypes::ZBadParameterException, "Index out of bounds for player ptr array");
  }
  if (!mGamePlayers[player]) {
    Z_THROW(ZTypes::ZException, "No player object established for Player ID");
  }
}

// Computer types bring their own capacity; the other known player types get the standard five.
HandCapacity ApplicationState::getHandCapacityForPlayerType(ZTypes::Symbol type) {
  if (ComputerPlayers::maker().isComputerType(type)) {
    return ComputerPlayers::maker().handCapacity(type);
  }
  if (LingoPlayer::isLingoPlayerType(type)) {
    return HandCapacity(STANDARD_HAND_CAPACITY);
  }
  Z_THROW(ZTypes::ZBadParameterException, "Symbol is not a player type");
}

// ---------------------------------------------------------------------------

void setCustomMapStore(const GameMapsHashMap* store) {
  gCustomMapStore = store;
}

const GameMapsHashMap* getCustomMapStore() {
  return gCustomMapStore;
}

// The returned pointer leads into the store, so it is good only as long as the entry stays there.
const GameMapDefinitions* findCustomMap(ZTypes::Symbol gameMap) {
  if (gCustomMapStore == nullptr) {
    return nullptr;
  }
  const GameMapsHashMap::const_iterator found = gCustomMapStore->find(gameMap);
  return found == gCustomMapStore->end() ? nullptr : &found->second;
}

const GameMapDefinition* findCustomMapDefinition(ZTypes::Symbol gameMap, unsigned playerCount) {
  const GameMapDefinitions* const entry = findCustomMap(gameMap);
  if (entry == nullptr || playerCount < 2 || playerCount > MAX_PLAYERS) {
    return nullptr;
  }
  // Slots start at two players: a count of 2 reads slot 0 and 4 reads slot 2. The range test above
  // keeps the subtraction from wrapping below zero.
  return &(*entry)[playerCount - 2];
}

// One invalid definition fails the whole set, even if the other player counts could be played.
bool isValidGameMapSet(const GameMapDefinitions& entry) {
  for (std::size_t slot = 0; slot < entry.max_size(); ++slot) {
    if (!entry[slot].isValid()) {
      return false;
    }
  }
  return true;
}

std::vector<ZTypes::Symbol> getMapSymbols(const GameMapsHashMap& store) {
  std::vector<ZTypes::Symbol> symbols;
  symbols.reserve(store.size());
  // The symbols come out in the store's own iteration order; nothing sorts them here.
  for (const GameMapsHashMap::value_type& entry : store) {
    symbols.push_back(entry.first);
  }
  return symbols;
}

} // namespace Tavrel
