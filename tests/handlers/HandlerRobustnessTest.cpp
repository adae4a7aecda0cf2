// Every handler of the method table, called with argument lists no movie should
// send: each call must come back to the host as a success, any failure reported
// once through the error boundary with the result left VOID, without a
// protocol violation or a leaked host value, and the engine must still answer
// normally afterwards. Then the forms a movie hands in, with values that must
// be lists and are not, and whole turns that differ from what their events
// sent one by one would make: each answered or reported, nothing changed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "handlers/HandlerFixture.h"
#include "handlers/MovieFlow.h"
#include "host/MethodTable.h"

namespace HandlerTesting {
namespace {

using ::testing::IsEmpty;

struct TableHandler {
  MoaLong selector;
  const char* name;
};

#define TAVREL_NO_LINE(...)
#define TAVREL_HANDLER(selector, marker, name, rest) TableHandler{selector, #name},
const TableHandler TABLE[] = {TAVREL_METHOD_TABLE(TAVREL_NO_LINE, TAVREL_NO_LINE, TAVREL_HANDLER)};
#undef TAVREL_NO_LINE
#undef TAVREL_HANDLER

static_assert(sizeof TABLE / sizeof TABLE[0] == ZMOA::LAST_HANDLER_SELECTOR,
              "every handler line of the table");

struct BadArguments {
  const char* name;
  const char* arguments; // Lingo literals, as a call writes them
};

const BadArguments BAD_ARGUMENTS[] = {
    {"none", ""},
    {"void", "VOID"},
    {"voids", "VOID, VOID, VOID, VOID, VOID"},
    {"string", "\"text\""},
    {"emptyString", "\"\""},
    {"foreignSymbol", "#zork"},
    {"vocabularySymbol", "#buddha"},
    {"float", "1.5"},
    {"floats", "0.5, -2.5, 3.0, 1000000000.0"},
    {"largest", "2147483647"},
    {"smallest", "-2147483648"},
    {"minusOne", "-1"},
    {"huges", "2147483647, 2147483647, 2147483647, 2147483647"},
    {"negatives", "-2147483648, -2147483648, -2147483648, -2147483648"},
    {"emptyList", "[]"},
    {"emptyPropList", "[:]"},
    {"nestedLists", "[[1, [2, [3, []]]], [#a: [#b: [:]]]]"},
    {"badTurnRecord",
     "[#playerID: 99, #plays: [[#events: [7, [:]]]], #skipped: #x, #drawnTiles: [1.5, #zork]]"},
    {"badMapDefinition", "#zork, [#playerCount: 258, #mapHexLists: [#land: 5], #piecesPerType: -1]"},
    {"badStrings", "[\"\", 5, #x], \"hello\""},
    {"mixedKinds", "\"1\", [1], [#a: 1], #b, 2.5, VOID"},
    {"tooMany", "1, 1, #tileSelection, #buddha2, 40000, 1, 1, 1, 1, 1, 1, 1"},
    {"outOfRange", "1, 99, 99, 99, 99"},
};

class HandlerRobustnessTest : public HandlerTest, public ::testing::WithParamInterface<BadArguments> {
protected:
  // The handler names of the error reports in `text`, in order: lines that
  // begin "[name]: error #".
  static std::vector<std::string> reportedNames(const std::string& text) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      end = end == std::string::npos ? text.size() : end;
      const std::string line = text.substr(start, end - start);
      const std::size_t close = line.find("]: error #");
      if (!line.empty() && line[0] == '[' && close != std::string::npos) {
        names.push_back(line.substr(1, close - 1));
      }
      start = end + 1;
    }
    return names;
  }

  void callOnce(const TableHandler& handler, const std::string& arguments) {
    SCOPED_TRACE(std::string(handler.name) + "(" + arguments + ")");
    const std::size_t liveBefore = host.liveValues();
    const std::size_t violationsBefore = host.violations().size();

    std::vector<MoaMmValue> args = Standin::parseLingoArguments(host, arguments);
    MoaMmValue result = host.voidValue();
    EXPECT_EQ(host.callScript(handler.selector, args, &result), 0) << "the host is always told of success";
    ASSERT_TRUE(host.isVoid(result) || host.isLive(result)) << "the result is a real value";
    const std::string answer = Standin::renderLingo(host, result);
    host.release(result);
    for (const MoaMmValue& arg : args) {
      host.release(arg);
    }

    const std::vector<std::string> reports = reportedNames(takeReports());
    for (const std::string& name : reports) {
      EXPECT_EQ(name, handler.name);
    }
    if (!reports.empty()) {
      EXPECT_EQ(answer, "<Void>") << "a reported call answers nothing";
    }
    const MoaMmValue errors = host.global("gErrorList");
    const std::size_t listed = host.isVoid(errors) ? 0 : host.entriesOf(errors).size();
    EXPECT_EQ(listed, reports.size()) << "one gErrorList entry per report";

    EXPECT_EQ(host.violations().size(), violationsBefore) << "no protocol violation";
    // What the call left in Lingo globals, and a value that setGlobal keeps,
    // is given back before the count.
    host.clearGlobals();
    if (std::string(handler.name) == "setGlobal") {
      MoaMmValue none = host.voidValue();
      host.callScript(handler.selector, {host.voidValue()}, &none);
    }
    EXPECT_EQ(host.liveValues(), liveBefore) << "no host value leaked";
  }
};

