#include "rules/RefereeController.h"

#include "model/MapConfiguration.h"
#include "model/PlayerState.h"
#include "rules/RefereeEvaluator.h"
#include "rules/RefereeReturns.h"

namespace Tavrel {

using namespace RefereeEvaluator;

namespace {

bool passes(const RefereeMessage& answer) {
  return answer == IS_OK_MESSAGE;
}

bool isPhase(const GameState& state, GameStatePhaseEnum phase) {
  return state.phase() == phase;
}

} // namespace

RefereeController::RefereeController(GameState& gameState, UpdateRecords& updateRecords)
    : RefereeManipulator(gameState), mUpdateRecords(&updateRecords) {}

RefereeController& RefereeController::operator=(const RefereeController& other) {
  RefereeManipulator::operator=(other);
  return *this;
}

UpdateRecord& RefereeController::updateRecord(PlayerID player) {
  return (*mUpdateRecords)[player];
}

// ---------------------------------------------------------------------------
// Single events

RefereeMessage RefereeController::handleEvent(PlayerID player, GameEvent& event, bool commit) {
  if (event.type().isFlowEvent()) {
    Z_THROW(ZTypes::ZException, "Unexpected Flow Event received");
  }
  switch (event.type()()) {
  case GameEventType::startTurn:
    return handleStartTurn(player, event, commit);
  case GameEventType::skipTurn:
    return handleSkipTurn(player, event, commit);
  case GameEventType::endTurn:
    return handleEndTurn(player, event, commit);
  case GameEventType::undoTurn:
    return handleUndoTurn(player, event, commit);
  case GameEventType::undoPlay:
    return handleUndoPlay(player, event, commit);
  case GameEventType::tileSelection:
    return handleTileSelection(player, event, commit);
  case GameEventType::pieceSelection:
    return handlePieceSelection(player, event, commit);
  case GameEventType::tileDraw:
    return handleTileDraw(player, event, commit);
  case GameEventType::tilePlacement:
    return handleTilePlacement(player, event, commit);
  case GameEventType::piecePlacement:
    return handlePiecePlacement(player, event, commit);
  case GameEventType::pieceExchange:
    return handlePieceExchange(player, event, commit);
  case GameEventType::pieceCapture:
    return handlePieceCapture(player, event, commit);
  default:
    Z_THROW(ZTypes::ZException, "Unhandled Game Event type");
  }
}

RefereeMessage RefereeController::handleStartTurn(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(checkStartTurn(event, player, gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  // In hand selection every player chooses at once: there is no turn to open.
  if (isPhase(gameState(), GameStatePhaseEnum::handSelection)) {
    return UPDATE_MESSAGE;
  }
  UpdateRecord& record = updateRecord(player);
  startTurn();
  record.raise(UpdateRecord::TURN);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::handleSkipTurn(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(checkSkipTurn(event, player, gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  UpdateRecord& record = updateRecord(player);
  skipTurn();
  record.raise(UpdateRecord::TURN);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::handleEndTurn(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(checkEndTurn(event, player, gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  UpdateRecord& record = updateRecord(player);
  if (isPhase(gameState(), GameStatePhaseEnum::gamePlay)) {
    const TileTypeSet drawn = drawTiles(player);
    addDrawnTiles(drawn);
    endTurn();
  } else if (isPhase(gameState(), GameStatePhaseEnum::cityConfiguration)) {
    endTurn();
  }
  record.raise(UpdateRecord::HAND | UpdateRecord::TURN);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::handleUndoTurn(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(checkUndo(event, player, gameState()));
  if (!isTurnSnapshotValid()) {
    return REFEREE_MESSAGE(cantUndoTurn);
  }
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  UpdateRecord& record = updateRecord(player);
  restoreTurnSnapshot();
  // The turn is back at its start, before any selection: a play snapshot
  // taken later in the turn would bring the undone plays back.
  mPlaySnapshotValid = false;
  record.raise(UpdateRecord::IN_PLAY | UpdateRecord::TURN | UpdateRecord::HAND | UpdateRecord::SCORES |
               UpdateRecord::UNDO);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::handleUndoPlay(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(checkUndo(event, player, gameState()));
  if (!isPlaySnapshotValid()) {
    return REFEREE_MESSAGE(cantUndoPlay);
  }
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  UpdateRecord& record = updateRecord(player);
  restorePlaySnapshot();
  record.raise(UpdateRecord::IN_PLAY | UpdateRecord::HAND | UpdateRecord::SCORES | UpdateRecord::UNDO);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::handleTileSelection(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(checkTileSelection(event, player, gameState()));
  // In hand selection a selection only points at a tile; nothing changes.
  if (!commit || isPhase(gameState(), GameStatePhaseEnum::handSelection)) {
    return IS_OK_MESSAGE;
  }
  UpdateRecord& record = updateRecord(player);
  if (event.tile() == NULL_TILE) {
    clearTileSelection();
  } else {
    commitTileSelection(event);
  }
  record.raise(UpdateRecord::IN_PLAY);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::handlePieceSelection(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(checkPieceSelection(event, player, gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  UpdateRecord& record = updateRecord(player);
  if (isPhase(gameState(), GameStatePhaseEnum::gamePlay)) {
    if (passes(isFirstExchangePiece(gameState()))) {
      commitPieceSelection(event);
      record.raise(UpdateRecord::IN_PLAY);
    } else {
      // The second piece completes the exchange and the play.
      GameEvent exchange = makePieceExchangeEvent(event);
      handlePieceExchange(player, exchange, true);
      endPlay();
      record.raise(UpdateRecord::IN_PLAY | UpdateRecord::HAND);
    }
    return UPDATE_MESSAGE;
  }
  if (event.piece() == ILLEGAL_PIECE) {
    clearPieceSelection();
  } else {
    commitPieceSelection(event);
  }
  record.raise(UpdateRecord::IN_PLAY);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::handleTileDraw(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(checkTileDraw(event, player, gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  return processTileDraw(event, player);
}

RefereeMessage RefereeController::handleTilePlacement(PlayerID player, GameEvent& event, bool commit) {
  TilePlacementKind kind = TilePlacementKind::none;
  RETURN_ON_REFUSAL(checkTilePlacement(event, player, gameState(), kind));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  updateRecord(player); // a player outside the game throws before anything changes
  RefereeMessage answer = UPDATE_MESSAGE;
  switch (kind) {
  case TilePlacementKind::landTile:
    startPlay();
    answer = processTilePlacement(event, player);
    if (answer == UPDATE_MESSAGE) {
      captureInSurroundedCities(player, event);
      endPlay();
    }
    break;
  case TilePlacementKind::tileExchangeLanding:
    // The lifted tile completes the play that the tile exchange opened.
    answer = processTilePlacement(event, player);
    if (answer == UPDATE_MESSAGE) {
      captureInSurroundedCities(player, event);
      endPlay();
    }
    break;
  case TilePlacementKind::shipTile:
    startPlay();
    answer = processTilePlacement(event, player);
    if (answer == UPDATE_MESSAGE) {
      endPlay();
    }
    break;
  case TilePlacementKind::tileExchangeStart:
  case TilePlacementKind::pieceExchangeTile:
    // The play stays open for the lifted tile, or for the two pieces.
    startPlay();
    answer = processTilePlacement(event, player);
    break;
  case TilePlacementKind::none:
    Z_THROW(ZTypes::ZException, "tile placement passed its checks without a kind");
  }
  return answer;
}

void RefereeController::captureInSurroundedCities(PlayerID player, GameEvent& placement) {
  Play captures = closeCities(placement);
  if (captures.numEvents() == 0) {
    return;
  }
  // Worked out from the cities just closed, each capture takes a piece that
  // stands there: none needs the checks of a capture a player sends.
  UpdateRecord& record = updateRecord(player);
  for (ZTypes::ZULong i = 0; i < captures.numEvents(); ++i) {
    commitPieceCapture(captures.event(i));
  }
  // Captures only bring the end nearer, so the last one tells.
  record.raise(UpdateRecord::HEXES | UpdateRecord::SCORES);
  if (passes(isGameOver(gameState()))) {
    record.raise(UpdateRecord::GAME);
  }
}

RefereeMessage RefereeController::handlePiecePlacement(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(checkPiecePlacement(event, player, gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  updateRecord(player); // a player outside the game throws before anything changes
  startPlay();
  const RefereeMessage answer = processPiecePlacement(event, player);
  endPlay();
  return answer;
}

// A player may send these events too; the checks expect city hexes.
RefereeMessage RefereeController::handlePieceExchange(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(checkPieceExchange(event, gameState()));
  RETURN_ON_REFUSAL(isCityHex(event.hexID(), gameState()));
  RETURN_ON_REFUSAL(isCityHex(event.hexID2(), gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  return processPieceExchange(event, player);
}

RefereeMessage RefereeController::handlePieceCapture(PlayerID player, GameEvent& event, bool commit) {
  RETURN_ON_REFUSAL(isCityHex(event.hexID(), gameState()));
  RETURN_ON_REFUSAL(checkPieceCapture(event, gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  return processPieceCapture(event, player);
}

// ---------------------------------------------------------------------------
// Applying events

RefereeMessage RefereeController::processTileDraw(GameEvent& event, PlayerID player) {
  PlayerState& state = gameState().playerState(player);
  const TileType type = event.tile().type();
  // A draw toggles: drawing a tile of the hand puts it back.
  if (state.isTileInHand(type)) {
    state.moveTileFromHandToDeck(type);
  } else {
    state.moveTileFromDeckToHand(type);
  }
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::processTilePlacement(GameEvent& event, PlayerID player) {
  UpdateRecord& record = updateRecord(player);
  const TileType type = event.tile().type();
  if (type.isLand()) {
    RETURN_ON_REFUSAL(isLandHex(event, gameState()));
    if (type.isTileExchange()) {
      if (passes(isLandHexEmpty(event, gameState()))) {
        return REFEREE_MESSAGE(tileNotAtLocation);
      }
      commitTileExchange(event);
    } else {
      RETURN_ON_REFUSAL(isLandHexEmpty(event, gameState()));
      commitLandTilePlacement(event);
    }
    record.raise(UpdateRecord::HEXES | UpdateRecord::HAND);
  } else if (type.isWater()) {
    RETURN_ON_REFUSAL(isWaterHex(event, gameState()));
    RETURN_ON_REFUSAL(isWaterHexEmpty(event, gameState()));
    commitWaterTilePlacement(event);
    record.raise(UpdateRecord::HEXES | UpdateRecord::HAND);
  } else {
    commitPieceExchangeTile(event);
  }
  record.raise(UpdateRecord::IN_PLAY);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::processPiecePlacement(GameEvent& event, PlayerID player) {
  UpdateRecord& record = updateRecord(player);
  RETURN_ON_REFUSAL(isPieceToPlace(event, gameState()));
  RETURN_ON_REFUSAL(canPlacePieceInCity(event, gameState()));
  commitPiecePlacement(event);
  record.raise(UpdateRecord::HEXES | UpdateRecord::HAND | UpdateRecord::IN_PLAY);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::processPieceExchange(GameEvent& event, PlayerID player) {
  UpdateRecord& record = updateRecord(player);
  RETURN_ON_REFUSAL(isPieceExchangeInProgress(gameState()));
  commitPieceExchange(event);
  record.raise(UpdateRecord::HEXES);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::processPieceCapture(GameEvent& event, PlayerID player) {
  UpdateRecord& record = updateRecord(player);
  RETURN_ON_REFUSAL(isCityOfHexClosed(event, gameState()));
  RETURN_ON_REFUSAL(isPieceInCity(event, gameState()));
  commitPieceCapture(event);
  record.raise(UpdateRecord::HEXES | UpdateRecord::SCORES);
  if (passes(isGameOver(gameState()))) {
    record.raise(UpdateRecord::GAME);
  }
  return UPDATE_MESSAGE;
}

// ---------------------------------------------------------------------------
// Whole turns

RefereeMessage RefereeController::handleTurn(Turn& turn) {
  // Everything a refused turn must leave as it found it. The turn only adds
  // to the record, so a snapshot of the game state puts it back; it takes no
  // undo snapshot of its own, so only their flags change on the way.
  const GameStateSnapshot savedState(gameState());
  const UpdateRecords savedRecords(*mUpdateRecords);
  const bool turnSnapshotValid = mTurnSnapshotValid;
  const bool playSnapshotValid = mPlaySnapshotValid;
  const auto restore = [&]() {
    savedState.restore(gameState());
    *mUpdateRecords = savedRecords;
    mTurnSnapshotValid = turnSnapshotValid;
    mPlaySnapshotValid = playSnapshotValid;
  };
  struct HeldSnapshots {
    explicit HeldSnapshots(bool& held) : mHeld(held) { mHeld = true; }
    ~HeldSnapshots() { mHeld = false; }
    bool& mHeld;
  } const held(mSnapshotsHeld);

  RefereeMessage answer = UPDATE_MESSAGE;
  try {
    switch (gameState().phase()) {
    case GameStatePhaseEnum::handSelection:
      answer = applyHandSelectionTurn(turn);
      break;
    case GameStatePhaseEnum::cityConfiguration:
      answer = applyCityConfigurationTurn(turn);
      break;
    default:
      answer = applyGamePlayTurn(turn);
      break;
    }
  } catch (...) {
    restore();
    throw;
  }
  if (answer != UPDATE_MESSAGE) {
    restore();
  }
  return answer;
}

namespace {

// A record from the movie may name any hex; one off the map is refused as the
// same event sent alone is, before a check looks the hex up. No hex (-1) is
// left to the checks, which answer for it.
RefereeMessage namesOnlyMapHexes(const Turn& turn, const MapConfiguration& map) {
  const auto onMap = [&map](HexID hex) { return hex() >= -1 && hex() <= map.getMaxHexID()(); };
  for (ZTypes::ZULong p = 0; p < turn.numPlays(); ++p) {
    const Play& play = turn.play(p);
    for (ZTypes::ZULong e = 0; e < play.numEvents(); ++e) {
      const GameEvent& event = play.event(e);
      const bool exchange = event.type() == GameEventType(GameEventType::pieceExchange);
      if (!onMap(event.hexID()) || (exchange && !onMap(event.hexID2()))) {
        return REFEREE_MESSAGE(badEventInfo);
      }
    }
  }
  return IS_OK_MESSAGE;
}

} // namespace

RefereeMessage RefereeController::applyHandSelectionTurn(Turn& turn) {
  const PlayerID player = turn.playerID();
  UpdateRecord& record = updateRecord(player);
  setHand(player, turn.drawnTiles());
  for (ZTypes::ZULong p = 0; p < turn.numPlays(); ++p) {
    Play& play = turn.play(p);
    for (ZTypes::ZULong e = 0; e < play.numEvents(); ++e) {
      GameEvent& event = play.event(e);
      if (event.type() != GameEventType(GameEventType::tileDraw)) {
        Z_THROW(ZTypes::ZBadParameterException, "Error: Unhandled event type during hand selection phase");
      }
      RETURN_UNLESS_UPDATE(handleTileDraw(player, event, true));
    }
  }
  // The turn ends as the player's endTurn would: with the hand exactly full,
  // which the phase's end waits for.
  GameEvent end;
  end.initEndTurn(player);
  RETURN_ON_REFUSAL(checkEndTurn(end, player, gameState()));
  record.raise(UpdateRecord::HAND | UpdateRecord::TURN);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::applyCityConfigurationTurn(Turn& turn) {
  if (turn.isSkipped()) {
    return REFEREE_MESSAGE(notInGamePlayPhase);
  }
  // The turn list records the current player and the flags go to the turn's
  // player, so the two must be the same.
  const PlayerID player = turn.playerID();
  if (player != gameState().currentPlayer()) {
    return REFEREE_MESSAGE(notPlayersTurn);
  }
  if (turn.numPlays() != 1 || turn.play(0).numEvents() != 1) {
    return REFEREE_MESSAGE(piecePlacementError);
  }
  convertTurnIDs(turn);
  RETURN_ON_REFUSAL(namesOnlyMapHexes(turn, gameState().configuration().getMapConfiguration()));
  GameEvent& event = turn.play(0).event(0);
  if (event.type() != GameEventType(GameEventType::piecePlacement)) {
    return REFEREE_MESSAGE(badEventType);
  }
  // The record is the events a player would send, taken through the same checks.
  GameEvent start;
  start.initStartTurn(player);
  RETURN_UNLESS_UPDATE(handleStartTurn(player, start, true));
  GameEvent selection;
  selection.initPieceSelection(event.piece(), event.hexID());
  RETURN_UNLESS_UPDATE(handlePieceSelection(player, selection, true));
  RETURN_UNLESS_UPDATE(handlePiecePlacement(player, event, true));
  GameEvent end;
  end.initEndTurn(player);
  return handleEndTurn(player, end, true);
}

namespace {

bool isCapture(const GameEvent& event) {
  return event.type() == GameEventType(GameEventType::pieceCapture);
}

// Whether an event of a record is the one the referee made when it played the
// record: the same type and hex, and for a capture the same piece and capturer.
bool madeAsRecorded(const GameEvent& recorded, const GameEvent& made) {
  if (recorded.type() != made.type() || recorded.hexID() != made.hexID()) {
    return false;
  }
  if (!isCapture(made)) {
    return true;
  }
  return recorded.piece() == made.piece() && recorded.playerID() == made.playerID();
}

} // namespace

RefereeMessage RefereeController::applyGamePlayTurn(Turn& turn) {
  const PlayerID player = turn.playerID();
  if (player != gameState().currentPlayer()) {
    return REFEREE_MESSAGE(notPlayersTurn);
  }
  UpdateRecord& record = updateRecord(player);
  if (turn.isSkipped()) {
    RETURN_ON_REFUSAL(canSkipTurn(gameState()));
    skipTurn();
    return UPDATE_MESSAGE;
  }
  // The record is played as the events a player would send, with the same
  // checks, and must name the captures that its placements bring about.
  GameEvent start;
  start.initStartTurn(player);
  RETURN_UNLESS_UPDATE(handleStartTurn(player, start, true));
  convertTurnIDs(turn);
  RETURN_ON_REFUSAL(namesOnlyMapHexes(turn, gameState().configuration().getMapConfiguration()));
  for (ZTypes::ZULong p = 0; p < turn.numPlays(); ++p) {
    Play& play = turn.play(p);
    RETURN_ON_REFUSAL(tilesPlayed(play, gameState()));
    for (ZTypes::ZULong e = 0; e < play.numEvents(); ++e) {
      RETURN_UNLESS_UPDATE(playRecordedEvent(player, play.event(e)));
    }
    RETURN_ON_REFUSAL(noCurrentPlay(gameState()));
    RETURN_ON_REFUSAL(matchRecordedPlay(play, p));
  }
  GameEvent end;
  end.initEndTurn(player);
  RETURN_ON_REFUSAL(checkEndTurn(end, player, gameState()));
  // The refill is given by the record; nothing is drawn at random here.
  RETURN_ON_REFUSAL(isRefillOfHand(player, turn.drawnTiles()));
  setHand(player, turn.drawnTiles());
  addDrawnTiles(turn.drawnTiles());
  endTurn();
  record.raise(UpdateRecord::HAND | UpdateRecord::TURN);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::playRecordedEvent(PlayerID player, GameEvent& event) {
  const ZTypes::ZSByte type = event.type()();
  switch (type) {
  case GameEventType::tileDraw:
    return handleTileDraw(player, event, true);
  case GameEventType::tilePlacement:
    // A computer player plays out the turn it planned when a capture ends the
    // game on the way; one by one no tile could be taken up after the end.
    if (!passes(checkGameEndCondition(gameState()))) {
      return placeAfterTheEnd(player, event);
    }
    // A play opens with a tile taken up from the hand; the lifted tile of a
    // tile exchange is already in play.
    if (!gameState().isPlayInProgress()) {
      GameEvent selection;
      selection.initTileSelection(event.tile(), HexID());
      RETURN_UNLESS_UPDATE(handleTileSelection(player, selection, true));
    }
    return handleTilePlacement(player, event, true);
  case GameEventType::piecePlacement:
    return handlePiecePlacement(player, event, true);
  case GameEventType::pieceExchange: {
    GameEvent first;
    first.initPieceSelection(event.piece(), event.hexID());
    RETURN_UNLESS_UPDATE(handlePieceSelection(player, first, true));
    GameEvent second;
    second.initPieceSelection(event.piece2(), event.hexID2());
    return handlePieceSelection(player, second, true);
  }
  case GameEventType::pieceCapture:
    // Made by the placement before it; compared with the record once the play is over.
    return UPDATE_MESSAGE;
  default:
    if (type >= GameEventType::enterPhase && type <= GameEventType::pieceSelection) {
      Z_THROW(ZTypes::ZBadParameterException, "Unexpected event type in turn record");
    }
    Z_THROW(ZTypes::ZBadParameterException, "Unhandled Game Event type");
  }
}

RefereeMessage RefereeController::placeAfterTheEnd(PlayerID player, GameEvent& event) {
  RETURN_ON_REFUSAL(isPlayersTile(event, player, gameState()));
  RETURN_ON_REFUSAL(isTileInHand(event, player, gameState()));
  if (gameState().isPlayInProgress()) {
    // Only the lifted tile of a tile exchange completes an open play.
    if (!passes(isTileExchangeInProgress(gameState()))) {
      return REFEREE_MESSAGE(playInProgress);
    }
    RETURN_ON_REFUSAL(isTileInPlay(event, gameState()));
  } else {
    startPlay();
  }
  RETURN_UNLESS_UPDATE(processTilePlacement(event, player));
  const TileType type = event.tile().type();
  // The tile exchange and the piece exchange tile leave the play open for
  // what completes them.
  if (type.isTileExchange() || !(type.isLand() || type.isWater())) {
    return UPDATE_MESSAGE;
  }
  if (type.isLand()) {
    captureInSurroundedCities(player, event);
  }
  endPlay();
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::matchRecordedPlay(Play& recorded, ZTypes::ZULong index) {
  const Turn& turn = gameState().currentTurn();
  const Play* const made = index < turn.numPlays() ? &turn.play(index) : nullptr;
  const ZTypes::ZULong madeEvents = made != nullptr ? made->numEvents() : 0;
  // The captures follow the placement that caused them, in any order: each
  // recorded one, standing where the made play has a capture, takes one of
  // the made captures still untaken.
  bool taken[Play::MAX_EVENTS] = {};
  const auto isMade = [&](const GameEvent& event, ZTypes::ZULong e) {
    if (e >= madeEvents || isCapture(event) != isCapture(made->event(e))) {
      return false;
    }
    if (!isCapture(event)) {
      return madeAsRecorded(event, made->event(e));
    }
    for (ZTypes::ZULong m = 0; m < madeEvents; ++m) {
      if (!taken[m] && isCapture(made->event(m)) && madeAsRecorded(event, made->event(m))) {
        taken[m] = true;
        return true;
      }
    }
    return false;
  };
  for (ZTypes::ZULong e = 0; e < recorded.numEvents(); ++e) {
    const GameEvent& event = recorded.event(e);
    if (!isMade(event, e)) {
      // A capture the placements did not bring about.
      if (isCapture(event) && passes(isCityHex(event.hexID(), gameState())) &&
          passes(isCityOfHexOpen(event, gameState()))) {
        return REFEREE_MESSAGE(cityIsOpen);
      }
      return REFEREE_MESSAGE(badEventInfo);
    }
  }
  // Captures the record leaves out, or events that made a play of their own.
  if (madeEvents != recorded.numEvents() || turn.numPlays() != index + 1) {
    return REFEREE_MESSAGE(badEventInfo);
  }
  // The caller's record comes back with the location identifiers of every
  // event, and its captures in the order the referee made them.
  recorded = *made;
  return IS_OK_MESSAGE;
}

RefereeMessage RefereeController::isRefillOfHand(PlayerID player, const TileTypeSet& drawn) const {
  const PlayerState& state = gameState().getPlayerState(player);
  for (const TileType type : drawn) {
    if (!state.isTileInDeck(type)) {
      return REFEREE_MESSAGE(badEventInfo);
    }
  }
  const ZTypes::ZLong room =
      state.handCapacity().getZLong() - static_cast<ZTypes::ZLong>(state.hand().size());
  const ZTypes::ZLong deck = state.numTilesInDeck();
  const ZTypes::ZLong refill = room < 0 ? 0 : (room < deck ? room : deck);
  const ZTypes::ZLong count = static_cast<ZTypes::ZLong>(drawn.size());
  if (count < refill) {
    return REFEREE_MESSAGE(handNotSelected);
  }
  return count > refill ? REFEREE_MESSAGE(badEventInfo) : IS_OK_MESSAGE;
}

// ---------------------------------------------------------------------------
// Phase steps

RefereeMessage RefereeController::setupGame() {
  gameState().resetAll();
  // Undo must not reach back into the game that was just reset.
  mTurnSnapshotValid = false;
  mPlaySnapshotValid = false;
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::enterHandSelection(HandSelectionMode mode) {
  startHandSelection(mode);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::exitHandSelection(bool commit) {
  RETURN_ON_REFUSAL(checkEndHandSelection(gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  endHandSelection();
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::enterCityConfiguration(CityConfigurationMode mode) {
  startCityConfiguration(mode);
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::exitCityConfiguration(bool commit) {
  RETURN_ON_REFUSAL(checkEndCityConfiguration(gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  endCityConfiguration();
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::enterGamePlay() {
  startGamePlay();
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::exitGamePlay(bool commit) {
  RETURN_ON_REFUSAL(checkEndGamePlay(gameState()));
  if (!commit) {
    return IS_OK_MESSAGE;
  }
  endGamePlay();
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::enterTurn() {
  RefereeManipulator::enterTurn();
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::exitTurn() {
  RefereeManipulator::exitTurn();
  return UPDATE_MESSAGE;
}

// ---------------------------------------------------------------------------
// Set-ups by the host

RefereeMessage RefereeController::setCityContents(const CityContentsArray& contents) {
  GameState& state = gameState();
  if (!isPhase(state, GameStatePhaseEnum::cityConfiguration)) {
    Z_THROW(ZTypes::ZException, "Can not set city contents unless in city configuration phase.");
  }
  const MapConfiguration& map = state.configuration().getMapConfiguration();
  if (contents.size() != static_cast<ZTypes::ZULong>(map.getMaxCityID()() + 1)) {
    Z_THROW(ZTypes::ZBadParameterException, "Can not partially populate a list of cities.");
  }
  // Entries the cities cannot take are refused before anything changes: a
  // piece a city holds already would count as placed without being added, and
  // the phase could never end.
  for (ZTypes::ZSByte c = 0; c <= map.getMaxCityID()(); ++c) {
    const CityID city(c);
    const CityContents& entry = contents[city];
    const CityContents& current = state.getCityContents(city);
    if (entry.mClosed) {
      if (current.mClosed) {
        return REFEREE_MESSAGE(cityIsClosed);
      }
      continue;
    }
    int pieces = current.numPieces();
    for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
      if (entry.hasPiece(Piece(kind))) {
        if (current.hasPiece(Piece(kind))) {
          return REFEREE_MESSAGE(pieceInCity);
        }
        ++pieces;
      }
    }
    if (pieces > map.getCityCapacity(city)) {
      return REFEREE_MESSAGE(cityIsFull);
    }
  }
  // A refused set-up leaves no placement behind.
  const GameState saved(state);
  try {
    for (ZTypes::ZSByte c = 0; c <= map.getMaxCityID()(); ++c) {
      const CityID city(c);
      const CityContents& entry = contents[city];
      if (entry.mClosed) {
        closeCity(city);
        continue;
      }
      for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
        if (entry.hasPiece(Piece(kind))) {
          PieceEventDetails details;
          details.mLocation = c;
          details.mHex = map.getCityHexID(city);
          details.mPiece = Piece(kind);
          placePiece(details);
        }
      }
    }
    if (state.hasPiecesToPlace()) {
      Z_THROW(ZTypes::ZBadParameterException, "Have not placed all of the pieces.");
    }
  } catch (...) {
    state = saved;
    throw;
  }
  return UPDATE_MESSAGE;
}

RefereeMessage RefereeController::setPlayerHand(PlayerID player, const Hand& hand) {
  PlayerState& state = gameState().playerState(player);
  if (!state.isHandEmpty()) {
    Z_THROW(ZTypes::ZBadParameterException, "Can not set a player's hand that is not empty.");
  }
  if (hand.getHandCapacity() != state.handCapacity()) {
    Z_THROW(ZTypes::ZBadParameterException, "hand capacities don't match");
  }
  // A tile that is not in the deck stops the move; none of it stays.
  const PlayerState saved(state);
  try {
    setHand(player, hand);
  } catch (...) {
    state = saved;
    throw;
  }
  return UPDATE_MESSAGE;
}

void RefereeController::takeSnapshots() {
  mTurnSnapshotValid = false;
  mPlaySnapshotValid = false;
  savePlaySnapshot();
  saveTurnSnapshot();
}

} // namespace Tavrel
