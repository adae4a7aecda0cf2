// tavrel-host [--xtra PATH] [--dir DIR] [--transcript] [SCRIPT]
// tavrel-host [--xtra PATH] [--dir DIR] --play TYPES [--think SECONDS]
//
// Loads the engine library the way the host does, registers it, creates one
// script object and runs the statements of SCRIPT (or of standard input) as if
// they were typed into the host's message window. What the engine prints there
// goes to standard output as it arrives; with --transcript each statement is
// printed before it, as the message window shows what was typed.
//
// With --play it plays one whole game instead between computer players of the
// listed types (for example AI2,AI3,AI0), through the Lingo handlers, and logs
// it; --think sets the computer players' think time (default 5 seconds).
//
// --help (or -h) describes the options, the statements and the exit status.
//
// Exit status: 0; 1 when the library cannot be loaded, registered, created or
// unloaded, or the host saw it misbehave or leak values or blocks; 2 when a
// statement failed or the game could not be played to its end.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "DeclaredHandlers.h"
#include "GamePlayback.h"
#include "MessageWindow.h"
#include "TestHost.h"
#include "XtraLibrary.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer now and then crashes at exit, a fault of its own. Every block
// of the library comes from the host's allocator, so the host's counts of live values
// and blocks above are this program's leak check; the tests of its parts keep the
// sanitizer's.
extern "C" __attribute__((visibility("default"), used)) int __lsan_is_turned_off() {
  return 1;
}
#endif

namespace {

using HostProgram::XtraClass;
using HostProgram::XtraLibrary;

const char* const PROGRAM = "tavrel-host";

// The library installed beside the program, or else the one of the build that made
// it. The path is found from the program's own, since a dlopen under the address
// sanitizer does not search the program's run path.
std::string defaultXtra() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = program.parent_path() / TAVREL_INSTALLED_XTRA;
    if (std::filesystem::is_regular_file(installed, error)) {
      return installed.lexically_normal().string();
    }
  }
  return TAVREL_DEFAULT_XTRA;
}

struct Options {
  std::string xtra = defaultXtra();
  std::string directory = ".";
  std::optional<std::string> script;
  bool transcript = false;
  std::vector<std::string> play; // the seats' player types; empty: run statements
  long thinkSeconds = 5;
};

std::vector<std::string> splitTypes(const std::string& text) {
  std::vector<std::string> types;
  std::istringstream in(text);
  for (std::string type; std::getline(in, type, ',');) {
    types.push_back(type);
  }
  return types;
}

bool isPlayerTypeOfAComputer(const std::string& type) {
  return type == "AI0" || type == "AI1" || type == "AI2" || type == "AI3";
}

void printUsage(std::ostream& out) {
  out << "usage: " << PROGRAM << " [--xtra PATH] [--dir DIR] [--transcript] [SCRIPT]\n"
      << "       " << PROGRAM << " [--xtra PATH] [--dir DIR] --play TYPES [--think SECONDS]\n";
}

void printHelp(std::ostream& out) {
  printUsage(out);
  out << R"(
Loads the engine library as the multimedia host does and runs the statements of
SCRIPT, or of standard input, as if they were typed into the message window;
what the engine prints there goes to standard output. With --play it plays one
whole game between computer players instead and logs it.

Options:
  --xtra PATH      the engine library to load (default: the one installed beside
                   the program, or else the one of its build)
  --dir DIR        the folder of the engine's files "err.txt" and "log.txt"
                   (default: the current folder)
  --transcript     print each statement before what it prints
  --play TYPES     two to four computer player types, AI0 to AI3, separated by
                   commas (for example AI2,AI3,AI0)
  --think SECONDS  the computer players' think time per turn, 0 to 3600
                   (default 5)
  -h, --help       print this help

Statements, one per line:
  put EXPR         prints "-- " and the value as Lingo writes it
  NAME = EXPR      sets the Lingo global NAME
  EXPR             evaluates it and prints nothing
  -- text          a comment; blank lines are skipped too
An EXPR is a literal (5, -1.5, "text", #name, [1, 2], [#a: 1], [], [:]), VOID,
EMPTY, RETURN, QUOTE, TRUE, FALSE, a Lingo global, a call of one of the
library's handlers or of count, getAt, getProp and numToChar, or strings joined
with & (or &&, which puts a blank between). Names ignore case; lists and calls
nest at most 200 deep. A line that cannot be parsed or whose evaluation fails is
reported on standard error with its line number, and the next line runs.

Exit status:
  0  every statement ran (or the game was played to its end)
  1  a bad option, or the library could not be loaded, registered, created or
     unloaded, or the host saw it misbehave or leak values or blocks
  2  a statement failed, or the game could not be played to its end
)";
}

int usage(const std::string& complaint) {
  std::cerr << PROGRAM << ": " << complaint << "\n";
  printUsage(std::cerr);
  return 1;
}

int fail(const std::string& complaint) {
  std::cerr << PROGRAM << ": " << complaint << "\n";
  return 1;
}

std::string code(MoaError error) {
  return std::to_string(error);
}

void forgetKeptValue(Standin::TestHost& host) {
  if (host.selectorOf("setGlobal") < 0) {
    return;
  }
  MoaMmValue answer = host.voidValue();
  host.callScript("setGlobal", {host.voidValue()}, &answer);
  host.release(answer);
}

