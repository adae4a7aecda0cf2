// The call dispatcher and its error boundary, through the loaded library.

#include "XtraFixture.h"

namespace XtraTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Registers the library and creates a script object before each test, so the tests can start with
// call and look at the three places a report goes to: the message window, the error file and the
// global gErrorList.
class DispatcherTest : public XtraTest {
protected:
  void SetUp() override {
    registerLibrary();
    createScript();
  }
};

struct UnknownSelector {
  const char* name;
  MoaLong selector;
};

class UnknownSelectorTest : public DispatcherTest, public ::testing::WithParamInterface<UnknownSelector> {};

TEST_P(UnknownSelectorTest, IsReportedOnceToEverySink) {
  // The caller gets Void and no error, so a script sees the failure only through the reports.
  EXPECT_EQ(call(GetParam().selector), "<Void>");
  EXPECT_THAT(host.messages(), ElementsAre(UNKNOWN_HANDLER_LINE));
  EXPECT_EQ(errorFile(), UNKNOWN_HANDLER_LINE);
  EXPECT_EQ(global("gErrorList"), std::string("[") + UNKNOWN_HANDLER_ENTRY + "]");
}

INSTANTIATE_TEST_SUITE_P(Selectors, UnknownSelectorTest,
                         ::testing::Values(UnknownSelector{"pastTheLast", PAST_LAST_HANDLER},
                                           UnknownSelector{"negative", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatcherTest, ConstructorInitVoidAndExampleHandlersRunSilently) {
  // The braces give all the selectors the type MoaLong, which the list in this loop needs to
  // deduce a single type.
  for (MoaLong selector : {MoaLong{0}, INIT_VOID, MoaLong{86}, MoaLong{87}, MoaLong{88}}) {
    EXPECT_EQ(call(selector), "<Void>") << "selector " << selector;
  }
  EXPECT_THAT(host.messages(), IsEmpty());
  EXPECT_EQ(global("gErrorList"), "<Void>");
  // The error file must not even exist after silent calls: it is created by a report, not at
  // start-up.
  EXPECT_FALSE(std::filesystem::exists(directory / "err.txt"));
}

const std::string ENTRY = UNKNOWN_HANDLER_ENTRY;

struct EarlierErrorList {
  const char* name;
  const char* value;
  bool kept; // only a linear list is kept and appended to
};

class ErrorListTest : public DispatcherTest, public ::testing::WithParamInterface<EarlierErrorList> {};

TEST_P(ErrorListTest, TakesTheReport) {
  const MoaMmValue earlier = Standin::parseLingo(host, GetParam().value);
  host.setGlobal("gErrorList", earlier);
  // The global holds its own reference, so the local one is dropped before the call. From here the
  // list lives through gErrorList alone.
  host.release(earlier);
  call(PAST_LAST_HANDLER);
  // A kept [1] becomes [1, entry]; a 5 is replaced by a new list with just the entry. The empty
  // property list is replaced too, since being empty does not make it linear.
  EXPECT_EQ(global("gErrorList"), GetParam().kept ? "[1, " + ENTRY + "]" : "[" + ENTRY + "]");
}

INSTANTIATE_TEST_SUITE_P(Values, ErrorListTest,
                         ::testing::Values(EarlierErrorList{"integer", "5", false},
                                           EarlierErrorList{"propList", "[#a: 1]", false},
                                           EarlierErrorList{"emptyPropList", "[:]", false},
                                           EarlierErrorList{"list", "[1]", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatcherTest, ReportsInARowAppendToOneList) {
  call(PAST_LAST_HANDLER);
  // A negative selector and one past the end give the same entry, so the list holds it twice and
  // does not drop duplicates.
  call(-7);
  EXPECT_EQ(global("gErrorList"), "[" + ENTRY + ", " + ENTRY + "]");
  EXPECT_EQ(errorFile(), std::string(UNKNOWN_HANDLER_LINE) + UNKNOWN_HANDLER_LINE);
}

// A sink that failed once takes the next report again, together with the text
// it could not take before.
TEST_F(DispatcherTest, AFailedMessageWindowTakesTheNextReport) {
  host.failCall("printMessage", static_cast<MoaError>(0x80040207u));
  call(PAST_LAST_HANDLER);
  host.clearFaults();
  EXPECT_THAT(host.messages(), IsEmpty());
  EXPECT_EQ(errorFile(), UNKNOWN_HANDLER_LINE) << "the other sinks are not held up";
  call(PAST_LAST_HANDLER);
  // Compares the whole window text, so it does not matter whether the held line arrives with the
  // new one or as a message of its own.
  EXPECT_EQ(window(), std::string(UNKNOWN_HANDLER_LINE) + UNKNOWN_HANDLER_LINE);
}

TEST_F(DispatcherTest, AFailedFileWriteKeepsTheTextForTheNextReport) {
  host.failCall("IMoaStream::write", static_cast<MoaError>(0x8004020Bu));
  call(PAST_LAST_HANDLER);
  host.clearFaults();
  EXPECT_EQ(errorFile(), "");
  call(PAST_LAST_HANDLER);
  EXPECT_EQ(errorFile(), std::string(UNKNOWN_HANDLER_LINE) + UNKNOWN_HANDLER_LINE);
  // The window never failed, so it has each line once per report. The text kept back for the file
  // must not be sent to it again.
  EXPECT_EQ(window(), std::string(UNKNOWN_HANDLER_LINE) + UNKNOWN_HANDLER_LINE);
}

// Running out of memory in the middle of a report ends in the dispatcher too:
// the line is out, only the error list misses the entry.
TEST_F(DispatcherTest, NoMemoryDuringAReportDoesNotReachTheHost) {
  host.failAllocations(1); // the interface object that takes the call
  EXPECT_EQ(call(PAST_LAST_HANDLER), "<Void>");
  host.clearFaults();
  EXPECT_THAT(host.messages(), ElementsAre(UNKNOWN_HANDLER_LINE));
  call(PAST_LAST_HANDLER);
  EXPECT_THAT(host.messages(), ElementsAre(UNKNOWN_HANDLER_LINE, UNKNOWN_HANDLER_LINE));
  // After two reports there is one entry. Unlike the text for the window and the file, an entry
  // lost for want of memory is not made up for by the next report.
  EXPECT_EQ(global("gErrorList"), "[" + ENTRY + "]");
}

} // namespace
} // namespace XtraTesting