TEST_P(HandlerRobustnessTest, EveryHandlerSurvivesTheArguments) {
  for (const TableHandler& handler : TABLE) {
    callOnce(handler, GetParam().arguments);
  }
  EXPECT_THAT(host.violations(), IsEmpty());

  // The engine still answers.
  EXPECT_EQ(lingo("xMessageDescription", "#OK"), "\"Requested event is valid\"");
  EXPECT_THAT(lingo("xGetCurrentPhase"),
              ::testing::AnyOf("#invalidPhase", "#beforeGame", "#gameOptions", "#initGame", "#handSelection",
                               "#cityConfiguration", "#gamePlay", "#gameDecision", "#afterGame"));
  lingo("xSetHexMultipliers", "1000, 10");
  EXPECT_THAT(lingo("xGetHexAddress", "57, 33"), ::testing::MatchesRegex("-?[0-9]+"));
  EXPECT_EQ(lingo("getCPPSymbol", "#OK"), "179");
  EXPECT_THAT(reportedNames(takeReports()), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ArgumentLists, HandlerRobustnessTest, ::testing::ValuesIn(BAD_ARGUMENTS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace HandlerTesting

namespace HandlerTesting {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The text with its first `from` replaced by `to`; `from` must be there.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " in " << text;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A game of two local players in game play, player 1 to move after player 0
// put buddha2 on hex 6, one of the two lands of city 0. Player 1's turn is
// played event by event once, to have the engine's record of it: helmet3 on
// hex 8, the city's other land, which closes it, and ship2 on water hex 0.
// The game is then back before that turn.
class WholeTurnRecordTest : public PlayedGameTest {
protected:
  void SetUp() override {
    PlayedGameTest::SetUp();
    playUpToGamePlay();
    ASSERT_EQ(currentSeat(), 0);
    for (const char* step : {"1, 0, #startTurn", "1, 0, #tileSelection, #buddha2",
                             "1, 0, #tilePlacement, #buddha2, 6", "1, 0, #endTurn"}) {
      ASSERT_EQ(event(step), "#update") << step;
    }
    settle();
    ASSERT_EQ(currentSeat(), 1);
    ASSERT_EQ(lingo("xSaveGameSnapshot", "1"), "#OK");
    for (const char* step :
         {"1, 1, #startTurn", "1, 1, #tileSelection, #helmet3", "1, 1, #tilePlacement, #helmet3, 8",
          "1, 1, #tileSelection, #ship2", "1, 1, #tilePlacement, #ship2, 0", "1, 1, #endTurn"}) {
      ASSERT_EQ(event(step), "#update") << step;
    }
    ASSERT_EQ(lingo("xGetCityHexContents", "0"), "[#closed]");
    record = lingo("xGetLastTurn");
    played = lingo("xGetGameState");
    ASSERT_EQ(lingo("xRestoreGameSnapshot", "1"), "#update");
    before = lingo("xGetGameState");
    ASSERT_NE(before, played);
    ASSERT_THAT(takeReports(), IsEmpty());
  }

  // The call answers as the case says and changes nothing.
  void expectRefused(const Call& call) {
    expectCall(call);
    EXPECT_EQ(lingo("xGetGameState"), before) << call.name;
  }

  std::string record; // player 1's turn as the engine recorded it
  std::string played; // the game after it
  std::string before; // the game before it
};

TEST_F(WholeTurnRecordTest, AMutatedRecordIsRefusedAndTheRecordItselfReplays) {
  // The capture of city 0's one piece, whoever takes it.
  const std::size_t captureAt = record.find("[#type: #pieceCapture");
  ASSERT_NE(captureAt, std::string::npos) << record;
  const std::string capture = ", " + record.substr(captureAt, record.find(']', captureAt) + 1 - captureAt);
  ASSERT_THAT(capture, HasSubstr("#hexID: 3]"));
  const std::string byKey = "#pieceCapture, #playerID: ";
  const std::size_t byAt = record.find(byKey) + byKey.size();
  const std::string capturer = record.substr(byAt, record.find(',', byAt) - byAt); // -1 for nobody
  const std::string otherCapturer = capturer == "0" ? "1" : "0";
  const std::string helmet = "[#type: #tilePlacement, #tile: [#player: 1, #type: #helmet3], #hexID: 8]";
  const std::string ship =
      ", [#events: [[#type: #tilePlacement, #tile: [#player: 1, #type: #ship2], #hexID: 0]]]";
  const std::string drawnKey = "#drawnTiles: [";
  const std::size_t drawnAt = record.find(drawnKey) + drawnKey.size();
  const std::string drawn = record.substr(drawnAt, record.find(']', drawnAt) - drawnAt);
  ASSERT_EQ(std::count(drawn.begin(), drawn.end(), '#'), 2) << "two tiles played, two drawn";
  const std::string firstDrawn = drawn.substr(0, drawn.find(','));
  std::string fromDeck = "#buddha2";
  for (const char* tile : {"#helmet2", "#rice2"}) {
    fromDeck = drawn.find(fromDeck) == std::string::npos ? fromDeck : tile;
  }

  const Call mutated[] = {
      {"capturesLeftOut", "xHandleTurn", replaced(record, capture, ""), "#badEventInfo", ""},
      {"captureInAnOpenCity", "xHandleTurn",
       replaced(record, capture,
                capture + ", [#type: #pieceCapture, #playerID: 1, #piece: #helmet, #hexID: 9]"),
       "#cityIsOpen", ""},
      {"captureTwice", "xHandleTurn", replaced(record, capture, capture + capture), "#badEventInfo", ""},
      {"anotherCapturer", "xHandleTurn", replaced(record, byKey + capturer, byKey + otherCapturer),
       "#badEventInfo", ""},
      {"placementLeftOut", "xHandleTurn", replaced(record, helmet + ", ", ""), "#cityIsOpen", ""},
      {"playLeftOut", "xHandleTurn", replaced(record, ship, ""), "#badEventInfo", ""},
      {"emptyPlayAdded", "xHandleTurn", replaced(record, ship, ship + ", [#events: []]"), "#emptyPlay", ""},
      {"drawnTileAdded", "xHandleTurn", replaced(record, drawnKey, drawnKey + fromDeck + ", "),
       "#badEventInfo", ""},
      {"drawnTileLeftOut", "xHandleTurn", replaced(record, firstDrawn + ", ", ""), "#handNotSelected", ""},
      {"drawnFromTheHand", "xHandleTurn", replaced(record, firstDrawn + ", ", "#tavrel1B, "), "#badEventInfo",
       ""},
      {"skipped", "xHandleTurn", replaced(record, "#skipped: 0", "#skipped: 1"), "#playableTileInHand", ""},
      {"anotherPlayer", "xHandleTurn", replaced(record, "[#playerID: 1", "[#playerID: 0"), "#notPlayersTurn",
       ""},
      // Values that must be lists and are not.
      {"drawnTilesAsSymbol", "xHandleTurn", replaced(record, drawnKey + drawn + "]", "#drawnTiles: #rice4"),
       "#badParameter", ""},
      {"playsAsInteger", "xHandleTurn",
       "[#playerID: 1, #plays: 5, #skipped: 0, #drawnTiles: [" + drawn + "]]", "#badParameter", ""},
      {"eventsAsInteger", "xHandleTurn",
       "[#playerID: 1, #plays: [[#events: 5]], #skipped: 0, #drawnTiles: [" + drawn + "]]", "#badParameter",
       ""},
      {"eventsAsString", "xHandleTurn",
       "[#playerID: 1, #plays: [[#events: \"[]\"]], #skipped: 0, #drawnTiles: []]", "#badParameter", ""},
      {"playAsInteger", "xHandleTurn", "[#playerID: 1, #plays: [5], #skipped: 0, #drawnTiles: []]", "<Void>",
       "bad MoaMmValue"},
      {"eventAsInteger", "xHandleTurn",
       "[#playerID: 1, #plays: [[#events: [5]]], #skipped: 0, #drawnTiles: []]", "<Void>", "bad MoaMmValue"},
      {"handTilesAsSymbol", "xSetPlayerHand", "1, [#tiles: #buddha2, #handCapacity: 5]", "#badParameter", ""},
      {"handTilesAsInteger", "xSetPlayerHand", "1, [#tiles: 5, #handCapacity: 5]", "#badParameter", ""},
      {"cityContentsAsInteger", "xSetCityContents", "5", "<Void>",
       "xSetCityHexContents accepts a list of city contents."},
      {"cityEntryAsInteger", "xSetCityContents",
       "[[#buddha], 5, [], [], [], [], [], [], [], [], [], [], [], [], [], [], []]", "#badParameter", ""},
      {"scoresAsInteger", "xGetTestGameScore", "5", "<Void>",
       "xGetTestGameScore accepts a list of players score lists."},
      {"scoreRowAsInteger", "xGetTestGameScore", "[[3, 0, 1], 4]", "<Void>",
       "Each player score list must contain 3 scores."},
      {"mapCountsAsInteger", "xGenerateMapSignature",
       "[#mapID: \"m\", #playerCount: 2, #piecesPerType: 5, #mapHexCounts: 5, #mapHexLists: #x, "
       "#mapSignature: 0]",
       "0", ""},
  };
  for (const Call& call : mutated) {
    expectRefused(call);
  }

  EXPECT_EQ(lingo("xHandleTurn", record), "#update");
  EXPECT_EQ(lingo("xGetGameState"), played) << "the same game as the turn played event by event";
  EXPECT_EQ(lingo("xGetLastTurn"), record);
  EXPECT_THAT(takeReports(), IsEmpty());
}

} // namespace
} // namespace HandlerTesting
