#pragma once
// One whole game between computer players, driven through the library's Lingo
// handlers the way a movie drives it: the game options as configurePhase
// events, then the system queue and the player queues worked until the game
// is over. A short log of the phases, each turn's plays and captures, and the
// final score goes to the output.

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestHost.h"

namespace HostProgram {

// The game could not be played to its end: a refusal, a report of the engine
// or a game that never finishes.
class PlaybackError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class GamePlayback {
public:
  // `seats` are player type symbols ("AI0" to "AI3"), two to four of them.
  GamePlayback(Standin::TestHost& host, std::vector<std::string> seats, std::ostream& out);

  // Plays the game; `thinkSeconds` is handed to the computer players through xAIW.
  void play(long thinkSeconds);

private:
  class Value;

  Value call(const std::string& handler, const std::vector<MoaMmValue>& args = {});
  Value call(const std::string& handler, const std::string& arguments);
  void expect(const std::string& handler, const std::string& arguments, const std::string& answer);
  std::string phase();
  // Works the queues until nothing moves; fails when the system refuses an event.
  void settle();
  void logSystemEvent(const Value& event);
  void logFinishedTurns();
  void logScore();
  void checkNoReports();

  Standin::TestHost& mHost;
  std::vector<std::string> mSeats;
  std::ostream& mOut;
  int mTurnsLogged = 0;
};

} // namespace HostProgram
