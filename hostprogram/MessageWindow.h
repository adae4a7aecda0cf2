#pragma once
// The host's message window: one statement per line, as a movie author types
// them.
//
//   put EXPR      prints "-- " and the value as Lingo writes it
//   NAME = EXPR   sets the Lingo global NAME
//   EXPR          evaluates it and prints nothing
//   -- ...        a comment; blank lines are skipped too
//
// EXPR is a literal (5, 1.5, "text", #name, [1, 2], [#a: 1], [:]), one of VOID,
// EMPTY, RETURN, QUOTE, TRUE and FALSE, the name of a Lingo global, a call of a
// handler the library declares or of count, getAt, getProp and numToChar, or
// string expressions joined by & (or &&, with a blank between). Lists and
// calls nest at most 200 deep.

#include <ostream>
#include <stdexcept>
#include <string>

#include "DeclaredHandlers.h"
#include "TestHost.h"

namespace HostProgram {

// A statement that cannot be parsed, or whose evaluation fails.
class StatementError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class MessageWindow {
public:
  // `handlers` are the names the library's method table declares; `out` receives
  // what put prints and, with `echo`, each statement before what it prints, as
  // the message window shows what was typed.
  MessageWindow(Standin::TestHost& host, Standin::DeclaredHandlers handlers, std::ostream& out,
                bool echo = false);

  // Runs one line. Throws StatementError for a line that cannot be parsed (then
  // nothing of it has run) or whose evaluation fails.
  void run(const std::string& line);

private:
  Standin::TestHost& mHost;
  Standin::DeclaredHandlers mHandlers;
  std::ostream& mOut;
  bool mEcho;
};

} // namespace HostProgram
