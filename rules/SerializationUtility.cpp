#include "rules/SerializationUtility.h"

#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include "model/TavrelSymbols.h"
#include "rules/ComputerPlayers.h"
#include "rules/LingoPlayer.h"
#include "rules/RefereeEvaluator.h"

namespace Tavrel {
namespace {

// Texts older than the current vocabulary numbered the player types 12 lower.
constexpr ZTypes::ZLong OLD_PLAYER_TYPE_SHIFT = 12;

// Names the bad type through the type's own printer, which refuses it.
[[noreturn]] void failUnknownEventType(const char* report, GameEventType type) {
  ZUtilities::reportSerialError(report);
  type.print(std::cerr);
  Z_THROW(ZTypes::ZBadParameterException, "bad GameEventTypes");
}

void writeLabel(std::ostream& out, const char* label) {
  ZUtilities::writeSerialObjectData(out, label);
}

// Labels are part of the text but carry nothing: any string is taken.
void skipLabel(std::istream& in) {
  std::string label;
  ZUtilities::readSerialObjectData(in, label);
}

void writeCount(std::ostream& out, std::size_t count) {
  ZUtilities::writeSerialObjectData(out, static_cast<ZTypes::ZULong>(count));
}

// ---------------------------------------------------------------------------
// The game ranges of a loaded application state

class LoadedStateCheck {
public:
  explicit LoadedStateCheck(const ApplicationState& state)
      : mState(state), mConfiguration(state.getGameConfiguration()),
        mPlayers(mConfiguration.getPlayerCount()) {
    const MapConfiguration& map = mConfiguration.getMapConfiguration();
    mHexes = map.getMaxHexID()() + 1;
    mCities = map.getMaxCityID()() + 1;
    mLands = map.getMaxLandID()() + 1;
    mWaters = map.getMaxWaterID()() + 1;
  }

  void run() const {
    checkConfiguration();
    checkGameState(mState.getGameState());
    require(sizeOf(mState.getUpdateRecords()) <= mPlayers, "more update records than players");
    const GamePhase phase = mState.getCurrentPhase();
    require(phase() >= GamePhase::invalidPhase && phase() < GamePhase::NUMBER_OF_PHASES,
            "a phase out of range");
    checkPhaseConfigurations();
    checkPlayers();
    checkPlayerOrNone(mState.getMaxPlayerID());
    const PlayerIDToEventQueue& queues = mState.getPlayerEventQueues();
    require(sizeOf(queues) <= mPlayers, "more player queues than players");
    for (const EventQueue& queue : queues) {
      checkQueue(queue);
    }
    checkQueue(mState.getSystemEventQueue());
    for (const TriggeredEvents::value_type& entry : mState.getTriggeredEvents()) {
      checkEvent(entry.second);
    }
    // Every field is in its range; now what a played game always satisfies
    // across fields.
    checkBoard(mState.getGameState());
    checkSeats();
    checkFlow();
    // Fields that each make sense, and that the game could still never play
    // on from together.
    checkRecord();
    checkInPlay();
    // The engine plays the computers' seats from the flow the text holds;
    // the movie plays its own seats and may set their board up by hand.
    if (hasComputers()) {
      checkPhases();
      checkTurnFlow();
      checkPhaseStarts();
      checkProgress();
    }
  }

private:
  static void require(bool condition, const char* what) {
    if (!condition) {
      Z_THROW(ZTypes::ZBadParameterException, std::string("Saved game holds ") + what);
    }
  }

  template <typename Table> static ZTypes::ZLong sizeOf(const Table& table) {
    return static_cast<ZTypes::ZLong>(table.size());
  }

  static bool inRange(ZTypes::ZLong value, ZTypes::ZLong first, ZTypes::ZLong limit) {
    return value >= first && value < limit;
  }

  void checkConfiguration() const {
    const ZTypes::ZSByte mapType = static_cast<ZTypes::ZSByte>(mConfiguration.getMapType()());
    require(inRange(mapType, 0, 3), "an unknown map type");
    require(inRange(mPlayers, 2, MAX_PLAYERS + 1), "a bad player count");
    require(mConfiguration.getFirstPlayer() < mPlayers, "a first player out of range");
    checkSymbol(mConfiguration.getGameMap());
  }

  void checkGameState(const GameState& state) const {
    require(sizeOf(state.playerStates()) == mPlayers, "player states that do not match the player count");
    for (const PlayerState& player : state.playerStates()) {
      checkPlayerState(player);
    }
    checkPlayerOrNone(state.currentPlayer());
    require(static_cast<ZTypes::ZUByte>(state.phase()) <=
                static_cast<ZTypes::ZUByte>(GameStatePhaseEnum::gamePlay),
            "a board phase out of range");
    require(state.landHexContents().size() == static_cast<ZTypes::ZULong>(mLands),
            "land hexes that do not match the map");
    require(state.waterHexContents().size() == static_cast<ZTypes::ZULong>(mWaters),
            "water hexes that do not match the map");
    require(state.cityHexContents().size() == static_cast<ZTypes::ZULong>(mCities),
            "cities that do not match the map");
    for (const Tile& tile : state.landHexContents()) {
      checkTile(tile);
    }
    for (const Tile& tile : state.waterHexContents()) {
      checkTile(tile);
    }

    checkSymbol(state.playerStateSymbol());
    checkPieceOrNone(state.pieceInPlay());
    checkTileTypeOrNone(state.tileTypeInPlay());
    checkHexOrNone(state.hexInPlay());
    checkTile(state.liftedTile());
    require(state.numTurns() <= GameState::MAX_TURNS, "too many turns");
    for (const Turn& turn : state.turns()) {
      checkTurn(turn);
    }
    const ZTypes::ZSByte currentTurn = state.currentTurnNumber();
    const ZTypes::ZSByte currentPlay = state.currentPlayNumber();
    require(inRange(currentTurn, -1, static_cast<ZTypes::ZLong>(state.numTurns())),
            "a turn number out of range");
    const ZTypes::ZULong plays = currentTurn >= 0 ? state.turn(currentTurn).numPlays() : Turn::MAX_PLAYS;
    require(inRange(currentPlay, -1, static_cast<ZTypes::ZLong>(plays)), "a play number out of range");
  }

  static void checkPlayerState(const PlayerState& player) {
    require(inRange(player.numTilesInDeck(), 0, NUMBER_OF_TILE_TYPES + 1), "a deck count out of range");
    require(player.handCapacity().getZLong() <= NUMBER_OF_TILE_TYPES, "a hand capacity out of range");
    checkPlayerTiles(player.hand());
  }

  // The tiles a player holds or draws: real tile types only.
  static void checkPlayerTiles(const TileTypeSet& tiles) {
    for (const TileType& type : tiles) {
      require(inRange(type(), 0, NUMBER_OF_TILE_TYPES), "a player's tile type out of range");
    }
  }

  void checkTurn(const Turn& turn) const {
    checkPlayerOrNone(turn.playerID());
    checkPlayerTiles(turn.drawnTiles());
    for (const Play& play : turn.plays()) {
      for (const GameEvent& event : play.events()) {
        checkEvent(event);
      }
    }
  }

