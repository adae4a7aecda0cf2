/*
 * Translates referee message codes into vocabulary symbols and English text, and symbols back into
 * text. The row list above the namespace is expanded twice, once into the texts and once into the
 * vocabulary numbers, and compile-time checks compare the second table with the vocabulary. As a
 * result a message's code, its row index and its distance from OK are one and the same number,
 * which lets the lookups work by plain offset. An unknown code throws, whereas an unknown symbol
 * gets a fallback text. Adding a message means changing the vocabulary, the row list and
 * NUMBER_OF_MESSAGES together.
 */
#include "rules/RefereeMessages.h"

// One row per message in code order: its vocabulary word and the English text
// the movie shows for it. The position of each row is checked against the
// vocabulary below, so code, symbol and text cannot drift apart.
#define TAVREL_REFEREE_MESSAGES(X)                                                                           \
  X(OK, "Requested event is valid")                                                                          \
  X(update, "Event processed & resulted in Game State changes")                                              \
  X(notPlayersTurn, "Not requested player's turn")                                                           \
  X(notCurrentTurn, "Turn is not the current turn")                                                          \
  X(notCurrentPlay, "Play is not the current play")                                                          \
  X(noPlayableFastTilesInHand, "No playable fast tiles in player's hand")                                    \
  X(emptyPlay, "Play has no events")                                                                         \
  X(pieceExchangeIncomplete, "Piece Exchange in progress")                                                   \
  X(tileExchangeIncomplete, "Tile Exchange in progress")                                                     \
  X(tilePlacementIncomplete, "Tile Placement in progress")                                                   \
  X(piecePlacementError, "Error completing piece placement")                                                 \
  X(unknownEventType, "Unknown event type recorded in play")                                                 \
  X(normalTilePlay, "Play was with a normal tile")                                                           \
  X(fastTilePlay, "Play was with a fast tile")                                                               \
  X(notPlayersTile, "Tile doesn't belong to player")                                                         \
  X(playInProgress, "A play is in progress")                                                                 \
  X(noPlayInProgress, "No play is in progress")                                                              \
  X(tileNotInHand, "Tile not in player's hand")                                                              \
  X(notInTileExchange, "Not currently exchanging tiles")                                                     \
  X(notLandTile, "Tile is not a land tile")                                                                  \
  X(notWaterTile, "Tile is not a water tile")                                                                \
  X(cantReturnTile, "Can not return tile to hand")                                                           \
  X(tileNotPlayed, "Tile has not been played")                                                               \
  X(tileNotAtLocation, "Tile is not at the passed location")                                                 \
  X(cantSelectTile, "Can not select the tile")                                                               \
  X(tileNotInPlay, "Tile is not the one in play")                                                            \
  X(pieceNotInPlay, "Piece is not the one in play")                                                          \
  X(notLandHex, "Hex is not a land hex")                                                                     \
  X(notWaterHex, "Hex is not a water hex")                                                                   \
  X(notCityHex, "Hex is not a city hex")                                                                     \
  X(hexNotEmpty, "Hex is not empty")                                                                         \
  X(notFastTile, "Tile is not a fast tile")                                                                  \
  X(fastTile, "Tile is a fast tile")                                                                         \
  X(notTileExchangePlay, "Play is not a tile exchange")                                                      \
  X(notTileExchangeTile, "Tile is not a tile exchange")                                                      \
  X(tileExchangeTile, "Tile is tile exchange tile")                                                          \
  X(cityIsOpen, "The city is still open")                                                                    \
  X(cityIsFull, "City has maximum number of pieces")                                                         \
  X(cityIsClosed, "The city is closed")                                                                      \
  X(pieceNotInCity, "The piece is not present in the city")                                                  \
  X(notPieceExchangeHex, "Not valid hex for piece exchange")                                                 \
  X(notPieceExchangePlay, "Play is not a piece exchange")                                                    \
  X(notPieceExchangeTile, "Tile is not a piece exchange")                                                    \
  X(notInHandSelectionPhase, "Not in hand selection phase")                                                  \
  X(notInCityConfigurationPhase, "Not in city configuration phase")                                          \
  X(notInGamePlayPhase, "Not in game play phase")                                                            \
  X(handNotSelected, "A hand is still missing tiles")                                                        \
  X(piecesNotPlaced, "Not all pieces have been placed on cities")                                            \
  X(citiesStillOpen, "Not all cities have been closed")                                                      \
  X(remainingPiecesIdentical, "All the remaining pieces to place are identical")                             \
  X(remainingPiecesDifferent, "Some of the remaining pieces have different type")                            \
  X(largerCitiesRemain, "Larger cities remain to be configured")                                             \
  X(allPiecesPlaced, "All cities have been configured with pieces")                                          \
  X(invalidPiece, "The piece selected is invalid")                                                           \
  X(sameCity, "Event targets the same city")                                                                 \
  X(firstExchangePieceSelected, "The first piece to exchange has been selected")                             \
  X(samePiece, "The two pieces are the same")                                                                \
  X(pieceInCity, "The piece is already present in the city")                                                 \
  X(turnInProgress, "A turn is in progress")                                                                 \
  X(noTurnInProgress, "No turn is in progress")                                                              \
  X(allBuddhasCaptured, "All buddhas have been captured")                                                    \
  X(allHelmetsCaptured, "All helmets have been captured")                                                    \
  X(allRiceCaptured, "All rice have been captured")                                                          \
  X(fourPiecesTied, "Four pieces have been tied")                                                            \
  X(noOpenCities, "No open cities left on the board")                                                        \
  X(gameInProgress, "Game is still in progress")                                                             \
  X(noPlayableTileInHand, "No playable tiles in player's hand")                                              \
  X(noPlayableFastTileInHand, "No playable fast tiles in player's hand")                                     \
  X(playableTileInHand, "Playable tiles are in player's hand")                                               \
  X(noPlaysThisTurn, "No play has been made this turn")                                                      \
  X(playsThisTurn, "Play(s) already made this turn")                                                         \
  X(badPlayer, "No such player exists")                                                                      \
  X(badEventType, "Illegal event type")                                                                      \
  X(badEventInfo, "Malformed or illegal event")                                                              \
  X(badParameter, "Bad parameter")                                                                           \
  X(handNotEmpty, "Hand is not empty")                                                                       \
  X(cantUndoTurn, "Can not undo the turn")                                                                   \
  X(cantUndoPlay, "Can not undo the play")                                                                   \
  X(noValidPieceExchangePlays, "There are no valid piece exchange plays")                                    \
  X(incorrectPropertyName, "Unexpected property name for flow event")                                        \
  X(phaseNotExited, "Still in another phase")                                                                \
  X(phaseNotEntered, "Phase has not been entered")                                                           \
  X(unknownPhase, "Incorrect or unknown phase")                                                              \
  X(incompleteConfiguration, "Incomplete configuration")                                                     \
  X(incorrectConfiguration, "Incorrect configuration")                                                       \
  X(unauthorizedEvent, "Player should not be submitting this event")                                         \
  X(pendingPlayerAcknowledgement, "Waiting for Player(s) acknoweldgement to last event")                     \
  X(criticalFailure, "Unrecoverable error in game state")                                                    \
  X(noEventsPending, "No events pending")                                                                    \
  X(missingMap, "Specified map file is missing")                                                             \
  X(invalidMap, "Map file is invalid")

