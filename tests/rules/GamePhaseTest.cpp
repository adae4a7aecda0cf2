/*
 * Checks how a GamePhase converts between its stored byte, its symbol and its successor. One table
 * drives the round trip for each listed phase, and separate tests cover bytes and symbols that lie
 * outside the phases, then comparison by value.
 */
#include "rules/GamePhase.h"

#include <gtest/gtest.h>

#include "model/ModelTestSupport.h"
#include "model/TavrelSymbols.h"

namespace Tavrel {
namespace {

struct PhaseCase {
  const char* name;
  GamePhase phase;
  ZTypes::Symbol symbol;
  GamePhase next;
};

// Unqualified names in the third column are symbols, while the GamePhase:: names are stored
// values. The invalid phase is its own successor, and afterGame leads back to beforeGame.
const PhaseCase PHASES[] = {
    {"invalid", GamePhase::invalidPhase, invalidPhase, GamePhase::invalidPhase},
    {"beforeGame", GamePhase::beforeGame, beforeGame, GamePhase::gameOptions},
    {"gameOptions", GamePhase::gameOptions, gameOptions, GamePhase::initGame},
    {"initGame", GamePhase::initGame, initGame, GamePhase::handSelection},
    {"handSelection", GamePhase::handSelection, handSelection, GamePhase::cityConfiguration},
    {"cityConfiguration", GamePhase::cityConfiguration, cityConfiguration, GamePhase::gamePlay},
    {"gamePlay", GamePhase::gamePlay, gamePlay, GamePhase::gameDecision},
    {"gameDecision", GamePhase::gameDecision, gameDecision, GamePhase::afterGame},
    {"afterGameWraps", GamePhase::afterGame, afterGame, GamePhase::beforeGame},
};

class GamePhaseCases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(GamePhaseCases, SymbolRoundTripAndSuccessor) {
  const PhaseCase& c = GetParam();
  EXPECT_EQ(c.phase.getSymbol(), c.symbol);
  EXPECT_EQ(GamePhase(c.symbol), c.phase);
  EXPECT_EQ(c.phase.getNextPhase(), c.next);
}

INSTANTIATE_TEST_SUITE_P(AllPhases, GamePhaseCases, ::testing::ValuesIn(PHASES),
                         [](const ::testing::TestParamInfo<PhaseCase>& info) { return info.param.name; });

using ModelTestSupport::thrownMessage;

TEST(GamePhase, StoredByteOutsideThePhasesIsRefused) {
  for (const ZTypes::ZSByte value : {ZTypes::ZSByte(8), ZTypes::ZSByte(-2)}) {
    // Building from a byte does not check it, so this line must not throw; the refusal comes when
    // the value is used.
    const GamePhase phase(value);
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { phase.getSymbol(); }), "bad GamePhase");
    EXPECT_EQ(thrownMessage<ZTypes::ZException>([&] { phase.getNextPhase(); }), "Illegal Game Phase");
  }
}

TEST(GamePhase, SymbolsOutsideThePhaseWordsAreRefused) {
  // The words on both sides of the stretch, and words the host made up.
  for (const ZTypes::Symbol symbol :
       {phase, ZTypes::Symbol(SymbolNumbers::invalidPhase - 1), ZTypes::Symbol(SymbolNumbers::afterGame + 1),
        ZTypes::nullSymbol, ZTypes::Symbol(-3)}) {
    // The braces matter: GamePhase(symbol); as a statement would declare a default-constructed
    // variable called symbol and test nothing.
    EXPECT_EQ(thrownMessage<ZTypes::ZBadParameterException>([&] { GamePhase{symbol}; }),
              "Initializing GamePhase with a bad symbol")
        << symbol.getZLong();
  }
}

TEST(GamePhase, ComparesByValue) {
  EXPECT_EQ(GamePhase(), GamePhase(GamePhase::invalidPhase));
  // Byte 5 is the stored value of gamePlay, so both constructors must arrive at the same phase.
  EXPECT_EQ(GamePhase(ZTypes::ZSByte(5)), GamePhase(gamePlay));
  EXPECT_NE(GamePhase(GamePhase::gamePlay), GamePhase(GamePhase::gameDecision));
}

} // namespace
} // namespace Tavrel
