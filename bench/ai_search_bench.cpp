// The computer players' turn search: candidates per second of each
// personality on fixed mid-game positions with two and four players, and of
// the searching personalities on four-player positions that spend the whole
// budget; the live nodes of its decision tree and the peak of the heap while
// it runs; and the wall time of a whole four-player game between computer
// players through the game controller.
//
// The positions come from seeded games between seats of the measured kind,
// played through the controller with a think time of 0 until half the land
// is covered or a given number of turns is over, so every run searches the
// same boards. The search runs on a stopped clock: only the budget of 10,000
// candidates or the end of the tree ends it.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <tuple>
#include <vector>

#include "ai/AIPersonality.h"
#include "ai/AIPlayerMaker.h"
#include "ai/AISettings.h"
#include "ai/DecisionTree.h"
#include "ai/TurnGenerator.h"
#include "foundation/ZRandom.h"
#include "foundation/ZTickClock.h"
#include "model/GameEvents.h"
#include "model/GameState.h"
#include "model/TavrelSymbols.h"
#include "rules/GameController.h"
#include "rules/RefereeMessages.h"

// The heap in bytes, now and at its peak since the last reset. The
// replacement operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// The controller makes the computer seats as the library does.
const bool gComputerPlayersSetUp = TavrelAI::AIPlayerMaker::setUp();
std::atomic<long long> gHeapNow{0};
std::atomic<long long> gHeapPeak{0};
} // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  const long long now = gHeapNow += static_cast<long long>(malloc_usable_size(block));
  long long peak = gHeapPeak.load();
  while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
  }
  return block;
}
void operator delete(void* block) noexcept {
  if (block != nullptr) {
    gHeapNow -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
  }
}
void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

namespace {

using namespace Tavrel;

// A clock that moves only when told to.
ZTypes::ZULong gNow = 1000;
ZTypes::ZULong stoppedClock() {
  return gNow;
}
// A clock that moves a millisecond at every read, so that the games that
// make the positions search about thirty candidates a turn.
ZTypes::ZULong tickingClock() {
  return gNow++;
}

struct Settings {
  Settings() { TavrelAI::AISettings::bind(&mThinkSeconds, &mDiagnostics); }
  ~Settings() { TavrelAI::AISettings::bind(nullptr, nullptr); }
  ZTypes::ZULong mThinkSeconds = 0;
  bool mDiagnostics = false;
};

// Works the queues until nothing moves; the movie only ends the phases it
// owns. Stops early once the given number of game-play turns is reached.
class Game {
public:
  Game(const std::vector<ZTypes::Symbol>& seats, bool advanced) {
    const ZTypes::Symbol counts[] = {value0, value1, value2, value3, value4};
    const ZTypes::Symbol keys[] = {player0, player1, player2, player3};
    system(phase(GameEventType::enterPhase, beforeGame));
    system(phase(GameEventType::endPhase, beforeGame));
    settle(-1);
    std::vector<std::pair<ZTypes::Symbol, ZTypes::Symbol>> options = {
        {host, player0},
        {playerID, player0},
        {playerCount, counts[seats.size()]},
        {firstPlayer, value0},
        {advancedGame, advanced ? value1 : value0},
        {classicRules, value0}};
    for (std::size_t s = 0; s < seats.size(); ++s) {
      options.emplace_back(keys[s], seats[s]);
    }
    for (const auto& option : options) {
      GameEvent event;
      event.initConfigurePhase(option.first, option.second);
      system(event);
    }
    system(phase(GameEventType::endPhase, gameOptions));
  }

  // Plays on until the game is back before the next one.
  void playToTheEnd() { settle(false); }
  // Plays on until half the land is covered, and stops between two turns.
  void playToMidGame() { settle(true); }
  // Plays on until the given number of game-play turns is over.
  void playTurns(int turns) {
    mStopAtTurn = turns;
    settle(false);
  }

  int turns() const { return mTurns; }
  GameController& controller() { return mController; }

private:
  static GameEvent phase(GameEventType type, ZTypes::Symbol which) {
    GameEvent event;
    if (type == GameEventType(GameEventType::enterPhase)) {
      event.initEnterPhase(which);
    } else {
      event.initEndPhase(which);
    }
    return event;
  }
  void system(GameEvent event) { mController.handleEvent(SYSTEM_PLAYER, event, true); }

