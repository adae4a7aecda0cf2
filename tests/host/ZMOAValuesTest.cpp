/*
 * Checks how ZMOA reads call arguments and single values, tells host types apart, builds host
 * values and refuses to work without its interfaces. For the argument getters, Lingo literals
 * become values, callWith wraps them in a call record, and a getter found by name turns the chosen
 * argument into text that is compared with a table. The missing-interface test changes the shared
 * pointers in ZMOA::Globals, which the other operations depend on, so it saves them and puts them
 * back for each row.
 */
#include "MoaHostFixture.h"

#include <functional>

#include "host/ZMOAUtilities.h"

namespace {

using namespace MoaTesting;
using ZTypes::Symbol;

constexpr MoaError CODE_X = ZMOA::moaCode(0x80040301u);

// Each argument getter, answering what it read as text.
using Getter = std::function<std::string(MoaMmCallInfo*, int)>;

// The list is a local static, built on the first call and then shared by reference. Both the
// table-driven test and the index test use it, so a getter added here is also checked for its
// index bounds. getString puts its result in quotes, which keeps a text that was read distinct
// from a refusal message.
const std::vector<std::pair<const char*, Getter>>& getters() {
  static const std::vector<std::pair<const char*, Getter>> all = {
      {"getZLong", [](MoaMmCallInfo* c, int i) { return std::to_string(ZMOA::getZLong(c, i)); }},
      {"getZULong", [](MoaMmCallInfo* c, int i) { return std::to_string(ZMOA::getZULong(c, i)); }},
      {"getZByte", [](MoaMmCallInfo* c, int i) { return std::to_string(int(ZMOA::getZByte(c, i))); }},
      {"getZSByte", [](MoaMmCallInfo* c, int i) { return std::to_string(int(ZMOA::getZSByte(c, i))); }},
      {"getSymbol", [](MoaMmCallInfo* c, int i) { return std::to_string(ZMOA::getSymbol(c, i).getZLong()); }},
      {"getString", [](MoaMmCallInfo* c, int i) { return "\"" + ZMOA::getString(c, i) + "\""; }},
      {"getMoaMmValue",
       [](MoaMmCallInfo* c, int i) { return std::to_string(ZMOA::getMoaMmValue(c, i).word1); }},
  };
  return all;
}

// A misspelt name in the table ends in std::invalid_argument. The parameterized test catches only
// ZBadParameterException, so the mistake fails the test instead of passing as a getter's answer.
Getter getterNamed(const std::string& name) {
  for (const auto& getter : getters()) {
    if (name == getter.first) {
      return getter.second;
    }
  }
  throw std::invalid_argument("no getter " + name);
}

struct GetterCase {
  const char* getter;
  const char* argument; // a Lingo literal
  const char* answer;   // what the getter reads, or the message of the ZBadParameterException
};

// The refusal text of getSymbol and getString as well as getZLong, although the first two expect a
// symbol or a string. Callers cannot tell these getters apart by the message.
const char* const NOT_A_ZLONG = "specified value not a ZLong";
// The byte getters and getZULong refuse with this other text. A real number such as 1.5 counts as
// the wrong type and is not cut down to 1.
const char* const NOT_AN_INTEGER = "specified value not an integer";

// The narrow getters keep the low bits and do not check the range: 300 - 256 gives 44, 200 - 256
// gives -56, and -129 + 256 gives 127. In the same way -1 read as a ZULong is 4294967295. Symbol
// names match in either case, so #Gamma gives 3, and a symbol the translator does not hold gives
// -1 without an exception.
const GetterCase GETTER_CASES[] = {
    {"getZLong", "2147483647", "2147483647"},
    {"getZLong", "-2147483648", "-2147483648"},
    {"getZLong", "#alpha", NOT_A_ZLONG},
    {"getZLong", "\"12\"", NOT_A_ZLONG},
    {"getZLong", "1.5", NOT_A_ZLONG},
    {"getZLong", "[1]", NOT_A_ZLONG},
    {"getZULong", "-1", "4294967295"},
    {"getZULong", "7", "7"},
    {"getZULong", "#alpha", NOT_AN_INTEGER},
    {"getZULong", "\"7\"", NOT_AN_INTEGER},
    {"getZULong", "1.5", NOT_AN_INTEGER},
    {"getZByte", "300", "44"},
    {"getZByte", "-1", "255"},
    {"getZByte", "#alpha", NOT_AN_INTEGER},
    {"getZByte", "\"1\"", NOT_AN_INTEGER},
    {"getZByte", "1.5", NOT_AN_INTEGER},
    {"getZSByte", "200", "-56"},
    {"getZSByte", "255", "-1"},
    {"getZSByte", "-129", "127"},
    {"getZSByte", "#alpha", NOT_AN_INTEGER},
    {"getZSByte", "\"1\"", NOT_AN_INTEGER},
    {"getZSByte", "1.5", NOT_AN_INTEGER},
    {"getSymbol", "#beta", "2"},
    {"getSymbol", "#Gamma", "3"},
    {"getSymbol", "#outsider", "-1"},
    {"getSymbol", "12", NOT_A_ZLONG},
    {"getSymbol", "\"beta\"", NOT_A_ZLONG},
    {"getString", "\"text\"", "\"text\""},
    {"getString", "\"\"", "\"\""},
    {"getString", "#text", NOT_A_ZLONG},
    {"getString", "12", NOT_A_ZLONG},
    {"getString", "[:]", NOT_A_ZLONG},
};

class ArgumentGetterTest : public MoaHostTest, public ::testing::WithParamInterface<GetterCase> {};

TEST_P(ArgumentGetterTest, NarrowsOrRefuses) {
  const GetterCase& c = GetParam();
  // The literal under test is the second argument. A getter that counted from zero at the wrong
  // place could read the leading 0, an answer that no row expects.
  std::vector<MoaMmValue> args = {lingo("0"), lingo(c.argument)};
  MoaMmCallInfo call = callWith(args);
  std::string answer;
  // A value that was read and the message of a refusal end up in the same string, so one
  // comparison covers both kinds of row.
  try {
    answer = getterNamed(c.getter)(&call, 2);
  } catch (const ZTypes::ZBadParameterException& error) {
    answer = error.what();
  }
  EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(Getters, ArgumentGetterTest, ::testing::ValuesIn(GETTER_CASES));

TEST_F(MoaHostTest, ArgumentIndexesRunFromOneToTheCount) {
  std::vector<MoaMmValue> args = {lingo("1"), lingo("2")};
  MoaMmCallInfo call = callWith(args);
  for (const auto& getter : getters()) {
    // With two arguments the valid indexes are 1 and 2. The smallest int is included because
    // subtracting one from it would overflow, so the bounds have to be tested before the index is
    // converted.
    for (const int index : {0, -1, 3, std::numeric_limits<int>::min()}) {
      SCOPED_TRACE(std::string(getter.first) + " " + std::to_string(index));
      try {
        getter.second(&call, index);
        ADD_FAILURE() << "no exception";
      } catch (const ZTypes::ZBadParameterException& error) {
        EXPECT_STREQ(error.what(), "index into MoaMmCallInfo out of bounds");
      }
    }
  }
  EXPECT_EQ(ZMOA::getZLong(&call, 2), 2);
  // The operator is called by its full name because it belongs to ZMOA, whose names are not
  // brought in here.
  EXPECT_TRUE(ZMOA::operator==(ZMOA::getMoaMmValue(&call, 1), args[0])) << "the argument itself";
  // The value read from the call is only borrowed. Passing it to own would release a reference
  // that belongs to args.
  EXPECT_EQ(host.refCount(args[0]), 1) << "no reference added";

  // The copy still points at both arguments, but its count says there are none. The count decides,
  // so even index 1 is refused.
  MoaMmCallInfo empty = callWith(args);
  empty.argCount = 0;
  EXPECT_THROW(ZMOA::getZLong(&empty, 1), ZTypes::ZBadParameterException);
}

TEST_F(MoaHostTest, GetStringStopsAtTheFirstNulAndAtTheReportedLength) {
  // The explicit length of 5 puts the NUL and the text after it into the string. Without it the
  // C++ string itself would end at "ab" and the test would prove nothing.
  const MoaMmValue nul = own(host.makeString(std::string("ab\0cd", 5)));
  EXPECT_EQ(ZMOA::getString(nul), "ab");

  // A host whose text runs on past the length it reports: only the reported part is read.
  const MoaMmValue longer = lingo("\"abcdef\"");
  // The shorter of the two limits wins. For the six characters of "abcdef", a reported length of 3
  // gives "abc", 0 gives an empty string, and 100 still stops at the closing NUL.
  host.reportStringLength(3);
  EXPECT_EQ(ZMOA::getString(longer), "abc");
  host.reportStringLength(0);
  EXPECT_EQ(ZMOA::getString(longer), "");
  host.reportStringLength(100);
  EXPECT_EQ(ZMOA::getString(longer), "abcdef");

  host.reportStringLength(-1);
  try {
    ZMOA::getString(longer);
    ADD_FAILURE() << "no exception";
  } catch (const ZMOA::ZMOAError&) {
    ADD_FAILURE() << "a negative length is the engine's refusal, not a host error";
  } catch (const ZTypes::ZException& error) {
    EXPECT_STREQ(error.what(), "ValueStringLength passed back negative length");
  }
  EXPECT_EQ(host.lentStrings(), 0u);
}

TEST_F(MoaHostTest, GetStringGivesANullTextBack) {
  const MoaMmValue text = lingo("\"abc\"");
  host.lendNullStrings(true);
  MoaError code = 0;
  EXPECT_EQ(moaErrorOf([&] { ZMOA::getString(text); }, &code), "ValueToStringPtr returned null pointer");
  EXPECT_EQ(code, ZMOA::ERR_NULL_STRING_POINTER);
  // Even a null text counts as lent, so getString has to give it back before it reports the error.
  EXPECT_EQ(host.lentStrings(), 0u);

  // When the give-back fails as well, the message grows but the code stays that of the null
  // pointer. CODE_X, the later failure, does not replace the first one.
  host.failCall("ValueReleaseStringPtr", CODE_X, 0, 1);
  EXPECT_EQ(moaErrorOf([&] { ZMOA::getString(text); }, &code),
            "ValueToStringPtr returned null pointer, and now can't release string");
  EXPECT_EQ(code, ZMOA::ERR_NULL_STRING_POINTER);
  // The refused give-back leaves the text lent; give it back so the value can go.
  host.clearFaults();
  ASSERT_EQ(host.valueInterface()->ValueReleaseStringPtr(text), 0);
}

TEST_F(MoaHostTest, PredicatesTellTheHostTypes) {
  // In each row the last column is true when either simpleList or propList is. An empty [:] is
  // still a property list, while a real number and Void fit none of the six predicates.
  struct {
    const char* value;
    bool integer, symbol, string, simpleList, propList, list;
  } const cases[] = {
      {"3", true, false, false, false, false, false},       {"#a", false, true, false, false, false, false},
      {"\"a\"", false, false, true, false, false, false},   {"[1]", false, false, false, true, false, true},
      {"[#a: 1]", false, false, false, false, true, true},  {"[:]", false, false, false, false, true, true},
      {"<Void>", false, false, false, false, false, false}, {"2.5", false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const MoaMmValue value = lingo(c.value);
    EXPECT_EQ(ZMOA::isValueZLong(value), c.integer);
    EXPECT_EQ(ZMOA::isValueSymbol(value), c.symbol);
    EXPECT_EQ(ZMOA::isValueString(value), c.string);
    EXPECT_EQ(ZMOA::isValueSimpleList(value), c.simpleList);
    EXPECT_EQ(ZMOA::isValuePropList(value), c.propList);
    EXPECT_EQ(ZMOA::isValueList(value), c.list);
  }
  EXPECT_TRUE(ZMOA::isVoid(host.voidValue()));
  EXPECT_FALSE(ZMOA::isVoid(lingo("0")));
}

TEST_F(MoaHostTest, BuildersHandTheirValueToTheCaller) {
  // The L suffix selects the overload for long. Each builder returns a new value that the caller
  // has to release, hence own around each one that succeeds.
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(42L))), "42");
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(-7L))), "-7");
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue("text"))), "\"text\"");
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(std::string("more")))), "\"more\"");
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(Symbol(GAMMA)))), "#gamma");
  // A Symbol can hold a number that has no name, as getSymbol shows by answering -1 for an
  // outsider. The refusal comes when such a symbol has to become a host value.
  EXPECT_EQ(moaErrorOf([] { ZMOA::getMoaMmValue(Symbol(-5)); }),
            "attempt to access out of range or uninitialized Symbol");

  // The reference counting passes straight to the host.
  const MoaMmValue shared = lingo("[1, 2]");
  ZMOA::valueAddRef(shared);
  EXPECT_EQ(host.refCount(shared), 2);
  ZMOA::valueRelease(shared);
  EXPECT_EQ(host.refCount(shared), 1);
}

