#pragma once
// The Lingo method table: the one list from which both the text registered
// under "msgTable" and the dispatcher's table of handler names and methods are
// made. A handler's selector is the number of its declaration line, counting
// the constructor line "new object me" as 0.
//
// TAVREL_METHOD_TABLE(HEADING, GROUP_END, HANDLER, PENDING) expands, in text
// order, to:
//   HEADING(text)                        the group heading "-- text --"
//   GROUP_END()                          the empty line that closes a group
//   HANDLER(selector, marker, name, rest) a handler whose method is built
//   PENDING(selector, marker, name, rest) a handler Lingo can call whose method
//                                        is not built yet; the dispatcher
//                                        treats it as an unknown handler
// A handler's line is marker, name and rest. To build a handler, turn its
// PENDING into HANDLER and define CMain_IMoaMmXScript::X<name> in handlers/.

#include "HostInterfaces.h"

// clang-format off
#define TAVREL_METHOD_TABLE(HEADING, GROUP_END, HANDLER, PENDING)                                           \
  HEADING("board configuration handlers")                                                                   \
  PENDING(1, "* ", xGetHexAddresses, " *")                                                                  \
  PENDING(2, "* ", xGetLandHexAddresses, "")                                                                \
  PENDING(3, "* ", xGetWaterHexAddresses, "")                                                               \
  PENDING(4, "* ", xGetCityHexAddresses, "")                                                                \
  PENDING(5, "* ", xGetMaxHexAddress, "")                                                                   \
  PENDING(6, "* ", xGetHexIDFromAddress, " *")                                                              \
  PENDING(7, "* ", xGetHexFromAddress, " *")                                                                \
  PENDING(8, "* ", xGetHexFromID, " integer hexID")                                                         \
  PENDING(9, "* ", xGenerateMapSignature, " any mapDefinition")                                             \
  PENDING(10, "* ", xAddCustomMap, " symbol mapSymbol, update mapDefinition")                               \
  PENDING(11, "* ", xGetCustomMapList, "")                                                                  \
  PENDING(12, "* ", xGetCustomMap, " symbol mapSymbol")                                                     \
  GROUP_END()                                                                                               \
  HEADING("geometry handlers")                                                                              \
  PENDING(13, "* ", xSetHexMultipliers, " integer columnMult, integer rowMult")                             \
  PENDING(14, "* ", xSetHexParameters, " integer hexHeight, integer hexWidth, integer columnWidth")         \
  PENDING(15, "* ", xGetHexAddress, " integer x, integer y -- given x,y (pixels)")                          \
  PENDING(16, "* ", getHexAddress, " integer x, integer y -- deprecated alias for xGetHexAddress")          \
  GROUP_END()                                                                                               \
  HEADING("game state handlers")                                                                            \
  PENDING(17, "* ", xGetGameState, "")                                                                      \
  PENDING(18, "* ", xGetCurrentPlayer, "")                                                                  \
  PENDING(19, "* ", xGetGamePlayers, "")                                                                    \
  PENDING(20, "* ", xGetGameConfiguration, "")                                                              \
  PENDING(21, "* ", xGetMapConfiguration, "")                                                               \
  PENDING(22, "* ", xGetHexContents, " integer hexID")                                                      \
  PENDING(23, "* ", xGetCityHexContents, " integer hexID")                                                  \
  PENDING(24, "* ", xGetPlayerStates, "")                                                                   \
  PENDING(25, "* ", xGetPlayerState, " integer playerID")                                                   \
  PENDING(26, "* ", xGetPlayerHand, " integer playerID")                                                    \
  PENDING(27, "* ", xGetPlayerScores, " integer playerID")                                                  \
  PENDING(28, "* ", xGetPlayerHasPlayedTile, " integer playerID, symbol tile")                              \
  PENDING(29, "* ", xGetDiscardPile, "")                                                                    \
  PENDING(30, "* ", xGetPiecesToPlace, "")                                                                  \
  PENDING(31, "* ", xGetRemainingPieces, "")                                                                \
  PENDING(32, "* ", xGetTileInPlay, "")                                                                     \
  PENDING(33, "* ", xGetPieceInPlay, "")                                                                    \
  PENDING(34, "* ", xGetTurns, "")                                                                          \
  PENDING(35, "* ", xGetCurrentTurn, "")                                                                    \
  PENDING(36, "* ", xGetCurrentPlay, "")                                                                    \
  PENDING(37, "* ", xGetHexInPlay, "")                                                                      \
  PENDING(38, "* ", xGetLastTurn, "")                                                                       \
  PENDING(39, "* ", xGetTurn, " integer turnNum")                                                           \
  PENDING(40, "* ", xGetTurnCount, "")                                                                      \
  PENDING(41, "* ", xIsTurnActive, "")                                                                      \
  PENDING(42, "* ", xSetupGame, " integer playerCount")                                                     \
  PENDING(43, "* ", xSetupDefaultGame, "")                                                                  \
  PENDING(44, "* ", xTranslateID, " symbol IDtype, integer IDvalue")                                        \
  GROUP_END()                                                                                               \
  HEADING("referee handlers")                                                                               \
  PENDING(45, "* ", xGetTestGameState, "")                                                                  \
  PENDING(46, "* ", xMessageDescription, " symbol refereeMessage")                                          \
  PENDING(47, "* ", xHandleEvent, " integer commit, integer playerNum, symbol eventType, *")                \
  PENDING(48, "* ", xCheckUpdates, " integer playerID")                                                     \
  PENDING(49, "* ", xAcknowledgeUpdates, " integer playerID")                                               \
  PENDING(50, "* ", xHandleTurn, " any turnRecord")                                                         \
  PENDING(51, "* ", xGetQueuedSystemEvent, "")                                                              \
  PENDING(52, "* ", xProcessSystemQueue, "")                                                                \
  PENDING(53, "* ", xProcessPlayerQueue, " integer playerID")                                               \
  PENDING(54, "* ", xGetCurrentPhase, "")                                                                   \
  PENDING(55, "* ", xGetQueuedEventCount, " integer playerID")                                              \
  PENDING(56, "* ", xGetPendingPlayerEvent, " integer playerID")                                            \
  PENDING(57, "* ", xAcknowledgePlayerEvent, " integer playerID, integer eventID")                          \
  PENDING(58, "* ", xSetPlayerHand, " integer playerNum, any handContents")                                 \
  PENDING(59, "* ", xSetCityContents, " any contentsList")                                                  \
  PENDING(60, "* ", xStartGamePlay, "")                                                                     \
  PENDING(61, "* ", xStartMainPhase, " integer doDrawTiles")                                                \
  PENDING(62, "* ", xGetGameScore, "")                                                                      \
  PENDING(63, "* ", xGetTestGameScore, " any scoresList")                                                   \
  PENDING(64, "* ", xGetGameEndCondition, "")                                                               \
  PENDING(65, "* ", xSaveGameSnapshot, " integer snapshotIndex")                                            \
  PENDING(66, "* ", xRestoreGameSnapshot, " integer snapshotIndex")                                         \
  PENDING(67, "* ", xRestoreGameConfiguration, " integer configCode, *")                                    \
  PENDING(68, "* ", xSaveGame, "")                                                                          \
  PENDING(69, "* ", xLoadGame, " any serializedApplication")                                                \
  GROUP_END()                                                                                               \
  HEADING("test handlers")                                                                                  \
  PENDING(70, "* ", tst, " integer mysteryValue -- generates failure for certain values")                   \
  PENDING(71, "* ", tstSetDetailLevel, " integer detailLevel -- sets the detail level of tst(int)")         \
  PENDING(72, "* ", tstPrivateInnerHandler, " *")                                                           \
  PENDING(73, "* ", showAlert, " string message")                                                           \
  PENDING(74, "* ", setGlobalVar, " string name, any value")                                                \
  PENDING(75, "* ", getCPPSymbol, " symbol moaSym")                                                         \
  PENDING(76, "* ", getMOASymbol, " integer cppSym")                                                        \
  PENDING(77, "* ", setGlobal, " any value")                                                                \
  PENDING(78, "* ", getGlobal, "")                                                                          \
  PENDING(79, "* ", xAIW, " integer seconds")                                                               \
  PENDING(80, "* ", xAIDiagnostics, " integer setting")                                                     \
  GROUP_END()                                                                                               \
  HEADING("utility handlers")                                                                               \
  PENDING(81, "* ", xLogError, " string errorMsg")                                                          \
  PENDING(82, "* ", xLogDebug, " string debugMsg")                                                          \
  PENDING(83, "* ", xCreateEvent, " symbol type, any source, *")                                            \
  PENDING(84, "* ", xTestEvents, "")                                                                        \
  GROUP_END()                                                                                               \
  HEADING("private handlers")                                                                               \
  HANDLER(85, "* ", initVoid, "")                                                                           \
  HEADING("example handlers")                                                                               \
  HANDLER(86, "* ", globalTavrelHandler, " -- prints global handler message")                               \
  HANDLER(87, "+ ", parentTavrelHandler, "  object xtraRef -- prints parent handler message")               \
  HANDLER(88, "", childTavrelHandler, " object me -- prints child handler message")
