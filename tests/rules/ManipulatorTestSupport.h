#pragma once
// Boards for the manipulator, generator and benchmark code: a game state on a
// configuration it owns, and the test board in game play with its six pieces
// and no tiles.
//
// The test board: cities 0 (2,4, one piece), 1 (4,6, one piece), 2 (2,8, the
// three-piece city) and 3 (4,10, one piece) at HexIDs 8, 14, 18, 24; lands 0
// to 4 at HexIDs 11, 13, 16, 19, 21. Land neighbours: city 0 lands 0, 1;
// city 1 lands 0, 2, 3; city 2 lands 1, 2, 4; city 3 lands 3, 4. Land 0
// borders cities 0 and 1, in that order.

#include <memory>
#include <string>

#include "model/GameConfiguration.h"
#include "model/GameMapDefinition.h"
#include "model/GameState.h"
#include "model/TavrelTestUtility.h"
#include "model/TavrelTypes.h"

namespace ManipulatorTestSupport {

using namespace Tavrel;

// A configuration and a game state on it; the state is built after the
// configuration is set up.
struct Game {
  std::unique_ptr<GameConfiguration> configuration;
  std::unique_ptr<GameState> state;

  explicit Game(std::unique_ptr<GameConfiguration> c)
      : configuration(std::move(c)), state(new GameState(*configuration)) {}
};

// On the built-in two-player board with its capital city 7 filled: buddhas and
// helmets in the two-piece cities 2 and 12 and in eight one-piece cities, so
// that only rice is left to place, in cities 10, 11 and 13 to 16.
inline void placeAllButRice(BasicGameState& state) {
  const auto place = [&state](int city, int piece) {
    state.placePiece(CityID(city), Piece(static_cast<ZTypes::ZSByte>(piece)));
  };
  place(2, 0);
  place(2, 1);
  place(12, 0);
  place(12, 1);
  for (int city : {0, 1, 3, 4}) {
    place(city, 0);
  }
  for (int city : {5, 6, 8, 9}) {
    place(city, 1);
  }
}

inline Game originalGame(unsigned char players) {
  std::unique_ptr<GameConfiguration> configuration(new GameConfiguration);
  configuration->setupOriginalMap(players);
  return Game(std::move(configuration));
}

inline Game testBoardGame() {
  std::unique_ptr<GameConfiguration> configuration(new GameConfiguration);
  configuration->setupTestMap(2);
  return Game(std::move(configuration));
}

// Cities in a column, far apart: the three-piece city first, then the given
// number of two-piece and one-piece cities; no land or water. Two players.
inline Game citiesOnlyGame(int twoPieceCities, int onePieceCities) {
  std::string city1, city2;
  int row = 4;
  for (int i = 0; i < twoPieceCities; ++i, row += 4) {
    city2 += "0," + std::to_string(row) + "\n";
  }
  for (int i = 0; i < onePieceCities; ++i, row += 4) {
    city1 += "0," + std::to_string(row) + "\n";
  }
  GameMapDefinition definition;
  definition.setMapID("cities");
  definition.setPlayerCount(2);
  definition.setPiecesPerType(7);
  definition.setHexList(MapHexType::city1, city1);
  definition.setHexList(MapHexType::city2, city2);
  definition.setHexList(MapHexType::city3, "0,0\n");
  std::unique_ptr<GameConfiguration> configuration(new GameConfiguration);
  configuration->setupCustomMap(Tavrel::original, definition);
  return Game(std::move(configuration));
}

// The test board in game play: buddha in city 0, rice in city 1, all three
// kinds in city 2, helmet in city 3; no tile anywhere, empty hands, player 0
// to move.
inline void setupTestBoardPieces(BasicGameState& state) {
  state.resetAll();
  state.placePiece(CityID(0), Piece(0));
  state.placePiece(CityID(1), Piece(2));
  state.placePiece(CityID(2), Piece(0));
  state.placePiece(CityID(2), Piece(1));
  state.placePiece(CityID(2), Piece(2));
  state.placePiece(CityID(3), Piece(1));
  state.startGamePlayPhase();
}

inline void giveTile(BasicGameState& state, PlayerID player, TileType type) {
  TavrelTestUtility::drawSpecificTile(state.playerState(player), type);
}

inline void putTile(BasicGameState& state, PlayerID player, TileType type, LandID land) {
  TavrelTestUtility::drawAndPlaceLandTile(state, Tile(player, type), land);
}

} // namespace ManipulatorTestSupport