// Runs every statement; answers the number that failed.
int runStatements(std::istream& in, const std::string& source, bool prompt,
                  HostProgram::MessageWindow& window) {
  int failures = 0;
  int number = 0;
  std::string line;
  for (;;) {
    if (prompt) {
      std::cout << "> " << std::flush;
    }
    if (!std::getline(in, line)) {
      break;
    }
    ++number;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    try {
      window.run(line);
    } catch (const HostProgram::StatementError& error) {
      std::cout << std::flush;
      std::cerr << source << ":" << number << ": " << error.what() << "\n";
      ++failures;
    }
  }
  if (prompt) {
    std::cout << "\n";
  }
  return failures;
}

} // namespace

int main(int argc, char** argv) {
  Options options;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      printHelp(std::cout);
      return 0;
    }
    if (argument == "--transcript") {
      options.transcript = true;
      continue;
    }
    const bool takesValue =
        argument == "--xtra" || argument == "--dir" || argument == "--play" || argument == "--think";
    if (takesValue && i + 1 == arguments.size()) {
      return usage(argument + " needs a value");
    }
    if (argument == "--xtra" || argument == "--dir") {
      (argument == "--xtra" ? options.xtra : options.directory) = arguments[++i];
    } else if (argument == "--play") {
      options.play = splitTypes(arguments[++i]);
      if (options.play.size() < 2 || options.play.size() > 4) {
        return usage("--play needs two to four player types");
      }
      for (const std::string& type : options.play) {
        if (!isPlayerTypeOfAComputer(type)) {
          return usage("--play takes the computer types AI0 to AI3, not " + type);
        }
      }
    } else if (argument == "--think") {
      char* end = nullptr;
      const std::string& value = arguments[++i];
      options.thinkSeconds = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || options.thinkSeconds < 0 || options.thinkSeconds > 3600) {
        return usage("--think needs a number of seconds from 0 to 3600");
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      return usage("unknown option " + argument);
    } else if (options.script) {
      return usage("only one script");
    } else {
      options.script = argument;
    }
  }
  if (options.script && !options.play.empty()) {
    return usage("a script or --play, not both");
  }
  if (options.transcript && !options.play.empty()) {
    return usage("--transcript is for statements, not --play");
  }

  std::ifstream file;
  if (options.script) {
    file.open(*options.script);
    if (!file) {
      return fail("cannot read " + *options.script);
    }
  }

  // Declared first: the host outlives the library, whose last blocks it takes back.
  Standin::TestHost host;
  host.setFileDirectory(options.directory);
  if (options.play.empty()) {
    host.setMessageEcho([](const std::string& text) { std::cout << text << std::flush; });
  }

  std::optional<XtraLibrary> library;
  std::vector<XtraClass> classes;
  try {
    library.emplace(options.xtra);
    classes = library->classes(host.calloc());
  } catch (const HostProgram::XtraLoadError& error) {
    return fail(std::string("cannot load the library: ") + error.what());
  }

  const XtraClass* registration = HostProgram::findClassWithInterface(classes, IID_MOA_REGISTER);
  if (registration == nullptr) {
    return fail(options.xtra + " has no registration class");
  }
  if (const MoaError result = HostProgram::registerLibrary(host, *registration)) {
    return fail("registering " + options.xtra + " failed with error " + code(result));
  }
  const std::optional<std::string> methodTable = host.registryText(IID_MOA_MM_XSCRIPT, "msgTable");
  const std::optional<MoaClassID> scriptClassId = host.registeredClass(IID_MOA_MM_XSCRIPT);
  const XtraClass* scriptClass =
      scriptClassId ? HostProgram::findRegisteredClass(classes, *scriptClassId) : nullptr;
  if (!methodTable || scriptClass == nullptr) {
    return fail(options.xtra + " registered no script class with a method table");
  }

  void* script = nullptr;
  if (const MoaError result = host.createObject(scriptClass->libraryClass, &script)) {
    if (script != nullptr) {
      host.releaseObject(script);
    }
    return fail("creating the script object failed with error " + code(result));
  }

  // Typed at a terminal, the statements are on the screen already.
  const bool typed = !options.script && isatty(STDIN_FILENO) != 0;
  HostProgram::MessageWindow window(host, Standin::DeclaredHandlers(*methodTable), std::cout,
                                    options.transcript && !typed);
  int failures = 0;
  if (!options.play.empty()) {
    try {
      HostProgram::GamePlayback(host, options.play, std::cout).play(options.thinkSeconds);
    } catch (const std::exception& error) {
      std::cout << std::flush;
      std::cerr << PROGRAM << ": the game stopped: " << error.what() << "\n";
      failures = 1;
    }
  } else if (options.script) {
    failures = runStatements(file, *options.script, false, window);
  } else {
    failures = runStatements(std::cin, "<stdin>", typed, window);
  }

  // The movie quits: the host gives back its globals, and with them the value the
  // library keeps for setGlobal, which is the movie's as much as a Lingo global is.
  forgetKeptValue(host);
  host.releaseObject(script);
  int status = failures > 0 ? 2 : 0;
  if (const MoaError result = library->canUnloadNow()) {
    std::cerr << PROGRAM << ": the library cannot unload (error " << code(result) << ")\n";
    status = 1;
  }
  if (!library->close()) {
    std::cerr << PROGRAM << ": the library stays loaded after closing\n";
    status = 1;
  }
  host.clearGlobals();
  for (const std::string& violation : host.violations()) {
    std::cerr << PROGRAM << ": host protocol violation: " << violation << "\n";
    status = 1;
  }
  if (host.liveValues() != 0) {
    std::cerr << PROGRAM << ": " << host.liveValues() << " host values leaked\n";
    status = 1;
  }
  if (const std::size_t blocks = host.allocatorCounters().liveBlocks; blocks != 0) {
    std::cerr << PROGRAM << ": " << blocks << " blocks of the host's allocator leaked\n";
    status = 1;
  }
  return status;
}
