// What the movie pays per handler call with computer seats, the engine linked
// into this program and driven through the stand-in host as the host program
// drives the loaded library: the queue handlers and a refused event in game
// play, and whole games of four computer players with and without the copy
// that makes each game-changing call all or nothing.
//
// Without the copy: this program is linked with the controller's backup
// wrapped (-Wl,--wrap, see bench/CMakeLists.txt), and the wrapper takes the
// real backup only while gBackupTaken is set. The engine itself has no such
// switch; a call that failed here without the backup would lose its game,
// which no benchmark call does.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "GamePlayback.h"
#include "LingoLiteral.h"
#include "TestHost.h"
#include "foundation/ZRandom.h"
#include "host/MethodTable.h"
#include "host/XtraClasses.h"
#include "rules/GameController.h"

namespace {

bool gBackupTaken = true;

} // namespace

// The linker sends the handlers' calls of the backup here; __real_ is the
// controller's own. Declared as free functions taking the controller, which
// the platform's calling convention passes as a member function's `this`.
Tavrel::ApplicationStatePtr realBackup(const Tavrel::GameController* controller) __asm__(
    "__real__ZNK6Tavrel14GameController22backupApplicationStateEv");
Tavrel::ApplicationStatePtr wrappedBackup(const Tavrel::GameController* controller) __asm__(
    "__wrap__ZNK6Tavrel14GameController22backupApplicationStateEv");
Tavrel::ApplicationStatePtr wrappedBackup(const Tavrel::GameController* controller) {
  return gBackupTaken ? realBackup(controller) : Tavrel::ApplicationStatePtr();
}

