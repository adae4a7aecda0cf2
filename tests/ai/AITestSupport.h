#pragma once
// Boards shared by the computer opponents' tests.

#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "foundation/ZIntegers.h"
#include "foundation/ZTickClock.h"
#include "model/BasicGameState.h"
#include "model/GameConfiguration.h"
#include "model/GameMapDefinition.h"
#include "model/ModelTestSupport.h"
#include "model/TavrelTestUtility.h"
#include "model/TavrelTypes.h"

namespace AITestSupport {

using namespace Tavrel;

const PlayerID P0(static_cast<ZTypes::ZSByte>(0));
const PlayerID P1(static_cast<ZTypes::ZSByte>(1));
using ModelTestSupport::BUDDHA;
using ModelTestSupport::HELMET;
using ModelTestSupport::RICE;
using ModelTestSupport::thrownMessage;

// The tile type values in a set or hand, each once.
inline std::set<int> tilesOf(const TileTypeSet& set) {
  std::set<int> tiles;
  for (const TileType type : set) {
    tiles.insert(type());
  }
  return tiles;
}

// A configuration and a board on it; the board must not outlive the
// configuration, so both live together.
struct Board {
  Board() : state(configuration) {}
  GameConfiguration configuration;
  BasicGameState state;

  void draw(PlayerID player, std::initializer_list<TileType::TileTypeEnum> tiles) {
    for (const TileType::TileTypeEnum type : tiles) {
      TavrelTestUtility::drawSpecificTile(state.playerState(player), type);
    }
  }
  void placeLand(PlayerID player, TileType::TileTypeEnum type, int land) {
    TavrelTestUtility::drawAndPlaceLandTile(state, Tile(player, type), LandID(land));
  }
  void placeShip(PlayerID player, TileType::TileTypeEnum type, int water) {
    TavrelTestUtility::drawAndPlaceShipTile(state, Tile(player, type), WaterID(water));
  }
};

// The built-in two-player board with its 21 pieces placed, in game play,
// player 0 to move and nothing played.
inline std::unique_ptr<Board> defaultGame() {
  std::unique_ptr<Board> board(new Board);
  board->configuration.setupOriginalMap(2);
  board->state.resetAll();
  TavrelTestUtility::setupDefaultGame(board->state);
  return board;
}

// The small test board in game play: three tiles placed, five in each hand.
inline std::unique_ptr<Board> testGame() {
  std::unique_ptr<Board> board(new Board);
  TavrelTestUtility::setupTestConfiguration(board->configuration);
  TavrelTestUtility::initTestBasicGameState(board->state);
  return board;
}

// A three-piece city (city 0) with one land hex below it (land 0), a land hex
// bordering no city (land 1) and one water hex far from the city (water 0).
inline std::unique_ptr<Board> lonelyCityGame() {
  GameMapDefinition definition;
  definition.setMapID("lonely");
  definition.setPlayerCount(2);
  definition.setPiecesPerType(1);
  definition.setHexList(MapHexType::city3, "2,2\n");
  definition.setHexCount(MapHexType::city3, 1);
  definition.setHexList(MapHexType::land, "2,4\n2,6\n");
  definition.setHexCount(MapHexType::land, 2);
  definition.setHexList(MapHexType::water, "2,8\n");
  definition.setHexCount(MapHexType::water, 1);
  std::unique_ptr<Board> board(new Board);
  board->configuration.setupCustomMap(Tavrel::test, definition);
  board->state.resetAll();
  board->state.startGamePlayPhase();
  return board;
}

// The tick clock of the tests: every read answers the time and then moves
// it on by the step, so a think slice sees the same number of reads on every
// machine. The step 0 stops the clock.
class FakeClock {
public:
  static ZTypes::ZULong& now() {
    static ZTypes::ZULong value = 0;
    return value;
  }
  static ZTypes::ZULong& step() {
    static ZTypes::ZULong value = 1;
    return value;
  }
  static ZTypes::ZULong read() {
    const ZTypes::ZULong time = now();
    now() += step();
    return time;
  }

  void install(ZTypes::ZULong start = 1000, ZTypes::ZULong stepMilliseconds = 1) {
    now() = start;
    step() = stepMilliseconds;
    ZUtilities::setTickSource(&FakeClock::read);
  }
  void uninstall() { ZUtilities::setTickSource(nullptr); }
};

} // namespace AITestSupport
