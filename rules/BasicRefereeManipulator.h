#pragma once
// The board-level half of the referee's manipulator: the primitives that carry
// out one event on a board, the closing of surrounded cities with the capture
// rule, the random refilling of a hand, and the application of a computer
// turn. It works on any board: the referee on the live state, a computer
// player on its own working copy.
//
// The primitives trust their arguments; the referee's checks have run before.
// The board and the player states throw their own errors when misused.

#include <memory>

#include "foundation/ZTypes.h"
#include "model/BasicGameState.h"
#include "model/GameEvents.h"
#include "model/TavrelTypes.h"

namespace Tavrel {

class BasicRefereeManipulator {
public:
  // The board is not owned and must outlive the manipulator.
  explicit BasicRefereeManipulator(BasicGameState& board) : mBoard(&board) {}

  BasicGameState& board() const { return *mBoard; }

  void placePiece(PieceEventDetails details);
  // A capturer of -1 sends the piece to the discard pile.
  void capturePiece(CaptureEventDetails details);
  // The two pieces change cities.
  void exchangePieces(ExchangeEventDetails details);
  // The tile goes onto the hex and leaves the current player's hand.
  void placeLandTile(TileEventDetails details);
  void placeWaterTile(TileEventDetails details);
  // The event's tile (the tile exchange) replaces the tile lying on the land
  // hex; the lifted tile goes back into the current player's hand, still
  // marked played, and its type is answered.
  TileType exchangeTile(TileEventDetails details);
  // The piece exchange tile is played onto no hex.
  void playPieceExchangeTile();

  // Each tile type of the set from the player's deck into the hand, in
  // ascending order.
  void setHand(PlayerID player, const TileTypeSet& tiles);
  // Draws at random until the hand holds its capacity or the deck is empty;
  // answers the tile types drawn.
  TileTypeSet drawTiles(PlayerID player);
  void closeCity(CityID city);

  // Closes every open city next to the land hex that its tile has surrounded,
  // in the land's neighbour order, and appends one identifier-form capture per
  // piece in it (buddha, helmet, rice): to the player with strictly the most
  // influence over the piece's kind, or to nobody. The pieces stay in the
  // cities until the captures are carried out.
  void closeSurroundedCities(Play& events, LandID land);
  void closeSurroundedCities(AITurn& events, LandID land);

  // Applies a computer turn of the current player to the board, the captures
  // its placements cause included (they are appended to the computer turn and
  // applied after its own events). With makeTurn it also answers the turn as
  // the referee records it: a tile exchange and the lifted tile's placement
  // share a play, every other tile or piece event has a play of its own,
  // captures stand in the play of the placement that caused them, and a
  // computer turn without events gives a skipped turn. Without makeTurn it
  // answers null.
  //
  // Throws ZTypes::ZBadParameterException before anything changes for another
  // player than the current one, and for a computer turn that needs more plays
  // than a turn holds (with makeTurn); an event type other than tile
  // placement, piece placement, piece exchange or piece capture throws when it
  // is reached.
  std::unique_ptr<Turn> processAITurn(AITurn& turn, bool makeTurn);

protected:
  template <class EventList> void closeCitiesAround(EventList& events, LandID land);

  BasicGameState* mBoard;
};

} // namespace Tavrel
