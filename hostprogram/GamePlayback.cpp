/*
 * Drives one complete game by calling the engine's handlers by name through the test host.
 * Arguments go in as Lingo text, are parsed into host values, and are released after the call;
 * answers come back wrapped in Value, which gives its reference up on destruction. play sends the
 * setup events in a fixed order and calls settle after each phase end to work off what was queued.
 * settle in turn feeds the log of phases and turns. A host error, an unexpected answer or a
 * message from the engine becomes a PlaybackError, which ends the playback.
 */
#include "GamePlayback.h"

#include <utility>

#include "LingoLiteral.h"

namespace HostProgram {

namespace {

// More calls of the system queue than any game needs: a game that does not
// end within them is stuck.
constexpr int MAX_QUEUE_ROUNDS = 2000000;

std::string symbolOf(Standin::TestHost& host, const MoaMmValue& value) {
  return host.symbolName(host.symbolOf(value));
}

// Scans the pairs in order and returns the first whose key has this symbol name; the comparison is
// case-sensitive. A missing key gives VOID, not an error. The value is lent by the list, so
// callers do not release it and must keep the list alive while they use it.
MoaMmValue propertyOf(Standin::TestHost& host, const MoaMmValue& list, const std::string& key) {
  for (const auto& [name, value] : host.propertiesOf(list)) {
    if (symbolOf(host, name) == key) {
      return value;
    }
  }
  return host.voidValue();
}

// One placement or capture of a play as a player would say it; selections say nothing.
std::string describe(Standin::TestHost& host, const MoaMmValue& event) {
  // The type decides which other properties are read. An event type not handled below gives an
  // empty text, which logFinishedTurns takes as nothing to print.
  const std::string type = symbolOf(host, propertyOf(host, event, "type"));
  const auto hex = [&](const char* key) {
    return std::to_string(host.integerOf(propertyOf(host, event, key)));
  };
  const auto piece = [&](const char* key) { return symbolOf(host, propertyOf(host, event, key)); };
  if (type == "tilePlacement") {
    // The tile is itself a property list, so its name lies one level deeper, under its own type. A
    // hexID of 12 gives the tile's name and "at hex 12", while -1 gives "plays" and the name.
    const std::string tile = symbolOf(host, propertyOf(host, propertyOf(host, event, "tile"), "type"));
    // The piece exchange tile is played without a hex; its exchange follows.
    return hex("hexID") == "-1" ? "plays " + tile : tile + " at hex " + hex("hexID");
  }
  if (type == "piecePlacement") {
    return piece("piece") + " into the city at hex " + hex("hexID");
  }
  if (type == "pieceExchange") {
    return "exchanges " + piece("piece") + " at hex " + hex("hexID") + " with " + piece("piece2") +
           " at hex " + hex("hexID2");
  }
  if (type == "pieceCapture") {
    return "captures " + piece("piece") + " at hex " + hex("hexID");
  }
  return "";
}

} // namespace

// One answer of the engine, released when it goes.
class GamePlayback::Value {
public:
  // Takes over the reference that comes with the value; the caller must not release it as well.
  Value(Standin::TestHost& host, MoaMmValue value) : mHost(&host), mValue(value) {}
  // The source is left holding VOID, so that its destructor does not release the reference that
  // has moved here.
  Value(Value&& other) noexcept
      : mHost(other.mHost), mValue(std::exchange(other.mValue, other.mHost->voidValue())) {}
  // A copy would release the same reference a second time, so a Value can only be moved.
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  Value& operator=(Value&&) = delete;
  ~Value() { mHost->release(mValue); }

  bool isVoid() const { return mHost->isVoid(mValue); }
  std::string lingo() const { return Standin::renderLingo(*mHost, mValue); }
  long integer() const { return mHost->integerOf(mValue); }
  std::string symbol() const { return symbolOf(*mHost, mValue); }

