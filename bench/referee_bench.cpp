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
// bytes, the state's own and its record's. Into a buffer kept from round to
// round (as an assignment copies), or into one allocated and given back every
// round (as a new copy's record is).
void memoryCopyOfGameStateBytes(benchmark::State& bench, bool allocateEachRound) {
  DefaultGame game;
  game.recordTurns(static_cast<int>(bench.range(0)));
  const GameState& state = *game.state;
  const std::size_t recordBytes = state.numTurns() * sizeof(Turn);
  std::vector<unsigned char> stateCopy(sizeof(GameState));
  std::unique_ptr<unsigned char[]> kept(new unsigned char[recordBytes + 1]);
  for (auto _ : bench) {
    std::memcpy(stateCopy.data(), static_cast<const void*>(&state), sizeof(GameState));
    if (recordBytes != 0) {
      std::unique_ptr<unsigned char[]> fresh(allocateEachRound ? new unsigned char[recordBytes] : nullptr);
      unsigned char* const recordCopy = allocateEachRound ? fresh.get() : kept.get();
      std::memcpy(recordCopy, static_cast<const void*>(state.turns().data()), recordBytes);
      benchmark::DoNotOptimize(recordCopy);
    }
    benchmark::DoNotOptimize(stateCopy.data());
    benchmark::ClobberMemory();
  }
  bench.SetLabel(std::to_string(sizeof(GameState) + recordBytes) + " bytes");
}

void BM_MemoryCopyOfGameStateBytes(benchmark::State& bench) {
  memoryCopyOfGameStateBytes(bench, false);
}
BENCHMARK(BM_MemoryCopyOfGameStateBytes)->Arg(0)->Arg(32)->Arg(GameState::MAX_TURNS);

void BM_AllocatedMemoryCopyOfGameStateBytes(benchmark::State& bench) {
  memoryCopyOfGameStateBytes(bench, true);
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
