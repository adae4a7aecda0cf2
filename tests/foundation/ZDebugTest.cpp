/*
 * Drives the debug reporter and watches its three outputs: standard output, standard error and the
 * host's modal alert. The fixture redirects both streams into strings and installs a recording
 * alert through a global pointer, then undoes this after the test. A report is composed as "name
 * at line [signature]: message", stays readable through reportText, and leaves a break flag
 * behind. The tests reach the reporter directly, through the assertion hook, through Boost's
 * assertion handlers and through the macro.
 */
#include <gtest/gtest.h>

#include <boost/scoped_ptr.hpp>
#include <boost/shared_ptr.hpp>
#include <cctype>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/ZDebug.h"
#include "foundation/ZException.h"
#include "foundation/ZHostServices.h"

namespace {

// Records every modal alert and answers with a scripted button.
class RecordingAlert : public IMoaMuiAlert {
public:
  struct Call {
    std::string text;
    std::string title;
    MoaLong buttonSet;
    MoaLong icon;
    MoaLong reserved;
  };

  MoaError QueryInterface(MoaInterfaceID, void**) override { return 0; }
  MoaUlong AddRef() override { return 1; }
  MoaUlong Release() override { return 1; }
  MoaError MovableAlert(const char* text, const char* title, MoaLong buttonSet, MoaLong icon,
                        MoaLong reserved, MoaLong* answer) override {
    // The text and title are copied into strings, so the record does not depend on the caller's
    // buffers after the call.
    mCalls.push_back(Call{text, title, buttonSet, icon, reserved});
    *answer = mAnswer;
    return 0;
  }

  std::vector<Call> mCalls;
  // The answer decides something just where the alert offers a choice: with button set 5, 1 means
  // break and 2 means go on.
  MoaLong mAnswer = 0;
};

// Catches both standard streams and puts the recording alert in the host's place.
class ZDebugTest : public testing::Test {
protected:
  void SetUp() override {
    // rdbuf returns the buffer it replaces, which has to be kept for TearDown.
    mOldOut = std::cout.rdbuf(mOut.rdbuf());
    mOldErr = std::cerr.rdbuf(mErr.rdbuf());
    ZMOA::Globals::gPMuiAlert = &mAlert;
  }
  void TearDown() override {
    ZMOA::Globals::gPMuiAlert = nullptr;
    // The old buffers must be back before mOut and mErr are destroyed, or the global streams would
    // point at dead buffers.
    std::cout.rdbuf(mOldOut);
    std::cerr.rdbuf(mOldErr);
  }

  // A report line: a timestamp "YYYY-MM-DD hh:mm:ss" with its blank, then the text.
  static bool isReportLine(const std::string& line, const std::string& text) {
    const std::string shape = "dddd-dd-dd dd:dd:dd ";
    // The 20 characters of the shape, the text and a newline must add up: "F at 7 [S]: m" has 13
    // characters, so its line has 34. Testing the size first also keeps back() and the indexing
    // below within the line.
    if (line.size() != shape.size() + text.size() + 1 || line.back() != '\n') {
      return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
      // isdigit is undefined for negative values, which a plain char may hold, hence the cast.
      const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
      if (shape[i] == 'd' ? !digit : line[i] != shape[i]) {
        return false;
      }
    }
    return line.compare(shape.size(), text.size(), text) == 0;
  }

