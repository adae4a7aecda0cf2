#include "rules/ComputerPlayers.h"

#include "foundation/ZException.h"

namespace Tavrel {

namespace {

// Until a maker is set up there are no computer types: a program of the rules alone
// plays only seats of the host.
class NoComputerPlayers final : public ComputerPlayers {
public:
  bool isComputerType(ZTypes::Symbol) const override { return false; }
  std::unique_ptr<Player> newPlayer(PlayerID, GameState&, PlayerListener&, ZTypes::Symbol) const override {
    Z_THROW(ZTypes::ZException, "no maker of computer players is set up");
  }
  HandCapacity handCapacity(ZTypes::Symbol) const override {
    Z_THROW(ZTypes::ZException, "no maker of computer players is set up");
  }
};

const NoComputerPlayers gNoComputerPlayers;
const ComputerPlayers* gMaker = &gNoComputerPlayers;

} // namespace

const ComputerPlayers& ComputerPlayers::maker() {
  return *gMaker;
}

void ComputerPlayers::setMaker(const ComputerPlayers& maker) {
  gMaker = &maker;
}

} // namespace Tavrel
