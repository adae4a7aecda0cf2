// The referee and queue handlers through the built library: message texts,
// single events and their refusals, update records, whole turns, and the game
// flow through the system queue and the players' queues.

#include "MovieFlow.h"
#include "handlers/InProcessEngine.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/TavrelGlobals.h"
#include "model/GameConfiguration.h"
#include "model/MapConfiguration.h"
#include "model/TavrelTypes.h"

namespace HandlerTesting {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The full text xCheckUpdates answers when no flag is set and no event is held. Tests compare it
// as a string, so field order, spacing and the closing #pendingEvents must match the host's output
// exactly.
const std::string EMPTY_RECORD =
    "[#inPlay: 0, #hand: 0, #scores: 0, #turn: 0, #game: 0, #undo: 0, #hexes: 0, #pendingEvents: 0]";

// Shared base for the tests that drive the handlers through the movie flow. It adds one helper,
// used where an instance or a seat has no events for the movie to fetch.
class RefereeHandlersTest : public MovieFlowTest {
protected:
  // Fetching player's held event and acknowledging player 1's event 0 are
  // both refused with the report.
  void expectNoHeldEvents(const std::string& player, const std::string& report) {
    // Reports are taken after each call rather than once at the end, because taking them empties
    // the store. The second check therefore can't pass on the text left by the first call.
    EXPECT_EQ(lingo("xGetPendingPlayerEvent", player), "<Void>");
    EXPECT_THAT(takeReports(), HasSubstr(report));
    // Player and event are fixed here whatever player was passed in, so the given report has to
    // fit both the passed player's fetch and player 1's acknowledgement.
    EXPECT_EQ(lingo("xAcknowledgePlayerEvent", "1, 0"), "<Void>");
    EXPECT_THAT(takeReports(), HasSubstr(report));
  }
};

// --- xMessageDescription ------------------------------------------------------------

struct Description {
  // Lingo symbol with its leading #, pasted unchanged into the handler's argument text.
  const char* symbol;
  // Expected wording without the quotes that surround a string answer; the test adds them.
  // Spelling is compared exactly, so a text can only change together with the library's.
  const char* text;
};

// Every referee message in code order, with the text the movie shows for it.
const Description DESCRIPTIONS[] = {
    {"#OK", "Requested event is valid"},
    {"#update", "Event processed & resulted in Game State changes"},
    {"#notPlayersTurn", "Not requested player's turn"},
    {"#notCurrentTurn", "Turn is not the current turn"},
    {"#notCurrentPlay", "Play is not the current play"},
    {"#noPlayableFastTilesInHand", "No playable fast tiles in player's hand"},
    {"#emptyPlay", "Play has no events"},
    {"#pieceExchangeIncomplete", "Piece Exchange in progress"},
    {"#tileExchangeIncomplete", "Tile Exchange in progress"},
    {"#tilePlacementIncomplete", "Tile Placement in progress"},
    {"#piecePlacementError", "Error completing piece placement"},
    {"#unknownEventType", "Unknown event type recorded in play"},
    {"#normalTilePlay", "Play was with a normal tile"},
    {"#fastTilePlay", "Play was with a fast tile"},
    {"#notPlayersTile", "Tile doesn't belong to player"},
    {"#playInProgress", "A play is in progress"},
    {"#noPlayInProgress", "No play is in progress"},
    {"#tileNotInHand", "Tile not in player's hand"},
    {"#notInTileExchange", "Not currently exchanging tiles"},
    {"#notLandTile", "Tile is not a land tile"},
    {"#notWaterTile", "Tile is not a water tile"},
    {"#cantReturnTile", "Can not return tile to hand"},
    {"#tileNotPlayed", "Tile has not been played"},
    {"#tileNotAtLocation", "Tile is not at the passed location"},
    {"#cantSelectTile", "Can not select the tile"},
    {"#tileNotInPlay", "Tile is not the one in play"},
    {"#pieceNotInPlay", "Piece is not the one in play"},
    {"#notLandHex", "Hex is not a land hex"},
    {"#notWaterHex", "Hex is not a water hex"},
    {"#notCityHex", "Hex is not a city hex"},
    {"#hexNotEmpty", "Hex is not empty"},
    {"#notFastTile", "Tile is not a fast tile"},
    {"#fastTile", "Tile is a fast tile"},
    {"#notTileExchangePlay", "Play is not a tile exchange"},
    {"#notTileExchangeTile", "Tile is not a tile exchange"},
    {"#tileExchangeTile", "Tile is tile exchange tile"},
    {"#cityIsOpen", "The city is still open"},
    {"#cityIsFull", "City has maximum number of pieces"},
    {"#cityIsClosed", "The city is closed"},
    {"#pieceNotInCity", "The piece is not present in the city"},
    {"#notPieceExchangeHex", "Not valid hex for piece exchange"},
    {"#notPieceExchangePlay", "Play is not a piece exchange"},
    {"#notPieceExchangeTile", "Tile is not a piece exchange"},
    {"#notInHandSelectionPhase", "Not in hand selection phase"},
    {"#notInCityConfigurationPhase", "Not in city configuration phase"},
    {"#notInGamePlayPhase", "Not in game play phase"},
    {"#handNotSelected", "A hand is still missing tiles"},
    {"#piecesNotPlaced", "Not all pieces have been placed on cities"},
    {"#citiesStillOpen", "Not all cities have been closed"},
    {"#remainingPiecesIdentical", "All the remaining pieces to place are identical"},
    {"#remainingPiecesDifferent", "Some of the remaining pieces have different type"},
    {"#largerCitiesRemain", "Larger cities remain to be configured"},
    {"#allPiecesPlaced", "All cities have been configured with pieces"},
    {"#invalidPiece", "The piece selected is invalid"},
    {"#sameCity", "Event targets the same city"},
    {"#firstExchangePieceSelected", "The first piece to exchange has been selected"},
    {"#samePiece", "The two pieces are the same"},
    {"#pieceInCity", "The piece is already present in the city"},
    {"#turnInProgress", "A turn is in progress"},
    {"#noTurnInProgress", "No turn is in progress"},
    {"#allBuddhasCaptured", "All buddhas have been captured"},
    {"#allHelmetsCaptured", "All helmets have been captured"},
    {"#allRiceCaptured", "All rice have been captured"},
    {"#fourPiecesTied", "Four pieces have been tied"},
    {"#noOpenCities", "No open cities left on the board"},
    {"#gameInProgress", "Game is still in progress"},
    {"#noPlayableTileInHand", "No playable tiles in player's hand"},
    {"#noPlayableFastTileInHand", "No playable fast tiles in player's hand"},
    {"#playableTileInHand", "Playable tiles are in player's hand"},
    {"#noPlaysThisTurn", "No play has been made this turn"},
    {"#playsThisTurn", "Play(s) already made this turn"},
    {"#badPlayer", "No such player exists"},
    {"#badEventType", "Illegal event type"},
    {"#badEventInfo", "Malformed or illegal event"},
    {"#badParameter", "Bad parameter"},
    {"#handNotEmpty", "Hand is not empty"},
    {"#cantUndoTurn", "Can not undo the turn"},
    {"#cantUndoPlay", "Can not undo the play"},
    {"#noValidPieceExchangePlays", "There are no valid piece exchange plays"},
    {"#incorrectPropertyName", "Unexpected property name for flow event"},
    {"#phaseNotExited", "Still in another phase"},
    {"#phaseNotEntered", "Phase has not been entered"},
    {"#unknownPhase", "Incorrect or unknown phase"},
    {"#incompleteConfiguration", "Incomplete configuration"},
    {"#incorrectConfiguration", "Incorrect configuration"},
    {"#unauthorizedEvent", "Player should not be submitting this event"},
    {"#pendingPlayerAcknowledgement", "Waiting for Player(s) acknoweldgement to last event"},
    {"#criticalFailure", "Unrecoverable error in game state"},
    {"#noEventsPending", "No events pending"},
    {"#missingMap", "Specified map file is missing"},
    {"#invalidMap", "Map file is invalid"},
};
// Counts the rows at compile time. Adding or dropping a row stops the build until the number is
// changed too, which catches a row lost by accident, since the loop below would simply run over
// fewer entries.
static_assert(sizeof DESCRIPTIONS / sizeof DESCRIPTIONS[0] == 91, "one text per referee message");

// Walks the table on an engine where no game was started, so the descriptions can't depend on game
// state. For #OK the comparison is with the answer "Requested event is valid", quotes included.
TEST_F(RefereeHandlersTest, DescribesEveryRefereeMessageBeforeAnyGame) {
  for (const Description& description : DESCRIPTIONS) {
    // The symbol is streamed into the failure message, because all rows run in one test and the
    // expected text alone can be ambiguous: #noPlayableFastTilesInHand and
    // #noPlayableFastTileInHand share theirs.
    EXPECT_EQ(lingo("xMessageDescription", description.symbol), '"' + std::string(description.text) + '"')
        << description.symbol;
  }
  // A symbol that is no referee message still gets an ordinary string answer and no report. That
  // holds for a piece symbol, for one no handler uses and for #invalidEvent, which looks like a
  // message but has no text.
  EXPECT_EQ(lingo("xMessageDescription", "#buddha"), "\"Unknown message\"");
  EXPECT_EQ(lingo("xMessageDescription", "#neverHeardOf"), "\"Unknown message\"");
  EXPECT_EQ(lingo("xMessageDescription", "#invalidEvent"), "\"Unknown message\"");
  EXPECT_THAT(takeReports(), IsEmpty());
}

// --- xHandleEvent: what the handler itself refuses ------------------------------------

struct RefusedCall {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
  // just letters, digits and underscores.
  const char* name;
  // The whole Lingo argument list as source text: commit, player, event type, then the type's own
  // parameters.
  const char* arguments;
  const char* answer; // the answer, or null when the call is reported
  const char* report; // part of the report's text
};

// Joins the shared fixture with a table row as parameter, so each refused call runs as a test of
// its own on a newly set up engine and no row can leave a queued event behind for the next.
class HandleEventRefusalTest : public RefereeHandlersTest,
                               public ::testing::WithParamInterface<RefusedCall> {};

// A refusal takes one of two forms. Bad content gives a message symbol and no report, while a bad
// player number, a missing argument or a wrong Lingo type gives <Void> and a report. The row's
// answer pointer selects which pair is expected, and both halves are checked so that a call can't
// do both.
TEST_P(HandleEventRefusalTest, AnswersOrReports) {
  const RefusedCall& call = GetParam();
  // The call has to come before takeReports, which would otherwise return the text from before the
  // call.
  const std::string answer = event(call.arguments);
  const std::string reports = takeReports();
  if (call.answer != nullptr) {
    EXPECT_EQ(answer, call.answer);
    EXPECT_THAT(reports, IsEmpty());
  } else {
    EXPECT_EQ(answer, "<Void>");
    EXPECT_THAT(reports, HasSubstr("[xHandleEvent]: error #0, "));
    EXPECT_THAT(reports, HasSubstr(call.report));
  }
  // Nothing reached the controller.
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "0");
  // The refused calls include phase events aimed at #beforeGame, so the phase is checked as well
  // as the queue.
  EXPECT_EQ(lingo("xGetCurrentPhase"), "#beforeGame");
}

