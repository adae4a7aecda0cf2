// The utility handlers: the computer players' two settings, timestamped error
// and debug lines, and the movie's generic event records.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ZTimeStamp.h"
#include "handlers/HandlerFixture.h"
#include "handlers/InProcessEngine.h"

namespace HandlerTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// --- Think time and diagnostics, read back from the globals record ---------------

class ComputerPlayerSettingsTest : public InProcessEngineTest {};

// The record is read before a handler has run, which pins the starting values. None of the think
// times stored in the cases below is 5, so a handler that stored nothing would fail each of them.
TEST_F(ComputerPlayerSettingsTest, StartWithFiveSecondsAndNoDiagnostics) {
  EXPECT_EQ(*Tavrel::gGlobals->aiSeconds, 5u);
  EXPECT_FALSE(*Tavrel::gGlobals->aiDiagnostics);
}

// One accepted call of xAIW. The argument is the Lingo text of the whole argument list, so it can
// hold more than one argument, as "3, #more" does.
struct ThinkTime {
  const char* name;
  const char* argument;
  // Unsigned, so a negative argument is expected as its value plus 2 to the power 32: -1 becomes
  // 4294967295 and -2147483648 becomes 2147483648.
  ZTypes::ZULong stored;
};

class ThinkTimeTest : public ComputerPlayerSettingsTest, public ::testing::WithParamInterface<ThinkTime> {};

// A call that succeeds answers VOID and reports nothing, just as one that did nothing would, so
// only the record shows that the number arrived.
TEST_P(ThinkTimeTest, IsStoredUnchecked) {
  EXPECT_EQ(lingo("xAIW", GetParam().argument), "<Void>");
  EXPECT_EQ(*Tavrel::gGlobals->aiSeconds, GetParam().stored);
  EXPECT_THAT(takeReports(), IsEmpty());
}

