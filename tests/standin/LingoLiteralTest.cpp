/*
 * Parses Lingo literals into values of a test host and writes them back, comparing the text and
 * counting what stays alive. Accepted text must come back in its normal written form, with one
 * release freeing the whole value. Refused text must throw and leave no partly built value in the
 * host.
 */
#include "LingoLiteral.h"

#include <gtest/gtest.h>

namespace {

using Standin::TestHost;

struct Literal {
  const char* text;
  const char* rendered; // null when the text is already how Lingo writes it
};

class LingoLiteralTest : public ::testing::TestWithParam<Literal> {
protected:
  TestHost host;
};

TEST_P(LingoLiteralTest, ReadsAndWritesBack) {
  const Literal& literal = GetParam();
  const MoaMmValue value = Standin::parseLingo(host, literal.text);
  EXPECT_EQ(Standin::renderLingo(host, value), literal.rendered ? literal.rendered : literal.text);
  // The one release has to free nested entries too: for "[1, [2, [3, []]], ...]" the live count
  // falls to 0 only if each inner list lets go of its own.
  host.release(value);
  EXPECT_EQ(host.liveValues(), 0u);
  EXPECT_TRUE(host.violations().empty());
}

// A null second text means the literal comes back unchanged. The others show the normal form:
// reals get four decimals ("1e3" gives "1000.0000"), spacing is made regular, and a symbol keeps
// the spelling its host met first.
INSTANTIATE_TEST_SUITE_P(
    Literals, LingoLiteralTest,
    ::testing::Values(Literal{"<Void>", nullptr}, Literal{"VOID", "<Void>"}, Literal{"0", nullptr},
                      Literal{"-2147483648", nullptr}, Literal{"2147483647", nullptr},
                      Literal{"3.1400", nullptr}, Literal{"-0.5", "-0.5000"}, Literal{"1e3", "1000.0000"},
                      Literal{"\"\"", nullptr}, Literal{"\"two words, [and] #more\"", nullptr},
                      Literal{"#OK", nullptr}, Literal{"[]", nullptr}, Literal{"[:]", nullptr},
                      Literal{"[1, [2, [3, []]], #a, \"b\", <Void>]", nullptr},
                      Literal{"[#a: [#b: [:], #c: [1, \"x\"]], #d: [[#e: -1]]]", nullptr},
                      Literal{"[1: 2, \"k\": #v]", nullptr}, Literal{"  [ 1 ,2,\n3 ]  ", "[1, 2, 3]"},
                      Literal{"[#Key:1]", "[#Key: 1]"},
                      Literal{"[#Alpha, #ALPHA, #alpha]", "[#Alpha, #Alpha, #Alpha]"}));

TEST(LingoLiteralErrors, RefuseTextAndLeaveNothingBehind) {
  const char* texts[] = {"",       "[1, 2",      "\"open",      "#",    "[#a: 1, 2]", "[1, #a: 2]",
                         "1 2",    "2147483648", "-2147483649", "[1,]", "[:",         "<Vo",
                         "Voided", "1.5e",       "[#a: [1, 2]", "abc",  "[,]"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // A new host for each text ties a leftover value to the text that caused it.
    TestHost host;
    EXPECT_THROW(Standin::parseLingo(host, text), Standin::LingoSyntaxError);
    EXPECT_EQ(host.liveValues(), 0u);
  }
}

TEST(LingoLiteralArguments, ReadCommaSeparatedValues) {
  TestHost host;
  EXPECT_TRUE(Standin::parseLingoArguments(host, "  ").empty());
  const auto args = Standin::parseLingoArguments(host, "1, #a, [2, 3], [#k: \"v\"]");
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(Standin::renderLingo(host, args[2]), "[2, 3]");
  for (const MoaMmValue& arg : args)
    host.release(arg);
  // The 1 is complete before "[2" turns out to be unclosed, so the failing call must release the
  // arguments it has already read.
  EXPECT_THROW(Standin::parseLingoArguments(host, "1, [2"), Standin::LingoSyntaxError);
  EXPECT_EQ(host.liveValues(), 0u);
}

} // namespace
