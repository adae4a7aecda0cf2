#pragma once
// The referee as the rest of the engine sees it. It takes one player event at
// a time, whole turns, and the phase steps of the game flow; tests each with
// the evaluator's checks and answers a referee message. Without commit it only
// tests: OK when everything passes, and nothing changes. With commit it also
// carries the step out through its manipulator part, raises flags in the
// acting player's update record and answers update. A refused step changes
// nothing.
//
// Events and turns are taken by reference: a commit fills in the location
// identifiers (and, for whole turns, the hexes), so the caller's record comes
// back complete.

#include "foundation/ZTypes.h"
#include "model/BasicGameState.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelTypes.h"
#include "rules/RefereeManipulator.h"
#include "rules/RefereeMessages.h"
#include "rules/UpdateRecord.h"

namespace Tavrel {

class RefereeController : public RefereeManipulator {
public:
  // Neither the game state nor the update records are owned; both must
  // outlive the referee.
  RefereeController(GameState& gameState, UpdateRecords& updateRecords);
  RefereeController(const RefereeController&) = delete;
  // Copies only the undo snapshots and their flags: the target keeps working
  // on its own game state and update records.
  RefereeController& operator=(const RefereeController& other);

  // One player event of the types startTurn to pieceCapture. Flow events
  // belong to the game controller and throw, as does an unknown type.
  RefereeMessage handleEvent(PlayerID player, GameEvent& event, bool commit);
  // A complete turn of the board's phase, applied event by event. In city
  // configuration and game play it is taken only as its events sent one by
  // one would be, its captures and the refill of the hand included. All or
  // nothing: when the turn is refused, or an exception leaves it, the game
  // state, the undo snapshots and the update records are as before the call.
  RefereeMessage handleTurn(Turn& turn);

  // Phase steps. The entries run unconditionally; the exits check that the
  // phase may end and, with commit, end it. None raises an update flag.
  RefereeMessage setupGame();
  RefereeMessage enterHandSelection(HandSelectionMode mode);
  RefereeMessage exitHandSelection(bool commit);
  RefereeMessage enterCityConfiguration(CityConfigurationMode mode);
  RefereeMessage exitCityConfiguration(bool commit);
  RefereeMessage enterGamePlay();
  RefereeMessage exitGamePlay(bool commit);
  RefereeMessage enterTurn();
  // The next player becomes current.
  RefereeMessage exitTurn();

  // The host sets up the cities itself: one entry per city; an open city gets
  // the pieces marked present, a closed one is closed. Throws, changing
  // nothing, outside city configuration, for a partial list and when pieces
  // would be left to place.
  RefereeMessage setCityContents(const CityContentsArray& contents);
  // The host sets a hand itself: the tiles move from the deck into the empty
  // hand of the same capacity. Throws, changing nothing, otherwise.
  RefereeMessage setPlayerHand(PlayerID player, const Hand& hand);
  // Both snapshots become copies of the current state and valid, so that undo
  // cannot reach back before a loaded game.
  void takeSnapshots();

private:
  RefereeMessage handleStartTurn(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handleSkipTurn(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handleEndTurn(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handleUndoTurn(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handleUndoPlay(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handleTileSelection(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handlePieceSelection(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handleTileDraw(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handleTilePlacement(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handlePiecePlacement(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handlePieceExchange(PlayerID player, GameEvent& event, bool commit);
  RefereeMessage handlePieceCapture(PlayerID player, GameEvent& event, bool commit);

  // Apply an event whose handler checks have passed; each runs its own few
  // checks first and answers update.
  RefereeMessage processTileDraw(GameEvent& event, PlayerID player);
  RefereeMessage processTilePlacement(GameEvent& event, PlayerID player);
  RefereeMessage processPiecePlacement(GameEvent& event, PlayerID player);
  RefereeMessage processPieceExchange(GameEvent& event, PlayerID player);
  RefereeMessage processPieceCapture(GameEvent& event, PlayerID player);

  // The land placement just committed closes the cities it surrounded; their
  // captures follow it in the current play.
  void captureInSurroundedCities(PlayerID player, GameEvent& placement);

  RefereeMessage applyHandSelectionTurn(Turn& turn);
  RefereeMessage applyCityConfigurationTurn(Turn& turn);
  RefereeMessage applyGamePlayTurn(Turn& turn);
  // One event of a game-play record, sent as a player would send it: a
  // placement that opens a play is taken up first, an exchange is the
  // selection of its two pieces. Captures are left to the placements.
  RefereeMessage playRecordedEvent(PlayerID player, GameEvent& event);
  // A placement after the game ended within the turn: the tile, the hex and
  // the open play are checked, and the captures made as for any placement.
  RefereeMessage placeAfterTheEnd(PlayerID player, GameEvent& event);
  // OK when the record's play is the play the referee just made of it, its
  // captures included (in any order after their placement), and the record
  // is then given the made play's events.
  RefereeMessage matchRecordedPlay(Play& recorded, ZTypes::ZULong index);
  // OK when the drawn tiles come from the player's deck and refill the hand
  // to its capacity, or empty the deck.
  RefereeMessage isRefillOfHand(PlayerID player, const TileTypeSet& drawn) const;

  // The acting player's record; a player outside the game throws. Looked up
  // before a commit changes anything.
  UpdateRecord& updateRecord(PlayerID player);

  UpdateRecords* mUpdateRecords;
};

} // namespace Tavrel