namespace Tavrel {

namespace {

// First expansion: drops the word and keeps the text. The comma after each row also follows the
// last one, which an initializer list allows. The macro is undefined right after use, so it exists
// only for this one table.
#define TAVREL_MESSAGE_TEXT(word, text) text,
// Indexed by message code, counting from 0: OK is 0, update is 1, emptyPlay is 6. Inserting a row
// in the middle shifts the code of every message after it.
const char* const MESSAGE_TEXTS[] = {TAVREL_REFEREE_MESSAGES(TAVREL_MESSAGE_TEXT)};
#undef TAVREL_MESSAGE_TEXT

// The array takes its length from the rows, so a forgotten row makes it shorter and stops the
// build here. Had the length been written as NUMBER_OF_MESSAGES, the missing entry would silently
// become a null pointer at the end.
static_assert(sizeof(MESSAGE_TEXTS) / sizeof(MESSAGE_TEXTS[0]) == RefereeMessage::NUMBER_OF_MESSAGES,
              "one row per referee message");

// Second expansion: keeps the word and drops the text. The word is looked up in SymbolNumbers, so
// a misspelled or unknown one does not compile.
#define TAVREL_MESSAGE_WORD(word, text) SymbolNumbers::word,
// Exists for the order check below and is not used by the lookups. It has to be constexpr, because
// a static_assert can read only values known at compile time.
constexpr ZTypes::ZLong MESSAGE_WORDS[] = {TAVREL_REFEREE_MESSAGES(TAVREL_MESSAGE_WORD)};
#undef TAVREL_MESSAGE_WORD

// Compares each row's word with the number that its position demands, counting from OK. If the
// rows for update and notPlayersTurn were swapped, code 1 would hold OK + 2 instead of OK + 1 and
// the result would be false.
constexpr bool wordsFollowVocabulary() {
  // The index stays inside MESSAGE_WORDS because both tables come from the same rows, and their
  // number was asserted above.
  for (int code = 0; code < RefereeMessage::NUMBER_OF_MESSAGES; ++code) {
    if (MESSAGE_WORDS[code] != SymbolNumbers::OK + code) {
      return false;
    }
  }
  return true;
}
// Catches rows in the wrong order, which the length check cannot see. Only the words are compared,
// so when a row is moved its text has to move with it.
static_assert(wordsFollowVocabulary(), "referee messages must follow the vocabulary order");
// Ties the last row to invalidMap; the + 1 is there because both ends count. A message appended
// after invalidMap in the rows, the vocabulary and the count would pass the two checks above but
// fail here, so this line must then name the new last word.
static_assert(SymbolNumbers::invalidMap - SymbolNumbers::OK + 1 == RefereeMessage::NUMBER_OF_MESSAGES,
              "the vocabulary's message stretch runs from OK to invalidMap");

// Guards both lookups by code. Both ends are needed: a negative code would read before the start
// of the text table, and a code equal to NUMBER_OF_MESSAGES would read just past its end.
bool isKnownCode(ZTypes::ZSByte code) {
  return code >= 0 && code < RefereeMessage::NUMBER_OF_MESSAGES;
}

} // namespace

ZTypes::Symbol RefereeMessage::getSymbol() const {
  // Refused before the offset is formed, since a code outside the range has no word in the message
  // stretch of the vocabulary.
  if (!isKnownCode(mCode)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad RefereeMessage");
  }
  // Needs no table, because the assertions above guarantee that the words lie in code order
  // without gaps. Code 2, for instance, leads to the second word after OK, notPlayersTurn.
  return stretchSymbol(Tavrel::OK, mCode);
}

// Answers a pointer to a string literal: it stays valid for the whole run of the program, and the
// caller must not free it. An unknown code throws just as in getSymbol, so the result is never
// null.
const char* RefereeMessage::getDescription() const {
  if (!isKnownCode(mCode)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad RefereeMessage");
  }
  return MESSAGE_TEXTS[mCode];
}

// For callers that hold a symbol and no RefereeMessage. The symbol may be any word of the
// vocabulary, so one that is no referee message is answered with a fallback text instead of an
// exception, and the caller always gets a string it can show.
const char* describeRefereeMessage(ZTypes::Symbol symbol) {
  // The reverse of getSymbol: the distance of the symbol from OK is the message code. For
  // notPlayersTurn that is 2, which selects "Not requested player's turn".
  const ZTypes::ZLong code = stretchOffset(Tavrel::OK, RefereeMessage::NUMBER_OF_MESSAGES, symbol);
  // A negative offset marks a symbol outside the stretch. OK itself has offset 0 and is a proper
  // message, so the test must not be widened to include zero.
  if (code < 0) {
    return "Unknown message";
  }
  // There is no upper test here: the length passed to stretchOffset is the number of rows, so an
  // offset that is not negative has to lie inside the table.
  return MESSAGE_TEXTS[code];
}

} // namespace Tavrel
