// The referee's cost per event and per whole turn: checking alone, checking
// and committing, a whole turn applied or refused, and a selection undone, on
// records of turns from empty to full.

#include <benchmark/benchmark.h>

#include <chrono>

#include "foundation/ZRandom.h"
#include "model/GameConfiguration.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelTestUtility.h"
#include "rules/RefereeController.h"
#include "rules/UpdateRecord.h"

namespace {

using namespace Tavrel;

typedef TileType::TileTypeEnum T;

const PlayerID P0(0);
const PlayerID P1(1);
const HexID NO_HEX(-1);
// The test board: land 1 (HexID 13) closes city 0 (HexID 8) once land 0 is
// taken; land 2 (HexID 16) closes nothing; water 3 (HexID 3) borders city 0;
// player 0's ship2 lies on water 8 (HexID 9).
const HexID C0(8), L1(13), L2(16), W3(3), W8(9);
const Piece BUDDHA(InfluenceType::buddhaType);

GameEvent startTurnEvent() {
  GameEvent event;
  event.initStartTurn(P0);
  return event;
}

GameEvent endTurnEvent() {
  GameEvent event;
  event.initEndTurn(P0);
  return event;
}

GameEvent selection(TileType type) {
  GameEvent event;
  event.initTileSelection(Tile(P0, type), NO_HEX);
  return event;
}

GameEvent placement(TileType type, HexID hex) {
  GameEvent event;
  event.initTilePlacement(Tile(P0, type), hex);
  return event;
}

// The test game in game play, player 0 to move, with a referee on it.
struct Table {
  explicit Table(std::size_t recordedTurns = 0) : state(configuration), referee(state, records) {
    TavrelTestUtility::setupTestConfiguration(configuration);
    TavrelTestUtility::initTestBasicGameState(state);
    records.setup(2);
    // A long game so far: every turn holds one play of two events, the two
    // players' turns by turns, the last one player 1's.
    const GameEvent recorded = placement(T::helmet2, L2);
    for (std::size_t i = 0; i < recordedTurns; ++i) {
      state.startTurn().setPlayerID((recordedTurns - i) % 2 == 1 ? P1 : P0);
      state.startPlay();
      state.addEventToCurrentPlay(recorded);
      state.addEventToCurrentPlay(recorded);
      state.endPlay();
      state.endTurn();
    }
  }

  void send(GameEvent event) { referee.handleEvent(P0, event, true); }