  void checkPhaseConfigurations() const {
    for (const PhaseConfiguration& configuration : mState.getPhaseConfigurations()) {
      for (const PhaseConfiguration::value_type& entry : configuration) {
        checkSymbol(entry.first);
        checkSymbol(entry.second);
      }
    }
  }

  // Between two phases the game waits for the entry of the next one, queued
  // or triggered; without it the game could never move on.
  void checkFlow() const {
    if (mState.getCurrentPhase() != GamePhase(GamePhase::invalidPhase)) {
      return;
    }
    bool entryWaits = false;
    for (const TrackedGameEvent& tracked : mState.getSystemEventQueue()) {
      entryWaits = entryWaits || tracked.event().type() == GameEventType(GameEventType::enterPhase);
    }
    for (const TriggeredEvents::value_type& entry : mState.getTriggeredEvents()) {
      entryWaits = entryWaits || entry.second.type() == GameEventType(GameEventType::enterPhase);
    }
    require(entryWaits, "a game between two phases that waits for no phase");
  }

  bool hasComputers() const {
    for (const PlayerPtr& player : mState.getGamePlayers()) {
      if (player && player->isAI()) {
        return true;
      }
    }
    return false;
  }

  // The flow events still to come: queued on the system queue, or to be
  // queued there once the players have acknowledged.
  std::vector<const GameEvent*> comingEvents() const {
    std::vector<const GameEvent*> coming;
    for (const TrackedGameEvent& tracked : mState.getSystemEventQueue()) {
      coming.push_back(&tracked.event());
    }
    for (const TriggeredEvents::value_type& entry : mState.getTriggeredEvents()) {
      coming.push_back(&entry.second);
    }
    return coming;
  }

  bool isComing(GameEventType::GameEventTypeEnum type, GamePhase phase) const {
    for (const GameEvent* event : comingEvents()) {
      if (event->type() == GameEventType(type) && GamePhase(event->value()) == phase) {
        return true;
      }
    }
    return false;
  }

  static bool isTurnEvent(const GameEvent& event) {
    return event.type().isFlowEvent() && event.type()() >= GameEventType::enterTurn;
  }

  // The board's phase of a game phase: hand selection and city configuration
  // have their own, game play and the phases after it that of game play, and
  // the game's set-up that of hand selection; the phases before it set the
  // board up afresh, so any will do.
  void requireBoardPhaseOf(GamePhase phase) const {
    GameStatePhaseEnum expected = GameStatePhaseEnum::gamePlay;
    switch (phase()) {
    case GamePhase::initGame: // set up afresh at its entry
    case GamePhase::handSelection:
      expected = GameStatePhaseEnum::handSelection;
      break;
    case GamePhase::cityConfiguration:
      expected = GameStatePhaseEnum::cityConfiguration;
      break;
    case GamePhase::gamePlay:
    case GamePhase::gameDecision:
    case GamePhase::afterGame:
      break;
    default:
      return;
    }
    require(mState.getGameState().phase() == expected, "a board in another phase than the game");
  }

  // The board is in the game phase's own phase, and in the next one's once
  // the phase's end has been carried out and its exit waits; between two
  // phases in that of the phase to enter. Phase events for another phase
  // are refused when they come, and change nothing.
  void checkPhases() const {
    const GamePhase current = mState.getCurrentPhase();
    // A phase's start sets it up; a second one would set it up again.
    int starts = 0;
    for (const GameEvent* event : comingEvents()) {
      starts += event->type() == GameEventType(GameEventType::startPhase) ? 1 : 0;
    }
    require(starts <= 1, "a phase to start twice");
    if (current != GamePhase(GamePhase::invalidPhase)) {
      // The end of hand selection and of city configuration moves the board
      // on to the next phase.
      const bool movedOn = (current == GamePhase(GamePhase::handSelection) ||
                            current == GamePhase(GamePhase::cityConfiguration)) &&
                           isComing(GameEventType::exitPhase, current);
      requireBoardPhaseOf(movedOn ? current.getNextPhase() : current);
      // The start of the advanced game's city configuration fills the
      // capital, round which the computers place their pieces.
      if (current == GamePhase(GamePhase::cityConfiguration) && !movedOn &&
          mConfiguration.getAdvancedGame() && !isComing(GameEventType::startPhase, current)) {
        const MapConfiguration& map = mConfiguration.getMapConfiguration();
        const CityID capital = map.getThreePieceCityID();
        require(capital.isLegal() && mState.getGameState().getCityContents(capital).numPieces() ==
                                         map.getCityCapacity(capital),
                "a city configuration under way with the capital not filled");
      }
      return;
    }
    for (const GameEvent* event : comingEvents()) {
      if (event->type() == GameEventType(GameEventType::enterPhase)) {
        const GamePhase next(event->value());
        require(next != GamePhase(GamePhase::invalidPhase), "the entry of no phase");
        // Entering the game's set-up sets the board up afresh.
        if (next != GamePhase(GamePhase::initGame)) {
          requireBoardPhaseOf(next);
        }
      }
    }
  }

  // The entry, update and exit of a turn come for a seat in the phases that
  // play turns; where turns pass on, for the player in turn, and with no
  // turn open on the board (a computer's turn is handed in whole).
  void checkTurnFlow() const {
    const GamePhase current = mState.getCurrentPhase();
    const GameState& state = mState.getGameState();
    // One step of a turn comes at a time: where turns pass on, one for the
    // player in turn; in hand selection one entry and one update a seat.
    int steps = 0;
    int entries[MAX_PLAYERS] = {};
    int updates[MAX_PLAYERS] = {};
    for (const GameEvent* event : comingEvents()) {
      if (!isTurnEvent(*event)) {
        continue;
      }
      ++steps;
      const PlayerID player = event->playerID();
      require(current.hasTurns(), "a turn event outside the phases of turns");
      require(inRange(player(), 0, sizeOf(mState.getGamePlayers())), "a turn event for no seat");
      entries[player()] += event->type() == GameEventType(GameEventType::enterTurn) ? 1 : 0;
      updates[player()] += event->type() == GameEventType(GameEventType::updateTurn) ? 1 : 0;
      require(entries[player()] <= 1 && updates[player()] <= 1, "a turn entered or updated twice");
      if (current.passesTurnsOn()) {
        require(steps == 1, "more than one step of a turn to come");
        require(player == state.currentPlayer(), "a turn event for a player not in turn");
        require(!state.isTurnInProgress(), "a turn event while a turn is open");
        // The basic game fills its cities without turns; a computer places
        // its pieces only round the capital the advanced game fills.
        require(current != GamePhase::cityConfiguration || mConfiguration.getAdvancedGame(),
                "a turn in the city configuration of the basic game");
        // Play moves on from the turn the record ends with: an exit ends the
        // player's own turn, an entry starts one after another player's.
        if (state.numTurns() > 0) {
          const bool ownTurnLast = state.lastTurn().playerID() == player;
          require(event->type() != GameEventType(GameEventType::exitTurn) || ownTurnLast,
                  "the exit of a turn the record does not end with");
          require(event->type() != GameEventType(GameEventType::enterTurn) || !ownTurnLast,
                  "the entry of a turn the player has just played");
        }
        // Once the game is decided only the last turn's exit is to come.
        require(event->type() == GameEventType(GameEventType::exitTurn) || current != GamePhase::gamePlay ||
                    RefereeEvaluator::isGameOver(state) != IS_OK_MESSAGE,
                "a turn to play in a decided game");
      } else if (event->type() != GameEventType(GameEventType::exitTurn) &&
                 mState.getGamePlayers()[player]->isAI()) {
        // A computer chooses its hand from an empty one, and only in the
        // advanced game: the basic game deals the hands.
        require(mConfiguration.getAdvancedGame() && state.getPlayerState(player).isHandEmpty(),
                "a hand to choose that is dealt or chosen");
      }
    }
  }

