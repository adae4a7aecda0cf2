// Copies the referee makes of the game: a board state (a computer player's
// working copy), and a whole game state with its record of turns, as taken
// and put back for the undo snapshots and for all-or-nothing whole turns.

#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/GameConfiguration.h"
#include "model/GameState.h"
#include "model/TavrelTestUtility.h"
#include "rules/RefereeManipulator.h"

namespace {

using namespace Tavrel;

// The two-player board in game play with every piece placed.
struct DefaultGame {
  DefaultGame() {
    configuration.setupOriginalMap(2);
    state.reset(new GameState(configuration));
    TavrelTestUtility::setupDefaultGame(*state);
  }

  // Turns of two plays of three events each, the record the game keeps.
  void recordTurns(int turns) {
    for (int t = 0; t < turns; ++t) {
      state->startTurn();
      for (int p = 0; p < 2; ++p) {
        state->startPlay();
        GameEvent event;
        event.initTilePlacement(Tile(state->currentPlayer(), TileType::buddha2), HexID(11));
        state->addEventToCurrentPlay(event);
        event.initPieceCapture(state->currentPlayer(), Piece(0), HexID(10));
        state->addEventToCurrentPlay(event);
        state->addEventToCurrentPlay(event);
        state->endPlay();
      }
      state->endTurn();
      state->advanceCurrentPlayer();
    }
  }

  GameConfiguration configuration;
  std::unique_ptr<GameState> state;
};

void BM_CopyBoardState(benchmark::State& bench) {
  DefaultGame game;
  const BasicGameState& board = *game.state;
  for (auto _ : bench) {
    BasicGameState copy(board);
    benchmark::DoNotOptimize(&copy);
  }
}
BENCHMARK(BM_CopyBoardState);

void BM_CopyGameState(benchmark::State& bench) {
  DefaultGame game;
  game.recordTurns(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    GameState copy(*game.state);
    benchmark::DoNotOptimize(&copy);
  }
  bench.SetLabel(std::to_string(game.state->numTurns()) + " turns");
}
BENCHMARK(BM_CopyGameState)->Arg(0)->Arg(32)->Arg(GameState::MAX_TURNS);

// Assigning into a state that already holds a record of the same length, as
// a snapshot taken or put back in the middle of a game does.
void BM_AssignGameState(benchmark::State& bench) {
  DefaultGame game;
  game.recordTurns(static_cast<int>(bench.range(0)));
  GameState target(*game.state);
  for (auto _ : bench) {
    target = *game.state;
    benchmark::DoNotOptimize(&target);
  }
}
BENCHMARK(BM_AssignGameState)->Arg(0)->Arg(32)->Arg(GameState::MAX_TURNS);

// The reference for the two copies above: a plain memory copy of the same
// bytes, the state's own and its record's, into buffers of their size.
void BM_MemoryCopyOfGameStateBytes(benchmark::State& bench) {
  DefaultGame game;
  game.recordTurns(static_cast<int>(bench.range(0)));
  const GameState& state = *game.state;
  const std::size_t recordBytes = state.numTurns() * sizeof(Turn);
  std::vector<unsigned char> stateCopy(sizeof(GameState));
  std::vector<unsigned char> recordCopy(recordBytes + 1);
  for (auto _ : bench) {
    std::memcpy(stateCopy.data(), static_cast<const void*>(&state), sizeof(GameState));
    if (recordBytes != 0) {
      std::memcpy(recordCopy.data(), static_cast<const void*>(state.turns().data()), recordBytes);
    }
    benchmark::DoNotOptimize(stateCopy.data());
    benchmark::DoNotOptimize(recordCopy.data());
    benchmark::ClobberMemory();
  }
  bench.SetLabel(std::to_string(sizeof(GameState) + recordBytes) + " bytes");
}
BENCHMARK(BM_MemoryCopyOfGameStateBytes)->Arg(0)->Arg(32)->Arg(GameState::MAX_TURNS);

// The same for a copy made anew: the record's buffer is allocated, filled and
// given back every time, as a new game state's record is.
void BM_AllocatedMemoryCopyOfGameStateBytes(benchmark::State& bench) {
  DefaultGame game;
  game.recordTurns(static_cast<int>(bench.range(0)));
  const GameState& state = *game.state;
  const std::size_t recordBytes = state.numTurns() * sizeof(Turn);
  std::vector<unsigned char> stateCopy(sizeof(GameState));
  for (auto _ : bench) {
    std::memcpy(stateCopy.data(), static_cast<const void*>(&state), sizeof(GameState));
    if (recordBytes != 0) {
      const std::unique_ptr<unsigned char[]> recordCopy(new unsigned char[recordBytes]);
      std::memcpy(recordCopy.get(), static_cast<const void*>(state.turns().data()), recordBytes);
      benchmark::DoNotOptimize(recordCopy.get());
    }
    benchmark::DoNotOptimize(stateCopy.data());
    benchmark::ClobberMemory();
  }
  bench.SetLabel(std::to_string(sizeof(GameState) + recordBytes) + " bytes");
}
BENCHMARK(BM_AllocatedMemoryCopyOfGameStateBytes)->Arg(0)->Arg(32)->Arg(GameState::MAX_TURNS);

// A tile taken up and the selection undone: the play snapshot taken and put
// back, two whole copies of the game state.
void BM_SelectionUndo(benchmark::State& bench) {
  DefaultGame game;
  game.recordTurns(static_cast<int>(bench.range(0)));
  RefereeManipulator referee(*game.state);
  GameEvent selection;
  selection.initTileSelection(Tile(game.state->currentPlayer(), TileType::buddha2), HexID(-1));
  for (auto _ : bench) {
    referee.commitTileSelection(selection);
    referee.restorePlaySnapshot();
  }
}
BENCHMARK(BM_SelectionUndo)->Arg(0)->Arg(32)->Arg(GameState::MAX_TURNS);

} // namespace
