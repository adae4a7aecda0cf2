// A whole game between computer players, through the built library's Lingo
// handlers as a movie plays it (the host program's --play), on the real clock.
// The argument is the think time in seconds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "GamePlayback.h"
#include "TestHost.h"
#include "XtraLibrary.h"

namespace {

using HostProgram::XtraClass;

void playOneGame(const std::vector<std::string>& seats, long thinkSeconds) {
  Standin::TestHost host;
  host.setFileDirectory(std::filesystem::temp_directory_path());
  HostProgram::XtraLibrary library(TAVREL_XTRA_PATH);
  const std::vector<XtraClass> classes = library.classes(host.calloc());
  if (HostProgram::registerLibrary(host, *HostProgram::findClassWithInterface(classes, IID_MOA_REGISTER)) !=
      0) {
    throw std::runtime_error("the library does not register");
  }
  void* script = nullptr;
  if (host.createObject(HostProgram::findClassWithInterface(classes, IID_MOA_MM_XSCRIPT)->libraryClass,
                        &script) != 0) {
    throw std::runtime_error("no script object");
  }
  std::ostringstream log;
  HostProgram::GamePlayback(host, seats, log).play(thinkSeconds);
  host.releaseObject(script);
  library.close();
}

void BM_FourComputerGame(benchmark::State& state) {
  for (auto _ : state) {
    playOneGame({"AI0", "AI1", "AI2", "AI3"}, state.range(0));
  }
}
BENCHMARK(BM_FourComputerGame)->Arg(0)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TwoSearchingComputersGame(benchmark::State& state) {
  for (auto _ : state) {
    playOneGame({"AI2", "AI3"}, state.range(0));
  }
}
BENCHMARK(BM_TwoSearchingComputersGame)->Arg(5)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
