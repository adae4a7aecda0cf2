#pragma once
// Host forms of what the referee and the game controller deal in: referee
// messages, events, tracked events, plays and turns (with the readers that
// whole turns from the movie go through), update records and scores.
//
// Every writer answers a new host value owned by the caller. Readers look keys
// up by name and leave the values they are given untouched.

#include "handlers/TavrelUtilities.h"
#include "host/PropList.h"
#include "host/ZMOAUtilities.h"
#include "model/GameEvents.h"
#include "rules/RefereeMessages.h"
#include "rules/RefereeScorer.h"
#include "rules/UpdateRecord.h"

namespace ZMOA {

// --- Referee messages, events, plays and turns --------------------------------

// The message's symbol: #OK, #update, #notPlayersTurn ...
MoaMmValue getMoaMmValue(Tavrel::RefereeMessage message);
// #enterPhase ... #pieceCapture; any other type throws "bad GameEventTypes".
MoaMmValue getMoaMmValue(Tavrel::GameEventType type);

// #type, then the keys of the event's kind. Flow events are written with
// #property and #value; located events with their hexes only.
MoaMmValue getMoaMmValue(const Tavrel::GameEvent& event);
// The event's form followed by #eventID.
MoaMmValue getMoaMmValue(const Tavrel::TrackedGameEvent& event);
// [#events: [event, ...]].
MoaMmValue getMoaMmValue(const Tavrel::Play& play);
// #playerID, #plays, #skipped (1 or 0), #drawnTiles.
MoaMmValue getMoaMmValue(const Tavrel::Turn& turn);

// The phase events are read with a #phase key, #configurePhase with #property
// and #value, a tile draw without a hex. Located events come back in hex form.
Tavrel::GameEvent translateGameEvent(const PropList& event);
// At most Play::MAX_EVENTS events; more are refused.
Tavrel::Play translatePlay(const PropList& play);
// Every key is looked up before anything is converted. At most Turn::MAX_PLAYS
// plays; more are refused.
Tavrel::Turn translateTurn(const PropList& turn);

// --- Update records and scores --------------------------------------------------

// The seven flags as 1 or 0, then #pendingEvents.
MoaMmValue getMoaMmValue(const Tavrel::UpdateRecord& record);

// #notRelevant, #lost, #tied, #won.
MoaMmValue getMoaMmValue(Tavrel::ScoreAssessmentType assessment);
// #buddhaScore ... #totalPiecesScore; a step without a category throws.
MoaMmValue getMoaMmValue(Tavrel::ScoreCategoryType category);
// [#assessment: ..., #value: ...].
MoaMmValue getMoaMmValue(const Tavrel::ScoreDecision& decision);
// [#category: ..., #players: [#player0: 1 or 0, ...], #decision: ...].
MoaMmValue getMoaMmValue(const Tavrel::ScoreEvaluationStep& step);
// #playerCount, #outcome, #evaluation, #decisions.
MoaMmValue getMoaMmValue(const Tavrel::GameScore& score);

} // namespace ZMOA

// --- Board state and players --------------------------------------------------------

#include "model/BasicGameState.h"
#include "model/GameState.h"
#include "model/PlayerState.h"
#include "rules/GamePlayers.h"

namespace ZMOA {

// #currentPlayer, #currentTile, #playerStates, #turns, then #discardPile in game
// play or #piecesToPlace before it, then #landHexContents, #waterHexContents and
// #cityHexContents in identifier order.
MoaMmValue getMoaMmValue(const Tavrel::GameState& state);
// One key per player of the board, #player0 upwards, each a player state.
MoaMmValue getPlayerStatesValue(const Tavrel::PlayerStateArray& states);
// #scores, #hand, #deck and #playedTiles (one flag per tile type, 1 or 0).
MoaMmValue getMoaMmValue(const Tavrel::PlayerState& state);
// [#tiles: [tile types ascending], #handCapacity: capacity].
MoaMmValue getMoaMmValue(const Tavrel::Hand& hand);
// [#closed] for a closed city, else the pieces present in piece order.
MoaMmValue getMoaMmValue(const Tavrel::CityContents& contents);
// Reads a city contents list: the three piece symbols, or #closed alone at the
// front ("Closed cities can not have any other pieces" later on); any other
// symbol throws "Unknown city contents symbol".
Tavrel::CityContents translateCityContents(MoaMmValue contents);
// One key per seat, #player0 upwards, each the seat's player type. A seat
// without a player object is left out.
MoaMmValue getMoaMmValue(const Tavrel::GamePlayers& players);

} // namespace ZMOA

// --- Maps and configurations --------------------------------------------------------

#include "model/GameConfiguration.h"
#include "model/GameMapDefinition.h"
#include "model/MapConfiguration.h"

namespace ZMOA {

// The hex records of the whole map, in hex ID order.
MoaMmValue getMoaMmValue(const Tavrel::MapConfiguration& map);
// #mapID, #playerCount, #piecesPerType, #mapHexCounts, #mapHexLists (both keyed
// #land, #water, #city1, #city2, #city3) and #mapSignature.
MoaMmValue getMoaMmValue(const Tavrel::GameMapDefinition& definition);
// A definition validated and signed; its #mapSignature is not read. A count
// outside 0 to 255, or a definition that fails validation, throws
// ZTypes::ZBadParameterException.
Tavrel::GameMapDefinition translateGameMap(const PropList& definition);
// A stored custom map: [#map2: ..., #map3: ..., #map4: ...].
MoaMmValue getCustomMapValue(const Tavrel::GameMapDefinitions& definitions);
// #playerCount, #firstPlayer, #advancedGame, #classicRules, #gameMap and the
// signature of the custom definition held, #mapSignature.
MoaMmValue getMoaMmValue(const Tavrel::GameConfiguration& configuration);

} // namespace ZMOA