// The last argument turns each case's name into the test's name. GoogleTest wants these unique and
// made of plain letters and digits, hence forms such as minusOne.
INSTANTIATE_TEST_SUITE_P(Seconds, ThinkTimeTest,
                         ::testing::Values(ThinkTime{"zero", "0", 0u}, ThinkTime{"some", "12", 12u},
                                           ThinkTime{"minusOne", "-1", 4294967295u},
                                           ThinkTime{"largest", "2147483647", 2147483647u},
                                           ThinkTime{"smallest", "-2147483648", 2147483648u},
                                           ThinkTime{"extraArgumentsIgnored", "3, #more", 3u}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Diagnostics {
  const char* name;
  const char* argument;
  bool on;
};

class DiagnosticsTest : public ComputerPlayerSettingsTest,
                        public ::testing::WithParamInterface<Diagnostics> {};

// The flag is first set to the opposite of the expected one, so the call has to change it. Without
// that, the zero case would pass on the starting value alone.
TEST_P(DiagnosticsTest, IsOnForAnythingButZero) {
  *Tavrel::gGlobals->aiDiagnostics = !GetParam().on;
  EXPECT_EQ(lingo("xAIDiagnostics", GetParam().argument), "<Void>");
  EXPECT_EQ(*Tavrel::gGlobals->aiDiagnostics, GetParam().on);
  EXPECT_THAT(takeReports(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Settings, DiagnosticsTest,
                         ::testing::Values(Diagnostics{"one", "1", true}, Diagnostics{"two", "2", true},
                                           Diagnostics{"minusOne", "-1", true},
                                           Diagnostics{"zero", "0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One call that must be refused, with the part of the report's text that tells the reason.
struct RefusedSetting {
  const char* name;
  const char* handler;
  const char* arguments;
  const char* text;
};

class RefusedSettingTest : public ComputerPlayerSettingsTest,
                           public ::testing::WithParamInterface<RefusedSetting> {};

// Both settings are first given values other than their starting ones (9 instead of 5, on instead
// of off). A refusal that put a default or a zero in their place would therefore show.
TEST_P(RefusedSettingTest, IsReportedAndKeepsTheSetting) {
  ASSERT_EQ(lingo("xAIW", "9"), "<Void>");
  ASSERT_EQ(lingo("xAIDiagnostics", "1"), "<Void>");
  EXPECT_EQ(lingo(GetParam().handler, GetParam().arguments), "<Void>");
  const std::string reports = takeReports();
  EXPECT_THAT(reports, HasSubstr(std::string("[") + GetParam().handler + "]: error #0, "));
  EXPECT_THAT(reports, HasSubstr(GetParam().text));
  // Both settings are checked whichever handler refused, so a refusal that touched the other
  // handler's setting is caught too.
  EXPECT_EQ(*Tavrel::gGlobals->aiSeconds, 9u);
  EXPECT_TRUE(*Tavrel::gGlobals->aiDiagnostics);
}

// The two handlers refuse a wrong type with different texts: xAIW with NOT_A_NARROW_INTEGER,
// xAIDiagnostics with NOT_AN_INTEGER. A float is refused, not rounded, and an argument left out
// counts as out of bounds for both.
INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedSettingTest,
    ::testing::Values(RefusedSetting{"thinkTimeString", "xAIW", "\"ten\"", NOT_A_NARROW_INTEGER},
                      RefusedSetting{"thinkTimeFloat", "xAIW", "2.5", NOT_A_NARROW_INTEGER},
                      RefusedSetting{"thinkTimeMissing", "xAIW", "", OUT_OF_BOUNDS},
                      RefusedSetting{"diagnosticsSymbol", "xAIDiagnostics", "#off", NOT_AN_INTEGER},
                      RefusedSetting{"diagnosticsVoid", "xAIDiagnostics", "VOID", NOT_AN_INTEGER},
                      RefusedSetting{"diagnosticsMissing", "xAIDiagnostics", "", OUT_OF_BOUNDS}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Without the globals record ------------------------------------------------------

class WithoutGlobalsTest : public InProcessEngineTest, public ::testing::WithParamInterface<Call> {};

// The record is disposed of while the rest of the engine stays up. A handler that needs it must
// answer VOID and report, and the others must work as usual.
TEST_P(WithoutGlobalsTest, OnlyTheSettingsAndTheGeometryNeedTheRecord) {
  Tavrel::disposeGlobals();
  EXPECT_EQ(lingo(GetParam().handler, GetParam().arguments), GetParam().answer);
  const std::string reports = takeReports();
  // An empty report text forbids only numbered errors, not output as such, because xLogError
  // writes a line of its own when it succeeds.
  if (GetParam().report.empty()) {
    EXPECT_THAT(reports, Not(HasSubstr("error #")));
  } else {
    // The number after the sign is left open, since these cases fail for different reasons and the
    // text below tells them apart.
    EXPECT_THAT(reports, HasSubstr("[" + GetParam().handler + "]: error #"));
    EXPECT_THAT(reports, HasSubstr(GetParam().report));
  }
}

// The cases also pin the order of the checks. xAIW without an argument reports the absent record,
// so it looks for the record first; xSetHexParameters with two of its three arguments reports the
// argument instead.
INSTANTIATE_TEST_SUITE_P(
    Calls, WithoutGlobalsTest,
    ::testing::Values(
        Call{"thinkTime", "xAIW", "3", "<Void>", NO_GLOBALS},
        Call{"thinkTimeNoArgument", "xAIW", "", "<Void>", NO_GLOBALS},
        Call{"diagnostics", "xAIDiagnostics", "1", "<Void>", NO_GLOBALS},
        Call{"hexParameters", "xSetHexParameters", "40, 50, 30", "<Void>", NO_GLOBALS},
        // Their arguments are read before the record is looked for.
        Call{"hexParametersBadArgument", "xSetHexParameters", "40, 50", "<Void>", OUT_OF_BOUNDS},
        Call{"hexAddress", "xGetHexAddress", "57, 33", "<Void>", NO_GLOBALS},
        Call{"hexAddressBadArgument", "xGetHexAddress", "#x, 33", "<Void>", NOT_AN_INTEGER},
        Call{"hexAddressAlias", "getHexAddress", "57, 33", "<Void>", NO_GLOBALS},
        Call{"multipliers", "xSetHexMultipliers", "1000, 10", "<Void>", ""},
        Call{"logError", "xLogError", "\"no record\"", "<Void>", ""},
        Call{"logDebug", "xLogDebug", "\"no record\"", "<Void>", ""},
        Call{"createEvent", "xCreateEvent", "#move, 3", "[#type: #move, #source: 3, #parameters: []]", ""},
        Call{"cppSymbol", "getCPPSymbol", "#error", "0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Error and debug lines ------------------------------------------------------------

class LogLinesTest : public HandlerTest {
protected:
  // A line cut at fixed columns: the 19 characters of the stamp, then what follows the blank, for
  // example "Error: no map".
  struct StampedLine {
    std::string stamp;
    std::string rest;
  };

  // The result is compared as text with the stamps in the log, so it must have the same
  // 19-character form as they do.
  static std::string now() { return ZUtilities::ZTimeStamp(false, std::time(nullptr)).cString(); }

  // "YYYY-MM-DD hh:mm:ss", every field zero-padded.
  static bool isStamp(const std::string& stamp) {
    // Each 0 in the pattern stands for any digit and the other characters for themselves. sizeof
    // counts the closing null too, hence the minus 1, which gives 19.
    static const char FORM[] = "0000-00-00 00:00:00";
    if (stamp.size() != sizeof FORM - 1) {
      return false;
    }
    for (std::size_t i = 0; i < stamp.size(); ++i) {
      const bool digit = stamp[i] >= '0' && stamp[i] <= '9';
      // Only the shape is tested here, so a month of 99 would pass; stampedLines narrows the value
      // by comparing it with the times around the call.
      if (FORM[i] == '0' ? !digit : stamp[i] != FORM[i]) {
        return false;
      }
    }
    return true;
  }

  // The lines of `text`, each a stamp, a blank and the rest. Every line must end
  // with its line feed, the last one too, and be stamped with a time between
  // `before` and `after` (the form sorts like the time).
  std::vector<StampedLine> stampedLines(const std::string& text) const {
    std::vector<StampedLine> lines;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      // With no line feed left there is no next start to go on from, so the loop ends after the
      // failure.
      if (end == std::string::npos) {
        ADD_FAILURE() << "a line without its end: \"" << text.substr(start) << "\"";
        break;
      }
      const std::string line = text.substr(start, end - start);
      // The length comes first because substr and line[19] rely on it: 19 characters of stamp and
      // the blank make 20. A line that does not fit is reported and left out, and the loop goes on
      // with the next one.
      if (line.size() < 20 || !isStamp(line.substr(0, 19)) || line[19] != ' ') {
        ADD_FAILURE() << "not a stamped line: \"" << line << "\"";
      } else {
        lines.push_back({line.substr(0, 19), line.substr(20)});
        // Stamps count whole seconds, so a line written in the same second as either limit is
        // equal to it and must pass.
        EXPECT_LE(before, lines.back().stamp);
        EXPECT_GE(after, lines.back().stamp);
      }
      // Steps over the line feed. When that was the last character, start equals the size and the
      // loop ends.
      start = end + 1;
    }
    return lines;
  }

  // The stamp of the one line of `text`, which must read prefix and text after it.
  std::string stampOf(const std::string& text, const std::string& prefix, const std::string& message) const {
    const std::vector<StampedLine> lines = stampedLines(text);
    // GoogleTest's ASSERT macros need a function returning void, so the failure is added by hand.
    // Returning here keeps lines[0] from being read in an empty vector.
    if (lines.size() != 1) {
      ADD_FAILURE() << "not one line: \"" << text << "\"";
      return "";
    }
    EXPECT_EQ(lines[0].rest, prefix + message);
    return lines[0].stamp;
  }

  // Drops the stamps, which differ from run to run, so that the texts can be compared with fixed
  // ones. stampedLines has already checked the stamps.
  static std::vector<std::string> restsOf(const std::vector<StampedLine>& lines) {
    std::vector<std::string> rests;
    for (const StampedLine& line : lines) {
      rests.push_back(line.rest);
    }
    return rests;
  }

  // The text goes between Lingo quotes as it stands, so it must not contain a quote, which would
  // end the literal early.
  void call(const std::string& handler, const std::string& text) {
    EXPECT_EQ(lingo(handler, "\"" + text + "\""), "<Void>");
    // Taken once the handler has returned, so no stamp it wrote can be later.
    after = now();
  }

  // Set when the fixture is constructed, which GoogleTest does anew for each test and before its
  // body runs, so it is not later than a stamp the body causes.
  std::string before = now();
  // Empty until call() sets it, and an empty string sorts before any stamp. Lines read without a
  // call() beforehand would fail the upper limit.
  std::string after;
};

struct LogText {
  const char* name;
  std::string text;
};

class LogTextTest : public LogLinesTest, public ::testing::WithParamInterface<LogText> {};

// The two sinks carry different prefixes but must agree on the stamp, so the time has to be the
// same for both and not differ when a second passes between the writes.
TEST_P(LogTextTest, ErrorGoesToTheFileAndTheWindowWithOneStamp) {
  call("xLogError", GetParam().text);
  const std::string inWindow = stampOf(window(), "Error: ", GetParam().text);
  const std::string inFile = stampOf(errorFile(), "Tavrel: ", GetParam().text);
  EXPECT_EQ(inWindow, inFile);
  EXPECT_FALSE(std::filesystem::exists(directory / "log.txt"));
}

// The stamp that stampOf returns is not used, as there is no second sink to compare it with. The
// files must not exist at all; an empty one would fail as well.
TEST_P(LogTextTest, DebugGoesToTheWindowOnly) {
  call("xLogDebug", GetParam().text);
  stampOf(window(), "Debug: ", GetParam().text);
  EXPECT_FALSE(std::filesystem::exists(directory / "err.txt"));
  EXPECT_FALSE(std::filesystem::exists(directory / "log.txt"));
}

// stampOf asks for exactly one line, so the 700 characters must come back whole and without a
// break. The empty text still leaves the prefix with its trailing blank.
INSTANTIATE_TEST_SUITE_P(Texts, LogTextTest,
                         ::testing::Values(LogText{"plain", "no map"}, LogText{"empty", ""},
                                           LogText{"longerThanAWindowPiece", std::string(700, 'x')}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each call moves the upper time limit on, so it covers all three lines when they are read. The
// file must keep "first" when "third" is added, and skip the debug line between them.
TEST_F(LogLinesTest, LinesFollowEachOtherInTheirSinks) {
  call("xLogError", "first");
  call("xLogDebug", "second");
  call("xLogError", "third");
  EXPECT_THAT(restsOf(stampedLines(window())), ElementsAre("Error: first", "Debug: second", "Error: third"));
  EXPECT_THAT(restsOf(stampedLines(errorFile())), ElementsAre("Tavrel: first", "Tavrel: third"));
}

struct RefusedLine {
  const char* name;
  const char* handler;
  const char* arguments;
  const char* text;
};

class RefusedLineTest : public LogLinesTest, public ::testing::WithParamInterface<RefusedLine> {};

// Only the report reaches the sinks.
TEST_P(RefusedLineTest, WritesNothingButTheReport) {
  EXPECT_EQ(lingo(GetParam().handler, GetParam().arguments), "<Void>");
  const std::string reports = takeReports();
  // The report has to stand at the very beginning, so a log line written ahead of it would fail
  // here.
  EXPECT_THAT(reports, StartsWith(std::string("[") + GetParam().handler + "]: error #0, "));
  EXPECT_THAT(reports, HasSubstr(GetParam().text));
  // The error file must equal the report exactly, which also rules out a line written after it.
  EXPECT_EQ(errorFile(), reports);
}

// Values of another type are not turned into text: an integer, a list and a symbol are refused,
// with the same constant that the integer arguments use.
INSTANTIATE_TEST_SUITE_P(Calls, RefusedLineTest,
                         ::testing::Values(RefusedLine{"errorMissing", "xLogError", "", OUT_OF_BOUNDS},
                                           RefusedLine{"errorInteger", "xLogError", "5", NOT_AN_INTEGER},
                                           RefusedLine{"errorList", "xLogError", "[\"text\"]",
                                                       NOT_AN_INTEGER},
                                           RefusedLine{"debugMissing", "xLogDebug", "", OUT_OF_BOUNDS},
                                           RefusedLine{"debugSymbol", "xLogDebug", "#text", NOT_AN_INTEGER}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Event records ------------------------------------------------------------------------

struct EventRecord {
  const char* name;
  const char* arguments;
  // The answer in Lingo's own notation. It is compared as text, so the order #type, #source,
  // #parameters is fixed as well.
  const char* answer;
};

class CreateEventTest : public HandlerTest, public ::testing::WithParamInterface<EventRecord> {};

TEST_P(CreateEventTest, AnswersTypeSourceAndParameters) {
  EXPECT_EQ(lingo("xCreateEvent", GetParam().arguments), GetParam().answer);
  EXPECT_THAT(takeReports(), IsEmpty());
}

// Leaving out the third argument gives an empty list, while a list that was passed keeps its kind:
// [:] stays a property list and does not become []. The source may be any value shown here, even
// VOID.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CreateEventTest,
    ::testing::Values(
        EventRecord{"noParameters", "#move, 3", "[#type: #move, #source: 3, #parameters: []]"},
        EventRecord{"list", "#move, 3, [1, 2]", "[#type: #move, #source: 3, #parameters: [1, 2]]"},
        EventRecord{"fourthIgnored", "#move, 3, [1, 2], 99",
                    "[#type: #move, #source: 3, #parameters: [1, 2]]"},
        EventRecord{"propList", "#move, 3, [#a: 1]", "[#type: #move, #source: 3, #parameters: [#a: 1]]"},
        EventRecord{"emptyPropList", "#move, 3, [:]", "[#type: #move, #source: 3, #parameters: [:]]"},
        EventRecord{"anySource", "#tilePlacement, [#who: [0, \"me\"]], []",
                    "[#type: #tilePlacement, #source: [#who: [0, \"me\"]], #parameters: []]"},
        EventRecord{"voidSource", "#move, VOID", "[#type: #move, #source: <Void>, #parameters: []]"},
        EventRecord{"foreignSymbol", "#zigzag, \"x\"", "[#type: #zigzag, #source: \"x\", #parameters: []]"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedEvent {
  const char* name;
  const char* arguments;
  // Signed, because the report prints it that way: 0x80040001 appears as -2147221503. It is 0
  // where an argument is absent or the type is not a symbol.
  MoaLong code;
  const char* text;
};

class RefusedEventTest : public HandlerTest, public ::testing::WithParamInterface<RefusedEvent> {};

TEST_P(RefusedEventTest, IsReportedWithItsCode) {
  EXPECT_EQ(lingo("xCreateEvent", GetParam().arguments), "<Void>");
  EXPECT_THAT(takeReports(), HasSubstr("[xCreateEvent]: error #" + std::to_string(GetParam().code) + ", "));
  // The reason is looked for in the movie's global gErrorList, so a refusal has to reach that list
  // as well as the report.
  EXPECT_THAT(global("gErrorList"), HasSubstr(GetParam().text));
}

const MoaLong NULL_ARGUMENT = static_cast<MoaLong>(0x80040001u);
const char* const NOT_A_LIST = "error getting event parameters...not a list or value list";

// VOID passed as the third argument is refused, although leaving that argument out is accepted, so
// the handler must go by the number of arguments and not by the value.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedEventTest,
    ::testing::Values(RefusedEvent{"integerParameters", "#move, 3, 7", NULL_ARGUMENT, NOT_A_LIST},
                      RefusedEvent{"stringParameters", "#move, 3, \"[]\"", NULL_ARGUMENT, NOT_A_LIST},
                      RefusedEvent{"voidParameters", "#move, 3, VOID", NULL_ARGUMENT, NOT_A_LIST},
                      RefusedEvent{"noSource", "#move", 0, OUT_OF_BOUNDS},
                      RefusedEvent{"none", "", 0, OUT_OF_BOUNDS},
                      RefusedEvent{"typeNotSymbol", "\"move\", 3", 0, NOT_AN_INTEGER}),
    [](const auto& info) { return std::string(info.param.name); });

class CreateEventFailureTest : public HandlerTest, public ::testing::WithParamInterface<int> {};

// The host refusing any one of the three entries leaves nothing of the record
// behind (the fixture's check finds no live value), with or without a list made here.
TEST_P(CreateEventFailureTest, ReleasesTheHalfBuiltRecord) {
  // The first call has the handler make the empty parameter list itself, the second passes one in.
  // The two differ in what has to be released when an entry fails.
  for (const char* arguments : {"#move, 3", "#move, 3, [1]"}) {
    // The parameter picks which append fails: with 1, #type is already in the record when #source
    // is refused.
    host.failCall("AppendValueToPropList", static_cast<MoaError>(0x80040207u), GetParam(), 1);
    EXPECT_EQ(lingo("xCreateEvent", arguments), "<Void>") << arguments;
    EXPECT_THAT(takeReports(), HasSubstr("[xCreateEvent]: error #")) << arguments;
    // Clears the injected failure so that the second round starts counting its appends afresh.
    host.clearFaults();
  }
}

// One number for each entry of the record, in the order they are added.
INSTANTIATE_TEST_SUITE_P(Entry, CreateEventFailureTest, ::testing::Values(0, 1, 2));

} // namespace
} // namespace HandlerTesting
