#pragma once
// Fixed set-ups the host script can ask for without playing through the
// opening: the test configuration, the standard configuration for a player
// count, a two-player game already in game play, and a small test game state
// with pieces, placed tiles, hands and recorded turns. The test board itself
// is built in TavrelMaps.

#include "model/BasicGameState.h"
#include "model/GameConfiguration.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/PlayerState.h"
#include "model/TavrelMaps.h"
#include "model/TavrelTypes.h"

namespace Tavrel {
namespace TavrelTestUtility {

// The test board for two players.
void setupTestConfiguration(GameConfiguration& configuration);
// The built-in board for the count; a count outside 2 to 4 is refused.
void setupGame(GameConfiguration& configuration, unsigned char playerCount);

// Moves the tile from the deck into the hand; "attempt to draw tile that is
// not in deck" and no change otherwise.
void drawSpecificTile(PlayerState& state, TileType type);
void drawSpecificTiles(BasicGameState& state, PlayerID player, TileType first, TileType second,
                       TileType third, TileType fourth, TileType fifth);
void placePiece(BasicGameState& state, Piece piece, CityID city);
// Draws the tile from its owner's deck, plays it and puts it on the hex.
void drawAndPlaceLandTile(BasicGameState& state, Tile tile, LandID land);
void drawAndPlaceShipTile(BasicGameState& state, Tile tile, WaterID water);
void startGamePlay(BasicGameState& state);

Turn& startTurn(GameState& state);
void endTurn(GameState& state);
Play& startPlay(GameState& state);
void endPlay(GameState& state);

// All 21 pieces of the built-in two-player board placed, then game play. The
// state must be fresh from a reset on that board; another map throws before
// anything changes.
void setupDefaultGame(BasicGameState& state);
// On the test board: a reset, every city full, three tiles placed, five tiles
// in each hand, game play.
void initTestBasicGameState(BasicGameState& state);
// The test board state with two recorded turns of the first player.
void initTestGameState(GameState& state);

} // namespace TavrelTestUtility
} // namespace Tavrel
