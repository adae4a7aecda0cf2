/*
 * Carries out referee decisions on one live GameState, which the inherited board methods and the
 * ones here share. A commit that records its event checks for an open play, changes the board,
 * appends the event to that play and then settles what is still in play. Location identifiers are
 * looked up from hexes before an event is stored, while convertTurnIDs goes the other way, from
 * identifiers to hexes. Selections, startTurn and startPlay feed the two undo snapshots. The phase
 * set-ups write to the board without recording events.
 */
#include "rules/RefereeManipulator.h"

#include "foundation/ZRandom.h"
#include "model/MapConfiguration.h"
#include "rules/PiecePlacementGenerator.h"

namespace Tavrel {

RefereeManipulator::RefereeManipulator(GameState& liveGameState)
    : BasicRefereeManipulator(liveGameState), mLiveGameState(&liveGameState), mTurnSnapshot(liveGameState),
      mPlaySnapshot(liveGameState), mTurnSnapshotValid(false), mPlaySnapshotValid(false) {}

// The base part and mLiveGameState are not assigned, so the target goes on acting on its own board
// and only undo data crosses over.
RefereeManipulator& RefereeManipulator::operator=(const RefereeManipulator& other) {
  if (this != &other) {
    mTurnSnapshot = other.mTurnSnapshot;
    mPlaySnapshot = other.mPlaySnapshot;
    // Snapshots of another game's record take that record along.
    if (!mTurnSnapshot.fits(*mLiveGameState)) {
      mTurnSnapshot.detach(*other.mLiveGameState);
    }
    if (!mPlaySnapshot.fits(*mLiveGameState)) {
      mPlaySnapshot.detach(*other.mLiveGameState);
    }
    // The flags are copied without regard to fit, because isTurnSnapshotValid and
    // isPlaySnapshotValid test the fit again at each use.
    mTurnSnapshotValid = other.mTurnSnapshotValid;
    mPlaySnapshotValid = other.mPlaySnapshotValid;
  }
  return *this;
}

// ---------------------------------------------------------------------------
// Location identifiers

void RefereeManipulator::completeLandID(GameEvent& event) const {
  // The edit is made on a local copy, so if the hex lookup throws, the event still holds its
  // former details.
  TileEventDetails details = event.tileDetails();
  details.mLocation = map().getHex(details.mHex).getLandID()();
  event.initTilePlacement(details);
}

void RefereeManipulator::completeWaterID(GameEvent& event) const {
  TileEventDetails details = event.tileDetails();
  details.mLocation = map().getHex(details.mHex).getWaterID()();
  event.initTilePlacement(details);
}

// Captures and placements keep their city in different detail types, hence the branch. Whatever is
// not a capture is handled as a piece placement, so an exchange must go to completeExchangeCityIDs
// instead.
void RefereeManipulator::completeCityID(GameEvent& event) const {
  const ZTypes::ZSByte city = map().getHex(event.hexID()).getCityID()();
  if (event.type() == GameEventType::pieceCapture) {
    CaptureEventDetails details = event.captureDetails();
    details.mLocation = city;
    event.initPieceCapture(details);
  } else {
    PieceEventDetails details = event.pieceDetails();
    details.mLocation = city;
    event.initPiecePlacement(details);
  }
}

void RefereeManipulator::completeExchangeCityIDs(GameEvent& event) const {
  ExchangeEventDetails details = event.exchangeDetails();
  details.mLocation = map().getHex(details.mHex).getCityID()();
  details.mLocation2 = map().getHex(details.mHex2).getCityID()();
  event.initPieceExchange(details);
}

// ---------------------------------------------------------------------------
// Commits

void RefereeManipulator::commitLandTilePlacement(GameEvent& event) {
  mLiveGameState->validatePlayActive();
  // The identifier has to be filled in before the event is recorded, so that the play receives the
  // completed event.
  completeLandID(event);
  placeLandTile(event.tileDetails());
  mLiveGameState->addEventToCurrentPlay(event);
  clearTileSelection();
}

void RefereeManipulator::commitWaterTilePlacement(GameEvent& event) {
  mLiveGameState->validatePlayActive();
  completeWaterID(event);
  placeWaterTile(event.tileDetails());
  mLiveGameState->addEventToCurrentPlay(event);
  clearTileSelection();
}

void RefereeManipulator::commitTileExchange(GameEvent& event) {
  mLiveGameState->validatePlayActive();
  completeLandID(event);
  // The type that lay on the hex is known only from this call, so it is kept until the event is
  // recorded and then becomes the tile in play. There is no clearTileSelection here, because the
  // lifted tile still has to be placed.
  const TileType lifted = exchangeTile(event.tileDetails());
  mLiveGameState->addEventToCurrentPlay(event);
  mLiveGameState->setTileInPlay(lifted, false);
  mLiveGameState->setHexInPlay(event.hexID());
}

// No identifier is completed, since this tile lies on no hex. The piece in play is left alone; the
// pieces to swap arrive later with commitPieceExchange.
void RefereeManipulator::commitPieceExchangeTile(GameEvent& event) {
  mLiveGameState->validatePlayActive();
  playPieceExchangeTile();
  mLiveGameState->addEventToCurrentPlay(event);
  mLiveGameState->clearTileInPlay();
  mLiveGameState->setHexInPlay(HexID());
}

void RefereeManipulator::commitPieceExchange(GameEvent& event) {
  mLiveGameState->validatePlayActive();
  completeExchangeCityIDs(event);
  exchangePieces(event.exchangeDetails());
  mLiveGameState->addEventToCurrentPlay(event);
  // The first piece and its hex were in play until now, and makePieceExchangeEvent reads them from
  // there, so the event must be built before this clearing.
  clearTileSelection();
  clearPieceSelection();
}

void RefereeManipulator::commitPiecePlacement(GameEvent& event) {
  mLiveGameState->validatePlayActive();
  completeCityID(event);
  placePiece(event.pieceDetails());
  mLiveGameState->addEventToCurrentPlay(event);
  clearTileSelection();
  clearPieceSelection();
}

// Nothing in play is reset: captures follow from a tile placement, whose commit has already
// cleared the selection.
void RefereeManipulator::commitPieceCapture(GameEvent& event) {
  mLiveGameState->validatePlayActive();
  completeCityID(event);
  capturePiece(event.captureDetails());
  mLiveGameState->addEventToCurrentPlay(event);
}

void RefereeManipulator::commitTileSelection(GameEvent& event) {
  // Must precede the setters, so that going back also undoes the selection. If this play already
  // has a snapshot, that older one is kept and going back reaches the earlier point.
  savePlaySnapshot();
  mLiveGameState->setTileInPlay(event.tile().type(), true);
  mLiveGameState->setHexInPlay(event.hexID());
}

void RefereeManipulator::commitPieceSelection(GameEvent& event) {
  savePlaySnapshot();
  mLiveGameState->setPieceInPlay(event.piece());
  mLiveGameState->setHexInPlay(event.hexID());
}

void RefereeManipulator::clearTileSelection() {
  mLiveGameState->clearTileInPlay();
  mLiveGameState->setHexInPlay(HexID());
}

void RefereeManipulator::clearPieceSelection() {
  mLiveGameState->setPieceInPlay(Piece());
  mLiveGameState->setHexInPlay(HexID());
}

// ---------------------------------------------------------------------------
// Other steps of a turn

Play RefereeManipulator::closeCities(GameEvent& event) {
  // Filled in here as well, because closeSurroundedCities finds the cities from the land
  // identifier and the event may come with its hex alone.
  completeLandID(event);
  Play captures;
  closeSurroundedCities(captures, event.landID());
  for (ZTypes::ZULong i = 0; i < captures.numEvents(); ++i) {
    GameEvent& capture = captures.event(i);
    CaptureEventDetails details = capture.captureDetails();
    // The captures come back naming their city by identifier only. The hex is added because
    // commitPieceCapture looks the city up from the hex again.
    details.mHex = map().getCityHexID(details.cityID());
    capture.initPieceCapture(details);
  }
  return captures;
}

// The first half comes from the piece and hex in play, so the first piece must have been selected
// before. Selecting the second one through commitPieceSelection would overwrite that half. City
// identifiers are added later, by commitPieceExchange.
GameEvent RefereeManipulator::makePieceExchangeEvent(GameEvent second) const {
  mLiveGameState->validatePlayActive();
  GameEvent exchange;
  exchange.initPieceExchange(mLiveGameState->pieceInPlay(), mLiveGameState->hexInPlay(), second.piece(),
                             second.hexID());
  return exchange;
}

void RefereeManipulator::addDrawnTiles(const TileTypeSet& tiles) {
  mLiveGameState->validateTurnActive();
  // A reference into the current turn, so the tiles join those recorded by earlier draws of the
  // same turn.
  TileTypeSet& drawn = mLiveGameState->currentTurn().drawnTiles();
  for (TileType type : tiles) {
    drawn.addTileType(type);
  }
}

void RefereeManipulator::exitTurn() {
  mLiveGameState->advanceCurrentPlayer();
}

// ---------------------------------------------------------------------------
// Turns, plays and undo

void RefereeManipulator::startTurn() {
  // The turn is opened before the snapshot is taken, so undoing leads back to an open turn and not
  // to the gap between turns.
  mLiveGameState->startTurn();
  saveTurnSnapshot();
}

void RefereeManipulator::skipTurn() {
  mLiveGameState->skipTurn();
  mTurnSnapshotValid = false;
  mPlaySnapshotValid = false;
}

void RefereeManipulator::endTurn() {
  mLiveGameState->endTurn();
  mTurnSnapshotValid = false;
  // A tile taken up but never placed leaves a play snapshot behind; the next
  // player must not be able to go back into this turn with it.
  mPlaySnapshotValid = false;
}

void RefereeManipulator::startPlay() {
  // Taken before the play opens, so going back leaves no play open. If a tile was selected first,
  // the snapshot from that selection stands and the selection is undone too.
  savePlaySnapshot();
  mLiveGameState->startPlay();
}

void RefereeManipulator::endPlay() {
  mLiveGameState->endPlay();
  // While a play snapshot is valid, savePlaySnapshot takes no other, so without this the next play
  // would be undone back to the start of this one.
  mPlaySnapshotValid = false;
}

// A snapshot taken at a load or in an earlier phase would bring back the board
// before this phase's set-up: the hands before they were dealt, the cities
// before their pieces.
void RefereeManipulator::dropUndoSnapshots() {
  mTurnSnapshotValid = false;
  mPlaySnapshotValid = false;
}

void RefereeManipulator::saveTurnSnapshot() {
  // Asks for validity and not just the flag, so a snapshot that no longer fits the live record is
  // replaced.
  if (!mSnapshotsHeld && !isTurnSnapshotValid()) {
    mTurnSnapshot.take(*mLiveGameState);
    mTurnSnapshotValid = true;
  }
}

bool RefereeManipulator::restoreTurnSnapshot() {
  if (!isTurnSnapshotValid()) {
    return false;
  }
  mTurnSnapshot.restore(*mLiveGameState);
  return true;
}

void RefereeManipulator::savePlaySnapshot() {
  if (!mSnapshotsHeld && !isPlaySnapshotValid()) {
    mPlaySnapshot.take(*mLiveGameState);
    mPlaySnapshotValid = true;
  }
}

bool RefereeManipulator::restorePlaySnapshot() {
  if (!isPlaySnapshotValid()) {
    return false;
  }
  mPlaySnapshot.restore(*mLiveGameState);
  mPlaySnapshotValid = false;
  return true;
}

// ---------------------------------------------------------------------------
// Phase set-ups

void RefereeManipulator::startHandSelection(HandSelectionMode mode) {
  if (mLiveGameState->phase() != GameStatePhaseEnum::handSelection) {
    Z_THROW(ZTypes::ZException,
            "Should already be in head selection phase when start hand selection is called.");
  }
  dropUndoSnapshots();
  if (mode == HandSelectionMode::randomHands) {
    const ZTypes::ZUByte players = mLiveGameState->configuration().getPlayerCount();
    for (ZTypes::ZUByte player = 0; player < players; ++player) {
      drawTiles(PlayerID(player));
    }
  }
}

void RefereeManipulator::endHandSelection() {
  mLiveGameState->startCityConfigurationPhase();
}

void RefereeManipulator::startCityConfiguration(CityConfigurationMode mode) {
  // Comes before the early return, so the snapshots go in every mode, also when the players place
  // the pieces themselves.
  dropUndoSnapshots();
  if (mode == CityConfigurationMode::playersPlacePieces) {
    return;
  }
  // Looked up only once the mode needs it: a map without a three-piece city still works when the
  // players place every piece.
  const CityID capital = map().getThreePieceCityID();
  if (!capital.isLegal()) {
    Z_THROW(ZTypes::ZException, "Could not find Edo in City Configuration");
  }
  for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES; ++kind) {
    // The event only serves to build the details that placePiece takes; it is not recorded in any
    // play.
    GameEvent placement;
    placement.initPiecePlacement(Piece(kind), capital);
    placePiece(placement.pieceDetails());
  }
  if (mode == CityConfigurationMode::randomPieces) {
    placeRemainingPiecesAtRandom();
  }
}

