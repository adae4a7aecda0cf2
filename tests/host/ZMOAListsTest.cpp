/*
 * Checks how ZMOA turns C++ sequences and keyed tables into host lists, and how it calls handlers,
 * reads and sets Lingo globals, and reports host failures. Values are parsed from Lingo literals
 * or built by the ZMOA functions, then rendered back to Lingo text for comparison. Results that
 * carry a new reference are passed to own, so a test that drops this wrapper changes the reference
 * counts. Failures are provoked by naming a host operation in failCall, which stays armed for
 * later calls until its limit is used up or clearFaults runs.
 */
#include "MoaHostFixture.h"

#include <boost/array.hpp>
#include <functional>

#include "host/ZMOAUtilities.h"
#include "host/ZNotAListError.h"

// Game-like types whose value forms are declared after the host-value layer, as the
// game's own value forms are.
namespace Game {

// Becomes a property list with the strength under #alpha, as in [#alpha: 2] for a strength of 2. A
// strength of 0 is the value its converter refuses.
struct Tile {
  long strength;
};

// A key type: an identifier that names itself with a symbol.
class Slot : public ZTypes::ID<ZTypes::ZSByte> {
public:
  using ID::ID;
  // Adds the identifier to ALPHA, so neighbouring identifiers give neighbouring symbols: 0 is
  // #alpha, 1 is #beta and 2 is #gamma. The keyed table tests read their keys from this.
  ZTypes::Symbol getSymbol() const { return ZTypes::Symbol(getZLong() + MoaTesting::ALPHA); }
};

} // namespace Game

namespace ZMOA {

// Refuses a strength of 0, so that a form can fail half-way.
MoaMmValue getMoaMmValue(const Game::Tile& tile) {
  // Tested before the property list is created, so a refused tile has no half-built form of its
  // own. What remains to be given back is what the caller had already collected.
  if (tile.strength == 0) {
    Z_THROW(ZTypes::ZBadParameterException, "no such tile");
  }
  PropList form;
  form.setMoaMmValue(ZTypes::Symbol(MoaTesting::ALPHA), tile.strength);
  // Hands the finished property list to the caller, who then has to release it. Until this point
  // the local PropList owns it.
  return form.release();
}

} // namespace ZMOA