// The two-player board's hexes are numbered 0 to 90.
const RefusedCall REFUSED_CALLS[] = {
    {"commitTwo", "2, 0, #startTurn", "#badEventInfo", nullptr},
    {"commitMinusOne", "-1, -1, #enterPhase, #beforeGame", "#badEventInfo", nullptr},
    {"commitTwoBeforeAnUnknownType", "2, 0, #jump", "#badEventInfo", nullptr},
    {"oneParameterTooMany", "0, 0, #startTurn, 5", "#badEventInfo", nullptr},
    {"phaseWithoutPhase", "1, -1, #enterPhase", "#badEventInfo", nullptr},
    {"phaseWithTwo", "1, -1, #endPhase, #beforeGame, #beforeGame", "#badEventInfo", nullptr},
    {"configureWithOne", "1, -1, #configurePhase, #host", "#badEventInfo", nullptr},
    {"enterTurnWithout", "1, -1, #enterTurn", "#badEventInfo", nullptr},
    {"tileDrawWithout", "1, 0, #tileDraw", "#badEventInfo", nullptr},
    {"tileSelectionWithThree", "0, 0, #tileSelection, #ronin, 3, 4", "#badEventInfo", nullptr},
    {"updateTurn", "1, -1, #updateTurn, 1, 2, 3", "#badEventType", nullptr},
    {"pieceExchange", "1, 0, #pieceExchange, #buddha, 3", "#badEventType", nullptr},
    {"pieceCapture", "1, 0, #pieceCapture", "#badEventType", nullptr},
    {"noEventType", "1, 0, #buddha", "#badEventType", nullptr},
    {"unknownHostSymbol", "1, 0, #jump, 1", "#badEventType", nullptr},
    {"tileNothing", "0, 0, #tileSelection, #nothing", "#badEventInfo", nullptr},
    {"tilePieceSymbol", "0, 0, #tilePlacement, #buddha, 3", "#badEventInfo", nullptr},
    {"tileDrawOfIllegal", "1, 0, #tileDraw, #illegalTile", "#badEventInfo", nullptr},
    {"pieceTileSymbol", "0, 0, #pieceSelection, #ronin", "#badEventInfo", nullptr},
    {"pieceTypeSymbol", "0, 0, #piecePlacement, #buddhaType, 3", "#badEventInfo", nullptr},
    {"hexAboveTheMap", "0, 0, #tilePlacement, #ronin, 91", "#badEventInfo", nullptr},
    {"hexBelowNone", "0, 0, #piecePlacement, #rice, -2", "#badEventInfo", nullptr},
    {"hexWrappingOntoTheMap", "0, 0, #tilePlacement, #ronin, 65537", "#badEventInfo", nullptr},
    {"playerFour", "1, 4, #startTurn", nullptr, "PlayerID too large"},
    {"playerMinusTwo", "1, -2, #startTurn", nullptr, "PlayerID too small"},
    {"playerWrappingOntoTheSystem", "1, 255, #enterPhase, #beforeGame", nullptr, "PlayerID too large"},
    {"playerWrappingOntoPlayerZero", "1, 256, #startTurn", nullptr, "PlayerID too large"},
    {"tileOwnerFour", "1, 4, #tileDraw, #ronin", nullptr, "PlayerID too large"},
    {"turnOfPlayerFour", "1, -1, #enterTurn, 4", nullptr, "PlayerID too large"},
    {"turnOfPlayerMinusTwo", "1, -1, #exitTurn, -2", nullptr, "PlayerID too small"},
    {"flowEventFromAPlayer", "1, 0, #enterPhase, #gamePlay", nullptr,
     "Unexpected flow type gameEvent generated by a player"},
    {"playerEventFromTheSystem", "1, -1, #startTurn", nullptr, "Unexpected system gameEvent"},
    {"twoArguments", "1, 0", nullptr, OUT_OF_BOUNDS},
    {"noArguments", "", nullptr, OUT_OF_BOUNDS},
    {"commitNoInteger", "\"1\", 0, #startTurn", nullptr, NOT_AN_INTEGER},
    {"eventTypeNoSymbol", "1, 0, \"startTurn\"", nullptr, NOT_AN_INTEGER},
    {"hexNoInteger", "0, 0, #tilePlacement, #ronin, #here", nullptr, NOT_AN_INTEGER},
    {"enterTurnPlayerNoInteger", "1, -1, #enterTurn, #player0", nullptr, NOT_AN_INTEGER},
};