void RefereeManipulator::placeRemainingPiecesAtRandom() {
  // Where the pieces cannot all be placed whatever the order (a map whose
  // cities do not hold the game's pieces), placing goes on as far as it can.
  const bool placeable = PiecePlacementGenerator::canPlaceAllPieces(*mLiveGameState);
  const RandomPiecePlacer placer(*mLiveGameState);
  for (;;) {
    PiecePlacement placement = placer.placeAtRandom();
    if (!placement.mExists) {
      return;
    }
    // Example: cities Y and Z hold two pieces and X one, Y already has kind B, and A, A, A, C are
    // left. Putting C into Y leaves three A for Z and X, but Z can take only one, so a piece is
    // stranded. Putting A into Y keeps all placeable.
    if (placeable && !PiecePlacementGenerator::keepsAllPiecesPlaceable(*mLiveGameState, placement)) {
      // This placement would strand pieces that no city could take any more
      // (a two-piece city keeping the only kind left): choose again among the
      // placements that keep every piece placeable, of which there is always
      // one while all pieces are placeable.
      ZTypes::ZArray<PiecePlacement, MAX_CITIES * NUMBER_OF_PIECE_TYPES> safe;
      PiecePlacementGenerator generator(*mLiveGameState);
      while (generator.areThereMorePiecePlacements()) {
        const PiecePlacement candidate = generator.getNextPiecePlacement();
        if (PiecePlacementGenerator::keepsAllPiecesPlaceable(*mLiveGameState, candidate)) {
          safe.push_back(candidate);
        }
      }
      if (!safe.empty()) {
        // The argument is the last index: with three candidates it is 2. The test for empty keeps
        // size() - 1 from being formed at size zero.
        placement = safe[ZUtilities::getNextValue<ZTypes::ZULong>(safe.size() - 1)];
      }
    }
    mLiveGameState->placePiece(placement.mCityID, placement.mPiece);
  }
}

