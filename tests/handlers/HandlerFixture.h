#pragma once
// A registered library with one script object, called the way the movie calls it:
// by handler name with the arguments written as Lingo literals.

#include <string>
#include <vector>

#include "LingoLiteral.h"
#include "host/e2e/XtraFixture.h"

namespace HandlerTesting {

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
    std::vector<MoaMmValue> args = Standin::parseLingoArguments(host, arguments);
    MoaMmValue result = host.voidValue();
    EXPECT_EQ(host.callScript(handler, args, &result), 0) << handler;
    for (const MoaMmValue& arg : args) {
      host.release(arg);
    }
    const std::string text = Standin::renderLingo(host, result);
    host.release(result);
    return text;
  }

  // The error reports since the last look, as the message window showed them.
  std::string takeReports() {
    const std::string text = window();
    host.clearMessages();
    return text;
  }
};

} // namespace HandlerTesting
