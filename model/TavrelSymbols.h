#pragma once
// The game vocabulary. The position of a word in TAVREL_VOCABULARY is its
// number, and the numbers are written into saved games: words may never be
// added, removed or reordered. Everything else (the enumeration, the named
// constants, the host names) is generated from this one list.

#include <string>

#include "foundation/ZTypes.h"

struct IMoaMmValue;

// Words 1 to 313 in number order; word 0 ("error") is handled apart because it
// has no named constant.
// clang-format off
#define TAVREL_VOCABULARY(X) \
  /* 1 */ X(illegal)                                                                                         \
  /* 2 to 8 */ X(city) X(city1) X(city2) X(city3) X(land) X(piece_exchange_holder) X(water)                  \
  /* 9 to 13 */ X(buddha) X(helmet) X(rice) X(tavrel) X(ship)                                                \
  /* 14 to 19 */ X(illegalType) X(buddhaType) X(helmetType) X(riceType) X(universalType) X(nullType)         \
  /* 20 to 23 */ X(blue) X(green) X(orange) X(red)                                                           \
  /* 24 to 32 */ X(player) X(type) X(category) X(influenceType) X(influence) X(source) X(parameters)         \
    X(index) X(address)                                                                                      \
  /* 33 to 40 */ X(placedTile) X(piece_b) X(piece_bh) X(piece_bhr) X(piece_br) X(piece_h) X(piece_hr)        \
    X(piece_r)                                                                                               \
  /* 41 to 46 */ X(mapID) X(playerCount) X(piecesPerType) X(mapHexCounts) X(mapHexLists) X(mapSignature)     \
  /* 47 to 51 */ X(original) X(test) X(map2) X(map3) X(map4)                                                 \
  /* 52 to 79 */ X(beginGame) X(beforeTurn) X(beginTurn) X(beginTurnDone) X(checkRepeatPlay)                 \
    X(setCurrentPlayer) X(playTile) X(playTileDone) X(placeTile) X(removeTileFromHand) X(liftTile)           \
    X(placeLiftedTile) X(playedPieceExchange) X(playedTileExchange) X(placePiece) X(removePieces)            \
    X(scorePiece) X(updateLocal) X(updateLocalDone) X(playingTilesDone) X(drawTiles) X(drawTilesDone)        \
    X(endTurnDone) X(commitTurn) X(commitTurnDone) X(refresh) X(dialogConfirm) X(dialogCancel)               \
  /* 80 to 131 */ X(message) X(tile) X(piece) X(hexID) X(piece2) X(hexID2) X(playerID) X(event)              \
    X(events) X(eventID) X(skipped) X(drawnTiles) X(play) X(plays) X(turn) X(turns) X(scores) X(hand)        \
    X(deck) X(game) X(inPlay) X(undo) X(hexes) X(playedTiles) X(player0) X(player1) X(player2)               \
    X(player3) X(playerStates) X(cityID) X(landID) X(waterID) X(playerColors) X(firstPlayer)                 \
    X(handCapacity) X(tiles) X(closed) X(piecesToPlace) X(discardPile) X(landHexContents)                    \
    X(waterHexContents) X(cityHexContents) X(currentPlayer) X(currentTile) X(property) X(value) X(phase)     \
    X(playerSymbol) X(pendingEvents) X(advancedGame) X(classicRules) X(gameMap)                              \
  /* 132 to 142 */ X(AI0) X(AI1) X(AI2) X(AI3) X(host) X(local) X(remote) X(remote_AI0) X(remote_AI1)        \
    X(remote_AI2) X(remote_AI3)                                                                              \
  /* 143 to 150 */ X(value0) X(value1) X(value2) X(value3) X(value4) X(value5) X(value6) X(value7)           \
  /* 151 to 155 */ X(notRelevant) X(lost) X(tied) X(won) X(invalid)                                          \
  /* 156 to 162 */ X(buddhaScore) X(helmetScore) X(riceScore) X(typesCapturedScore) X(typesLostScore)        \
    X(piecesCapturedScore) X(totalPiecesScore)                                                               \
  /* 163 to 168 */ X(assessment) X(players) X(decision) X(outcome) X(evaluation) X(decisions)                \
  /* 169 to 177 */ X(invalidPhase) X(beforeGame) X(gameOptions) X(initGame) X(handSelection)                 \
    X(cityConfiguration) X(gamePlay) X(gameDecision) X(afterGame)                                            \
  /* 178 */ X(illegalMessage)                                                                                \
  /* 179 to 269 */ X(OK) X(update) X(notPlayersTurn) X(notCurrentTurn) X(notCurrentPlay)                     \
    X(noPlayableFastTilesInHand) X(emptyPlay) X(pieceExchangeIncomplete) X(tileExchangeIncomplete)           \
    X(tilePlacementIncomplete) X(piecePlacementError) X(unknownEventType) X(normalTilePlay)                  \
    X(fastTilePlay) X(notPlayersTile) X(playInProgress) X(noPlayInProgress) X(tileNotInHand)                 \
    X(notInTileExchange) X(notLandTile) X(notWaterTile) X(cantReturnTile) X(tileNotPlayed)                   \
    X(tileNotAtLocation) X(cantSelectTile) X(tileNotInPlay) X(pieceNotInPlay) X(notLandHex)                  \
    X(notWaterHex) X(notCityHex) X(hexNotEmpty) X(notFastTile) X(fastTile) X(notTileExchangePlay)            \
    X(notTileExchangeTile) X(tileExchangeTile) X(cityIsOpen) X(cityIsFull) X(cityIsClosed)                   \
    X(pieceNotInCity) X(notPieceExchangeHex) X(notPieceExchangePlay) X(notPieceExchangeTile)                 \
    X(notInHandSelectionPhase) X(notInCityConfigurationPhase) X(notInGamePlayPhase) X(handNotSelected)       \
    X(piecesNotPlaced) X(citiesStillOpen) X(remainingPiecesIdentical) X(remainingPiecesDifferent)            \
    X(largerCitiesRemain) X(allPiecesPlaced) X(invalidPiece) X(sameCity) X(firstExchangePieceSelected)       \
    X(samePiece) X(pieceInCity) X(turnInProgress) X(noTurnInProgress) X(allBuddhasCaptured)                  \
    X(allHelmetsCaptured) X(allRiceCaptured) X(fourPiecesTied) X(noOpenCities) X(gameInProgress)             \
    X(noPlayableTileInHand) X(noPlayableFastTileInHand) X(playableTileInHand) X(noPlaysThisTurn)             \
    X(playsThisTurn) X(badPlayer) X(badEventType) X(badEventInfo) X(badParameter) X(handNotEmpty)            \
    X(cantUndoTurn) X(cantUndoPlay) X(noValidPieceExchangePlays) X(incorrectPropertyName)                    \
    X(phaseNotExited) X(phaseNotEntered) X(unknownPhase) X(incompleteConfiguration)                          \
    X(incorrectConfiguration) X(unauthorizedEvent) X(pendingPlayerAcknowledgement) X(criticalFailure)        \
    X(noEventsPending) X(missingMap) X(invalidMap)                                                           \
  /* 270 */ X(invalidEvent)                                                                                  \
  /* 271 to 290 */ X(enterPhase) X(configurePhase) X(startPhase) X(exitPhase) X(endPhase) X(enterTurn)       \
    X(updateTurn) X(exitTurn) X(startTurn) X(skipTurn) X(endTurn) X(undoTurn) X(undoPlay)                    \
    X(tileSelection) X(pieceSelection) X(tileDraw) X(tilePlacement) X(piecePlacement) X(pieceExchange)       \
    X(pieceCapture)                                                                                          \
  /* 291 */ X(illegalTile)                                                                                   \
  /* 292 to 312 */ X(buddha2) X(buddha3) X(buddha4) X(helmet2) X(helmet3) X(helmet4) X(rice2) X(rice3)       \
    X(rice4) X(ronin) X(tavrel1A) X(tavrel1B) X(tavrel2A) X(tavrel2B) X(tavrel3) X(ship1A) X(ship1B)         \
    X(ship2) X(piece_exchange) X(tile_exchange) X(nothing)                                                   \
  /* 313 */ X(LAST_TAVREL_SYMBOL)
