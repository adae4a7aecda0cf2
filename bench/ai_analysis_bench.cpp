// What the computer opponents do over and over during one think: analyse the
// board before a search, and build, value and copy candidate turns on it.

#include <benchmark/benchmark.h>

#include "ai/CompressedTurnAnalyzer.h"
#include "ai/GameStateAnalyzer.h"
#include "ai/Opinion.h"
#include "model/BasicGameState.h"
#include "model/GameConfiguration.h"
#include "model/TavrelTestUtility.h"
#include "rules/PiecePlacementGenerator.h"

namespace {

using namespace Tavrel;
using TavrelAI::CompressedTurnAnalyzer;
using TavrelAI::GameStateAnalyzer;
using TavrelAI::Opinion;

// The built-in board for the player count half way through play: every piece
// placed, seven land tiles and one ship per player, no city closed yet, five
// tiles in every hand, player 0 to move.
struct MidGame {
  explicit MidGame(unsigned char players) : state(configuration) {
    configuration.setupOriginalMap(players);
    state.resetAll();
    placePieces();
    state.startGamePlayPhase();
    placeTiles(players);
    const TileType::TileTypeEnum hand[] = {TileType::buddha3, TileType::helmet4, TileType::tavrel3,
                                           TileType::ship2, TileType::piece_exchange};
    for (unsigned char p = 0; p < players; ++p) {
      for (const TileType::TileTypeEnum type : hand) {
        TavrelTestUtility::drawSpecificTile(state.playerState(PlayerID(p)), type);
      }
    }
  }

  const MapConfiguration& map() const { return configuration.getMapConfiguration(); }

  // Kinds in turn, each at the first city that may take it.
  void placePieces() {
    for (int n = 0;; ++n) {
      PiecePlacementGenerator generator(state);
      if (!generator.areThereMorePiecePlacements()) {
        return;
      }
      PiecePlacement pick = generator.getNextPiecePlacement();
      for (PiecePlacement next = pick; next.mExists; next = generator.getNextPiecePlacement()) {
        if (next.mPiece() == n % NUMBER_OF_PIECE_TYPES) {
          pick = next;
          break;
        }
      }
      state.placePiece(pick.mCityID, pick.mPiece);
    }
  }

  // Placing a tile here would surround one of its cities.
  bool wouldClose(LandID land) const {
    for (const CityID city : map().getLandNeighborCities(land)) {
      int empty = 0;
      for (const LandID neighbor : map().getCityNeighborLands(city)) {
        empty += state.getPlacedTile(neighbor).exists() ? 0 : 1;
      }
      if (empty <= 1) {
        return true;
      }
    }
    return false;
  }

  void placeTiles(unsigned char players) {
    const TileType::TileTypeEnum tiles[] = {TileType::buddha2,  TileType::helmet3, TileType::rice4,
                                            TileType::tavrel1A, TileType::buddha4, TileType::rice2,
                                            TileType::tavrel2B};
    const int lands = map().getMaxLandID()() + 1;
    int cursor = 0;
    for (const TileType::TileTypeEnum type : tiles) {
      for (unsigned char p = 0; p < players; ++p) {
        for (int tries = 0; tries < lands; ++tries) {
          cursor = (cursor + 11) % lands; // 11 is prime to 30, 43 and 56
          const LandID land(cursor);
          if (!state.getPlacedTile(land).exists() && !wouldClose(land)) {
            TavrelTestUtility::drawAndPlaceLandTile(state, Tile(PlayerID(p), type), land);
            break;
          }
        }
      }
    }
    int water = 0;
    for (unsigned char p = 0; p < players; ++p) {
      while (map().getWaterNeighborCities(WaterID(water)).empty()) {
        ++water;
      }
      TavrelTestUtility::drawAndPlaceShipTile(state, Tile(PlayerID(p), TileType::ship1A), WaterID(water));
      water += 3;
    }
  }

  // An empty land hex between two cities and an empty water hex by a city.
  LandID freeLand() const {
    for (int l = 0; l <= map().getMaxLandID()(); ++l) {
      if (!state.getPlacedTile(LandID(l)).exists() && map().getLandNeighborCities(LandID(l)).size() == 2) {
        return LandID(l);
      }
    }
    return LandID();
  }
  WaterID freeWater() const {
    for (int w = map().getMaxWaterID()(); w >= 0; --w) {
      if (!state.getPlacedShip(WaterID(w)).exists() && !map().getWaterNeighborCities(WaterID(w)).empty()) {
        return WaterID(w);
      }
    }
    return WaterID();
  }

  GameConfiguration configuration;
  BasicGameState state;
};

// A typical candidate: a land tile, then a ship.
void buildTurn(CompressedTurnAnalyzer& turn, LandID land, WaterID water) {
  turn.reset();
  turn.addLandTilePlacement(TileType::buddha3, land);
  turn.addShipTilePlacement(TileType::ship2, water);
  turn.finish();
}

void BM_AnalyzeMidGame(benchmark::State& bench) {
  const MidGame game(static_cast<unsigned char>(bench.range(0)));
  GameStateAnalyzer analyzer(game.state, 1.0f);
  for (auto _ : bench) {
    analyzer.update(game.state);
    benchmark::ClobberMemory();
  }
  bench.counters["emptyLands"] = analyzer.numEmptyLands();
}
BENCHMARK(BM_AnalyzeMidGame)->Arg(2)->Arg(4);

void BM_BuildAndValueTurn(benchmark::State& bench) {
  const MidGame game(static_cast<unsigned char>(bench.range(0)));
  const GameStateAnalyzer analyzer(game.state, 1.0f);
  const Opinion opinion(game.configuration);
  const LandID land = game.freeLand();
  const WaterID water = game.freeWater();
  CompressedTurnAnalyzer turn(analyzer);
  for (auto _ : bench) {
    buildTurn(turn, land, water);
    benchmark::DoNotOptimize(opinion.valueOfTurn(turn));
  }
}
BENCHMARK(BM_BuildAndValueTurn)->Arg(2)->Arg(4);

// The decision tree keeps a copy of the turn in every node it makes.
void BM_CopyCandidateTurn(benchmark::State& bench) {
  const MidGame game(static_cast<unsigned char>(bench.range(0)));
  const GameStateAnalyzer analyzer(game.state, 1.0f);
  CompressedTurnAnalyzer turn(analyzer);
  buildTurn(turn, game.freeLand(), game.freeWater());
  for (auto _ : bench) {
    CompressedTurnAnalyzer copy(turn);
    benchmark::DoNotOptimize(&copy);
  }
}
BENCHMARK(BM_CopyCandidateTurn)->Arg(2)->Arg(4);

} // namespace