  bool atMidGame() const {
    const GameState& state = mController.getGameState();
    return mController.getCurrentPhase() == GamePhase(GamePhase::gamePlay) &&
           2 * state.numEmptyLands() <= state.configuration().numLands();
  }

  void settle(bool toMidGame) {
    for (;;) {
      bool moved = false;
      if (mController.getQueuedEventCount(SYSTEM_PLAYER) > 0) {
        const GameEvent next = mController.getQueuedSystemEvent().event();
        const bool inGamePlay = mController.getCurrentPhase() == GamePhase(GamePhase::gamePlay);
        mController.processSystemQueue();
        const bool turnEnded = inGamePlay && next.type() == GameEventType(GameEventType::exitTurn);
        mTurns += turnEnded ? 1 : 0;
        if (turnEnded && ((toMidGame && atMidGame()) || mTurns == mStopAtTurn)) {
          return;
        }
        moved = true;
      }
      for (ZTypes::ZSByte p = 0; p <= mController.getMaxPlayerID()(); ++p) {
        while (mController.getQueuedEventCount(PlayerID(p)) > 0) {
          mController.processPlayerQueue(PlayerID(p));
          moved = true;
        }
      }
      if (moved) {
        continue;
      }
      const GamePhase current = mController.getCurrentPhase();
      if (current == GamePhase(GamePhase::initGame)) {
        system(phase(GameEventType::endPhase, initGame));
      } else if (current == GamePhase(GamePhase::gameDecision)) {
        system(phase(GameEventType::endPhase, gameDecision));
      } else if (current == GamePhase(GamePhase::afterGame)) {
        system(phase(GameEventType::endPhase, afterGame));
      } else {
        return;
      }
    }
  }

