#pragma once
// Calls as the movie makes them, through a stand-in host: a handler by name
// with its arguments written as Lingo literals, and the message window read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LingoLiteral.h"
#include "TestHost.h"

namespace HandlerTesting {

// What the message window shows when a handler's argument getter or the
// handler itself fails.
const char* const OUT_OF_BOUNDS = "index into MoaMmCallInfo out of bounds";
const char* const OUT_OF_RANGE = "vector::at index out of range";
const char* const NOT_AN_INTEGER = "specified value not a ZLong";
// The refusal of the narrow integer getters (a byte, a column and a row).
const char* const NOT_A_NARROW_INTEGER = "specified value not an integer";
const char* const ERROR_CODE = "handler returned an error code; this is a bug in the handler";
const char* const NO_GLOBALS = "Tavrel globals haven't been initialized";

// The answer of handler(arguments), rendered as Lingo writes it; "<Void>" when
// the handler answers nothing or its failure was reported.
inline std::string callLingo(Standin::TestHost& host, const std::string& handler,
                             const std::string& arguments) {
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

// Everything the message window has shown since the last look, in one text.
inline std::string takeMessages(Standin::TestHost& host) {
  std::string text;
  for (const std::string& message : host.messages()) {
    text += message;
  }
  host.clearMessages();
  return text;
}

} // namespace HandlerTesting
