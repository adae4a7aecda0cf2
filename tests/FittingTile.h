#pragma once
// The simplest legal move of a driven game, shared by the flow tests and the
// saved-game benchmark: the first tile of the player's hand that an empty hex
// takes, with the first empty land or water hex of its kind. Tile exchanges,
// and tiles for neither land nor water, are passed over; the type is nothing
// when no tile fits.

#include "model/BasicGameState.h"
#include "model/MapConfiguration.h"
#include "model/PlayerState.h"
#include "model/TavrelTypes.h"

namespace TavrelTestSupport {

struct FittingTile {
  Tavrel::TileType type = Tavrel::NULL_TILE_TYPE;
  Tavrel::LandID land;   // for a land tile
  Tavrel::WaterID water; // for a ship
};

inline FittingTile firstFittingTile(const Tavrel::BasicGameState& state, Tavrel::PlayerID player) {
  const Tavrel::MapConfiguration& map = state.configuration().getMapConfiguration();
  FittingTile fitting;
  for (const Tavrel::TileType type : state.getPlayerState(player).hand()) {
    if (type.isWater()) {
      for (int water = 0; water <= map.getMaxWaterID()(); ++water) {
        if (!state.getWaterHexContents(Tavrel::WaterID(water)).type().exists()) {
          fitting.type = type;
          fitting.water = Tavrel::WaterID(water);
          return fitting;
        }
      }
    } else if (type.isLand() && !type.isTileExchange()) {
      for (int land = 0; land <= map.getMaxLandID()(); ++land) {
        if (!state.getLandHexContents(Tavrel::LandID(land)).type().exists()) {
          fitting.type = type;
          fitting.land = Tavrel::LandID(land);
          return fitting;
        }
      }
    }
  }
  return fitting;
}

} // namespace TavrelTestSupport
