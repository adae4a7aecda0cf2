#pragma once
// The eight phases a game passes through, from before the game to after it.
// invalidPhase is a real state: the time between leaving one phase and
// entering the next. Phase v is the vocabulary word beforeGame + v, and
// invalidPhase the word just before it.

#include "foundation/ZTypes.h"

namespace Tavrel {

class GamePhase : public ZTypes::ID<ZTypes::ZSByte> {
public:
  enum GamePhaseEnum : ZTypes::ZSByte {
    invalidPhase = -1,
    beforeGame = 0,
    gameOptions,
    initGame,
    handSelection,
    cityConfiguration,
    gamePlay,
    gameDecision,
    afterGame
  };
  static constexpr int NUMBER_OF_PHASES = 8; // invalidPhase not counted

  constexpr GamePhase() : ID(invalidPhase) {}
  constexpr GamePhase(GamePhaseEnum value) : ID(value) {}
  // A stored byte, as a saved game holds it; not checked here.
  constexpr explicit GamePhase(ZTypes::ZSByte value) : ID(value) {}
  // invalidPhase ... afterGame; any other symbol throws
  // "Initializing GamePhase with a bad symbol".
  explicit GamePhase(ZTypes::Symbol symbol);

  constexpr ZTypes::ZSByte operator()() const { return mValue; }

  // Throws "bad GamePhase" for a value outside -1 to 7.
  ZTypes::Symbol getSymbol() const;
  // The phase that follows: afterGame wraps round to beforeGame so that one
  // application state can play game after game; invalidPhase stays where it
  // is. Throws "Illegal Game Phase" for a value outside -1 to 7.
  GamePhase getNextPhase() const;

  // Hand selection, city configuration and game play: the phases that play
  // turns.
  constexpr bool hasTurns() const { return mValue >= handSelection && mValue <= gamePlay; }
  // City configuration and game play, where a turn's exit passes play on to
  // the next player.
  constexpr bool passesTurnsOn() const { return mValue == cityConfiguration || mValue == gamePlay; }
};

} // namespace Tavrel
