#pragma once
// The half of the referee that changes the live game state once its checks
// have passed: it carries out and records committed events, keeps the tile,
// piece and hex in play, opens and closes turns and plays, keeps the two undo
// snapshots, sets the board up at the start of the phases, and fills in the
// hexes of turns given by location identifiers. It tests no rules.
//
// Undo keeps two snapshots of the game state: the turn snapshot, taken right
// after a turn opens (restoring keeps it, so a turn can be undone again and
// again), and the play snapshot, taken before a play opens or a tile or piece
// is selected (restoring uses it up). A snapshot holds the board and the turn
// in progress, not the record of turns before it, so a snapshot of a record
// that was emptied since (a set-up that replaced the game) no longer counts.

#include "foundation/ZTypes.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/GameStateSnapshot.h"
#include "model/TavrelTypes.h"
#include "rules/BasicRefereeManipulator.h"

namespace Tavrel {

// How the hands are chosen at the start of hand selection; the game controller
// and the host pass the numbers.
class HandSelectionMode : public ZTypes::ID<ZTypes::ZUByte> {
public:
  enum HandSelectionModeEnum : ZTypes::ZUByte {
    chosenHands = 0, // the players choose
    randomHands = 1, // every hand is dealt at random
    givenHands = 2   // the hands are left alone (set from outside)
  };

  constexpr HandSelectionMode() : ID(chosenHands) {}
  constexpr HandSelectionMode(HandSelectionModeEnum value) : ID(value) {}
  constexpr explicit HandSelectionMode(ZTypes::ZUByte value) : ID(value) {}
  constexpr ZTypes::ZUByte operator()() const { return mValue; }
};

// How the pieces go into the cities at the start of city configuration.
class CityConfigurationMode : public ZTypes::ID<ZTypes::ZUByte> {
public:
  enum CityConfigurationModeEnum : ZTypes::ZUByte {
    playersPlacePieces = 0, // the players place every piece
    capitalFilled = 1,      // one piece of each kind in the three-piece city, the players place the rest
    randomPieces = 2        // the three-piece city as for 1, the rest at random
  };

  constexpr CityConfigurationMode() : ID(playersPlacePieces) {}
  constexpr CityConfigurationMode(CityConfigurationModeEnum value) : ID(value) {}
  constexpr explicit CityConfigurationMode(ZTypes::ZUByte value) : ID(value) {}
  constexpr ZTypes::ZUByte operator()() const { return mValue; }
};

class RefereeManipulator : public BasicRefereeManipulator {
public:
  // Both snapshots start as copies of the live state, neither valid.
  explicit RefereeManipulator(GameState& liveGameState);
  RefereeManipulator(const RefereeManipulator&) = delete;
  // Copies the snapshots and their flags; the target keeps its own game state.
  RefereeManipulator& operator=(const RefereeManipulator& other);

  GameState& gameState() const { return *mLiveGameState; }

  // Commits. Each takes the committed event by reference and fills in its
  // location identifiers from its hex (a hex of the wrong kind throws the
  // map's error). Those that record the event need an open play and refuse
  // before any change without one.
  void commitLandTilePlacement(GameEvent& event);
  void commitWaterTilePlacement(GameEvent& event);
  // The lifted tile becomes the tile in play, not returnable, and the
  // exchanged hex the hex in play; the play stays open for its placement.
  void commitTileExchange(GameEvent& event);
  void commitPieceExchangeTile(GameEvent& event);
  void commitPieceExchange(GameEvent& event);
  void commitPiecePlacement(GameEvent& event);
  void commitPieceCapture(GameEvent& event);
  // Take the play snapshot (unless one is valid), then the event's tile (may
  // be returned) or piece and its hex are in play.
  void commitTileSelection(GameEvent& event);
  void commitPieceSelection(GameEvent& event);

  // Tile in play nothing (not returnable), hex in play none.
  void clearTileSelection();
  // Piece in play none, hex in play none.
  void clearPieceSelection();

  // For a land tile placement just committed: closes the cities it surrounded
  // and answers one capture per piece in them, in hex form with the city's hex
  // and its identifier filled in, for the referee to carry out in order.
  Play closeCities(GameEvent& event);
  // A piece exchange in hex form: the piece and hex in play, then the second
  // event's piece and hex. Needs an open play.
  GameEvent makePieceExchangeEvent(GameEvent second) const;
  // Records the tile types in the current turn's drawn tiles. Needs an open turn.
  void addDrawnTiles(const TileTypeSet& tiles);

  void enterTurn() {}
  // The next player becomes current.
  void exitTurn();

  // Opens a turn, then takes the turn snapshot (unless one is valid).
  void startTurn();
  // Skipping or ending a turn gives up both snapshots: neither may outlive
  // the turn it belongs to.
  void skipTurn();
  void endTurn();
  // Takes the play snapshot (unless one is valid), then opens a play.
  void startPlay();
  // Closes the play and gives up the play snapshot.
  void endPlay();
  // Both take nothing while the snapshots are held (see mSnapshotsHeld).
  void saveTurnSnapshot();
  // Puts the turn snapshot back and keeps it; false when there is none.
  bool restoreTurnSnapshot();
  void savePlaySnapshot();
  // Puts the play snapshot back and gives it up; false when there is none.
  bool restorePlaySnapshot();
  bool isTurnSnapshotValid() const { return mTurnSnapshotValid && mTurnSnapshot.fits(*mLiveGameState); }
  bool isPlaySnapshotValid() const { return mPlaySnapshotValid && mPlaySnapshot.fits(*mLiveGameState); }

  // Hand selection: with randomHands every player is dealt a full hand at
  // random. The board must already be in hand selection.
  void startHandSelection(HandSelectionMode mode);
  // The board moves on to city configuration.
  void endHandSelection();
  // With capitalFilled or randomPieces: a buddha, a helmet and a rice into the
  // three-piece city; with randomPieces the rest at random as well, never
  // leaving pieces that no city can take while some order of placements could
  // place them all.
  void startCityConfiguration(CityConfigurationMode mode);
  // Puts the one kind still to place into every city with room that lacks it
  // and starts game play. Refuses before any change when the board is not
  // consistent or when pieces would be left over.
  void endCityConfiguration();
  // Both snapshots given up, the record of turns emptied.
  void startGamePlay();
  void endGamePlay() {}

  // Fills in the hexes of every event of the turn given by location
  // identifiers (the piece exchange tile lies on no hex and keeps none).
  void convertTurnIDs(Turn& turn) const;

protected:
  GameState* mLiveGameState; // the same object as the base's board
  GameStateSnapshot mTurnSnapshot;
  GameStateSnapshot mPlaySnapshot;
  bool mTurnSnapshotValid;
  bool mPlaySnapshotValid;
  // Set while a whole turn is played: it ends its turn, which gives up both
  // snapshots, or it is put back, so the snapshots its events would take are
  // never used and none is taken. Not copied.
  bool mSnapshotsHeld = false;

private:
  void dropUndoSnapshots();
  const MapConfiguration& map() const { return mLiveGameState->configuration().getMapConfiguration(); }
  // The location identifiers of a located event, looked up from its hex.
  void completeLandID(GameEvent& event) const;
  void completeWaterID(GameEvent& event) const;
  void completeCityID(GameEvent& event) const;
  void completeExchangeCityIDs(GameEvent& event) const;
  void placeRemainingPiecesAtRandom();
};

} // namespace Tavrel
