/*
 * Keeps text, names, selectors and methods in step by expanding one macro several times, each time
 * with different line macros. Here it yields an array of names and an array of selectors, both led
 * by a hand-written entry for the constructor line. Headings and group ends add no entry, so an
 * entry's index is its selector, and static assertions check this during compilation. The
 * dispatcher and the text are built from the same macro elsewhere. A new handler therefore needs a
 * line with the next number, a raised LAST_HANDLER_SELECTOR and a method named X plus its name.
 */
#pragma once
// The Lingo method table: the one list from which both the text registered
// under "msgTable" and the dispatcher's table of handler names and methods are
// made. A handler's selector is the number of its declaration line, counting
// the constructor line "new object me" as 0.
//
// TAVREL_METHOD_TABLE(HEADING, GROUP_END, HANDLER) expands, in text order, to:
//   HEADING(text)                        the group heading "-- text --"
//   GROUP_END()                          the empty line that closes a group
//   HANDLER(selector, marker, name, rest) a handler, whose method
//                                        CMain_IMoaMmXScript::X<name> is
//                                        defined in handlers/
// A handler's line is marker, name and rest.

#include "HostInterfaces.h"

// clang-format off
#define TAVREL_METHOD_TABLE(HEADING, GROUP_END, HANDLER)                                                    \
  HEADING("board configuration handlers")                                                                   \
  HANDLER(1, "* ", xGetHexAddresses, " *")                                                                  \
  HANDLER(2, "* ", xGetLandHexAddresses, "")                                                                \
  HANDLER(3, "* ", xGetWaterHexAddresses, "")                                                               \
  HANDLER(4, "* ", xGetCityHexAddresses, "")                                                                \
  HANDLER(5, "* ", xGetMaxHexAddress, "")                                                                   \
  HANDLER(6, "* ", xGetHexIDFromAddress, " *")                                                              \
  HANDLER(7, "* ", xGetHexFromAddress, " *")                                                                \
  HANDLER(8, "* ", xGetHexFromID, " integer hexID")                                                         \
  HANDLER(9, "* ", xGenerateMapSignature, " any mapDefinition")                                             \
  HANDLER(10, "* ", xAddCustomMap, " symbol mapSymbol, update mapDefinition")                               \
  HANDLER(11, "* ", xGetCustomMapList, "")                                                                  \
  HANDLER(12, "* ", xGetCustomMap, " symbol mapSymbol")                                                     \
  GROUP_END()                                                                                               \
  HEADING("geometry handlers")                                                                              \
  HANDLER(13, "* ", xSetHexMultipliers, " integer columnMult, integer rowMult")                             \
  HANDLER(14, "* ", xSetHexParameters, " integer hexHeight, integer hexWidth, integer columnWidth")         \
  HANDLER(15, "* ", xGetHexAddress, " integer x, integer y -- given x,y (pixels)")                          \
  HANDLER(16, "* ", getHexAddress, " integer x, integer y -- deprecated alias for xGetHexAddress")          \
  GROUP_END()                                                                                               \
  HEADING("game state handlers")                                                                            \
  HANDLER(17, "* ", xGetGameState, "")                                                                      \
  HANDLER(18, "* ", xGetCurrentPlayer, "")                                                                  \
  HANDLER(19, "* ", xGetGamePlayers, "")                                                                    \
  HANDLER(20, "* ", xGetGameConfiguration, "")                                                              \
  HANDLER(21, "* ", xGetMapConfiguration, "")                                                               \
  HANDLER(22, "* ", xGetHexContents, " integer hexID")                                                      \
  HANDLER(23, "* ", xGetCityHexContents, " integer hexID")                                                  \
  HANDLER(24, "* ", xGetPlayerStates, "")                                                                   \
  HANDLER(25, "* ", xGetPlayerState, " integer playerID")                                                   \
  HANDLER(26, "* ", xGetPlayerHand, " integer playerID")                                                    \
  HANDLER(27, "* ", xGetPlayerScores, " integer playerID")                                                  \
  HANDLER(28, "* ", xGetPlayerHasPlayedTile, " integer playerID, symbol tile")                              \
  HANDLER(29, "* ", xGetDiscardPile, "")                                                                    \
  HANDLER(30, "* ", xGetPiecesToPlace, "")                                                                  \
  HANDLER(31, "* ", xGetRemainingPieces, "")                                                                \
  HANDLER(32, "* ", xGetTileInPlay, "")                                                                     \
  HANDLER(33, "* ", xGetPieceInPlay, "")                                                                    \
  HANDLER(34, "* ", xGetTurns, "")                                                                          \
  HANDLER(35, "* ", xGetCurrentTurn, "")                                                                    \
  HANDLER(36, "* ", xGetCurrentPlay, "")                                                                    \
  HANDLER(37, "* ", xGetHexInPlay, "")                                                                      \
  HANDLER(38, "* ", xGetLastTurn, "")                                                                       \
  HANDLER(39, "* ", xGetTurn, " integer turnNum")                                                           \
  HANDLER(40, "* ", xGetTurnCount, "")                                                                      \
  HANDLER(41, "* ", xIsTurnActive, "")                                                                      \
  HANDLER(42, "* ", xSetupGame, " integer playerCount")                                                     \
  HANDLER(43, "* ", xSetupDefaultGame, "")                                                                  \
  HANDLER(44, "* ", xTranslateID, " symbol IDtype, integer IDvalue")                                        \
  GROUP_END()                                                                                               \
  HEADING("referee handlers")                                                                               \
  HANDLER(45, "* ", xGetTestGameState, "")                                                                  \
  HANDLER(46, "* ", xMessageDescription, " symbol refereeMessage")                                          \
  HANDLER(47, "* ", xHandleEvent, " integer commit, integer playerNum, symbol eventType, *")                \
  HANDLER(48, "* ", xCheckUpdates, " integer playerID")                                                     \
  HANDLER(49, "* ", xAcknowledgeUpdates, " integer playerID")                                               \
  HANDLER(50, "* ", xHandleTurn, " any turnRecord")                                                         \
  HANDLER(51, "* ", xGetQueuedSystemEvent, "")                                                              \
  HANDLER(52, "* ", xProcessSystemQueue, "")                                                                \
  HANDLER(53, "* ", xProcessPlayerQueue, " integer playerID")                                               \
  HANDLER(54, "* ", xGetCurrentPhase, "")                                                                   \
  HANDLER(55, "* ", xGetQueuedEventCount, " integer playerID")                                              \
  HANDLER(56, "* ", xGetPendingPlayerEvent, " integer playerID")                                            \
  HANDLER(57, "* ", xAcknowledgePlayerEvent, " integer playerID, integer eventID")                          \
  HANDLER(58, "* ", xSetPlayerHand, " integer playerNum, any handContents")                                 \
  HANDLER(59, "* ", xSetCityContents, " any contentsList")                                                  \
  HANDLER(60, "* ", xStartGamePlay, "")                                                                     \
  HANDLER(61, "* ", xStartMainPhase, " integer doDrawTiles")                                                \
  HANDLER(62, "* ", xGetGameScore, "")                                                                      \
  HANDLER(63, "* ", xGetTestGameScore, " any scoresList")                                                   \
  HANDLER(64, "* ", xGetGameEndCondition, "")                                                               \
  HANDLER(65, "* ", xSaveGameSnapshot, " integer snapshotIndex")                                            \
  HANDLER(66, "* ", xRestoreGameSnapshot, " integer snapshotIndex")                                         \
  HANDLER(67, "* ", xRestoreGameConfiguration, " integer configCode, *")                                    \
  HANDLER(68, "* ", xSaveGame, "")                                                                          \
  HANDLER(69, "* ", xLoadGame, " any serializedApplication")                                                \
  GROUP_END()                                                                                               \
  HEADING("test handlers")                                                                                  \
  HANDLER(70, "* ", tst, " integer mysteryValue -- generates failure for certain values")                   \
  HANDLER(71, "* ", tstSetDetailLevel, " integer detailLevel -- sets the detail level of tst(int)")         \
  HANDLER(72, "* ", tstPrivateInnerHandler, " *")                                                           \
  HANDLER(73, "* ", showAlert, " string message")                                                           \
  HANDLER(74, "* ", setGlobalVar, " string name, any value")                                                \
  HANDLER(75, "* ", getCPPSymbol, " symbol moaSym")                                                         \
  HANDLER(76, "* ", getMOASymbol, " integer cppSym")                                                        \
  HANDLER(77, "* ", setGlobal, " any value")                                                                \
  HANDLER(78, "* ", getGlobal, "")                                                                          \
  HANDLER(79, "* ", xAIW, " integer seconds")                                                               \
  HANDLER(80, "* ", xAIDiagnostics, " integer setting")                                                     \
  GROUP_END()                                                                                               \
  HEADING("utility handlers")                                                                               \
  HANDLER(81, "* ", xLogError, " string errorMsg")                                                          \
  HANDLER(82, "* ", xLogDebug, " string debugMsg")                                                          \
  HANDLER(83, "* ", xCreateEvent, " symbol type, any source, *")                                            \
  HANDLER(84, "* ", xTestEvents, "")                                                                        \
  GROUP_END()                                                                                               \
  HEADING("private handlers")                                                                               \
  HANDLER(85, "* ", initVoid, "")                                                                           \
  HEADING("example handlers")                                                                               \
  HANDLER(86, "* ", globalTavrelHandler, " -- prints global handler message")                               \
  HANDLER(87, "+ ", parentTavrelHandler, "  object xtraRef -- prints parent handler message")               \
  HANDLER(88, "", childTavrelHandler, " object me -- prints child handler message")
