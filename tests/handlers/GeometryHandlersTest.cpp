// The geometry handlers through the built library: pixels to packed hex
// addresses, the packing coefficients and the pixel geometry's parameters.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "handlers/RestartableHandlerTest.h"

namespace HandlerTesting {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drives the geometry handlers by name with arguments written as Lingo text, and compares the
// rendered answers and the error reports. Parameterised suites cover the default packing, changed
// coefficients and refused arguments, while the single tests cover distant pixels, a failing host
// call, new geometry and a restart. Coefficients and geometry are state shared by successive calls
// within a test, so setters come before the address queries that depend on them. Reading the
// reports also consumes them, which lets each later check see just what happened since the
// previous one.
class GeometryHandlersTest : public RestartableHandlerTest {
protected:
  std::string address(const std::string& pixel) { return lingo("xGetHexAddress", pixel); }

  // The call is reported once, naming the handler and the text of the failure.
  void expectReported(const std::string& handler, const std::string& arguments, const std::string& text) {
    // "<Void>" alone proves nothing, since a handler without an answer gives it too; the report
    // checks below tell a failure apart.
    EXPECT_EQ(lingo(handler, arguments), "<Void>") << handler << "(" << arguments << ")";
    // Taken once into a local because a second take would no longer find the same messages.
    const std::string reports = takeReports();
    EXPECT_THAT(reports, HasSubstr("[" + handler + "]: error #")) << handler << "(" << arguments << ")";
    EXPECT_THAT(reports, HasSubstr(text)) << handler << "(" << arguments << ")";
  }
};

struct Pixel {
  // Becomes the suffix of the generated test name, so it must be unique within the suite and hold
  // only characters valid in an identifier.
  const char* name;
  const char* pixel;
  const char* packed;
};

// Sets no coefficients itself, so its expectations hold only if each test starts with 1000 and 10.
class DefaultPackingTest : public GeometryHandlersTest, public ::testing::WithParamInterface<Pixel> {};

// Column * 1000 + row * 10 + 1 for a good address; the alias answers the same.
TEST_P(DefaultPackingTest, PacksColumnRowAndGood) {
  EXPECT_EQ(lingo("xGetHexAddress", GetParam().pixel), GetParam().packed);
  EXPECT_EQ(lingo("getHexAddress", GetParam().pixel), GetParam().packed);
  EXPECT_THAT(takeReports(), IsEmpty());
}

// Pixels off the board still get an address, but without the final 1: "-50, 10" is column -1, row
// 1, giving -1000 + 10 + 0 = -990.
INSTANTIATE_TEST_SUITE_P(Pixels, DefaultPackingTest,
                         ::testing::Values(Pixel{"origin", "0, 0", "1"},
                                           Pixel{"firstOddColumn", "57, 33", "1011"},
                                           Pixel{"column2Row4", "114, 132", "2041"},
                                           Pixel{"leftOfTheBoard", "-50, 10", "-990"},
                                           Pixel{"aboveTheBoard", "0, -40", "-20"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Packing {
  const char* name;
  // Column coefficient first, then row coefficient, as Lingo argument text.
  const char* multipliers;
  const char* pixel;
  const char* packed; // "<Void>" when refused
};

class ChangedPackingTest : public GeometryHandlersTest, public ::testing::WithParamInterface<Packing> {};

TEST_P(ChangedPackingTest, UsesTheCoefficientsSet) {
  EXPECT_EQ(lingo("xSetHexMultipliers", GetParam().multipliers), "<Void>");
  // The setter answers "<Void>" even on success, so the empty report is what shows the pair was
  // accepted.
  EXPECT_THAT(takeReports(), IsEmpty()) << "any two integers are taken";
  // Wrapped in std::string so that the text is compared; two const char pointers would compare
  // addresses.
  if (std::string(GetParam().packed) == "<Void>") {
    expectReported("xGetHexAddress", GetParam().pixel, "packed hex address does not fit an integer");
  } else {
    EXPECT_EQ(address(GetParam().pixel), GetParam().packed);
    EXPECT_THAT(takeReports(), IsEmpty());
  }
}

// The cases sit on both edges of a 32-bit integer. With "57, 33" at column 1, row 1, 2147483646 +
// 0 + 1 just fits; with "-50, 10" at column -1, row 1, -2147483647 - 1 + 0 just fits, while
// negating -2147483648 goes one too high.
INSTANTIATE_TEST_SUITE_P(
    Coefficients, ChangedPackingTest,
    ::testing::Values(Packing{"rowsOfHundreds", "1, 100", "57, 33", "102"},
                      Packing{"zeroes", "0, 0", "57, 33", "1"},
                      Packing{"negative", "-1000, -10", "57, 33", "-1009"},
                      Packing{"largestThatFits", "2147483646, 0", "57, 33", "2147483647"},
                      Packing{"smallestThatFits", "2147483647, -1", "-50, 10", "-2147483648"},
                      Packing{"tooLarge", "2147483647, 2147483647", "57, 33", "<Void>"},
                      Packing{"tooSmall", "2147483647, -2147483648", "-50, 10", "<Void>"},
                      Packing{"negatedSmallest", "-2147483648, 0", "-50, 10", "<Void>"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadArguments {
  const char* name;
  const char* handler;
  // The whole argument list as Lingo source; an empty string makes a call with no arguments.
  const char* arguments;
  const char* text;
};

class GeometryArgumentTest : public GeometryHandlersTest,
                             public ::testing::WithParamInterface<BadArguments> {};

// A refused call changes nothing: the coefficients and the geometry keep their values.
TEST_P(GeometryArgumentTest, IsReportedAndChangesNothing) {
  // Values other than the defaults make a reset visible: "57, 33" would then give 1011 instead of
  // 102.
  ASSERT_EQ(lingo("xSetHexMultipliers", "1, 100"), "<Void>");
  expectReported(GetParam().handler, GetParam().arguments, GetParam().text);
  EXPECT_EQ(address("57, 33"), "102");
  // This pixel reacts to the geometry: it is column 1, row 1 with the default parameters but
  // column 2, row 0 with 40, 50, 30.
  EXPECT_EQ(address("60, 0"), "102") << "the geometry is unchanged";
  EXPECT_THAT(takeReports(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, GeometryArgumentTest,
    ::testing::Values(
        BadArguments{"multipliersOneArgument", "xSetHexMultipliers", "5", OUT_OF_BOUNDS},
        BadArguments{"multipliersSecondNotInteger", "xSetHexMultipliers", "5, \"7\"", NOT_AN_INTEGER},
        BadArguments{"multipliersFloat", "xSetHexMultipliers", "5.5, 7", NOT_AN_INTEGER},
        BadArguments{"parametersTwoArguments", "xSetHexParameters", "40, 50", OUT_OF_BOUNDS},
        BadArguments{"parametersSymbol", "xSetHexParameters", "40, 50, #thirty", NOT_AN_INTEGER},
        BadArguments{"zeroHexHeight", "xSetHexParameters", "0, 76, 57", "hex height must not be 0"},
        BadArguments{"zeroColumnWidth", "xSetHexParameters", "66, 76, 0", "column width must not be 0"},
        BadArguments{"noSlope", "xSetHexParameters", "66, 57, 57",
                     "hex width must differ from the column width"},
        BadArguments{"addressOneArgument", "xGetHexAddress", "57", OUT_OF_BOUNDS},
        BadArguments{"addressList", "xGetHexAddress", "[57], 33", NOT_AN_INTEGER},
        BadArguments{"aliasNoArguments", "getHexAddress", "", OUT_OF_BOUNDS}),
    [](const auto& info) { return std::string(info.param.name); });

// Far out, a pixel is either refused or answered with its own column and row,
// never with the wrapped address of another hex.
TEST_F(GeometryHandlersTest, FarPixelsAreRefusedOrAnsweredUnwrapped) {
  // Accepts either outcome for a pixel; the tolerance absorbs the rough estimate of the expected
  // value and the final 0 or 1.
  const auto check = [this](const std::string& multipliers, long long x, long long y, long long expected,
                            long long tolerance) {
    lingo("xSetHexMultipliers", multipliers);
    const std::string answer = address(std::to_string(x) + ", " + std::to_string(y));
    if (answer == "<Void>") {
      EXPECT_THAT(takeReports(), HasSubstr("pixel lies beyond the addressable hexes")) << x << ", " << y;
    } else {
      EXPECT_NEAR(std::stoll(answer), expected, tolerance) << x << ", " << y;
    }
  };
  // The step shares no factor with the column width 57, so the samples land at varying offsets
  // inside the columns, on both sides of zero.
  for (long long x = -1868200; x <= 1868200; x += 401) {
    check("1, 0", x, 0, (x + 38) / 57, 2); // the column alone, plus good
  }
  // Rows advance by half a hex height, hence 2 * y / 66; the wider tolerance allows for this
  // cruder estimate.
  for (long long y = -1081600; y <= 1081600; y += 233) {
    check("0, 1", 0, y, 2 * y / 66, 6); // the row alone, plus good
  }
  // The loops leave "0, 1" behind, which would drop the column from the exact addresses below.
  lingo("xSetHexMultipliers", "1000, 10");
  // (1867500 + 38) / 57 is 32763 in whole numbers, and row 1 adds 10 + 1.
  EXPECT_EQ(address("1867500, 0"), "32763011");
  EXPECT_EQ(address("0, 1081000"), "327581");
  for (const char* far : {"2147483647", "-2147483648", "1867777", "-1867777"}) {
    expectReported("xGetHexAddress", std::string(far) + ", 0", "pixel lies beyond the addressable hexes");
    expectReported("xGetHexAddress", std::string("0, ") + far, "pixel lies beyond the addressable hexes");
  }
}

TEST_F(GeometryHandlersTest, AnIntegerTheHostCannotMakeIsReported) {
  // Must be set up before the call it is meant to break. The repeated query below then succeeds,
  // showing that the failure leaves nothing behind.
  host.failCall("integerToValue", static_cast<MoaError>(0x80040207u), 0, 1);
  expectReported("xGetHexAddress", "57, 33", "error converting integer to MOA value");
  EXPECT_EQ(address("57, 33"), "1011");
}

TEST_F(GeometryHandlersTest, NewParametersMoveTheHexes) {
  EXPECT_EQ(address("60, 0"), "1011");
  EXPECT_EQ(lingo("xSetHexParameters", "40, 50, 30"), "<Void>");
  // With columns 30 wide, x = 60 falls in column 2, row 0: 2000 + 0 + 1.
  EXPECT_EQ(address("60, 0"), "2001");
  // One column width across and half a hex height down, the counterpart of "57, 33" in the default
  // geometry.
  EXPECT_EQ(address("30, 20"), "1011");
  EXPECT_THAT(takeReports(), IsEmpty());
}

// The coefficients belong to the loaded library, the geometry to the engine:
// a shut-down and start-up keeps the first and resets the second.
TEST_F(GeometryHandlersTest, CoefficientsSurviveARestartTheGeometryDoesNot) {
  ASSERT_EQ(lingo("xSetHexMultipliers", "1, 100"), "<Void>");
  ASSERT_EQ(lingo("xSetHexParameters", "40, 50, 30"), "<Void>");
  // 2 * 1 + 0 * 100 + 1 = 3 confirms that both settings took effect, so the checks after the
  // restart have something to lose or keep.
  ASSERT_EQ(address("60, 0"), "3");

  restartEngine();
  // Default coefficients would give 1011 here, so 102 shows that 1 and 100 were kept.
  EXPECT_EQ(address("57, 33"), "102");
  EXPECT_EQ(address("60, 0"), "102") << "back to 66, 76, 57";
  EXPECT_THAT(takeReports(), IsEmpty());
}

} // namespace
} // namespace HandlerTesting
