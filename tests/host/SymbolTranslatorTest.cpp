/*
 * Checks the two-way table between the engine's symbol numbers and the host's symbols. Registered
 * words have numbers from 0 up, while a host symbol met for the first time through getSymbol is
 * given the next negative number. Going back from a number to a host symbol works only for numbers
 * that were registered or handed out, and the look-ups answer the same questions without changing
 * the table. The last tests cover the reference the translator holds on the host's value
 * interface.
 */
#include "MoaHostFixture.h"

#include <iostream>
#include <limits>
#include <sstream>

namespace {

using namespace MoaTesting;
using ZMOA::SymbolTranslator;
using ZTypes::Symbol;

constexpr MoaError CODE_X = ZMOA::moaCode(0x80040301u);

class SymbolTranslatorTest : public MoaHostTest {
protected:
  // The engine symbol of a Lingo symbol passed in as a value.
  Symbol fromLingo(const std::string& name) { return translator->getSymbol(lingo("#" + name)); }
  // Goes from number to host symbol to name, so it tests the direction opposite to fromLingo.
  std::string nameOf(Symbol symbol) { return host.symbolName(translator->getMoaMmSymbol(symbol)); }
};

TEST_F(SymbolTranslatorTest, RegisteredWordsTranslateBothWays) {
  EXPECT_EQ(nameOf(Symbol(ERROR_WORD)), "error");
  EXPECT_EQ(fromLingo("error"), Symbol(ERROR_WORD));
  EXPECT_EQ(fromLingo("beta"), Symbol(BETA));
  // Lingo symbols ignore case.
  EXPECT_EQ(translator->getSymbol("GAMMA"), Symbol(GAMMA));

  // The translator creates a new value here and the caller has to release it, which own()
  // arranges.
  const MoaMmValue value = own(translator->getMoaMmValue(Symbol(ALPHA)));
  EXPECT_EQ(render(value), "#alpha");
}

TEST_F(SymbolTranslatorTest, UnknownHostSymbolsGetNegativeNumbersInOrderOfFirstSight) {
  EXPECT_EQ(fromLingo("first"), Symbol(-1));
  EXPECT_EQ(translator->getSymbol("second"), Symbol(-2));
  // Neither the other case nor the other overload may use up a number: "first" stays -1 and
  // "second" stays -2, so "third" gets -3.
  EXPECT_EQ(fromLingo("FIRST"), Symbol(-1));
  EXPECT_EQ(fromLingo("second"), Symbol(-2));
  EXPECT_EQ(fromLingo("third"), Symbol(-3));

  EXPECT_EQ(nameOf(Symbol(-1)), "first");
  EXPECT_EQ(render(own(translator->getMoaMmValue(Symbol(-3)))), "#third");

  // The look-ups report without handing out numbers.
  const SymbolTranslator::Result unseen = translator->lookupString("fourth");
  EXPECT_FALSE(unseen.found);
  // 0 is also the number of a registered word, so a caller must go by found and not by the symbol.
  // The host symbol is filled in all the same.
  EXPECT_EQ(unseen.symbol, Symbol(0));
  EXPECT_EQ(unseen.moaSym, host.symbol("fourth"));
  // The next free number is still -4, which shows that the look-up before it used none up.
  EXPECT_EQ(fromLingo("fourth"), Symbol(-4));
}

TEST_F(SymbolTranslatorTest, NumbersNeverRegisteredOrHandedOutAreRefused) {
  translator->getSymbol("first");
  translator->getSymbol("second");
  // The nearest numbers on both sides come first: -3 follows the two handed out, and 4 follows the
  // last word. The smallest long has no positive counterpart, so an index made by changing its
  // sign would overflow.
  const Symbol refused[] = {Symbol(-3), Symbol(LAST_WORD + 1), Symbol(400),
                            Symbol(std::numeric_limits<ZTypes::ZLong>::min()),
                            Symbol(std::numeric_limits<ZTypes::ZLong>::max())};
  for (const Symbol symbol : refused) {
    SCOPED_TRACE(symbol.getZLong());
    EXPECT_FALSE(translator->lookupSymbol(symbol).found);
    MoaError code = 0;
    EXPECT_EQ(moaErrorOf([&] { translator->getMoaMmSymbol(symbol); }, &code),
              "attempt to access out of range or uninitialized Symbol");
    EXPECT_EQ(code, ZMOA::ERR_NULL_ARGUMENT);
    EXPECT_EQ(moaErrorOf([&] { translator->getMoaMmValue(symbol); }),
              "attempt to access out of range or uninitialized Symbol");
  }
}

// The table starts out for words up to 3, so 400 lies well beyond it. Growing must leave the
// numbers 4 to 399 marked as unregistered and not readable as some host symbol.
TEST_F(SymbolTranslatorTest, ExplicitTableGrowsForASymbolBeyondItsSize) {
  translator->insertSymbol(Symbol(400), "far");
  EXPECT_EQ(nameOf(Symbol(400)), "far");
  EXPECT_EQ(fromLingo("far"), Symbol(400));
  for (ZTypes::ZLong gap = LAST_WORD + 1; gap < 400; ++gap) {
    ASSERT_FALSE(translator->lookupSymbol(Symbol(gap)).found) << gap;
  }
  // The grown table still takes symbols up to its new end and beyond.
  translator->insertSymbol(Symbol(801), "farther");
  translator->insertSymbol(Symbol(802), "farthest");
  EXPECT_EQ(nameOf(Symbol(801)), "farther");
  EXPECT_EQ(nameOf(Symbol(802)), "farthest");
}

// Two kinds of repetition. GAMMA gets a new name, so its number now leads to "delta". The host
// symbol alpha gets a second number, 11, which the reverse direction now answers, while the old
// number 1 still leads to alpha.
TEST_F(SymbolTranslatorTest, ALaterRegistrationOfTheSameHostSymbolTakesOverTheReverseMapping) {
  translator->insertSymbol(Symbol(GAMMA), "delta");
  translator->insertSymbol(Symbol(ALPHA + 10), "ALPHA");
  EXPECT_EQ(fromLingo("alpha"), Symbol(ALPHA + 10));
  EXPECT_EQ(nameOf(Symbol(ALPHA)), "alpha");
  EXPECT_EQ(nameOf(Symbol(GAMMA)), "delta");
}

TEST_F(SymbolTranslatorTest, RefusedInsertionsRecordNothing) {
  MoaError code = 0;
  EXPECT_EQ(moaErrorOf([&] { translator->insertSymbol(Symbol(-1), "negative"); }, &code),
            "illegal explicit Symbol value");
  EXPECT_EQ(code, ZMOA::ERR_NULL_ARGUMENT);
  // The look-up uses the host's symbol for the name and must find no number recorded for it.
  EXPECT_FALSE(translator->lookupString("negative").found);

  host.failCall("StringToSymbol", CODE_X);
  EXPECT_EQ(moaErrorOf([&] { translator->insertSymbol(Symbol(10), "ten"); }, &code),
            "error calling StringToSymbol");
  EXPECT_EQ(code, CODE_X);
  // The host has to work again before the look-up, so that the answer reflects the table alone.
  host.clearFaults();
  EXPECT_FALSE(translator->lookupSymbol(Symbol(10)).found);
}

TEST_F(SymbolTranslatorTest, HostFailuresCarryTheHostCode) {
  // An integer, so the host's own type check fails and its code has to come through.
  const MoaMmValue notASymbol = lingo("12");
  MoaError code = 0;
  EXPECT_EQ(moaErrorOf([&] { translator->getSymbol(notASymbol); }, &code),
            "error converting MoaMmValue to MoaMmSymbol (wasn't really a symbol?)");
  EXPECT_EQ(code, Standin::HOST_ERR_WRONG_TYPE);

  host.failCall("SymbolToValue", CODE_X);
  EXPECT_EQ(moaErrorOf([&] { translator->getMoaMmValue(Symbol(ALPHA)); }, &code),
            "error calling SymbolToValue");
  EXPECT_EQ(code, CODE_X);
}

TEST_F(BareHostTest, TranslatorHoldsItsOwnReferenceOnTheValueInterface) {
  EXPECT_EQ(moaErrorOf([] { SymbolTranslator(nullptr, 10); }), "null argument thePIMoaMmValue");

  ASSERT_EQ(ZMOA::initGlobals(host.callback(), host.calloc()), ZMOA::kMoaErr_NoErr);
  const MoaUlong before = host.interfaceReferences(IID_MOA_MM_VALUE);
  {
    SymbolTranslator translator(ZMOA::Globals::gPMmValue, 10);
    // The block ends the translator's life, so the count can be checked both with its extra
    // reference and after it is given back.
    EXPECT_EQ(host.interfaceReferences(IID_MOA_MM_VALUE), before + 1);
  }
  EXPECT_EQ(host.interfaceReferences(IID_MOA_MM_VALUE), before);
  EXPECT_EQ(ZMOA::disposeGlobals(), ZMOA::kMoaErr_NoErr);
}

TEST_F(BareHostTest, AFailedReleaseAtDestructionGoesToTheErrorStream) {
  ASSERT_EQ(ZMOA::initGlobals(host.callback(), host.calloc()), ZMOA::kMoaErr_NoErr);
  std::ostringstream errors;
  // The error stream must get its own buffer back before errors is destroyed, or it would go on
  // writing to a buffer that no longer exists.
  std::streambuf* const saved = std::cerr.rdbuf(errors.rdbuf());
  {
    SymbolTranslator translator(ZMOA::Globals::gPMmValue, 10);
    // Only one release is made to fail, the translator's. The engine's own release of the same
    // interface in disposeGlobals must succeed again.
    host.failCall("IMoaMmValue::Release", CODE_X, 0, 1);
  }
  std::cerr.rdbuf(saved);
  EXPECT_THAT(errors.str(), ::testing::HasSubstr("error releasing interface"));
  EXPECT_THAT(errors.str(), ::testing::HasSubstr(std::to_string(CODE_X)));
  EXPECT_EQ(ZMOA::disposeGlobals(), ZMOA::kMoaErr_NoErr);
}

} // namespace