namespace {

using namespace MoaTesting;
using ZTypes::Symbol;

// The code injected into host calls. It has its top bit set, so as a signed 32-bit error it is
// negative, and the tests expect exactly this value to come out again.
constexpr MoaError CODE_X = ZMOA::moaCode(0x80040301u);

TEST_F(MoaHostTest, ListsCountFromZeroHereAndFromOneAtTheHost) {
  MoaMmValue list = own(ZMOA::createList());
  EXPECT_EQ(ZMOA::listSize(list), 0);
  const MoaMmValue entries[] = {lingo("10"), lingo("#beta"), lingo("[1]")};
  for (const MoaMmValue& entry : entries) {
    ZMOA::addEntryToList(list, entry);
  }
  EXPECT_EQ(render(list), "[10, #beta, [1]]");
  EXPECT_EQ(ZMOA::listSize(list), 3);
  EXPECT_EQ(render(ZMOA::getValueFromListByIndex(list, 0)), "10");
  EXPECT_EQ(render(ZMOA::getValueFromListByIndex(list, 2)), "[1]");
  // The entries stay the caller's; the list holds a reference of its own.
  EXPECT_EQ(host.refCount(entries[0]), 2);

  // The list has three entries, so index 3 is the first one past the end. The code must be the
  // host's own range error, unchanged.
  MoaError code = 0;
  EXPECT_EQ(moaErrorOf([&] { ZMOA::getValueFromListByIndex(list, 3); }, &code),
            "error getting value by index from MOA value");
  EXPECT_EQ(code, Standin::HOST_ERR_INDEX_RANGE);
  // Moving the largest int to the host's count from one would overflow a 32-bit int. The expected
  // result is still the ordinary index error, not an entry from some wrapped position.
  EXPECT_EQ(moaErrorOf([&] { ZMOA::getValueFromListByIndex(list, std::numeric_limits<int>::max()); }),
            "error getting value by index from MOA value");

  // A property list is refused by addEntryToList even though listSize accepts one. Rendering it
  // afterwards shows that the refusal left its single pair as it was.
  MoaMmValue propList = lingo("[#a: 1]");
  try {
    ZMOA::addEntryToList(propList, entries[0]);
    ADD_FAILURE() << "no exception";
  } catch (const ZTypes::ZBadParameterException& error) {
    EXPECT_STREQ(error.what(), "bad value for list in addEntryToList");
  }
  EXPECT_EQ(render(propList), "[#a: 1]");

  // A property list counts its pairs; any other value is no list, never an empty one.
  EXPECT_EQ(ZMOA::listSize(propList), 1);
  // The third literal is a string whose text looks like an empty list, so the refusal has to rest
  // on the type of the value and not on its text.
  for (const char* notAList : {"5", "#rice4", "\"[]\"", "VOID"}) {
    SCOPED_TRACE(notAList);
    try {
      ZMOA::listSize(lingo(notAList));
      ADD_FAILURE() << "no exception";
    } catch (const ZMOA::ZNotAListError& error) {
      EXPECT_STREQ(error.what(), "specified value not a list");
    }
  }
}

TEST_F(MoaHostTest, SequencesBecomeListsInTheirOrder) {
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(std::vector<long>{3, 1, 2}))), "[3, 1, 2]");
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(std::vector<long>{}))), "[]");
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(std::vector<std::string>{"a", "b"}))), "[\"a\", \"b\"]");

  // Two of the four places are filled, so two entries are expected. Walking the full capacity
  // would add two more.
  ZTypes::ZArray<Symbol, 4> symbols;
  symbols.push_back(Symbol(GAMMA));
  symbols.push_back(Symbol(ALPHA));
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(symbols))), "[#gamma, #alpha]") << "the logical size counts";

  // Tile's converter is declared after the included headers and lives in ZMOA, where
  // argument-dependent lookup on Game::Tile alone would not find it. The rendered result shows
  // that the sequence form reaches it for each element.
  const std::vector<Game::Tile> tiles = {{2}, {4}};
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(tiles))), "[[#alpha: 2], [#alpha: 4]]");

  // An empty inner sequence keeps its place as [], so positions in the outer list still match
  // those in the vector.
  const std::vector<std::vector<long>> nested = {{1}, {}, {2, 3}};
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(nested))), "[[1], [], [2, 3]]");
}

TEST_F(MoaHostTest, KeyedTablesBecomePropertyListsInKeyOrder) {
  // The container gives values by position and Slot gives the key for each position. Slot(1) holds
  // 8 and names itself #beta, which yields the pair #beta: 8.
  ZTypes::IDIndexedContainer<Game::Slot, boost::array<long, 3>> fixed;
  fixed[Game::Slot(0)] = 7;
  fixed[Game::Slot(1)] = 8;
  fixed[Game::Slot(2)] = 9;
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(fixed))), "[#alpha: 7, #beta: 8, #gamma: 9]");

  // Only the two pushed rows become pairs, although there is room for three. The outer #alpha and
  // #beta are the keys from Slot, while the inner #alpha is the property each Tile writes for
  // itself.
  ZTypes::IDIndexedContainer<Game::Slot, ZTypes::ZArray<Game::Tile, 3>> counted;
  counted.push_back(Game::Tile{3});
  counted.push_back(Game::Tile{2});
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(counted))), "[#alpha: [#alpha: 3], #beta: [#alpha: 2]]");

  // A table of sequences, and a sequence of tables.
  ZTypes::IDIndexedContainer<Game::Slot, std::vector<std::vector<long>>> lists(2);
  // Only the second row is filled. The first still gets its pair with an empty list, because a row
  // without entries is not the same as a missing row.
  lists[Game::Slot(1)] = {5, 6};
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(lists))), "[#alpha: [], #beta: [5, 6]]");
  const std::vector<decltype(fixed)> tables(1, fixed);
  EXPECT_EQ(render(own(ZMOA::getMoaMmValue(tables))), "[[#alpha: 7, #beta: 8, #gamma: 9]]");
}