void RefereeManipulator::endCityConfiguration() {
  if (!mLiveGameState->internallyConsistent()) {
    Z_THROW(ZTypes::ZException, "GameState inconsistent when closing City Configuration");
  }
  const PieceCounts& toPlace = mLiveGameState->getPiecesToPlace();
  Piece remaining;
  // Stops at the first kind with pieces left. With counts 0, 2, 0 kind 1 is spread over the
  // cities; with 0, 2, 1 kind 2 stays over and the call is refused below.
  for (ZTypes::ZSByte kind = 0; kind < NUMBER_OF_PIECE_TYPES && !remaining.isLegal(); ++kind) {
    if (toPlace[Piece(kind)] > 0) {
      remaining = Piece(kind);
    }
  }

  // Worked out on a copy first, so that a refusal leaves the board as it was.
  // A city with room that already holds the kind cannot take another.
  BasicGameState filled(*mLiveGameState);
  if (remaining.isLegal()) {
    for (CityID city(0); city() <= map().getMaxCityID()(); city = CityID(city() + 1)) {
      const CityContents& contents = filled.getCityContents(city);
      // The count is read afresh for each city because every placement lowers it. A city is
      // visited once and so gets at most one piece.
      if (filled.getPiecesToPlace()[remaining] > 0 && contents.numPieces() < map().getCityCapacity(city) &&
          !contents.hasPiece(remaining)) {
        filled.placePiece(city, remaining);
      }
    }
  }
  if (filled.hasPiecesToPlace()) {
    Z_THROW(ZTypes::ZException, "All cities could not be configured with pieces remaining.");
  }
  // Assigns the base part only, so what GameState adds to it, such as the record of turns, is not
  // touched.
  static_cast<BasicGameState&>(*mLiveGameState) = filled;
  mLiveGameState->startGamePlayPhase();
}