// The rows also pin the order of the checks. A commit of 2 with the unknown #jump gives
// #badEventInfo, so commit is judged before type; #updateTurn gives #badEventType whatever its
// parameter count. Some numbers would become valid if cut to a narrower integer before the range
// check: 65537 is 1 modulo 65536, 256 is 0 modulo 256, and 255 is -1 as a signed byte.
INSTANTIATE_TEST_SUITE_P(Calls, HandleEventRefusalTest, ::testing::ValuesIn(REFUSED_CALLS),
                         [](const auto& info) { return std::string(info.param.name); });

// Counterpart of the refused hexes 91 and -2. The lowest and highest accepted values, -1 and 90,
// and 0 get past the handler's range check. The sign of that is an answer about the missing turn
// instead of #badEventInfo.
TEST_F(RefereeHandlersTest, HexesFromNoneToTheHighestReachTheReferee) {
  // No turn is being played, so the referee has the last word.
  for (const char* hex : {"-1", "0", "90"}) {
    EXPECT_EQ(event(std::string("0, 0, #tilePlacement, #tile_exchange, ") + hex), "#noTurnInProgress") << hex;
  }
  // Without parameters a selection gives back the tile in play: there is none.
  EXPECT_EQ(event("0, 1, #tileSelection"), "#OK");
  // Answers that come from the referee are normal results, so nothing may have been reported on
  // the way.
  EXPECT_THAT(takeReports(), IsEmpty());
}

// Follows one #endPhase through both values of commit. With 0 the answer is #OK and the system
// queue stays empty; with 1 it is #update and one event is queued. The phase itself has not moved
// yet, which the refusals at the end rely on.
TEST_F(RefereeHandlersTest, AFlowEventIsCheckedWithoutCommitAndAppliedWithIt) {
  EXPECT_EQ(event("0, -1, #endPhase, #beforeGame"), "#OK");
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "0");
  // Ending a phase doesn't leave it directly. It queues an #exitPhase for the system, here with
  // the first ID, 0, and the phase changes later as the queue is processed.
  EXPECT_EQ(event("1, -1, #endPhase, #beforeGame"), "#update");
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "1");
  EXPECT_EQ(lingo("xGetQueuedSystemEvent"),
            "[#type: #exitPhase, #property: #phase, #value: #beforeGame, #eventID: 0]");
  // Looking does not take it off the queue.
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "1");
  // The exit is queued but not processed, so no new phase can be entered yet, and a phase that was
  // not entered can't be started. The last call has one parameter too many and is refused for its
  // form, before its phase counts.
  EXPECT_EQ(event("1, -1, #enterPhase, #cityConfiguration"), "#phaseNotExited");
  EXPECT_EQ(event("1, -1, #startPhase, #gamePlay"), "#phaseNotEntered");
  EXPECT_EQ(event("1, -1, #exitPhase, #gamePlay, 1"), "#badEventInfo");
}

// --- Update records and queues on a fresh engine -------------------------------------

TEST_F(RefereeHandlersTest, AFreshEngineHasEmptyQueuesAndRecords) {
  EXPECT_EQ(lingo("xGetCurrentPhase"), "#beforeGame");
  // Update records exist for the four numbers 0 to 3 even before the game has players, unlike the
  // event queues checked further down. Acknowledging an empty record or processing a missing queue
  // here does nothing and is not reported.
  for (const char* player : {"0", "1", "2", "3"}) {
    EXPECT_EQ(lingo("xCheckUpdates", player), EMPTY_RECORD) << player;
    EXPECT_EQ(lingo("xAcknowledgeUpdates", player), "<Void>");
    EXPECT_EQ(lingo("xProcessPlayerQueue", player), "<Void>");
  }
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "0");
  // Processing an empty system queue is a normal outcome with its own answer. The count is read
  // again afterwards to show that the attempt queued nothing.
  EXPECT_EQ(lingo("xProcessSystemQueue"), "#noEventsPending");
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "0");
  // No player has a queue before the game's players exist.
  for (const char* player : {"0", "3", "7", "-2", "255", "-129"}) {
    // -1 means there is no such queue, whereas 0 means an empty one. 255 is in the list because as
    // a signed byte it would be -1, the system queue, and the answer would then be 0.
    EXPECT_EQ(lingo("xGetQueuedEventCount", player), "-1") << player;
  }
  EXPECT_THAT(takeReports(), IsEmpty());
}

// One call that must end in a report. Unlike RefusedCall it carries the handler's name too, since
// the table covers several handlers.
struct ReportedCall {
  const char* name;
  const char* handler;
  const char* arguments;
  const char* report;
};

// Gives each reported call its own fixture, so a call that did change something would show in its
// own test and not in a later row.
class RefereeReportedCallTest : public RefereeHandlersTest,
                                public ::testing::WithParamInterface<ReportedCall> {};