TEST_F(MoaHostTest, AFormThatFailsHalfWayLeavesNothingBehind) {
  // The bad tile stands in the middle on purpose: when it is refused, the first has already been
  // converted and the outer list exists, so there is something to give back.
  const std::vector<Game::Tile> tiles = {{2}, {0}, {4}};
  EXPECT_THROW(ZMOA::getMoaMmValue(tiles), ZTypes::ZBadParameterException);

  // The same situation for a keyed table: the value for #alpha has been converted by the time the
  // second row is refused.
  ZTypes::IDIndexedContainer<Game::Slot, ZTypes::ZArray<Game::Tile, 3>> table;
  table.push_back(Game::Tile{3});
  table.push_back(Game::Tile{0});
  EXPECT_THROW(ZMOA::getMoaMmValue(table), ZTypes::ZBadParameterException);

  // The host refuses the second append: the first entry and the list go back.
  host.failCall("AppendValueToList", CODE_X, 1);
  // The last argument of the fault above lets one append through. So 1 goes into the list, 2 is
  // refused with CODE_X, and the exception leaves the conversion before 3 is reached.
  MoaError code = 0;
  EXPECT_EQ(moaErrorOf(
                [] {
                  ZMOA::getMoaMmValue(std::vector<long>{1, 2, 3});
                },
                &code),
            "error calling AppendValueToList");
  EXPECT_EQ(code, CODE_X);
}

TEST_F(MoaHostTest, CallHandlerGivesBackWhatTheHandlerAnswers) {
  int calls = 0;
  host.defineHandler("answersAList", [&](Standin::TestHost& h, const std::vector<MoaMmValue>& args) {
    ++calls;
    EXPECT_TRUE(args.empty());
    return Standin::parseLingo(h, "[1, [2]]");
  });
  host.defineHandler("answersNothing",
                     [](Standin::TestHost& h, const std::vector<MoaMmValue>&) { return h.voidValue(); });

  // The test takes no result from this form of the call, so a list that the handler answers has to
  // be released inside callHandler.
  ZMOA::callHandler("answersAList");
  ZMOA::callHandler("answersNothing");
  // The counter belongs to the first handler alone, which explains one call here against two names
  // in the host's log.
  EXPECT_EQ(calls, 1);
  EXPECT_THAT(host.handlerCalls(), ::testing::ElementsAre("answersAList", "answersNothing"));

  // By host symbol the answer is the caller's.
  EXPECT_EQ(render(own(ZMOA::callHandlerByMoaSymbol(host.symbol("answersAList")))), "[1, [2]]");

  MoaError code = 0;
  EXPECT_EQ(moaErrorOf([] { ZMOA::callHandler("noSuchHandler"); }, &code), "error calling CallHandler");
  EXPECT_EQ(code, Standin::HOST_ERR_NO_HANDLER);
  // The handler is defined, so this failure can only come from turning its name into a host
  // symbol, a step that comes before the call itself.
  host.failCall("StringToSymbol", CODE_X);
  EXPECT_EQ(moaErrorOf([] { ZMOA::callHandler("answersAList"); }, &code), "error calling StringToSymbol");
  EXPECT_EQ(code, CODE_X);
}

TEST_F(MoaHostTest, LingoGlobalsKeepTheirOwnReference) {
  const MoaMmValue list = lingo("[1, 2]");
  ZMOA::setGlobalLingoVariable(Symbol(BETA), list);
  EXPECT_EQ(host.refCount(list), 2);

  // Three references are expected afterwards: one from the literal, one held by the global and one
  // for this reader. Reading a global therefore creates a duty to release.
  const MoaMmValue read = own(ZMOA::getGlobalLingoVariable(Symbol(BETA)));
  EXPECT_EQ(render(read), "[1, 2]");
  EXPECT_EQ(host.refCount(list), 3) << "the reader owns what it read";
  EXPECT_TRUE(host.isVoid(own(ZMOA::getGlobalLingoVariable(Symbol(GAMMA))))) << "a global never set";

  // A name the translator does not hold fails before the host is asked.
  host.failCall("getGlobalVariable", CODE_X);
  EXPECT_EQ(moaErrorOf([] { ZMOA::getGlobalLingoVariable(Symbol(-9)); }),
            "attempt to access out of range or uninitialized Symbol");
  // The fault armed for getGlobalVariable is still waiting, since the unknown symbol failed before
  // reaching it. This read is the one that meets it.
  MoaError code = 0;
  EXPECT_EQ(moaErrorOf([] { ZMOA::getGlobalLingoVariable(Symbol(BETA)); }, &code),
            "error getting global variable");
  EXPECT_EQ(code, CODE_X);
  host.failCall("setGlobalVariable", CODE_X);
  EXPECT_EQ(moaErrorOf([&] { ZMOA::setGlobalLingoVariable(Symbol(BETA), list); }, &code),
            "error setting global variable");
  EXPECT_EQ(code, CODE_X);
  host.clearFaults();
  // The global set at the start survived the failed set and still holds its reference to the list.
  // Clearing the globals drops it before the test ends.
  host.clearGlobals();
}

