// The test handlers: empty entry points, the modal alert, Lingo globals, the
// value kept in the engine, both directions of the symbol translation and the
// sample game values.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "handlers/RestartableHandlerTest.h"

namespace HandlerTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Part of the report that getMOASymbol gives for a number without a symbol; it is matched as a
// substring, so the handler name and error number around it may vary.
const char* const NO_SUCH_SYMBOL = "attempt to access out of range or uninitialized Symbol";

// Base of the suites below. Its helper states what a refused call looks like from Lingo: the
// answer is VOID and the reason appears only in the reports.
class TestHandlersTest : public RestartableHandlerTest {
protected:
  void expectReported(const std::string& handler, const std::string& arguments, const std::string& text) {
    EXPECT_EQ(lingo(handler, arguments), "<Void>") << handler << "(" << arguments << ")";
    // Taking the reports also empties them, so they are fetched once and both checks work on the
    // copy. A second fetch would find nothing.
    const std::string reports = takeReports();
    // The handler's name in brackets ties the report to this call, so a report left by another
    // handler cannot satisfy the check.
    EXPECT_THAT(reports, HasSubstr("[" + handler + "]: error #")) << handler << "(" << arguments << ")";
    EXPECT_THAT(reports, HasSubstr(text)) << handler << "(" << arguments << ")";
  }
};

// --- Entry points that do nothing -------------------------------------------------

struct Silent {
  const char* name;
  const char* handler;
  // Lingo source for the argument list, pasted between the brackets of the call; an empty text
  // means a call without arguments.
  const char* arguments;
};

class SilentHandlerTest : public TestHandlersTest, public ::testing::WithParamInterface<Silent> {};

TEST_P(SilentHandlerTest, AnswersNothingAndReportsNothing) {
  EXPECT_EQ(lingo(GetParam().handler, GetParam().arguments), "<Void>");
  EXPECT_THAT(takeReports(), IsEmpty());
  // Errors are also recorded in this Lingo global, so it must stay unset as well as the reports
  // staying empty.
  EXPECT_EQ(global("gErrorList"), "<Void>");
}