  // A property's value, lent from this property list; VOID when it has none.
  MoaMmValue property(const std::string& key) const { return propertyOf(*mHost, mValue, key); }

private:
  Standin::TestHost* mHost;
  MoaMmValue mValue;
};

GamePlayback::GamePlayback(Standin::TestHost& host, std::vector<std::string> seats, std::ostream& out)
    : mHost(host), mSeats(std::move(seats)), mOut(out) {
  // Tests the member, because the parameter has already been moved from.
  if (mSeats.size() < 2 || mSeats.size() > 4) {
    throw PlaybackError("a game needs two to four players");
  }
}

GamePlayback::Value GamePlayback::call(const std::string& handler, const std::vector<MoaMmValue>& args) {
  MoaMmValue result = mHost.voidValue();
  const MoaError error = mHost.callScript(handler, args, &result);
  // Wrapped before the error check, so that the result is released on the throwing paths too.
  Value answer(mHost, result);
  if (error != 0) {
    throw PlaybackError(handler + " could not be called (error " + std::to_string(error) + ")");
  }
  // A handler can return without a host error and still have written a report, so the messages are
  // checked after each successful call.
  checkNoReports();
  return answer;
}

// Parses the argument text into host values that belong to this function. They are released once
// the call is over, whether it returned or threw.
GamePlayback::Value GamePlayback::call(const std::string& handler, const std::string& arguments) {
  const std::vector<MoaMmValue> args = Standin::parseLingoArguments(mHost, arguments);
  try {
    Value answer = call(handler, args);
    for (const MoaMmValue& arg : args) {
      mHost.release(arg);
    }
    return answer;
  } catch (...) {
    for (const MoaMmValue& arg : args) {
      mHost.release(arg);
    }
    throw;
  }
}

void GamePlayback::expect(const std::string& handler, const std::string& arguments,
                          const std::string& answer) {
  // The answer is compared in its rendered form, so a symbol has to be given with its mark, as in
  // "#update".
  const std::string actual = call(handler, arguments).lingo();
  if (actual != answer) {
    throw PlaybackError(handler + "(" + arguments + ") answered " + actual + " instead of " + answer);
  }
}

// The engine reports its failures to the message window; any report ends the show.
void GamePlayback::checkNoReports() {
  if (!mHost.messages().empty()) {
    std::string text;
    for (const std::string& message : mHost.messages()) {
      text += message;
    }
    // Cleared before throwing, so that a later call on the same host does not fail over the same
    // report.
    mHost.clearMessages();
    throw PlaybackError("the engine reported: " + text);
  }
}

std::string GamePlayback::phase() {
  return call("xGetCurrentPhase").symbol();
}

void GamePlayback::play(long thinkSeconds) {
  // Messages left from earlier use of the host would make the first call below fail in
  // checkNoReports.
  mHost.clearMessages();
  call("xAIW", std::to_string(thinkSeconds));
  mOut << "A game of " << mSeats.size() << " computer players:";
  for (std::size_t seat = 0; seat < mSeats.size(); ++seat) {
    mOut << (seat == 0 ? " " : ", ") << "player " << seat << " " << mSeats[seat];
  }
  mOut << " (think time " << thinkSeconds << " s)\n";

  // Each event sent from here must be answered with #update. The phases are ended in sequence, and
  // settle runs after each end so that the queued follow-up events are done before the next phase
  // is addressed.
  expect("xHandleEvent", "1, -1, #enterPhase, #beforeGame", "#update");
  expect("xHandleEvent", "1, -1, #endPhase, #beforeGame", "#update");
  settle();
  // Sent one by one in this order, before gameOptions is ended. With three seats the third pair
  // becomes "1, -1, #configurePhase, #playerCount, #value3".
  const std::vector<std::pair<std::string, std::string>> options = {
      {"#host", "#player0"},
      {"#playerID", "#player0"},
      {"#playerCount", "#value" + std::to_string(mSeats.size())},
      {"#firstPlayer", "#value1"},
      {"#advancedGame", "#value1"},
      {"#classicRules", "#value0"}};
  for (const auto& [key, value] : options) {
    expect("xHandleEvent", "1, -1, #configurePhase, " + key + ", " + value, "#update");
  }
  for (std::size_t seat = 0; seat < mSeats.size(); ++seat) {
    // Seat 0 with "AI1" is sent as "1, -1, #configurePhase, #player0, #AI1".
    expect("xHandleEvent", "1, -1, #configurePhase, #player" + std::to_string(seat) + ", #" + mSeats[seat],
           "#update");
  }
  expect("xHandleEvent", "1, -1, #endPhase, #gameOptions", "#update");
  settle();
  expect("xHandleEvent", "1, -1, #endPhase, #initGame", "#update");
  settle();
  // The settle above runs the turns of the whole game. If the queues fall empty in another phase,
  // the game has stalled and there is no final score to log.
  if (phase() != "gameDecision") {
    throw PlaybackError("the game stopped in " + phase());
  }
  // The score is read while the engine is still in gameDecision, before the next event ends that
  // phase.
  logScore();
  expect("xHandleEvent", "1, -1, #endPhase, #gameDecision", "#update");
  settle();
  expect("xHandleEvent", "1, -1, #endPhase, #afterGame", "#update");
  settle();
}

// Each round handles at most one system event and then empties the player queues in seat order. A
// round that finds nothing to do ends the loop; reaching the round limit counts as a failure.
void GamePlayback::settle() {
  for (int round = 0; round < MAX_QUEUE_ROUNDS; ++round) {
    bool moved = false;
    if (call("xGetQueuedEventCount", "-1").integer() > 0) {
      // Fetched before the queue is processed, because the event is needed afterwards to judge the
      // answer, to word the error and to write the log.
      const Value event = call("xGetQueuedSystemEvent");
      const std::string answer = call("xProcessSystemQueue").symbol();
      // Two computer hands completed before the first of their exitTurns is
      // handled both queue the end of hand selection; the second end is
      // refused, which is harmless.
      const bool lateEnd =
          symbolOf(mHost, event.property("type")) == "endPhase" && answer == "notInHandSelectionPhase";
      if (answer != "update" && !lateEnd) {
        throw PlaybackError("the system queue's " + event.lingo() + " answered #" + answer);
      }
      logSystemEvent(event);
      // A late end counts as movement too, so another round follows and looks at the queues again.
      moved = true;
    }
    for (std::size_t seat = 0; seat < mSeats.size(); ++seat) {
      const std::string player = std::to_string(seat);
      while (call("xGetQueuedEventCount", player).integer() > 0) {
        call("xProcessPlayerQueue", player);
        moved = true;
      }
    }
    if (!moved) {
      return;
    }
  }
  throw PlaybackError("the game never came to rest in " + phase());
}

// Logs only two types: entering a phase prints its name, and leaving a turn prints the turns
// finished since the last call. Other events pass silently.
void GamePlayback::logSystemEvent(const Value& event) {
  const std::string type = symbolOf(mHost, event.property("type"));
  if (type == "enterPhase") {
    mOut << "-- " << symbolOf(mHost, event.property("value")) << "\n";
  } else if (type == "exitTurn") {
    logFinishedTurns();
  }
}

// mTurnsLogged carries over between calls, so each turn is printed once. With one turn logged and
// a count of 3, this prints turns 2 and 3, fetched with the zero-based numbers 1 and 2.
void GamePlayback::logFinishedTurns() {
  const long count = call("xGetTurnCount").integer();
  for (; mTurnsLogged < count; ++mTurnsLogged) {
    const Value turn = call("xGetTurn", std::to_string(mTurnsLogged));
    // The counter is not advanced here, so the same turn is asked for again next time.
    if (turn.isVoid()) {
      return;
    }
    mOut << "turn " << mTurnsLogged + 1 << ", player " << mHost.integerOf(turn.property("playerID")) << ":";
    if (mHost.integerOf(turn.property("skipped")) != 0) {
      mOut << " skips";
    }
    // Holds what goes before the next text: a space at first, a comma within a play, a semicolon
    // after a play. Two plays, the first with two events, read "a, b; c".
    std::string separator = " ";
    for (const MoaMmValue& play : mHost.entriesOf(turn.property("plays"))) {
      for (const MoaMmValue& event : mHost.entriesOf(propertyOf(mHost, play, "events"))) {
        const std::string said = describe(mHost, event);
        if (!said.empty()) {
          mOut << separator << said;
          separator = ", ";
        }
      }
      separator = "; ";
    }
    const std::vector<MoaMmValue> drawn = mHost.entriesOf(turn.property("drawnTiles"));
    if (!drawn.empty()) {
      // The separator is still a space only if the turn had no plays, and then no semicolon is
      // wanted.
      mOut << (separator == " " ? " draws" : "; draws");
      for (const MoaMmValue& tile : drawn) {
        mOut << " " << symbolOf(mHost, tile);
      }
    }
    mOut << "\n";
  }
}

void GamePlayback::logScore() {
  // The outcome and the decisions below are lent from this value, so it has to live to the end of
  // the function.
  const Value score = call("xGetGameScore");
  const MoaMmValue outcome = score.property("outcome");
  std::string winners;
  // Each player has a flag, and nonzero marks a winner. Several winners are joined with "and";
  // with none the log says "nobody".
  for (const auto& [player, flag] : mHost.propertiesOf(propertyOf(mHost, outcome, "players"))) {
    if (mHost.integerOf(flag) != 0) {
      winners += (winners.empty() ? "" : " and ") + symbolOf(mHost, player);
    }
  }
  const std::string assessment =
      symbolOf(mHost, propertyOf(mHost, propertyOf(mHost, outcome, "decision"), "assessment"));
  mOut << "score by category:\n";
  // One line per category, with each player's value read from that player's decision.
  for (const auto& [category, players] : mHost.propertiesOf(score.property("decisions"))) {
    mOut << "  " << symbolOf(mHost, category) << ":";
    for (const auto& [player, decision] : mHost.propertiesOf(players)) {
      mOut << " " << symbolOf(mHost, player) << " " << mHost.integerOf(propertyOf(mHost, decision, "value"));
    }
    mOut << "\n";
  }
  mOut << "outcome: " << (winners.empty() ? "nobody" : winners) << " (" << assessment << ", decided by "
       << symbolOf(mHost, propertyOf(mHost, outcome, "category")) << ")\n";
}

} // namespace HostProgram
