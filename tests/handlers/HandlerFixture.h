#pragma once
// A registered library with one script object, called the way the movie calls it:
// by handler name with the arguments written as Lingo literals.

#include <string>
#include <vector>

#include "handlers/LingoCalls.h"
#include "host/e2e/XtraFixture.h"

namespace HandlerTesting {

// A call and its answer; report is the text the message window must show
// (a part of it for exceptions), empty when it must show nothing.
struct Call {
  std::string name;
  std::string handler;
  std::string arguments;
  std::string answer;
  std::string report;
};

inline std::string callName(const ::testing::TestParamInfo<Call>& info) {
  return info.param.name;
}

class HandlerTest : public XtraTesting::XtraTest {
protected:
  void SetUp() override {
    registerLibrary();
    createScript();
    host.clearMessages();
  }

  // The answer of handler(arguments), rendered as Lingo writes it; "<Void>" when
  // the handler answers nothing or its failure was reported.
  std::string lingo(const std::string& handler, const std::string& arguments = "") {
    return callLingo(host, handler, arguments);
  }

  // The call answers as the case says; with a report, the message window shows
  // one from that handler containing it, without one it shows nothing.
  void expectCall(const Call& call) {
    SCOPED_TRACE(call.name);
    EXPECT_EQ(lingo(call.handler, call.arguments), call.answer);
    const std::string reports = takeReports();
    if (call.report.empty()) {
      EXPECT_EQ(reports, "");
    } else {
      EXPECT_THAT(reports, ::testing::StartsWith("[" + call.handler + "]: error #"));
      EXPECT_THAT(reports, ::testing::HasSubstr(call.report));
    }
  }

  // The error reports since the last look, as the message window showed them.
  std::string takeReports() { return takeMessages(host); }
};

} // namespace HandlerTesting
