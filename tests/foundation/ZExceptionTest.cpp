/*
 * Checks that exceptions carry a message together with the unit, line and function they were
 * thrown from. The place is passed to the constructor by hand or filled in by the throwing macro,
 * which derives the unit name from the source path. That derivation also works at compile time.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "foundation/ZException.h"

namespace {

using ZTypes::ZBadParameterException;
using ZTypes::ZException;

TEST(ZExceptionTest, CarriesMessageAndPlace) {
  try {
    throw ZBadParameterException("GameEvents", 238, "Tavrel::GameEventType::getSymbol() const",
                                 "bad GameEventTypes");
  } catch (const ZException& e) {
    EXPECT_STREQ("bad GameEventTypes", e.what());
    EXPECT_STREQ("GameEvents", e.mFile);
    EXPECT_EQ(238, e.mLine);
    EXPECT_STREQ("Tavrel::GameEventType::getSymbol() const", e.mFunction);
  }
  // Handlers for the standard exception types catch these as well, and the message may be a C
  // string or a std::string.
  EXPECT_THROW(throw ZBadParameterException("u", 1, "f", "m"), std::runtime_error);
  EXPECT_THROW(throw ZException("u", 1, "f", std::string("m")), std::exception);
}

// An exception with an extra constructor argument, as the host bridge's error
// adds its code.
class CodedError : public ZException {
public:
  // The place and message come first and the extra argument last, the order in which Z_THROW
  // passes them on.
  CodedError(const char* file, int line, const char* function, const char* message, long code)
      : ZException(file, line, function, message), mCode(code) {}
  long mCode;
};

struct Thrower {
  void fail(int value) const {
    if (value > 0) {
      Z_THROW(ZBadParameterException, "bad value " + std::to_string(value));
    }
  }
};

TEST(ZExceptionTest, MacroFillsInUnitLineAndFunction) {
  // The throw stands two lines below, so nothing may be inserted between.
  const int line = __LINE__ + 2;
  try {
    Z_THROW(ZException, "plain");
  } catch (const ZException& e) {
    EXPECT_STREQ("plain", e.what());
    EXPECT_STREQ("ZExceptionTest", e.mFile);
    EXPECT_EQ(line, e.mLine);
    EXPECT_NE(nullptr, std::strstr(e.mFunction, "TestBody()"));
  }

  try {
    Thrower().fail(3);
    FAIL() << "no exception";
  } catch (const ZBadParameterException& e) {
    EXPECT_STREQ("bad value 3", e.what());
    EXPECT_NE(nullptr, std::strstr(e.mFunction, "Thrower::fail(int) const"));
  }

  try {
    Z_THROW(CodedError, "host failure", 0x80040001L);
  } catch (const CodedError& e) {
    EXPECT_EQ(0x80040001L, e.mCode);
    EXPECT_STREQ("ZExceptionTest", e.mFile);
  }
}

struct UnitCase {
  const char* name;
  // A string of its own keeps the name independent of the temporary that unitNameOf returns.
  std::string unit;
  const char* expected;
};

TEST(ZExceptionTest, UnitNameIsTheBaseNameWithoutExtension) {
  // The name runs from the last slash or backslash to the last dot after it. So "a.d/Unit" keeps
  // "Unit", as its dot lies in the folder, and "x/Unit.test.cpp" loses just ".cpp".
  const UnitCase cases[] = {
      {"source", ZTypes::details::unitNameOf("/work/model/GameEvents.cpp").text, "GameEvents"},
      {"header", ZTypes::details::unitNameOf("foundation/ZArray.h").text, "ZArray"},
      {"backslashes", ZTypes::details::unitNameOf("C:\\src\\TavrelTypes.cpp").text, "TavrelTypes"},
      {"bare", ZTypes::details::unitNameOf("Makefile").text, "Makefile"},
      {"dotInFolder", ZTypes::details::unitNameOf("a.d/Unit").text, "Unit"},
      {"twoDots", ZTypes::details::unitNameOf("x/Unit.test.cpp").text, "Unit.test"},
  };
  for (const UnitCase& c : cases) {
    EXPECT_EQ(c.expected, c.unit) << c.name;
  }
  static_assert(ZTypes::details::unitNameOf("dir/Name.cpp").text[0] == 'N', "computed at compile time");
}

} // namespace