// clang-format on

namespace ZMOA {

constexpr MoaLong CONSTRUCTOR_SELECTOR = 0;
constexpr MoaLong LAST_HANDLER_SELECTOR = 88;

// The whole text, NUL-terminated, every line ending in a line feed.
const char* methodTableText();

// The name of the handler at a selector as the text declares it ("new" for the
// constructor line); null for a selector outside the table.
const char* handlerName(MoaLong selector);

namespace details {

constexpr bool sameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

#define TAVREL_NO_LINE(...)
#define TAVREL_HANDLER_NAME(selector, marker, name, rest) #name,
inline constexpr const char* HANDLER_NAMES[] = {
    "new", TAVREL_METHOD_TABLE(TAVREL_NO_LINE, TAVREL_NO_LINE, TAVREL_HANDLER_NAME, TAVREL_HANDLER_NAME)};
#undef TAVREL_HANDLER_NAME

#define TAVREL_HANDLER_SELECTOR(selector, marker, name, rest) selector,
inline constexpr MoaLong HANDLER_SELECTORS[] = {
    0, TAVREL_METHOD_TABLE(TAVREL_NO_LINE, TAVREL_NO_LINE, TAVREL_HANDLER_SELECTOR, TAVREL_HANDLER_SELECTOR)};
#undef TAVREL_HANDLER_SELECTOR
#undef TAVREL_NO_LINE

constexpr MoaLong HANDLER_COUNT = static_cast<MoaLong>(sizeof HANDLER_NAMES / sizeof HANDLER_NAMES[0]);

constexpr bool selectorsInLineOrder() {
  for (MoaLong i = 0; i < HANDLER_COUNT; ++i) {
    if (HANDLER_SELECTORS[i] != i) {
      return false;
    }
  }
  return true;
}

constexpr MoaLong selectorOf(const char* name) {
  for (MoaLong i = 0; i < HANDLER_COUNT; ++i) {
    if (sameText(HANDLER_NAMES[i], name)) {
      return i;
    }
  }
  return -1;
}

} // namespace details

static_assert(details::selectorsInLineOrder(), "a handler's selector must be its position in the table");
static_assert(details::HANDLER_COUNT == LAST_HANDLER_SELECTOR + 1, "the table holds 88 handlers");

// The one handler the dispatcher runs before the engine is up: start-up calls it
// back through the host to learn the host's VOID value.
constexpr MoaLong INIT_VOID_SELECTOR = details::selectorOf("initVoid");
static_assert(INIT_VOID_SELECTOR == 85, "initVoid keeps its selector");

} // namespace ZMOA
