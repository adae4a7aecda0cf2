// Every handler of the method table, called with argument lists no movie should
// send: each call must come back to the host as a success, any failure reported
// once through the error boundary with the result left VOID, without a
// protocol violation or a leaked host value, and the engine must still answer
// normally afterwards.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/HandlerFixture.h"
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
