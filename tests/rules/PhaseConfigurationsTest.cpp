/*
 * Tests the options kept for each game phase and the conversion of number words to numbers.
 * Indexing by phase gives that phase's own map from option symbol to value symbol; copying and
 * resetting act on all the maps together.
 */
#include "rules/PhaseConfigurations.h"

#include <gtest/gtest.h>

#include "model/TavrelSymbols.h"

namespace Tavrel {
namespace {

TEST(PhaseConfigurations, EachPhaseKeepsItsOwnOptionsAndTheLatestValue) {
  PhaseConfigurations configurations;
  configurations[GamePhase(GamePhase::gameOptions)][playerCount] = value2;
  // Writing the same option again replaces its value, so the map still has one entry.
  configurations[GamePhase(GamePhase::gameOptions)][playerCount] = value3; // a second configurePhase
  configurations[GamePhase(GamePhase::afterGame)][playerCount] = value4;

  EXPECT_EQ(configurations[GamePhase(GamePhase::gameOptions)].at(playerCount), value3);
  EXPECT_EQ(configurations[GamePhase(GamePhase::gameOptions)].size(), 1u);
  EXPECT_EQ(configurations[GamePhase(GamePhase::afterGame)].at(playerCount), value4);
  EXPECT_TRUE(configurations[GamePhase(GamePhase::beforeGame)].empty());
  EXPECT_EQ(configurations.size(), 0u); // the options never count as saved entries
}

TEST(PhaseConfigurations, CopyIsIndependentAndResetEmptiesEveryPhase) {
  PhaseConfigurations configurations;
  // Counting up the stored byte visits each real phase, which relies on their values being
  // consecutive.
  for (ZTypes::ZSByte phase = GamePhase::beforeGame; phase <= GamePhase::afterGame; ++phase) {
    configurations[GamePhase(phase)][host] = value1;
  }
  // Taken before the reset, and const so that the checks below read through the const index
  // operator.
  const PhaseConfigurations copy(configurations);
  configurations.reset();

  for (ZTypes::ZSByte phase = GamePhase::beforeGame; phase <= GamePhase::afterGame; ++phase) {
    EXPECT_TRUE(configurations[GamePhase(phase)].empty()) << int(phase);
    EXPECT_EQ(copy[GamePhase(phase)].at(host), value1) << int(phase);
  }
  EXPECT_EQ(configurations.size(), 0u);
}

TEST(PhaseConfigurations, NoMapOutsideThePhases) {
  PhaseConfigurations configurations;
  // Both values can be built as a GamePhase, so the index operator itself has to refuse them.
  for (const GamePhase phase : {GamePhase(GamePhase::invalidPhase), GamePhase(ZTypes::ZSByte(8))}) {
    EXPECT_THROW(configurations[phase], ZTypes::ZBadParameterException) << int(phase());
  }
}

TEST(SymbolToValue, NumberWordsGiveTheirNumber) {
  const ZTypes::Symbol words[] = {value0, value1, value2, value3, value4, value5, value6, value7};
  // The position in words is the expected number, so the words must stay in ascending order.
  for (unsigned char n = 0; n < 8; ++n) {
    EXPECT_EQ(symbolToValue(words[n]), n);
  }
}

TEST(SymbolToValue, OtherWordsAreRefused) {
  // Includes the symbols directly below value0 and directly above value7, to catch a range check
  // that is off by one.
  for (const ZTypes::Symbol symbol : {player0, ZTypes::Symbol(SymbolNumbers::value0 - 1),
                                      ZTypes::Symbol(SymbolNumbers::value7 + 1), ZTypes::Symbol(-1)}) {
    try {
      symbolToValue(symbol);
      // Records a failure without throwing, so the loop still tries the remaining symbols.
      ADD_FAILURE() << "accepted " << symbol.getZLong();
    } catch (const ZTypes::ZException& e) {
      EXPECT_STREQ(e.what(), "No value established for passed value");
    }
  }
}

} // namespace
} // namespace Tavrel