// Checks the three effects of a reported call: a <Void> answer, a report that names the handler
// and contains the row's text, and an untouched update record for player 0.
TEST_P(RefereeReportedCallTest, IsReportedAndAnswersNothing) {
  const ReportedCall& call = GetParam();
  EXPECT_EQ(lingo(call.handler, call.arguments), "<Void>");
  const std::string reports = takeReports();
  // The match stops before the error number because it isn't the same for every cause in this
  // table. The tests of xHandleEvent pin theirs to 0.
  EXPECT_THAT(reports, HasSubstr("[" + std::string(call.handler) + "]: error #"));
  EXPECT_THAT(reports, HasSubstr(call.report));
  EXPECT_EQ(lingo("xCheckUpdates", "0"), EMPTY_RECORD);
}

// The rows separate cases that look alike. For xProcessPlayerQueue, -1 is refused as an incorrect
// player while 4, -2 and 255 have no queue, so 255 must not be narrowed to -1. The oversized turn
// has six plays against a limit of five, and its event lists are empty, so it is the count that is
// refused.
const ReportedCall REPORTED_CALLS[] = {
    {"checkUpdatesOfFour", "xCheckUpdates", "4", "no update record for that player number"},
    {"checkUpdatesOfTheSystem", "xCheckUpdates", "-1", "no update record for that player number"},
    {"checkUpdatesWrappingOntoZero", "xCheckUpdates", "256", "no update record for that player number"},
    {"checkUpdatesWithout", "xCheckUpdates", "", OUT_OF_BOUNDS},
    {"checkUpdatesOfAString", "xCheckUpdates", "\"0\"", NOT_AN_INTEGER},
    {"acknowledgeUpdatesOfMinusTwo", "xAcknowledgeUpdates", "-2", "no update record for that player number"},
    {"acknowledgeUpdatesOfFive", "xAcknowledgeUpdates", "5", "no update record for that player number"},
    {"processQueueOfTheSystem", "xProcessPlayerQueue", "-1", "Incorrect player ID for processPlayerEvent"},
    {"processQueueOfFour", "xProcessPlayerQueue", "4", "no event queue for that player number"},
    {"processQueueOfMinusTwo", "xProcessPlayerQueue", "-2", "no event queue for that player number"},
    {"processQueueWrappingOntoTheSystem", "xProcessPlayerQueue", "255",
     "no event queue for that player number"},
    {"queuedSystemEventOfAnEmptyQueue", "xGetQueuedSystemEvent", "", "bad GameEventTypes"},
    {"pendingEventBeforeAnyPlayer", "xGetPendingPlayerEvent", "0", "Player ID outside of number of players"},
    {"pendingEventOfTheSystem", "xGetPendingPlayerEvent", "-1", "Player ID outside of number of players"},
    {"acknowledgeBeforeAnyPlayer", "xAcknowledgePlayerEvent", "0, 1",
     "Player ID outside of number of players"},
    {"acknowledgeWithoutEventID", "xAcknowledgePlayerEvent", "0", OUT_OF_BOUNDS},
    {"turnAsList", "xHandleTurn", "[#playerID, 0]", "xHandleTurn accepts a complete Turn record only."},
    {"turnAsInteger", "xHandleTurn", "5", "xHandleTurn accepts a complete Turn record only."},
    {"turnWithoutPlays", "xHandleTurn", "[#playerID: 0, #skipped: 0, #drawnTiles: []]",
     "error calling GetValueByProperty"},
    {"turnWithTooManyPlays", "xHandleTurn",
     "[#playerID: 0, #skipped: 0, #drawnTiles: [], #plays: [[#events: []], [#events: []], [#events: []], "
     "[#events: []], [#events: []], [#events: []]]]",
     "a turn holds at most 5 plays"},
    {"turnWithoutArgument", "xHandleTurn", "", OUT_OF_BOUNDS},
    {"describeAnInteger", "xMessageDescription", "5", NOT_AN_INTEGER},
};

