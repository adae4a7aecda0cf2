/*
 * Checks the property list holder against a test host that counts references and live values. A
 * PropList either makes a new list or shares one it is given; entries go in and out by symbol, and
 * release() hands the list to the caller and leaves the holder voided. The tests follow the
 * reference counts through these steps, and the fixture's final check catches values left behind.
 * The two helpers that catch exceptions turn them into text, so a refusal can be compared in one
 * line.
 */
#include "MoaHostFixture.h"

#include "host/PropList.h"

namespace {

using namespace MoaTesting;
using ZMOA::PropList;
using ZTypes::Symbol;

// Runs `action` and answers the message of the engine exception it throws, with the
// exception's kind.
template <typename Action> std::string engineErrorOf(Action action) {
  // The first clause that matches wins, so the general ZException stands last; placed earlier it
  // would also take the kinds derived from it.
  try {
    action();
  } catch (const ZMOA::ZMOAError& error) {
    return std::string("ZMOAError: ") + error.what();
  } catch (const ZTypes::ZBadParameterException& error) {
    return std::string("ZBadParameterException: ") + error.what();
  } catch (const ZTypes::ZException& error) {
    return std::string("ZException: ") + error.what();
  }
  return "";
}

TEST_F(MoaHostTest, PropListKeepsTheKeysInTheOrderTheyWereFirstSet) {
  PropList list = ZMOA::createPropList();
  const MoaMmValue one = lingo("1");
  const MoaMmValue two = lingo("2");
  const MoaMmValue three = lingo("3");
  // The free functions and the member functions work on the same list, so they are mixed here on
  // purpose.
  ZMOA::setProperty(list, Symbol(GAMMA), one);
  list.setMoaMmValue(Symbol(ALPHA), two);
  list.setMoaMmValue(Symbol(GAMMA), three);
  // A host symbol the vocabulary lacks is as good a key as any word.
  const Symbol outsider = translator->getSymbol("outsider");
  list.setMoaMmValue(outsider, one);

  EXPECT_EQ(render(ZMOA::getProperty(list, Symbol(GAMMA))), "3");
  EXPECT_EQ(render(list.getMoaMmValue(outsider)), "1");
  // The stored values stay the caller's: the list holds references of its own, and
  // gave back the one it held for gamma's first value.
  EXPECT_EQ(host.refCount(one), 2);
  // Both counts are the test's own reference plus one entry: outsider for the first value, gamma
  // for the third.
  EXPECT_EQ(host.refCount(three), 2);
  // Setting gamma again replaced its value in place, so it still comes first.
  EXPECT_EQ(render(own(list.release())), "[#gamma: 3, #alpha: 2, #outsider: 1]");
}

TEST_F(MoaHostTest, PropListReadingAnAbsentKeyFails) {
  PropList list;
  list.setMoaMmValue(Symbol(ALPHA), lingo("1"));
  MoaError code = 0;
  EXPECT_EQ(moaErrorOf([&] { list.getMoaMmValue(Symbol(BETA)); }, &code), "error calling GetValueByProperty");
  EXPECT_EQ(code, Standin::HOST_ERR_NO_PROPERTY);
}

TEST_F(MoaHostTest, PropListTypedEntriesAreConvertedAndGivenBack) {
  PropList list;
  list.setMoaMmValue(Symbol(ALPHA), 12L);
  list.setMoaMmValue(Symbol(BETA), "text");
  list.setMoaMmValue(Symbol(GAMMA), Symbol(ALPHA));
  list.setMoaMmValue(Symbol(ERROR_WORD), std::string("more"));
  const MoaMmValue value = own(list.release());
  EXPECT_EQ(render(value), "[#alpha: 12, #beta: \"text\", #gamma: #alpha, #error: \"more\"]");
  // The list, its four keys and four values: nothing else stayed alive.
  EXPECT_EQ(host.liveValues(), 9u);
}

TEST_F(MoaHostTest, VoidedPropListRefusesEverythingAndReleasesNothing) {
  MoaMmValue handedOut{};
  {
    PropList list;
    list.setMoaMmValue(Symbol(ALPHA), 1L);
    handedOut = own(list.release());
    // Still 1, because release() passes on the holder's reference and does not add another.
    EXPECT_EQ(host.refCount(handedOut), 1);

    EXPECT_EQ(engineErrorOf([&] { list.release(); }), "ZException: attempt to manipulate voided list");
    EXPECT_EQ(engineErrorOf([&] { list.setMoaMmValue(Symbol(BETA), handedOut); }),
              "ZException: attempt to manipulate voided list");
    // Reading throws a different kind than setting and releasing do, though the text is the same,
    // so a caller that catches by kind sees a difference.
    EXPECT_EQ(engineErrorOf([&] { list.getMoaMmValue(Symbol(ALPHA)); }),
              "ZBadParameterException: attempt to manipulate voided list");
    // A typed entry is converted before the refusal; the converted value must not stay behind.
    EXPECT_EQ(engineErrorOf([&] { list.setMoaMmValue(Symbol(BETA), "lost"); }),
              "ZException: attempt to manipulate voided list");
  }
  EXPECT_EQ(host.refCount(handedOut), 1) << "the voided holder released nothing";
  EXPECT_EQ(render(handedOut), "[#alpha: 1]");
}

TEST_F(MoaHostTest, PropListSharesTheCallersList) {
  const MoaMmValue linear = lingo("[1, 2]");
  // A linear list is a list too, but it has no keys, so the constructor turns it down before
  // taking a reference.
  EXPECT_EQ(engineErrorOf([&] { PropList refused(linear); }), "ZBadParameterException: bad MoaMmValue");
  EXPECT_EQ(host.refCount(linear), 1) << "no reference taken";

  const MoaMmValue shared = lingo("[#beta: 5]");
  {
    // The holder adds its own reference to the caller's, making 2, and the copy makes 3; each
    // gives back one when its block ends.
    PropList holder(shared);
    EXPECT_EQ(host.refCount(shared), 2);
    {
      const PropList copy(holder);
      EXPECT_EQ(host.refCount(shared), 3);
      EXPECT_EQ(render(copy.getMoaMmValue(Symbol(BETA))), "5");
    }
    // No copy of the list is made, so this entry also appears in the caller's value, as the last
    // check shows.
    holder.setMoaMmValue(Symbol(ALPHA), 6L);
    EXPECT_EQ(host.refCount(shared), 2);
  }
  EXPECT_EQ(host.refCount(shared), 1);
  EXPECT_EQ(render(shared), "[#beta: 5, #alpha: 6]");
}

TEST_F(MoaHostTest, PropListHostFailuresCarryTheHostCode) {
  constexpr MoaError CODE_X = ZMOA::moaCode(0x80040301u);
  PropList list;
  const MoaMmValue value = lingo("1");

  // The exception must carry the host's code unchanged, with a text naming the call that failed.
  host.failCall("AppendValueToPropList", CODE_X);
  MoaError code = 0;
  EXPECT_EQ(moaErrorOf([&] { list.setMoaMmValue(Symbol(ALPHA), value); }, &code),
            "error calling AppendValueToPropList");
  EXPECT_EQ(code, CODE_X);

  host.clearFaults();

  // Here the constructor itself throws, so no holder comes into being and nothing may be left to
  // release.
  host.failCall("newPropList", CODE_X);
  EXPECT_EQ(moaErrorOf([&] { PropList refused; }, &code), "error creating property list");
  EXPECT_EQ(code, CODE_X);
  host.clearFaults();
}

} // namespace
