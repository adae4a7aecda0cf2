#pragma once
// The boards shipped with the game: the built-in board for two, three and
// four players and the small test board. Each builder replaces whatever the
// configuration held, with a copy of the board built once when a store of
// built boards is registered (BuiltInBoards).

#include "model/MapConfiguration.h"

namespace Tavrel {

void initMap2p(MapConfiguration& map);
void initMap3p(MapConfiguration& map);
void initMap4p(MapConfiguration& map);

namespace TavrelTestUtility {

// Three one-piece cities, one three-piece city, five land and twenty water hexes.
void initTestMap(MapConfiguration& map);

} // namespace TavrelTestUtility

} // namespace Tavrel