// clang-format on

namespace ZMOA {

// The macro has no HANDLER line for selector 0. The two arrays below and the dispatcher's method
// table each put their own first entry in front, and Call() answers this selector without running
// a method.
constexpr MoaLong CONSTRUCTOR_SELECTOR = 0;
// Inclusive upper bound: a selector is out of range when it is greater than this, or when it
// reaches HANDLER_COUNT, which is one more. The number is kept by hand and has to rise with each
// handler appended.
constexpr MoaLong LAST_HANDLER_SELECTOR = 88;

// The whole text, NUL-terminated, every line ending in a line feed.
const char* methodTableText();

// The name of the handler at a selector as the text declares it ("new" for the
// constructor line); null for a selector outside the table.
const char* handlerName(MoaLong selector);

namespace details {

// Compares two NUL-terminated texts during compilation, where std::strcmp cannot be used because
// it is not constexpr. Neither pointer may be null, since both are read at once.
constexpr bool sameText(const char* a, const char* b) {
  // Testing only a for its end is enough: if b ends first, its NUL differs from the character in a
  // and the loop stops there, so neither text is read past its terminator.
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  // The loop stopped at the first difference or at the end of a, so this one comparison decides.
  // "tst" against "tstSetDetailLevel" stops after three characters with NUL against 'S' and
  // answers false; two equal texts both stand at NUL and answer true.
  return *a == *b;
}

// Variadic so that one macro can serve both for HEADING, which passes a text, and for GROUP_END,
// which passes nothing. It expands to nothing at all, not even a comma, so these lines take no
// slot and do not shift the index of the handlers after them.
#define TAVREL_NO_LINE(...)
#define TAVREL_HANDLER_NAME(selector, marker, name, rest) #name,
// Index equals selector: "new" sits at 0, xGetHexAddresses at 1 and childTavrelHandler at 88.
// Being inline, the array is one object for the whole program, however many source files include
// this header. The comma left after the last entry is allowed in an initializer list.
inline constexpr const char* HANDLER_NAMES[] = {
    "new", TAVREL_METHOD_TABLE(TAVREL_NO_LINE, TAVREL_NO_LINE, TAVREL_HANDLER_NAME)};
#undef TAVREL_HANDLER_NAME

#define TAVREL_HANDLER_SELECTOR(selector, marker, name, rest) selector,
// Holds the numbers as they are written in the table, not the positions, so that the two can be
// compared. It comes from the same expansion as HANDLER_NAMES with one entry in front, so both
// arrays have the same length; selectorsInLineOrder() relies on that when it indexes this one up
// to the other's count.
inline constexpr MoaLong HANDLER_SELECTORS[] = {
    0, TAVREL_METHOD_TABLE(TAVREL_NO_LINE, TAVREL_NO_LINE, TAVREL_HANDLER_SELECTOR)};
#undef TAVREL_HANDLER_SELECTOR
#undef TAVREL_NO_LINE

// Counts the constructor entry too: 1 + 88 = 89, so valid selectors run from 0 to 88. The cast
// brings the unsigned result of sizeof to the selector's own type, so that comparisons with a
// negative selector keep their meaning.
constexpr MoaLong HANDLER_COUNT = static_cast<MoaLong>(sizeof HANDLER_NAMES / sizeof HANDLER_NAMES[0]);

// Proves that each written number equals its position. If a handler were inserted after 12 and
// numbered 13 without renumbering the rest, the old 13 would sit at index 14; the comparison 13 !=
// 14 would then answer false and stop the build.
constexpr bool selectorsInLineOrder() {
  for (MoaLong i = 0; i < HANDLER_COUNT; ++i) {
    if (HANDLER_SELECTORS[i] != i) {
      return false;
    }
  }
  return true;
}

// Searches the names from the front, so a name that appeared twice would give its lower selector.
// "initVoid" fails to match at indexes 0 to 84 and returns 85. The comparison is exact, including
// case: "getHexAddress" does not find xGetHexAddress.
constexpr MoaLong selectorOf(const char* name) {
  for (MoaLong i = 0; i < HANDLER_COUNT; ++i) {
    if (sameText(HANDLER_NAMES[i], name)) {
      return i;
    }
  }
  // No entry has a negative index, so -1 cannot be mistaken for a selector. An unknown name still
  // compiles at this point; it takes a check on the result, such as the assertion on
  // INIT_VOID_SELECTOR, to turn it into an error.
  return -1;
}

} // namespace details

// Names and methods are fetched by using the selector as an index, so a number out of step with
// its line would run or report a different handler. Moving, inserting or removing a line means
// renumbering every handler line after it.
static_assert(details::selectorsInLineOrder(), "a handler's selector must be its position in the table");
// Ties the hand-kept bound to the real length: 89 == 88 + 1. With an 89th handler the count
// becomes 90 and the build stops until the bound is 89. The dispatcher checks against the bound
// before it indexes, so one too low would make the last handler unknown, and one too high would
// read past the method table.
static_assert(details::HANDLER_COUNT == LAST_HANDLER_SELECTOR + 1, "the table holds 88 handlers");

// The one handler the dispatcher runs before the engine is up: start-up calls it
// back through the host to learn the host's VOID value.
constexpr MoaLong INIT_VOID_SELECTOR = details::selectorOf("initVoid");
// Catches what the order check cannot: a handler inserted above initVoid with all later lines
// correctly renumbered passes that check, but moves initVoid to 86 and fails here. A renamed
// initVoid fails as well, since the search then gives -1. Handlers appended after 88 leave this
// number alone.
static_assert(INIT_VOID_SELECTOR == 85, "initVoid keeps its selector");

} // namespace ZMOA
