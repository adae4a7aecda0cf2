/*
 * Builds ready-made game states for tests: it puts pieces into cities, draws chosen tiles, places
 * them, and records turns, all through the state's own operations. The small helpers each do one
 * step, and the three larger set-ups chain them: pieces first, then the game play phase, then
 * tiles. initTestGameState builds on initTestBasicGameState and adds recorded turns on top. The
 * caller sets up the matching board beforehand, because the city and hex numbers here are fixed.
 */
#include "model/TavrelTestUtility.h"

#include "foundation/ZException.h"

namespace Tavrel {
namespace TavrelTestUtility {

namespace {

const Piece BUDDHA(InfluenceType::buddhaType);
const Piece HELMET(InfluenceType::helmetType);
const Piece RICE(InfluenceType::riceType);

// One row of a set-up table. The default table has seven pieces of each kind, 21 in all; the test
// table has two of each, with city 2 taking three of the six.
struct CityPiece {
  int city;
  Piece piece;
};

// Every city of the built-in two-player board full: cities 2 and 12 hold two
// pieces, city 7 three.
const CityPiece DEFAULT_GAME_PIECES[] = {
    {0, BUDDHA},  {4, BUDDHA},  {6, BUDDHA},  {10, BUDDHA}, {13, BUDDHA}, {1, HELMET}, {5, HELMET},
    {11, HELMET}, {15, HELMET}, {3, RICE},    {8, RICE},    {9, RICE},    {14, RICE},  {16, RICE},
    {2, BUDDHA},  {2, HELMET},  {12, HELMET}, {12, RICE},   {7, BUDDHA},  {7, HELMET}, {7, RICE},
};

// Both pieces of each kind on the test board.
const CityPiece TEST_GAME_PIECES[] = {
    {0, BUDDHA}, {1, RICE}, {2, BUDDHA}, {2, HELMET}, {2, RICE}, {3, HELMET},
};

// The cast selects the constexpr ZSByte constructor; a plain 0 would go through the int one, which
// narrows and range checks.
const PlayerID PLAYER0(static_cast<ZTypes::ZSByte>(0));
const PlayerID PLAYER1(static_cast<ZTypes::ZSByte>(1));

} // namespace

void setupTestConfiguration(GameConfiguration& configuration) {
  configuration.setupTestMap(2);
}

void setupGame(GameConfiguration& configuration, unsigned char playerCount) {
  configuration.setupOriginalMap(playerCount);
}

void drawSpecificTile(PlayerState& state, TileType type) {
  if (!state.isTileInDeck(type)) {
    Z_THROW(ZTypes::ZException, "attempt to draw tile that is not in deck");
  }
  state.moveTileFromDeckToHand(type);
}

// Not all or nothing: if the third type is missing from the deck, the exception leaves the first
// two in the hand.
void drawSpecificTiles(BasicGameState& state, PlayerID player, TileType first, TileType second,
                       TileType third, TileType fourth, TileType fifth) {
  PlayerState& playerState = state.playerState(player);
  drawSpecificTile(playerState, first);
  drawSpecificTile(playerState, second);
  drawSpecificTile(playerState, third);
  drawSpecificTile(playerState, fourth);
  drawSpecificTile(playerState, fifth);
}

void placePiece(BasicGameState& state, Piece piece, CityID city) {
  state.placePiece(city, piece);
}

// The tile has to pass through the hand, so the order is draw, play, place. A type that has
// already left its owner's deck throws at the first step, before the board changes.
void drawAndPlaceLandTile(BasicGameState& state, Tile tile, LandID land) {
  drawSpecificTile(state.playerState(tile.player()), tile.type());
  state.playTile(tile.player(), tile.type());
  state.placeLandTile(land, tile);
}

void drawAndPlaceShipTile(BasicGameState& state, Tile tile, WaterID water) {
  drawSpecificTile(state.playerState(tile.player()), tile.type());
  state.playTile(tile.player(), tile.type());
  state.placeShipTile(water, tile);
}

void startGamePlay(BasicGameState& state) {
  state.startGamePlayPhase();
}

Turn& startTurn(GameState& state) {
  return state.startTurn();
}
void endTurn(GameState& state) {
  state.endTurn();
}
Play& startPlay(GameState& state) {
  return state.startPlay();
}
void endPlay(GameState& state) {
  state.endPlay();
}

void setupDefaultGame(BasicGameState& state) {
  // The city numbers below belong to this one board.
  const GameConfiguration& configuration = state.configuration();
  // A three-player original board is refused too, since its cities are numbered for another map.
  if (configuration.getMapType() != GameMapTypeEnum::original || configuration.getPlayerCount() != 2) {
    Z_THROW(ZTypes::ZBadParameterException, "the default game needs the built-in board for two players");
  }
  for (const CityPiece& placement : DEFAULT_GAME_PIECES) {
    placePiece(state, placement.piece, CityID(placement.city));
  }
  startGamePlay(state);
}

void initTestBasicGameState(BasicGameState& state) {
  // Clears earlier pieces and tiles, so the set-up can be repeated on one state. The map is not
  // checked here, unlike in setupDefaultGame.
  state.resetAll();
  for (const CityPiece& placement : TEST_GAME_PIECES) {
    placePiece(state, placement.piece, CityID(placement.city));
  }
  startGamePlay(state);

  drawAndPlaceLandTile(state, Tile(PLAYER0, TileType::rice3), LandID(4));
  drawAndPlaceLandTile(state, Tile(PLAYER1, TileType::buddha4), LandID(0));
  drawAndPlaceShipTile(state, Tile(PLAYER0, TileType::ship2), WaterID(8));

  // These types must differ from the ones placed above, as a deck has one of each. With the placed
  // tiles, seven types leave player 0's deck and six leave player 1's.
  drawSpecificTiles(state, PLAYER0, TileType::buddha3, TileType::helmet2, TileType::rice4, TileType::ship1B,
                    TileType::tile_exchange);
  drawSpecificTiles(state, PLAYER1, TileType::helmet2, TileType::ronin, TileType::ship1B,
                    TileType::piece_exchange, TileType::tile_exchange);
}

void initTestGameState(GameState& state) {
  initTestBasicGameState(state);
  // Read once before the first turn, so all three events name the same player.
  const PlayerID player = state.currentPlayer();

  startTurn(state);
  // startPlay opens the play that receives the event, so each one needs its endPlay before the
  // next begins.
  addTilePlacementEvent(startPlay(state), Tile(player, TileType::rice3), HexID(21));
  endPlay(state);
  addTilePlacementEvent(startPlay(state), Tile(player, TileType::ship2), HexID(9));
  endPlay(state);
  endTurn(state);

  startTurn(state);
  addTilePlacementEvent(startPlay(state), Tile(player, TileType::buddha4), HexID(11));
  endPlay(state);
  endTurn(state);
}

} // namespace TavrelTestUtility
} // namespace Tavrel
