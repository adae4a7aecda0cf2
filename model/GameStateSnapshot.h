#pragma once
// A game state as it stood at one moment, for the referee's undo. The record
// of turns only grows while a snapshot is in use (only the turn in progress
// changes, and new turns follow it), so a snapshot keeps the board, the
// fields in play, the turn in progress and the record's length, not the
// record itself: putting it back cuts the record to that length and writes
// the turn in progress back. Taking and restoring one therefore costs the
// same whatever the length of the game.
//
// A snapshot handed to a referee on another game state (not a copy of the
// one it was taken of) takes the turns before it along: detached, it puts
// the whole record back, as a copy of the whole state would.

#include <cstddef>
#include <optional>

#include "foundation/ZTypes.h"
#include "model/GameEvents.h"
#include "model/GameState.h"

namespace Tavrel {

class GameStateSnapshot {
public:
  // A snapshot of the state as it is now; it belongs to that state and to
  // copies of it, and keeps their configuration.
  explicit GameStateSnapshot(const GameState& state);

  void take(const GameState& state);
  // Whether the snapshot can be put back into the state: detached, or the
  // state still holds the record it was taken of (nothing emptied or replaced
  // it since, and none of its turns were dropped).
  bool fits(const GameState& state) const;
  // Takes along the turns before the snapshot from the state it was taken
  // of, if it still fits that state.
  void detach(const GameState& source);
  // Puts the state back as it was when the snapshot was taken. The snapshot
  // must fit the state.
  void restore(GameState& state) const;

private:
  GameState mHeld; // all but the record, which it keeps empty
  std::size_t mRecordLength;
  ZTypes::ZULong mRecordEpoch;
  // Held only while a turn is in progress: a turn is large, and most
  // snapshots (every whole turn's own) are taken between turns.
  std::optional<Turn> mTurnInProgress;
  bool mDetached;
  GameState::TurnList mRecord; // the whole record, when detached
};

} // namespace Tavrel
