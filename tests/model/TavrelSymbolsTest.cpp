/*
 * Checks the fixed vocabulary of words and numbers, the arithmetic on runs of consecutive words,
 * and the registration of the vocabulary with a host. The first two need no host. The registration
 * tests call initTavrelSymbolsTranslator against a TestHost and reach the result through the
 * global gPSymTrans, which their fixture clears before and deletes after each test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "ModelTestSupport.h"
#include "TestHost.h"
#include "host/SymbolTranslator.h"
#include "host/ZMOAError.h"
#include "host/ZMOAGlobals.h"
#include "model/TavrelSymbols.h"

namespace {

using ZTypes::Symbol;
using namespace Tavrel;

// The numbers are stored in saved games, so a word inserted in the middle would shift the later
// ones and change what old games mean.
TEST(TavrelSymbolsTest, NumbersAreTheSavedGameFormat) {
  const struct {
    Symbol symbol;
    int number;
    const char* name;
  } cases[] = {
      {illegal, 1, "illegal"},
      {city, 2, "city"},
      {land, 6, "land"},
      {buddha, 9, "buddha"},
      {buddhaType, 15, "buddhaType"},
      {player, 24, "player"},
      {mapID, 41, "mapID"},
      {original, 47, "original"},
      {beginGame, 52, "beginGame"},
      {message, 80, "message"},
      {player0, 104, "player0"},
      {cityID, 109, "cityID"},
      {gameMap, 131, "gameMap"},
      {AI0, 132, "AI0"},
      {value0, 143, "value0"},
      {notRelevant, 151, "notRelevant"},
      {buddhaScore, 156, "buddhaScore"},
      {assessment, 163, "assessment"},
      {invalidPhase, 169, "invalidPhase"},
      {illegalMessage, 178, "illegalMessage"},
      {OK, 179, "OK"},
      {update, 180, "update"},
      {invalidMap, 269, "invalidMap"},
      {invalidEvent, 270, "invalidEvent"},
      {enterPhase, 271, "enterPhase"},
      {pieceCapture, 290, "pieceCapture"},
      {illegalTile, 291, "illegalTile"},
      {buddha2, 292, "buddha2"},
      {piece_exchange, 310, "piece_exchange"},
      {nothing, 312, "nothing"},
      {LAST_TAVREL_SYMBOL, 313, "LAST_TAVREL_SYMBOL"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.number, c.symbol.getZLong()) << c.name;
    EXPECT_STREQ(c.name, tavrelSymbolName(c.number));
  }
  EXPECT_STREQ("error", tavrelSymbolName(0));
  // Numbers just outside 0 to 313 have no name and give null, unlike 0, which is a word of its
  // own.
  EXPECT_EQ(nullptr, tavrelSymbolName(-1));
  EXPECT_EQ(nullptr, tavrelSymbolName(314));

  // Every name is its own host symbol: no two differ only in case.
  std::set<std::string> folded;
  for (int n = 0; n <= SymbolNumbers::LAST_TAVREL_SYMBOL; ++n) {
    std::string name = tavrelSymbolName(n);
    for (char& ch : name) {
      // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
      // to unsigned char.
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    folded.insert(name);
  }
  // A set drops duplicates, so it reaches 314 only if the names 0 to 313 all differ after folding.
  EXPECT_EQ(314u, folded.size());
}

TEST(TavrelSymbolsTest, StretchesMapValuesOntoWords) {
  EXPECT_EQ(buddha3, stretchSymbol(buddha2, 1));
  // The run starts at buddha2, 292, and is 20 long: buddha4 is 294, offset 2, and tile_exchange is
  // 311, offset 19. nothing, 312, and illegalTile, 291, lie just outside it.
  EXPECT_EQ(2, stretchOffset(buddha2, 20, buddha4));
  EXPECT_EQ(19, stretchOffset(buddha2, 20, tile_exchange));
  EXPECT_EQ(-1, stretchOffset(buddha2, 20, nothing));
  EXPECT_EQ(-1, stretchOffset(buddha2, 20, illegalTile));
  // The lowest 32-bit value, written as a difference because 2147483648 does not fit in an int.
  // Subtracting 292 from it in 32 bits would overflow.
  EXPECT_EQ(-1, stretchOffset(buddha2, 20, Symbol(-2147483647 - 1)));
}

class SymbolRegistrationTest : public ::testing::Test {
protected:
  SymbolRegistrationTest() { ZMOA::Globals::gPSymTrans = nullptr; }
  ~SymbolRegistrationTest() override {
    // The translator must go before the reference count is read, as it uses the host's interface.
    // host is a member and is destroyed only after this body.
    delete ZMOA::Globals::gPSymTrans;
    ZMOA::Globals::gPSymTrans = nullptr;
    EXPECT_EQ(0u, host.interfaceReferences());
    EXPECT_TRUE(host.violations().empty());
  }

  Standin::TestHost host;
};

TEST_F(SymbolRegistrationTest, RegistersEveryWordUnderItsNumber) {
  initTavrelSymbolsTranslator(host.valueInterface());
  ZMOA::SymbolTranslator* const translator = ZMOA::Globals::gPSymTrans;
  ASSERT_NE(nullptr, translator);

  for (int n = 0; n <= SymbolNumbers::LAST_TAVREL_SYMBOL; ++n) {
    const char* const name = tavrelSymbolName(n);
    ASSERT_EQ(host.symbol(name), translator->getMoaMmSymbol(Symbol(n))) << name;
    ASSERT_EQ(Symbol(n), translator->getSymbol(name)) << name;
  }
  EXPECT_EQ("error", host.symbolName(translator->getMoaMmSymbol(Symbol(0))));
  EXPECT_EQ(Symbol(179), translator->getSymbol("OK"));
  EXPECT_EQ(Symbol(180), translator->getSymbol("update"));
  EXPECT_EQ(Symbol(269), translator->getSymbol("invalidMap"));
  EXPECT_EQ(Symbol(271), translator->getSymbol("enterPhase"));
  EXPECT_EQ(Symbol(290), translator->getSymbol("pieceCapture"));
  EXPECT_EQ(Symbol(292), translator->getSymbol("buddha2"));
  EXPECT_EQ(Symbol(312), translator->getSymbol("nothing"));
  EXPECT_EQ(Symbol(313), translator->getSymbol("LAST_TAVREL_SYMBOL"));

  // Exactly the vocabulary: nothing above it, and other names become dynamic.
  EXPECT_FALSE(translator->lookupSymbol(Symbol(314)).found);
  // Must come before the getSymbol calls below, since the first unknown name receives -1. Later
  // names count down, and a repeated name keeps its number.
  EXPECT_FALSE(translator->lookupSymbol(Symbol(-1)).found);
  EXPECT_EQ(Symbol(-1), translator->getSymbol("myCustomMap"));
  EXPECT_EQ(Symbol(-2), translator->getSymbol("anotherMap"));
  EXPECT_EQ(Symbol(-1), translator->getSymbol("myCustomMap"));
}

TEST_F(SymbolRegistrationTest, NullValueInterfaceCreatesNothing) {
  // A marker address that is only compared, never followed. It must be replaced by null before the
  // test ends, or the fixture would delete it.
  ZMOA::SymbolTranslator* const earlier = reinterpret_cast<ZMOA::SymbolTranslator*>(0x10);
  ZMOA::Globals::gPSymTrans = earlier;
  MoaError code = 0;
  const std::string message = ModelTestSupport::thrownMessage<ZMOA::ZMOAError>([&] {
    try {
      initTavrelSymbolsTranslator(nullptr);
    } catch (const ZMOA::ZMOAError& e) {
      // thrownMessage returns only the text, so the code is saved here and the same exception
      // passed on.
      code = e.getCode();
      throw;
    }
  });
  EXPECT_EQ("pMmValue is null", message);
  EXPECT_EQ(ZMOA::ERR_NULL_ARGUMENT, code);
  EXPECT_EQ(earlier, ZMOA::Globals::gPSymTrans);
  ZMOA::Globals::gPSymTrans = nullptr;
}

TEST_F(SymbolRegistrationTest, AFailedRegistrationKeepsTheWordsBeforeIt) {
  const MoaError hostCode = ZMOA::moaCode(0x80040777u);
  // The fault strikes at word 10: words 0 to 9 are already registered.
  host.failCall("StringToSymbol", hostCode, 10, 1);
  MoaError code = 0;
  try {
    initTavrelSymbolsTranslator(host.valueInterface());
    ADD_FAILURE() << "no error";
  } catch (const ZMOA::ZMOAError& e) {
    code = e.getCode();
  }
  EXPECT_EQ(hostCode, code);
  host.clearFaults();
  ZMOA::SymbolTranslator* const translator = ZMOA::Globals::gPSymTrans;
  // The translator stays in the global after the exception, so the fixture still has to delete it.
  ASSERT_NE(nullptr, translator);
  EXPECT_TRUE(translator->lookupSymbol(Symbol(9)).found);
  EXPECT_FALSE(translator->lookupSymbol(Symbol(10)).found);
  // Registration stops at the failing word and does not go on to the next.
  EXPECT_FALSE(translator->lookupSymbol(Symbol(11)).found);
}

} // namespace