  // The record's turn in progress is its last one, the current player's, in
  // a phase that opens turns; its play in progress is its last play.
  void checkRecord() const {
    const GameState& state = mState.getGameState();
    const ZTypes::ZSByte turn = state.currentTurnNumber();
    const ZTypes::ZSByte play = state.currentPlayNumber();
    if (turn == -1) {
      require(play == -1, "a play in progress outside a turn");
      return;
    }
    require(inRange(state.currentPlayer()(), 0, mPlayers), "a turn in progress with no player in turn");
    require(static_cast<std::size_t>(turn) + 1 == state.numTurns(), "a turn in progress before the last one");
    require(state.phase() != GameStatePhaseEnum::handSelection, "a turn in progress in hand selection");
    const Turn& current = state.turn(static_cast<std::size_t>(turn));
    require(current.playerID() == state.currentPlayer(), "a turn in progress of a player not in turn");
    require(!current.isSkipped(), "a skipped turn in progress");
    require(play == -1 || static_cast<ZTypes::ZULong>(play) + 1 == current.numPlays(),
            "a play in progress before the last one");
  }

  // What is in play belongs to the turn in progress: a selected tile in the
  // hand of the player in turn, the tile a tile exchange lifted, the first
  // piece of an open piece exchange (or in city configuration the piece to
  // place). A play stays open only for the second step of an exchange.
  void checkInPlay() const {
    const GameState& state = mState.getGameState();
    const TileType tile = state.tileTypeInPlay();
    const Piece piece = state.pieceInPlay();
    const bool tileInPlay = tile.exists();
    const bool pieceInPlay = piece.isLegal();
    if (!state.isTurnInProgress()) {
      require(!tileInPlay && !pieceInPlay && !state.hexInPlay().isLegal() && !state.canReturnTile(),
              "something in play outside a turn");
      return;
    }
    const bool gamePlay = state.phase() == GameStatePhaseEnum::gamePlay;
    require(!state.canReturnTile() || tileInPlay, "a tile to return that is not in play");
    bool pieceExchange = false;
    if (state.isPlayInProgress()) {
      require(gamePlay, "a play in progress outside game play");
      const Play& play = state.currentPlay();
      pieceExchange = opensWith(play, TileType::piece_exchange) && !tileInPlay;
      // The tile exchange has lifted a land tile from the hex it took.
      const bool tileExchange = opensWith(play, TileType::tile_exchange) && tileInPlay && tile.isLand() &&
                                !tile.isTileExchange() && !state.canReturnTile() &&
                                play.event(0).hexID() == state.hexInPlay();
      require(pieceExchange || tileExchange, "an open play that no exchange keeps open");
    } else if (tileInPlay) {
      require(gamePlay && state.canReturnTile() &&
                  state.getPlayerState(state.currentPlayer()).isTileInHand(tile),
              "a tile in play that is not in the hand");
    }
    if (pieceInPlay) {
      require(pieceExchange || (!gamePlay && !tileInPlay), "a piece in play with no exchange open");
      if (pieceExchange) {
        require(isCityHolding(state.hexInPlay(), piece), "a piece in play that is not in its city");
      }
    } else {
      require(tileInPlay || !state.hexInPlay().isLegal(), "a hex in play with nothing in play");
    }
  }

  // A play of one event, the placement of the player in turn's tile of the
  // type.
  bool opensWith(const Play& play, TileType::TileTypeEnum type) const {
    const GameState& state = mState.getGameState();
    return play.numEvents() == 1 && play.event(0).type() == GameEventType(GameEventType::tilePlacement) &&
           play.event(0).tile() == Tile(state.currentPlayer(), TileType(type));
  }

  bool isCityHolding(HexID hex, Piece piece) const {
    const MapConfiguration& map = mConfiguration.getMapConfiguration();
    if (!hex.isLegal() || map.getHex(hex).getHexIDType() != HexIDType(HexIDType::city)) {
      return false;
    }
    return mState.getGameState().getCityContents(map.getHex(hex).getCityID()).hasPiece(piece);
  }

  // A phase still to start, city configuration or game play, opens with
  // the first player's turn: the board has made the first player the player
  // in turn, and game play has a game left to play.
  void checkPhaseStarts() const {
    const GameState& state = mState.getGameState();
    for (const GameEvent* event : comingEvents()) {
      const GameEventType type = event->type();
      if (type != GameEventType(GameEventType::enterPhase) &&
          type != GameEventType(GameEventType::startPhase)) {
        continue;
      }
      const GamePhase phase(event->value());
      if (phase.passesTurnsOn()) {
        require(state.currentPlayer()() == mConfiguration.getFirstPlayer(),
                "a phase to start with another player than the first");
      }
      if (phase == GamePhase(GamePhase::gamePlay)) {
        require(RefereeEvaluator::isGameOver(state) != IS_OK_MESSAGE,
                "a game play to start on a decided game");
      }
    }
  }

  bool isTurnComing(PlayerID player) const {
    for (const GameEvent* event : comingEvents()) {
      if (isTurnEvent(*event) && event->playerID() == player) {
        return true;
      }
    }
    return false;
  }