void RefereeManipulator::startGamePlay() {
  // An open turn is taken back first: emptying the record under it would
  // leave the current turn past the record's end. A snapshot of another
  // phase's turn would bring back that phase's board, so it is left alone.
  if (mLiveGameState->isTurnInProgress()) {
    if (isTurnSnapshotValid()) {
      // Restored into a copy first, because the phase the snapshot belongs to shows only after
      // restoring.
      GameState before(*mLiveGameState);
      mTurnSnapshot.restore(before);
      if (before.phase() == mLiveGameState->phase()) {
        *mLiveGameState = before;
      }
    }
    // A snapshot taken at a load between turns has no turn open to close.
    if (mLiveGameState->isTurnInProgress()) {
      // An open play is closed before its turn. This also serves when no usable snapshot exists:
      // the turn is then closed with the board as it stands.
      if (mLiveGameState->isPlayInProgress()) {
        mLiveGameState->endPlay();
      }
      mLiveGameState->setPieceInPlay(Piece());
      mLiveGameState->setHexInPlay(HexID());
      mLiveGameState->endTurn();
    }
  }
  mTurnSnapshotValid = false;
  mPlaySnapshotValid = false;
  mLiveGameState->clearTurns();
}

// ---------------------------------------------------------------------------
// Turns given by location identifiers