// A host operation that fails passes its code on unchanged, under the operation's text.
struct HostFailureCase {
  const char* operation;
  const char* message;
  // Receives the values as an argument, so the lambdas in the table need no captures. A row picks
  // its value by index.
  std::function<void(const std::vector<MoaMmValue>&)> run;
};

TEST_F(MoaHostTest, HostFailuresPassTheirCodeOn) {
  // An integer, a string, a list and a property list.
  std::vector<MoaMmValue> values = {lingo("1"), lingo("\"s\""), lingo("[1]"), lingo("[#alpha: 1]")};
  // Each value has to suit its operation, or the row fails too early. A getString row needs the
  // string v[1], for example, because any other type is refused before the text is asked for.
  const HostFailureCase cases[] = {
      {"getValueType", "error getting value type from MOA value", [](auto& v) { ZMOA::getZLong(v[0]); }},
      {"getValueType", "error getting value type from MOA value", [](auto& v) { ZMOA::isValueList(v[2]); }},
      {"ValueToInteger", "error calling ValueToInteger", [](auto& v) { ZMOA::getZSByte(v[0]); }},
      {"ValueStringLength", "error calling ValueStringLength", [](auto& v) { ZMOA::getString(v[1]); }},
      {"ValueToStringPtr", "error calling ValueToStringPtr", [](auto& v) { ZMOA::getString(v[1]); }},
      {"valueAddRef", "error adding reference to MOA value", [](auto& v) { ZMOA::valueAddRef(v[0]); }},
      {"valueAddRef", "error adding reference to MOA value", [](auto& v) { ZMOA::PropList shared(v[3]); }},
      {"ValueRelease", "error releasing MOA value", [](auto& v) { ZMOA::valueRelease(v[0]); }},
      {"integerToValue", "error converting integer to MOA value", [](auto&) { ZMOA::getMoaMmValue(1L); }},
      {"stringToValue", "error converting string to MOA value", [](auto&) { ZMOA::getMoaMmValue("s"); }},
      {"newList", "error creating value list", [](auto&) { ZMOA::createList(); }},
      {"getValueByIndex", "error getting value by index from MOA value",
       [](auto& v) { ZMOA::getValueFromListByIndex(v[2], 0); }},
      {"GetValueByProperty", "error calling GetValueByProperty",
       [](auto& v) { ZMOA::PropList(v[3]).getMoaMmValue(Symbol(ALPHA)); }},
      {"CallHandler", "error calling CallHandler", [](auto&) { ZMOA::callHandler("anything"); }},
  };
  for (const HostFailureCase& c : cases) {
    SCOPED_TRACE(c.operation);
    // The 0 makes the very first call fail, and the 1 limits the fault to that call, so clean-up
    // that uses the same operation can still succeed.
    host.failCall(c.operation, CODE_X, 0, 1);
    MoaError code = 0;
    EXPECT_EQ(moaErrorOf([&] { c.run(values); }, &code), c.message);
    EXPECT_EQ(code, CODE_X);
    // Disarms the fault before the next row, so that a row cannot fail because of a setting left
    // by the one before.
    host.clearFaults();
  }
  // After all the failures, including those within getString, no text may still be on loan from
  // the host.
  EXPECT_EQ(host.lentStrings(), 0u);
}

} // namespace