  RecordingAlert mAlert;
  std::ostringstream mOut;
  std::ostringstream mErr;

private:
  std::streambuf* mOldOut = nullptr;
  std::streambuf* mOldErr = nullptr;
};

const char* const SIGNATURE = "result_type Dist::operator()(Engine&)";

TEST_F(ZDebugTest, AssertionHookReportsAndContinues) {
  EXPECT_FALSE(ZDebugAssertionFailed("assertion failed: min < max", SIGNATURE, "uniform_int", "50"));

  const std::string text = std::string("uniform_int at 50 [") + SIGNATURE + "]: assertion failed: min < max";
  EXPECT_EQ(text, ZDebug::reportText());
  EXPECT_TRUE(isReportLine(mOut.str(), text)) << mOut.str();
  EXPECT_TRUE(isReportLine(mErr.str(), text)) << mErr.str();
  ASSERT_EQ(1u, mAlert.mCalls.size());
  EXPECT_EQ(text, mAlert.mCalls[0].text);
  EXPECT_EQ("Debug Message", mAlert.mCalls[0].title);
  // Without a break to ask about, the alert gets button set 1 and icon 1.
  EXPECT_EQ(1, mAlert.mCalls[0].buttonSet);
  EXPECT_EQ(1, mAlert.mCalls[0].icon);
  EXPECT_EQ(0, mAlert.mCalls[0].reserved);
  EXPECT_FALSE(ZDebug::breakRequested());
}

// The fields up to answer are the input of one report; those after it are the expected effects.
struct ReportCase {
  const char* name;
  bool toCout;
  bool toCerr;
  bool alert;
  bool askBreak;
  bool defaultBreak;
  MoaLong answer;
  bool wroteOut;
  bool wroteErr;
  MoaLong buttonSet; // 0: no alert
  bool breakAfter;
};

// ZDebugTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ZDebugReportTest : public ZDebugTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(ZDebugReportTest, FlagsChooseTheOutputs) {
  const ReportCase& c = GetParam();
  mAlert.mAnswer = c.answer;
  // Here the name comes before the signature, while ZDebugAssertionFailed takes the signature
  // first. Both are strings, so the compiler would not notice a swap.
  ZDebug::report("m", "F", "S", "7", c.toCout, c.toCerr, true, c.alert, c.askBreak, c.defaultBreak);

  EXPECT_STREQ("F at 7 [S]: m", ZDebug::reportText());
  EXPECT_EQ(c.wroteOut, !mOut.str().empty());
  EXPECT_EQ(c.wroteErr, !mErr.str().empty());
  if (c.buttonSet == 0) {
    EXPECT_TRUE(mAlert.mCalls.empty());
  } else {
    ASSERT_EQ(1u, mAlert.mCalls.size());
    EXPECT_EQ(c.buttonSet, mAlert.mCalls[0].buttonSet);
    EXPECT_EQ(c.buttonSet == 5 ? 2 : 1, mAlert.mCalls[0].icon);
  }
  EXPECT_EQ(c.breakAfter, ZDebug::breakRequested());
}

