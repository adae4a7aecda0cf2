/*
 * Converts phases to and from their vocabulary words and steps through the fixed cycle of a game.
 * Phase values start at -1, so word offsets and table indexes are the value plus one.
 */
#include "rules/GamePhase.h"

#include "model/TavrelSymbols.h"

namespace Tavrel {

namespace {

// The nine words stand in phase order, invalidPhase first.
constexpr ZTypes::ZLong PHASE_SYMBOL_COUNT = GamePhase::NUMBER_OF_PHASES + 1;
static_assert(SymbolNumbers::afterGame - SymbolNumbers::invalidPhase == PHASE_SYMBOL_COUNT - 1,
              "the phase words are one stretch");

bool isKnownPhase(ZTypes::ZSByte value) {
  return value >= GamePhase::invalidPhase && value <= GamePhase::afterGame;
}

} // namespace

GamePhase::GamePhase(ZTypes::Symbol symbol) : ID(invalidPhase) {
  const ZTypes::ZLong offset = stretchOffset(::Tavrel::invalidPhase, PHASE_SYMBOL_COUNT, symbol);
  if (offset < 0) {
    Z_THROW(ZTypes::ZBadParameterException, "Initializing GamePhase with a bad symbol");
  }
  // Offset 0 is invalidPhase and becomes -1; offset 8 is afterGame and becomes 7.
  mValue = static_cast<ZTypes::ZSByte>(offset - 1);
}

ZTypes::Symbol GamePhase::getSymbol() const {
  if (!isKnownPhase(mValue)) {
    Z_THROW(ZTypes::ZBadParameterException, "bad GamePhase");
  }
  // Counting from beforeGame, the value -1 lands on the word just before it, invalidPhase.
  return stretchSymbol(::Tavrel::beforeGame, mValue);
}

GamePhase GamePhase::getNextPhase() const {
  static constexpr GamePhaseEnum NEXT[PHASE_SYMBOL_COUNT] = {
      invalidPhase,      // invalidPhase
      gameOptions,       // beforeGame
      initGame,          // gameOptions
      handSelection,     // initGame
      cityConfiguration, // handSelection
      gamePlay,          // cityConfiguration
      gameDecision,      // gamePlay
      afterGame,         // gameDecision
      beforeGame         // afterGame
  };
  // Must precede the lookup: a stored byte of 8 would read index 9, past the table's last index 8.
  if (!isKnownPhase(mValue)) {
    Z_THROW(ZTypes::ZException, "Illegal Game Phase");
  }
  return GamePhase(NEXT[mValue + 1]);
}

} // namespace Tavrel
