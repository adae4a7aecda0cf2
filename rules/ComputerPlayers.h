#pragma once
// How the rules make computer seats and learn their hand capacities without knowing
// the computer opponents: that layer provides the maker and the library sets it up
// before it plays any game.

#include <memory>

#include "foundation/ZTypes.h"
#include "model/TavrelTypes.h"
#include "rules/Player.h"

namespace Tavrel {

class GameState;
class PlayerListener;

class ComputerPlayers {
public:
  virtual ~ComputerPlayers() = default;

  // AI0, AI1, AI2 and AI3; never throws.
  virtual bool isComputerType(ZTypes::Symbol type) const = 0;
  // A computer player of that type for the seat.
  virtual std::unique_ptr<Player> newPlayer(PlayerID seat, GameState& state, PlayerListener& listener,
                                            ZTypes::Symbol type) const = 0;
  // The hand capacity of that type's computer players.
  virtual HandCapacity handCapacity(ZTypes::Symbol type) const = 0;

  // The maker set up; until one is, a maker that knows no computer type.
  static const ComputerPlayers& maker();
  static void setMaker(const ComputerPlayers& maker);
};

} // namespace Tavrel