void RefereeManipulator::convertTurnIDs(Turn& turn) const {
  const MapConfiguration& hexes = map();
  for (ZTypes::ZULong p = 0; p < turn.numPlays(); ++p) {
    Play& play = turn.play(p);
    for (ZTypes::ZULong e = 0; e < play.numEvents(); ++e) {
      GameEvent& event = play.event(e);
      if (!event.isTranslated()) {
        continue;
      }
      if (event.type() == GameEventType::tilePlacement) {
        TileEventDetails details = event.tileDetails();
        if (details.mTileType == TileType::piece_exchange) {
          continue; // lies on no hex
        }
        // Land and water hexes are looked up separately by identifier, so the tile type must
        // decide which lookup applies.
        details.mHex = details.mTileType.isWater() ? hexes.getWaterHexID(details.waterID())
                                                   : hexes.getLandHexID(details.landID());
        event.initTilePlacement(details);
      } else if (event.type() == GameEventType::piecePlacement) {
        PieceEventDetails details = event.pieceDetails();
        details.mHex = hexes.getCityHexID(details.cityID());
        event.initPiecePlacement(details);
      } else if (event.type() == GameEventType::pieceCapture) {
        CaptureEventDetails details = event.captureDetails();
        details.mHex = hexes.getCityHexID(details.cityID());
        event.initPieceCapture(details);
      } else if (event.type() == GameEventType::pieceExchange) {
        ExchangeEventDetails details = event.exchangeDetails();
        details.mHex = hexes.getCityHexID(details.cityID());
        details.mHex2 = hexes.getCityHexID(details.cityID2());
        event.initPieceExchange(details);
      } else {
        Z_THROW(ZTypes::ZBadParameterException, "Illegal game event type in convertTurnIDs");
      }
    }
  }
}

} // namespace Tavrel
