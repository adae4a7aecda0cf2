#pragma once
// The computer opponents' maker of computer seats, which the rules reach through
// their own interface.

#include "rules/ComputerPlayers.h"

namespace TavrelAI {

class AIPlayerMaker final : public Tavrel::ComputerPlayers {
public:
  // Makes this maker the one the rules use; answers true, so that a program can set
  // it up in the initialiser of a static.
  static bool setUp();

  bool isComputerType(ZTypes::Symbol type) const override;
  std::unique_ptr<Tavrel::Player> newPlayer(Tavrel::PlayerID seat, Tavrel::GameState& state,
                                            Tavrel::PlayerListener& listener,
                                            ZTypes::Symbol type) const override;
  Tavrel::HandCapacity handCapacity(ZTypes::Symbol type) const override;
};

} // namespace TavrelAI
