// tavrel-host [--xtra PATH] [--dir DIR] [SCRIPT]
//
// Loads the engine library the way the host does, registers it, creates one
// script object and runs the statements of SCRIPT (or of standard input) as if
// they were typed into the host's message window. What the engine prints there
// goes to standard output as it arrives.
//
// Exit status: 0; 1 when the library cannot be loaded, registered, created or
// unloaded, or the host saw it misbehave; 2 when a statement failed.

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "DeclaredHandlers.h"
#include "MessageWindow.h"
#include "TestHost.h"
#include "XtraLibrary.h"

namespace {

using HostProgram::XtraClass;
using HostProgram::XtraLibrary;

const char* const PROGRAM = "tavrel-host";

struct Options {
  std::string xtra = TAVREL_DEFAULT_XTRA;
  std::string directory = ".";
  std::optional<std::string> script;
};

int usage(const std::string& complaint) {
  std::cerr << PROGRAM << ": " << complaint << "\n"
            << "usage: " << PROGRAM << " [--xtra PATH] [--dir DIR] [SCRIPT]\n";
  return 1;
}

int fail(const std::string& complaint) {
  std::cerr << PROGRAM << ": " << complaint << "\n";
  return 1;
}

std::string code(MoaError error) {
  return std::to_string(error);
}

// The registration class's Register, as the host runs it when it builds its registry.
MoaError registerLibrary(Standin::TestHost& host, const XtraClass& registration) {
  void* object = nullptr;
  MoaError result = host.createObject(registration.libraryClass, &object);
  if (result == 0) {
    void* face = nullptr;
    result = host.queryObject(object, IID_MOA_REGISTER, &face);
    if (result == 0 && face != nullptr) {
      auto* registrar = static_cast<IMoaRegister*>(face);
      result = host.registerLibrary(registrar);
      registrar->Release();
    }
  }
  if (object != nullptr) {
    host.releaseObject(object);
  }
  return result;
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
    if (argument == "--xtra" || argument == "--dir") {
      if (i + 1 == arguments.size()) {
        return usage(argument + " needs a value");
      }
      (argument == "--xtra" ? options.xtra : options.directory) = arguments[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      return usage("unknown option " + argument);
    } else if (options.script) {
      return usage("only one script");
    } else {
      options.script = argument;
    }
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
  host.setMessageEcho([](const std::string& text) { std::cout << text << std::flush; });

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
  if (const MoaError result = registerLibrary(host, *registration)) {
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

  HostProgram::MessageWindow window(host, Standin::DeclaredHandlers(*methodTable), std::cout);
  int failures = 0;
  if (options.script) {
    failures = runStatements(file, *options.script, false, window);
  } else {
    failures = runStatements(std::cin, "<stdin>", isatty(STDIN_FILENO) != 0, window);
  }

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
  return status;
}
