#pragma once
// The options the host sets for each phase with configurePhase events: one
// map from a property symbol to a value symbol per phase beforeGame to
// afterGame, addressed by the phase. There is no map for invalidPhase:
// indexing with it, or with any value outside the eight phases, is refused
// with "index out of range".
//
// The maps are reached directly by phase, whatever the logical size. That
// size is 0 from construction and every reset, and nothing raises it, so a
// saved game writes the phase configurations as an empty list.

#include <unordered_map>

#include "foundation/ZTypes.h"
#include "rules/GamePhase.h"

namespace Tavrel {

typedef std::unordered_map<ZTypes::Symbol, ZTypes::Symbol> PhaseConfiguration;

class PhaseConfigurations
    : public ZTypes::IDIndexedContainer<GamePhase,
                                        ZTypes::ZArray<PhaseConfiguration, GamePhase::NUMBER_OF_PHASES>> {
public:
  // Every map emptied, logical size 0.
  void reset();
};

// The number of an option value: value0 to value7 give 0 to 7; any other
// symbol throws "No value established for passed value".
unsigned char symbolToValue(ZTypes::Symbol symbol);

} // namespace Tavrel