// Test names come from the name field rather than the handler, because several rows call the same
// handler and the names must differ.
INSTANTIATE_TEST_SUITE_P(Calls, RefereeReportedCallTest, ::testing::ValuesIn(REPORTED_CALLS),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Without the globals record --------------------------------------------------------

struct WithoutRecord {
  const char* handler;
  const char* arguments;
};

// Builds directly on the engine fixture instead of the movie flow one, since these calls need no
// options, players or queues.
class RefereeWithoutGlobalsTest : public InProcessEngineTest,
                                  public ::testing::WithParamInterface<WithoutRecord> {};

// Every handler but xMessageDescription needs the record, xHandleEvent too,
// and looks for it before it reads an argument.
TEST_P(RefereeWithoutGlobalsTest, IsReportedBeforeAnyArgumentIsRead) {
  // Removes the record before the handler runs. From here on, the call under test is expected to
  // get no further than looking for it.
  Tavrel::disposeGlobals();
  // The argument lists are partly wrong on purpose. An empty list for xHandleEvent or the integer
  // 5 for xHandleTurn would give another report if arguments were read first, so getting the
  // report about the globals proves the order.
  EXPECT_EQ(lingo(GetParam().handler, GetParam().arguments), "<Void>");
  const std::string reports = takeReports();
  EXPECT_THAT(reports, HasSubstr("[" + std::string(GetParam().handler) + "]: error #0, "));
  EXPECT_THAT(reports, HasSubstr(NO_GLOBALS));
  // The report also names the C++ method, which is the handler's name with an X in front:
  // xCheckUpdates appears as XxCheckUpdates.
  EXPECT_THAT(reports, HasSubstr("CMain_IMoaMmXScript::X" + std::string(GetParam().handler)));
}

// No name generator is given, so the tests are numbered. Names taken from the handler would
// collide, as xHandleEvent is listed twice, once with arguments and once without.
INSTANTIATE_TEST_SUITE_P(
    Handlers, RefereeWithoutGlobalsTest,
    ::testing::Values(WithoutRecord{"xHandleEvent", "1, 0, #startTurn"}, WithoutRecord{"xHandleEvent", ""},
                      WithoutRecord{"xCheckUpdates", "0"}, WithoutRecord{"xAcknowledgeUpdates", "0"},
                      WithoutRecord{"xHandleTurn", "5"}, WithoutRecord{"xGetQueuedSystemEvent", ""},
                      WithoutRecord{"xProcessSystemQueue", ""}, WithoutRecord{"xProcessPlayerQueue", "0"},
                      WithoutRecord{"xGetCurrentPhase", ""}, WithoutRecord{"xGetQueuedEventCount", "-1"},
                      WithoutRecord{"xGetPendingPlayerEvent", "0"},
                      WithoutRecord{"xAcknowledgePlayerEvent", "0, 1"}));

// Adds nothing to the engine fixture but gives the single test below a suite name of its own.
class RefereeInProcessTest : public InProcessEngineTest {};

// The exception to the tests above: describing a message needs no game state, so it must still
// answer once the globals are gone.
TEST_F(RefereeInProcessTest, MessagesAreDescribedWithoutTheRecord) {
  Tavrel::disposeGlobals();
  EXPECT_EQ(lingo("xMessageDescription", "#cityIsFull"), "\"City has maximum number of pieces\"");
  EXPECT_THAT(takeReports(), IsEmpty());
}

// --- The phase flow through the queues ------------------------------------------------

// Two local players on the instance that runs the game: every announcement goes
// to both, and the next step waits until both have confirmed it.
TEST_F(RefereeHandlersTest, PhasesMoveOnOnceEveryPlayerConfirmedTheAnnouncement) {
  chooseOptions(false);
  // Peeking shows what the options left behind. The IDs that follow trace the whole hand-over:
  // system event 2 is announced as 3, system event 4 as 5, and 6 is the start of the phase.
  EXPECT_EQ(lingo("xGetQueuedSystemEvent"),
            "[#type: #exitPhase, #property: #phase, #value: #gameOptions, #eventID: 2]");
  EXPECT_EQ(lingo("xProcessSystemQueue"), "#update");
  // The exit of the options is announced to both players under one ID.
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "0");
  EXPECT_EQ(lingo("xGetQueuedEventCount", "0"), "1");
  EXPECT_EQ(lingo("xGetQueuedEventCount", "1"), "1");
  EXPECT_EQ(lingo("xGetQueuedEventCount", "2"), "-1");
  // Moves the announcement from player 0's queue to the events held for the movie. The queue count
  // drops to 0 and #pendingEvents rises to 1, so the two numbers describe different stages of the
  // same event.
  EXPECT_EQ(lingo("xProcessPlayerQueue", "0"), "<Void>");
  EXPECT_EQ(lingo("xGetQueuedEventCount", "0"), "0");
  EXPECT_EQ(integerAfter(lingo("xCheckUpdates", "0"), "#pendingEvents"), 1);
  EXPECT_EQ(lingo("xGetPendingPlayerEvent", "0"),
            "[#type: #exitPhase, #property: #phase, #value: #gameOptions, #eventID: 3]");
  // Fetching the event is what lowers the pending count. The acknowledgement is a separate step
  // that lets the game flow go on.
  EXPECT_EQ(integerAfter(lingo("xCheckUpdates", "0"), "#pendingEvents"), 0);
  EXPECT_EQ(lingo("xAcknowledgePlayerEvent", "0, 3"), "<Void>");
  // The second confirmation releases the entry of the next phase.
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "0");
  // Player 1 goes through the same steps and sees the same ID, 3, because both players got one
  // announcement and each has to confirm it.
  EXPECT_EQ(lingo("xProcessPlayerQueue", "1"), "<Void>");
  EXPECT_EQ(lingo("xGetPendingPlayerEvent", "1"),
            "[#type: #exitPhase, #property: #phase, #value: #gameOptions, #eventID: 3]");
  EXPECT_EQ(lingo("xAcknowledgePlayerEvent", "1, 3"), "<Void>");
  // With both confirmations in, the system queue holds an event again. Before player 1's
  // confirmation it was still empty.
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "1");
  EXPECT_EQ(lingo("xGetQueuedSystemEvent"),
            "[#type: #enterPhase, #property: #phase, #value: #initGame, #eventID: 4]");
  // The phase changes when the entry is processed, before any player has confirmed it. The
  // confirmations hold back the next step, the start of the phase, and not the entry.
  EXPECT_EQ(lingo("xProcessSystemQueue"), "#update");
  EXPECT_EQ(lingo("xGetCurrentPhase"), "#initGame");

  // Held events wait for the movie, oldest first, each counted as pending.
  EXPECT_EQ(lingo("xProcessPlayerQueue", "0"), "<Void>");
  EXPECT_EQ(lingo("xProcessPlayerQueue", "1"), "<Void>");
  EXPECT_EQ(lingo("xProcessPlayerQueue", "1"), "<Void>"); // an empty queue: nothing happens
  EXPECT_EQ(lingo("xGetPendingPlayerEvent", "0"),
            "[#type: #enterPhase, #property: #phase, #value: #initGame, #eventID: 5]");
  EXPECT_EQ(lingo("xAcknowledgePlayerEvent", "0, 5"), "<Void>");
  // Asking again when nothing is held is reported, not just answered with <Void>. A movie should
  // therefore look at #pendingEvents first.
  EXPECT_EQ(lingo("xGetPendingPlayerEvent", "0"), "<Void>");
  EXPECT_THAT(takeReports(), HasSubstr("Attempting to retrieve a held player event when none in queue"));
  EXPECT_EQ(lingo("xGetPendingPlayerEvent", "2"), "<Void>");
  EXPECT_THAT(takeReports(), HasSubstr("Player ID outside of number of players"));
  // Player 0 has confirmed event 5 but player 1 has not, so the start of the phase may not be
  // queued yet.
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "0");
  // Player 1 confirms an event it has processed but not fetched. The confirmation counts all the
  // same, and the event stays available for fetching.
  EXPECT_EQ(lingo("xAcknowledgePlayerEvent", "1, 5"), "<Void>");
  EXPECT_EQ(lingo("xGetQueuedSystemEvent"),
            "[#type: #startPhase, #property: #phase, #value: #initGame, #eventID: 6]");
  // Player 1 still holds its copy; the movie may fetch it late.
  EXPECT_EQ(integerAfter(lingo("xCheckUpdates", "1"), "#pendingEvents"), 1);
  EXPECT_EQ(lingo("xGetPendingPlayerEvent", "1"),
            "[#type: #enterPhase, #property: #phase, #value: #initGame, #eventID: 5]");
  // The start of the phase is processed without another announcement, so a second call finds the
  // queue empty and the game waits for the movie.
  EXPECT_EQ(lingo("xProcessSystemQueue"), "#update");
  EXPECT_EQ(lingo("xProcessSystemQueue"), "#noEventsPending");
  EXPECT_THAT(takeReports(), IsEmpty());
}

// Lets two events pile up for player 0 by confirming the first without fetching it. Confirming
// leaves the held copy in place, so after the second announcement the pending count is 2 and each
// fetch takes one off, the older first.
TEST_F(RefereeHandlersTest, TwoHeldEventsComeOldestFirst) {
  chooseOptions(false);
  settle();
  // IDs go on from the start of initGame, which took 6. The queued exit is 7, its announcement 8,
  // the queued entry 9 and its announcement 10, hence the fixed numbers below.
  EXPECT_EQ(event("1, -1, #endPhase, #initGame"), "#update");
  EXPECT_EQ(lingo("xProcessSystemQueue"), "#update"); // the exit of initGame, announced
  EXPECT_EQ(lingo("xProcessPlayerQueue", "0"), "<Void>");
  EXPECT_EQ(lingo("xProcessPlayerQueue", "1"), "<Void>");
  // Both players must confirm here, or the entry of #handSelection would not be queued and the
  // next processing would find nothing.
  EXPECT_EQ(lingo("xAcknowledgePlayerEvent", "0, 8"), "<Void>");
  EXPECT_EQ(lingo("xAcknowledgePlayerEvent", "1, 8"), "<Void>");
  EXPECT_EQ(lingo("xProcessSystemQueue"), "#update"); // the entry of hand selection, announced
  EXPECT_EQ(lingo("xProcessPlayerQueue", "0"), "<Void>");
  EXPECT_EQ(integerAfter(lingo("xCheckUpdates", "0"), "#pendingEvents"), 2);
  EXPECT_EQ(lingo("xGetPendingPlayerEvent", "0"),
            "[#type: #exitPhase, #property: #phase, #value: #initGame, #eventID: 8]");
  EXPECT_EQ(integerAfter(lingo("xCheckUpdates", "0"), "#pendingEvents"), 1);
  EXPECT_EQ(lingo("xGetPendingPlayerEvent", "0"),
            "[#type: #enterPhase, #property: #phase, #value: #handSelection, #eventID: 10]");
  EXPECT_EQ(integerAfter(lingo("xCheckUpdates", "0"), "#pendingEvents"), 0);
  EXPECT_THAT(takeReports(), IsEmpty());
}

