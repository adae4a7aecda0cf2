// Saving and loading a whole game through the game controller, for two and
// four players, beside the floor of reading the same text line by line.

#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "foundation/ZRandom.h"
#include "model/BuiltInBoards.h"
#include "model/TavrelSymbols.h"
#include "rules/ApplicationState.h"
#include "rules/GameController.h"
#include "rules/RefereeController.h"
#include "tests/FittingTile.h"

namespace {

using namespace Tavrel;

// Far more turns than a game on the built-in two-player board takes.
constexpr int MAX_TURNS = 400;

GameEvent turnEvent(GameEventType::GameEventTypeEnum type, PlayerID player) {
  GameEvent event;
  switch (type) {
  case GameEventType::startTurn:
    event.initStartTurn(player);
    break;
  case GameEventType::skipTurn:
    event.initSkipTurn(player);
    break;
  default:
    event.initEndTurn(player);
    break;
  }
  return event;
}

// The store of built boards that the engine's globals keep, so that every
// set-up and load copies its board as in the engine.
struct RegisteredBuiltInBoards {
  RegisteredBuiltInBoards() { setBuiltInBoards(&boards); }
  ~RegisteredBuiltInBoards() { setBuiltInBoards(nullptr); }

  BuiltInBoards boards;
};

// A step the game cannot do without would make the figures meaningless.
void require(bool done, const char* what) {
  if (!done) {
    throw std::logic_error(what);
  }
}

void commit(RefereeController& referee, PlayerID seat, GameEvent event, const char* what) {
  require(referee.handleEvent(seat, event, true) == UPDATE_MESSAGE, what);
}

// Selects the first tile of the hand that fits and places it on the first
// hex that takes it; false when nothing fits.
bool placeFirstFittingTile(RefereeController& referee, const GameState& game, PlayerID seat) {
  const TavrelTestSupport::FittingTile fitting = TavrelTestSupport::firstFittingTile(game, seat);
  if (!fitting.type.exists()) {
    return false;
  }
  const MapConfiguration& map = game.configuration().getMapConfiguration();
  const Tile tile(seat, fitting.type);
  GameEvent select;
  select.initTileSelection(tile, HexID());
  GameEvent place;
  place.initTilePlacement(tile, fitting.type.isWater() ? map.getWaterHexID(fitting.water)
                                                       : map.getLandHexID(fitting.land));
  return referee.handleEvent(seat, select, true) == UPDATE_MESSAGE &&
         referee.handleEvent(seat, place, true) == UPDATE_MESSAGE;
}

// A whole game on the built-in board for the player count, played through the
// referee: random hands and pieces, then turns of one tile each until the
// game may end.
void playFullGame(GameController& controller, int players) {
  ZUtilities::seedRandomGenerator(4357);
  ApplicationState& state = controller.getApplicationState();
  PlayerTypes types;
  types.resize(static_cast<std::int64_t>(players));
  for (int seat = 0; seat < players; ++seat) {
    types[PlayerID(seat)] = seat == 0 ? local : remote;
  }
  state.initFromMap(static_cast<ZTypes::ZUByte>(players), 0, false, false, true, types);
  state.getGamePlayers().setListener(&controller);

  RefereeController& referee = state.getRefereeController();
  referee.startHandSelection(HandSelectionMode::randomHands);
  referee.endHandSelection();
  referee.startCityConfiguration(CityConfigurationMode::randomPieces);
  referee.endCityConfiguration();
  referee.enterGamePlay();
  state.setCurrentPhase(GamePhase::gamePlay);

  const GameState& game = state.getGameState();
  for (int turn = 0; turn < MAX_TURNS && referee.exitGamePlay(false) != IS_OK_MESSAGE; ++turn) {
    const PlayerID seat = game.currentPlayer();
    referee.enterTurn();
    GameEvent skip = turnEvent(GameEventType::skipTurn, seat);
    if (referee.handleEvent(seat, skip, false) == IS_OK_MESSAGE) {
      commit(referee, seat, skip, "skipTurn");
    } else {
      commit(referee, seat, turnEvent(GameEventType::startTurn, seat), "startTurn");
      require(placeFirstFittingTile(referee, game, seat), "no tile fits");
      commit(referee, seat, turnEvent(GameEventType::endTurn, seat), "endTurn");
    }
    referee.exitTurn();
  }
  require(referee.exitGamePlay(false) == IS_OK_MESSAGE, "the game did not end");
}

void BM_SaveGame(benchmark::State& run) {
  const RegisteredBuiltInBoards boards;
  GameController controller;
  playFullGame(controller, static_cast<int>(run.range(0)));
  std::size_t characters = 0;
  for (auto _ : run) {
    const std::string text = controller.saveGame();
    characters = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  run.counters["characters"] = static_cast<double>(characters);
  run.counters["turns"] = static_cast<double>(controller.getGameState().numTurns());
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * characters));
}
BENCHMARK(BM_SaveGame)->Arg(2)->Arg(4);

void BM_LoadGame(benchmark::State& run) {
  const RegisteredBuiltInBoards boards;
  GameController source;
  playFullGame(source, static_cast<int>(run.range(0)));
  const std::string text = source.saveGame();
  GameController controller;
  for (auto _ : run) {
    if (controller.loadGame(text) != IS_OK_MESSAGE) {
      run.SkipWithError("the saved game was refused");
      break;
    }
  }
  run.counters["characters"] = static_cast<double>(text.size());
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * text.size()));
}
BENCHMARK(BM_LoadGame)->Arg(2)->Arg(4);

// The floor under loading: the same saved text cut into its lines.
void BM_ReadSavedGameLines(benchmark::State& run) {
  GameController source;
  playFullGame(source, static_cast<int>(run.range(0)));
  const std::string text = source.saveGame();
  std::string line;
  for (auto _ : run) {
    std::istringstream in(text);
    std::size_t lines = 0;
    while (std::getline(in, line)) {
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * text.size()));
}
BENCHMARK(BM_ReadSavedGameLines)->Arg(4);

} // namespace
