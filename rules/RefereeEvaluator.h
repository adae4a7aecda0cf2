#pragma once
// The read-only half of the referee: stateless checks that each test one rule
// against the game state and answer OK or the refusal that names the rule.
// Composite checks run their steps in a fixed order and answer the first
// refusal, so the order below is part of the rules.
//
// The handler checks at the end are the complete list of checks, in order,
// that the referee runs before it carries out each kind of event or phase
// step; the referee controller calls them and nothing else decides whether an
// event is allowed.

#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelTypes.h"
#include "rules/RefereeMessages.h"

namespace Tavrel {
namespace RefereeEvaluator {

// ---------------------------------------------------------------------------
// The turn and the play

RefereeMessage isCurrentPlayer(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage hasCurrentTurn(const GameState& state);
RefereeMessage noCurrentTurn(const GameState& state);
RefereeMessage hasCurrentPlay(const GameState& state);
RefereeMessage noCurrentPlay(const GameState& state);
// Both need an open turn ("No turn in progress." otherwise).
RefereeMessage hasPlaysThisTurn(const GameState& state);
RefereeMessage hasNoPlaysThisTurn(const GameState& state);
RefereeMessage tilesPlayed(const Play& play, const GameState& state);
RefereeMessage isFastTilePlay(const Play& play, const GameState& state);
RefereeMessage isTileExchangePlay(const Play& play, const GameState& state);
RefereeMessage isPieceExchangePlay(const Play& play, const GameState& state);

// ---------------------------------------------------------------------------
// Phases and set-up

RefereeMessage isHandSelectionPhase(const GameState& state);
RefereeMessage isCityConfigurationPhase(const GameState& state);
RefereeMessage isGamePlayPhase(const GameState& state);
// A hand holds exactly as many tiles as its capacity.
bool isHandFull(const Hand& hand);
RefereeMessage isHandSelected(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage areAllHandsSelected(const GameState& state);
RefereeMessage arePiecesLeftToPlace(const GameState& state);
RefereeMessage areRemainingPiecesDifferent(const GameState& state);
RefereeMessage areRemainingPiecesIdentical(const GameState& state);
RefereeMessage isPieceToPlace(const GameEvent& event, const GameState& state);
// City configuration fills the three-piece city first, then the two-piece
// cities, then the one-piece cities.
RefereeMessage canPlacePieceInCity(const GameEvent& event, const GameState& state);

// ---------------------------------------------------------------------------
// Tiles

RefereeMessage isPlayersTile(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage isTileInHand(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage isTileInPlay(const GameEvent& event, const GameState& state);
RefereeMessage isTileReturnable(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage isLandTile(const GameEvent& event, const GameState& state);
RefereeMessage isWaterTile(const GameEvent& event, const GameState& state);
RefereeMessage isNotFastTile(const GameEvent& event, const GameState& state);
RefereeMessage isNotTileExchangeTile(const GameEvent& event, const GameState& state);
RefereeMessage isPlayableFastTile(const GameEvent& event, const GameState& state);

// ---------------------------------------------------------------------------
// Hexes and cities: the event's hex. The city checks expect a city hex and
// let the map's exception through for any other.

RefereeMessage isLandHex(const GameEvent& event, const GameState& state);
RefereeMessage isWaterHex(const GameEvent& event, const GameState& state);
RefereeMessage isLandHexEmpty(const GameEvent& event, const GameState& state);
RefereeMessage isWaterHexEmpty(const GameEvent& event, const GameState& state);
RefereeMessage isPieceExchangeHex(const GameEvent& event, const GameState& state);
// A city hex of the map; no hex (-1) and any other hex are refused.
RefereeMessage isCityHex(HexID hex, const GameState& state);
RefereeMessage isCityOfHexClosed(const GameEvent& event, const GameState& state);
RefereeMessage isCityOfHexOpen(const GameEvent& event, const GameState& state);
RefereeMessage isPieceInCity(const GameEvent& event, const GameState& state);
RefereeMessage isPieceInPlay(const GameEvent& event, const GameState& state);
RefereeMessage isFirstExchangePiece(const GameState& state);
RefereeMessage isExchangeCity(const GameEvent& event, const GameState& state);

// ---------------------------------------------------------------------------
// The hand, the turn and the whole game

RefereeMessage hasValidPieceExchange(const BasicGameState& state);
// Whether the player's tile can be played somewhere on the board as it
// stands: a land tile needs an empty land hex, a ship an empty water hex, the
// tile exchange a tile of the player's own to lift as well, and the piece
// exchange two cities that can trade. A tile counts as playable only so.
bool canPlayTile(TileType type, PlayerID player, const BasicGameState& board);
// Whether some tile of the player's hand can be played.
bool canPlayAnyTile(PlayerID player, const BasicGameState& board);
RefereeMessage handHasPlayableTile(const GameState& state);
RefereeMessage handHasPlayableFastTile(const GameState& state);
RefereeMessage hasntPlayedNormalTile(const Turn& turn, const GameState& state);
RefereeMessage hasPlayableTile(const GameState& state);
RefereeMessage canStartPlay(const GameState& state);
RefereeMessage canSelectTile(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage isExchangeableTile(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage isTileExchangeInProgress(const GameState& state);
RefereeMessage isPieceExchangeInProgress(const GameState& state);
RefereeMessage canSelectExchangePiece(const GameEvent& event, const GameState& state);
RefereeMessage canStartTurn(const GameState& state);
RefereeMessage canSkipTurn(const GameState& state);
// OK while the game goes on, else the condition that ended it. With the
// classic rules only in game play ("game play phase is required for current
// operation" otherwise).
RefereeMessage checkGameEndCondition(const GameState& state);
// OK when the game has ended, else gameInProgress.
RefereeMessage isGameOver(const GameState& state);

// ---------------------------------------------------------------------------
// Handler checks: everything the referee tests before an event or a phase
// step, in order. Each answers OK when the event may be carried out.

RefereeMessage checkStartTurn(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage checkSkipTurn(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage checkEndTurn(const GameEvent& event, PlayerID player, const GameState& state);
// Undo of a turn or a play; whether a snapshot is there is the caller's test.
RefereeMessage checkUndo(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage checkTileSelection(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage checkPieceSelection(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage checkTileDraw(const GameEvent& event, PlayerID player, const GameState& state);

// How an allowed tile placement is carried out.
enum class TilePlacementKind {
  none,                // refused
  landTile,            // opens a play, places the tile, closes cities, ends the play
  tileExchangeLanding, // the lifted tile of the open tile-exchange play: placed, cities closed, play ended
  tileExchangeStart,   // opens a play, lifts the tile on the hex; the play stays open
  shipTile,            // opens a play, places the ship, ends the play
  pieceExchangeTile    // opens a play on no hex; the play stays open for the two pieces
};
RefereeMessage checkTilePlacement(const GameEvent& event, PlayerID player, const GameState& state,
                                  TilePlacementKind& kind);

RefereeMessage checkPiecePlacement(const GameEvent& event, PlayerID player, const GameState& state);
RefereeMessage checkPieceExchange(const GameEvent& event, const GameState& state);
RefereeMessage checkPieceCapture(const GameEvent& event, const GameState& state);

RefereeMessage checkEndHandSelection(const GameState& state);
RefereeMessage checkEndCityConfiguration(const GameState& state);
RefereeMessage checkEndGamePlay(const GameState& state);

} // namespace RefereeEvaluator
} // namespace Tavrel