  // A phase of turns moves on as long as the computers get their turns:
  // each computer still to choose its hand, and where turns pass on a
  // computer in turn, has a turn event of its own to come, unless the
  // phase's start or end is on its way. Once every computer has chosen, the
  // exit of a turn ends hand selection. The movie moves its own seats on.
  void checkProgress() const {
    const GamePhase current = mState.getCurrentPhase();
    if (!current.hasTurns()) {
      return;
    }
    for (const GameEvent* event : comingEvents()) {
      const GameEventType type = event->type();
      if ((type == GameEventType(GameEventType::startPhase) ||
           type == GameEventType(GameEventType::endPhase) ||
           type == GameEventType(GameEventType::exitPhase)) &&
          GamePhase(event->value()) == current) {
        return;
      }
    }
    const GameState& state = mState.getGameState();
    const GamePlayers& players = mState.getGamePlayers();
    // The basic game's city configuration moves on only by its start and end.
    require(current != GamePhase::cityConfiguration || mConfiguration.getAdvancedGame(),
            "a city configuration of the basic game that never ends");
    if (current.passesTurnsOn()) {
      const PlayerID player = state.currentPlayer();
      require(inRange(player(), 0, sizeOf(players)), "a phase of turns with no player in turn");
      require(!players[player]->isAI() || isTurnComing(player),
              "a computer in turn that never gets its turn");
      return;
    }
    bool onlyComputers = true;
    bool allChosen = true;
    bool exitComing = false;
    for (std::size_t seat = 0; seat < players.size(); ++seat) {
      const PlayerID player(static_cast<ZTypes::ZUByte>(seat));
      const PlayerState& hand = state.getPlayerState(player);
      const bool chosen = RefereeEvaluator::isHandFull(hand.hand());
      if (players[seat]->isAI()) {
        require(chosen || isTurnComing(player), "a computer's hand to choose that never gets its turn");
      } else {
        onlyComputers = false;
      }
      allChosen = allChosen && chosen;
      exitComing = exitComing || isTurnComing(player);
    }
    require(!onlyComputers || !allChosen || exitComing, "chosen hands that nothing takes on");
  }

  // What a played board always satisfies: the board's own facts rebuilt from
  // its hexes, the pieces on it, to place, discarded and captured adding up
  // to the game's pieces, closed cities as the phase has them.
  static void checkBoard(const GameState& state) {
    if (state.isInitialized()) {
      require(state.rigorouslyConsistent(), "a board that does not add up");
    }
  }

  void checkPlayers() const {
    const GamePlayers& players = mState.getGamePlayers();
    require(sizeOf(players) <= mPlayers, "more players than the player count");
    for (const PlayerPtr& player : players) {
      require(player && inRange(player->playerID()(), 0, mPlayers), "a player ID out of range");
      require(inRange(player->status(), Player::idle, Player::turnComplete + 1),
              "a turn status out of range");
    }
  }

  // Either no players (before the options) or one per seat of the player
  // count, each in its own seat, with the tables sized for them; a computer
  // is never polled as ready.
  void checkSeats() const {
    const GamePlayers& players = mState.getGamePlayers();
    const ZTypes::ZLong seats = sizeOf(players);
    require(seats == 0 || seats == mPlayers, "players that do not match the player count");
    require(mState.getMaxPlayerID()() == seats - 1, "a highest player ID that does not match the players");
    require(sizeOf(mState.getUpdateRecords()) == seats, "update records that do not match the players");
    const ZTypes::ZLong queues = sizeOf(mState.getPlayerEventQueues());
    require(queues == 0 || queues == seats, "player queues that do not match the players");
    // A loaded game runs here, and the computers hear of their turns through
    // their queues.
    require(queues == seats || !hasComputers(), "computer players without queues");
    for (ZTypes::ZLong seat = 0; seat < seats; ++seat) {
      const PlayerPtr& player = players[static_cast<std::size_t>(seat)];
      require(player && player->playerID()() == seat, "a seat holding another seat's player");
      require(!player->isAI() || player->status() != Player::ready, "a computer player marked ready");
      require(mState.getGameState().getPlayerState(player->playerID()).handCapacity() ==
                  player->getHandCapacity(),
              "a hand capacity that does not match the player");
    }
  }

  void checkQueue(const EventQueue& queue) const {
    for (const TrackedGameEvent& tracked : queue) {
      checkEvent(tracked.event());
    }
  }

  void checkEvent(const GameEvent& event) const {
    switch (event.type().detailsKind()) {
    case GameEventDetailsKind::flow:
      checkSymbol(event.property());
      checkSymbol(event.value());
      // Every flow event but an option names a phase.
      if (event.type() != GameEventType(GameEventType::configurePhase)) {
        require(event.property() == phase &&
                    stretchOffset(invalidPhase, GamePhase::NUMBER_OF_PHASES + 1, event.value()) >= 0,
                "a flow event that names no phase");
      }
      break;
    case GameEventDetailsKind::player:
      checkPlayerOrNone(event.playerDetails().mPlayer);
      break;
    case GameEventDetailsKind::tile: {
      const TileEventDetails& details = event.tileDetails();
      checkTileTypeOrNone(details.mTileType);
      checkPlayerOrNone(details.mOwner);
      checkLocation(details, mLands > mWaters ? mLands : mWaters);
      break;
    }
    case GameEventDetailsKind::piece:
      checkPieceDetails(event.pieceDetails());
      break;
    case GameEventDetailsKind::exchange: {
      const ExchangeEventDetails& details = event.exchangeDetails();
      checkPieceDetails(details);
      checkPieceOrNone(details.mPiece2);
      checkHexOrNone(details.mHex2);
      require(inRange(details.mLocation2, -1, mCities), "a city out of range");
      break;
    }
    case GameEventDetailsKind::capture:
      checkPlayerOrNone(event.captureDetails().mPlayer);
      checkPieceDetails(event.captureDetails());
      break;
    case GameEventDetailsKind::none:
      require(false, "an unknown event type");
    }
  }

  void checkPieceDetails(const PieceEventDetails& details) const {
    checkPieceOrNone(details.mPiece);
    checkLocation(details, mCities);
  }

  void checkLocation(const PlayEventDetails& details, ZTypes::ZLong locations) const {
    checkHexOrNone(details.mHex);
    require(inRange(details.mLocation, -1, locations), "a location out of range");
  }

  void checkTile(const Tile& tile) const {
    checkPlayerOrNone(tile.player());
    checkTileTypeOrNone(tile.type());
  }

  void checkPlayerOrNone(PlayerID player) const {
    require(inRange(player(), -1, mPlayers), "a player ID out of range");
  }

  // -1 (illegal) and nothing are values of the type; 20 is no tile type.
  static void checkTileTypeOrNone(TileType type) {
    require(inRange(type(), -1, NUMBER_OF_TILE_TYPES) || type.isNull(), "a tile type out of range");
  }

  static void checkPieceOrNone(Piece piece) {
    require(inRange(piece(), -1, NUMBER_OF_PIECE_TYPES), "a piece out of range");
  }

  void checkHexOrNone(HexID hex) const { require(inRange(hex(), -1, mHexes), "a hex out of range"); }

  // Vocabulary words, the null symbol and host symbols (negative) are all
  // symbols; numbers beyond the vocabulary are not.
  static void checkSymbol(ZTypes::Symbol symbol) {
    require(symbol.getZLong() <= SymbolNumbers::LAST_TAVREL_SYMBOL, "a symbol number out of range");
  }