  GameConfiguration configuration;
  GameState state;
  UpdateRecords records;
  RefereeController referee;
};

// Times only the step of each iteration, not the reset that follows it: a
// pause and resume of the benchmark's own timer costs more than some steps.
class StepTimer {
public:
  explicit StepTimer(benchmark::State& run) : mRun(run) {}
  void start() { mStart = std::chrono::steady_clock::now(); }
  void stop() {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - mStart;
    mRun.SetIterationTime(elapsed.count());
  }

private:
  benchmark::State& mRun;
  std::chrono::steady_clock::time_point mStart;
};

// Checking a tile placement that would close a city, without commit.
void BM_CheckTilePlacement(benchmark::State& run) {
  Table table;
  table.send(startTurnEvent());
  table.send(selection(T::buddha3));
  GameEvent event = placement(T::buddha3, L1);
  for (auto _ : run) {
    benchmark::DoNotOptimize(table.referee.handleEvent(P0, event, false));
  }
}
BENCHMARK(BM_CheckTilePlacement);

// Checking a tile selection, without commit.
void BM_CheckTileSelection(benchmark::State& run) {
  Table table;
  table.send(startTurnEvent());
  GameEvent event = selection(T::buddha3);
  for (auto _ : run) {
    benchmark::DoNotOptimize(table.referee.handleEvent(P0, event, false));
  }
}
BENCHMARK(BM_CheckTileSelection);

// A selection and a placement committed (the selection takes the play
// snapshot); the game is put back between rounds, outside the timing.
void commitPlay(benchmark::State& run, TileType type, HexID hex) {
  Table table;
  table.send(startTurnEvent());
  const GameState opened(table.state);
  StepTimer timer(run);
  for (auto _ : run) {
    GameEvent select = selection(type);
    GameEvent place = placement(type, hex);
    timer.start();
    benchmark::DoNotOptimize(table.referee.handleEvent(P0, select, true));
    benchmark::DoNotOptimize(table.referee.handleEvent(P0, place, true));
    timer.stop();
    table.state = opened;
  }
}

void BM_CommitSelectionAndPlacement(benchmark::State& run) {
  commitPlay(run, T::helmet2, L2);
}
BENCHMARK(BM_CommitSelectionAndPlacement)->UseManualTime();

// The placement closes city 0 and carries out its capture.
void BM_CommitSelectionAndClosingPlacement(benchmark::State& run) {
  commitPlay(run, T::buddha3, L1);
}
BENCHMARK(BM_CommitSelectionAndClosingPlacement)->UseManualTime();

// A whole turn event by event: start, two plays, end with a random refill.
void BM_CommitTurnEventByEvent(benchmark::State& run) {
  ZUtilities::seedRandomGenerator(7);
  Table table;
  const GameState start(table.state);
  StepTimer timer(run);
  for (auto _ : run) {
    timer.start();
    table.send(startTurnEvent());
    table.send(selection(T::ship1B));
    table.send(placement(T::ship1B, W3));
    table.send(selection(T::buddha3));
    table.send(placement(T::buddha3, L1));
    table.send(endTurnEvent());
    timer.stop();
    table.state = start;
  }
}
BENCHMARK(BM_CommitTurnEventByEvent)->UseManualTime();

// The same two plays as one whole turn, on a game with the given number of
// recorded turns.
Turn twoPlayTurn() {
  Turn turn(P0);
  turn.addPlay().addEvent(placement(T::ship1B, W3));
  Play& closing = turn.addPlay();
  closing.addEvent(placement(T::buddha3, L1));
  // The ship evens the buddha influence around city 0: the buddha is discarded.
  GameEvent capture;
  capture.initPieceCapture(PlayerID(), BUDDHA, C0);
  closing.addEvent(capture);
  // Two tiles played, two drawn.
  turn.drawnTiles().addTileType(T::rice2);
  turn.drawnTiles().addTileType(T::buddha2);
  return turn;
}

void BM_HandleTurn(benchmark::State& run) {
  Table table(static_cast<std::size_t>(run.range(0)));
  const GameState start(table.state);
  const Turn record = twoPlayTurn();
  StepTimer timer(run);
  for (auto _ : run) {
    Turn turn = record;
    timer.start();
    const RefereeMessage answer = table.referee.handleTurn(turn);
    timer.stop();
    if (answer != UPDATE_MESSAGE) {
      run.SkipWithError("the turn was refused");
      break;
    }
    table.state = start;
  }
}
// Up to the longest record that still takes a turn.
constexpr int LONGEST_RECORD = static_cast<int>(GameState::MAX_TURNS) - 1;

BENCHMARK(BM_HandleTurn)->Arg(0)->Arg(100)->Arg(LONGEST_RECORD)->UseManualTime();

// The second play lands on player 0's ship2: the first is undone and the
// turn refused.
void BM_HandleRefusedTurn(benchmark::State& run) {
  Table table(static_cast<std::size_t>(run.range(0)));
  Turn record(P0);
  record.addPlay().addEvent(placement(T::buddha3, L2));
  record.addPlay().addEvent(placement(T::ship1B, W8));
  Turn first = record;
  if (table.referee.handleTurn(first) != REFEREE_MESSAGE(hexNotEmpty)) {
    run.SkipWithError("the turn was not refused at its second play");
    return;
  }
  for (auto _ : run) {
    Turn turn = record;
    benchmark::DoNotOptimize(table.referee.handleTurn(turn));
  }
}
BENCHMARK(BM_HandleRefusedTurn)->Arg(0)->Arg(100)->Arg(LONGEST_RECORD);

// A tile taken up and the play undone, as the movie sends them, in a turn
// that follows the given number of recorded turns.
void BM_SelectionAndUndoPlay(benchmark::State& run) {
  Table table(static_cast<std::size_t>(run.range(0)));
  table.send(startTurnEvent());
  GameEvent undo;
  undo.initUndoPlay(P0);
  GameEvent first = selection(T::buddha3);
  if (table.referee.handleEvent(P0, first, true) != UPDATE_MESSAGE ||
      table.referee.handleEvent(P0, undo, true) != UPDATE_MESSAGE) {
    run.SkipWithError("the selection or its undo was refused");
    return;
  }
  for (auto _ : run) {
    GameEvent select = selection(T::buddha3);
    benchmark::DoNotOptimize(table.referee.handleEvent(P0, select, true));
    benchmark::DoNotOptimize(table.referee.handleEvent(P0, undo, true));
  }
}
BENCHMARK(BM_SelectionAndUndoPlay)->Arg(0)->Arg(100)->Arg(LONGEST_RECORD);

} // namespace