// The first two handlers take any number and kind of arguments without looking at them. The detail
// level is read, but a negative one is accepted.
INSTANTIATE_TEST_SUITE_P(Calls, SilentHandlerTest,
                         ::testing::Values(Silent{"tstNone", "tst", ""}, Silent{"tstInteger", "tst", "7"},
                                           Silent{"tstAnything", "tst", "\"x\", [1], #y"},
                                           Silent{"innerNone", "tstPrivateInnerHandler", ""},
                                           Silent{"innerAnything", "tstPrivateInnerHandler", "[#a: 1], 2.5"},
                                           Silent{"detailLevel", "tstSetDetailLevel", "3"},
                                           Silent{"negativeDetailLevel", "tstSetDetailLevel", "-3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestHandlersTest, DetailLevelNeedsAnInteger) {
  // A missing argument and one of the wrong kind fail with different texts, which shows that this
  // handler does read its argument, unlike its silent neighbours.
  expectReported("tstSetDetailLevel", "", OUT_OF_BOUNDS);
  expectReported("tstSetDetailLevel", "#high", NOT_AN_INTEGER);
}

// --- The alert ----------------------------------------------------------------------------

TEST_F(TestHandlersTest, ShowAlertShowsTheTextUnderItsTitle) {
  EXPECT_EQ(lingo("showAlert", "\"Board is full\""), "<Void>");
  // An empty text still opens an alert, which is why two calls are expected below.
  EXPECT_EQ(lingo("showAlert", "\"\""), "<Void>");
  // Stops the test if an alert is missing, since the indexing further down would otherwise run
  // past the end of the list.
  ASSERT_EQ(host.alerts().size(), 2u);
  for (const Standin::AlertCall& alert : host.alerts()) {
    EXPECT_EQ(alert.title, "Alert");
    EXPECT_EQ(alert.buttonSet, 1);
    EXPECT_EQ(alert.icon, 1);
    EXPECT_EQ(alert.reserved, 2);
  }
  EXPECT_EQ(host.alerts()[0].text, "Board is full");
  EXPECT_EQ(host.alerts()[1].text, "");
  EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(TestHandlersTest, ShowAlertRefusals) {
  expectReported("showAlert", "", OUT_OF_BOUNDS);
  // The integer 42 gets the "not an integer" text although a string is wanted here: the constant
  // stands for the general refusal of an argument of the wrong kind.
  expectReported("showAlert", "42", NOT_AN_INTEGER);
  host.failCall("MovableAlert", static_cast<MoaError>(0x80040207u));
  expectReported("showAlert", "\"hello\"", "error calling MovableAlert");
  // The error list shows the code as a signed 32-bit number: 0x80040207 is 2147746311, and less
  // 4294967296 that is -2147220985.
  EXPECT_THAT(global("gErrorList"), HasSubstr("#errorCode: -2147220985"));
  EXPECT_THAT(host.alerts(), IsEmpty());
}

// --- Lingo globals by name ------------------------------------------------------------------

struct GlobalByName {
  const char* name;
  const char* global;
  // Serves both as the argument in the call and as the expected printed form, so it must be
  // spelled exactly as the host prints values, spaces included.
  const char* value;
};

class SetGlobalVarTest : public TestHandlersTest, public ::testing::WithParamInterface<GlobalByName> {};

TEST_P(SetGlobalVarTest, SetsTheGlobalAndPrintsItsName) {
  // The name goes in as a quoted Lingo string and the value as bare source, so the first case runs
  // setGlobalVar("gScore", 42).
  EXPECT_EQ(lingo("setGlobalVar", std::string("\"") + GetParam().global + "\", " + GetParam().value),
            "<Void>");
  EXPECT_EQ(global(GetParam().global), GetParam().value);
  // Compared as a whole and not by substring: the name and a line break are the only output, so a
  // stray error report would fail here too.
  EXPECT_EQ(takeReports(), std::string(GetParam().global) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Values, SetGlobalVarTest,
                         ::testing::Values(GlobalByName{"integer", "gScore", "42"},
                                           GlobalByName{"list", "gHand", "[#ronin, #ship2]"},
                                           GlobalByName{"propList", "gBoard",
                                                        "[#hexID: 3, #tile: [#player: 0]]"},
                                           // Any name, not only words of the game's vocabulary.
                                           GlobalByName{"vocabularyWord", "tile", "\"x\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestHandlersTest, SetGlobalVarReplacesAnEarlierValue) {
  // A list is followed by an integer, so the new value may be of another kind and nothing of the
  // old one is merged in.
  lingo("setGlobalVar", "\"gScore\", [1, 2]");
  lingo("setGlobalVar", "\"gScore\", 3");
  EXPECT_EQ(global("gScore"), "3");
}

TEST_F(TestHandlersTest, SetGlobalVarRefusals) {
  expectReported("setGlobalVar", "\"gScore\"", OUT_OF_BOUNDS);
  // The name must be a string; a symbol is refused even though it would name the same global.
  expectReported("setGlobalVar", "#gScore, 1", NOT_AN_INTEGER);
  EXPECT_EQ(global("gScore"), "<Void>");

  // A host that will not set the global is reported, not passed over.
  host.failCall("setGlobalVariable", static_cast<MoaError>(0x80040207u), 0, 1);
  EXPECT_EQ(lingo("setGlobalVar", "\"gScore\", 1"), "<Void>");
  EXPECT_THAT(takeReports(), HasSubstr("error setting global variable"));
  // The name is turned into a host symbol on the way to setting the global, so this step can fail
  // by itself and has its own message.
  host.failCall("StringToSymbol", static_cast<MoaError>(0x80040207u), 0, 1);
  EXPECT_EQ(lingo("setGlobalVar", "\"gScore\", 1"), "<Void>");
  EXPECT_THAT(takeReports(), HasSubstr("error calling StringToSymbol"));
  // Checked after all the failures together: none of them may leave a half-made global behind.
  EXPECT_EQ(global("gScore"), "<Void>");
}

// --- Symbols -------------------------------------------------------------------------------------

struct SymbolNumber {
  const char* name;
  const char* symbol;
  // Kept as text because it is used as Lingo source in one direction and compared with printed
  // output in the other.
  const char* number;
};

class SymbolNumberTest : public TestHandlersTest, public ::testing::WithParamInterface<SymbolNumber> {};

// Both directions must agree for each word: #OK gives 179, and 179 gives #OK again with its
// capitals intact.
TEST_P(SymbolNumberTest, GoesThereAndBack) {
  EXPECT_EQ(lingo("getCPPSymbol", GetParam().symbol), GetParam().number);
  EXPECT_EQ(lingo("getMOASymbol", GetParam().number), GetParam().symbol);
  EXPECT_THAT(takeReports(), IsEmpty());
}

// The numbers are fixed at both ends and in between, so a change that renumbers these words shows
// up here. The end marker, 313, is still a valid number; 314 is the first one refused.
INSTANTIATE_TEST_SUITE_P(Vocabulary, SymbolNumberTest,
                         ::testing::Values(SymbolNumber{"error", "#error", "0"},
                                           SymbolNumber{"firstWord", "#illegal", "1"},
                                           SymbolNumber{"refereeMessage", "#OK", "179"},
                                           SymbolNumber{"tileType", "#tile_exchange", "311"},
                                           SymbolNumber{"lastWord", "#nothing", "312"},
                                           SymbolNumber{"endMarker", "#LAST_TAVREL_SYMBOL", "313"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Host symbols the vocabulary lacks are numbered -1, -2, ... in order of first sight.
TEST_F(TestHandlersTest, ForeignSymbolsGetNegativeNumbersOnFirstSight) {
  // Numbering must start afresh here, so no other foreign symbol may be looked up before this
  // line, or #zebra would not get -1.
  EXPECT_EQ(lingo("getCPPSymbol", "#zebra"), "-1");
  EXPECT_EQ(lingo("getCPPSymbol", "#zebra"), "-1");
  // The repeated #zebra used up no number, so the next new symbol gets -2 and not -3.
  EXPECT_EQ(lingo("getCPPSymbol", "#yak"), "-2");
  EXPECT_EQ(lingo("getCPPSymbol", "#ZEBRA"), "-1") << "host symbols ignore case";
  // The way back gives the spelling met first, not the capitals used in the latest lookup.
  EXPECT_EQ(lingo("getMOASymbol", "-1"), "#zebra");
  EXPECT_EQ(lingo("getMOASymbol", "-2"), "#yak");
  EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(TestHandlersTest, AnIntegerTheHostCannotMakeIsReported) {
  host.failCall("integerToValue", static_cast<MoaError>(0x80040207u), 0, 1);
  expectReported("getCPPSymbol", "#OK", "error converting integer to MOA value");
  // The failure was set for one call only, so the same request now succeeds: the refusal leaves
  // nothing broken behind.
  EXPECT_EQ(lingo("getCPPSymbol", "#OK"), "179");
}

TEST_F(TestHandlersTest, SymbolRefusals) {
  // First, while no foreign symbol has been met (the reports below meet some).
  expectReported("getMOASymbol", "-1", NO_SUCH_SYMBOL);
  // One past the end marker, the nearest number that must be refused; 500 lies well beyond it.
  expectReported("getMOASymbol", "314", NO_SUCH_SYMBOL);
  expectReported("getMOASymbol", "500", NO_SUCH_SYMBOL);
  // The smallest 32-bit integer has no positive counterpart in 32 bits, so code that negates a
  // foreign symbol's number to get an index must guard against this one.
  expectReported("getMOASymbol", "-2147483648", NO_SUCH_SYMBOL);
  expectReported("getMOASymbol", "#OK", NOT_AN_INTEGER);
  expectReported("getMOASymbol", "", OUT_OF_BOUNDS);
  expectReported("getCPPSymbol", "\"OK\"", NOT_AN_INTEGER);
  expectReported("getCPPSymbol", "", OUT_OF_BOUNDS);
}

// --- The kept value --------------------------------------------------------------------------------

class KeptValueTest : public TestHandlersTest {
protected:
  // The engine's reference to the kept value outlives the script object; it is
  // given back here so that the fixture's leak check sees only real leaks.
  void TearDown() override {
    lingo("setGlobal", "VOID");
    // The base part must run second, because its leak check counts the references that the call
    // above gives back.
    TestHandlersTest::TearDown();
  }
};

TEST_F(KeptValueTest, GetGlobalBeforeAnySetGlobalAnswersVoid) {
  EXPECT_EQ(lingo("getGlobal"), "<Void>");
  EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(KeptValueTest, GetGlobalAnswersWhatSetGlobalKept) {
  EXPECT_EQ(lingo("setGlobal", "[1, [#a: \"b\"]]"), "<Void>");
  EXPECT_EQ(lingo("getGlobal"), "[1, [#a: \"b\"]]");
  EXPECT_EQ(lingo("getGlobal"), "[1, [#a: \"b\"]]") << "kept, not handed over";
  EXPECT_EQ(lingo("setGlobal", "#second"), "<Void>");
  EXPECT_EQ(lingo("getGlobal"), "#second");
  EXPECT_EQ(lingo("setGlobal", "VOID"), "<Void>");
  EXPECT_EQ(lingo("getGlobal"), "<Void>");
  EXPECT_THAT(takeReports(), IsEmpty());
}

// The engine holds exactly one reference while it keeps a value: the caller's
// copy is the only other one, and a new value gives the old reference back.
TEST_F(KeptValueTest, HoldsOneReferenceAndGivesItBack) {
  // Calls go straight to the host here, not through Lingo text, because the test needs the very
  // value whose references it counts. The count runs from 1 for this variable to 2 once kept and 3
  // once answered, then back to 2 when the answer is released and 1 when the integer replaces the
  // list.
  const MoaMmValue list = Standin::parseLingo(host, "[1, 2]");
  MoaMmValue result = host.voidValue();
  // The later counts mean nothing if this call fails, so the test stops here in that case.
  ASSERT_EQ(host.callScript("setGlobal", {list}, &result), 0);
  EXPECT_EQ(host.refCount(list), 2);
  ASSERT_EQ(host.callScript("getGlobal", {}, &result), 0);
  EXPECT_EQ(host.refCount(list), 3) << "one more for the caller of getGlobal";
  host.release(result);
  EXPECT_EQ(lingo("setGlobal", "3"), "<Void>");
  EXPECT_EQ(host.refCount(list), 1);
  host.release(list);
}

TEST_F(KeptValueTest, SurvivesAnEngineRestart) {
  ASSERT_EQ(lingo("setGlobal", "[#kept]"), "<Void>");
  // The script object that stored the list is destroyed and another one answers for it, so the
  // value must not be tied to the life of a single script object.
  restartEngine();
  EXPECT_EQ(lingo("getGlobal"), "[#kept]");
}

TEST_F(KeptValueTest, SetGlobalNeedsAnArgumentAndKeepsTheOldValueThen) {
  ASSERT_EQ(lingo("setGlobal", "[#old]"), "<Void>");
  // The missing argument has to be noticed before the old value is given up; releasing first would
  // lose [#old] on a call that changes nothing.
  expectReported("setGlobal", "", OUT_OF_BOUNDS);
  EXPECT_EQ(lingo("getGlobal"), "[#old]");
}

// A reference the host refused is not ours to hand out or give back later.
TEST_F(KeptValueTest, ARefusedReferenceKeepsNothing) {
  ASSERT_EQ(lingo("setGlobal", "[#old]"), "<Void>");
  // Only the next request for a reference fails. Unlike a missing argument, this comes too late to
  // save the old value, so afterwards neither [#old] nor [#new] is kept and the answer is VOID.
  // Storing [#new] all the same would later release a reference that was never granted.
  host.failCall("valueAddRef", static_cast<MoaError>(0x80040207u), 0, 1);
  EXPECT_EQ(lingo("setGlobal", "[#new]"), "<Void>");
  EXPECT_THAT(takeReports(), HasSubstr("[setGlobal]: error #-2147220985, handler returned an error code"));
  EXPECT_EQ(lingo("getGlobal"), "<Void>");
  EXPECT_THAT(takeReports(), IsEmpty());
}

// --- Sample game values ---------------------------------------------------------------------------

const char* const SAMPLE_EVENT = "[#type: #tilePlacement, #tile: [#player: 0, #type: #buddha2], #hexID: 1]";
// The wrapping std::string is needed because two character pointers cannot be added. This text
// must stay above SAMPLE, which copies it: objects in one source file are initialized from top to
// bottom.
const std::string SAMPLE_PLAY = std::string("[#events: [") + SAMPLE_EVENT +
                                ", [#type: #pieceCapture, #playerID: 0, #piece: #buddha, #hexID: 2]]]";
// The same placement event appears three times in the result: by itself, inside the play, and
// inside the turn's only play.
const std::string SAMPLE = std::string("[#message: #OK, #event: ") + SAMPLE_EVENT +
                           ", #play: " + SAMPLE_PLAY + ", #turn: [#playerID: 0, #plays: [" + SAMPLE_PLAY +
                           "], #skipped: 0, #drawnTiles: []]]";

TEST_F(TestHandlersTest, TestEventsAnswersTheSameSampleAtEveryCall) {
  EXPECT_EQ(lingo("xTestEvents"), SAMPLE);
  // Extra arguments change nothing, and the second answer equals the first, so no events or plays
  // pile up between calls.
  EXPECT_EQ(lingo("xTestEvents", "1, #ignored"), SAMPLE);
  EXPECT_THAT(takeReports(), IsEmpty());
}

} // namespace
} // namespace HandlerTesting
