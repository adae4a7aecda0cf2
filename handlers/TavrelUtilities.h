#pragma once
// Host forms of the game's small values (players, hexes, pieces, tile types,
// tiles and sets of tile types) and of the saved-game text, which travels to
// and from the movie as a list of strings.

#include <cstddef>
#include <string>
#include <vector>

#include "host/ZMOAUtilities.h"
#include "model/TavrelTypes.h"

namespace ZMOA {

// Sign-extended integers: -1 is no player (or the system player) and no hex.
MoaMmValue getMoaMmValue(Tavrel::PlayerID player);
MoaMmValue getMoaMmValue(Tavrel::HexID hex);
// #buddha, #helmet or #rice; any other piece throws.
MoaMmValue getMoaMmValue(Tavrel::Piece piece);
// #buddha2 ... #tile_exchange, #nothing; any other value throws.
MoaMmValue getMoaMmValue(Tavrel::TileType type);
// [#player: owner, #type: tile type]; the empty tile is [#player: -1, #type: #nothing].
MoaMmValue getMoaMmValue(const Tavrel::Tile& tile);
// The stored tile types as a list of symbols, in ascending order.
MoaMmValue getMoaMmValue(const Tavrel::TileTypeSet& tiles);

Tavrel::Tile translateTile(const PropList& tile);

// Integers read into the game's narrow identifiers. A number that does not fit
// the identifier's width is refused: kept to its low bits it would name
// another player or hex.
Tavrel::PlayerID translatePlayerID(const MoaMmValue& value);
Tavrel::HexID translateHexID(const MoaMmValue& value);

// The saved-game text read back: a list (linear or property list) gives one
// string per entry in order, pieces of any length; a single string is the
// whole text, cut into pieces. Anything else throws "specified value not a
// ZLong".
void getStringVector(const MoaMmValue& value, std::vector<std::string>& pieces);

} // namespace ZMOA

namespace Tavrel {

// The longest string of the saved-game text handed to the movie.
constexpr std::size_t SAVED_GAME_PIECE_LENGTH = 1024;

// Replaces the pieces with the text's consecutive pieces of
// SAVED_GAME_PIECE_LENGTH characters, the last one shorter; an empty text gives
// none.
void splitString(const std::string& text, std::vector<std::string>& pieces);
// The pieces joined in order, without separators.
std::string joinStrings(const std::vector<std::string>& pieces);

} // namespace Tavrel

// --- Hex addresses and hex records ------------------------------------------------

#include "model/MapConfiguration.h"
#include "model/TavrelGeometry.h"

namespace ZMOA {

// [column, row]; the good and valid flags are not part of the form.
MoaMmValue getMoaMmValue(const Tavrel::HexAddress& address);
// [#type: kind, #address: [column, row], #cityID, #landID or #waterID: index].
MoaMmValue getMoaMmValue(const Tavrel::HexRecord& record);

} // namespace ZMOA