  const ApplicationState& mState;
  const GameConfiguration& mConfiguration;
  ZTypes::ZLong mPlayers;
  ZTypes::ZLong mHexes;
  ZTypes::ZLong mCities;
  ZTypes::ZLong mLands;
  ZTypes::ZLong mWaters;
};

} // namespace

namespace SerializationUtility {

using ZUtilities::readSerialObjectData;
using ZUtilities::writeSerialObjectData;

// ---------------------------------------------------------------------------
// Tiles, cities, tile sets, hands, player states

void writeSerialObjectData(std::ostream& out, const Tile& tile) {
  writeSerialObjectData(out, tile.player());
  writeSerialObjectData(out, tile.type());
}

void readSerialObjectData(std::istream& in, Tile& tile) {
  PlayerID player = tile.player();
  TileType type = tile.type();
  readSerialObjectData(in, player);
  readSerialObjectData(in, type);
  tile = Tile(player, type);
}

void writeSerialObjectData(std::ostream& out, const CityContents& contents) {
  writeSerialObjectData(out, contents.mClosed);
  writeSerialObjectData(out, contents.mPieces);
}

void readSerialObjectData(std::istream& in, CityContents& contents) {
  readSerialObjectData(in, contents.mClosed);
  readSerialObjectData(in, contents.mPieces);
}

void writeSerialObjectData(std::ostream& out, const TileTypeSet& tiles) {
  writeCount(out, tiles.size());
  for (const TileType& type : tiles) {
    writeSerialObjectData(out, type);
  }
}

void readSerialObjectData(std::istream& in, TileTypeSet& tiles) {
  ZTypes::ZArray<TileType, NUMBER_OF_TILE_TYPES> read;
  for (ZTypes::ZULong i = 0; i < tiles.size(); ++i) {
    read[i] = tiles[i];
  }
  readSerialObjectData(in, read);
  tiles.clear();
  for (const TileType& type : read) {
    tiles.addTileType(type);
  }
}

void writeSerialObjectData(std::ostream& out, const Hand& hand) {
  writeSerialObjectData(out, static_cast<const TileTypeSet&>(hand));
  writeSerialObjectData(out, hand.getHandCapacity());
}

void readSerialObjectData(std::istream& in, Hand& hand) {
  readSerialObjectData(in, static_cast<TileTypeSet&>(hand));
  HandCapacity capacity = hand.getHandCapacity();
  readSerialObjectData(in, capacity);
  hand.setHandCapacity(capacity);
}

// The hand comes before the deck in the text.
void writeSerialObjectData(std::ostream& out, const PlayerState& state) {
  writeSerialObjectData(out, state.scores());
  writeSerialObjectData(out, state.numTilesInDeck());
  writeSerialObjectData(out, state.hand());
  writeSerialObjectData(out, state.deck());
  writeSerialObjectData(out, state.tilesPlayed());
}

void readSerialObjectData(std::istream& in, PlayerState& state) {
  readSerialObjectData(in, state.mScores);
  readSerialObjectData(in, state.mNumTilesInDeck);
  readSerialObjectData(in, state.mHand);
  readSerialObjectData(in, state.mDeck);
  readSerialObjectData(in, state.mPlayedTiles);
}

// ---------------------------------------------------------------------------
// Event details. The located records write their tile or piece before the
// location they share; the capture record writes the capturer first.

void writeSerialObjectData(std::ostream& out, const FlowEventDetails& details) {
  writeSerialObjectData(out, details.mProperty.getZLong());
  writeSerialObjectData(out, details.mValue.getZLong());
}

void readSerialObjectData(std::istream& in, FlowEventDetails& details) {
  ZTypes::ZLong property = details.mProperty.getZLong();
  ZTypes::ZLong value = details.mValue.getZLong();
  readSerialObjectData(in, property);
  readSerialObjectData(in, value);
  details.mProperty = ZTypes::Symbol(property);
  details.mValue = ZTypes::Symbol(value);
}

void writeSerialObjectData(std::ostream& out, const PlayerEventDetails& details) {
  writeSerialObjectData(out, details.mPlayer);
}

void readSerialObjectData(std::istream& in, PlayerEventDetails& details) {
  readSerialObjectData(in, details.mPlayer);
}

void writeSerialObjectData(std::ostream& out, const TileEventDetails& details) {
  writeSerialObjectData(out, details.mTileType);
  writeSerialObjectData(out, details.mOwner);
  writeSerialObjectData(out, details.mHex);
  writeSerialObjectData(out, details.mLocation);
}

void readSerialObjectData(std::istream& in, TileEventDetails& details) {
  readSerialObjectData(in, details.mTileType);
  readSerialObjectData(in, details.mOwner);
  readSerialObjectData(in, details.mHex);
  readSerialObjectData(in, details.mLocation);
}

void writeSerialObjectData(std::ostream& out, const PieceEventDetails& details) {
  writeSerialObjectData(out, details.mPiece);
  writeSerialObjectData(out, details.mHex);
  writeSerialObjectData(out, details.mLocation);
}

void readSerialObjectData(std::istream& in, PieceEventDetails& details) {
  readSerialObjectData(in, details.mPiece);
  readSerialObjectData(in, details.mHex);
  readSerialObjectData(in, details.mLocation);
}

void writeSerialObjectData(std::ostream& out, const ExchangeEventDetails& details) {
  writeSerialObjectData(out, static_cast<const PieceEventDetails&>(details));
  writeSerialObjectData(out, details.mPiece2);
  writeSerialObjectData(out, details.mHex2);
  writeSerialObjectData(out, details.mLocation2);
}

void readSerialObjectData(std::istream& in, ExchangeEventDetails& details) {
  readSerialObjectData(in, static_cast<PieceEventDetails&>(details));
  readSerialObjectData(in, details.mPiece2);
  readSerialObjectData(in, details.mHex2);
  readSerialObjectData(in, details.mLocation2);
}

void writeSerialObjectData(std::ostream& out, const CaptureEventDetails& details) {
  writeSerialObjectData(out, details.mPlayer);
  writeSerialObjectData(out, static_cast<const PieceEventDetails&>(details));
}

void readSerialObjectData(std::istream& in, CaptureEventDetails& details) {
  readSerialObjectData(in, details.mPlayer);
  readSerialObjectData(in, static_cast<PieceEventDetails&>(details));
}

// ---------------------------------------------------------------------------
// Events, plays, turns

void writeSerialObjectData(std::ostream& out, const GameEvent& event) {
  const GameEventDetailsKind kind = event.type().detailsKind();
  if (kind == GameEventDetailsKind::none) {
    failUnknownEventType("Unknown event type to serialize: ", event.type());
  }
  writeSerialObjectData(out, event.type());
  writeSerialObjectData(out, event.isTranslated());
  switch (kind) {
  case GameEventDetailsKind::flow:
    writeSerialObjectData(out, event.flowDetails());
    break;
  case GameEventDetailsKind::player:
    writeSerialObjectData(out, event.playerDetails());
    break;
  case GameEventDetailsKind::tile:
    writeSerialObjectData(out, event.tileDetails());
    break;
  case GameEventDetailsKind::piece:
    writeSerialObjectData(out, event.pieceDetails());
    break;
  case GameEventDetailsKind::exchange:
    writeSerialObjectData(out, event.exchangeDetails());
    break;
  case GameEventDetailsKind::capture:
    writeSerialObjectData(out, event.captureDetails());
    break;
  case GameEventDetailsKind::none:
    break;
  }
}

// Only the details of the kind the type selects are read; the others stay.
void readSerialObjectData(std::istream& in, GameEvent& event) {
  readSerialObjectData(in, event.mType);
  readSerialObjectData(in, event.mTranslated);
  switch (event.mType.detailsKind()) {
  case GameEventDetailsKind::flow:
    readSerialObjectData(in, event.mDetails.mFlow);
    break;
  case GameEventDetailsKind::player:
    readSerialObjectData(in, event.mDetails.mPlayer);
    break;
  case GameEventDetailsKind::tile:
    readSerialObjectData(in, event.mDetails.mTile);
    break;
  case GameEventDetailsKind::piece:
    readSerialObjectData(in, event.mDetails.mPiece);
    break;
  case GameEventDetailsKind::exchange:
    readSerialObjectData(in, event.mDetails.mExchange);
    break;
  case GameEventDetailsKind::capture:
    readSerialObjectData(in, event.mDetails.mCapture);
    break;
  case GameEventDetailsKind::none:
    failUnknownEventType("Unknown event type to deserialize: ", event.mType);
  }
}

void writeSerialObjectData(std::ostream& out, const TrackedGameEvent& event) {
  writeSerialObjectData(out, event.eventID());
  writeSerialObjectData(out, event.event());
}

void readSerialObjectData(std::istream& in, TrackedGameEvent& event) {
  ZTypes::ID<short> eventID = event.eventID();
  readSerialObjectData(in, eventID);
  event.setEventID(eventID);
  readSerialObjectData(in, event.event());
}

void writeSerialObjectData(std::ostream& out, const Play& play) {
  writeSerialObjectData(out, play.events());
}

void readSerialObjectData(std::istream& in, Play& play) {
  readSerialObjectData(in, play.events());
}

void writeSerialObjectData(std::ostream& out, const Turn& turn) {
  writeSerialObjectData(out, turn.plays());
  writeSerialObjectData(out, turn.playerID());
  writeSerialObjectData(out, turn.drawnTiles());
  writeSerialObjectData(out, turn.isSkipped());
}

void readSerialObjectData(std::istream& in, Turn& turn) {
  readSerialObjectData(in, turn.plays());
  PlayerID player = turn.playerID();
  readSerialObjectData(in, player);
  turn.setPlayerID(player);
  readSerialObjectData(in, turn.drawnTiles());
  bool skipped = turn.isSkipped();
  readSerialObjectData(in, skipped);
  turn.setSkipped(skipped);
}

// ---------------------------------------------------------------------------
// Configuration and board

void writeSerialObjectData(std::ostream& out, const GameConfiguration& configuration) {
  writeSerialObjectData(out, static_cast<ZTypes::ZUByte>(16 + configuration.getPlayerCount()));
  writeSerialObjectData(out, configuration.getMapType());
  writeSerialObjectData(out, configuration.getFirstPlayer());
  writeSerialObjectData(out, configuration.getAdvancedGame());
  writeSerialObjectData(out, configuration.getClassicRules());
  writeSerialObjectData(out, configuration.getGameMap());
}

void readSerialObjectData(std::istream& in, GameConfiguration& configuration) {
  ZTypes::ZUByte versionAndCount = static_cast<ZTypes::ZUByte>(16 + configuration.mPlayerCount);
  readSerialObjectData(in, versionAndCount);
  const int version = versionAndCount / 16;
  const ZTypes::ZUByte playerCount = versionAndCount % 16;
  readSerialObjectData(in, configuration.mMapType);
  readSerialObjectData(in, configuration.mFirstPlayer);
  readSerialObjectData(in, configuration.mAdvancedGame);
  if (version == 1) {
    readSerialObjectData(in, configuration.mClassicRules);
    readSerialObjectData(in, configuration.mGameMap);
  }
  switch (configuration.mMapType()) {
  case GameMapTypeEnum::original:
    configuration.setupOriginalMap(playerCount);
    break;
  case GameMapTypeEnum::test:
    configuration.setupTestMap(playerCount);
    break;
  case GameMapTypeEnum::custom:
    // The map itself comes from the host's store, once the whole section is read.
    configuration.setNumPlayers(playerCount);
    break;
  default:
    break;
  }
}

// The pieces to place come before the discard pile in the text.
void writeSerialObjectData(std::ostream& out, const BasicGameState& state) {
  writeSerialObjectData(out, static_cast<ZTypes::ZUByte>(2 + (state.isInitialized() ? 1 : 0)));
  writeSerialObjectData(out, state.currentPlayer());
  writeSerialObjectData(out, state.playerStates());
  writeSerialObjectData(out, state.phase());
  writeSerialObjectData(out, state.getPiecesToPlace());
  writeSerialObjectData(out, state.getDiscardPile());
  writeSerialObjectData(out, state.landHexContents());
  writeSerialObjectData(out, state.waterHexContents());
  writeSerialObjectData(out, state.cityHexContents());
  writeSerialObjectData(out, state.numOpenCities());
  writeSerialObjectData(out, state.numEmptyLands());
  writeSerialObjectData(out, state.numTwoPieceCitiesNotFull());
  writeSerialObjectData(out, state.piecesInOnePieceCities());
  writeSerialObjectData(out, state.isFullReset());
}

void readSerialObjectData(std::istream& in, BasicGameState& state) {
  ZTypes::ZUByte versionAndInitialized = static_cast<ZTypes::ZUByte>(2 + (state.mInitialized ? 1 : 0));
  readSerialObjectData(in, versionAndInitialized);
  const int version = versionAndInitialized / 2;
  state.mInitialized = versionAndInitialized % 2 == 1;
  readSerialObjectData(in, state.mCurrentPlayer);
  readSerialObjectData(in, state.mPlayerStates);
  readSerialObjectData(in, state.mPhase);
  if (version == 1) {
    readSerialObjectData(in, state.mPiecesToPlace);
    readSerialObjectData(in, state.mDiscardPile);
  } else if (state.mPhase == GameStatePhaseEnum::handSelection ||
             state.mPhase == GameStatePhaseEnum::cityConfiguration) {
    // Version 0 kept one array: the pieces to place before game play, the
    // discard pile in it.
    readSerialObjectData(in, state.mPiecesToPlace);
  } else {
    readSerialObjectData(in, state.mDiscardPile);
  }
  readSerialObjectData(in, state.mLandHexContents);
  readSerialObjectData(in, state.mWaterHexContents);
  readSerialObjectData(in, state.mCityHexContents);
  readSerialObjectData(in, state.mNumOpenCities);
  readSerialObjectData(in, state.mNumEmptyLands);
  readSerialObjectData(in, state.mNumTwoPieceCitiesNotFull);
  readSerialObjectData(in, state.mPiecesInOnePieceCities);
  readSerialObjectData(in, state.mFullReset);
}

// The label "PiecceInPlay" is spelt as the texts have always had it.
void writeSerialObjectData(std::ostream& out, const GameState& state) {
  writeLabel(out, "BasicGameState");
  writeSerialObjectData(out, static_cast<const BasicGameState&>(state));
  writeLabel(out, "PlayerStateSymbol");
  writeSerialObjectData(out, state.playerStateSymbol());
  writeLabel(out, "PiecceInPlay");
  writeSerialObjectData(out, state.pieceInPlay());
  writeLabel(out, "TileInPlay");
  writeSerialObjectData(out, state.tileTypeInPlay());
  writeLabel(out, "HexInPlay");
  writeSerialObjectData(out, state.hexInPlay());
  writeLabel(out, "CanReturnTile");
  writeSerialObjectData(out, state.canReturnTile());
  writeLabel(out, "LiftedTile");
  writeSerialObjectData(out, state.liftedTile());
  writeLabel(out, "Turns");
  writeSerialObjectData(out, state.turns());
  writeLabel(out, "CurrentTurnNumber");
  writeSerialObjectData(out, state.currentTurnNumber());
  writeLabel(out, "CurrentPlayNumber");
  writeSerialObjectData(out, state.currentPlayNumber());
}

void readSerialObjectData(std::istream& in, GameState& state) {
  skipLabel(in);
  readSerialObjectData(in, static_cast<BasicGameState&>(state));
  skipLabel(in);
  readSerialObjectData(in, state.mPlayerStateSymbol);
  skipLabel(in);
  readSerialObjectData(in, state.mPieceInPlay);
  skipLabel(in);
  readSerialObjectData(in, state.mTileInPlay);
  skipLabel(in);
  readSerialObjectData(in, state.mHexInPlay);
  skipLabel(in);
  readSerialObjectData(in, state.mCanReturnTile);
  skipLabel(in);
  readSerialObjectData(in, state.mLiftedTile);
  skipLabel(in);
  readSerialObjectData(in, state.mTurns);
  skipLabel(in);
  readSerialObjectData(in, state.mCurrentTurn);
  skipLabel(in);
  readSerialObjectData(in, state.mCurrentPlay);
}

// ---------------------------------------------------------------------------
// The application state's tables

// The count of pending events stands between the sixth and the seventh flag.
void writeSerialObjectData(std::ostream& out, const UpdateRecord& record) {
  writeSerialObjectData(out, record.isInPlayDirty());
  writeSerialObjectData(out, record.isHandDirty());
  writeSerialObjectData(out, record.isScoresDirty());
  writeSerialObjectData(out, record.isTurnDirty());
  writeSerialObjectData(out, record.isGameDirty());
  writeSerialObjectData(out, record.isUndoDirty());
  writeSerialObjectData(out, record.pendingEvents());
  writeSerialObjectData(out, record.dirtyHexes());
}

void readSerialObjectData(std::istream& in, UpdateRecord& record) {
  bool inPlay = record.isInPlayDirty();
  bool hand = record.isHandDirty();
  bool scores = record.isScoresDirty();
  bool turn = record.isTurnDirty();
  bool game = record.isGameDirty();
  bool undo = record.isUndoDirty();
  ZTypes::ZLong pendingEvents = record.pendingEvents();
  bool hexes = record.dirtyHexes();
  readSerialObjectData(in, inPlay);
  readSerialObjectData(in, hand);
  readSerialObjectData(in, scores);
  readSerialObjectData(in, turn);
  readSerialObjectData(in, game);
  readSerialObjectData(in, undo);
  readSerialObjectData(in, pendingEvents);
  readSerialObjectData(in, hexes);
  record = UpdateRecord(inPlay, hand, scores, turn, game, undo, hexes, pendingEvents);
}

void writeSerialObjectData(std::ostream& out, const UpdateRecords& records) {
  writeSerialObjectData(out, static_cast<const ZTypes::ZArray<UpdateRecord, MAX_PLAYERS>&>(records));
}

void readSerialObjectData(std::istream& in, UpdateRecords& records) {
  ZTypes::ZArray<UpdateRecord, MAX_PLAYERS>& table = records;
  for (std::size_t i = 0; i < table.max_size(); ++i) {
    table[i] = UpdateRecord();
  }
  readSerialObjectData(in, table);
}

void writeSerialObjectData(std::ostream& out, const PhaseConfigurations& configurations) {
  writeSerialObjectData(
      out,
      static_cast<const ZTypes::ZArray<PhaseConfiguration, GamePhase::NUMBER_OF_PHASES>&>(configurations));
}

void readSerialObjectData(std::istream& in, PhaseConfigurations& configurations) {
  ZTypes::ZArray<PhaseConfiguration, GamePhase::NUMBER_OF_PHASES>& table = configurations;
  for (std::size_t i = 0; i < table.max_size(); ++i) {
    table[i].clear();
  }
  readSerialObjectData(in, table);
}

void writeSerialObjectData(std::ostream& out, const EventQueue& queue) {
  writeCount(out, queue.size());
  for (const TrackedGameEvent& event : queue) {
    writeSerialObjectData(out, event);
  }
}

// Read through a vector, whose reader grows only as events arrive.
void readSerialObjectData(std::istream& in, EventQueue& queue) {
  std::vector<TrackedGameEvent> events(queue.begin(), queue.end());
  readSerialObjectData(in, events);
  queue.assign(events.begin(), events.end());
}

void writeSerialObjectData(std::ostream& out, const PlayerIDToEventQueue& queues) {
  writeSerialObjectData(out, static_cast<const ZTypes::ZArray<EventQueue, MAX_PLAYERS>&>(queues));
}

void readSerialObjectData(std::istream& in, PlayerIDToEventQueue& queues) {
  ZTypes::ZArray<EventQueue, MAX_PLAYERS>& table = queues;
  for (std::size_t i = 0; i < table.max_size(); ++i) {
    table[i].clear();
  }
  readSerialObjectData(in, table);
}

void writeSerialObjectData(std::ostream& out, const GamePlayers& players) {
  for (std::size_t seat = 0; seat < players.size(); ++seat) {
    if (!players[seat]) {
      Z_THROW(ZTypes::ZException, "No player object established for Player ID");
    }
  }
  writeCount(out, players.size());
  for (std::size_t seat = 0; seat < players.size(); ++seat) {
    writeSerialPlayerPtr(out, players[seat]);
  }
}

// Each player goes to the seat of its position in the text; the application
// state's reader refuses a player whose ID names another seat.
void readSerialObjectData(std::istream& in, GamePlayers& players, GameState& state) {
  for (std::size_t seat = 0; seat < players.max_size(); ++seat) {
    players[seat].reset();
  }
  players.resize(0);
  ZTypes::ZLong count = -1; // a count that does not convert is refused by the resize
  readSerialObjectData(in, count);
  players.resize(count);
  for (std::size_t seat = 0; seat < players.size(); ++seat) {
    readSerialPlayerPtr(in, players[seat], state, players);
  }
}

// ---------------------------------------------------------------------------
// The application state

namespace {

// Events delivered to a host-driven seat that the movie has not fetched yet
// live only in the player object, which a saved game does not keep: a loaded
// game would wait for their acknowledgements for ever. So they are written
// as still queued for the seat, in front of its queue and no longer pending,
// and a loaded game delivers them again. Only a seat that has a queue can
// take them back.
const std::deque<TrackedGameEvent>* undeliveredEvents(const ApplicationState& state, std::size_t seat) {
  const GamePlayers& players = state.getGamePlayers();
  if (seat >= players.size() || seat >= state.getPlayerEventQueues().size()) {
    return nullptr;
  }
  const LingoPlayer* const player = dynamic_cast<const LingoPlayer*>(players[seat].get());
  if (player == nullptr || player->playerID()() != static_cast<ZTypes::ZSByte>(seat) ||
      player->heldEvents().empty()) {
    return nullptr;
  }
  return &player->heldEvents();
}

void writeUpdateRecordsAsUndelivered(std::ostream& out, const ApplicationState& state) {
  const UpdateRecords& records = state.getUpdateRecords();
  writeCount(out, records.size());
  std::size_t seat = 0;
  for (UpdateRecord record : records) {
    if (const std::deque<TrackedGameEvent>* const held = undeliveredEvents(state, seat)) {
      for (std::size_t e = 0; e < held->size(); ++e) {
        record.removePendingEvent();
      }
    }
    writeSerialObjectData(out, record);
    ++seat;
  }
}

void writePlayerQueuesAsUndelivered(std::ostream& out, const ApplicationState& state) {
  const PlayerIDToEventQueue& queues = state.getPlayerEventQueues();
  writeCount(out, queues.size());
  for (std::size_t p = 0; p < queues.size(); ++p) {
    const std::deque<TrackedGameEvent>* const held = undeliveredEvents(state, p);
    writeCount(out, (held != nullptr ? held->size() : 0) + queues[p].size());
    if (held != nullptr) {
      for (const TrackedGameEvent& event : *held) {
        writeSerialObjectData(out, event);
      }
    }
    for (const TrackedGameEvent& event : queues[p]) {
      writeSerialObjectData(out, event);
    }
  }
}

} // namespace

void writeSerialObjectData(std::ostream& out, const ApplicationState& state) {
  writeLabel(out, "GameConfiguration");
  writeSerialObjectData(out, state.getGameConfiguration());
  writeLabel(out, "GameState");
  writeSerialObjectData(out, state.getGameState());
  writeLabel(out, "Updates");
  writeUpdateRecordsAsUndelivered(out, state);
  writeLabel(out, "CurrentPhase");
  writeSerialObjectData(out, state.getCurrentPhase());
  writeLabel(out, "PhaseConfigurations");
  writeSerialObjectData(out, state.getPhaseConfigurations());
  writeLabel(out, "GamePlayers");
  writeSerialObjectData(out, state.getGamePlayers());
  writeLabel(out, "MaxPlayerID");
  writeSerialObjectData(out, state.getMaxPlayerID());
  writeLabel(out, "PlayerEventQueues");
  writePlayerQueuesAsUndelivered(out, state);
  writeLabel(out, "SystemEventQueue");
  writeSerialObjectData(out, state.getSystemEventQueue());
  writeLabel(out, "EventAcknowledgements");
  writeSerialObjectData(out, state.getEventAcknowledgements());
  writeLabel(out, "TriggeredEvents");
  writeSerialObjectData(out, state.getTriggeredEvents());
  writeLabel(out, "NextEventID");
  writeSerialObjectData(out, state.getNextEventID());
}

void readSerialObjectData(std::istream& in, ApplicationState& state) {
  ZUtilities::requireWholeFields(in);
  skipLabel(in);
  GameConfiguration& configuration = state.getGameConfiguration();
  readSerialObjectData(in, configuration);
  if (state.setupGameMap() != IS_OK_MESSAGE) {
    Z_THROW(ZTypes::ZBadParameterException, "Saved game names a map that cannot be set up");
  }

  skipLabel(in);
  readSerialObjectData(in, state.getGameState());
  skipLabel(in);
  readSerialObjectData(in, state.getUpdateRecords());

  skipLabel(in);
  GamePhase phase = state.getCurrentPhase();
  readSerialObjectData(in, phase);
  state.setCurrentPhase(phase);

  skipLabel(in);
  readSerialObjectData(in, state.getPhaseConfigurations());
  skipLabel(in);
  readSerialObjectData(in, state.getGamePlayers(), state.getGameState());

  skipLabel(in);
  PlayerID maxPlayer = state.getMaxPlayerID();
  readSerialObjectData(in, maxPlayer);
  state.setMaxPlayerID(maxPlayer);

  skipLabel(in);
  readSerialObjectData(in, state.getPlayerEventQueues());
  skipLabel(in);
  readSerialObjectData(in, state.getSystemEventQueue());

  skipLabel(in);
  state.getEventAcknowledgements().clear();
  readSerialObjectData(in, state.getEventAcknowledgements());
  skipLabel(in);
  state.getTriggeredEvents().clear();
  readSerialObjectData(in, state.getTriggeredEvents());

  skipLabel(in);
  ZTypes::ID<short> nextEventID = state.getNextEventID();
  readSerialObjectData(in, nextEventID);
  state.setNextEventID(nextEventID);

  if (ZUtilities::serialReadFailed(in)) {
    Z_THROW(ZTypes::ZBadParameterException, "Saved game holds fields that do not convert");
  }
  LoadedStateCheck(state).run();
}

} // namespace SerializationUtility

// ---------------------------------------------------------------------------
// Players

void writeSerialPlayerPtr(std::ostream& out, const PlayerPtr& player) {
  if (!player) {
    Z_THROW(ZTypes::ZException, "No player object established for Player ID");
  }
  ZUtilities::writeSerialObjectData(out, player->playerID());
  ZUtilities::writeSerialObjectData(out, player->type());
  ZUtilities::writeSerialObjectData(out, static_cast<ZTypes::ZSByte>(player->status()));
}

void readSerialPlayerPtr(std::istream& in, PlayerPtr& player, GameState& state, PlayerListener& listener) {
  PlayerID playerID;
  ZTypes::Symbol type(0);
  ZUtilities::readSerialObjectData(in, playerID);
  ZUtilities::readSerialObjectData(in, type);
  if (type.getZLong() < SymbolNumbers::AI0) {
    type = ZTypes::Symbol(type.getZLong() + OLD_PLAYER_TYPE_SHIFT);
  }
  PlayerPtr made;
  if (LingoPlayer::isLingoPlayerType(type)) {
    made = PlayerPtr(LingoPlayer::newLingoPlayer(playerID, state, listener, type));
  } else if (ComputerPlayers::maker().isComputerType(type)) {
    made = PlayerPtr(ComputerPlayers::maker().newPlayer(playerID, state, listener, type));
  } else {
    Z_THROW(ZTypes::ZException, "Unknown Player Type to instantiate Player Object");
  }
  player = made;
  ZTypes::ZSByte status = static_cast<ZTypes::ZSByte>(made->status());
  ZUtilities::readSerialObjectData(in, status);
  made->setStatus(static_cast<Player::TurnStatus>(status));
}

} // namespace Tavrel