// Every operation that needs a host pointer refuses to run without it.
struct MissingCase {
  const char* pointer;
  std::function<void()> operation;
};

TEST_F(MoaHostTest, OperationsRefuseToRunWithoutTheirHostInterface) {
  std::vector<MoaMmValue> args = {lingo("1"), lingo("#alpha"), lingo("\"s\""), lingo("[#a: 1]")};
  MoaMmCallInfo call = callWith(args);
  const MoaMmValue list = lingo("[1]");

  // Each operation is listed under the pointer it reports first. Global access stands under both
  // gPSymTrans and gPDrPlayer because it needs both. The getSymbol rows read an integer and a
  // symbol and expect the same error, which shows that the type is not looked at first.
  const MissingCase cases[] = {
      {"gPMmValue", [&] { ZMOA::getZLong(&call, 1); }},
      {"gPMmValue", [&] { ZMOA::getZULong(&call, 1); }},
      {"gPMmValue", [&] { ZMOA::getZByte(&call, 1); }},
      {"gPMmValue", [&] { ZMOA::getZSByte(&call, 1); }},
      {"gPMmValue", [&] { ZMOA::getString(&call, 3); }},
      {"gPMmValue", [&] { ZMOA::isValueList(list); }},
      {"gPMmValue", [&] { ZMOA::isValuePropList(list); }},
      {"gPMmValue", [&] { ZMOA::valueAddRef(list); }},
      {"gPMmValue", [&] { ZMOA::valueRelease(list); }},
      {"gPMmValue", [&] { ZMOA::getMoaMmValue(1L); }},
      {"gPMmValue", [&] { ZMOA::getMoaMmValue("s"); }},
      {"gPMmValue", [&] { ZMOA::callHandler("someHandler"); }},
      // Without a translator the symbol getter fails before it looks at the value.
      {"gPSymTrans", [&] { ZMOA::getSymbol(&call, 1); }},
      {"gPSymTrans", [&] { ZMOA::getSymbol(&call, 2); }},
      {"gPSymTrans", [&] { ZMOA::getMoaMmValue(Symbol(ALPHA)); }},
      {"gPSymTrans", [&] { ZMOA::getGlobalLingoVariable(Symbol(ALPHA)); }},
      {"gPSymTrans", [&] { ZMOA::setGlobalLingoVariable(Symbol(ALPHA), list); }},
      {"gPMmList", [&] { ZMOA::createList(); }},
      {"gPMmList",
       [&] {
         // The outer list is const, so the call gets a modifiable copy of the value. It is still
         // the same host list, not a second one.
         MoaMmValue l = list;
         ZMOA::addEntryToList(l, list);
       }},
      {"gPMmList", [&] { ZMOA::listSize(list); }},
      {"gPMmList", [&] { ZMOA::getValueFromListByIndex(list, 0); }},
      {"gPMmList", [&] { ZMOA::createPropList(); }},
      {"gPMmList", [&] { ZMOA::PropList(args[3]).getMoaMmValue(Symbol(ALPHA)); }},
      {"gPDrPlayer", [&] { ZMOA::callHandlerByMoaSymbol(host.symbol("someHandler")); }},
      {"gPDrPlayer", [&] { ZMOA::getGlobalLingoVariable(Symbol(ALPHA)); }},
      {"gPDrPlayer", [&] { ZMOA::setGlobalLingoVariable(Symbol(ALPHA), list); }},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.pointer);
    // Held as a std::string so that the comparisons below look at the text and not at the
    // addresses of two literals.
    const std::string name = c.pointer;
    // All four pointers are saved although one is cleared, which keeps the restore the same for
    // every row.
    IMoaMmValue* const value = ZMOA::Globals::gPMmValue;
    IMoaMmList* const lists = ZMOA::Globals::gPMmList;
    IMoaDrPlayer* const player = ZMOA::Globals::gPDrPlayer;
    ZMOA::SymbolTranslator* const symbols = ZMOA::Globals::gPSymTrans;
    if (name == "gPMmValue")
      ZMOA::Globals::gPMmValue = nullptr;
    if (name == "gPMmList")
      ZMOA::Globals::gPMmList = nullptr;
    if (name == "gPDrPlayer")
      ZMOA::Globals::gPDrPlayer = nullptr;
    if (name == "gPSymTrans")
      ZMOA::Globals::gPSymTrans = nullptr;

    // The error is caught inside moaErrorOf, so control comes back here and the pointers can be
    // restored before anything is checked.
    MoaError code = 0;
    const std::string message = moaErrorOf(c.operation, &code);

    // Without this the next row would run with two pointers missing and might report the wrong
    // one.
    ZMOA::Globals::gPMmValue = value;
    ZMOA::Globals::gPMmList = lists;
    ZMOA::Globals::gPDrPlayer = player;
    ZMOA::Globals::gPSymTrans = symbols;
    EXPECT_EQ(message, "haven't been initialized with needed callback (" + name + ")");
    EXPECT_EQ(code, ZMOA::ERR_NOT_INITIALIZED);
  }
  // Fixes the code as a plain number, so a change to the constant is noticed. It is 0x80040012
  // read as a signed 32-bit integer.
  EXPECT_EQ(ZMOA::ERR_NOT_INITIALIZED, -2147221486);
}

} // namespace