// Seat 1 is a computer player on the instance that runs the game. It takes part in the flow, but
// the movie can neither fetch nor confirm events in its name.
TEST_F(RefereeHandlersTest, OnlyLocalPlayersOfTheHostInstanceHoldEventsForTheMovie) {
  chooseOptions(false, "#local", "#AI0");
  settle();
  EXPECT_EQ(lingo("xGetCurrentPhase"), "#initGame");
  expectNoHeldEvents("1", "Player is not a local/lingo player");
}

// The computer hands in its own turns; on an instance that does not run the
// game, the movie passes on every seat's events.
TEST_F(RefereeHandlersTest, TheMovieSpeaksForAComputerSeatOnlyWhereTheGameRunsElsewhere) {
  // A complete Turn record for seat 1 that skips the turn, so its form gives no reason for a
  // refusal and the answer depends on who may hand it in.
  const std::string turn = "[#playerID: 1, #plays: [], #skipped: 1, #drawnTiles: []]";
  chooseOptions(false, "#local", "#AI0");
  settle();
  // Snapshot for comparison after the refusals. A call with commit 0 is among them, so even a mere
  // check is not open to the movie for this seat.
  const std::string before = lingo("xGetGameState");
  EXPECT_EQ(lingo("xHandleEvent", "1, 1, #startTurn"), "#unauthorizedEvent");
  EXPECT_EQ(lingo("xHandleEvent", "0, 1, #skipTurn"), "#unauthorizedEvent");
  EXPECT_EQ(lingo("xHandleTurn", turn), "#unauthorizedEvent");
  EXPECT_EQ(lingo("xGetGameState"), before);

  chooseOptions(false, "#local", "#AI0", "#player1");
  // Only the one answer is ruled out. What the referee says instead depends on the phase the game
  // is in, which is not the point here.
  EXPECT_NE(lingo("xHandleEvent", "0, 1, #startTurn"), "#unauthorizedEvent");
  EXPECT_NE(lingo("xHandleTurn", turn), "#unauthorizedEvent");
  EXPECT_THAT(takeReports(), IsEmpty());
}