// The user is asked, with button set 5, when alert, askBreak and defaultBreak are all true, and
// then the answer decides. In the other cases defaultBreak decides alone: askWithoutDefault gets
// answer 1 and still does not break, while breakWithoutAlert breaks with no alert at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZDebugReportTest,
    testing::Values(
        ReportCase{"streamsOnly", true, true, false, false, false, 0, true, true, 0, false},
        ReportCase{"coutOnly", true, false, false, false, false, 0, true, false, 0, false},
        ReportCase{"breakWithoutAlert", false, false, false, true, true, 0, false, false, 0, true},
        ReportCase{"askWithoutDefault", false, false, true, true, false, 1, false, false, 1, false},
        ReportCase{"defaultWithoutAsk", false, false, true, false, true, 1, false, false, 1, true},
        ReportCase{"askAnsweredBreak", false, false, true, true, true, 1, false, false, 5, true},
        ReportCase{"askAnsweredGoOn", false, false, true, true, true, 2, false, false, 5, false}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

TEST_F(ZDebugTest, LongReportIsCut) {
  const std::string message(300, 'm');
  ZDebugAssertionFailed(message.c_str(), "S", "F", "1");
  const std::string text = ZDebug::reportText();
  EXPECT_EQ(255u, text.size());
  // The prefix "F at 1 [S]: " takes 12 characters, so 243 of the 300 message characters fit into
  // the 255.
  EXPECT_EQ("F at 1 [S]: " + std::string(255 - 12, 'm'), text);
  ASSERT_EQ(1u, mAlert.mCalls.size());
  EXPECT_EQ(text, mAlert.mCalls[0].text);
}

TEST_F(ZDebugTest, WithoutAlertServiceNothingIsShown) {
  ZMOA::Globals::gPMuiAlert = nullptr;
  ZTypes::ZString255 text;
  text.append("t");
  EXPECT_FALSE(ZDebug::askBreak(text));
  ZDebug::showAlert(text);
  // Alert, ask and default are all set, which would normally put the question to the user. With no
  // service to ask, the result is no break, yet the output to std::cout still happens.
  ZDebug::report("m", "F", "S", "7", true, false, false, true, true, true);
  EXPECT_FALSE(ZDebug::breakRequested());
  EXPECT_FALSE(mOut.str().empty());
}

TEST_F(ZDebugTest, SuppressedReportDoesNothing) {
  // This silent report leaves a text and a set break flag behind, so the checks after the block
  // can tell which of the two survives suppression.
  ZDebug::report("earlier", "F", "S", "1", false, false, false, false, false, true);
  ASSERT_TRUE(ZDebug::breakRequested());
  {
    // Suppression lasts as long as this object. It needs a name, since an unnamed temporary would
    // be destroyed at the end of its own statement.
    const ZDebug::ReportSuppressor suppressor;
    EXPECT_TRUE(ZDebug::reportsSuppressed());
    ZDebug::report("m", "F", "S", "7", true, true, false, true, true, true);
    EXPECT_FALSE(ZDebugAssertionFailed("m", "S", "F", "7"));
  }
  EXPECT_FALSE(ZDebug::reportsSuppressed());
  // The flag set by the earlier report is cleared by now, while its text is still the last one
  // reported.
  EXPECT_FALSE(ZDebug::breakRequested());
  EXPECT_TRUE(mOut.str().empty());
  EXPECT_TRUE(mErr.str().empty());
  EXPECT_TRUE(mAlert.mCalls.empty());
  EXPECT_STREQ("F at 1 [S]: earlier", ZDebug::reportText());
}

TEST_F(ZDebugTest, BoostAssertionIsReportedAndExecutionGoesOn) {
  // The handler is called directly, so this works whether or not Boost's own assertions are routed
  // to it. The file path appears whole in the report, not cut down to a unit name.
  boost::assertion_failed("c || x0", "void seed(UIntType)", "/usr/include/boost/random/lcg.hpp", 118);
  EXPECT_STREQ("/usr/include/boost/random/lcg.hpp at 118 [void seed(UIntType)]: assertion failed: c || x0",
               ZDebug::reportText());
  EXPECT_EQ(1u, mAlert.mCalls.size());

  boost::assertion_failed_msg("n > 0", "too few", "f()", "file.hpp", 3);
  EXPECT_STREQ("file.hpp at 3 [f()]: assertion failed: n > 0 (too few)", ZDebug::reportText());
}

TEST_F(ZDebugTest, NullSmartPointerCheckThrowsAfterItsReport) {
  try {
    // Unlike the assertion above, this one must not return, because the caller would go on to
    // dereference the null pointer. The report goes out before the throw.
    boost::assertion_failed("px != 0", "T* boost::shared_ptr<T>::operator->() const", "shared_ptr.hpp", 728);
    FAIL() << "no exception";
  } catch (const ZTypes::ZException& e) {
    // The exception carries just the assertion text; the place is found in the report.
    EXPECT_STREQ("assertion failed: px != 0", e.what());
  }
  EXPECT_STREQ(
      "shared_ptr.hpp at 728 [T* boost::shared_ptr<T>::operator->() const]: assertion failed: px != 0",
      ZDebug::reportText());
  EXPECT_EQ(1u, mAlert.mCalls.size());
  EXPECT_FALSE(mErr.str().empty());
}

TEST_F(ZDebugTest, NullSmartPointerAccessThrows) {
#ifdef BOOST_ENABLE_ASSERT_HANDLER
  boost::shared_ptr<int> shared;
  // Boost checks the pointer before dereferencing it, so the handler's throw comes before any
  // access through null.
  EXPECT_THROW(*shared, ZTypes::ZException);
  boost::scoped_ptr<std::string> scoped;
  EXPECT_THROW((void)scoped->size(), ZTypes::ZException);
  EXPECT_EQ(2u, mAlert.mCalls.size());
#else
  GTEST_SKIP() << "built without BOOST_ENABLE_ASSERT_HANDLER";
#endif
}

TEST_F(ZDebugTest, AssertionMacroNamesTheCaller) {
  // The macro must stay on the line right after this one, or the expected number is wrong.
  const int line = __LINE__ + 1;
  Z_ASSERTION_FAILED("assertion failed: min < max");
  const std::string text = ZDebug::reportText();
  EXPECT_EQ(0u, text.find("ZDebugTest at " + std::to_string(line) + " [")) << text;
  // The spelling of a function signature depends on the compiler, so only its end is compared.
  EXPECT_NE(std::string::npos, text.find("TestBody()]: assertion failed: min < max")) << text;
}

} // namespace