  GameController mController;
  int mTurns = 0;
  int mStopAtTurn = -1;
};

const ZTypes::Symbol PERSONALITIES[] = {AI0, AI1, AI2, AI3};

// A position of a game between four (or two) seats of the kind: at mid-game,
// or once the given number of game-play turns is over.
struct Position {
  Position(ZTypes::Symbol kind, int players, int turns)
      : game(std::vector<ZTypes::Symbol>(players, kind), true) {
    ZUtilities::seedRandomGenerator(4357);
    if (turns == 0) {
      game.playToMidGame();
    } else {
      game.playTurns(turns);
    }
  }
  Settings settings;
  Game game;
};

Position& position(int personality, int players, int turns = 0) {
  static std::map<std::tuple<int, int, int>, std::unique_ptr<Position>> positions;
  std::unique_ptr<Position>& slot = positions[std::make_tuple(personality, players, turns)];
  if (!slot) {
    const ZTypes::ZULong start = gNow;
    ZUtilities::setTickSource(&tickingClock);
    slot.reset(new Position(PERSONALITIES[personality], players, turns));
    ZUtilities::setTickSource(nullptr);
    gNow = start;
  }
  return *slot;
}

int countNodes(const TavrelAI::DecisionTree::Node* node) {
  const auto* branching = dynamic_cast<const TavrelAI::DecisionTree::BranchingNode*>(node);
  if (branching == nullptr) {
    return 0;
  }
  int count = 1;
  for (unsigned i = 0; i < branching->numBranches(); ++i) {
    count += countNodes(branching->child(i));
  }
  return count;
}

// Whole searches of a game-play turn on the position, until the budget is
// spent or the tree is exhausted; the candidates are the items, so the items
// per second are the candidates per second.
void searchPosition(benchmark::State& run, int personality, Position& where) {
  const GameState& state = where.game.controller().getGameState();
  std::unique_ptr<TavrelAI::AIPersonality> mind =
      TavrelAI::AIPersonality::getPersonality(PERSONALITIES[personality], state);
  ZUtilities::setTickSource(&stoppedClock);
  long long candidates = 0;
  for (auto _ : run) {
    mind->startScenarioSearch(TavrelAI::AIPersonality::MAX_SCENARIOS);
    while (mind->hasMoreScenarios()) {
      mind->exploreScenarios(gNow + 1000000);
    }
    candidates += TavrelAI::AIPersonality::MAX_SCENARIOS - mind->scenariosLeft();
    benchmark::DoNotOptimize(mind->bestTurn());
    mind->endScenarioSearch();
  }
  ZUtilities::setTickSource(nullptr);
  run.SetItemsProcessed(candidates);
  const PlayerID mover = state.currentPlayer();
  run.counters["hand"] = static_cast<double>(state.getPlayerState(mover).numTilesInHand());
  run.counters["emptyLand"] = static_cast<double>(state.numEmptyLands());
  run.counters["turn"] = where.game.turns();
  run.counters["bestScore"] = mind->bestScore();
  run.counters["candidates/search"] = static_cast<double>(candidates) / static_cast<double>(run.iterations());
}

// Each personality at mid-game.
void BM_Search(benchmark::State& run) {
  const int personality = static_cast<int>(run.range(0));
  searchPosition(run, personality, position(personality, static_cast<int>(run.range(1))));
}
BENCHMARK(BM_Search)
    ->ArgsProduct({{0, 1, 2, 3}, {2, 4}})
    ->ArgNames({"AI", "players"})
    ->Unit(benchmark::kMillisecond);

// The searching personalities with four players on positions whose search
// spends the whole budget of 10,000 candidates.
void BM_SearchWholeBudget(benchmark::State& run) {
  const int personality = static_cast<int>(run.range(0));
  searchPosition(run, personality, position(personality, 4, static_cast<int>(run.range(1))));
}
BENCHMARK(BM_SearchWholeBudget)
    ->Args({2, 28})
    ->Args({3, 15})
    ->ArgNames({"AI", "turns"})
    ->Unit(benchmark::kMillisecond);

// The live nodes of the tree and the heap above the position while one whole
// search runs, sampled every hundred candidates.
void BM_SearchMemory(benchmark::State& run) {
  const int personality = static_cast<int>(run.range(0));
  const int players = static_cast<int>(run.range(1));
  Position& where = position(personality, players);
  const GameState& state = where.game.controller().getGameState();
  ZUtilities::setTickSource(&stoppedClock);
  long long peakNodes = 0;
  long long peakBytes = 0;
  long long bestTurnBytes = 0;
  for (auto _ : run) {
    const long long before = gHeapNow.load();
    gHeapPeak = before;
    std::unique_ptr<TavrelAI::AIPersonality> mind =
        TavrelAI::AIPersonality::getPersonality(PERSONALITIES[personality], state);
    bestTurnBytes = gHeapNow.load() - before;
    std::unique_ptr<TavrelAI::TurnGenerator> generator = mind->makeTurnGenerator();
    int drawn = 0;
    while (generator->hasMoreTurns() && drawn < TavrelAI::AIPersonality::MAX_SCENARIOS) {
      generator->newTurn();
      if (++drawn % 100 == 1) {
        const long long nodes = countNodes(generator->root());
        peakNodes = nodes > peakNodes ? nodes : peakNodes;
      }
    }
    generator.reset();
    peakBytes = gHeapPeak.load() - before;
  }
  ZUtilities::setTickSource(nullptr);
  run.counters["peakLiveNodes"] = static_cast<double>(peakNodes);
  run.counters["peakHeapKiB"] = static_cast<double>(peakBytes) / 1024.0;
  run.counters["personalityKiB"] = static_cast<double>(bestTurnBytes) / 1024.0;
}
BENCHMARK(BM_SearchMemory)
    ->ArgsProduct({{0, 1, 2, 3}, {2, 4}})
    ->ArgNames({"AI", "players"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A whole four-player game between the four personalities through the
// controller on the real clock, with the default think time of 5 seconds.
void BM_WholeFourPlayerGame(benchmark::State& run) {
  int turns = 0;
  for (auto _ : run) {
    Settings settings;
    settings.mThinkSeconds = static_cast<ZTypes::ZULong>(run.range(0));
    ZUtilities::seedRandomGenerator(4357);
    Game game({AI0, AI1, AI2, AI3}, true);
    game.playToTheEnd();
    turns = game.turns();
  }
  run.counters["turns"] = turns;
}
BENCHMARK(BM_WholeFourPlayerGame)->Arg(5)->ArgName("thinkSeconds")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