// A set-up lays a board under the computer players that their game never
// reached, and they could not go on with it: while they play, the set-ups
// answer gameInProgress and change nothing, and the game goes on.
TEST_F(RefereeHandlersTest, SetUpsAreRefusedWhileComputersPlay) {
  // Takes the visible state and the saved game before the set-up calls and compares both
  // afterwards, since a change might show in just one of them. The text passed in tells the two
  // uses apart when a check fails.
  const auto expectRefused = [this](const char* when) {
    const std::string board = lingo("xGetGameState");
    const std::string saved = lingo("xSaveGame");
    EXPECT_EQ(lingo("xSetupGame", "2"), "#gameInProgress") << when;
    EXPECT_EQ(lingo("xSetupDefaultGame"), "#gameInProgress") << when;
    EXPECT_EQ(lingo("xGetGameState"), board) << when;
    EXPECT_EQ(lingo("xSaveGame"), saved) << when;
  };
  // The computer has seat 0, so the first turn of game play is its own and the second refusal
  // check falls into the middle of it.
  chooseOptions(false, "#AI0", "#local");
  settle();
  ASSERT_EQ(lingo("xGetCurrentPhase"), "#initGame");
  expectRefused("in the game's set-up");
  EXPECT_EQ(event("1, -1, #endPhase, #initGame"), "#update");
  // Up to the computer's first turn of game play, then in the middle of it.
  for (int step = 0; step < 1000 && lingo("xGetQueuedSystemEvent").find("#updateTurn") == std::string::npos;
       ++step) {
    // Advances one system event at a time and then serves both seats, so the confirmations the
    // next event waits for are in. The loop ends with #updateTurn still at the front of the queue,
    // unprocessed. The limit of 1000 steps keeps a stalled flow from hanging the test. An empty
    // queue at a peek would leave a report and fail the last check.
    systemAnswers.push_back(lingo("xProcessSystemQueue"));
    servePlayers(2);
  }
  ASSERT_EQ(lingo("xGetCurrentPhase"), "#gamePlay");
  // Processes the #updateTurn the loop stopped at, which brings the game into the computer's turn.
  EXPECT_EQ(lingo("xProcessSystemQueue"), "#update");
  expectRefused("in a computer's turn");
  settle();
  // The refused set-ups must not have upset the running game. The computer's turn is completed,
  // the count is 1, and play has stopped at the local player's turn.
  EXPECT_THAT(systemAnswers, Not(Contains("#criticalFailure")));
  EXPECT_EQ(lingo("xGetTurnCount"), "1");
  EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(RefereeHandlersTest, AnInstanceThatDoesNotRunTheGameHoldsNothingForTheMovie) {
  // This instance is player 1's; player 0's instance runs the game.
  chooseOptions(false, "#local", "#local", "#player1");
  // The exit of the options is processed so that there is something to announce. Even then this
  // instance has no events for the movie, for player 0 or player 1.
  EXPECT_EQ(lingo("xProcessSystemQueue"), "#update");
  expectNoHeldEvents("0", "Player ID outside of number of players");
}

// Shows that the record mixes two kinds of value. Acknowledging resets the flags, but
// #pendingEvents counts an event that is still held, and that goes down when the event is fetched.
TEST_F(RefereeHandlersTest, AcknowledgingUpdatesClearsTheFlagsAndKeepsThePendingCount) {
  chooseOptions(false);
  EXPECT_EQ(lingo("xProcessSystemQueue"), "#update");
  EXPECT_EQ(lingo("xProcessPlayerQueue", "0"), "<Void>");
  EXPECT_EQ(integerAfter(lingo("xCheckUpdates", "0"), "#pendingEvents"), 1);
  EXPECT_EQ(lingo("xAcknowledgeUpdates", "0"), "<Void>");
  EXPECT_EQ(lingo("xCheckUpdates", "0"),
            "[#inPlay: 0, #hand: 0, #scores: 0, #turn: 0, #game: 0, #undo: 0, #hexes: 0, #pendingEvents: 1]");
}

// --- A game played through the handlers ---------------------------------------------------

std::string flags(int inPlay, int hand, int scores, int turn, int game, int undo, int hexes) {
  // Builds the expected record text in the host's field order. #pendingEvents is fixed at 0, so it
  // fits only players with no held events. For example, flags(1, 1, 0, 1, 0, 0, 1) stands for
  // changes to the tile in play, hand, turn and hexes, and seven zeros give EMPTY_RECORD.
  return "[#inPlay: " + std::to_string(inPlay) + ", #hand: " + std::to_string(hand) +
         ", #scores: " + std::to_string(scores) + ", #turn: " + std::to_string(turn) +
         ", #game: " + std::to_string(game) + ", #undo: " + std::to_string(undo) +
         ", #hexes: " + std::to_string(hexes) + ", #pendingEvents: 0]";
}

// Plays one turn in a game that came through all its phases, and follows how player 0's flags
// build up. They are not acknowledged here, so each step adds to the earlier ones.
TEST_F(PlayedGameTest, ATurnPlayedEventByEvent) {
  playUpToGamePlay();
  ASSERT_EQ(currentSeat(), 0);
  const std::vector<std::string> lands = quietLands();
  // Stops the test before the list is indexed; reading past the end of a vector would be undefined
  // behaviour.
  ASSERT_GE(lands.size(), 3u);

  EXPECT_EQ(event("1, 1, #startTurn"), "#notPlayersTurn");
  EXPECT_EQ(event("1, 0, #startTurn"), "#update");
  EXPECT_EQ(record(0), flags(0, 0, 0, 1, 0, 0, 0));
  // A change in player 0's turn is not flagged for player 1.
  EXPECT_EQ(record(1), EMPTY_RECORD);
  // The refused selection leaves no mark; the next check of the record after a valid selection
  // shows just the in-play flag added.
  EXPECT_EQ(event("1, 0, #tileSelection, #buddha3"), "#tileNotInHand");
  EXPECT_EQ(event("1, 0, #tileSelection, #buddha2"), "#update");
  EXPECT_EQ(record(0), flags(1, 0, 0, 1, 0, 0, 0));
  // Leaves out the commit so the same event can be checked with 0, applied with 1 and then
  // repeated, with nothing else differing between the calls.
  const std::string placement = "0, #tilePlacement, #buddha2, " + lands[0];
  EXPECT_EQ(event("0, " + placement), "#OK");
  EXPECT_EQ(record(0), flags(1, 0, 0, 1, 0, 0, 0)); // a check changes nothing
  EXPECT_EQ(event("1, " + placement), "#update");
  EXPECT_EQ(record(0), flags(1, 1, 0, 1, 0, 0, 1));
  // Repeating the placement fails because the tile has left the hand, which shows that the first
  // one took effect.
  EXPECT_EQ(event("1, " + placement), "#tileNotInHand");
  EXPECT_EQ(event("1, 0, #endTurn"), "#update");
  EXPECT_EQ(record(0), flags(1, 1, 0, 1, 0, 0, 1));
  // Ending the turn queues its exit for the system. The seat changes only after that has been
  // processed.
  EXPECT_THAT(lingo("xGetQueuedSystemEvent"), HasSubstr("[#type: #exitTurn, #playerID: 0, #eventID: "));
  settle();
  EXPECT_EQ(currentSeat(), 1);
  EXPECT_THAT(takeReports(), IsEmpty());
}

// Hands in whole Turn records instead of single events. It checks three rules: one turn per player
// before play moves on, leaving a turn only once, and no trace of a turn whose later play is
// refused.
TEST_F(PlayedGameTest, WholeTurnsAreAppliedOrRefusedAsAWhole) {
  playUpToGamePlay();
  const std::vector<std::string> lands = quietLands();
  ASSERT_GE(lands.size(), 3u);
  // Makes a play with a single tile placement. Tile and hex are spliced in as Lingo text, the tile
  // with its owner.
  const auto placement = [](int player, const std::string& tile, const std::string& hex) {
    return "[#events: [[#type: #tilePlacement, #tile: [#player: " + std::to_string(player) +
           ", #type: " + tile + "], #hexID: " + hex + "]]]";
  };
  // Wraps the plays into a complete record. Several plays are passed as one string joined with
  // commas, and drawn names the tile that refills the hand.
  const auto turn = [](int player, const std::string& plays, const std::string& drawn) {
    return "[#playerID: " + std::to_string(player) + ", #plays: [" + plays +
           "], #skipped: 0, #drawnTiles: [" + drawn + "]]";
  };

  // Player 0's turn, whole: one tile and the refill.
  EXPECT_EQ(lingo("xHandleTurn", turn(1, placement(1, "#buddha3", lands[0]), "#buddha4")), "#notPlayersTurn");
  EXPECT_EQ(lingo("xHandleTurn", turn(0, placement(0, "#buddha2", lands[0]), "#buddha4")), "#update");
  // The same flags as after the turn played event by event, so the movie can treat both ways
  // alike.
  EXPECT_EQ(record(0), flags(1, 1, 0, 1, 0, 0, 1));
  // No second turn before play moves on, whole or event by event.
  const std::string played = lingo("xSaveGame");
  // Uses the tile just drawn and another land, so neither the hand nor the hex could be the reason
  // for the refusal.
  EXPECT_EQ(lingo("xHandleTurn", turn(0, placement(0, "#buddha4", lands[1]), "#rice2")), "#notPlayersTurn");
  EXPECT_EQ(event("1, 0, #startTurn"), "#notPlayersTurn");
  EXPECT_EQ(lingo("xSaveGame"), played);
  EXPECT_EQ(event("1, -1, #exitTurn, 0"), "#update");
  // Left again, from a button: the next player's turn is not passed over.
  const std::string left = lingo("xSaveGame");
  // Once the turn has been left, even a check is refused. If a second exit were accepted, player 1
  // would lose the turn that has not begun yet.
  EXPECT_EQ(event("0, -1, #exitTurn, 0"), "#notPlayersTurn");
  EXPECT_EQ(event("1, -1, #exitTurn, 0"), "#notPlayersTurn");
  EXPECT_EQ(lingo("xSaveGame"), left);
  settle();
  ASSERT_EQ(currentSeat(), 1);

  // Player 1's turn with a second play that the referee refuses, a second
  // normal tile: nothing of the first play stays.
  const std::string before = lingo("xGetGameState");
  // The first play is valid on its own, as the last step of this test confirms. The refusal can
  // therefore only be noticed after that play was looked at, which makes this a real test of
  // taking it back.
  const std::string refused =
      turn(1, placement(1, "#buddha3", lands[1]) + ", " + placement(1, "#helmet3", lands[0]), "#buddha4");
  EXPECT_EQ(lingo("xHandleTurn", refused), "#notFastTile");
  EXPECT_EQ(lingo("xGetGameState"), before);
  // No flags either, or the movie would redraw for a turn that didn't happen.
  EXPECT_EQ(record(1), EMPTY_RECORD);
  // If the refused turn had left player 1's turn open, starting it would not be answered with #OK.
  EXPECT_EQ(event("0, 1, #startTurn"), "#OK");
  // The first play's tile is still in the hand and its hex still free.
  EXPECT_EQ(lingo("xHandleTurn", turn(1, placement(1, "#buddha3", lands[1]), "#buddha2")), "#update");
  EXPECT_THAT(takeReports(), IsEmpty());
}

} // namespace
} // namespace HandlerTesting