// clang-format on

namespace Tavrel {

// The numbers as compile-time constants, for switches and stretch arithmetic:
// `case SymbolNumbers::OK:`.
namespace SymbolNumbers {
#define TAVREL_SYMBOL_ENUMERATOR(word) word,
enum TavrelSymbolEnum : ZTypes::ZLong { error = 0, TAVREL_VOCABULARY(TAVREL_SYMBOL_ENUMERATOR) };
#undef TAVREL_SYMBOL_ENUMERATOR
} // namespace SymbolNumbers

// One named constant per word, `Tavrel::OK`, `Tavrel::buddha2`, ... The null
// symbol (number 0) stands for "error".
#define TAVREL_SYMBOL_CONSTANT(word) inline constexpr ZTypes::Symbol word(SymbolNumbers::word);
TAVREL_VOCABULARY(TAVREL_SYMBOL_CONSTANT)
#undef TAVREL_SYMBOL_CONSTANT

// The host name of vocabulary number n (0 to LAST_TAVREL_SYMBOL), or null for
// any other number.
const char* tavrelSymbolName(ZTypes::ZLong number);

// Stretches: an enumeration maps value v onto the word `first` + v.
// The offset of `symbol` inside the stretch of `count` words from `first`,
// or -1 when it lies outside.
constexpr ZTypes::ZLong stretchOffset(ZTypes::Symbol first, ZTypes::ZLong count, ZTypes::Symbol symbol) {
  // Widened: any two symbols may be far apart.
  const long long offset = static_cast<long long>(symbol.getZLong()) - first.getZLong();
  return (offset >= 0 && offset < count) ? static_cast<ZTypes::ZLong>(offset) : -1;
}
constexpr ZTypes::Symbol stretchSymbol(ZTypes::Symbol first, ZTypes::ZLong offset) {
  return ZTypes::Symbol(first.getZLong() + offset);
}

// Creates the host bridge's symbol translator for the given value interface,
// stores it in ZMOA::Globals::gPSymTrans and registers every word under its
// number. Throws ZMOA::ZMOAError for a null interface (nothing is created) and
// passes the translator's own errors on.
void initTavrelSymbolsTranslator(IMoaMmValue* pMmValue);

} // namespace Tavrel
