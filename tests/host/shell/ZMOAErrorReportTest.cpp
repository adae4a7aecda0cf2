/*
 * Checks how errors and exceptions are turned into text and how that text reaches standard output,
 * standard error and the host's global error list. Exceptions are really thrown by a helper, so
 * the expected place of the throw can be read back from the caught object. The fixture resets the
 * error list's symbols around each test, and tests that report catch both streams in strings.
 */
#include "host/ZMOAErrorReport.h"

#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "host/MoaHostFixture.h"
#include "host/ZMOAUtilities.h"

namespace {

using ::testing::StartsWith;

// The standard output and error streams caught in strings for one test.
class CaughtStreams {
public:
  // Setting a stream's buffer returns the former one, so one step installs the new buffer and
  // saves the old. The string streams must stay declared before the two pointers: members are
  // built in that order, and their buffers are used here.
  CaughtStreams() : mOut(std::cout.rdbuf(mOutText.rdbuf())), mErr(std::cerr.rdbuf(mErrText.rdbuf())) {}
  // The former buffers go back before the string streams are destroyed; otherwise the standard
  // streams would be left writing to buffers that no longer exist.
  ~CaughtStreams() {
    std::cout.rdbuf(mOut);
    std::cerr.rdbuf(mErr);
    std::cout.clear();
    std::cerr.clear();
  }
  std::string out() const { return mOutText.str(); }
  std::string err() const { return mErrText.str(); }

private:
  std::ostringstream mOutText;
  std::ostringstream mErrText;
  std::streambuf* mOut;
  std::streambuf* mErr;
};

class ErrorReportTest : public MoaTesting::MoaHostTest {
protected:
  void SetUp() override {
    MoaHostTest::SetUp();
    ZMOA::resetGlobalErrorSymbols();
  }
  void TearDown() override {
    // Symbols and globals are given up while the host fixture is still set up, so the base class
    // is torn down last.
    ZMOA::resetGlobalErrorSymbols();
    host.clearGlobals();
    MoaHostTest::TearDown();
  }
  std::string errorList() { return render(host.global("gErrorList")); }
};

// Returns a copy of the thrown exception, which still carries the line and function recorded at
// the throw. Extra arguments follow the message, such as the error code of a ZMOAError.
template <class Exception, class... Extra> Exception caught(Extra... extra) {
  try {
    Z_THROW(Exception, "the message", extra...);
  } catch (const Exception& exception) {
    return exception;
  }
}

// Lines are numbered from 0. A number past the end of a text without a final newline gives the
// last line again, because getline leaves the string alone once the stream has ended; lineCount is
// needed to show how many lines there are.
std::string line(const std::string& text, int number) {
  std::istringstream lines(text);
  std::string found;
  for (int i = 0; i <= number && std::getline(lines, found); ++i) {
  }
  return found;
}

// Counts a text without a final newline: two newlines mean three lines. A final newline would add
// one more.
int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

TEST_F(ErrorReportTest, DescriptionsNameTheClassWhereItWasCaughtAndWhereItWasThrown) {
  const auto badParameter = caught<ZTypes::ZBadParameterException>();
  const std::string first = ZMOA::describeException(badParameter, "xGetGameState");
  EXPECT_EQ(line(first, 0), "ZTypes::ZBadParameterException caught at xGetGameState:");
  EXPECT_EQ(line(first, 1), "    the message");
  EXPECT_EQ(line(first, 2), "    thrown from ZMOAErrorReportTest at " + std::to_string(badParameter.mLine) +
                                " [" + badParameter.mFunction + "]");
  EXPECT_EQ(lineCount(first), 3);

  const auto moaError = caught<ZMOA::ZMOAError>(ZMOA::ERR_NOT_INITIALIZED);
  const std::string second = ZMOA::describeException(moaError, "tst");
  EXPECT_EQ(line(second, 0), "ZMOA::ZMOAError caught at tst:");
  // The description writes the code in hexadecimal, while a report writes the same code as a
  // signed decimal.
  EXPECT_EQ(line(second, 1), "    0x80040012 - the message");
  EXPECT_THAT(line(second, 2), StartsWith("    thrown from ZMOAErrorReportTest at "));

  // A standard exception has no recorded throw place, so its description ends after the message.
  const std::string third = ZMOA::describeException(std::out_of_range("vector"), "xGetTurn");
  EXPECT_EQ(third, "std::out_of_range caught at xGetTurn:\n    vector");
}

TEST_F(ErrorReportTest, AReportGoesToBothStreamsAndTheErrorList) {
  CaughtStreams streams;
  ZMOA::reportError(ZMOA::ERR_NOT_INITIALIZED, "alpha", "no symbols");
  // The code is printed as a signed 32-bit number: 0x80040012 is 2147745810, and less 4294967296
  // that is -2147221486.
  EXPECT_EQ(streams.out(), "[alpha]: error #-2147221486, no symbols\n");
  EXPECT_EQ(streams.err(), streams.out());
  EXPECT_EQ(errorList(), "[[#errorCode: -2147221486, #handler: #alpha, #message: \"no symbols\"]]");
  // The list is the entry's only owner.
  const MoaMmValue entry = host.entriesOf(host.global("gErrorList"))[0];
  EXPECT_EQ(host.refCount(entry), 1);
}

TEST_F(ErrorReportTest, ExceptionsAreReportedWithTheirCodes) {
  CaughtStreams streams;
  ZMOA::reportException(caught<ZMOA::ZMOAError>(ZMOA::ERR_NULL_ARGUMENT), "beta");
  ZMOA::reportException(caught<ZTypes::ZException>(), "beta");
  ZMOA::reportException(std::runtime_error("plain"), "beta");
  EXPECT_THAT(line(streams.out(), 0),
              StartsWith("[beta]: error #-2147221503, ZMOA::ZMOAError caught at beta:"));
  EXPECT_EQ(host.entriesOf(host.global("gErrorList")).size(), 3u);
  EXPECT_THAT(errorList(),
              testing::HasSubstr("[#errorCode: 0, #handler: #beta, #message: \"std::runtime_error"));
}

// A stream left failed by an earlier sink failure still takes the next report.
TEST_F(ErrorReportTest, FailedStreamsAreClearedFirst) {
  CaughtStreams streams;
  // The states are set after the streams are caught, because changing a stream's buffer clears its
  // state.
  std::cout.setstate(std::ios::badbit);
  std::cerr.setstate(std::ios::failbit);
  ZMOA::reportError(0, "gamma", "again");
  EXPECT_EQ(streams.out(), "[gamma]: error #0, again\n");
  EXPECT_EQ(streams.err(), "[gamma]: error #0, again\n");
}

TEST_F(ErrorReportTest, TheErrorListRefusesWhatItCannotTake) {
  EXPECT_EQ(ZMOA::addGlobalError(0, static_cast<const char*>(nullptr), "text"), ZMOA::ERR_NULL_ARGUMENT);
  EXPECT_EQ(ZMOA::addGlobalError(0, "alpha", nullptr), ZMOA::ERR_NULL_ARGUMENT);
  ZMOA::SymbolTranslator* const translator = ZMOA::Globals::gPSymTrans;
  ZMOA::Globals::gPSymTrans = nullptr;
  EXPECT_EQ(ZMOA::addGlobalError(0, "alpha", "text"), ZMOA::ERR_NOT_INITIALIZED);
  EXPECT_EQ(ZMOA::initGlobalErrorSymbols(), ZMOA::ERR_NOT_INITIALIZED);
  ZMOA::Globals::gPSymTrans = translator;
  // The refused calls left the global unset; the list appears with the first entry that is
  // accepted.
  EXPECT_EQ(errorList(), "<Void>");
  EXPECT_EQ(ZMOA::addGlobalError(0, "alpha", "text"), ZMOA::kMoaErr_NoErr);
  EXPECT_EQ(errorList(), "[[#errorCode: 0, #handler: #alpha, #message: \"text\"]]");
}

TEST_F(ErrorReportTest, AHostFailureWhileAppendingIsAnsweredNotThrown) {
  host.failCall("AppendValueToList", static_cast<MoaError>(0x80040207u));
  CaughtStreams streams;
  // The host's own code comes back unchanged as the answer, and a report made afterwards still
  // writes its line.
  EXPECT_EQ(ZMOA::addGlobalError(0, "alpha", "text"), static_cast<MoaError>(0x80040207u));
  ZMOA::reportError(0, "alpha", "text");
  EXPECT_EQ(streams.out(), "[alpha]: error #0, text\n");
}

} // namespace