namespace HandlerTesting {
namespace {

// The default two-player position, in game play with player 0 to move. The
// game's two local players come from the options first: the referee keeps an
// update record only for a player the game has.
class DefaultGameTest : public RefereeHandlersTest {
protected:
  // The order matters: options first for the players, then the board, then the default position.
  // The exit of the options is left unprocessed in the system queue, which adds one to the queue
  // counts in these tests. The final assertions stop a test whose starting hand differs, since the
  // tests name its tiles.
  void SetUp() override {
    RefereeHandlersTest::SetUp();
    chooseOptions(false);
    EXPECT_EQ(lingo("xSetupGame", "2"), "<Void>");
    EXPECT_EQ(lingo("xSetupDefaultGame"), "<Void>");
    ASSERT_EQ(lingo("xGetPlayerHand", "0"),
              "[#tiles: [#buddha3, #rice2, #tavrel1A, #ship1A, #tile_exchange], #handCapacity: 5]");
    ASSERT_THAT(takeReports(), IsEmpty());
  }

  // Reading the record doesn't clear it. Flags gather over several calls until xAcknowledgeUpdates
  // is called.
  std::string record(int player) { return lingo("xCheckUpdates", std::to_string(player)); }
};

const char* const LAND_0 = "6"; // next to city 0, which keeps four free hexes around it
// A second free land, kept as text like the first because it is spliced into Lingo arguments and
// turn records.
const char* const LAND_1 = "8";

// The event-by-event turn on a known position, so exact tiles and hexes can be checked. Unlike the
// test on a played game it acknowledges the flags halfway, which shows what ending the turn sets
// by itself.
TEST_F(DefaultGameTest, ATurnPlayedEventByEvent) {
  EXPECT_EQ(event("1, 1, #startTurn"), "#notPlayersTurn");
  // The tile is in the hand, so the refusal comes from the turn not having been started.
  EXPECT_EQ(event("1, 0, #tileSelection, #buddha3"), "#noTurnInProgress");
  EXPECT_EQ(event("1, 0, #startTurn"), "#update");
  EXPECT_EQ(record(0), flags(0, 0, 0, 1, 0, 0, 0));
  EXPECT_EQ(record(1), EMPTY_RECORD);
  EXPECT_EQ(event("1, 0, #startTurn"), "#turnInProgress");
  EXPECT_EQ(event("1, 0, #tileSelection, #helmet4"), "#tileNotInHand");
  EXPECT_EQ(event("1, 0, #tileSelection, #buddha3"), "#update");
  EXPECT_EQ(record(0), flags(1, 0, 0, 1, 0, 0, 0));
  EXPECT_EQ(lingo("xGetTileInPlay"), "[#player: 0, #type: #buddha3]");
  EXPECT_EQ(event(std::string("0, 0, #tilePlacement, #buddha3, ") + LAND_0), "#OK");
  // A free hex answers with owner -1 and #nothing. Reading it between the check and the commit
  // shows that the check placed no tile.
  EXPECT_EQ(lingo("xGetHexContents", LAND_0), "[#player: -1, #type: #nothing]");
  EXPECT_EQ(event(std::string("1, 0, #tilePlacement, #buddha3, ") + LAND_0), "#update");
  EXPECT_EQ(lingo("xGetHexContents", LAND_0), "[#player: 0, #type: #buddha3]");
  EXPECT_EQ(record(0), flags(1, 1, 0, 1, 0, 0, 1));
  // Clears the flags so the next comparison holds just what comes after. Ending the turn then
  // flags hand and turn, but neither the tile in play nor the hexes.
  EXPECT_EQ(lingo("xAcknowledgeUpdates", "0"), "<Void>");
  EXPECT_EQ(record(0), EMPTY_RECORD);
  EXPECT_EQ(event("1, 0, #endTurn"), "#update");
  EXPECT_EQ(record(0), flags(0, 1, 0, 1, 0, 0, 0));
  // The exit of the turn waits behind the exit of the options.
  EXPECT_EQ(lingo("xGetQueuedEventCount", "-1"), "2");
  EXPECT_THAT(takeReports(), IsEmpty());
}

// Tries a refused and then an accepted turn from the same position. The second one uses the same
// tile, #buddha3, so it also depends on the first having been taken back completely.
TEST_F(DefaultGameTest, AWholeTurnIsAppliedAndARefusedOneChangesNothing) {
  const auto placement = [](const char* tile, const char* hex) {
    return "[#events: [[#type: #tilePlacement, #tile: [#player: 0, #type: " + std::string(tile) +
           "], #hexID: " + hex + "]]]";
  };
  const std::string before = lingo("xGetGameState");
  // Both plays name the same hex, yet the answer is #notFastTile: the second tile is turned down
  // for its kind before the occupied hex matters.
  const std::string refused = "[#playerID: 0, #plays: [" + placement("#buddha3", LAND_0) + ", " +
                              placement("#rice2", LAND_0) + "], #skipped: 0, #drawnTiles: [#buddha2]]";
  EXPECT_EQ(lingo("xHandleTurn", refused), "#notFastTile"); // a second normal tile
  EXPECT_EQ(lingo("xGetGameState"), before);
  EXPECT_EQ(record(0), EMPTY_RECORD);

  // Written in exactly the form the host prints, because the same string is later compared with
  // the answer of xGetTurn. A change in spacing or field order here would break that comparison.
  const std::string applied =
      "[#playerID: 0, #plays: [" + placement("#buddha3", LAND_1) + "], #skipped: 0, #drawnTiles: [#buddha2]]";
  EXPECT_EQ(lingo("xHandleTurn", applied), "#update");
  EXPECT_EQ(lingo("xGetHexContents", LAND_1), "[#player: 0, #type: #buddha3]");
  // The drawn #buddha2 stands in the first place, where #buddha3 was, and the other four tiles
  // keep their order.
  EXPECT_EQ(lingo("xGetPlayerHand", "0"),
            "[#tiles: [#buddha2, #rice2, #tavrel1A, #ship1A, #tile_exchange], #handCapacity: 5]");
  EXPECT_EQ(record(0), flags(1, 1, 0, 1, 0, 0, 1));
  EXPECT_EQ(lingo("xGetTurnCount"), "1");
  // The turn is kept as it was applied, its refill included.
  EXPECT_EQ(lingo("xGetTurn", "0"), applied);
  EXPECT_THAT(takeReports(), IsEmpty());
}

} // namespace
} // namespace HandlerTesting