namespace {

constexpr unsigned long SEED = 4357;
const std::vector<std::string> SEATS = {"AI1", "AI0", "AI1", "AI0"};

// The engine with one script object, seeded, for as long as it lives.
class Engine {
public:
  Engine() {
    mHost.setFileDirectory(std::filesystem::temp_directory_path());
    mHost.setMethodTable(ZMOA::methodTableText());
    Standin::LibraryClass script;
    MoaUlong size = 0;
    if (ZMOA::getClassForm(&ZMOA::CLSID_CMAIN, &size, &script.create, &script.destroy) != 0) {
      throw std::runtime_error("no class form");
    }
    script.classId = ZMOA::registryClassId(ZMOA::CLSID_CMAIN);
    script.objectSize = size;
    script.getInterface = [](void* object, MoaInterfaceID iid, void** out) {
      const MoaGUID interfaceId = moaGUIDOf(iid);
      return ZMOA::getInterface(object, &ZMOA::CLSID_CMAIN, &interfaceId, out);
    };
    if (mHost.createObject(script, &mObject) != 0) {
      throw std::runtime_error("no script object");
    }
    // The script object seeds from the clock; every run plays the same games.
    ZUtilities::seedRandomGenerator(SEED);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine() { mHost.releaseObject(mObject); }

  Standin::TestHost& host() { return mHost; }

  std::string call(const std::string& handler, const std::string& arguments = "") {
    std::vector<MoaMmValue> args = Standin::parseLingoArguments(mHost, arguments);
    MoaMmValue result = mHost.voidValue();
    const MoaError error = mHost.callScript(handler, args, &result);
    for (const MoaMmValue& arg : args) {
      mHost.release(arg);
    }
    const std::string text = Standin::renderLingo(mHost, result);
    mHost.release(result);
    if (error != 0 || !mHost.messages().empty()) {
      throw std::runtime_error(handler + "(" + arguments + ") failed");
    }
    return text;
  }

  long queued(int player) { return std::stol(call("xGetQueuedEventCount", std::to_string(player))); }

private:
  Standin::TestHost mHost;
  void* mObject = nullptr;
};

void expectAnswer(Engine& engine, const std::string& handler, const std::string& arguments,
                  const std::string& answer) {
  const std::string actual = engine.call(handler, arguments);
  if (actual != answer) {
    throw std::runtime_error(handler + "(" + arguments + ") answered " + actual);
  }
}

// Every player queue worked until empty; whether anything moved.
bool servePlayers(Engine& engine) {
  bool moved = false;
  for (std::size_t seat = 0; seat < SEATS.size(); ++seat) {
    while (engine.queued(static_cast<int>(seat)) > 0) {
      engine.call("xProcessPlayerQueue", std::to_string(seat));
      moved = true;
    }
  }
  return moved;
}

// A game of the four computer seats in game play, with the system queue just
// emptied and the players' queues still to work.
void startGamePlay(Engine& engine) {
  engine.call("xAIW", "0");
  expectAnswer(engine, "xHandleEvent", "1, -1, #enterPhase, #beforeGame", "#update");
  expectAnswer(engine, "xHandleEvent", "1, -1, #endPhase, #beforeGame", "#update");
  const std::vector<std::string> options = {"#host, #player0",        "#playerID, #player0",
                                            "#playerCount, #value4",  "#firstPlayer, #value1",
                                            "#advancedGame, #value1", "#classicRules, #value0"};
  for (int round = 0; round < 100 && (engine.queued(-1) > 0 || servePlayers(engine)); ++round) {
    if (engine.queued(-1) > 0) {
      engine.call("xProcessSystemQueue");
    }
  }
  for (const std::string& option : options) {
    expectAnswer(engine, "xHandleEvent", "1, -1, #configurePhase, " + option, "#update");
  }
  for (std::size_t seat = 0; seat < SEATS.size(); ++seat) {
    expectAnswer(engine, "xHandleEvent",
                 "1, -1, #configurePhase, #player" + std::to_string(seat) + ", #" + SEATS[seat], "#update");
  }
  expectAnswer(engine, "xHandleEvent", "1, -1, #endPhase, #gameOptions", "#update");
  bool initEnded = false;
  for (int round = 0; round < 100000; ++round) {
    if (engine.queued(-1) > 0) {
      engine.call("xProcessSystemQueue");
      if (engine.call("xGetCurrentPhase") == "#gamePlay" && engine.queued(-1) == 0) {
        return;
      }
    } else if (!servePlayers(engine)) {
      if (initEnded) {
        break;
      }
      expectAnswer(engine, "xHandleEvent", "1, -1, #endPhase, #initGame", "#update");
      initEnded = true;
    }
  }
  throw std::runtime_error("the game never reached a computer turn in game play");
}

// The calls timed in game play, each on a state it leaves as it found it.
struct CallCase {
  const char* name;
  const char* handler;
  const char* arguments;
  const char* answer;
  bool playersServed; // the player queues worked empty first
};

const CallCase CALLS[] = {
    {"empty system queue", "xProcessSystemQueue", "", "#noEventsPending", false},
    {"empty player queue", "xProcessPlayerQueue", "2", "<Void>", true},
    // The movie speaking for a computer seat.
    {"refused event", "xHandleEvent", "1, 2, #startTurn", "#unauthorizedEvent", false},
};

void BM_HandlerCall(benchmark::State& run) {
  const CallCase& call = CALLS[run.range(0)];
  run.SetLabel(call.name);
  Engine engine;
  startGamePlay(engine);
  if (call.playersServed) {
    servePlayers(engine);
  }
  const std::string before = engine.call("xSaveGame");
  try {
    expectAnswer(engine, call.handler, call.arguments, call.answer);
  } catch (const std::exception& error) {
    run.SkipWithError(error.what());
    return;
  }
  for (auto _ : run) {
    benchmark::DoNotOptimize(engine.call(call.handler, call.arguments));
  }
  if (engine.call("xSaveGame") != before) {
    run.SkipWithError("the call changed the game");
  }
}
BENCHMARK(BM_HandlerCall)->DenseRange(0, static_cast<int>(std::size(CALLS)) - 1);

// The whole game as the host program's --play plays it; argument 1 with the
// backup of every game-changing call, 0 without. Both play the same game:
// the label is the length of its log and a hash of it.
void BM_WholeComputerGame(benchmark::State& run) {
  gBackupTaken = run.range(0) != 0;
  std::string log;
  for (auto _ : run) {
    Engine engine;
    std::ostringstream out;
    try {
      HostProgram::GamePlayback(engine.host(), SEATS, out).play(0);
    } catch (const std::exception& error) {
      run.SkipWithError(error.what());
      break;
    }
    log = out.str();
  }
  gBackupTaken = true;
  run.SetLabel((run.range(0) != 0 ? "with backup, " : "without backup, ") + std::to_string(log.size()) +
               " characters of log, hash " + std::to_string(std::hash<std::string>()(log) % 100000));
}
BENCHMARK(BM_WholeComputerGame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
